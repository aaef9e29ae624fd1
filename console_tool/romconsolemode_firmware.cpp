// Boot-loader firmware: the pre-load that "-f" asks for before the command
// list (query the device; while it still runs the mask ROM, load the firmware
// and wait for the device to restart into it; at most three attempts), and
// the "load-blfw" command (one load, no waiting).

#include "romconsolemode.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

#include "appfolder.h"
#include "consoleoptions.h"
#include "romcmd.h"
#include "waitinterrupt.h"

namespace RomCmd {

namespace {

constexpr int kMaxLoadAttempts = 3;
const char *const kWaitUnitVariable = "KVN_CONSOLE_WAIT_UNIT_MS";
const QString kDevPrefix = QStringLiteral("/dev/");

void reportStatus(QDebug debug, int status)
{
    debug << " status: " << status << " message: " << RomConsoleMode::getPackageStatusMsg(status);
}

} // namespace

FirmwareWaitTimings FirmwareWaitTimings::withUnit(int unitMs)
{
    FirmwareWaitTimings timings;
    timings.reconnectPauseMs = unitMs;
    timings.serialDisconnectWaitMs = 3 * unitMs;
    timings.usbDisconnectPollMs = std::max(1, unitMs / 10);
    timings.usbDisconnectLimitMs = 10 * unitMs;
    return timings;
}

FirmwareWaitTimings FirmwareWaitTimings::fromEnvironment()
{
    bool ok = false;
    const int unitMs = qEnvironmentVariableIntValue(kWaitUnitVariable, &ok);
    if (ok && unitMs >= 1 && unitMs <= 1000)
        return withUnit(unitMs);
    return FirmwareWaitTimings();
}

bool RomConsoleMode::loadFirmware()
{
    if (!isLoadFirmware)
        return true;
    if (!QFileInfo(firmwarePath).isFile()) {
        qCritical() << "Can not find firmware path: " << firmwarePath;
        qCritical() << "Firmware will be ignored and will connect with ROM directly!";
        return false;
    }
    for (;;) {
        if (loadAttempts >= kMaxLoadAttempts || stopRequested()) {
            qCritical() << "The firmware can not be loaded correctly and will be ignored!";
            return false;
        }
        ++loadAttempts;
        if (checkFirmwareStatus())
            return true;

        // The device restarts into the firmware (or was lost); it must be
        // back before the next attempt can ask it.
        bool back = false;
        for (int check = 0; check < m_waitTimings.reconnectChecks && !stopRequested(); ++check) {
            if (isCurrentDeviceConnected(false)) {
                back = true;
                break;
            }
            WaitInterrupt::sleepMs(unsigned(m_waitTimings.reconnectPauseMs));
        }
        if (!back) {
            qCritical() << "Connect device timeout! Please reset the device manually!";
            qCritical() << "The firmware can not be loaded correctly and will be ignored!";
            return false;
        }
    }
}

bool RomConsoleMode::checkFirmwareStatus()
{
    {
        // The device is closed again before any wait: a serial node kept
        // open while the device re-enumerates comes back under another name.
        RomCmdRaii raii(deviceHandle(), deviceType);
        RomCmd *rom = raii.getRomCmd();
        const ActiveRomCmd active(rom);
        connect(rom, &RomCmd::signalRTEQueried, this, &RomConsoleMode::slotRTEQueried);
        connect(rom, &RomCmd::signalImageLoadProgress, this, &RomConsoleMode::slotImageLoadProgress);

        isFirmwareLoaded = false;
        int status = rom->queryRTE(RteRomParam, 0);
        if (status != PkgOk) {
            reportStatus(qCritical() << "Query Rom status failed!", status);
            return false;
        }
        if (isFirmwareLoaded) {
            qInfo() << "Firmware has been load success!";
            return true;
        }
        status = rom->loadImage(firmwarePath);
        if (status != PkgOk) {
            reportStatus(qCritical() << "Load BLFW failed!" << " bin path: " << firmwarePath, status);
            return false;
        }
    }
    qInfo() << "Load boot loader firmware success! Waiting the device disconnect, please don't operate the device!";
    waitForDeviceToLeave();
    qInfo() << "Waiting the device reconnect, please don't operate the device!";
    return false;
}

void RomConsoleMode::waitForDeviceToLeave()
{
    if (deviceType != DeviceUsbHid) {
        isCurrentDeviceConnected(true);
        return;
    }
    // A USB device leaves the bus when it restarts; one that does not within
    // the limit is asked again by the next attempt.
    QElapsedTimer elapsed;
    elapsed.start();
    while (!stopRequested() && isCurrentDeviceConnected(true)) {
        if (elapsed.elapsed() >= m_waitTimings.usbDisconnectLimitMs) {
            qWarning() << "The device did not disconnect after the firmware was loaded!";
            return;
        }
        WaitInterrupt::sleepMs(unsigned(m_waitTimings.usbDisconnectPollMs));
    }
}

bool RomConsoleMode::isCurrentDeviceConnected(bool waitForDisconnect)
{
    if (deviceType == DeviceUsbHid) {
        const QList<QString> paths = m_enumerator.hidDevicePaths ? m_enumerator.hidDevicePaths(0, 0) : QList<QString>();
        return paths.contains(usbInfo.devicePath);
    }
    if (deviceType != DeviceUart)
        return false;
    if (waitForDisconnect) {
        // A serial port need not vanish when the device restarts: give the
        // device the time to go and take it as gone.
        WaitInterrupt::sleepMs(unsigned(m_waitTimings.serialDisconnectWaitMs));
        return false;
    }
    const QString &port = serialPortInfo.portName;
    // The node itself decides: the system's port list leaves out some ports
    // that open fine (pseudo terminals, for one).
    const QString nodePath = port.startsWith(QLatin1Char('/')) ? port : kDevPrefix + port;
    if (QFileInfo::exists(nodePath))
        return true;
    const QStringList listed = m_enumerator.serialPortNames ? m_enumerator.serialPortNames() : QStringList();
    for (const QString &name : listed) {
        if ((name.startsWith(kDevPrefix) ? name : kDevPrefix + name) == port)
            return true;
    }
    return false;
}

bool RomConsoleMode::loadBootloaderFirmware(const QStringList &parts)
{
    if (parts.size() != 3) {
        qCritical() << "Number of parameter is incorrect!";
        return false;
    }
    const QString appFolder = AppFolder::path();
    const QString folder = appFolder + QStringLiteral("/bl_fw/") + ConsoleOptions::firmwareFolderName(parts.at(1));
    if (!QFileInfo(folder).isDir()) {
        qCritical() << QStringLiteral("Can not find blfw folder: ") + folder;
        return false;
    }
    const QString file = ConsoleOptions::firmwareFilePath(appFolder, parts.at(1), parts.at(2));
    if (!QFileInfo(file).isFile()) {
        qCritical() << QStringLiteral("Can not find blfw path: ") + file;
        return false;
    }
    const int status = romCmd->loadImage(file);
    if (status == PkgOk)
        return true;
    reportStatus(qCritical() << "Load BLFW failed!" << " bin path: " << file, status);
    return false;
}

} // namespace RomCmd
