/*
 * Turns the parsed options into one run of commands and reports its outcome. The constructor only
 * records what was asked for; run() picks image editing or a device, and for a device the firmware
 * pre-load, the opening and the command list follow in that order. Meanwhile the slots log what
 * the protocol object signals. A stop request from a signal handler reaches the run through two
 * atomics, one holding the request and one the protocol object in use.
 */
#include "romconsolemode.h"

#include <QCommandLineParser>
#include <QDebug>

#include <atomic>

#include "appfolder.h"
#include "consoleoptions.h"
#include "romcmd.h"
#include "waitinterrupt.h"

namespace RomCmd {

const QString SIGN_SUFFIX = QStringLiteral("_blfw_signed.bin");
const QString UNSIGN_SUFFIX = QStringLiteral("_blfw_unsigned.bin");

const QMap<EImageEditCmdType, QString> ImageEditCmdMap = {
    {ImageEditGenImage, QStringLiteral("gen-image")},
    {ImageEditGenExipImage, QStringLiteral("gen-exip-image")},
    {ImageEditCreateImage, QStringLiteral("create-image")},
};

namespace {

// Once set it is not cleared, so a stop holds for the rest of the process.
std::atomic<bool> g_stopRequested{false};
std::atomic<RomCmd *> g_activeRomCmd{nullptr};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<RomCmd *>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

} // namespace

void RomConsoleMode::requestStop()
{
    // The request is stored before the pointer is read, while ActiveRomCmd stores the pointer
    // before it reads the request. Whichever comes second sees the other, so a stop landing
    // between the two steps is not lost; at worst terminate() is called twice.
    g_stopRequested.store(true);
    if (RomCmd *rom = g_activeRomCmd.load())
        rom->terminate();
    // After terminate: a transfer whose packet arrives checks the request
    // first and ends with its own stop line.
    WaitInterrupt::raise();
}

bool RomConsoleMode::stopRequested()
{
    return g_stopRequested.load();
}

RomConsoleMode::ActiveRomCmd::ActiveRomCmd(RomCmd *rom)
{
    g_activeRomCmd.store(rom);
    // A stop that came before the object existed still reaches it.
    if (rom && g_stopRequested.load())
        rom->terminate();
}

RomConsoleMode::ActiveRomCmd::~ActiveRomCmd()
{
    // Null is stored, not an earlier pointer, so two of these guards must not overlap.
    g_activeRomCmd.store(nullptr);
}

RomConsoleMode::RomConsoleMode(const QCommandLineParser &parser, QObject *parent)
    : QObject(parent)
{
    using namespace ConsoleOptions;
    if (parser.isSet(Image)) {
        // Image edit: only the commands count.
        consoleType = 1;
        commandList = parser.values(Run);
        return;
    }
    // With both -p and -u given, the serial port wins.
    if (parser.isSet(Port)) {
        deviceType = DeviceUart;
        deviceInfo = parser.value(Port);
    } else if (parser.isSet(Usb)) {
        deviceType = DeviceUsbHid;
        deviceInfo = parser.value(Usb);
    }
    if (parser.isSet(Timeout)) {
        bool ok = false;
        // Only decimal text passes: 5000 is kept, while 0x10 or -5 falls back to 0, the same value
        // as with no -t at all.
        timeout = parser.value(Timeout).toUInt(&ok, 10);
        if (!ok) {
            qWarning() << "timeout value format error, default timeout value will be used.";
            timeout = 0;
        }
    }
    if (parser.isSet(Firmware)) {
        isLoadFirmware = true;
        const QString value = parser.value(Firmware);
        const QStringList parts = value.split(QLatin1Char(','));
        // One part is a path as given; two are series and sign flag, as in KVN7A00,1. A firmware
        // path must therefore hold no comma.
        if (parts.size() == 1)
            firmwarePath = value;
        else if (parts.size() == 2)
            firmwarePath = firmwareFilePath(AppFolder::path(), parts.at(0), parts.at(1));
        // Any other form leaves the path empty; the pre-load reports it.
    }
    commandList = parser.values(Run);
}

RomConsoleMode::~RomConsoleMode() = default;

bool RomConsoleMode::run()
{
    if (consoleType == 1)
        return runCommands4ImageEdit();
    if (deviceType == DeviceNone) {
        qCritical() << "Please select device type! 'p' is serial port, 'u' is usb device.";
        return false;
    }
    if (!parseDeviceInfo())
        return false;
    return runCommands4RomAPI();
}

void RomConsoleMode::attachRomCmd(std::unique_ptr<RomCmd> rom, bool opened)
{
    romCmd = std::move(rom);
    // The member is tested because rom is empty after the move. Without an object the device
    // counts as not opened, whatever the caller passed.
    m_deviceOpened = opened && romCmd != nullptr;
    if (romCmd) {
        romCmd->setCustomTimeout(timeout);
        connectSignals();
    }
}

bool RomConsoleMode::runCommands4RomAPI()
{
    // A firmware that was asked for and is not running fails the run, but
    // the commands still go to whatever answers on the device.
    const bool firmwareReady = loadFirmware();
    const bool opened = openDevice();
    const ActiveRomCmd active(romCmd.get());
    qInfo() << "Run Rom API Commands:";
    const bool ran = runEachCommand([this](const QString &command) { return runCommand4RomAPI(command); });
    // An empty command list counts as ran, so the result then rests on the firmware and the device
    // alone.
    return ran && firmwareReady && opened;
}

bool RomConsoleMode::runEachCommand(const std::function<bool(const QString &)> &runOne)
{
    bool succeeded = true;
    for (const QString &command : qAsConst(commandList)) {
        // Tested before each command: with three commands and a stop during the first, the other
        // two do not start.
        if (stopRequested())
            break;
        if (!runOne(command)) {
            qCritical() << "Run command failed!" << " command: " << command;
            succeeded = false;
            break;
        }
    }
    if (stopRequested()) {
        // A stop always leaves the rest of the list undone, also when the
        // command in flight ended by itself as it came (a stopped read even
        // reports success to the protocol layer, its file discarded): the
        // run as a whole did not do what was asked.
        qCritical() << "The run is stopped by a signal!";
        return false;
    }
    return succeeded;
}

void RomConsoleMode::connectSignals()
{
    // Connections end with their sender, so each newly attached protocol object needs its own set.
    connect(romCmd.get(), &RomCmd::signalRTEQueried, this, &RomConsoleMode::slotRTEQueried);
    connect(romCmd.get(), &RomCmd::signalMemoryReadProgress, this, &RomConsoleMode::slotMemoryReadProgress);
    connect(romCmd.get(), &RomCmd::signalMemory2FileReadProgress, this,
            &RomConsoleMode::slotMemory2FileReadProgress);
    connect(romCmd.get(), &RomCmd::signalMemoryWriteProgress, this, &RomConsoleMode::slotMemoryWriteProgress);
    connect(romCmd.get(), &RomCmd::signalFile2MemoryWriteProgress, this,
            &RomConsoleMode::slotFile2MemoryWriteProgress);
    connect(romCmd.get(), &RomCmd::signalImageLoadProgress, this, &RomConsoleMode::slotImageLoadProgress);
}

QString RomConsoleMode::getPackageStatusMsg(int status)
{
    return RomCmd::getPackageStatusMsg(EPackageStatus(status));
}

void RomConsoleMode::slotMemoryReadProgress(uint32_t memoryId, uint32_t address, const uint8_t *value, int length,
                                            int total, int progress)
{
    Q_UNUSED(memoryId)
    Q_UNUSED(address)
    Q_UNUSED(total)
    Q_UNUSED(progress)
    static const char digits[] = "0123456789abcdef";
    QString line;
    line.reserve(16 * 3);
    for (int i = 0; i < length; ++i) {
        line += QLatin1Char(digits[value[i] >> 4]);
        line += QLatin1Char(digits[value[i] & 0xF]);
        line += QLatin1Char(' ');
        // A row closes after 16 bytes or at the last one: 18 bytes give rows of 16 and 2, and 16
        // give a single row. A length of 0 prints nothing.
        if ((i + 1) % 16 == 0 || i + 1 == length) {
            qInfo() << line;
            line.clear();
        }
    }
}

void RomConsoleMode::slotMemory2FileReadProgress(int total, int progress)
{
    qInfo() << "Read Memory to File." << " Progress: " << progress << " Total: " << total;
}

void RomConsoleMode::slotMemoryWriteProgress(int total, int progress)
{
    qInfo() << "Write Memory." << " Progress: " << progress << " Total: " << total;
}

void RomConsoleMode::slotFile2MemoryWriteProgress(int total, int progress)
{
    qInfo() << "Write File to Memory." << " Progress: " << progress << " Total: " << total;
}

// Like the other progress slots, this prints the numbers as received, one line per signal, so the
// sender sets how often it shows.
void RomConsoleMode::slotImageLoadProgress(int total, int progress)
{
    qInfo() << "Load Image." << " Progress: " << progress << " Total: " << total;
}

} // namespace RomCmd
