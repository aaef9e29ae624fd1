/*
 * Keeps the known USB-HID and serial devices in two separate lists and logs additions and
 * removals. The device type picks the list, and indexOfDevice() then finds the entry by its name,
 * so removal and status updates share one way of matching.
 */
#include "devicelistinfo.h"

#include <QDebug>

namespace {

// The name parameter is a function that gets the identifying text from a record, which lets one
// linear search serve both record types.
template <typename Record, typename Name>
int indexOfDevice(const QList<Record> &list, const QString &id, Name name)
{
    for (int i = 0; i < list.size(); ++i) {
        if (name(list.at(i)) == id)
            return i;
    }
    return -1;
}

const QString &usbName(const UsbInfo &info)
{
    return info.devicePath;
}

const QString &portName(const SerialPortInfo &info)
{
    return info.portName;
}

} // namespace

DeviceListInfo *DeviceListInfo::instance()
{
    // Created on the first call and kept until the process exits.
    static DeviceListInfo list;
    return &list;
}

void DeviceListInfo::addDevice(const UsbInfo &info)
{
    qInfo().noquote() << QStringLiteral("DeviceListInfo add device: ") + info.devicePath;
    usbList.append(info);
}

void DeviceListInfo::addDevice(const SerialPortInfo &info)
{
    qInfo().noquote() << QStringLiteral("DeviceListInfo add device: ") + info.portName;
    portList.append(info);
}

void DeviceListInfo::removeDevice(EDeviceType type, const QString &id)
{
    int index = -1;
    if (type == DeviceUsbHid)
        index = indexOfDevice(usbList, id, usbName);
    else if (type == DeviceUart)
        index = indexOfDevice(portList, id, portName);
    // Covers an unknown name and an unknown type alike, as the index stays at -1 for both; past
    // this point the type is one of the two.
    if (index < 0)
        return;
    qInfo().noquote() << QStringLiteral("DeviceListInfo remove device: ") + id;
    if (type == DeviceUsbHid)
        usbList.removeAt(index);
    else
        portList.removeAt(index);
}

void DeviceListInfo::updateDeviceStatus(EDeviceType type, const QString &id, EDeviceStatusType status)
{
    if (type == DeviceUsbHid) {
        const int index = indexOfDevice(usbList, id, usbName);
        if (index >= 0)
            usbList[index].status = status;
    } else if (type == DeviceUart) {
        const int index = indexOfDevice(portList, id, portName);
        if (index >= 0)
            portList[index].status = status;
    }
}
