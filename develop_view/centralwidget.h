#pragma once

// The develop window's central widget: the four work tabs, the one device
// the engineer connected, and the single relay between the tabs and the
// device run controller. Every list a tab runs leaves here with the
// connected device attached; every reply a tab waits for arrives here.
//
// The widget is enabled exactly while the last connect test succeeded and
// no disconnect was reported since, so no tab asks for a run without a
// device.

#include "devicetypes.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <cstdint>

class TipTabWidget;

namespace DevelopViews {

class BatchProductTab;
class ImageProgrammeTab;
class MemoryViewTab;
class OTPTab;

class CentralWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CentralWidget(QWidget *parent = nullptr);

    // The connected device's ROM answers verify-checksum (the remembered
    // device's flag; false while no device of a known type is remembered).
    bool isSupportVerifyChecksum() const;
    // A device passed a connect test in this run of the program and is
    // remembered (a failed test forgets it): only then does its ROM's answer
    // on verify-checksum say anything.
    bool hasConnectedDevice() const;
    // Disables the tabs and forgets the remembered device: a device of
    // another SoC series than the configuration's says nothing about what
    // its lists may hold (a plain disconnect keeps it remembered).
    void forgetDevice();
    // Shows the OTP tab's write view and makes the OTP tab current.
    void openOTPTabWriteView();

    TipTabWidget *tabWidget() const { return m_tabWidget; }
    ImageProgrammeTab *imageTab() const { return m_imageTab; }
    OTPTab *otpTab() const { return m_otpTab; }
    MemoryViewTab *memoryViewTab() const { return m_memoryViewTab; }
    BatchProductTab *batchTab() const { return m_batchTab; }
    QVariant connectedDevice() const { return m_deviceInfo; }
    EDeviceType connectedDeviceType() const { return m_deviceType; }

signals:
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalDeviceDownloadTask(QVariant info, EDeviceType type, QList<DownloadCommand> list);
    void signalLinkedDeviceDownloadTask(QVariant info, EDeviceType type, QString uuid, QList<DownloadCommand> list,
                                        QString stepInfo = QString(), bool isEmitFinishSignal = true,
                                        bool isDisableOTPQuery = false, bool isShowProgress = false,
                                        bool isShowCmdFinishLog = true);
    void signalStageDownloadTask(QVariant info, EDeviceType type);
    void signalLinkedCommandsEndSend(QString uuid, QMap<QString, QString> endInfoMap = {});
    void signalMemoryDataReadFinished(uint32_t address, QVector<uint8_t> dataVec);
    void signalLinkedRomMemoryQueried(QString uuid, uint32_t startAddress, uint32_t endAddress, uint32_t unitSize,
                                      uint32_t memorySize);
    void signalLinkedStepFinished(QString uuid, int step, bool result, QMap<QString, QVariant> stepResultInfoMap);
    void signalLinkedMemoryDataReadFinished(QString uuid, uint32_t address, QVector<uint8_t> dataVec);
    void signalMenuImageEditClicked();
    void signalSetWindowToTop();
    void signalCreateProductionZipBtnClicked();

public slots:
    void callbackDeviceConnectTest(QVariant info, EDeviceType type, bool result,
                                   QMap<QString, QVariant> stepResultInfoMap);
    void slotDeviceDisconnected();
    void slotCmdRunFinished(bool result, QMap<QString, QVariant> resultInfoMap);
    void slotReloadTabConfiguration();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void slotSingleStageCommandsRun(QList<DownloadCommand> cmdList);
    void slotLinkedCommandsRun(QString uuid, QList<DownloadCommand> cmdList, bool isDisableOTPQuery,
                               bool isShowProgress, bool isShowCmdFinishLog);
    void slotStageCommandsRun();
    void slotBatchProdCmdUpdate();
    void slotOpenOTPTabs();
    void slotShowTabsDotTips(bool isVisible);

private:
    void initUi();
    void loadQss();
    void connectSignals();
    void retranslateUi();

    TipTabWidget *m_tabWidget = nullptr;
    BatchProductTab *m_batchTab = nullptr;
    OTPTab *m_otpTab = nullptr;
    MemoryViewTab *m_memoryViewTab = nullptr;
    ImageProgrammeTab *m_imageTab = nullptr;
    QVariant m_deviceInfo;
    EDeviceType m_deviceType = DeviceNone;
};

}  // namespace DevelopViews
