// The built program against the simulated device when things go wrong: late
// answers, a port path that is no terminal, a firmware that does not start,
// a line speed changed by the device, memories of 4 GiB, arguments that hide
// a blank in a path, empty files and a stop by signal. Each case names the
// exit status and what the device and the file system saw.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <signal.h>

#include "consoletest_support.h"
#include "simdevice.h"
#include "simptyserver.h"
#include "testfiles.h"

using consoletest::ToolFolder;
using consoletest::ToolResult;
using kvntest::expectInOrder;

namespace {

constexpr uint32_t kNor = 0x10000;
const QByteArray kEndBanner = "[Info] \r\nKVN Manufacturing Tool End! Version:  0.6.0 \r\n\n\n";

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

TEST_F(ToolFaultTest, MemoryOfFourGibKeepsItsSizeAndEraseTimeOut)
{
    // The device's first eMMC: 0x800000 blocks of 512 bytes.
    const ToolResult result = run({"erase-chip 0x30000"});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    EXPECT_EQ(startingWith(result, "[Info] Memory Property:").filter("Memory Size:  4 Gbytes").size(), 1)
        << result.out.toStdString();
    expectInOrder(result.messages(), {"[Info] current flash size:  4096 Mbytes",
                                      "[Info] set erase time out: 40960000ms"});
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

struct SignalCase {
    const char *label;
    int signal;
};

class StopBySignalTest : public ToolFaultTest, public ::testing::WithParamInterface<SignalCase>
{
};

TEST_P(StopBySignalTest, ReadToFileStopsLeavesNoFileAndExitsOne)
{
    // At the paced 115200 baud the read takes seconds: time to stop it.
    pty.setPaced(true);
    const QString target = folder.filePath("dump.bin");
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(folder.filePath("kvn_production_tool"),
                  arguments({"read-memory 0x10000 0x80000000 0x20000 " + target, "reset 0"}));
    ASSERT_TRUE(process.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("Read Memory to File.") && process.waitForReadyRead(10000))
        out += process.readAllStandardOutput();
    ASSERT_TRUE(out.contains("Read Memory to File.")) << out.toStdString();
    ::kill(pid_t(process.processId()), GetParam().signal);
    ASSERT_TRUE(process.waitForFinished(10000));
    out += process.readAllStandardOutput();

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1) << out.toStdString();
    EXPECT_TRUE(out.contains("Read memory to file terminate! progress: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("[Critical] The run is stopped by a signal!")) << out.toStdString();
    EXPECT_TRUE(out.contains("serial close fd: ")) << out.toStdString();
    EXPECT_TRUE(out.endsWith(kEndBanner)) << out.toStdString();
    // No file, finished or half-written, and no command after the stop.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QDir(folder.path()).entryList({"dump.bin*"}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(device.resetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopBySignalTest,
                         ::testing::Values(SignalCase{"Interrupt", SIGINT}, SignalCase{"Terminate", SIGTERM}),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace
