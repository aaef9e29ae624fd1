#pragma once

// The production window's content: the download information panel beside the
// START/STOP switch, the USB / Serial Port tab buttons and the device tables.
// It decides whether a run may start (batch commands present, their images on
// disk, image-folder questions answered) and relays the run controller's
// events, which the main window hands it, to the tables and the panel.

#include "devicetypes.h"

#include <QVariant>
#include <QWidget>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;
class DeviceStackList;
class DownloadInfoGroup;
class SwitchButton;

namespace ProductViews {

class CentralWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CentralWidget(QWidget *parent = nullptr);

signals:
    void signalUpdateUsbDevice(const UsbInfo &info, bool isArrival);
    void signalUpdatePortDevice(const QString &port, bool isArrival);
    // true once START passed its checks; false on STOP or an abandoned START.
    void signalDownloadStarted(bool isStarted);
    void signalDownloadTaskUpdate(const QString &id, const DownloadTaskInfo &taskInfo);
    void callbackNewSerialPort(const SerialPortInfo &port);
    void signalDeviceConnectTestFinished(const QVariant &info, EDeviceType type, bool result,
                                         const QVariantMap &stepResultInfoMap);
    void signalRunFinished(bool result, const QVariantMap &resultInfoMap);

public slots:
    // Checks the configuration in memory and enables or disables START;
    // after an import (isExportConfig) it also saves the setting file and
    // says whether that worked.
    void slotSettingConfigUpdate(bool isExportConfig);

private slots:
    void slotRunBtnClicked(bool checked);
    void slotDeviceTabClicked(bool checked);
    void slotDownloadTaskUpdate(const QString &id, const DownloadTaskInfo &taskInfo);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void initControlViewUi();
    void initSwitchButtonUi(QHBoxLayout *layout);
    void initTabButtonUi();
    void initDeviceListUi();
    void connectSignals();
    void retranslateUi();
    // Asks about a write-memory command that takes its image from a folder;
    // false when the operator abandons the START.
    bool imageFolderInWriteMemoryDetect(const DownloadCommand &cmd);

    QVBoxLayout *m_mainLayout = nullptr;
    DownloadInfoGroup *m_infoGroup = nullptr;
    SwitchButton *m_runSwitch = nullptr;
    QToolButton *m_usbTabButton = nullptr;
    QToolButton *m_portTabButton = nullptr;
    DeviceStackList *m_deviceList = nullptr;
};

}  // namespace ProductViews
