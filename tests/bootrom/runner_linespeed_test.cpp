// The UART line speed around a run: raised before the list when the port is
// set faster than 115200, and switched back after it on every path.

#include <QRegularExpression>

#include "logcapture.h"
#include "runner_fixture.h"

using namespace runnertest;

namespace {

// Opens one more protected member to the cases: the flag that leaves the raised speed in place
// after the run.
class KeepRateRunner : public TestRunner
{
public:
    using TestRunner::TestRunner;
    using TestRunner::m_keepBaudRate;
};

// Destructor means that afterRunCmds() is not called, so only destroying the runner can bring the
// speed back.
enum class EEnd { AfterRun, Destructor };

struct LineSpeedCase {
    const char *name;
    int portBaudRate;
    QList<DownloadCommand> list;
    bool stopFirst;
    bool keepRate;
    EEnd end;
    bool listResult;
    std::vector<uint32_t> speedsSent;  // config-rte units, in order
    uint32_t finalSpeed;
};

const DownloadCommand kQuery = DownloadCommand(CmdQueryRte, {{"rteId", "0"}});
// This read fails and stands first in its list, so the query behind it is not reached and the list
// as a whole returns false.
const DownloadCommand kBadRead = DownloadCommand(CmdReadMemory, {{"memoryId", "0x99"}, {"address", "0"}, {"length", "4"}});
const DownloadCommand kSwitchTo460800 = DownloadCommand(CmdConfigRte, {{"baudRate", "460800"}});

// The speeds sent tell the story of each row. In RestoredWhenTheListChangedIt the link goes up to
// 921600, the list's own command sets 460800, and the end sends 115200: the way back leads to the
// default, not to the speed before the list's change.
const LineSpeedCase kCases[] = {
    {"DefaultSpeedSendsNoConfig", 115200, {kQuery}, false, false, EEnd::AfterRun, true, {}, 115200},
    {"RaisedAndRestored", 921600, {kQuery}, false, false, EEnd::AfterRun, true, {921600, 115200}, 115200},
    {"RestoredAfterFailure", 921600, {kBadRead, kQuery}, false, false, EEnd::AfterRun, false, {921600, 115200}, 115200},
    {"RestoredAfterStop", 921600, {kQuery}, true, false, EEnd::AfterRun, false, {921600, 115200}, 115200},
    // A pseudo terminal carries bytes at any speed, so the list goes on.
    {"RestoredWhenTheListChangedIt", 921600, {kSwitchTo460800, kQuery}, false, false, EEnd::AfterRun, true,
     {921600, 460800, 115200}, 115200},
    {"ListChangeAtDefaultSpeedRestored", 115200, {kSwitchTo460800}, false, false, EEnd::AfterRun, true,
     {460800, 115200}, 115200},
    {"KeptForTheFirmware", 921600, {kQuery}, false, true, EEnd::AfterRun, true, {921600}, 921600},
    {"RestoredByTheDestructor", 921600, {kQuery}, false, false, EEnd::Destructor, true, {921600, 115200}, 115200},
};

TEST(RunnerLineSpeed, RaisedBeforeTheListAndRestoredAfterItOnEveryPath)
{
    for (const LineSpeedCase &c : kCases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own device, so the list of speeds sent starts out empty.
        RunnerFixture f;
        f.open(ESimTransport::Uart, c.portBaudRate);
        // This runner works on the port next to the fixture's own, which stays without a link. The
        // spies watch the fixture's runner, so the checks look at the device and at return values.
        auto runner = std::make_unique<KeepRateRunner>(f.handle, DeviceUart);
        runner->m_keepBaudRate = c.keepRate;

        ASSERT_TRUE(runner->beforeRunCmds());
        EXPECT_EQ(f.device.lineSpeed(), uint32_t(c.portBaudRate));
        EXPECT_EQ(runner->currentRomBaudRate(), c.portBaudRate);
        // The stop comes before the list starts, and runCmds() must honour it rather than clear
        // it: the query is not sent and the result is false.
        if (c.stopFirst)
            runner->slotTerminate();
        EXPECT_EQ(runner->runCmds(c.list), c.listResult);
        if (c.end == EEnd::AfterRun) {
            EXPECT_TRUE(runner->afterRunCmds());
            EXPECT_FALSE(runner->hasRomCmd());
        }
        // The runner is destroyed before the speeds are compared. That lets the destructor case
        // restore, and in the other rows it shows that the destructor does not send the restore a
        // second time.
        runner.reset();

        // The simulated device may take up the new speed a little after the command has been
        // answered, so the value is polled.
        EXPECT_TRUE(waitFor([&] { return f.device.lineSpeed() == c.finalSpeed; }));
        EXPECT_EQ(f.configRteSpeeds(), c.speedsSent);
        if (c.stopFirst) {
            // Only the speed change, the supported-command query and the restore.
            EXPECT_EQ(f.hostTags(), (std::vector<uint8_t>{SimTag::ConfigRte, SimTag::QueryRte, SimTag::ConfigRte}));
        }
    }
}

TEST(RunnerLineSpeed, RefusedSpeedChangeOpensNoLink)
{
    RunnerFixture f;
    f.open(ESimTransport::Uart, 921600);
    SimFaults faults;
    faults.statusForTag[SimTag::ConfigRte] = SimStatus::InvalidArgument;
    f.device.setFaults(faults);
    // Created before the call under test, since it has to be in place when the line is logged.
    LogCapture capture;

    EXPECT_FALSE(f.runner->beforeRunCmds());
    EXPECT_FALSE(f.runner->hasRomCmd());
    // The runner reports the speed the device still has, not the 921600 the port is set to.
    EXPECT_EQ(f.runner->currentRomBaudRate(), 115200);
    EXPECT_EQ(f.device.lineSpeed(), 115200u);
    // With no link the list is turned down before it starts, so it leaves no progress record
    // either.
    EXPECT_FALSE(f.runner->runCmds({kQuery}));
    EXPECT_TRUE(f.updates().isEmpty());
    // Visible only in the log file.
    EXPECT_EQ(capture.critical().filter(QRegularExpression("^ConfigRTE failed! peripheral: 1 baudRate: 921600 "
                                                           "status: \\d+ message: \\S")).size(), 1)
        << capture.critical().join("\n").toStdString();
    // Nothing was raised, so nothing is sent afterwards.
    f.device.clearWireLog();
    EXPECT_TRUE(f.runner->afterRunCmds());
    EXPECT_TRUE(f.device.hostUnits().empty());
}

TEST(RunnerLineSpeed, ChangeWhileNoLinkIsOpen)
{
    RunnerFixture f;
    f.open(ESimTransport::Uart, 115200);
    // The speed asked for is already in use, so the call succeeds without sending anything.
    EXPECT_TRUE(f.runner->changeRomBaudrate(115200));
    EXPECT_TRUE(f.configRteSpeeds().empty());
    EXPECT_TRUE(f.runner->changeRomBaudrate(460800));
    EXPECT_TRUE(waitFor([&] { return f.device.lineSpeed() == 460800u; }));
    EXPECT_EQ(f.runner->currentRomBaudRate(), 460800);

    SimFaults faults;
    faults.statusForTag[SimTag::ConfigRte] = SimStatus::Failure;
    f.device.setFaults(faults);
    EXPECT_FALSE(f.runner->changeRomBaudrate(230400));
    // After a refusal neither the 460800 reached before nor the refused 230400 is reported.
    EXPECT_EQ(f.runner->currentRomBaudRate(), 115200);  // the port's own speed
}

} // namespace
