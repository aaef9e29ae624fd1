// The built program stopped by SIGINT or SIGTERM: during a transfer, and
// while it waits for the simulated device (its acknowledge, its response,
// its data, an erase, a line that never stops talking, data that trickles
// in). The stop ends the
// wait in progress: the program writes its stop line, closes the port,
// leaves no output file and exits with 1 long before the wait's time-out.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <functional>
#include <thread>

#include <signal.h>

#include "consoletest_support.h"
#include "simdevice.h"

using consoletest::kEndBanner;

namespace {

struct SignalCase {
    const char *label;
    int signal;
};

class StopTest : public consoletest::ToolOnSimPortTest
{
protected:
    void SetUp() override
    {
        ToolOnSimPortTest::SetUp();
        device.setRomSupportedCommands(0x7FE);
    }

    void start(const QStringList &commands)
    {
        process.setWorkingDirectory(folder.path());
        process.start(folder.filePath("kvn_production_tool"), toolArguments({}, commands));
        ASSERT_TRUE(process.waitForStarted(10000));
        process.closeWriteChannel();
    }

    // Sends the signal and waits for the program; returns how long it took
    // to end (-1 when it did not end at all).
    qint64 stopWith(int signal)
    {
        QElapsedTimer stopping;
        stopping.start();
        ::kill(pid_t(process.processId()), signal);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished(5000);
            return -1;
        }
        out += process.readAllStandardOutput();
        return stopping.elapsed();
    }

    void expectStoppedRun()
    {
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1) << out.toStdString();
        EXPECT_TRUE(out.contains("[Critical] The run is stopped by a signal!")) << out.toStdString();
        EXPECT_TRUE(out.contains("serial close fd: ")) << out.toStdString();
        EXPECT_TRUE(out.endsWith(kEndBanner)) << out.toStdString();
        // No command after the stop.
        EXPECT_EQ(device.resetCount(), 0);
    }

    QProcess process;
    QByteArray out;
};

class StopBySignalTest : public StopTest, public ::testing::WithParamInterface<SignalCase>
{
};

TEST_P(StopBySignalTest, ReadToFileStopsLeavesNoFileAndExitsOne)
{
    // At the paced 115200 baud the read takes seconds: time to stop it.
    pty.setPaced(true);
    const QString target = folder.filePath("dump.bin");
    start({"read-memory 0x10000 0x80000000 0x20000 " + target, "reset 0"});
    while (!out.contains("Read Memory to File.") && process.waitForReadyRead(10000))
        out += process.readAllStandardOutput();
    ASSERT_TRUE(out.contains("Read Memory to File.")) << out.toStdString();
    ASSERT_GE(stopWith(GetParam().signal), 0);

    expectStoppedRun();
    EXPECT_TRUE(out.contains("Read memory to file terminate! progress: ")) << out.toStdString();
    // No file, finished or half-written.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QDir(folder.path()).entryList({"dump.bin*"}, QDir::Files | QDir::Hidden), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopBySignalTest,
                         ::testing::Values(SignalCase{"Interrupt", SIGINT}, SignalCase{"Terminate", SIGTERM}),
                         [](const auto &info) { return std::string(info.param.label); });

// A wait for the device that a stop must end.
struct WaitCase {
    const char *label;
    QString command;                      // %1 is the output file
    std::function<void(SimFaults &)> fault;
    std::function<bool(const SimDevice &)> waiting;  // the program now waits
};

struct StopInWaitCase {
    WaitCase wait;
    SignalCase signal;
};

void PrintTo(const StopInWaitCase &c, std::ostream *out)
{
    *out << c.wait.label << " " << c.signal.label;
}

class StopInWaitTest : public StopTest, public ::testing::WithParamInterface<StopInWaitCase>
{
};

TEST_P(StopInWaitTest, EndsTheWaitAtOnce)
{
    const StopInWaitCase &c = GetParam();
    SimFaults faults;
    c.wait.fault(faults);
    device.setFaults(faults);
    const QString target = folder.filePath("dump.bin");
    start({c.wait.command.arg(target), "reset 0"});

    // The device has what puts the program into its wait; a moment later
    // the program is in it (a signal that comes earlier ends it all the same).
    QElapsedTimer waiting;
    waiting.start();
    while (!c.wait.waiting(device) && waiting.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(c.wait.waiting(device));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    out += process.readAllStandardOutput();

    const qint64 stoppedAfter = stopWith(c.signal.signal);
    ASSERT_GE(stoppedAfter, 0) << "the program did not end";
    // Every wait here is 10 s or more; a stop ends it in about the time the
    // program takes to close and exit, even on a loaded machine.
    EXPECT_LT(stoppedAfter, 5000) << out.toStdString();
    expectStoppedRun();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QDir(folder.path()).entryList({"dump.bin*"}, QDir::Files | QDir::Hidden), QStringList());
}

bool heardUnits(const SimDevice &device, size_t count)
{
    return device.hostUnits().size() >= count;
}

const WaitCase kWaits[] = {
    {"Acknowledge", "query-rte 0", [](SimFaults &f) { f.silent = true; },
     [](const SimDevice &d) { return heardUnits(d, 1); }},
    {"Response", "query-rte 0", [](SimFaults &f) { f.responseDelayForTag[SimTag::QueryRte] = 600000; },
     [](const SimDevice &d) { return heardUnits(d, 1); }},
    // The response came and was acknowledged; the first data packet never does.
    {"Data", "read-memory 0x0 0x0 1024 %1", [](SimFaults &f) { f.frame[2].drop = true; },
     [](const SimDevice &d) { return !d.hostAckCodes().empty(); }},
    // 16 MiB of NOR: the erase waits 160 s for its answer.
    {"Erase", "erase-chip 0x10000", [](SimFaults &f) { f.responseDelayForTag[SimTag::Erase] = 600000; },
     [](const SimDevice &d) { return heardUnits(d, 2); }},
    {"EndlessNoise", "query-rte 0", [](SimFaults &f) { f.endlessNoiseAfterUnit = 1; },
     [](const SimDevice &d) { return d.sendsEndlessNoise(); }},
    // The first data packet comes a byte every 150 ms: each byte well within
    // any wait's time-out and grace, the packet alone a minute and more.
    {"TricklingData", "read-memory 0x0 0x0 4096 %1", [](SimFaults &f) { f.frame[2].trickleMs = 150; },
     [](const SimDevice &d) { return !d.hostAckCodes().empty(); }},
};

std::vector<StopInWaitCase> stopInWaitCases()
{
    std::vector<StopInWaitCase> cases;
    for (const WaitCase &wait : kWaits) {
        cases.push_back({wait, {"Interrupt", SIGINT}});
        cases.push_back({wait, {"Terminate", SIGTERM}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Waits, StopInWaitTest, ::testing::ValuesIn(stopInWaitCases()),
                         [](const auto &info) {
                             return std::string(info.param.wait.label) + info.param.signal.label;
                         });

} // namespace
