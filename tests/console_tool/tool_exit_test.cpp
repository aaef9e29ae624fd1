// Exit status and messages of the program when nothing reaches a device:
// help and version, option errors, no device, a device that does not open.

#include <gtest/gtest.h>

#include "consoletest_support.h"

using consoletest::ToolFolder;
using consoletest::ToolResult;

namespace {

struct ExitCase {
    const char *label;
    QStringList arguments;
    int exitCode;
    QByteArray inOutput;  // part of standard output
    QByteArray inErrors;  // part of standard error
};

void PrintTo(const ExitCase &c, std::ostream *out)
{
    *out << c.label;
}

class ToolExitTest : public ::testing::TestWithParam<ExitCase>
{
protected:
    ToolFolder folder;
};

TEST_P(ToolExitTest, EndsWithItsStatus)
{
    const ExitCase &c = GetParam();
    ASSERT_TRUE(folder.isValid());
    const ToolResult result = folder.run(c.arguments);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.out.toStdString() << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(c.inOutput)) << result.out.toStdString();
    EXPECT_TRUE(result.err.contains(c.inErrors)) << result.err.toStdString();
}

const QByteArray kBanner = "[Info] \r\nKVN Manufacturing Tool End! Version:  0.6.0 \r\n\n\n";

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ToolExitTest,
    ::testing::Values(
        ExitCase{"Version", {"--version"}, 0, "kvn_production_tool 0.6.0\n", ""},
        // The description comes from the help file beside the program.
        ExitCase{"HelpShowsInstruction", {"--help"}, 0, "Programs one device through its boot ROM", ""},
        ExitCase{"HelpShowsOptions", {"-h"}, 0, "set timeout for commmand, unit is millisecond", ""},
        ExitCase{"UnknownOption", {"-x"}, 1, "", "Unknown option 'x'."},
        ExitCase{"PortWithoutValueAtTheEnd", {"-r", "reset 0", "-p"}, 1, "", "Missing value after '-p'."},
        ExitCase{"NoDevice", {"-r", "reset 0"}, 1,
                 "[Critical] Please select device type! 'p' is serial port, 'u' is usb device.\n\n" + kBanner, ""},
        ExitCase{"BadBaudRate", {"-p", "/dev/ttyS0,fast", "-r", "reset 0"}, 1,
                 "[Critical] Baud Rate is not a number!\n\n" + kBanner, ""},
        ExitCase{"PortThatDoesNotOpen", {"-p", "/dev/serial/by-id/usb-KVN_none-if00", "-r", "reset 0"}, 1,
                 "[Critical] Reset failed!  resetType:  0  status:  5  message:  \"Open device failed\"", ""},
        // A by-id path is a value, not an empty one followed by a stray
        // argument: the port that is tried is the one given.
        ExitCase{"ByIdPathIsTheOneOpened", {"-p", "/dev/serial/by-id/usb-KVN_none-if00"}, 1,
                 "Serial port open failed! Name: /dev/serial/by-id/usb-KVN_none-if00", ""},
        ExitCase{"UsbPathThatDoesNotOpen", {"-u", "/dev/hidraw-none", "-r", "query-rte"}, 1,
                 "[Critical] QueryRTE failed!  rteId:  0  arg:  0  status:  5  message:  \"Open device failed\"", ""},
        ExitCase{"ImageModeWithoutCommands", {"-i"}, 0, kBanner, ""}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
