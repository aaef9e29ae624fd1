/*
 * Turns the program's arguments into parsed options, and a series name into a firmware path. The
 * start runs one way: the help text is read from the application folder, the options are defined
 * with it, the arguments are patched so that a device option may lack its value, and the parser
 * processes the result. Words left over are reported one by one and make the start fail. The
 * parser belongs to the caller, which reads the options from it afterwards.
 */
#include "consoleoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>

#include "appfolder.h"
#include "inputfile.h"
#include "romconsolemode.h"

namespace ConsoleOptions {

namespace {

// One arg() call fills both marks, as they carry the same number: the stray word reset is shown as
// given and then as -r "reset".
QString strayArgumentText(const QString &argument)
{
    return QStringLiteral("Unexpected argument \"%1\": commands are given with -r, as in -r \"%1\". "
                          "Nothing is run.")
        .arg(argument);
}

} // namespace

// A const object at namespace scope is private to its source file by default; the extern
// declaration in the included header is what lets main.cpp link to it.
const char *const Version = "0.6.0";

const QString Console = QStringLiteral("c"), ConsoleLong = QStringLiteral("console");
const QString Port = QStringLiteral("p"), PortLong = QStringLiteral("port");
const QString Usb = QStringLiteral("u"), UsbLong = QStringLiteral("usb");
const QString Run = QStringLiteral("r"), RunLong = QStringLiteral("run");
const QString Timeout = QStringLiteral("t"), TimeoutLong = QStringLiteral("timeout");
const QString Firmware = QStringLiteral("f"), FirmwareLong = QStringLiteral("firmware");
const QString Image = QStringLiteral("i"), ImageLong = QStringLiteral("image");

QString readInstruction(const QString &appFolder)
{
    const QString path = appFolder + QStringLiteral("/console_instruction");
    QByteArray bytes;
    qint64 size = -1;
    switch (InputFile::readBounded(path, kMaxInstructionBytes, &bytes, &size)) {
    case InputFile::EReadStatus::Ok:
        break;
    case InputFile::EReadStatus::NotRegular:
        qWarning().noquote() << InputFile::notRegularText(path);
        return QString();
    case InputFile::EReadStatus::TooLarge:
        qWarning().noquote() << InputFile::tooLargeText(path, size, kMaxInstructionBytes);
        return QString();
    // A file that cannot be opened or read gives no warning: the description is optional, and
    // defineOptions then sets none.
    case InputFile::EReadStatus::OpenFailed:
    case InputFile::EReadStatus::ReadFailed:
        return QString();
    }
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

void defineOptions(QCommandLineParser &parser, const QString &description)
{
    if (!description.isEmpty())
        parser.setApplicationDescription(description);
    parser.addVersionOption();
    parser.addHelpOption();
    parser.addOption({{Console, ConsoleLong}, QStringLiteral("console mode enable(optional)")});
    // The last argument, a value name, is what makes an option take a value. Console and Image
    // have none, so they are plain switches.
    parser.addOption({{Port, PortLong},
                      QStringLiteral("<uart_port>[,<baud_rate>], default baudrate is:115200. Uart port can be "
                                     "empty if only one device connect"),
                      QStringLiteral("p")});
    parser.addOption({{Usb, UsbLong},
                      QStringLiteral("[<vid>,]<pid> or <device path>, default VID is 0x5A17, PID is defined by "
                                     "SoC, device path is USB device path. The value can be empty if only one "
                                     "device connect."),
                      QStringLiteral("u")});
    parser.addOption({{Run, RunLong}, QStringLiteral("<command> command which you want to run"),
                      QStringLiteral("command")});
    parser.addOption({{Timeout, TimeoutLong},
                      QStringLiteral("set timeout for commmand, unit is millisecond, default value is 10000(10s)."),
                      QStringLiteral("p")});
    parser.addOption(
        {{Firmware, FirmwareLong},
         QStringLiteral("<soc series name>,<0,1> or <firmware path>, load boot loader firmware before running "
                        "command. Soc parameter is the same as 'load-blfw' command. The tool will use custom "
                        "firmware path if you use '<firmware path>' parameter. Note that 'load-image' command will "
                        "be used to load firmware, so this command could not be used when firmware loaded success "
                        "and the device will be reset automatically."),
         QStringLiteral("f")});
    parser.addOption({{Image, ImageLong},
                      QStringLiteral("use image editor mode, if you use this option, all the parameter except 'r' "
                                     "will be ignored. You need use 'create-image <json_file_path>' command to "
                                     "create new image. Please refer the typical image edit sequences.")});
}

QStringList fixUpArguments(const QStringList &arguments)
{
    QStringList fixed;
    fixed.reserve(arguments.size() + 2);
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        fixed << argument;
        const bool takesDeviceValue = argument == QLatin1String("-p") || argument == QLatin1String("-u");
        // The parser takes whatever follows a value option as its value, so in -p -r reset it
        // would read -r as the port. The filler makes the list -p, empty, -r, reset. A -p at the
        // very end gets none and stays an option error.
        if (takesDeviceValue && i + 1 < arguments.size() && arguments.at(i + 1).startsWith(QLatin1Char('-')))
            fixed << QString();
    }
    return fixed;
}

bool initCommandLineParser(QCoreApplication &app, QCommandLineParser &parser)
{
    defineOptions(parser, readInstruction(AppFolder::path()));
    parser.process(fixUpArguments(app.arguments()));
    // A command given without its -r would otherwise run nothing and still
    // succeed, and a script would report a board as programmed.
    const QStringList stray = parser.positionalArguments();
    for (const QString &argument : stray)
        qCritical().noquote() << strayArgumentText(argument);
    return stray.isEmpty();
}

QString firmwareFolderName(const QString &seriesName)
{
    // A longer name that contains either series, such as kvn7b00x, ends in the shared folder too.
    // Other names are passed on upper-cased and unchecked.
    const QString upper = seriesName.toUpper();
    if (upper.contains(QLatin1String("KVN7A00")) || upper.contains(QLatin1String("KVN7B00")))
        return QStringLiteral("KVN7A00_KVN7B00");
    return upper;
}

QString firmwareFilePath(const QString &appFolder, const QString &seriesName, const QString &signFlag)
{
    const QString folder = firmwareFolderName(seriesName);
    bool ok = false;
    // An empty flag or one that is no number counts as unsigned; 01 counts as signed, since the
    // number is compared and not the text.
    const bool isSigned = signFlag.toUInt(&ok, 10) == 1 && ok;
    // The folder is upper case and the file name lower case: series kvn7b00 with flag 1 gives
    // bl_fw/KVN7A00_KVN7B00/kvn7a00_kvn7b00_blfw_signed.bin.
    return appFolder + QStringLiteral("/bl_fw/") + folder + QLatin1Char('/') + folder.toLower()
           + (isSigned ? RomCmd::SIGN_SUFFIX : RomCmd::UNSIGN_SUFFIX);
}

} // namespace ConsoleOptions
