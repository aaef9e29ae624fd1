#include "runnabledownloadcmd.h"

#include "sha256.h"

namespace RomCmd {

RunnableDownloadCmd::RunnableDownloadCmd(const QVariant &device, EDeviceType type, QObject *parent)
    : DownloadCmd(device, type, parent)
{
    // Deleted in its own thread by finishTask, never by the pool thread.
    setAutoDelete(false);
}

void RunnableDownloadCmd::finishTask()
{
    afterRunCmds();
    m_isFinished.store(true);
    taskEnded();
    // A checksum may have left the crypto library's state in this pool
    // thread, where it could outlive the library at the process's exit.
    Sha256::releaseThreadState();
    // Posted to the task's own thread after everything already queued for
    // it; the pool thread does not touch the task after run() returns.
    deleteLater();
}

void RunnableDownloadCmd::taskEnded()
{
    emit signalTaskEnded();
}

} // namespace RomCmd
