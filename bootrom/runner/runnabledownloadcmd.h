#ifndef KVN_RUNNABLEDOWNLOADCMD_H
#define KVN_RUNNABLEDOWNLOADCMD_H

// Common base of the download tasks: a command runner that runs once on a
// thread of QThreadPool::globalInstance().
//
// Lifetime: the pool does not delete a task. When run() has finished its
// work it closes the ROM link (afterRunCmds), emits signalTaskEnded and asks
// for its own deletion in the thread it belongs to (the GUI thread that
// created it), behind every queued signal already posted to it. So a relay
// slot, a stop request or a QPointer held by the controller never meets a
// task that is gone, and no deletion races a call from the GUI thread.
// A task that is never started must be deleted by its creator.

#include <QRunnable>

#include <atomic>

#include "downloadcmd.h"

namespace RomCmd {

class RunnableDownloadCmd : public DownloadCmd, public QRunnable
{
    Q_OBJECT
public:
    RunnableDownloadCmd(const QVariant &device, EDeviceType type, QObject *parent = nullptr);

    // Whether the task still works on a command list (any thread). A plain
    // task does until its link is closed; a linked task says so itself.
    virtual bool isRunningList() const { return !m_isFinished.load(); }

signals:
    // run() has returned its last result; emitted in the pool thread right
    // before the task schedules its deletion.
    void signalTaskEnded();

protected:
    // Closes the link the same way on every path (line speed back to
    // 115200 unless told to keep it, port closed), reports the end and
    // schedules the deletion. Must be the last thing run() does.
    void finishTask();
    // Announces the end of run(); a task with signals of its own adds them.
    virtual void taskEnded();

private:
    std::atomic<bool> m_isFinished{false};
};

} // namespace RomCmd

#endif // KVN_RUNNABLEDOWNLOADCMD_H
