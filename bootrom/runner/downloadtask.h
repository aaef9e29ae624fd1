#ifndef KVN_DOWNLOADTASK_H
#define KVN_DOWNLOADTASK_H

// One command list on one device, run once on a pool thread.

#include "runnabledownloadcmd.h"

namespace RomCmd {

class DownloadTask : public RunnableDownloadCmd
{
    Q_OBJECT
public:
    DownloadTask(const QVariant &device, EDeviceType type, const QList<DownloadCommand> &list,
                 QObject *parent = nullptr);

    void run() override;

private:
    const QList<DownloadCommand> m_cmdList;
};

} // namespace RomCmd

#endif // KVN_DOWNLOADTASK_H
