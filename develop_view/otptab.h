#pragma once

// The OTP tab's page: its signals and the operations the central widget
// calls. It holds no OTP words of its own yet.

#include "devicetypes.h"
#include "placeholdertab.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstdint>

namespace DevelopViews {

class OTPTab : public PlaceholderTab
{
    Q_OBJECT
public:
    explicit OTPTab(QWidget *parent = nullptr);

    void reloadConfiguration();
    void openOTPTabWriteView();

signals:
    void signalBatchProdCmdUpdate();
    void signalCommondsRun(QList<DownloadCommand> cmdList);
    void signalLinkedCommandsRun(QString uuid, QList<DownloadCommand> cmdList, bool isDisableOTPQuery,
                                 bool isShowProgress, bool isShowCmdFinishLog);
    void signalLinkedCommandsEndSend(QString uuid, QMap<QString, QString> endInfoMap = {});
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalOpenOTPTabs();
    void signalShowTabsDotTips(bool isVisible);

public slots:
    void slotCmdRunFinished(bool result, QMap<QString, QVariant> resultInfoMap);
    void slotLinkedRomMemoryQueried(QString uuid, uint32_t startAddress, uint32_t endAddress, uint32_t unitSize,
                                    uint32_t memorySize);
    void slotLinkedMemoryDataReadFinished(QString uuid, uint32_t address, QVector<uint8_t> dataVec);
    void slotLinkedStepFinished(QString uuid, int step, bool result);
    void slotOTPEXIPAdded(QString exipStr);
    void slotOTPEXIPEnabled(QString enableStr);
    void slotOTPEXIPLocked(QString exipLockStr);
    void slotOTPSRKHashAdded(QString srkHash);
    void slotShowOTPWriteView();

protected:
    QString titleText() const override;
};

}  // namespace DevelopViews
