// Reading a HID device's uevent text and deciding what a hot-plug event
// announces, with made-up events.

#include "detectdevicesunix.h"
#include "udevevent.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

namespace {

// The "before" ids are loaded into the record first. With 7 and 9 there, a case can tell an id
// left alone from one overwritten with 0.
struct UeventCase {
    const char *label;
    const char *uevent;
    int vendorBefore;
    int productBefore;
    int vendorAfter;
    int productAfter;
};

class UeventParseTest : public ::testing::TestWithParam<UeventCase>
{
};

TEST_P(UeventParseTest, FillsIdsFromTheHidIdLine)
{
    const UeventCase &c = GetParam();
    UsbInfo info;
    // Starting from Failed proves that setUsbInfo() sets Detected itself, also for text without a
    // usable HID_ID line.
    info.status = DeviceStatusFailed;
    info.vendorId = c.vendorBefore;
    info.productId = c.productBefore;
    DetectDevicesUnix::setUsbInfo(QString::fromUtf8(c.uevent), info);
    EXPECT_EQ(info.status, DeviceStatusDetected);
    EXPECT_EQ(info.vendorId, c.vendorAfter);
    EXPECT_EQ(info.productId, c.productAfter);
}

// The value after "HID_ID=" is read as three hexadecimal fields: bus, vendor, product. A bad bus
// leaves both ids alone, while a bad or absent product still lets the vendor through, as in
// "0003:00001234:xyz", which gives 0x1234 and keeps 9. Wider numbers keep their low 16 bits:
// 00012345 becomes 0x2345 and FFFF0002 becomes 2.
const UeventCase kUeventCases[] = {
    {"SingleLine", "HID_ID=0003:00001234:00000001", 0, 0, 0x1234, 1},
    {"AmongOtherLines",
     "DRIVER=hid-generic\nHID_ID=0003:00005A17:00000A31\nHID_NAME=Boot ROM\nHID_PHYS=usb-0000:00:14.0-1/input0\n",
     0, 0, 0x5A17, 0x0A31},
    {"LowerCaseDigits", "HID_ID=0003:0000abcd:0000ef01", 0, 0, 0xABCD, 0xEF01},
    {"NoHidIdLineKeepsValues", "DRIVER=hid-generic\nHID_NAME=x", 7, 9, 7, 9},
    {"EmptyText", "", 7, 9, 7, 9},
    {"KeyIsCaseSensitive", "hid_id=0003:00001234:00000001", 7, 9, 7, 9},
    {"KeyMustStartTheLine", " HID_ID=0003:00001234:00000001", 7, 9, 7, 9},
    {"GarbageKeepsBoth", "HID_ID=zz:yy:xx", 7, 9, 7, 9},
    {"MissingProductKeepsIt", "HID_ID=0003:00001234", 7, 9, 0x1234, 9},
    {"BadProductKeepsIt", "HID_ID=0003:00001234:xyz", 7, 9, 0x1234, 9},
    {"BadBusKeepsBoth", "HID_ID=:00001234:00000001", 7, 9, 7, 9},
    {"WiderThan16BitsKeepsLow16", "HID_ID=0003:00012345:FFFF0002", 0, 0, 0x2345, 2},
    {"TrailingTextAfterProduct", "HID_ID=0003:00001234:00000001junk", 0, 0, 0x1234, 1},
    {"LastLineWins", "HID_ID=0003:00001111:00000001\nHID_ID=0003:00002222:00000002", 0, 0, 0x2222, 2},
    {"CarriageReturnLineEnds", "HID_ID=0003:00001234:00000001\r\nHID_NAME=x\r\n", 0, 0, 0x1234, 1},
};

// The label becomes part of the test name, so it must be unique in the table and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Uevents, UeventParseTest, ::testing::ValuesIn(kUeventCases),
                         [](const ::testing::TestParamInfo<UeventCase> &info) { return info.param.label; });

// ---- events ----------------------------------------------------------------

struct EventCase {
    const char *label;
    const char *action;
    const char *node;
    const char *parentUevent;  // nullptr: the node has no HID parent
    UdevEventReaction::EKind kind;
    bool isArrival;
    // Whether the parent lookup has to run. The test expects one call or none at all, so a row
    // with false also rules out a needless lookup.
    bool asksParent;
    int vendorId;
    int productId;
};

class UdevEventTest : public ::testing::TestWithParam<EventCase>
{
};

// The lookup is handed over as a callback that counts its calls, so the test sees both what is
// announced and whether the HID parent was consulted for it.
TEST_P(UdevEventTest, AnnouncesWhatTheEventMeans)
{
    const EventCase &c = GetParam();
    int parentLookups = 0;
    const UdevEventReaction reaction =
        interpretUdevEvent(QString::fromUtf8(c.action), QString::fromUtf8(c.node), [&]() -> std::optional<QString> {
            ++parentLookups;
            // An empty optional means that there is no HID parent. That differs from a parent
            // whose text lacks ids, which still gives a Usb reaction with ids 0.
            if (!c.parentUevent)
                return std::nullopt;
            return QString::fromUtf8(c.parentUevent);
        });
    EXPECT_EQ(reaction.kind, c.kind);
    EXPECT_EQ(parentLookups, c.asksParent ? 1 : 0);
    // For an ignored event the kind and the lookup count are the whole result; the arrival and id
    // columns of such rows are not compared.
    if (c.kind == UdevEventReaction::Ignore)
        return;
    EXPECT_EQ(reaction.isArrival, c.isArrival);
    EXPECT_EQ(reaction.node, QString::fromUtf8(c.node));
    // A HidParentMissing reaction is checked for its direction and node above, but not for a USB
    // record.
    if (c.kind == UdevEventReaction::Usb) {
        // Enough to find the device by its identifier in either direction.
        EXPECT_EQ(reaction.usb.devicePath, QString::fromUtf8(c.node));
        EXPECT_EQ(reaction.usb.instanceId, QString::fromUtf8(c.node));
        EXPECT_EQ(reaction.usb.status, DeviceStatusDetected);
        EXPECT_FALSE(reaction.usb.isRomSupportNewCommands);
        EXPECT_EQ(reaction.usb.vendorId, c.vendorId);
        EXPECT_EQ(reaction.usb.productId, c.productId);
    }
}

// The ids in this text are 0x1234 and 1. Rows that pass it but expect ids 0 show that the text was
// not used.
const char kParent[] = "DRIVER=hid-generic\nHID_ID=0003:00001234:00000001\n";

// Just "add" and "remove" announce something; other actions, an empty action and an empty node are
// ignored. A tty node never asks for a parent. Any other node asks on "add" alone: on "remove" the
// row offers kParent, yet expects no lookup and ids 0. "/dev/TTYUSB0" misses the tty prefix, so it
// is treated like a HID node and ends as HidParentMissing.
const EventCase kEventCases[] = {
    {"TtyAdd", "add", "/dev/ttyUSB0", nullptr, UdevEventReaction::Port, true, false, 0, 0},
    {"TtyRemove", "remove", "/dev/ttyUSB0", nullptr, UdevEventReaction::Port, false, false, 0, 0},
    {"TtyChangeIsNoDeparture", "change", "/dev/ttyUSB0", nullptr, UdevEventReaction::Ignore, false, false, 0, 0},
    {"TtyBindIsNoDeparture", "bind", "/dev/ttyACM1", nullptr, UdevEventReaction::Ignore, false, false, 0, 0},
    {"HidrawAdd", "add", "/dev/hidraw3", kParent, UdevEventReaction::Usb, true, true, 0x1234, 1},
    {"HidrawAddWithoutIds", "add", "/dev/hidraw3", "DRIVER=hid-generic\n", UdevEventReaction::Usb, true, true, 0, 0},
    {"HidrawAddWithoutHidParent", "add", "/dev/hidraw4", nullptr, UdevEventReaction::HidParentMissing, true, true,
     0, 0},
    {"HidrawRemoveCarriesOnlyThePath", "remove", "/dev/hidraw3", kParent, UdevEventReaction::Usb, false, false, 0,
     0},
    {"HidrawChangeIsNoDeparture", "change", "/dev/hidraw3", kParent, UdevEventReaction::Ignore, false, false, 0, 0},
    {"HidrawUnbindIsNoDeparture", "unbind", "/dev/hidraw3", kParent, UdevEventReaction::Ignore, false, false, 0, 0},
    {"ActionIsCaseSensitive", "ADD", "/dev/hidraw3", kParent, UdevEventReaction::Ignore, false, false, 0, 0},
    {"NoAction", "", "/dev/hidraw3", kParent, UdevEventReaction::Ignore, false, false, 0, 0},
    {"NoNode", "add", "", kParent, UdevEventReaction::Ignore, false, false, 0, 0},
    // Only the exact "/dev/tty" prefix marks a serial port.
    {"TtyPrefixIsCaseSensitive", "add", "/dev/TTYUSB0", nullptr, UdevEventReaction::HidParentMissing, true, true, 0,
     0},
};

INSTANTIATE_TEST_SUITE_P(Events, UdevEventTest, ::testing::ValuesIn(kEventCases),
                         [](const ::testing::TestParamInfo<EventCase> &info) { return info.param.label; });

} // namespace
