// Options of the console tool: the "-p"/"-u" fix-up and what the driver
// takes from the processed command line.

#include <gtest/gtest.h>

#include "appfolder.h"
#include "consoleoptions.h"
#include "consoletest_support.h"
#include "romconsolemode.h"
#include "tempappfolder.h"

using consoletest::MessageCapture;
using consoletest::parsedOptions;

namespace {

// A row for the "-p"/"-u" fix-up. Both lists hold the program name as their first entry, so a row
// shows the whole command line before and after. When nothing is to be inserted, the two lists are
// equal.
struct FixUpCase {
    const char *label;
    QStringList arguments;
    QStringList expected;
};

// Test names carry the case; gtest prints its label.
void PrintTo(const FixUpCase &c, std::ostream *out)
{
    *out << c.label;
}

class FixUpTest : public ::testing::TestWithParam<FixUpCase>
{
};

// The parser would take the argument after "-p" or "-u" as its value even if it starts with a
// dash. An empty value put in between keeps the next option readable: "-p -r x" becomes "-p", "",
// "-r", "x".
TEST_P(FixUpTest, InsertsEmptyValueOnlyBeforeAnOption)
{
    EXPECT_EQ(ConsoleOptions::fixUpArguments(GetParam().arguments), GetParam().expected);
}

// A default-constructed QString is null, yet it compares equal to an empty one, so the rows accept
// either form of the inserted value.
const QString kEmpty;

// The rows mark the limits of the fix-up. Two short options in a row each get a value, a trailing
// "-p" gets none because no option follows it, "--port" is left alone, and a path with dashes
// inside is still a value because it does not begin with one.
INSTANTIATE_TEST_SUITE_P(
    Arguments, FixUpTest,
    ::testing::Values(
        FixUpCase{"PortBeforeRun", {"tool", "-p", "-r", "reset 0"}, {"tool", "-p", kEmpty, "-r", "reset 0"}},
        FixUpCase{"UsbBeforeRun", {"tool", "-u", "-r", "reset 0"}, {"tool", "-u", kEmpty, "-r", "reset 0"}},
        FixUpCase{"ByIdPathKept",
                  {"tool", "-p", "/dev/serial/by-id/usb-KVN_Boot-if00", "-r", "reset 0"},
                  {"tool", "-p", "/dev/serial/by-id/usb-KVN_Boot-if00", "-r", "reset 0"}},
        FixUpCase{"EveryPlaceFixed", {"tool", "-u", "-p", "-r", "x"}, {"tool", "-u", kEmpty, "-p", kEmpty, "-r", "x"}},
        FixUpCase{"LastArgumentLeft", {"tool", "-r", "x", "-p"}, {"tool", "-r", "x", "-p"}},
        FixUpCase{"LongNamesLeft", {"tool", "--port", "-r", "x"}, {"tool", "--port", "-r", "x"}},
        FixUpCase{"ValueLeft", {"tool", "-p", "/dev/ttyS0,9600"}, {"tool", "-p", "/dev/ttyS0,9600"}}),
    [](const auto &info) { return std::string(info.param.label); });

// Without the inserted value, "-p" would swallow "-r" and "reset 0" would no longer be a command.
// The port therefore has to come out as a UART with empty device information, and both "-r" values
// have to survive in order.
TEST(OptionsTest, PortWithoutValueAheadOfRunParsesBoth)
{
    // Starts as the opposite of the expected result, so the check cannot pass on a flag that was
    // left unset.
    bool ok = false;
    auto parser = parsedOptions({"-p", "-r", "reset 0", "-r", "query-rte"}, &ok);
    ASSERT_TRUE(ok) << parser->errorText().toStdString();
    RomCmd::RomConsoleMode console(*parser);
    EXPECT_EQ(console.getDeviceType(), DeviceUart);
    EXPECT_EQ(console.getDeviceInfo(), QString());
    EXPECT_EQ(console.getCommandList(), QStringList({"reset 0", "query-rte"}));
}

// The counterpart of the untouched trailing "-p" in the fix-up rows: the parse has to fail with
// the parser's own error text instead of giving an empty port.
TEST(OptionsTest, PortAsLastArgumentIsAMissingValue)
{
    bool ok = true;
    auto parser = parsedOptions({"-r", "reset 0", "-p"}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(parser->errorText(), QStringLiteral("Missing value after '-p'."));
}

// A command line and what the console object holds once constructed from it. A timeout of 0 stands
// both for an absent option and for an unreadable one; timeoutWarning tells the two apart.
struct DriverCase {
    const char *label;
    QStringList arguments;
    int consoleType;
    EDeviceType deviceType;
    QString deviceInfo;
    unsigned int timeout;
    bool timeoutWarning;
    QStringList commands;
};

// Test names carry the case; gtest prints its label.
void PrintTo(const DriverCase &c, std::ostream *out)
{
    *out << c.label;
}

class DriverFieldsTest : public ::testing::TestWithParam<DriverCase>
{
};

TEST_P(DriverFieldsTest, TakesTheOptions)
{
    const DriverCase &c = GetParam();
    bool ok = false;
    auto parser = parsedOptions(c.arguments, &ok);
    ASSERT_TRUE(ok) << parser->errorText().toStdString();
    // The capture has to exist before the console object, because the timeout warning is raised
    // while the constructor reads the options.
    MessageCapture capture;
    RomCmd::RomConsoleMode console(*parser);
    EXPECT_EQ(console.getConsoleType(), c.consoleType);
    EXPECT_EQ(console.getDeviceType(), c.deviceType);
    EXPECT_EQ(console.getDeviceInfo(), c.deviceInfo);
    EXPECT_EQ(console.getTimeout(), c.timeout);
    EXPECT_EQ(console.getCommandList(), c.commands);
    // The whole warning list is compared, so a row without timeoutWarning also proves that nothing
    // else was warned about.
    const QStringList expectedWarnings =
        c.timeoutWarning ? QStringList{"timeout value format error, default timeout value will be used."} : QStringList();
    EXPECT_EQ(capture.warning(), expectedWarnings);
}

// "-p" beats "-u" even when it comes second. The timeout is read as decimal only, so "0x10" gives
// 0 and a warning just like "abc". With "-i" the console type is 1 and only the commands are
// taken: the bad "-t abc" in that row raises no warning because it is not evaluated.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, DriverFieldsTest,
    ::testing::Values(
        DriverCase{"PortWinsOverUsb", {"-u", "1", "-p", "/dev/ttyS1"}, 0, DeviceUart, "/dev/ttyS1", 0, false, {}},
        DriverCase{"UsbValue", {"-u", "0x5a17,0x1", "-r", "reset 0"}, 0, DeviceUsbHid, "0x5a17,0x1", 0, false,
                   {"reset 0"}},
        DriverCase{"NoDevice", {"-r", "reset 0"}, 0, DeviceNone, "", 0, false, {"reset 0"}},
        DriverCase{"Timeout", {"-p", "x", "-t", "2500"}, 0, DeviceUart, "x", 2500, false, {}},
        DriverCase{"TimeoutLetters", {"-p", "x", "-t", "abc"}, 0, DeviceUart, "x", 0, true, {}},
        DriverCase{"TimeoutHexIsNotDecimal", {"-p", "x", "-t", "0x10"}, 0, DeviceUart, "x", 0, true, {}},
        DriverCase{"ImageModeIgnoresTheRest",
                   {"-i", "-p", "x", "-t", "abc", "-f", "kvn5a00,1", "-r", "create-image a.json", "-r", "reset 0"},
                   1, DeviceNone, "", 0, false, {"create-image a.json", "reset 0"}},
        DriverCase{"LongNames", {"--port", "/dev/ttyS2,9600", "--run", "query-rte", "--timeout", "7"}, 0, DeviceUart,
                   "/dev/ttyS2,9600", 7, false, {"query-rte"}}),
    [](const auto &info) { return std::string(info.param.label); });

// Chooses among three expected paths: the option value itself when absolute is set, otherwise no
// path when relativePath is empty, otherwise the application folder followed by relativePath.
struct FirmwareCase {
    const char *label;
    QString value;
    QString relativePath;  // below the application folder; empty: no path
    bool absolute;         // the value itself is the path
};

// Test names carry the case; gtest prints its label.
void PrintTo(const FirmwareCase &c, std::ostream *out)
{
    *out << c.label;
}

// The parameter interface is added beside the fixture because TempAppFolderTest is not itself a
// parameterised test.
class FirmwareOptionTest : public kvntest::TempAppFolderTest, public ::testing::WithParamInterface<FirmwareCase>
{
};

TEST_P(FirmwareOptionTest, BuildsTheFirmwarePath)
{
    const FirmwareCase &c = GetParam();
    auto parser = parsedOptions({"-p", "x", "-f", c.value});
    RomCmd::RomConsoleMode console(*parser);
    // Holds for every row, including the one that ends without a path: the flag follows the
    // presence of "-f", not whether a path could be built.
    EXPECT_TRUE(console.getIsLoadFirmware());
    // The folder is asked for while the test runs, so the table needs to hold only the part below
    // it.
    const QString expected = c.absolute ? c.value
                             : c.relativePath.isEmpty() ? QString()
                                                        : AppFolder::path() + c.relativePath;
    EXPECT_EQ(console.getFirmwarePath(), expected);
}

// A value of two parts is a chip name and a flag: "1" picks the signed file, and the other flags
// tried, "0" and "2", the unsigned one. The name may be in either case, and kvn7b00 maps to a
// folder it shares with kvn7a00. A value without a comma is used as the path, blanks included, and
// three parts give an empty path.
INSTANTIATE_TEST_SUITE_P(
    Values, FirmwareOptionTest,
    ::testing::Values(
        FirmwareCase{"SharedFolderSigned", "kvn7b00,1", "/bl_fw/KVN7A00_KVN7B00/kvn7a00_kvn7b00_blfw_signed.bin",
                     false},
        FirmwareCase{"Unsigned", "kvn5a00,0", "/bl_fw/KVN5A00/kvn5a00_blfw_unsigned.bin", false},
        FirmwareCase{"AnyOtherFlagUnsigned", "KVN5A00,2", "/bl_fw/KVN5A00/kvn5a00_blfw_unsigned.bin", false},
        FirmwareCase{"CustomPath", "/opt/fw/boot loader.bin", "", true},
        FirmwareCase{"ThreePartsNoPath", "kvn5a00,1,2", "", false}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(OptionsTest, NoFirmwareOptionLoadsNothing)
{
    auto parser = parsedOptions({"-p", "x"});
    RomCmd::RomConsoleMode console(*parser);
    EXPECT_FALSE(console.getIsLoadFirmware());
    EXPECT_TRUE(console.getFirmwarePath().isEmpty());
}

// Construction succeeds without a device; it is run() that refuses, returning false after a single
// critical message.
TEST(OptionsTest, NoDeviceRefusesToRun)
{
    auto parser = parsedOptions({"-r", "reset 0"});
    MessageCapture capture;
    RomCmd::RomConsoleMode console(*parser);
    EXPECT_FALSE(console.run());
    EXPECT_EQ(capture.critical(), QStringList{"Please select device type! 'p' is serial port, 'u' is usb device."});
}

} // namespace
