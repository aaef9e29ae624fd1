#ifndef KVN_UDEVEVENT_H
#define KVN_UDEVEVENT_H

// What a hot-plug event or a uevent text means for the tool, kept apart from
// libudev so the rules can be checked with made-up events.

#include <QString>

#include <functional>
#include <optional>

#include "devicetypes.h"

// Fills status (Detected), vendorId and productId of info from the uevent
// text of a HID device. The HID_ID line carries bus, vendor and product in
// hexadecimal ("HID_ID=0003:00001234:00000001"); fields that do not read as
// numbers keep their values, and a field wider than 16 bits keeps its low 16.
void fillUsbInfoFromUevent(const QString &uevent, UsbInfo &info);

// A record that names a hidraw node: the node is both the device path and the
// instance id, the status is Detected and the IDs are unknown (0).
UsbInfo usbInfoForNode(const QString &node);

// The reaction to one udev event.
struct UdevEventReaction {
    enum EKind {
        Ignore,            // nothing to announce
        Port,              // a tty node arrived or left: node, isArrival
        Usb,               // a hidraw node arrived or left: usb, isArrival
        HidParentMissing,  // a hidraw node arrived without a HID parent: node
    };
    EKind kind = Ignore;
    bool isArrival = false;
    QString node;
    UsbInfo usb;
};

// Decides what an event with this action on this device node announces.
// Only "add" is an arrival and only "remove" a departure: "change", "bind",
// "unbind" and the like leave a present device present. hidParentUevent is
// asked only for a hidraw arrival and gives the uevent text of the node's HID
// parent, or nothing when it has none.
UdevEventReaction interpretUdevEvent(const QString &action, const QString &node,
                                     const std::function<std::optional<QString>()> &hidParentUevent);

#endif // KVN_UDEVEVENT_H
