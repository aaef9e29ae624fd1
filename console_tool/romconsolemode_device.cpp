// Device selection: turns the "-p" or "-u" value into one serial port or one
// USB-HID device, and opens it for the command list.

#include "romconsolemode.h"

#include <QDebug>
#include <QSerialPortInfo>

#include "hidio.h"
#include "romcmd.h"
#include "serialio.h"

namespace RomCmd {

namespace {

const QString kDevPrefix = QStringLiteral("/dev/");

// The heading goes out as an error and the paths as plain info lines, unquoted, so a listed path
// reads exactly as it has to be typed back.
void reportSeveralUsbDevices(const QList<QString> &paths)
{
    qCritical() << "There are multiple devices whose vid and pid are the same! Please select device path to connect:";
    for (const QString &path : paths)
        qInfo().noquote() << path;
}

void reportNoUsbDevice()
{
    qCritical() << "Can not find correct usb device! Please input the parameter with correct vid and pid or device "
                   "path!";
}

} // namespace

// Fills both lookups with the real system queries. Each runs anew when called, so a device plugged
// in later is found. A lookup may also be left empty: the parsers test for that and treat it as
// finding no device.
DeviceEnumerator DeviceEnumerator::system()
{
    DeviceEnumerator enumerator;
    enumerator.serialPortNames = [] {
        QStringList names;
        for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
            names << port.portName();
        return names;
    };
    enumerator.hidDevicePaths = [](unsigned short vendorId, unsigned short productId) {
        return RomCmd::hidEnumerateList(vendorId, productId);
    };
    return enumerator;
}

bool RomConsoleMode::parseDeviceInfo()
{
    qDebug() << "Parse device info: " << deviceInfo;
    // Empty parts are kept, and the parsers rely on it: an empty value gives one empty part, which
    // asks for automatic detection, while "name," gives two parts and fails on the empty number.
    const QStringList parts = deviceInfo.split(QLatin1Char(','));
    if (deviceType == DeviceUart)
        return parsePortDeviceInfo(parts);
    if (deviceType == DeviceUsbHid)
        return parseUsbDeviceInfo(parts);
    return false;
}

// Accepts a port name, an empty value (taken only if the system lists exactly one port) or
// "name,baud". Without a rate, the baud rate already in serialPortInfo stays.
bool RomConsoleMode::parsePortDeviceInfo(const QStringList &parts)
{
    if (parts.size() == 1 && !parts.first().isEmpty()) {
        // Opened under this name, so it is the device path itself.
        serialPortInfo.portName = parts.first();
        return true;
    }
    if (parts.size() == 1) {
        const QStringList ports = m_enumerator.serialPortNames ? m_enumerator.serialPortNames() : QStringList();
        if (ports.isEmpty()) {
            qCritical() << "Can not find the valid serial port!";
            return false;
        }
        if (ports.size() > 1) {
            qInfo() << "Detect multiple serial ports, please input a serial port name in '-p' parameters:";
            for (const QString &port : ports)
                qInfo() << port;
            return false;
        }
        const QString &port = ports.first();
        qInfo() << "Detect one serial port: " << port << " and connect it automatically!";
        // The system may list a bare name: "ttyUSB0" becomes "/dev/ttyUSB0", and a name already
        // starting with the prefix is kept. A typed name never gets the prefix.
        serialPortInfo.portName = port.startsWith(kDevPrefix) ? port : kDevPrefix + port;
        return true;
    }
    if (parts.size() == 2) {
        serialPortInfo.portName = parts.at(0);
        bool ok = false;
        const uint baudRate = parts.at(1).toUInt(&ok, 10);
        // The field is a signed int, so 2147483648 is refused although it parses as unsigned; the
        // cast below would turn it negative.
        if (!ok || baudRate > uint(INT_MAX)) {
            qCritical() << "Baud Rate is not a number!";
            return false;
        }
        serialPortInfo.baudRate = int(baudRate);
        return true;
    }
    qCritical() << "Paramter number is incorrect!";
    return false;
}

// Two parts are vendor and product ID, both hexadecimal. A single part is a product ID under the
// default vendor or, failing that, a device path. The base depends on the form: "20" alone is
// decimal 20, "0x20" is 32, and "20" within a pair is also 32.
bool RomConsoleMode::parseUsbDeviceInfo(const QStringList &parts)
{
    if (parts.size() == 2) {
        bool ok = false;
        const uint vendorId = parts.at(0).toUInt(&ok, 16);
        if (!ok) {
            qCritical() << "Vid is not a number!";
            return false;
        }
        const uint productId = parts.at(1).toUInt(&ok, 16);
        if (!ok) {
            qCritical() << "Pid is not a number!";
            return false;
        }
        usbInfo.vendorId = int(vendorId);
        usbInfo.productId = int(productId);
        const QList<QString> paths = m_enumerator.hidDevicePaths
                                         ? m_enumerator.hidDevicePaths(ushort(vendorId), ushort(productId))
                                         : QList<QString>();
        if (paths.size() > 1) {
            reportSeveralUsbDevices(paths);
            return false;
        }
        if (paths.isEmpty()) {
            reportNoUsbDevice();
            return false;
        }
        usbInfo.devicePath = paths.first();
        return true;
    }
    if (parts.size() != 1) {
        qCritical() << "Paramter number is incorrect!";
        return false;
    }
    const QString &value = parts.first();
    if (value.isEmpty())
        return getUsbDevicePath(DefaultVendorId, 0);

    bool ok = false;
    if (value.startsWith(QLatin1String("0x"))) {
        const uint productId = value.toUInt(&ok, 16);
        // A failed conversion yields 0, the same product ID that an empty value searches with,
        // hence the early return.
        if (!ok) {
            // Not read as "any device": a mistyped ID must not pick one.
            qCritical() << "Pid is not a number!";
            return false;
        }
        usbInfo.productId = int(productId);
        usbInfo.vendorId = DefaultVendorId;
    } else {
        // Failure is no error here: text that is not a decimal number, such as "/dev/hidraw0", is
        // taken as the path.
        const uint productId = value.toUInt(&ok, 10);
        if (ok) {
            usbInfo.productId = int(productId);
            usbInfo.vendorId = DefaultVendorId;
        } else {
            usbInfo.devicePath = value;
        }
    }
    // A given path skips the enumeration, so whether it exists shows only on opening. An ID
    // reaches the lookup below only if devicePath was empty on entry.
    if (!usbInfo.devicePath.isEmpty())
        return true;
    return getUsbDevicePath(usbInfo.vendorId, usbInfo.productId);
}

// Succeeds on exactly one match and stores only its path; the IDs in usbInfo stay as the caller
// left them.
bool RomConsoleMode::getUsbDevicePath(int vid, int pid)
{
    const QList<QString> paths =
        m_enumerator.hidDevicePaths ? m_enumerator.hidDevicePaths(ushort(vid), ushort(pid)) : QList<QString>();
    if (paths.size() > 1) {
        reportSeveralUsbDevices(paths);
        return false;
    }
    if (paths.isEmpty()) {
        reportNoUsbDevice();
        return false;
    }
    qInfo() << "Detect one usb device: " << paths.first() << " and connect it automatically!";
    usbInfo.devicePath = paths.first();
    return true;
}

// Packs a copy of the current settings, so the device value must be parsed first. Any type other
// than USB-HID yields the serial settings.
QVariant RomConsoleMode::deviceHandle() const
{
    if (deviceType == DeviceUsbHid)
        return QVariant::fromValue(usbInfo);
    return QVariant::fromValue(serialPortInfo);
}

bool RomConsoleMode::openDevice()
{
    // The transport is made here rather than inside the protocol object so
    // that a device that does not open is known even when no command runs.
    // The transport logs why it failed; the commands then fail with its status.
    const QVariant handle = deviceHandle();
    std::unique_ptr<DeviceIO> transport;
    QString deviceId;
    bool opened = false;
    if (deviceType == DeviceUsbHid) {
        auto hid = std::make_unique<HidIO>(handle);
        // Read before the move, which leaves this pointer null.
        opened = hid->isOpen();
        transport = std::move(hid);
        deviceId = usbInfo.devicePath;
    } else {
        auto serial = std::make_unique<SerialIO>(handle);
        opened = serial->isOpen();
        transport = std::move(serial);
        deviceId = serialPortInfo.portName;
    }
    // Attached even when opening failed, so that commands have an object to report through; the
    // result travels separately as the second argument.
    attachRomCmd(std::make_unique<RomCmd>(std::move(transport), deviceId, deviceType), opened);
    return opened;
}

} // namespace RomCmd
