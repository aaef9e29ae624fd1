#include "linkeddownloadtask.h"

#include "appconfiginfo.h"
#include "taskresultkeys.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>

namespace RomCmd {

const QString LinkedDownloadTask::EndInfoLoadBlfwKey = QStringLiteral("isLoadBLFWCmd");

LinkedDownloadTask::LinkedDownloadTask(const QVariant &device, EDeviceType type, const QString &uuid,
                                       const QList<DownloadCommand> &list, const QString &stepInfo,
                                       bool isEmitFinishSignal, bool isDisableOTPQuery, bool isShowProgress,
                                       bool isShowCmdFinishLog, QObject *parent)
    : RunnableDownloadCmd(device, type, parent)
    , m_uuid(uuid)
    , m_isEmitFinishSignal(isEmitFinishSignal)
    , m_isShowProgressAtStart(isShowProgress)
    , m_isShowCmdFinishLog(isShowCmdFinishLog)
    , m_isDisableOTPQuery(isDisableOTPQuery)
{
    QueuedStep first;
    first.list = list;
    first.stepInfo = stepInfo;
    first.isDisableOTPQuery = isDisableOTPQuery;
    m_queue.append(first);
    // The end signal crosses to the GUI thread queued.
    qRegisterMetaType<quintptr>("quintptr");
    connectSignals();
    // An idle task holds its pool thread until stopped, and the application
    // waits for the global pool when it ends: leaving the event loop ends
    // the loop of every linked task still open.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this]() { stopTask(); });
}

void LinkedDownloadTask::connectSignals()
{
    // Emitted in the pool thread; the task belongs to the GUI thread, so the
    // relays run there, queued, before the task's own deferred deletion.
    connect(this, &DownloadCmd::signalRomMemoryQueried, this, &LinkedDownloadTask::slotRomMemoryQueried);
    connect(this, &DownloadCmd::signalMemoryDataReadFinished, this, &LinkedDownloadTask::slotMemoryDataReadFinished);
}

void LinkedDownloadTask::slotRomMemoryQueried(uint32_t startAddress, uint32_t endAddress, uint32_t unitSize,
                                              uint32_t memorySize)
{
    emit signalLinkedRomMemoryQueried(m_uuid, startAddress, endAddress, unitSize, memorySize);
}

void LinkedDownloadTask::slotMemoryDataReadFinished(uint32_t address, QVector<uint8_t> dataVec)
{
    emit signalLinkedMemoryDataReadFinished(m_uuid, address, dataVec);
}

bool LinkedDownloadTask::addCommands(const QList<DownloadCommand> &list, const QVariant &device,
                                     const QString &stepInfo)
{
    return enqueue(list, device, stepInfo, nullptr);
}

bool LinkedDownloadTask::addCommands(const QList<DownloadCommand> &list, const QVariant &device,
                                     const QString &stepInfo, bool isEmitFinishSignal, bool isDisableOTPQuery,
                                     bool isShowCmdFinishLog)
{
    const bool flags[3] = {isEmitFinishSignal, isDisableOTPQuery, isShowCmdFinishLog};
    return enqueue(list, device, stepInfo, flags);
}

bool LinkedDownloadTask::enqueue(const QList<DownloadCommand> &list, const QVariant &device,
                                 const QString &stepInfo, const bool *flags)
{
    QMutexLocker locker(&m_queueMutex);
    if (m_isEnded)
        return false;
    if (flags) {
        m_isEmitFinishSignal = flags[0];
        m_isDisableOTPQuery = flags[1];
        m_isShowCmdFinishLog = flags[2];
    }
    if (list.isEmpty()) {
        // The worker reports "no command" once the step under way is over,
        // so the report is not overwritten by that step.
        m_isNoCommandPending = true;
        m_stop.store(true);
        m_queueChanged.wakeAll();
        return false;
    }
    if (m_stop.load())
        return false;
    QueuedStep step;
    step.list = list;
    step.stepInfo = stepInfo;
    step.device = device;
    step.isDisableOTPQuery = m_isDisableOTPQuery;
    m_queue.append(step);
    m_queueChanged.wakeAll();
    return true;
}

bool LinkedDownloadTask::isRunningList() const
{
    QMutexLocker locker(&m_queueMutex);
    return !m_isEnded && (m_isStepRunning || !m_queue.isEmpty() || m_stop.load());
}

void LinkedDownloadTask::stopTask(const QMap<QString, QString> &endInfoMap)
{
    // Written before the stop flag: the worker reads it only after seeing
    // the flag.
    if (endInfoMap.contains(EndInfoLoadBlfwKey))
        m_keepBaudRate.store(endInfoMap.value(EndInfoLoadBlfwKey) == QLatin1String("1"));
    QMutexLocker locker(&m_queueMutex);
    m_stop.store(true);
    m_queueChanged.wakeAll();
}

bool LinkedDownloadTask::updateDeviceInfo(const QVariant &device)
{
    if (m_deviceType == DeviceUsbHid && device.canConvert<UsbInfo>()) {
        m_isRomSupportNewCommands = device.value<UsbInfo>().isRomSupportNewCommands;
        return true;
    }
    if (m_deviceType != DeviceUart || !device.canConvert<SerialPortInfo>())
        return true;
    const SerialPortInfo port = device.value<SerialPortInfo>();
    m_isRomSupportNewCommands = port.isRomSupportNewCommands;
    // The develop build keeps the line speed the task started with.
    if (AppConfigInfo::isDevelopMode() || port.baudRate == m_device.value<SerialPortInfo>().baudRate)
        return true;
    // Between steps no command is in flight: the link can go while the ROM
    // is switched through a temporary one at the old speed.
    deleteRomCmd();
    if (!changeRomBaudrate(port.baudRate))
        return false;
    m_device = device;
    newRomCmd();
    return true;
}

bool LinkedDownloadTask::runStep(const QueuedStep &step, bool previousResult)
{
    bool result = previousResult;
    if (!step.isDisableOTPQuery) {
        result = checkOTPWordRWAttribute(step.list);
        if (!result)
            emitTaskUpdate();
    }
    m_linkedStepName = step.stepInfo;
    // A failed OTP check, or with the check off a failed previous step,
    // skips the list; the step is still reported.
    if (result)
        result = runCmds(step.list);
    if (step.stepInfo == LinkedStepInfoQueryCmd)
        result = true;

    m_stepResultInfoMap.insert(TaskResultKey::linkedStepInfo, step.stepInfo);
    m_stepResultInfoMap.insert(TaskResultKey::linkedTaskInfo, QVariant::fromValue(m_taskInfo));
    m_stepResultInfoMap.insert(TaskResultKey::linkedDeviceType, QVariant::fromValue(m_deviceType));
    m_stepResultInfoMap.insert(TaskResultKey::linkedDeviceInfo, m_device);
    emit signalLinkedStepFinished(m_uuid, m_stepCounter, result, m_stepResultInfoMap);
    ++m_stepCounter;
    return result;
}

void LinkedDownloadTask::waitForNextPass(bool ranStep)
{
    QMutexLocker locker(&m_queueMutex);
    if (ranStep) {
        // Lists run at least one interval apart; only a stop ends the pause.
        QDeadlineTimer pause(m_pollIntervalMs);
        while (!m_stop.load() && !pause.hasExpired())
            m_queueChanged.wait(&m_queueMutex, pause);
    } else if (!m_stop.load() && m_queue.isEmpty()) {
        // Idle: a new list or a stop wakes the worker at once.
        m_queueChanged.wait(&m_queueMutex, QDeadlineTimer(m_pollIntervalMs));
    }
}

void LinkedDownloadTask::run()
{
    emit signalRunStarted(m_isShowProgressAtStart);
    bool result = beforeRunCmds();

    for (;;) {
        QueuedStep step;
        bool hasStep = false;
        {
            QMutexLocker locker(&m_queueMutex);
            if (!m_queue.isEmpty()) {
                step = m_queue.takeFirst();
                hasStep = true;
                m_isStepRunning = true;
            }
        }
        if (hasStep) {
            if (step.device.isValid() && !updateDeviceInfo(step.device)) {
                // The ROM refused the new line speed: the list is not run,
                // the link stays closed and the task ends.
                m_stop.store(true);
            } else {
                result = runStep(step, result);
            }
            QMutexLocker locker(&m_queueMutex);
            m_isStepRunning = false;
        }
        if (m_stop.load())
            break;
        waitForNextPass(hasStep);
    }

    bool isNoCommand = false;
    bool isEmitFinishSignal = false;
    bool isShowCmdFinishLog = false;
    {
        QMutexLocker locker(&m_queueMutex);
        m_isEnded = true;
        m_queue.clear();
        isNoCommand = m_isNoCommandPending;
        isEmitFinishSignal = m_isEmitFinishSignal;
        isShowCmdFinishLog = m_isShowCmdFinishLog;
    }
    if (isNoCommand) {
        m_taskInfo.status = DeviceStatusNoCommand;
        m_taskInfo.progress = 100;
        m_taskInfo.total = 100;
        emitTaskUpdate();
    }

    m_stepResultInfoMap.clear();
    m_stepResultInfoMap.insert(TaskResultKey::linkedUuid, m_uuid);
    m_stepResultInfoMap.insert(TaskResultKey::linkedTaskInfo, QVariant::fromValue(m_taskInfo));
    if (isShowCmdFinishLog)
        m_stepResultInfoMap.insert(TaskResultKey::showCmdFinishLog, true);

    switch (m_taskInfo.status) {
    case DeviceStatusStop:
    case DeviceStatusOtpRangeError:
    case DeviceStatusOtpHardLocked:
    case DeviceStatusNoCommand:
    case DeviceStatusUnsupportedCommands:
        break;
    default:
        m_taskInfo.status = result ? DeviceStatusRunSuccess : DeviceStatusFailed;
        m_taskInfo.progress = 100;
        m_taskInfo.total = 100;
        emitTaskUpdate();
        break;
    }
    if (isEmitFinishSignal || !result)
        emit signalRunFinished(result, m_stepResultInfoMap);
    finishTask();
}

void LinkedDownloadTask::taskEnded()
{
    RunnableDownloadCmd::taskEnded();
    emit signalLinkedTaskEnded(m_uuid, quintptr(this));
}

} // namespace RomCmd
