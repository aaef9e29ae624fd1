#pragma once

// The device area of the production window: the USB table (page 0) and the
// serial-port table (page 1). It relays arrivals and removals to them, routes
// each progress update to the table of the device's transport, and relays the
// serial table's new ports to the run controller's side.

#include "devicetypes.h"
#include "romuimode.h"

#include <QStackedWidget>

class DevicePortWidget;
class DeviceUsbWidget;

enum EDeviceTabType : int {
    DeviceTabUsb = 0,
    DeviceTabSerialPort = 1,
};

class DeviceStackList : public QStackedWidget
{
    Q_OBJECT
public:
    explicit DeviceStackList(QWidget *parent = nullptr);

    // 0 shows the USB page, 1 the serial-port page; other values change nothing.
    void setCurrentWidgetByType(EDeviceTabType type);

    // The serial ports the system lists, for the serial table's dialog and
    // removal scan (see DevicePortWidget::setPortLister).
    void setPortLister(RomCmd::RomUiMode::PortLister lister);

    DeviceUsbWidget *usbWidget() const { return m_usbWidget; }
    DevicePortWidget *portWidget() const { return m_portWidget; }

signals:
    void signalUpdateUsbDevice(const UsbInfo &info, bool isArrival);
    void signalUpdatePortDevice(const QString &port, bool isArrival);
    // A serial port was added on the serial page.
    void callbackNewSerialPort(const SerialPortInfo &port);

public slots:
    // UART updates to the serial table, USB-HID ones to the USB table; any
    // other device type is dropped.
    void slotDownloadTaskUpdate(const QString &id, const DownloadTaskInfo &taskInfo);

private:
    void initUi();
    void connectSignals();

    DeviceUsbWidget *m_usbWidget = nullptr;
    DevicePortWidget *m_portWidget = nullptr;
};
