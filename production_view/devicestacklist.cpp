#include "devicestacklist.h"

DeviceStackList::DeviceStackList(QWidget *parent)
    : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("DeviceStackList"));
    initUi();
}

void DeviceStackList::initUi()
{
    auto *usbPage = new QWidget(this);
    usbPage->setObjectName(QStringLiteral("DeviceUsbWidget"));
    addWidget(usbPage);
    auto *portPage = new QWidget(this);
    portPage->setObjectName(QStringLiteral("DevicePortWidget"));
    addWidget(portPage);
}

void DeviceStackList::setCurrentWidgetByType(EDeviceTabType type)
{
    if (type == DeviceTabUsb || type == DeviceTabSerialPort)
        setCurrentIndex(type);
}

void DeviceStackList::slotDownloadTaskUpdate(const QString &id, const DownloadTaskInfo &taskInfo)
{
    Q_UNUSED(id);
    Q_UNUSED(taskInfo);
}
