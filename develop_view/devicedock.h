#pragma once

// The left dock of the develop window: the shared dock title bar over a
// DeviceDockWidget, whose signals it passes on one to one.

#include "devicetypes.h"

#include <QDockWidget>
#include <QVariant>

namespace DevelopViews {

class DeviceDockWidget;
class DockBaseTitleWidget;

class DeviceDock : public QDockWidget
{
    Q_OBJECT
public:
    explicit DeviceDock(QWidget *parent = nullptr);

    void loadSocData();
    void reloadConfiguration();

    DeviceDockWidget *content() const { return m_content; }
    DockBaseTitleWidget *titleWidget() const { return m_titleWidget; }

signals:
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalUsbRefreshBtnClicked();
    void signalDeviceConnectTest(QVariant info, EDeviceType type, int cnt = 0);
    void signalDeviceDisconnected();
    // To the content.
    void signalUpdateUsbDevice(UsbInfo info, bool isArrival);
    void signalUpdatePortDevice(QString port, bool isArrival);
    void signalDeviceConnectTestFinished(QVariant info, EDeviceType type, bool result);

public slots:
    void slotFloatBtnClicked();
    void slotCloseBtnClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    DockBaseTitleWidget *m_titleWidget = nullptr;
    DeviceDockWidget *m_content = nullptr;
};

}  // namespace DevelopViews
