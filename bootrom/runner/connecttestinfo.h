#ifndef KVN_CONNECTTESTINFO_H
#define KVN_CONNECTTESTINFO_H

// The record of one device's connect test and the small rules it applies:
// where the boot-loader firmware of a SoC lives, how its commit id is read
// and how SoC revisions are ordered.

#include <QString>
#include <QVariant>

#include "devicetypes.h"

namespace RomCmd {

// Step names of a connect test; the linked task hands them back in the step
// result under "linkedStepInfo".
namespace ConnectStep {
inline const QString QueryRte = QStringLiteral("linkedStepInfoQueryRte");
inline const QString QueryCmd = QStringLiteral("linkedStepInfoQueryCmd");
inline const QString LoadBlfw = QStringLiteral("linkedStepInfoLoadBLFW");
inline const QString RunCmd = QStringLiteral("linkedStepInfoRunCmd");
}  // namespace ConnectStep

struct DeviceConnectTestInfo {
    // The device as the connect test was asked for it (a serial port keeps
    // its configured line speed here).
    QVariant info;
    EDeviceType type = DeviceNone;
    // Firmware loads made so far in this connect sequence; carried into the
    // test that starts again once the device is back.
    int connectCnt = 0;
    int lifecycle = 0;
    // Shown in place of the linked task's own status while it is not 7.
    EDeviceStatusType status = DeviceStatusQueryRomVersion;
    // Restart-wait polls of this serial port since its wait began; each
    // device gives up on its own count.
    int uartTimeoutCnt = 0;
};

// The text that names a device in maps, lists and log lines: the port name of
// a serial port, the device path of a USB-HID device.
QString connectDeviceId(const QVariant &device, EDeviceType type);

// "/dev/" put in front of a port name that lacks it.
QString normalisedPortName(const QString &portName);

// Orders two version texts ("0.10.0", "1.2") by their dot-separated numbers;
// a missing part counts as 0 and a part that is not a number as 0.
// Negative, zero or positive like a comparison function.
int compareVersionNumbers(const QString &left, const QString &right);

// The folder name of a SoC entry below "/bl_fw/": "/" becomes "_".
QString bootLoaderFirmwareSocName(const QString &socEntryName);
// The firmware file name in that folder: the folder name in lower case and
// "_blfw_signed.bin" or "_blfw_unsigned.bin".
QString bootLoaderFirmwareFileName(const QString &socEntryName, bool isSigned);

// Offset and length of the commit id inside a boot-loader firmware file.
constexpr qint64 BootLoaderFirmwareCommitIdOffset = 144;
constexpr int BootLoaderFirmwareCommitIdLength = 8;

}  // namespace RomCmd

#endif  // KVN_CONNECTTESTINFO_H
