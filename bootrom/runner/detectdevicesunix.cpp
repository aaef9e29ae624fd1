/*
 * Turns udev's view of hidraw and tty nodes into Qt signals, by two paths. Hot-plug events wake
 * the notifier on the monitor's socket, and slotUDevNotification() lets interpretUdevEvent()
 * decide what each one means; enumerateUsbDevices() scans the hidraw nodes already present and
 * announces them as arrivals. Both read the HID parent's uevent text through hidParentUevent().
 * The scan needs only the udev context, so it works even when the monitor could not be set up.
 */
#include "detectdevicesunix.h"

#include "udevevent.h"

#include <QDebug>
#include <QSocketNotifier>

#include <libudev.h>

namespace {

// The uevent text of the node's HID parent, or nothing without such a parent.
std::optional<QString> hidParentUevent(struct udev_device *device)
{
    // The search walks up from the node to its nearest "hid" ancestor. A parent without a readable
    // uevent attribute gives an empty text, which callers can tell from the missing parent.
    struct udev_device *parent = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr);
    if (!parent)
        return std::nullopt;
    // The parent belongs to the child: it is released with it.
    return QString::fromUtf8(udev_device_get_sysattr_value(parent, "uevent"));
}

void logNoContext()
{
    qCritical().noquote() << QStringLiteral("Create udev failed.");
}

} // namespace

DetectDevicesUnix::DetectDevicesUnix(QObject *parent) : QObject(parent)
{
    registerRomMetaTypes();
    udevContext = udev_new();
    initUdev();
}

DetectDevicesUnix::~DetectDevicesUnix()
{
    // The notifier must stop watching before its socket goes away.
    delete notifier;
    notifier = nullptr;
    // The monitor was made from the context, so it is released first. Either may be null after a
    // failed set-up.
    if (udevMonitor)
        udev_monitor_unref(udevMonitor);
    if (udevContext)
        udev_unref(udevContext);
}

void DetectDevicesUnix::initUdev()
{
    // The notifier is made last, so its presence means the set-up was completed and a second call
    // has nothing to do.
    if (notifier)
        return;
    if (!udevContext) {
        logNoContext();
        return;
    }
    // "udev" selects events sent on after the udev daemon has applied its rules, not the kernel's
    // raw ones, so the node is in place by then.
    udevMonitor = udev_monitor_new_from_netlink(udevContext, "udev");
    if (!udevMonitor) {
        qCritical().noquote() << QStringLiteral("Unable to create an udev monitor. No devices can be detected.");
        return;
    }
    // The two matches are alternatives: an event passes if it is from either subsystem. They are
    // added before receiving starts, so that other events do not queue up on the socket.
    if (udev_monitor_filter_add_match_subsystem_devtype(udevMonitor, "hidraw", nullptr) < 0
        || udev_monitor_filter_add_match_subsystem_devtype(udevMonitor, "tty", nullptr) < 0
        || udev_monitor_enable_receiving(udevMonitor) < 0) {
        qCritical().noquote() << QStringLiteral("Unable to create an udev monitor. No devices can be detected.");
        // Back at null, the pointer keeps the destructor from releasing the monitor twice and lets
        // a later call try again.
        udev_monitor_unref(udevMonitor);
        udevMonitor = nullptr;
        return;
    }
    monitorSocket = udev_monitor_get_fd(udevMonitor);
    notifier = new QSocketNotifier(monitorSocket, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &DetectDevicesUnix::slotUDevNotification);
}

void DetectDevicesUnix::setUsbInfo(const QString &uevent, UsbInfo &info)
{
    fillUsbInfoFromUevent(uevent, info);
}

void DetectDevicesUnix::slotUDevNotification()
{
    if (!udevMonitor)
        return;
    // Takes one event per activation; if more are waiting, the socket stays readable and the
    // notifier fires again.
    struct udev_device *device = udev_monitor_receive_device(udevMonitor);
    if (!device)
        return;
    const char *action = udev_device_get_action(device);
    const char *node = udev_device_get_devnode(device);
    if (!action || !node) {
        udev_device_unref(device);
        return;
    }
    // Both texts belong to the device object, so they are copied into QStrings here.
    const QString path = QString::fromUtf8(node);
    const QString actionText = QString::fromUtf8(action);
    qDebug().noquote() << QStringLiteral("Detect device: ") + path + QStringLiteral(" action: ") + actionText;

    std::optional<QString> parentUevent;
    // The lambda keeps the text it fetched, so the arrival log below can show it without a second
    // look-up.
    const UdevEventReaction reaction = interpretUdevEvent(actionText, path, [&]() {
        parentUevent = hidParentUevent(device);
        return parentUevent;
    });
    switch (reaction.kind) {
    case UdevEventReaction::Port:
        emit signalUpdatePortDevice(reaction.node, reaction.isArrival);
        break;
    case UdevEventReaction::Usb:
        if (reaction.isArrival) {
            qDebug().noquote() << QStringLiteral("Hid info devPath: ") + path + QStringLiteral(" value: ")
                    + parentUevent.value_or(QString());
        }
        emit signalUpdateUsbDevice(reaction.usb, reaction.isArrival);
        break;
    case UdevEventReaction::HidParentMissing:
        qWarning().noquote() << QStringLiteral("Can not find hid_dev! Hid_raw: ") + path;
        break;
    case UdevEventReaction::Ignore:
        break;
    }
    // Each case breaks out to this line; a return inside the switch would leak the device.
    udev_device_unref(device);
}

void DetectDevicesUnix::enumerateUsbDevices()
{
    if (!udevContext) {
        logNoContext();
        return;
    }
    struct udev_enumerate *enumerate = udev_enumerate_new(udevContext);
    if (!enumerate) {
        qWarning().noquote() << QStringLiteral("Failed to scan devices");
        return;
    }
    udev_enumerate_add_match_subsystem(enumerate, "hidraw");
    if (udev_enumerate_scan_devices(enumerate) != 0) {
        qWarning().noquote() << QStringLiteral("Failed to scan devices");
        udev_enumerate_unref(enumerate);
        return;
    }
    // The entries belong to the enumerate object, which is therefore released only after the loop.
    for (struct udev_list_entry *entry = udev_enumerate_get_list_entry(enumerate); entry;
         entry = udev_list_entry_get_next(entry)) {
        struct udev_device *device = udev_device_new_from_syspath(udevContext, udev_list_entry_get_name(entry));
        if (!device)
            continue;
        const char *node = udev_device_get_devnode(device);
        const std::optional<QString> uevent = hidParentUevent(device);
        // A node that has no HID parent, or has gone since the scan, is skipped without ending the
        // enumeration.
        if (!node || !uevent) {
            udev_device_unref(device);
            continue;
        }
        const QString path = QString::fromUtf8(node);
        qDebug().noquote() << QStringLiteral("Enumate hid info devPath: ") + path + QStringLiteral(" value: ") + *uevent;
        UsbInfo info = usbInfoForNode(path);
        fillUsbInfoFromUevent(*uevent, info);
        emit signalUpdateUsbDevice(info, true);
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
}
