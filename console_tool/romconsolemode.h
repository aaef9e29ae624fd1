#ifndef KVN_ROMCONSOLEMODE_H
#define KVN_ROMCONSOLEMODE_H

// The driver of the console programming tool: built from the processed
// command line, it selects one device, opens it through the boot-ROM
// protocol core and runs the "-r" commands one after the other on the main
// thread. Everything it reports is a Qt log message, so it reaches the
// console and the daily log file through the one message handler.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

#include "romtypes.h"

class QCommandLineParser;

namespace RomCmd {

class RomCmd;

// File-name endings of the signed and the unsigned boot-loader firmware.
extern const QString SIGN_SUFFIX;
extern const QString UNSIGN_SUFFIX;

// Image-edit commands, by the names the "-i" mode accepts.
enum EImageEditCmdType : int {
    ImageEditGenImage = 0,
    ImageEditGenExipImage = 1,
    ImageEditCreateImage = 2,
};
extern const QMap<EImageEditCmdType, QString> ImageEditCmdMap;

// The device lists the selection looks at. The defaults ask the system
// (serial ports by their names without "/dev/", USB-HID devices by their
// hidraw paths); tests put their own lists in.
struct DeviceEnumerator {
    std::function<QStringList()> serialPortNames;
    std::function<QList<QString>(unsigned short vendorId, unsigned short productId)> hidDevicePaths;

    static DeviceEnumerator system();
};

// Pauses and bounds of the firmware pre-load's waits for the device to
// restart. The defaults count in seconds; the environment variable
// KVN_CONSOLE_WAIT_UNIT_MS (1 to 1000) shortens that second, which lets tests
// drive the whole pre-load against a simulated device quickly.
struct FirmwareWaitTimings {
    int reconnectChecks = 10;             // presence checks after an attempt
    int reconnectPauseMs = 1000;          // after each check that found nothing
    int serialDisconnectWaitMs = 3000;    // a serial port is taken as gone after this
    int usbDisconnectPollMs = 100;        // USB-HID: list polled this often...
    int usbDisconnectLimitMs = 10000;     // ...until the device is gone, at most this long

    static FirmwareWaitTimings withUnit(int unitMs);
    static FirmwareWaitTimings fromEnvironment();
};

class RomConsoleMode : public QObject
{
    Q_OBJECT
public:
    // The maker's USB vendor ID, used when "-u" names no vendor.
    static constexpr int DefaultVendorId = 0x5A17;
    // Peripheral mask bit of the UART in a config-rte.
    static constexpr uint32_t kUartPeripheralMask = 1;
    // A written or checksummed inline word list holds at most this many words.
    static constexpr int MaxInlineWords = 100;

    explicit RomConsoleMode(const QCommandLineParser &parser, QObject *parent = nullptr);
    ~RomConsoleMode() override;

    // Runs the selected mode once. True when a device was selected and
    // opened (or none was needed) and every command succeeded.
    bool run();

    void setDeviceEnumerator(const DeviceEnumerator &enumerator) { m_enumerator = enumerator; }
    void setFirmwareWaitTimings(const FirmwareWaitTimings &timings) { m_waitTimings = timings; }

    // Read-only views for the program and its tests.
    int getConsoleType() const { return consoleType; }
    EDeviceType getDeviceType() const { return deviceType; }
    const QStringList &getCommandList() const { return commandList; }
    const QString &getDeviceInfo() const { return deviceInfo; }
    unsigned int getTimeout() const { return timeout; }
    const UsbInfo &getUsbInfo() const { return usbInfo; }
    const SerialPortInfo &getSerialPortInfo() const { return serialPortInfo; }
    uint64_t getFlashSize() const { return flashSize; }
    bool getIsLoadFirmware() const { return isLoadFirmware; }
    const QString &getFirmwarePath() const { return firmwarePath; }
    bool getIsFirmwareLoaded() const { return isFirmwareLoaded; }
    int getLoadAttempts() const { return loadAttempts; }

    // Device selection (deviceType 1 or 2; false for any other type).
    bool parseDeviceInfo();

    // Parses and runs one "-r" command line on the opened device.
    bool runCommand4RomAPI(const QString &command);

    // Asks the running console to stop (SIGINT, SIGTERM). Safe in a signal
    // handler: it only stores atomically and writes to a pipe. The transfer
    // in flight stops after its packet through the protocol object's
    // terminate(), the same stop the views use; a wait for the device ends
    // at once through WaitInterrupt (once the program enabled it), as does
    // the wait for a running image builder, which is ended; no further
    // command or firmware attempt starts.
    static void requestStop();
    static bool stopRequested();

    static QString getPackageStatusMsg(int status);
    static QString getCmdName(int tag);

public slots:
    void slotRTEQueried(int rteId, const QVariant &variant);
    void slotMemoryReadProgress(uint32_t memoryId, uint32_t address, const uint8_t *value, int length, int total,
                                int progress);
    void slotMemory2FileReadProgress(int total, int progress);
    void slotMemoryWriteProgress(int total, int progress);
    void slotFile2MemoryWriteProgress(int total, int progress);
    void slotImageLoadProgress(int total, int progress);

private:
    // Names the protocol object a stop request reaches while it lives.
    class ActiveRomCmd
    {
    public:
        explicit ActiveRomCmd(RomCmd *rom);
        ~ActiveRomCmd();
        ActiveRomCmd(const ActiveRomCmd &) = delete;
        ActiveRomCmd &operator=(const ActiveRomCmd &) = delete;
    };

    // Device selection.
    bool parsePortDeviceInfo(const QStringList &parts);
    bool parseUsbDeviceInfo(const QStringList &parts);
    bool getUsbDevicePath(int vid, int pid);
    QVariant deviceHandle() const;
    // Opens the selected device as romCmd; false when it does not open.
    bool openDevice();
    // Takes the protocol object for the command list: custom time-out set,
    // signals connected.
    void attachRomCmd(std::unique_ptr<RomCmd> rom, bool opened);

    // Runs runOne on each command line in order, until one fails or a stop
    // comes; true when every one ran and no stop came.
    bool runEachCommand(const std::function<bool(const QString &)> &runOne);

    // Boot-ROM commands.
    bool runCommands4RomAPI();
    void connectSignals();
    bool queryRte(const QStringList &parts);
    bool configRte(const QStringList &parts);
    bool configMemory(const QStringList &parts);
    bool readMemory(const QStringList &parts);
    bool writeMemory(const QStringList &parts);
    bool verifyChecksum(const QStringList &parts);
    bool eraseRegion(const QStringList &parts);
    bool eraseChip(const QStringList &parts);
    bool loadImage(const QStringList &parts);
    bool reset(const QStringList &parts);
    bool genKeyblob(const QStringList &parts);
    // After an acknowledged config-rte: a new speed for the UART this run
    // talks over switches the port to it.
    bool followLineSpeed(uint32_t mask, uint32_t baudRate);
    // Queries the memory's attributes so that flashSize gives the erase its
    // time-out; returns that time-out in milliseconds.
    unsigned long queryEraseTimeout(const QString &memoryIdText);

    // Boot-loader firmware: the pre-load before the command list and the
    // "load-blfw" command.
    // False when the firmware was asked for and is not running.
    bool loadFirmware();
    bool checkFirmwareStatus();
    bool isCurrentDeviceConnected(bool waitForDisconnect);
    void waitForDeviceToLeave();
    bool loadBootloaderFirmware(const QStringList &parts);

    // Image-edit mode ("-i").
    bool runCommands4ImageEdit();
    bool runCommand4ImageEdit(const QString &command);
    bool runImgEditCreateImg(const QStringList &parts);
    bool runImgEditProcess(const QStringList &arguments);

    int consoleType = 0;
    EDeviceType deviceType = DeviceNone;
    QStringList commandList;
    QString deviceInfo;
    unsigned int timeout = 0;
    UsbInfo usbInfo;
    SerialPortInfo serialPortInfo;
    std::unique_ptr<RomCmd> romCmd;
    uint64_t flashSize = 0;
    bool isLoadFirmware = false;
    int loadAttempts = 0;
    QString firmwarePath;
    bool isFirmwareLoaded = false;

    bool m_deviceOpened = false;
    DeviceEnumerator m_enumerator = DeviceEnumerator::system();
    FirmwareWaitTimings m_waitTimings = FirmwareWaitTimings::fromEnvironment();
};

} // namespace RomCmd

#endif // KVN_ROMCONSOLEMODE_H
