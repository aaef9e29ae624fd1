/*
 * Turns requests for a device into download tasks on the global thread pool and passes on what the
 * tasks emit as this object's own signals. Each started task is remembered in m_startedTasks; a
 * linked task also sits in m_linkedTaskMap under its identifier, so that later lists reach the
 * same task. A connect test uses one identifier for its linked task, its record in
 * m_deviceConnectInfoMap and its timer in m_connectTimerMap, which is why ending a link can drop
 * the other two as well. The started flag, set by slotDownloadStarted, decides whether a new
 * device is tested at once or just listed.
 */
#include "romuimode.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtDebug>

#include "appconfiginfo.h"
#include "devicelistinfo.h"
#include "devicethreadlimit.h"
#include "downloadtask.h"
#include "linkeddownloadtask.h"
#include "romtypes.h"
#include "serialportlister.h"
#include "settingconfig.h"
#include "stagedownloadtask.h"

namespace RomCmd {

RomUiMode::RomUiMode(QObject *parent)
    : QObject(parent), m_detector(parent), m_portLister(&serialPortNames)
{
    // Every device the operator adds runs at once, whatever the core count.
    sizeDeviceThreadPool(QThreadPool::globalInstance(), QThread::idealThreadCount());
    // A queued signal stores copies of its arguments, which Qt can make only for types it knows.
    // The types are therefore registered before a task is connected.
    registerRomMetaTypes();
    qRegisterMetaType<DownloadTaskInfo>("DownloadTaskInfo");
    qRegisterMetaType<DownloadTaskInfo>("DownloadTaskInfo&");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<QVector<uint8_t>>("QVector<uint8_t>");
    qRegisterMetaType<quintptr>("quintptr");
    connectSignals();
}

RomUiMode::~RomUiMode()
{
    // Timers stop as their shared pointers go. An open linked task would
    // otherwise wait for lists that no one sends any more, holding its pool
    // thread until the process ends (and the pool's exit would wait for it),
    // so each is told to end; what tasks emit afterwards is dropped.
    for (auto &timer : m_connectTimerMap)
        timer->stop();
    for (const QPointer<LinkedDownloadTask> &task : qAsConst(m_linkedTaskMap)) {
        // The pointer turns null when the task deletes itself, while its entry may still be in the
        // map.
        if (task.isNull())
            continue;
        // The disconnect comes before stopTask, so nothing the stop causes is delivered to an
        // object that is being destroyed.
        disconnect(task.data(), nullptr, this, nullptr);
        task->stopTask();
    }
}

void RomUiMode::connectSignals()
{
    // Connections are served in the order they were made: the relay signal goes out before this
    // class's own slot changes the device list or restarts a connect test.
    connect(&m_detector, &DetectDevicesUnix::signalUpdateUsbDevice, this, &RomUiMode::signalUpdateUsbDevice);
    connect(&m_detector, &DetectDevicesUnix::signalUpdateUsbDevice, this, &RomUiMode::slotUpdateUsbDevice);
    connect(&m_detector, &DetectDevicesUnix::signalUpdatePortDevice, this, &RomUiMode::signalUpdatePortDevice);
    connect(&m_detector, &DetectDevicesUnix::signalUpdatePortDevice, this, &RomUiMode::slotUpdatePortDevice);
}

bool RomUiMode::nativeEvent(const QByteArray &eventType, void *message)
{
    Q_UNUSED(eventType)
    Q_UNUSED(message)
    return false;
}

void RomUiMode::setPortLister(PortLister lister)
{
    // An empty lister selects the default, so the restart wait can call m_portLister without
    // testing it first.
    m_portLister = lister ? std::move(lister) : PortLister(&serialPortNames);
}

void RomUiMode::setRestartWaitIntervals(int uartMs, int usbMs)
{
    // The values are read when a finished firmware load starts its timer, so a timer that is
    // already running keeps its old interval.
    m_uartWaitMs = uartMs;
    m_usbWaitMs = usbMs;
}

template <typename Task>
void RomUiMode::wireCommonSignals(Task *task)
{
    // Task can be a class of its own choosing as long as it offers these three signals under the
    // same names and with matching arguments.
    connect(task, &Task::signalAddLogs, this, &RomUiMode::signalAddLogs);
    connect(task, &Task::signalRunStarted, this, &RomUiMode::signalRunStarted);
    connect(task, &Task::signalRunFinished, this, &RomUiMode::signalRunFinished);
}

// ---- task dispatch ----

void RomUiMode::slotDeviceDownloadTask(QVariant info, EDeviceType type, QList<DownloadCommand> list)
{
    auto *task = new DownloadTask(info, type, list, nullptr);
    // A plain run's progress reaches the views as it is: no device-list
    // update, no connect-test status.
    connect(task, &DownloadTask::callbackDownloadTaskUpdate, this, &RomUiMode::callbackDownloadTaskUpdate);
    // No connection to signalTerminate is made for a plain run, so slotDownloadStarted(false) does
    // not stop it, unlike stage and linked runs.
    wireCommonSignals(task);
    connect(task, &DownloadTask::signalMemoryDataReadFinished, this, &RomUiMode::signalMemoryDataReadFinished);
    startTask(task);
}

void RomUiMode::slotStageDownloadTask(QVariant info, EDeviceType type)
{
    startStageRun(info, type);
}

void RomUiMode::startStageRun(const QVariant &info, EDeviceType type)
{
    SettingsModel &model = SettingConfig::instance()->model;
    // Both command lists are handed over, so the choice between them is left to the task. In a
    // connect test runBatchCommands makes that choice instead.
    auto *task = new StageDownloadTask(info, type, model.openCommands, model.closeCommands, nullptr);
    // Progress takes the way through the local slot, which also brings the device list up to date
    // before the views hear of it.
    connect(task, &StageDownloadTask::callbackDownloadTaskUpdate, this, &RomUiMode::slotDownloadTaskUpdateCallback);
    wireCommonSignals(task);
    connect(task, &StageDownloadTask::signalUpdateLoadingProgressStatus, this,
            &RomUiMode::signalUpdateLoadingProgressStatus);
    // The task object belongs to the thread that creates it here, so slotTerminate is called in
    // this thread while the run itself may be busy in a pool thread.
    connect(this, &RomUiMode::signalTerminate, task, &StageDownloadTask::slotTerminate);
    startTask(task);
}

void RomUiMode::stageDownload2Device(const QVariant &info, EDeviceType type)
{
    // This overload starts the run without a check; the two typed overloads below test m_isStarted
    // and the device's status first.
    startStageRun(info, type);
}

void RomUiMode::stageDownload2Device(EDeviceType type, const UsbInfo &info)
{
    // A request made while no run is on is dropped, not kept for a later start.
    if (!m_isStarted)
        return;
    if (info.status == DeviceStatusDetected || AppConfigInfo::instance().isDownloadAllStateDevices())
        startStageRun(QVariant::fromValue(info), type);
}

void RomUiMode::stageDownload2Device(EDeviceType type, const SerialPortInfo &info)
{
    if (!m_isStarted)
        return;
    if (info.status == DeviceStatusDetected || AppConfigInfo::instance().isDownloadAllStateDevices())
        startStageRun(QVariant::fromValue(info), type);
}

void RomUiMode::slotDeviceLinkedDownloadTask(QVariant info, EDeviceType type, QString uuid,
                                             QList<DownloadCommand> list, QString stepInfo,
                                             bool isEmitFinishSignal, bool isDisableOTPQuery,
                                             bool isShowProgress, bool isShowCmdFinishLog)
{
    // The first list under an identifier creates the task and later ones join it. In a connect
    // test the ROM query creates it, and the firmware load, the command query or the command list
    // is then added under the same identifier.
    auto open = m_linkedTaskMap.find(uuid);
    if (open != m_linkedTaskMap.end()) {
        // isShowProgress stays as the task was created with. A task that is
        // already ending takes no list; the list then opens a new task rather
        // than vanishing. An empty list ends the task, as asked.
        if (!open->isNull()
            && ((*open)->addCommands(list, info, stepInfo, isEmitFinishSignal, isDisableOTPQuery, isShowCmdFinishLog)
                || list.isEmpty()))
            return;
        // Reached when the task is gone or has refused a list that is not empty. Erasing the entry
        // only forgets the pointer, since the task deletes itself.
        m_linkedTaskMap.erase(open);
    }

    auto *task = new LinkedDownloadTask(info, type, uuid, list, stepInfo, isEmitFinishSignal, isDisableOTPQuery,
                                        isShowProgress, isShowCmdFinishLog, nullptr);
    connect(task, &LinkedDownloadTask::callbackDownloadTaskUpdate, this, &RomUiMode::slotDownloadTaskUpdateCallback);
    wireCommonSignals(task);
    connect(task, &LinkedDownloadTask::signalLinkedMemoryDataReadFinished, this,
            &RomUiMode::signalLinkedMemoryDataReadFinished);
    connect(task, &LinkedDownloadTask::signalLinkedRomMemoryQueried, this, &RomUiMode::signalLinkedRomMemoryQueried);
    // The relay is connected before the connect-test slot, so views get a step's result before
    // that slot starts the next step or ends the test.
    connect(task, &LinkedDownloadTask::signalLinkedStepFinished, this, &RomUiMode::signalLinkedStepFinished);
    connect(task, &LinkedDownloadTask::signalLinkedStepFinished, this,
            &RomUiMode::slotDeviceConnectLinkedStepFinished);
    connect(this, &RomUiMode::signalTerminate, task, &LinkedDownloadTask::slotTerminate);
    // The task tells when its run is over; it deletes itself afterwards, in
    // this thread, behind that notification.
    connect(task, &LinkedDownloadTask::signalLinkedTaskEnded, this, &RomUiMode::slotLinkedTaskEnded);
    m_linkedTaskMap.insert(uuid, QPointer<LinkedDownloadTask>(task));
    startTask(task);
}

void RomUiMode::startTask(RunnableDownloadCmd *task)
{
    // Pointers of deleted tasks have turned null and equal an empty QPointer, so this keeps the
    // list from growing with each run.
    m_startedTasks.removeAll(QPointer<RunnableDownloadCmd>());
    m_startedTasks.append(QPointer<RunnableDownloadCmd>(task));
    QThreadPool::globalInstance()->start(task, 0);
}

bool RomUiMode::isCommandListRunning() const
{
    for (const QPointer<RunnableDownloadCmd> &task : m_startedTasks) {
        if (!task.isNull() && task->isRunningList())
            return true;
    }
    return false;
}

void RomUiMode::endOpenLinkedTasks()
{
    // The loop runs over a copy of the keys because slotLinkedCommandsEndSend erases entries from
    // the map.
    const QStringList open = m_linkedTaskMap.keys();
    for (const QString &uuid : open)
        slotLinkedCommandsEndSend(uuid, {});
}

void RomUiMode::slotLinkedTaskEnded(QString uuid, quintptr task)
{
    // A task that ended on its own (an empty list, a refused line-speed
    // change) no longer takes lists; a later list under its identifier opens
    // a new task instead of vanishing into the old one.
    auto open = m_linkedTaskMap.find(uuid);
    // The identifier may already belong to a newer task when this notice arrives, so the address
    // must match too. It is only compared, never used to reach the task.
    if (open != m_linkedTaskMap.end() && reinterpret_cast<quintptr>(open->data()) == task)
        m_linkedTaskMap.erase(open);
}

void RomUiMode::slotLinkedCommandsEndSend(QString uuid, QMap<QString, QString> endInfoMap)
{
    auto open = m_linkedTaskMap.find(uuid);
    if (open != m_linkedTaskMap.end()) {
        if (!open->isNull())
            (*open)->stopTask(endInfoMap);
        m_linkedTaskMap.erase(open);
    }
    // A value of "1" means the device is restarting into the loaded firmware: the record and timer
    // stay, as the restart wait needs them. Any other value, or none, ends the connect test
    // together with the link.
    if (m_deviceConnectInfoMap.contains(uuid) && endInfoMap.value(QStringLiteral("isLoadBLFWCmd")) != QLatin1String("1")) {
        removeTimer(uuid, nullptr);
        m_deviceConnectInfoMap.remove(uuid);
    }
    qInfo().noquote().nospace() << "slotLinkedCommandsEndSend deviceInfoMap size: " << m_deviceConnectInfoMap.size()
                      << " timer size: " << m_connectTimerMap.size();
}

// ---- progress relay and device list ----

void RomUiMode::slotDownloadTaskUpdateCallback(QString id, DownloadTaskInfo taskInfo)
{
    DownloadTaskInfo shown = taskInfo;
    // During a connect test the views see the test's own status, for example
    // DeviceStatusQueryRomVersion while the ROM query runs. Once the record says
    // DeviceStatusRunCommand, the task's status passes unchanged.
    for (const DeviceConnectTestInfo &record : qAsConst(m_deviceConnectInfoMap)) {
        if (record.type != taskInfo.deviceType || connectDeviceId(record.info, record.type) != id)
            continue;
        if (record.status != DeviceStatusRunCommand)
            shown.status = record.status;
    }
    // The device list gets the status the task reported, not the one substituted for the views.
    DeviceListInfo::instance()->updateDeviceStatus(EDeviceType(taskInfo.deviceType), id,
                                                   EDeviceStatusType(taskInfo.status));
    emit callbackDownloadTaskUpdate(id, shown);
}

void RomUiMode::slotUpdatePortDevice(QString port, bool isArrival)
{
    // An arriving port is listed by the production view (slotNewSerialPort).
    if (!isArrival)
        DeviceListInfo::instance()->removeDevice(DeviceUart, port);
}

void RomUiMode::slotNewSerialPort(SerialPortInfo port)
{
    // A port that arrives before the start is just listed here; slotDownloadStarted tests the
    // listed devices later.
    DeviceListInfo::instance()->addDevice(port);
    if (m_isStarted)
        slotDeviceConnectTest(QVariant::fromValue(port), DeviceUart, 0);
}

void RomUiMode::slotDownloadStarted(bool isStarted)
{
    // The flag is set before the tests begin. Each test starts with a count of 0, so a device has
    // its full number of firmware loads again after a new start.
    m_isStarted = isStarted;
    if (!isStarted) {
        emit signalTerminate();
        return;
    }
    // The local copy keeps the loop steady should the shared list change meanwhile.
    const QList<UsbInfo> usbList = DeviceListInfo::instance()->usbList;
    for (const UsbInfo &usb : usbList)
        slotDeviceConnectTest(QVariant::fromValue(usb), DeviceUsbHid, 0);
    const QList<SerialPortInfo> portList = DeviceListInfo::instance()->portList;
    for (const SerialPortInfo &port : portList)
        slotDeviceConnectTest(QVariant::fromValue(port), DeviceUart, 0);
}

void RomUiMode::slotLoadUsbDevices()
{
    m_detector.enumerateUsbDevices();
}

}  // namespace RomCmd
