/*
 * Stacks the two device tables and passes events between them and the owner: arrivals and removals
 * go through signal connections, progress by a direct call chosen by device type, and new serial
 * ports come back out as a signal.
 */
#include "devicestacklist.h"

#include "deviceportwidget.h"
#include "deviceusbwidget.h"

DeviceStackList::DeviceStackList(QWidget *parent)
    : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("DeviceStackList"));
    initUi();
    connectSignals();
}

// The USB page must be added first: setCurrentWidgetByType() uses the enum value as the page
// index, so the order has to match DeviceTabUsb = 0 and DeviceTabSerialPort = 1.
void DeviceStackList::initUi()
{
    m_usbWidget = new DeviceUsbWidget(this);
    addWidget(m_usbWidget);
    m_portWidget = new DevicePortWidget(this);
    addWidget(m_portWidget);
}

void DeviceStackList::connectSignals()
{
    connect(this, &DeviceStackList::signalUpdateUsbDevice, m_usbWidget, &DeviceUsbWidget::slotUpdateUsbDevice);
    connect(this, &DeviceStackList::signalUpdatePortDevice, m_portWidget, &DevicePortWidget::slotUpdatePortDevice);
    connect(m_portWidget, &DevicePortWidget::callbackNewSerialPort, this, &DeviceStackList::callbackNewSerialPort);
}

void DeviceStackList::setCurrentWidgetByType(EDeviceTabType type)
{
    if (type == DeviceTabUsb || type == DeviceTabSerialPort)
        setCurrentIndex(type);
}

void DeviceStackList::setPortLister(RomCmd::RomUiMode::PortLister lister)
{
    m_portWidget->setPortLister(std::move(lister));
}

void DeviceStackList::slotDownloadTaskUpdate(const QString &id, const DownloadTaskInfo &taskInfo)
{
    if (taskInfo.deviceType == DeviceUsbHid)
        m_usbWidget->slotDownloadTaskUpdate(id, taskInfo);
    else if (taskInfo.deviceType == DeviceUart)
        m_portWidget->slotDownloadTaskUpdate(id, taskInfo);
}
