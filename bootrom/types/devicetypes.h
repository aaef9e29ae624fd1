#ifndef KVN_DEVICETYPES_H
#define KVN_DEVICETYPES_H

// Value types shared by every layer of the programming side: the command
// record of a command list, the device records, the progress record and the
// log level. They travel in QVariant and through queued signals, so each one
// is a registered meta type (see registerRomMetaTypes in romtypes.h).

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The command list's own numbering; not the wire tags of the boot ROM.
enum ECommandNames : int {
    CmdUnknown = 0,
    CmdQueryRte = 1,
    CmdConfigRte = 2,
    CmdConfigMemory = 3,
    CmdWriteMemory = 4,
    CmdReadMemory = 5,
    CmdLoadImage = 6,
    CmdEraseRegion = 7,
    CmdEraseChip = 8,
    CmdReset = 9,
    CmdGenKeyblob = 10,
    CmdVerifyChecksum = 11,
    CmdLoadBlfw = 12,
};

// Command names as shown in logs and stored in the setting file.
extern const QMap<ECommandNames, QString> RomCmdNameMap;

// Parameter keys of DownloadCommand::params (exact, case-sensitive).
namespace DownloadParamKey {
inline const QString memoryId = QStringLiteral("memoryId");
inline const QString address = QStringLiteral("address");
inline const QString length = QStringLiteral("length");
inline const QString word = QStringLiteral("word");
inline const QString imagePath = QStringLiteral("imagePath");
inline const QString imageFolder = QStringLiteral("imageFolder");
inline const QString verifyChecksum = QStringLiteral("verifyChecksum");
inline const QString path = QStringLiteral("path");
inline const QString showReadMemoryLog = QStringLiteral("showReadMemoryLog");
inline const QString rteId = QStringLiteral("rteId");
inline const QString memory = QStringLiteral("memory");
inline const QString baudRate = QStringLiteral("baudRate");
inline const QString type = QStringLiteral("type");
} // namespace DownloadParamKey

// One command of a command list. The id only tells commands of one list
// apart: every newly created command gets a fresh UUID text, copies keep it.
struct DownloadCommand {
    DownloadCommand();
    DownloadCommand(int commandType, const QMap<QString, QString> &parameters);

    QString id;
    int type = CmdUnknown;
    QMap<QString, QString> params;
};

enum EDeviceType : int {
    DeviceNone = 0,
    DeviceUart = 1,
    DeviceUsbHid = 2,
};

// Device row states shown in the device tables and in progress reports.
enum EDeviceStatusType : int {
    DeviceStatusError = 0,
    DeviceStatusDetected = 1,
    DeviceStatusQueryRomVersion = 2,
    DeviceStatusLoadingRomFirmware = 3,
    DeviceStatusConnected = 4,
    DeviceStatusConnectedError = 5,
    DeviceStatusWaiting = 6,
    DeviceStatusRunCommand = 7,
    DeviceStatusFinish = 8,
    DeviceStatusFailed = 9,
    DeviceStatusRunSuccess = 10,
    DeviceStatusStop = 11,
    DeviceStatusOtpRangeError = 12,
    DeviceStatusOtpHardLocked = 13,
    DeviceStatusNoCommand = 15,
    DeviceStatusUnsupportedCommands = 16,
};

// Texts pass through QObject::tr when the table is built.
extern const QMap<EDeviceStatusType, QString> EDeviceStatusTypeMessage;

// One USB-HID device; devicePath is its identity in maps and logs.
struct UsbInfo {
    QString devicePath;
    QString instanceId;
    int productId = 0;
    int vendorId = 0;
    EDeviceStatusType status = DeviceStatusError;
    bool isRomSupportNewCommands = false;
};

// One serial port; portName is its identity in maps and logs. parity and
// stopBits use the QSerialPort numbering.
struct SerialPortInfo {
    QString portName;
    int baudRate = 115200;
    int dataBits = 8;
    int parity = 0;
    int stopBits = 1;
    EDeviceStatusType status = DeviceStatusError;
    bool isRomSupportNewCommands = false;
};

// Progress of a running command list.
struct DownloadTaskInfo {
    int deviceType = DeviceNone;     // EDeviceType
    int commandType = CmdUnknown;    // ECommandNames
    int status = DeviceStatusError;  // EDeviceStatusType
    int commandIndex = 0;            // 1-based
    int commandCount = 0;
    int progress = 0;
    int total = 0;
};

enum LogLevel : int {
    LogDebug = 0,
    LogInfo = 1,
    LogWarning = 2,
    LogError = 3,
};

// Option lists of the serial-port settings, in the order offered.
extern const QStringList serial_baudRates;
extern const QStringList serial_dataBits;
extern const QStringList serial_parityBits;
extern const QStringList serial_stopBits;

Q_DECLARE_METATYPE(DownloadCommand)
Q_DECLARE_METATYPE(EDeviceType)
Q_DECLARE_METATYPE(EDeviceStatusType)
Q_DECLARE_METATYPE(UsbInfo)
Q_DECLARE_METATYPE(SerialPortInfo)
Q_DECLARE_METATYPE(DownloadTaskInfo)
Q_DECLARE_METATYPE(LogLevel)

#endif // KVN_DEVICETYPES_H
