#pragma once

// The device area of the production window: one page per transport, the USB
// table first. The pages stand empty for now; the signals and the page switch
// are what the central widget talks to.

#include "devicetypes.h"

#include <QStackedWidget>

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

signals:
    void signalUpdateUsbDevice(const UsbInfo &info, bool isArrival);
    void signalUpdatePortDevice(const QString &port, bool isArrival);
    // A serial port was added on the serial page.
    void callbackNewSerialPort(const SerialPortInfo &port);

public slots:
    void slotDownloadTaskUpdate(const QString &id, const DownloadTaskInfo &taskInfo);

private:
    void initUi();
};
