#pragma once

// The memory view tab's page: its signals and the operations the central
// widget calls. It sends no command list of its own yet.

#include "devicetypes.h"
#include "placeholdertab.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <cstdint>

namespace DevelopViews {

class MemoryViewTab : public PlaceholderTab
{
    Q_OBJECT
public:
    explicit MemoryViewTab(QWidget *parent = nullptr);

    void reloadConfiguration();

signals:
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalLinkedCommandsRun(QString uuid, QList<DownloadCommand> cmdList, bool isDisableOTPQuery,
                                 bool isShowProgress, bool isShowCmdFinishLog);
    void signalLinkedCommandsEndSend(QString uuid, QMap<QString, QString> endInfoMap = {});
    void signalCommondsRun(QList<DownloadCommand> cmdList);

public slots:
    void slotLinkedMemoryDataReadFinished(QString uuid, uint32_t address, QVector<uint8_t> dataVec);
    void slotLinkedRomMemoryQueried(QString uuid, uint32_t startAddress, uint32_t endAddress, uint32_t unitSize,
                                    uint32_t memorySize);
    void slotLinkedStepFinished(QString uuid, int step, bool result);

protected:
    QString titleText() const override;
};

}  // namespace DevelopViews
