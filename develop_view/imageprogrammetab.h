#pragma once

// The image programming tab's page: its signals and the operations the
// central widget calls. It sends no command list of its own yet.

#include "devicetypes.h"
#include "placeholdertab.h"

#include <QList>
#include <QString>

namespace DevelopViews {

class ImageProgrammeTab : public PlaceholderTab
{
    Q_OBJECT
public:
    explicit ImageProgrammeTab(QWidget *parent = nullptr);

    void reloadConfiguration();

signals:
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalImageProgrammeRun(QList<DownloadCommand> cmdList);
    void signalBatchProdCmdUpdate();
    void signalOTPEXIPAdded(QString exipStr);
    void signalOTPEXIPEnabled(QString enableStr);
    void signalOTPEXIPLocked(QString exipLockStr);
    void signalOTPSRKHashAdded(QString srkHash);
    void signalOTPWriteViewShown();

public slots:
    void slotMenuImageEditClicked();

protected:
    QString titleText() const override;
};

}  // namespace DevelopViews
