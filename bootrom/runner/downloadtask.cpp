/*
 * Runs one fixed command list once: the link is prepared, the OTP check decides whether the list
 * is sent, and the result is reported before the task finishes.
 */
#include "downloadtask.h"

#include "taskresultkeys.h"

namespace RomCmd {

DownloadTask::DownloadTask(const QVariant &device, EDeviceType type, const QList<DownloadCommand> &list,
                           QObject *parent)
    : RunnableDownloadCmd(device, type, parent)
    , m_cmdList(list)
{
}

void DownloadTask::run()
{
    updateShowProgressStatus(m_cmdList);
    emit signalRunStarted(m_isShowProgress);
    // Without a link every command below fails by itself.
    beforeRunCmds();

    bool result = checkOTPWordRWAttribute(m_cmdList);
    // The check only stored its reason in the task record; it is published here.
    if (!result)
        emitTaskUpdate();
    else
        result = runCmds(m_cmdList);

    if (m_cmdList.isEmpty())
        m_stepResultInfoMap.insert(TaskResultKey::noCommandExecuted, true);
    m_stepResultInfoMap.insert(TaskResultKey::showCmdFinishLog, true);
    emit signalRunFinished(result, m_stepResultInfoMap);
    finishTask();
}

} // namespace RomCmd
