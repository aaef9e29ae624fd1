#ifndef KVN_DEVICELISTINFO_H
#define KVN_DEVICELISTINFO_H

// The process-wide list of known devices: the device run controller keeps it
// in step with arrivals, departures and progress, the production view reads
// it. GUI thread only, no lock.
//
// A device is named by the devicePath of its UsbInfo or the portName of its
// SerialPortInfo. The lists keep duplicates; removal and status updates act
// on the first entry with the name.

#include <QList>
#include <QString>

#include "devicetypes.h"

class DeviceListInfo
{
public:
    static DeviceListInfo *instance();

    void addDevice(const UsbInfo &info);
    void addDevice(const SerialPortInfo &info);
    // Type 2 looks in usbList, type 1 in portList; anything else, or a name
    // not in the list, changes nothing.
    void removeDevice(EDeviceType type, const QString &id);
    void updateDeviceStatus(EDeviceType type, const QString &id, EDeviceStatusType status);

    QList<UsbInfo> usbList;
    QList<SerialPortInfo> portList;

private:
    DeviceListInfo() = default;
    DeviceListInfo(const DeviceListInfo &) = delete;
    DeviceListInfo &operator=(const DeviceListInfo &) = delete;
};

#endif // KVN_DEVICELISTINFO_H
