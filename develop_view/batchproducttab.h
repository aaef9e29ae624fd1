#pragma once

// The batch production tab's page: its signals and the operations the
// central widget calls.

#include "devicetypes.h"
#include "placeholdertab.h"

#include <QString>

namespace DevelopViews {

class BatchProductTab : public PlaceholderTab
{
    Q_OBJECT
public:
    explicit BatchProductTab(QWidget *parent = nullptr);

    void reloadConfiguration();

signals:
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalStageCommandsRun();
    void signalCreateProductionZipBtnClicked();

public slots:
    void slotSettingConfigReload();

protected:
    QString titleText() const override;
};

}  // namespace DevelopViews
