/*
 * Takes one device from opening its link, through a life-cycle query that picks one of two command
 * lists, to the end of that list. run() drives the sequence and hands the chosen list to
 * runCmds(), which reports each command through the shared m_taskInfo; its fields must be set
 * before emitTaskUpdate() is called. Each way out of run() ends in finishTask(). A link that fails
 * to open emits neither signalRunStarted nor signalRunFinished, while every later exit has emitted
 * both.
 */
#include "stagedownloadtask.h"

#include "downloadstagetype.h"
#include "taskresultkeys.h"

#include <QDebug>

namespace RomCmd {

StageDownloadTask::StageDownloadTask(const QVariant &device, EDeviceType type,
                                     const QList<DownloadCommand> &openList,
                                     const QList<DownloadCommand> &closeList, QObject *parent)
    : RunnableDownloadCmd(device, type, parent)
    , m_openList(openList)
    , m_closeList(closeList)
{
}

void StageDownloadTask::run()
{
    if (!beforeRunCmds()) {
        m_taskInfo.status = DeviceStatusConnectedError;
        emitTaskUpdate();
        finishTask();
        return;
    }
    m_taskInfo.status = DeviceStatusDetected;
    emitTaskUpdate();
    emit signalRunStarted(true);

    // The ROM parameter record names the life cycle, which sets the stage.
    DownloadCommand query(CmdQueryRte, {});
    // The constructor has just given the query a fresh UUID; it belongs to neither list, so it
    // goes out without an id.
    query.id.clear();
    runCmd(query);
    // The stage, not the return value of the query, decides whether the run goes on.
    if (m_stage == DownloadStageNone) {
        qCritical().noquote() << QStringLiteral("Download stage type error!");
        m_taskInfo.status = DeviceStatusConnectedError;
        emitTaskUpdate();
        emit signalRunFinished(false, m_stepResultInfoMap);
        finishTask();
        return;
    }
    qInfo().noquote().nospace() << QStringLiteral("Query download stage!") << QStringLiteral(" deviceId: ")
                                << m_deviceId << QStringLiteral(" stage: ") << m_stage;
    m_taskInfo.status = DeviceStatusConnected;
    emitTaskUpdate();

    // DownloadStageNone was ruled out above, so any stage other than Open takes the Close list.
    const QList<DownloadCommand> &list = m_stage == DownloadStageOpen ? m_openList : m_closeList;
    updateShowProgressStatus(list);
    if (!m_isShowProgress)
        emit signalUpdateLoadingProgressStatus(false);

    // Checked before the first command, so a refusal leaves the whole list unstarted.
    if (!checkOTPWordRWAttribute(list)) {
        emitTaskUpdate();
        emit signalRunFinished(false, m_stepResultInfoMap);
        finishTask();
        return;
    }

    const bool result = runCmds(list);
    // runCmds() returns true for an empty list too; this key lets a receiver tell that from
    // commands that really ran.
    if (list.isEmpty())
        m_stepResultInfoMap.insert(TaskResultKey::noCommandExecuted, true);
    m_stepResultInfoMap.insert(TaskResultKey::showCmdFinishLog, true);
    emit signalRunFinished(result, m_stepResultInfoMap);
    finishTask();
}

bool StageDownloadTask::runCmds(const QList<DownloadCommand> &list)
{
    // Support check, count and numbering below all use the optimized list, which is also what
    // runs.
    const QList<DownloadCommand> cmds = optimizeCmds(list);
    if (!checkRomSupportNewCommands(cmds)) {
        emit signalAddLogs(tr("There exists not supported commands, please reconnect the device and try again!"),
                           LogError);
        m_taskInfo.status = DeviceStatusUnsupportedCommands;
        m_taskInfo.commandIndex = 0;
        m_taskInfo.commandCount = 0;
        m_taskInfo.progress = 0;
        m_taskInfo.total = 0;
        emitTaskUpdate();
        return false;
    }

    if (cmds.isEmpty()) {
        // Nothing to run is not a failure: the run counts as a success, so
        // the status must not read "Failed!" beside it.
        qCritical().noquote() << QStringLiteral("Commands is empty! No command is run!");
        m_taskInfo.status = DeviceStatusNoCommand;
        m_taskInfo.progress = 100;
        m_taskInfo.total = 100;
        emitTaskUpdate();
        return true;
    }

    m_taskInfo.commandCount = cmds.size();
    // The Close stage continues the numbering of the Open stage.
    const int indexBase = m_stage == DownloadStageClose ? m_openList.size() : 0;
    for (int i = 0; i < cmds.size(); ++i) {
        const DownloadCommand &cmd = cmds.at(i);
        // With five commands in the Open list, the third Close command reports index 8; in the
        // Open stage it would report 3.
        m_taskInfo.commandIndex = indexBase + i + 1;
        m_taskInfo.status = DeviceStatusRunCommand;
        m_taskInfo.progress = 0;
        m_taskInfo.total = 0;
        m_taskInfo.commandType = cmd.type;
        emitTaskUpdate();
        // The first failure ends the list, and commandIndex still names the command that failed.
        if (!runCmd(cmd)) {
            m_taskInfo.status = DeviceStatusFailed;
            emitTaskUpdate();
            return false;
        }
        // Success is reported once, after the last command; between commands the status stays at
        // DeviceStatusRunCommand.
        if (i == cmds.size() - 1) {
            m_taskInfo.status = DeviceStatusRunSuccess;
            m_taskInfo.progress = 100;
            m_taskInfo.total = 100;
            emitTaskUpdate();
        }
    }
    return true;
}

} // namespace RomCmd
