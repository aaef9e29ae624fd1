// The connect test of RomUiMode: a chain of steps in one linked task, driven
// by the step results the task reports, with a timer-driven wait while a
// device restarts into freshly loaded boot-loader firmware.

#include "romuimode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtDebug>

#include "appconfiginfo.h"
#include "appfolder.h"
#include "commoninfo.h"
#include "devicelistinfo.h"
#include "downloadcmd.h"
#include "inputfile.h"
#include "settingconfig.h"
#include "utils.h"

namespace RomCmd {

namespace {

// slotLinkedCommandsEndSend looks this key up by its literal text, so the two spellings must stay
// the same. If they differed, the record and timer would be dropped just when the restart wait
// begins.
const QString kIsLoadBlfwKey = QStringLiteral("isLoadBLFWCmd");

// The variant may hold the enum itself or a plain number. A missing or unreadable value gives
// DeviceNone, while a number is cast without a range check.
EDeviceType deviceTypeOf(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<EDeviceType>())
        return value.value<EDeviceType>();
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? EDeviceType(number) : DeviceNone;
}

// Being a function, it translates the text when it is needed, not while static objects are set up,
// when no translator is installed yet.
QString restartGiveUpLine()
{
    return QObject::tr("Cannot detect device connection automatically. Please reset the device and connect it again.");
}

}  // namespace

QVariant RomUiMode::deviceForConnectTest(const QVariant &info, EDeviceType type) const
{
    if (type != DeviceUart || AppConfigInfo::instance().fwLoadUseCustomBaudRate)
        return info;
    // Only this copy gets the ROM's default speed. The connect-test record keeps the port as it
    // was given, and the command query and the command list are sent with that one.
    SerialPortInfo port = info.value<SerialPortInfo>();
    port.baudRate = DownloadCmd::DefaultRomBaudRate;
    return QVariant::fromValue(port);
}

void RomUiMode::slotDeviceConnectTest(QVariant info, EDeviceType type, int connectCnt)
{
    DownloadCommand queryRomParameters(CmdQueryRte, {});
    queryRomParameters.id.clear();
    const QList<DownloadCommand> list{queryRomParameters};

    DeviceConnectTestInfo record;
    record.info = info;
    record.type = type;
    record.connectCnt = connectCnt;
    record.status = DeviceStatusQueryRomVersion;

    // The timer is created idle and starts only after a firmware load has succeeded. It has no
    // parent: the shared pointer in m_connectTimerMap owns it.
    QSharedPointer<QTimer> timer(new QTimer);
    const QVariant device = deviceForConnectTest(info, type);
    const QString deviceId = connectDeviceId(info, type);
    // A serial port is polled at each timeout, whereas the return of a USB device is announced by
    // slotUpdateUsbDevice, so its timer merely limits the wait.
    if (type == DeviceUart)
        connect(timer.data(), &QTimer::timeout, this, &RomUiMode::slotUartDeviceConnectTimeout);
    else
        connect(timer.data(), &QTimer::timeout, this, &RomUiMode::slotUsbDeviceConnectTimeout);

    qInfo().noquote().nospace() << "Device Connect Test deviceId: " << deviceId;
    // Older records of the same device must go before the new one is inserted. The new record has
    // no linked task yet, so a later call would remove it as well.
    clearDeviceConnectInfoMap(device, type);

    const QString uuid = Utils::createUuid();
    // Step results are matched by this identifier and ignored when no record exists, so the record
    // and timer are in place before the task starts.
    m_deviceConnectInfoMap.insert(uuid, record);
    m_connectTimerMap.insert(uuid, timer);
    slotDeviceLinkedDownloadTask(device, type, uuid, list, ConnectStep::QueryRte, true, false, false, true);
}

void RomUiMode::slotDeviceConnectLinkedStepFinished(QString uuid, int step, bool result,
                                                    QMap<QString, QVariant> stepResultInfoMap)
{
    const QString stepInfo = stepResultInfoMap.value(QStringLiteral("linkedStepInfo")).toString();
    const EDeviceType deviceType = deviceTypeOf(stepResultInfoMap.value(QStringLiteral("linkedDeviceType")));
    const QString deviceId =
        connectDeviceId(stepResultInfoMap.value(QStringLiteral("linkedDeviceInfo")), deviceType);
    qInfo().noquote().nospace() << "uuid:" << uuid << "deviceId: " << deviceId << " step: " << step
                      << " result: " << result << " stepInfo: " << stepInfo;

    if (!m_deviceConnectInfoMap.contains(uuid))
        return;  // a view's own linked task

    // A failure in any step ends the test here. This holds for a failed firmware load too: no
    // timer is started, and the record does not stay behind for a restart.
    if (!result) {
        updateConnectFinishedStatus(uuid, deviceId, false, stepResultInfoMap, false);
        return;
    }

    if (step == 0) {
        handleRomParameters(uuid, deviceId, stepResultInfoMap);
        return;
    }

    if (step == 1 && stepInfo == ConnectStep::LoadBlfw) {
        // The poll count starts afresh, so each firmware load gets the full number of polls.
        DeviceConnectTestInfo &record = m_deviceConnectInfoMap[uuid];
        record.uartTimeoutCnt = 0;
        if (QSharedPointer<QTimer> timer = m_connectTimerMap.value(uuid))
            timer->start(record.type == DeviceUart ? m_uartWaitMs : m_usbWaitMs);
        // The last argument marks the restart case: the link is closed, but the record and the
        // timer just started survive it.
        updateConnectFinishedStatus(uuid, deviceId, true, stepResultInfoMap, true);
        return;
    }

    if (step == 1 && stepInfo == ConnectStep::QueryCmd) {
        qInfo().noquote().nospace() << "rom_cmd_finish_info_linked_step_info_query_cmd";
        updateConnectFinishedStatus(uuid, deviceId, true, stepResultInfoMap, false);
        return;
    }

    // What remains is the end of the command list, which ran after the command query or, where no
    // firmware was loaded, straight after the ROM query. The record is copied because the calls
    // below remove it from the map.
    const DeviceConnectTestInfo record = m_deviceConnectInfoMap.value(uuid);
    // While the link is open this call leaves the current record alone and clears just leftovers
    // of the same device. The next call then closes the link and removes the record and its timer.
    clearDeviceConnectInfoMap(record.info, record.type);
    slotLinkedCommandsEndSend(uuid, {});
    emit signalBatchCmdsRunFinished(true, stepResultInfoMap);
}

void RomUiMode::handleRomParameters(const QString &uuid, const QString &deviceId,
                                    const QMap<QString, QVariant> &stepResultInfoMap)
{
    // This refers to the entry inside the map. updateConnectFinishedStatus may remove that entry,
    // so the reference must not be used after such a call.
    DeviceConnectTestInfo &record = m_deviceConnectInfoMap[uuid];
    const QString romVersion = stepResultInfoMap.value(QStringLiteral("romVersion")).toString();
    const uint lifecycle = stepResultInfoMap.value(QStringLiteral("lifecycle")).toUInt();
    const QString socRevision = stepResultInfoMap.value(QStringLiteral("socRevision")).toString();
    record.lifecycle = int(lifecycle);

    emit signalAddLogs(QStringLiteral("Rom version: %1, Soc revision: %2 life cycle: %3")
                           .arg(romVersion, socRevision, QString::number(lifecycle)),
                       LogDebug);

    // A version starting with F means that boot-loader firmware already answers, so nothing has to
    // be loaded. With isOTPOnly set, every device takes this way whatever its version, and
    // firmware is never loaded.
    if (romVersion.startsWith(QLatin1Char('F')) || romVersion.startsWith(QLatin1Char('f'))
        || AppConfigInfo::isOTPOnly()) {
        queryRteCommands(uuid, record);
        return;
    }

    if (romVersion.startsWith(QLatin1Char('V')) || romVersion.startsWith(QLatin1Char('v'))) {
        // The first character of the device's revision is cut off before the comparison, so
        // "A0.9.0" is compared as 0.9.0. The minimum is used as it stands and must therefore carry
        // no leading letter.
        const QString minSocRevision = CommonInfo::instance()->currentSocInfo().minSocRevision;
        // Revisions order by their numbers: 0.10.0 is later than 0.9.0.
        if (compareVersionNumbers(socRevision.mid(1), minSocRevision) < 0) {
            emit signalAddLogs(tr("Current soc revision is less than minimal soc revision: ") + minSocRevision,
                               LogWarning);
            // The result is true although no firmware was loaded. Outside develop mode the command
            // list therefore still runs, with the mask ROM answering. The same holds for the other
            // two ways out of this branch.
            updateConnectFinishedStatus(uuid, deviceId, true, stepResultInfoMap, false);
        } else if (record.connectCnt > MaxFirmwareLoadIndex) {
            // The count grows by one with each load and is carried over the restart. Loads are
            // made at counts 0, 1 and 2; a device that still answers as mask ROM at 3 ends up
            // here.
            emit signalAddLogs(tr("Try to load firmware failed!"), LogWarning);
            updateConnectFinishedStatus(uuid, deviceId, true, stepResultInfoMap, false);
        } else {
            // Set before the load begins, so that slotDownloadTaskUpdateCallback shows this status
            // with the load's progress.
            record.status = DeviceStatusLoadingRomFirmware;
            if (!loadBootLoaderFirmware(uuid, lifecycle > uint(OpenLifecycleLimit)))
                updateConnectFinishedStatus(uuid, deviceId, true, stepResultInfoMap, false);
        }
        return;
    }

    // Neither mask ROM nor boot-loader firmware: nothing further can be done
    // with the device, so the test ends instead of holding its pool thread.
    emit signalAddLogs(tr("Unknown ROM version: %1! The device answers neither as mask ROM nor as "
                          "bootloader firmware.")
                           .arg(romVersion),
                       LogError);
    // With a false result no command list is run, unlike the mask ROM cases above.
    updateConnectFinishedStatus(uuid, deviceId, false, stepResultInfoMap, false);
}

void RomUiMode::updateConnectFinishedStatus(const QString &uuid, const QString &deviceId, bool result,
                                            const QMap<QString, QVariant> &stepResultInfoMap, bool isLoadBLFW)
{
    qInfo().noquote().nospace() << "updateConnectFinishedStatus" << " uuid: " << uuid << " deviceId: " << deviceId
                      << " result: " << result << " isLoadBLFW: " << isLoadBLFW;
    // The test may have been ended already by another path; reporting it again would give the
    // views a second finish.
    if (!m_deviceConnectInfoMap.contains(uuid))
        return;

    const QMap<QString, QString> endInfoMap{{kIsLoadBlfwKey, isLoadBLFW ? QStringLiteral("1") : QStringLiteral("0")}};
    // The device is about to restart, so neither finish signal is emitted yet. The test goes on
    // under a new identifier when the device is back.
    if (isLoadBLFW) {
        slotLinkedCommandsEndSend(uuid, endInfoMap);
        emit signalAddLogs(tr("Waiting for the device to restart! Please don't operate the device!"), LogWarning);
        return;
    }

    // This comes before the copy is taken, so the finish signal below already carries the device
    // with its updated command support.
    updateQueryRteStatus(uuid, stepResultInfoMap);
    const DeviceConnectTestInfo record = m_deviceConnectInfoMap.value(uuid);
    // A failed command list also comes through here. Its connect test was reported as finished
    // before the list began, so the signal is not sent twice.
    if (stepResultInfoMap.value(QStringLiteral("linkedStepInfo")).toString() != ConnectStep::RunCmd)
        emit signalDeviceConnectTestFinished(record.info, record.type, result, stepResultInfoMap);

    // Success outside develop mode keeps the link open for the command list. A failure, or develop
    // mode, closes the test below.
    if (result && !AppConfigInfo::isDevelopMode()) {
        DeviceConnectTestInfo &running = m_deviceConnectInfoMap[uuid];
        // From this status on, progress shows the task's own status instead of that of the connect
        // test.
        running.status = DeviceStatusRunCommand;
        runBatchCommands(uuid, running);
        return;
    }

    clearDeviceConnectInfoMap(record.info, record.type);
    // The key is "0" here, so closing the link also removes the record and timer that the call
    // above leaves in place while the link is open.
    slotLinkedCommandsEndSend(uuid, endInfoMap);
    emit signalBatchCmdsRunFinished(result, stepResultInfoMap);
}

void RomUiMode::updateQueryRteStatus(const QString &uuid, const QMap<QString, QVariant> &stepResultInfoMap)
{
    // Results of other steps, and replies without this key, leave the flag as it was.
    if (stepResultInfoMap.value(QStringLiteral("linkedStepInfo")).toString() != ConnectStep::QueryCmd
        || !stepResultInfoMap.contains(QStringLiteral("romSupportCmds")))
        return;
    auto found = m_deviceConnectInfoMap.find(uuid);
    if (found == m_deviceConnectInfoMap.end())
        return;
    const bool supported = stepResultInfoMap.value(QStringLiteral("romSupportCmds")).toBool();
    if (found->type == DeviceUsbHid) {
        // A QVariant hands out a copy, so the changed device has to be stored back. The command
        // list is later started with this stored device and thus gets the flag.
        UsbInfo usb = found->info.value<UsbInfo>();
        usb.isRomSupportNewCommands = supported;
        found->info = QVariant::fromValue(usb);
    } else if (found->type == DeviceUart) {
        SerialPortInfo port = found->info.value<SerialPortInfo>();
        port.isRomSupportNewCommands = supported;
        found->info = QVariant::fromValue(port);
    }
}

void RomUiMode::queryRteCommands(const QString &uuid, const DeviceConnectTestInfo &record)
{
    const QList<DownloadCommand> list{DownloadCommand(CmdQueryRte, {{DownloadParamKey::rteId, QStringLiteral("5")}})};
    emit signalAddLogs(tr("Query ROM commands..."), LogDebug);
    // The same identifier adds the query to the task that has just read the ROM parameters, so its
    // result returns to slotDeviceConnectLinkedStepFinished.
    slotDeviceLinkedDownloadTask(record.info, record.type, uuid, list, ConnectStep::QueryCmd, true, false, false, true);
}

void RomUiMode::runBatchCommands(const QString &uuid, const DeviceConnectTestInfo &record)
{
    emit signalAddLogs(tr("Run batch commands life cycle: ") + QString::number(record.lifecycle), LogDebug);
    const SettingsModel &model = SettingConfig::instance()->model;
    // The life cycle was stored by handleRomParameters. A value of 4 still takes the open list,
    // and 5 takes the close list.
    const QList<DownloadCommand> list =
        record.lifecycle <= OpenLifecycleLimit ? model.openCommands : model.closeCommands;
    slotDeviceLinkedDownloadTask(record.info, record.type, uuid, list, ConnectStep::RunCmd, true, false, false, true);
}

bool RomUiMode::loadBootLoaderFirmware(const QString &uuid, bool isSigned)
{
    DeviceConnectTestInfo &record = m_deviceConnectInfoMap[uuid];
    // The attempt is counted before the files are looked for. The restart wait passes the count to
    // the next test, which is what limits the loads for one device.
    record.connectCnt += 1;
    emit signalAddLogs(tr("Find bootloader firmware and load...Times: ") + QString::number(record.connectCnt),
                       LogDebug);

    const QString socEntry = CommonInfo::instance()->currentStandardSocType();
    const QString soc = bootLoaderFirmwareSocName(socEntry);
    const QString folder = AppFolder::path() + QStringLiteral("/bl_fw/") + soc;
    // A missing folder or file makes the function return false with no step added to the task. The
    // caller must then finish the test itself, or the link would stay open.
    if (!QFileInfo(folder).isDir()) {
        emit signalAddLogs(tr("Cannot locate bootloader firmware folder path: ") + folder, LogWarning);
        return false;
    }

    // The configured type overrides the choice made from the life cycle. With a value other than
    // these two, isSigned stands.
    const int loadType = AppConfigInfo::instance().fwLoadType;
    bool useSigned = isSigned;
    if (loadType == AppConfigInfo::FwLoadUnsigned)
        useSigned = false;
    else if (loadType == AppConfigInfo::FwLoadSigned)
        useSigned = true;
    const QString path = folder + QLatin1Char('/') + bootLoaderFirmwareFileName(socEntry, useSigned);
    if (!QFileInfo(path).isFile()) {
        emit signalAddLogs(tr("Cannot locate bootloader firmware path: ") + path, LogWarning);
        return false;
    }

    emit signalAddLogs(tr("load firmware: ") + QFileInfo(path).fileName() + QLatin1Char(' ')
                           + getBootLoaderFirmwareCommitId(path),
                       LogDebug);

    DownloadCommand load(CmdLoadImage, {{DownloadParamKey::imagePath, path}});
    load.id.clear();
    // The mask ROM is still answering, so a serial port is used at the same speed as for the ROM
    // query.
    const QVariant device = deviceForConnectTest(record.info, record.type);
    // This is the one step of the test that passes isEmitFinishSignal as false; the test is not
    // over until the device has restarted.
    slotDeviceLinkedDownloadTask(device, record.type, uuid, {load}, ConnectStep::LoadBlfw, false, false, false, true);
    return true;
}

// The identifier serves the log line alone. When it cannot be read, an empty string is returned
// and the load goes ahead regardless.
QString RomUiMode::getBootLoaderFirmwareCommitId(const QString &path)
{
    QFile file(path);
    if (!InputFile::openRegular(file)) {
        emit signalAddLogs(tr("Open file failed: ") + path, LogWarning);
        return QString();
    }
    if (!file.seek(BootLoaderFirmwareCommitIdOffset)) {
        emit signalAddLogs(tr("Seek file error! Error: ") + QString::number(0), LogError);
        return QString();
    }
    const QByteArray id = file.read(BootLoaderFirmwareCommitIdLength);
    // QFile can seek past the end of a file without an error, so a file that is too small shows up
    // here, as a short read.
    if (id.size() < BootLoaderFirmwareCommitIdLength) {
        emit signalAddLogs(tr("Read address length error! Address offset: ")
                               + QStringLiteral("%1").arg(BootLoaderFirmwareCommitIdOffset, 8, 16, QLatin1Char('0')),
                           LogDebug);
        return QString();
    }
    // Each byte becomes two hexadecimal digits, so the text is twice as long as the field.
    return QString::fromLatin1(id.toHex());
}

// ---- restart wait ----

void RomUiMode::slotUpdateUsbDevice(UsbInfo info, bool isArrival)
{
    QString waitingUuid;
    for (auto it = m_deviceConnectInfoMap.cbegin(); it != m_deviceConnectInfoMap.cend(); ++it) {
        // A returning device is recognised by its path alone. It must come back under the same
        // path, or it is treated as a new arrival.
        if (it->type == DeviceUsbHid && it->info.value<UsbInfo>().devicePath == info.devicePath) {
            waitingUuid = it.key();
            break;
        }
    }

    if (!isArrival) {
        // A device under test is expected to leave and come back.
        if (waitingUuid.isEmpty())
            DeviceListInfo::instance()->removeDevice(DeviceUsbHid, info.devicePath);
        return;
    }

    if (!waitingUuid.isEmpty()) {
        // Taken as a copy, since the record is removed before the new test starts.
        const DeviceConnectTestInfo record = m_deviceConnectInfoMap.value(waitingUuid);
        // A device that is back before its load step was reported still has
        // its linked task open: that task is ended (leaving the line speed
        // alone, the device has restarted) rather than left holding its pool
        // thread with no connect test to serve.
        if (m_linkedTaskMap.contains(waitingUuid))
            slotLinkedCommandsEndSend(waitingUuid, {{kIsLoadBlfwKey, QStringLiteral("1")}});
        // Closing the link with "1" leaves the record and timer in place, so both are removed
        // here. Otherwise the old timer could still report a device that has returned.
        removeTimer(waitingUuid, nullptr);
        m_deviceConnectInfoMap.remove(waitingUuid);
        // The count goes along, so the limit on firmware loads holds across restarts instead of
        // starting again at 0.
        slotDeviceConnectTest(record.info, DeviceUsbHid, record.connectCnt);
        return;
    }

    if (AppConfigInfo::isDevelopMode())
        return;  // the develop view keeps its own list
    const CommonSocInfo soc = CommonInfo::instance()->currentSocInfo();
    // Other USB devices are ignored. A device under test was matched by its path above and does
    // not reach this check.
    if (uint32_t(info.vendorId) != soc.vid || uint32_t(info.productId) != soc.pid)
        return;
    DeviceListInfo::instance()->addDevice(info);
    if (m_isStarted)
        slotDeviceConnectTest(QVariant::fromValue(info), DeviceUsbHid, 0);
}

void RomUiMode::slotUsbDeviceConnectTimeout()
{
    // One slot serves the timers of all USB tests, so the sender tells which test has run out of
    // time.
    auto *timer = qobject_cast<QTimer *>(sender());
    for (auto it = m_connectTimerMap.cbegin(); it != m_connectTimerMap.cend(); ++it) {
        if (it->data() != timer)
            continue;
        const QString uuid = it.key();
        // value() returns a default record for an unknown identifier, so the type alone would not
        // prove that a record exists.
        if (m_deviceConnectInfoMap.value(uuid).type != DeviceUsbHid || !m_deviceConnectInfoMap.contains(uuid))
            continue;
        // The iterator is invalid once its entry is erased, hence the return below. The record
        // itself stays, so a device that appears later is still matched by slotUpdateUsbDevice and
        // its test goes on.
        removeTimer(uuid, timer);
        emit signalSetLoadingWidgetHided();
        emit signalAddLogs(restartGiveUpLine(), LogError);
        return;
    }
}

void RomUiMode::slotUartDeviceConnectTimeout()
{
    auto *timer = qobject_cast<QTimer *>(sender());
    QString uuid;
    for (auto it = m_connectTimerMap.cbegin(); it != m_connectTimerMap.cend(); ++it) {
        if (it->data() == timer && m_deviceConnectInfoMap.contains(it.key())
            && m_deviceConnectInfoMap.value(it.key()).type == DeviceUart) {
            uuid = it.key();
            break;
        }
    }
    emit signalAddLogs(tr("Refresh UART: "), LogDebug);
    if (uuid.isEmpty()) {
        // With an empty identifier, removeTimer looks for the timer by its address.
        removeTimer(QString(), timer);  // its connect test is gone
        return;
    }

    DeviceConnectTestInfo &record = m_deviceConnectInfoMap[uuid];
    record.uartTimeoutCnt += 1;
    // With the default 2000 ms the ports are looked at after 2, 4, 6 and 8 seconds. The fifth
    // timeout, at 10 seconds, raises the count to 5 and gives up, about as long as a USB device is
    // given.
    if (record.uartTimeoutCnt > UartRefreshLimit) {
        emit signalSetLoadingWidgetHided();
        emit signalAddLogs(restartGiveUpLine(), LogError);
        record.uartTimeoutCnt = 0;
        // Only the timer goes. The record stays until a new test of the same port clears it.
        removeTimer(QString(), timer);
        return;
    }

    // Both names are normalised before they are compared. The waited name is taken now because the
    // record is removed inside the loop.
    const QString waitedPort = normalisedPortName(record.info.value<SerialPortInfo>().portName);
    bool found = false;
    const QStringList ports = m_portLister();
    for (const QString &port : ports) {
        const QString name = normalisedPortName(port);
        emit signalAddLogs(tr("Detect UART: ") + name, LogDebug);
        // After a match the loop goes on just to log the remaining ports; the flag keeps a port
        // listed twice from starting a second test.
        if (found || name != waitedPort)
            continue;
        found = true;
        // The copy is needed because the removal below ends the life of the entry that record
        // refers to.
        const DeviceConnectTestInfo back = m_deviceConnectInfoMap.value(uuid);
        removeTimer(uuid, timer);
        m_deviceConnectInfoMap.remove(uuid);
        slotDeviceConnectTest(back.info, DeviceUart, back.connectCnt);
    }
}

void RomUiMode::removeTimer(const QString &uuid, QTimer *timer)
{
    qInfo().noquote().nospace() << "remove timer: " << uuid << " size: " << m_connectTimerMap.size();
    auto entry = m_connectTimerMap.find(uuid);
    if (entry != m_connectTimerMap.end()) {
        // The identifier has a different timer, so this request does not concern it and changes
        // nothing.
        if (timer && entry->data() != timer)
            return;
        if ((*entry)->isActive())
            (*entry)->stop();
        // Erasing the entry lets go of the shared pointer, and the timer is deleted with its last
        // holder.
        m_connectTimerMap.erase(entry);
    } else if (uuid.isEmpty() && timer) {
        // A timer may have outlived the record it was started for, and then its address is the
        // sole means to find it. The loop must stop after the erase, as the iterator is no longer
        // valid.
        for (auto it = m_connectTimerMap.begin(); it != m_connectTimerMap.end(); ++it) {
            if (it->data() != timer)
                continue;
            if ((*it)->isActive())
                (*it)->stop();
            m_connectTimerMap.erase(it);
            break;
        }
    }
    qInfo().noquote().nospace() << "remove timer finished: " << uuid << " size: " << m_connectTimerMap.size();
}

void RomUiMode::clearDeviceConnectInfoMap(const QVariant &info, EDeviceType type)
{
    if (type != DeviceUart && type != DeviceUsbHid)
        return;
    const QString deviceId = connectDeviceId(info, type);
    // The keys are copied because entries are removed during the loop.
    const QStringList uuids = m_deviceConnectInfoMap.keys();
    for (const QString &uuid : uuids) {
        const DeviceConnectTestInfo record = m_deviceConnectInfoMap.value(uuid);
        if (record.type != type || connectDeviceId(record.info, record.type) != deviceId)
            continue;
        qInfo().noquote().nospace() << "clearDevice deviceId: " << deviceId << " uuid: " << uuid;
        // A record whose link is open stays, since without it the task's further step results
        // would be ignored. slotLinkedCommandsEndSend removes it when the link closes.
        if (!m_linkedTaskMap.contains(uuid)) {
            removeTimer(uuid, nullptr);
            m_deviceConnectInfoMap.remove(uuid);
        } else {
            qInfo().noquote().nospace() << "clearDevice terminal because of linked task is not finished! deviceId: "
                              << deviceId << " uuid: " << uuid;
        }
    }
    qInfo().noquote().nospace() << "clearDeviceConnectInfoMap deviceInfoMap size: " << m_deviceConnectInfoMap.size()
                      << " timer size: " << m_connectTimerMap.size();
}

}  // namespace RomCmd
