#ifndef KVN_CONSOLEOPTIONS_H
#define KVN_CONSOLEOPTIONS_H

// Command line of the console programming tool.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QCoreApplication;
class QCommandLineParser;

namespace ConsoleOptions {

// The program's version text.
extern const char *const Version;

// Option names (short, long).
extern const QString Console, ConsoleLong;
extern const QString Port, PortLong;
extern const QString Usb, UsbLong;
extern const QString Run, RunLong;
extern const QString Timeout, TimeoutLong;
extern const QString Firmware, FirmwareLong;
extern const QString Image, ImageLong;

// Largest "console_instruction" read, far above any help text.
constexpr qint64 kMaxInstructionBytes = 1 << 20;

// The help description: the application folder's "console_instruction" file
// up to its first zero byte, as UTF-8; empty when the file cannot be read.
// It is opened through InputFile: a file that is no regular file (a FIFO
// would hold the start) or is larger than kMaxInstructionBytes is not read,
// with a warning that names it.
QString readInstruction(const QString &appFolder);

// Adds the description, the standard version and help options and the
// tool's seven options to the parser.
void defineOptions(QCommandLineParser &parser, const QString &description);

// "-p" and "-u" may be given without a value ahead of another option: an
// empty value is put behind each of them that is directly followed by an
// argument beginning with "-". A value that only contains a "-" (a port path
// under /dev/serial/by-id, say) is a value and stays.
QStringList fixUpArguments(const QStringList &arguments);

// Defines the options and processes the fixed-up arguments of the
// application. The parser itself ends the program on help and version
// (status 0) and on an option error (status 1). False, with a critical
// message for each, when arguments are left that belong to no option: the
// program must then end with status 1 before it opens anything.
bool initCommandLineParser(QCoreApplication &app, QCommandLineParser &parser);

// Folder name of a SoC series under "bl_fw": the name upper-cased, with the
// two series that share one firmware under their common name.
QString firmwareFolderName(const QString &seriesName);

// Boot-loader firmware file of a SoC series in the application folder:
// signed when signFlag reads as the decimal number 1, unsigned otherwise.
QString firmwareFilePath(const QString &appFolder, const QString &seriesName, const QString &signFlag);

} // namespace ConsoleOptions

#endif // KVN_CONSOLEOPTIONS_H
