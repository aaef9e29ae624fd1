#ifndef KVN_STAGEDOWNLOADTASK_H
#define KVN_STAGEDOWNLOADTASK_H

// A batch production run on one device: asks the ROM for the SoC's life
// cycle and runs the Open list (life cycle 0 to 7) or the Close list (8 and
// above). Progress numbers the Close list's commands after the Open list's,
// so a device's progress reads as one sequence across both stages.

#include "runnabledownloadcmd.h"

namespace RomCmd {

class StageDownloadTask : public RunnableDownloadCmd
{
    Q_OBJECT
public:
    // Both lists are copied here, in the creating thread: the setting file's
    // lists may change while the task runs without the task seeing it.
    StageDownloadTask(const QVariant &device, EDeviceType type, const QList<DownloadCommand> &openList,
                      const QList<DownloadCommand> &closeList, QObject *parent = nullptr);

    void run() override;
    bool runCmds(const QList<DownloadCommand> &list) override;

signals:
    void signalUpdateLoadingProgressStatus(bool isShowProgress);

private:
    const QList<DownloadCommand> m_openList;
    const QList<DownloadCommand> m_closeList;
};

} // namespace RomCmd

#endif // KVN_STAGEDOWNLOADTASK_H
