// The process-wide device list: duplicates, first-match removal and status
// updates, and the log lines of its changes. Every test uses names of its
// own, since the list lives as long as the process.

#include "devicelistinfo.h"
#include "detectdevicesunix.h"

#include "logcapture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The path doubles as the instance id, and vendorId is what tells two entries with the same path
// apart.
UsbInfo usb(const QString &path, int vendorId = 0)
{
    UsbInfo info;
    info.devicePath = path;
    info.instanceId = path;
    info.vendorId = vendorId;
    info.status = DeviceStatusDetected;
    return info;
}

SerialPortInfo port(const QString &name, int baudRate = 115200)
{
    SerialPortInfo info;
    info.portName = name;
    info.baudRate = baudRate;
    info.status = DeviceStatusDetected;
    return info;
}

// Returns a copy in list order, so an index found here is also valid in usbList as long as nothing
// changes the list in between.
QStringList usbPaths()
{
    QStringList out;
    for (const UsbInfo &info : DeviceListInfo::instance()->usbList)
        out << info.devicePath;
    return out;
}

QStringList portNames()
{
    QStringList out;
    for (const SerialPortInfo &info : DeviceListInfo::instance()->portList)
        out << info.portName;
    return out;
}

// Two entries share one path, with vendors 1 and 2 in that order. After one removal the entry left
// has vendor 2, so it was the earlier one that went.
TEST(DeviceListInfoTest, KeepsDuplicatesAndRemovesTheFirstMatch)
{
    DeviceListInfo *list = DeviceListInfo::instance();
    const QString path = QStringLiteral("/dev/hidraw-dup");
    list->addDevice(usb(path, 1));
    list->addDevice(usb(path, 2));
    EXPECT_EQ(usbPaths().count(path), 2);

    list->removeDevice(DeviceUsbHid, path);
    // This has to be an ASSERT: with no entry left, indexOf() would give -1 and at(-1) below would
    // be out of range.
    ASSERT_EQ(usbPaths().count(path), 1);
    const int index = usbPaths().indexOf(path);
    EXPECT_EQ(list->usbList.at(index).vendorId, 2);

    // The second removal is a check and also clears the path from the list that later tests share.
    list->removeDevice(DeviceUsbHid, path);
    EXPECT_EQ(usbPaths().count(path), 0);
}

// One name is put into both lists, so a removal that ignored the type would show up in the other
// list's count.
TEST(DeviceListInfoTest, RemovalActsOnTheNamedTypeOnly)
{
    DeviceListInfo *list = DeviceListInfo::instance();
    const QString name = QStringLiteral("/dev/ttyS-shared-name");
    list->addDevice(usb(name));
    list->addDevice(port(name));

    // DeviceNone stands for neither list, so both entries must survive the call.
    list->removeDevice(DeviceNone, name);
    EXPECT_EQ(usbPaths().count(name), 1);
    EXPECT_EQ(portNames().count(name), 1);

    list->removeDevice(DeviceUart, name);
    EXPECT_EQ(usbPaths().count(name), 1);
    EXPECT_EQ(portNames().count(name), 0);

    list->removeDevice(DeviceUsbHid, name);
    EXPECT_EQ(usbPaths().count(name), 0);
}

TEST(DeviceListInfoTest, UpdatesTheStatusOfTheFirstEntryOnly)
{
    DeviceListInfo *list = DeviceListInfo::instance();
    const QString name = QStringLiteral("/dev/ttyS-status");
    list->addDevice(port(name, 115200));
    list->addDevice(port(name, 921600));

    // Of these three calls just the first has a matching entry. The other two carry
    // DeviceStatusFailed, so a wrong match would put that value into the statuses below.
    list->updateDeviceStatus(DeviceUart, name, DeviceStatusRunSuccess);
    list->updateDeviceStatus(DeviceUsbHid, name, DeviceStatusFailed);  // no USB entry of that name
    list->updateDeviceStatus(DeviceUart, QStringLiteral("/dev/ttyS-unknown"), DeviceStatusFailed);

    // Collected in list order, so the expected pair also shows that it was the entry added first
    // that changed.
    QList<int> statuses;
    for (const SerialPortInfo &info : list->portList) {
        if (info.portName == name)
            statuses << info.status;
    }
    EXPECT_EQ(statuses, (QList<int>{DeviceStatusRunSuccess, DeviceStatusDetected}));

    // A call takes out a single entry, so two calls are needed to clear both ports of this name.
    list->removeDevice(DeviceUart, name);
    list->removeDevice(DeviceUart, name);
}

TEST(DeviceListInfoTest, LogsAdditionsAndActualRemovals)
{
    // The capture starts before the first change, and the whole list of info lines is compared, so
    // an extra, missing or reordered line fails the test.
    LogCapture log;
    DeviceListInfo *list = DeviceListInfo::instance();
    list->addDevice(usb(QStringLiteral("/dev/hidraw-log")));
    list->addDevice(port(QStringLiteral("/dev/ttyS-log")));
    list->removeDevice(DeviceUsbHid, QStringLiteral("/dev/hidraw-log"));
    list->removeDevice(DeviceUsbHid, QStringLiteral("/dev/hidraw-log"));  // gone: no line
    list->removeDevice(DeviceUart, QStringLiteral("/dev/ttyS-log"));

    EXPECT_EQ(log.info(), (QStringList{
                              QStringLiteral("DeviceListInfo add device: /dev/hidraw-log"),
                              QStringLiteral("DeviceListInfo add device: /dev/ttyS-log"),
                              QStringLiteral("DeviceListInfo remove device: /dev/hidraw-log"),
                              QStringLiteral("DeviceListInfo remove device: /dev/ttyS-log"),
                          }));
}

// The detector on this machine: whatever the device manager allows (a
// container may refuse the monitor), it starts, enumerates and ends without
// a dialog, and every device it lists is a complete record.
TEST(DetectDevicesUnixTest, EnumeratesPresentHidrawDevicesAsDetectedRecords)
{
    // Created before the detector, so that critical lines written by its constructor are captured
    // for the check at the end.
    LogCapture log;
    DetectDevicesUnix detector;
    // The spy must be connected before the enumeration, because signals emitted earlier are not
    // recorded. On a machine without such devices the loop below has nothing to check and the test
    // still passes.
    QSignalSpy usbSpy(&detector, &DetectDevicesUnix::signalUpdateUsbDevice);
    detector.enumerateUsbDevices();
    for (const QList<QVariant> &arguments : usbSpy) {
        const UsbInfo info = arguments.at(0).value<UsbInfo>();
        EXPECT_TRUE(arguments.at(1).toBool());
        EXPECT_TRUE(info.devicePath.startsWith(QStringLiteral("/dev/")));
        EXPECT_EQ(info.instanceId, info.devicePath);
        EXPECT_EQ(info.status, DeviceStatusDetected);
    }
    if (!detector.isMonitoring()) {
        EXPECT_FALSE(log.critical().isEmpty());
    }
}

} // namespace
