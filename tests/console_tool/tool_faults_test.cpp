// The built program against the simulated device when things go wrong: late
// answers, a device that aborts and claims success, a line that never stops
// talking, a port path that is no terminal, a line speed changed by the
// device, memories of 4 GiB and more, arguments that hide a blank in a path
// and empty files. Each case names the exit status and what the device and
// the file system saw. Stops by signal: tool_stop_test.cpp.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "consoletest_support.h"
#include "simdevice.h"
#include "simptyserver.h"
#include "testfiles.h"

using consoletest::ToolFolder;
using consoletest::ToolResult;
using consoletest::kEndBanner;
using kvntest::expectInOrder;

namespace {

constexpr uint32_t kNor = 0x10000;

class ToolFaultTest : public consoletest::ToolOnSimPortTest
{
protected:
    void SetUp() override
    {
        ToolOnSimPortTest::SetUp();
        device.setRomSupportedCommands(0x7FE);
    }

    QStringList arguments(const QStringList &commands, const QStringList &options = {}) const
    {
        return toolArguments(options, commands);
    }

    ToolResult run(const QStringList &commands, const QStringList &options = {}) const
    {
        return folder.run(arguments(commands, options));
    }

    // The messages that begin with prefix.
    static QStringList startingWith(const ToolResult &result, const QString &prefix)
    {
        QStringList out;
        for (const QString &message : result.messages()) {
            if (message.startsWith(prefix))
                out << message;
        }
        return out;
    }
};

// The device acknowledges the memory query one second after the host's time-out.
TEST_F(ToolFaultTest, EraseAfterALateQueryAnswerIsNotSent)
{
    constexpr int kHostTimeoutMs = 1500;
    SimFaults faults;
    faults.ackDelayForTag[SimTag::QueryRte] = kHostTimeoutMs + 1000;
    device.setFaults(faults);

    const ToolResult result = run({"erase-chip 0x10000"}, {"-t", QString::number(kHostTimeoutMs)});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.out.toStdString();
    // Not reported as finished with OK: the erase fails with the query's reason.
    EXPECT_FALSE(result.out.contains("finished! Status: 0 message: OK")) << result.out.toStdString();
    EXPECT_EQ(startingWith(result, "[Critical] Erase all failed!  memoryId:  65536  status:  9 ").size(), 1)
        << result.out.toStdString();
    EXPECT_EQ(device.hostTags(), std::vector<uint8_t>{SimTag::QueryRte});
    EXPECT_TRUE(result.out.endsWith(kEndBanner));
}

TEST_F(ToolFaultTest, EraseAfterAQueryRefusedByTheDeviceGoesOn)
{
    SimFaults faults;
    faults.statusForTag[SimTag::QueryRte] = SimStatus::InvalidMemoryId;
    device.setFaults(faults);
    const ToolResult result = run({"erase-chip 0x10000"});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    EXPECT_EQ(device.hostTags(), (std::vector<uint8_t>{SimTag::QueryRte, SimTag::Erase}));
}

// A device that aborts a command and then answers status 0.
struct AbortCase {
    const char *label;
    QString command;      // %1 is a 4,500-byte file
    int abortedUnit;      // counted from the first unit the command sends
    QString failureLine;  // the command's own failure line, up to its status
    const char *finishLine; // the protocol's finish line, when it writes one
};

void PrintTo(const AbortCase &c, std::ostream *out)
{
    *out << c.label;
}

class AbortClaimingSuccessTest : public ToolFaultTest, public ::testing::WithParamInterface<AbortCase>
{
};

TEST_P(AbortClaimingSuccessTest, FailsWithTheAbortStatus)
{
    const AbortCase &c = GetParam();
    const QString file = writeFile("image.bin", QByteArray(4500, '\x5a'));
    SimFaults faults;
    // The erase commands send their memory query first.
    faults.ackForUnit[c.command.startsWith("erase") ? c.abortedUnit + 1 : c.abortedUnit] = SimAck::Abort;
    faults.abortStatus = SimStatus::Success;
    device.setFaults(faults);

    const ToolResult result = run({c.command.arg(file), "reset 1"});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.out.toStdString();
    const QString failure = c.failureLine.arg(file) + "  status:  2  message:  \"Abort\"";
    EXPECT_EQ(startingWith(result, "[Critical] " + failure).size(), 1) << result.out.toStdString();
    if (c.finishLine) {
        EXPECT_EQ(startingWith(result, "[Info] Id: " + pty.slavePath() + "\r\n" + c.finishLine
                                           + " finished! Status: 2 message: Abort")
                      .size(),
                  1)
            << result.out.toStdString();
    }
    EXPECT_FALSE(result.out.contains("finished! Status: 0")) << result.out.toStdString();
    EXPECT_EQ(startingWith(result, "[Critical] Run command failed!").size(), 1);
    // The list ends there: the reset after it is never sent.
    EXPECT_EQ(device.resetCount(), 0);
    EXPECT_TRUE(result.out.endsWith(kEndBanner));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AbortClaimingSuccessTest,
    ::testing::Values(
        AbortCase{"WriteFileAtTheCommand", "write-memory 0x0 0x0 %1", 1,
                  "Write memory failed!  memoryId:  0  address:  0  file path:  \"%1\"", "Cmd 'Write Memory'"},
        AbortCase{"WriteFileAtADataPacket", "write-memory 0x0 0x0 %1", 2,
                  "Write memory failed!  memoryId:  0  address:  0  file path:  \"%1\"", "Cmd 'Write Memory'"},
        AbortCase{"WriteWords", "write-memory 0x0 0x0 [[1,2]]", 1,
                  "Write memory failed!  memoryId:  0  address:  0  buffer:  \"1,2\"", "Cmd 'Write Memory'"},
        AbortCase{"Reset", "reset 0", 1, "Reset failed!  resetType:  0", "Cmd 'Reset'"},
        AbortCase{"QueryRte", "query-rte 0", 1, "QueryRTE failed!  rteId:  0  arg:  0", nullptr},
        AbortCase{"ConfigRte", "config-rte 0x10 115200", 1, "ConfigRTE failed!  peripheral:  16  baudRate:  115200",
                  "Cmd 'Config RTE'"},
        AbortCase{"ConfigMemory", "config-memory 0x10000 0x2000", 1,
                  "Config Memory failed!  memoryId:  65536  address:  8192", "Cmd 'Config Memory'"},
        AbortCase{"LoadImage", "load-image %1", 2, "Load image failed!  file path:  \"%1\"", "Cmd 'Load Image'"},
        AbortCase{"EraseRegion", "erase-region 0x10000 0x80000000 4096", 1,
                  "Erase region failed!  memoryId:  65536  address:  2147483648  length:  4096", "Cmd 'Erase Memory'"},
        AbortCase{"EraseChip", "erase-chip 0x10000", 1, "Erase all failed!  memoryId:  65536", "Cmd 'Erase Memory'"},
        AbortCase{"VerifyChecksum", "verify-checksum 0x0 0x0 %1", 1,
                  "Verify checksum failed!  memoryId:  0  address:  0  file path:  \"%1\"", "Cmd 'Verify Checksum'"}),
    [](const auto &info) { return std::string(info.param.label); });

// After its acknowledge the device sends text without end and never a frame
// start, as a board whose firmware prints on the same UART does.
struct EndlessNoiseCase {
    const char *label;
    const char *command;
    const char *failureLine;
};

void PrintTo(const EndlessNoiseCase &c, std::ostream *out)
{
    *out << c.label;
}

class EndlessNoiseTest : public ToolFaultTest, public ::testing::WithParamInterface<EndlessNoiseCase>
{
};

TEST_P(EndlessNoiseTest, EndsAfterOneTimeOut)
{
    const EndlessNoiseCase &c = GetParam();
    SimFaults faults;
    faults.endlessNoiseAfterUnit = 1;
    device.setFaults(faults);
    QElapsedTimer elapsed;
    elapsed.start();
    const ToolResult result = folder.run(arguments({c.command}, {"-t", "1000"}), 60000);
    ASSERT_TRUE(result.finished);
    // One second of time-out; the rest is generous room for a loaded machine.
    EXPECT_LT(elapsed.elapsed(), 20000);
    EXPECT_EQ(result.exitCode, 1) << result.out.left(4000).toStdString();
    expectInOrder(result.messages(),
                  {"[Critical] Read timeout!",
                   QString::fromLatin1(c.failureLine) + "  status:  4  message:  \"TimeOut\""});
    EXPECT_TRUE(device.sendsEndlessNoise());
    EXPECT_TRUE(result.out.endsWith(kEndBanner));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EndlessNoiseTest,
    ::testing::Values(EndlessNoiseCase{"QueryRte", "query-rte", "[Critical] QueryRTE failed!  rteId:  0  arg:  0"},
                      EndlessNoiseCase{"ReadMemory", "read-memory 0x0 0x0 64",
                                       "[Critical] Read Memory failed!  memoryId:  0  address:  0  length:  64"}),
    [](const auto &info) { return std::string(info.param.label); });

struct NotATerminalCase {
    const char *label;
    bool folder;  // a folder rather than a regular file
};

class PortThatIsNoTerminalTest : public ToolFaultTest, public ::testing::WithParamInterface<NotATerminalCase>
{
};

TEST_P(PortThatIsNoTerminalTest, IsAnOpenFailureAndStaysUntouched)
{
    const QByteArray contents = "an image that must survive\n";
    const QString path = folder.filePath("image.bin");
    if (GetParam().folder)
        ASSERT_TRUE(QDir().mkpath(path));
    else
        kvntest::writeFile(path, contents);

    const ToolResult result = folder.run({"-p", path, "-r", "query-rte", "-r", "write-memory 0 0 [[1,2,3]]"});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(path.toLocal8Bit())) << result.err.toStdString();
    EXPECT_EQ(startingWith(result, "[Critical] Serial port open failed! Name: " + path).size(), 1)
        << result.out.toStdString();
    EXPECT_EQ(startingWith(result, "[Critical] QueryRTE failed!  rteId:  0  arg:  0  status:  5 ").size(), 1)
        << result.out.toStdString();
    if (!GetParam().folder)
        EXPECT_EQ(kvntest::readFile(path), contents);
    else
        EXPECT_TRUE(QDir(path).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Paths, PortThatIsNoTerminalTest,
                         ::testing::Values(NotATerminalCase{"RegularFile", false}, NotATerminalCase{"Folder", true}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(ToolFaultTest, PortSwitchesToTheSpeedItsConfigRteAsked)
{
    // Bytes sent at the old speed are garbage to the device at the new one.
    pty.setCheckHostSpeed(true);
    const ToolResult result = run({"config-rte 1 921600", "query-rte 1", "write-memory 0x0 0x0 [[12345678]]"});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    EXPECT_EQ(device.lineSpeed(), 921600u);
    expectInOrder(result.messages(), {"[Info] Serial port baud rate switched to:  921600",
                                      "[Info] Active peripheral: UART", "[Info] Baud Rate:  921600"});
    EXPECT_EQ(device.peek(SimMemId::Ilm, 0, 4), (SimBytes{0x78, 0x56, 0x34, 0x12}));
}

TEST_F(ToolFaultTest, ConfigRteForAnotherPeripheralKeepsThePortSpeed)
{
    pty.setCheckHostSpeed(true);
    const ToolResult result = run({"config-rte 10 921600", "reset 0"});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    EXPECT_FALSE(result.out.contains("switched to"));
    EXPECT_EQ(device.resetCount(), 1);
}

TEST_F(ToolFaultTest, MemoryOfFourGibKeepsItsSizeAndTheLongestEraseTimeOut)
{
    // The device's first eMMC: 0x800000 blocks of 512 bytes.
    const ToolResult result = run({"erase-chip 0x30000"});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    EXPECT_EQ(startingWith(result, "[Info] Memory Property:").filter("Memory Size:  4 Gbytes").size(), 1)
        << result.out.toStdString();
    expectInOrder(result.messages(), {"[Info] current flash size:  4096 Mbytes",
                                      "[Info] set erase time out: 40950000ms"});
}

TEST_F(ToolFaultTest, EraseTimeOutOfAHugeMemoryRecordIsHeldToTheLongest)
{
    // A faulty record: 2^32 - 1 units of 2^63 bytes.
    SimMemoryInfo huge = *device.memoryInfo(kNor);
    huge.unitSizeLog2 = 63;
    huge.memorySize = 0xFFFFFFFF;
    device.setMemoryInfo(huge);
    const ToolResult result = run({"erase-chip 0x10000"});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    EXPECT_EQ(startingWith(result, "[Info] set erase time out: ").size(), 1) << result.out.toStdString();
    EXPECT_EQ(startingWith(result, "[Info] set erase time out: 40950000ms").size(), 1) << result.out.toStdString();
}

// The response announces 0xFFFF bytes, more than the host takes, and they
// come a byte every 5 ms: read out, they would hold the query for minutes.
TEST_F(ToolFaultTest, ResponseLongerThanTheBufferIsRefusedWithinItsTimeOut)
{
    SimFaults faults;
    faults.frame[1].oversizedLength = true;
    faults.frame[1].fillAnnounced = true;
    faults.frame[1].trickleMs = 5;
    device.setFaults(faults);
    QElapsedTimer elapsed;
    elapsed.start();
    const ToolResult result = folder.run(arguments({"query-rte 0"}, {"-t", "1000"}), 60000);
    ASSERT_TRUE(result.finished);
    // One second of time-out; the rest is generous room for a loaded machine.
    EXPECT_LT(elapsed.elapsed(), 10000);
    EXPECT_EQ(result.exitCode, 1) << result.out.left(4000).toStdString();
    expectInOrder(result.messages(),
                  {"[Critical] Read payload length error! length: 65535 exceeds buffer: 1032",
                   "[Critical] QueryRTE failed!  rteId:  0  arg:  0  status:  12  message:  "
                   "\"Read payload length failed\""});
    // Refused as a damaged unit is.
    EXPECT_EQ(device.hostAckCodes(), std::vector<uint8_t>{0xA2});
    EXPECT_TRUE(result.out.endsWith(kEndBanner));
}

TEST_F(ToolFaultTest, ReadMemoryWithAPathCutAtABlankIsRefused)
{
    // "my" stands for the first word of "my image.bin"; it must not be replaced.
    const QString first = kvntest::writeFile(folder.filePath("my"), "keep");
    const ToolResult result = run({"read-memory 0x0 0x0 16 " + first + " image.bin"});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    expectInOrder(result.messages(), {"[Critical] Number of parameter is incorrect!"});
    EXPECT_EQ(kvntest::readFile(first), "keep");
    EXPECT_TRUE(device.hostTags().empty());
}

struct EmptyFileCase {
    const char *label;
    const char *command;  // %1 is the empty file
};

class EmptyFileTest : public ToolFaultTest, public ::testing::WithParamInterface<EmptyFileCase>
{
};

TEST_P(EmptyFileTest, FailsBeforeAnythingIsSent)
{
    const QString empty = kvntest::writeFile(folder.filePath("empty.bin"), {});
    const ToolResult result = run({QString::fromLatin1(GetParam().command).arg(empty)});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    expectInOrder(result.messages(), {"[Critical] File is empty!  File Path: \"" + empty + "\""});
    EXPECT_FALSE(result.out.contains("Open device failed"));
    EXPECT_TRUE(device.hostTags().empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, EmptyFileTest,
                         ::testing::Values(EmptyFileCase{"WriteMemory", "write-memory 0x0 0x0 %1"},
                                           EmptyFileCase{"VerifyChecksum", "verify-checksum 0x0 0x0 %1"},
                                           EmptyFileCase{"LoadImage", "load-image %1"}),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace
