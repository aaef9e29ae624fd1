// The device dock's keys, names, USB-HID filter and serial-port records.
#include "devicedocklogic.h"

#include <gtest/gtest.h>

using namespace DevelopViews::DeviceDockLogic;

namespace {

TEST(DeviceDockLogicTest, KeysAndNames)
{
    // The key holds both ids in decimal: 0x5A17 is 23063.
    EXPECT_EQ(socKey(0x5A17, 1), QStringLiteral("23063#1"));
    // Start values that no valid key gives, so the checks below show that the parser wrote both.
    int vid = -1;
    int pid = -1;
    EXPECT_TRUE(parseSocKey("4660#171", vid, pid));
    EXPECT_EQ(vid, 0x1234);
    EXPECT_EQ(pid, 0xab);
    // A key needs exactly two numbers around one #; a missing, non-numeric or third part is
    // refused.
    for (const char *bad : {"", "1", "a#1", "1#", "1#2#3"})
        EXPECT_FALSE(parseSocKey(bad, vid, pid)) << bad;
    EXPECT_EQ(usbIdText(0x5A17), QStringLiteral("0x5a17"));
    EXPECT_EQ(usbIdText(0), QStringLiteral("0x0000"));
    // Both ids are padded to four hexadecimal digits, so 0xab becomes 00ab.
    EXPECT_EQ(customSocName("KVN7A00", 0x1234, 0xab), QStringLiteral("KVN7A00_VID1234_PID00ab"));
    EXPECT_EQ(parseIdField("0x5a17"), 0x5a17u);
    EXPECT_EQ(parseIdField("5A17"), 0x5a17u);
    // Text without digits reads as 0, the same as an empty field.
    EXPECT_EQ(parseIdField("0x"), 0u);
    EXPECT_EQ(parseIdField(""), 0u);
}

struct FilterCase {
    const char *name;
    int vendor, product;
    const char *vidField, *pidField;
    bool otpOnly;
    bool listed;
};

class UsbFilter : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(UsbFilter, Table)
{
    const FilterCase &c = GetParam();
    UsbInfo info;
    info.vendorId = c.vendor;
    info.productId = c.product;
    EXPECT_EQ(isUsbDeviceListed(info, c.vidField, c.pidField, c.otpOnly), c.listed);
}

// Normally both ids must match, and a product field of 0 lists nothing, not even a device whose
// product id is 0. With otpOnly the vendor alone decides, so product 9 is listed although the
// field says 0x0000.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsbFilter,
    ::testing::Values(FilterCase{"Match", 0x5a17, 1, "0x5a17", "0x0001", false, true},
                      FilterCase{"OtherProduct", 0x5a17, 2, "0x5a17", "0x0001", false, false},
                      FilterCase{"NoSocSelected", 0x5a17, 1, "", "", false, false},
                      FilterCase{"ZeroProductField", 0x5a17, 0, "0x5a17", "0x0000", false, false},
                      FilterCase{"OtpOnlyAnyProduct", 0x5a17, 9, "0x5a17", "0x0000", true, true},
                      FilterCase{"OtpOnlyOtherVendor", 0x1234, 0, "0x5a17", "0x0000", true, false}),
    [](const ::testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

TEST(DeviceDockLogicTest, SerialPortRecord)
{
    bool ok = false;
    SerialPortInfo port = serialPortRecord("ttyUSB0", "1000000", "8", "None", "1", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(port.portName, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(port.baudRate, 1000000);
    EXPECT_EQ(port.dataBits, 8);
    EXPECT_EQ(port.parity, 0);
    EXPECT_EQ(port.stopBits, 1);
    // An unusable baud rate clears ok, but the record is still filled, with 115200 in its place.
    // Parity and stop bits are codes rather than counts: "Odd" gives 3, and "1.5" gives 3 while
    // "2" gives 2.
    port = serialPortRecord("/dev/ttyACM0", "", "7", "Odd", "1.5", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(port.portName, QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(port.baudRate, 115200);
    EXPECT_EQ(port.dataBits, 7);
    EXPECT_EQ(port.parity, 3);
    EXPECT_EQ(port.stopBits, 3);
    port = serialPortRecord("/dev/pts/5", "abc", "9", "Mark", "2", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(port.baudRate, 115200);
    // 9 data bits are not accepted and fall back to 8.
    EXPECT_EQ(port.dataBits, 8);
    EXPECT_EQ(port.parity, 5);
    EXPECT_EQ(port.stopBits, 2);
}

}  // namespace
