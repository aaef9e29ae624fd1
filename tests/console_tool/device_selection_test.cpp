// Device selection: the "-p" value against the serial ports present (a list
// the test puts in) and the "-u" value against the USB-HID devices on the
// simulated bus of the hidapi test double.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consoletest_support.h"
#include "romconsolemode.h"
#include "simdevice.h"
#include "simhidbus.h"
#include "simptyserver.h"

using consoletest::MessageCapture;
using consoletest::parsedOptions;

namespace {

// One "-p" value, the ports the enumerator reports for it, and the expected outcome. In rows with
// selected false, portName and baudRate are fillers that the test does not compare.
struct SerialCase {
    const char *label;
    QString value;
    QStringList present;  // port names as the system lists them
    bool selected;
    QString portName;
    int baudRate;
    QStringList shown;  // messages on the console
};

// Test names carry the case; gtest prints its label.
void PrintTo(const SerialCase &c, std::ostream *out)
{
    *out << c.label;
}

class SerialSelectionTest : public ::testing::TestWithParam<SerialCase>
{
};

// Runs parseDeviceInfo() alone, without opening a port, so the paths in the table need not exist
// on the machine. The messages are compared as a whole list: an extra, missing or reordered one
// fails the case.
TEST_P(SerialSelectionTest, SelectsOnePortOrSaysWhyNot)
{
    const SerialCase &c = GetParam();
    auto parser = parsedOptions({"-p", c.value});
    RomCmd::RomConsoleMode console(*parser);
    RomCmd::DeviceEnumerator enumerator;
    // Replaces the system's port listing, so that the result does not depend on what is plugged
    // into the test machine. The enumerator has to be set before parseDeviceInfo() asks for the
    // ports.
    enumerator.serialPortNames = [&c] { return c.present; };
    console.setDeviceEnumerator(enumerator);
    // The capture starts after the setup and before the call under test, so shown() holds what the
    // selection itself prints.
    MessageCapture capture;
    EXPECT_EQ(console.parseDeviceInfo(), c.selected);
    EXPECT_EQ(capture.shown(), c.shown);
    if (c.selected) {
        EXPECT_EQ(console.getSerialPortInfo().portName, c.portName);
        EXPECT_EQ(console.getSerialPortInfo().baudRate, c.baudRate);
    }
}

// The value is a name with an optional baud rate after a comma: "/dev/ttyUSB0,921600" gives that
// path at 921600, and without the second part the rate is 115200. A wholly empty value starts
// detection, which succeeds with exactly one port and adds "/dev/" only where it is lacking:
// "ttyACM0" becomes "/dev/ttyACM0", while "/dev/ttyS9" stays. ",9600" is not empty, so it is
// accepted with an empty name and no detection, although ttyUSB0 is present. The message texts
// must match the program's letter for letter, spelling included.
INSTANTIATE_TEST_SUITE_P(
    Values, SerialSelectionTest,
    ::testing::Values(
        SerialCase{"PathUnchanged", "/dev/ttyUSB3", {"ttyUSB0"}, true, "/dev/ttyUSB3", 115200, {}},
        SerialCase{"ByIdPathUnchanged", "/dev/serial/by-id/usb-KVN-if00", {}, true, "/dev/serial/by-id/usb-KVN-if00",
                   115200, {}},
        SerialCase{"PathAndBaud", "/dev/ttyUSB0,921600", {}, true, "/dev/ttyUSB0", 921600, {}},
        SerialCase{"EmptyOnePort", "", {"ttyACM0"}, true, "/dev/ttyACM0", 115200,
                   {"Detect one serial port:  \"ttyACM0\"  and connect it automatically!"}},
        SerialCase{"EmptyOnePortWithPrefix", "", {"/dev/ttyS9"}, true, "/dev/ttyS9", 115200,
                   {"Detect one serial port:  \"/dev/ttyS9\"  and connect it automatically!"}},
        SerialCase{"EmptyNoPort", "", {}, false, "", 0, {"Can not find the valid serial port!"}},
        SerialCase{"EmptyTwoPorts", "", {"ttyUSB0", "ttyUSB1"}, false, "", 0,
                   {"Detect multiple serial ports, please input a serial port name in '-p' parameters:",
                    "\"ttyUSB0\"", "\"ttyUSB1\""}},
        SerialCase{"BaudNotANumber", "/dev/ttyUSB0,abc", {}, false, "", 0, {"Baud Rate is not a number!"}},
        SerialCase{"TwoCommas", "/dev/ttyUSB0,115200,8", {}, false, "", 0, {"Paramter number is incorrect!"}},
        SerialCase{"OnlyBaudNoDetection", ",9600", {"ttyUSB0"}, true, "", 9600, {}}),
    [](const auto &info) { return std::string(info.param.label); });

// What a case attaches to the simulated bus; the position in the list decides which SimDevice of
// the fixture stands behind it.
struct UsbDevice {
    std::string path;
    uint16_t vendorId;
    uint16_t productId;
};

// The USB counterpart of SerialCase. Successful rows also check the ids, where 0 means that the
// selection settled on a path without recording ids; in refused rows the path and ids are not
// compared.
struct UsbCase {
    const char *label;
    QString value;
    std::vector<UsbDevice> attached;
    bool selected;
    QString devicePath;
    int vendorId;
    int productId;
    QStringList shown;
};

// Test names carry the case; gtest prints its label.
void PrintTo(const UsbCase &c, std::ostream *out)
{
    *out << c.label;
}

class UsbSelectionTest : public ::testing::TestWithParam<UsbCase>
{
protected:
    // The bus is one instance shared by the whole test process, so devices left attached would
    // show up in the next case. TearDown() runs before the fixture's members are destroyed, so the
    // devices still exist while they are detached.
    void TearDown() override { SimHidBus::instance().detachAll(); }
    SimDevice devices[3];
};

TEST_P(UsbSelectionTest, SelectsOneDeviceOrSaysWhyNot)
{
    const UsbCase &c = GetParam();
    // The fixture has three devices; a longer list would index past the array in the loop below. A
    // case that needs more has to enlarge the array and this bound together.
    ASSERT_LE(c.attached.size(), 3u);
    for (size_t i = 0; i < c.attached.size(); ++i)
        SimHidBus::instance().attach(c.attached[i].path, c.attached[i].vendorId, c.attached[i].productId, devices[i]);
    auto parser = parsedOptions({"-u", c.value});
    RomCmd::RomConsoleMode console(*parser);
    MessageCapture capture;
    EXPECT_EQ(console.parseDeviceInfo(), c.selected);
    EXPECT_EQ(capture.shown(), c.shown);
    if (c.selected) {
        EXPECT_EQ(console.getUsbInfo().devicePath, c.devicePath);
        EXPECT_EQ(console.getUsbInfo().vendorId, c.vendorId);
        EXPECT_EQ(console.getUsbInfo().productId, c.productId);
    }
}

// Same vendor, different product ids: a product id picks one of them, while an empty value finds
// both and is refused.
const std::vector<UsbDevice> kTwoOfTheMaker = {{"/dev/hidraw-a", 0x5A17, 0x0001}, {"/dev/hidraw-b", 0x5A17, 0x0002}};
// Same product id, different vendors: a lone "1" must pick the 0x5A17 device and pass over the
// 0x1234 one, which is reached only by naming its vendor, as in "1234,1".
const std::vector<UsbDevice> kMakerAndOther = {{"/dev/hidraw-a", 0x5A17, 0x0001}, {"/dev/hidraw-c", 0x1234, 0x0001}};
const QString kNoDevice =
    "Can not find correct usb device! Please input the parameter with correct vid and pid or device path!";
const QString kSeveral =
    "There are multiple devices whose vid and pid are the same! Please select device path to connect:";

// The number base depends on the form of the value. In a "vid,pid" pair both parts are hexadecimal
// with or without "0x", so "5a17,2" means 0x5A17 and 2. A lone product id is decimal unless it
// starts with "0x": "10" selects product 10 and not the neighbour with 0x10, which is 16. A device
// found by a lone id or an empty value is announced, one named by a pair or a path is not. Several
// matches are refused and their paths listed, so that the user can pass one of them.
INSTANTIATE_TEST_SUITE_P(
    Values, UsbSelectionTest,
    ::testing::Values(
        UsbCase{"VidPidWithPrefix", "0x5a17,0x0002", kTwoOfTheMaker, true, "/dev/hidraw-b", 0x5A17, 2, {}},
        UsbCase{"VidPidBothHex", "5a17,2", kTwoOfTheMaker, true, "/dev/hidraw-b", 0x5A17, 2, {}},
        UsbCase{"VidPidOtherVendor", "1234,1", kMakerAndOther, true, "/dev/hidraw-c", 0x1234, 1, {}},
        UsbCase{"VidPidNone", "5a17,9", kTwoOfTheMaker, false, "", 0, 0, {"Can not find correct usb device! Please "
                                                                          "input the parameter with correct vid and "
                                                                          "pid or device path!"}},
        UsbCase{"VidPidSeveral", "5a17,1",
                {{"/dev/hidraw-a", 0x5A17, 1}, {"/dev/hidraw-b", 0x5A17, 1}}, false, "", 0, 0,
                {kSeveral, "/dev/hidraw-a", "/dev/hidraw-b"}},
        UsbCase{"VidNotANumber", "xyz,1", kTwoOfTheMaker, false, "", 0, 0, {"Vid is not a number!"}},
        UsbCase{"PidNotANumber", "5a17,xyz", kTwoOfTheMaker, false, "", 0, 0, {"Pid is not a number!"}},
        UsbCase{"PidDecimal", "1", kMakerAndOther, true, "/dev/hidraw-a", 0x5A17, 1,
                {"Detect one usb device:  \"/dev/hidraw-a\"  and connect it automatically!"}},
        UsbCase{"PidHex", "0x1", kMakerAndOther, true, "/dev/hidraw-a", 0x5A17, 1,
                {"Detect one usb device:  \"/dev/hidraw-a\"  and connect it automatically!"}},
        UsbCase{"PidTenIsDecimal", "10", {{"/dev/hidraw-t", 0x5A17, 10}, {"/dev/hidraw-s", 0x5A17, 0x10}}, true,
                "/dev/hidraw-t", 0x5A17, 10,
                {"Detect one usb device:  \"/dev/hidraw-t\"  and connect it automatically!"}},
        UsbCase{"BadHexPidRefused", "0xZZ", kMakerAndOther, false, "", 0, 0, {"Pid is not a number!"}},
        UsbCase{"PathUsedWithoutLookingUp", "/dev/hidraw7", {}, true, "/dev/hidraw7", 0, 0, {}},
        UsbCase{"EmptyOneOfTheMaker", "", kMakerAndOther, true, "/dev/hidraw-a", 0, 0,
                {"Detect one usb device:  \"/dev/hidraw-a\"  and connect it automatically!"}},
        UsbCase{"EmptyTwoOfTheMaker", "", kTwoOfTheMaker, false, "", 0, 0, {kSeveral, "/dev/hidraw-a", "/dev/hidraw-b"}},
        UsbCase{"EmptyNone", "", {}, false, "", 0, 0, {kNoDevice}},
        UsbCase{"ThreeParts", "1,2,3", kTwoOfTheMaker, false, "", 0, 0, {"Paramter number is incorrect!"}}),
    [](const auto &info) { return std::string(info.param.label); });

// With neither "-p" nor "-u" on the command line there is no transport to select from, and the
// call returns false even though a command is given.
TEST(DeviceSelectionTest, NoDeviceTypeSelectsNothing)
{
    auto parser = parsedOptions({"-r", "reset 0"});
    RomCmd::RomConsoleMode console(*parser);
    EXPECT_FALSE(console.parseDeviceInfo());
}

} // namespace

namespace {

// The whole run in process: the selected device is opened and the commands
// reach it, over either transport.
TEST(DeviceSelectionRunTest, DetectedSerialPortRunsTheCommands)
{
    SimDevice device;
    SimPtyServer pty(device);
    ASSERT_TRUE(pty.start()) << pty.errorString();
    const QString path = pty.slavePath();
    // Guards the mid(5) below, which cuts the five characters of "/dev/": "/dev/pts/4" is listed
    // as "pts/4". The selection has to put the prefix back for the port to open, and the portName
    // check compares with the full path.
    ASSERT_TRUE(path.startsWith("/dev/"));
    // "-p" has no value here and the next option must not be taken for one; the run has to treat
    // it as empty and detect the port.
    auto parser = parsedOptions({"-p", "-r", "reset 3"});
    RomCmd::RomConsoleMode console(*parser);
    RomCmd::DeviceEnumerator enumerator;
    // Listed as the system lists ports: without "/dev/".
    enumerator.serialPortNames = [&path] { return QStringList{path.mid(5)}; };
    console.setDeviceEnumerator(enumerator);
    MessageCapture capture;
    EXPECT_TRUE(console.run());
    EXPECT_EQ(console.getSerialPortInfo().portName, path);
    // Exactly one reset of type 3 shows that the command reached the device through the detected
    // port, and was not sent twice.
    EXPECT_EQ(device.resetCount(), 1);
    EXPECT_EQ(device.lastResetType(), 3u);
}

TEST(DeviceSelectionRunTest, UsbDeviceByIdsRunsTheCommands)
{
    SimDevice device;
    // The device is a local object on a bus that outlives the test, and there is no fixture to
    // clean up, so it is detached by hand right after the run. The checks before that are EXPECTs,
    // which do not leave the test early and skip the detaching.
    SimHidBus::instance().attach("/dev/hidraw-run", 0x5A17, 0x0A31, device);
    auto parser = parsedOptions({"-u", "0x0a31", "-r", "query-rte 1", "-r", "reset 1"});
    RomCmd::RomConsoleMode console(*parser);
    MessageCapture capture;
    EXPECT_TRUE(console.run());
    SimHidBus::instance().detachAll();
    EXPECT_EQ(console.getUsbInfo().devicePath, "/dev/hidraw-run");
    EXPECT_TRUE(capture.info().contains("Active peripheral: USB-HID")) << capture.info().join('\n').toStdString();
    // The reset is the second "-r", so its type arriving at the device shows that the run went on
    // after the query.
    EXPECT_EQ(device.lastResetType(), 1u);
}

} // namespace
