// Exit status and messages of the program when nothing reaches a device:
// help and version, option errors, no device, a device that does not open.

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include "consoletest_support.h"

using consoletest::ToolFolder;
using consoletest::ToolResult;
using consoletest::kEndBanner;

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
                 "[Critical] Please select device type! 'p' is serial port, 'u' is usb device.\n\n" + kEndBanner, ""},
        ExitCase{"BadBaudRate", {"-p", "/dev/ttyS0,fast", "-r", "reset 0"}, 1,
                 "[Critical] Baud Rate is not a number!\n\n" + kEndBanner, ""},
        ExitCase{"PortThatDoesNotOpen", {"-p", "/dev/serial/by-id/usb-KVN_none-if00", "-r", "reset 0"}, 1,
                 "[Critical] Reset failed!  resetType:  0  status:  5  message:  \"Open device failed\"", ""},
        // A by-id path is a value, not an empty one followed by a stray
        // argument: the port that is tried is the one given.
        ExitCase{"ByIdPathIsTheOneOpened", {"-p", "/dev/serial/by-id/usb-KVN_none-if00"}, 1,
                 "Serial port open failed! Name: /dev/serial/by-id/usb-KVN_none-if00", ""},
        ExitCase{"UsbPathThatDoesNotOpen", {"-u", "/dev/hidraw-none", "-r", "query-rte"}, 1,
                 "[Critical] QueryRTE failed!  rteId:  0  arg:  0  status:  5  message:  \"Open device failed\"", ""},
        ExitCase{"ImageModeWithoutCommands", {"-i"}, 0, kEndBanner, ""}),
    [](const auto &info) { return std::string(info.param.label); });

enum class EHelpFile { Fifo, LinkToDevZero, Folder, Oversized };

// The help file is read through the one opener with a bound: whatever lies
// in its place, the help comes at once, without its description, and a
// warning names what was refused.
TEST(ToolHelpFile, OneThatCannotBeReadLeavesOnlyTheDescriptionOut)
{
    const struct {
        EHelpFile kind;
        QString warning;  // %1 the path
    } cases[] = {
        {EHelpFile::Fifo, QStringLiteral("%1 is not a regular file")},
        {EHelpFile::LinkToDevZero, QStringLiteral("%1 is not a regular file")},
        {EHelpFile::Folder, QStringLiteral("%1 is not a regular file")},
        {EHelpFile::Oversized, QStringLiteral("%1 is too large: 1048577 bytes, at most 1048576 bytes")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        ToolFolder folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("console_instruction"));
        ASSERT_TRUE(QFile::remove(path));
        const QByteArray name = QFile::encodeName(path);
        switch (c.kind) {
        case EHelpFile::Fifo:
            ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
            break;
        case EHelpFile::LinkToDevZero:
            ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0);
            break;
        case EHelpFile::Folder:
            ASSERT_EQ(::mkdir(name.constData(), 0700), 0);
            break;
        case EHelpFile::Oversized:
            kvntest::writeFile(path, "Programs one device through its boot ROM");
            ASSERT_EQ(::truncate(name.constData(), (1 << 20) + 1), 0);
            break;
        }
        const ToolResult result = folder.run({QStringLiteral("--help")});
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out.contains("set timeout for commmand, unit is millisecond")) << result.out.toStdString();
        EXPECT_FALSE(result.out.contains("Programs one device through its boot ROM")) << result.out.toStdString();
        EXPECT_TRUE(result.out.contains(c.warning.arg(path).toUtf8())) << result.out.toStdString();
    }
}

} // namespace
