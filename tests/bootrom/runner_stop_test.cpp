// A stop in the middle of a list: the transfer in flight ends, nothing more
// of the list reaches the device, and the run reports the stop.

#include <QThread>

#include <functional>
#include <set>
#include <thread>

#include "runner_fixture.h"

using namespace runnertest;

namespace {

// 65536 bytes keep a transfer going long enough to report progress before it is done, which gives
// the stop a moment in the middle.
const QByteArray kBig = romcmdtest::patternBytes(64 * 1024, 3);

// build takes the fixture because some lists need an image file written first; stopAt then picks
// the moment of the stop from the task updates.
struct StopCase {
    const char *name;
    std::function<QList<DownloadCommand>(RunnerFixture &)> build;
    // Whether a progress record is the moment to ask for the stop; null
    // asks before the list starts.
    std::function<bool(const DownloadTaskInfo &)> stopAt;
    // Tags that may appear on the wire, not tags that must. An empty set means that nothing at all
    // may be sent.
    std::set<uint8_t> allowedTags;
};

// The lists share these commands as the part that must not reach the device after the stop.
const DownloadCommand kConfigNor = DownloadCommand(CmdConfigMemory, {{"memoryId", "0x10000"}, {"address", "0x80000000"}});
const DownloadCommand kEraseNor = DownloadCommand(CmdEraseChip, {{"memoryId", "0x10000"}});
const DownloadCommand kReset = DownloadCommand(CmdReset, {{"type", "0"}});

// In the transfer rows, progress above 0 means that the transfer has begun, so its own tag is
// allowed. In BetweenCommands the record for command 2, the erase, arrives before that command is
// sent, so only the configure tag is allowed.
const StopCase kCases[] = {
    {"DuringWrite",
     [](RunnerFixture &f) {
         return QList<DownloadCommand>{
             command(CmdWriteMemory, {{"memoryId", "0"}, {"address", "0"}, {"imagePath", f.writeFile("w.bin", kBig)}}),
             kConfigNor, kEraseNor, kReset};
     },
     [](const DownloadTaskInfo &i) { return i.commandType == CmdWriteMemory && i.progress > 0; },
     {SimTag::WriteMemory}},
    {"DuringRead",
     [](RunnerFixture &) {
         return QList<DownloadCommand>{
             command(CmdReadMemory, {{"memoryId", "0"}, {"address", "0"}, {"length", "0x10000"}, {"showReadMemoryLog", "false"}}),
             kReset, kEraseNor};
     },
     [](const DownloadTaskInfo &i) { return i.commandType == CmdReadMemory && i.progress > 0; },
     {SimTag::ReadMemory}},
    {"DuringLoad",
     [](RunnerFixture &f) {
         return QList<DownloadCommand>{command(CmdLoadImage, {{"imagePath", f.writeFile("l.bin", kBig)}}), kReset};
     },
     [](const DownloadTaskInfo &i) { return i.commandType == CmdLoadImage && i.progress > 0; },
     {SimTag::LoadImage}},
    {"BetweenCommands",
     [](RunnerFixture &) { return QList<DownloadCommand>{kConfigNor, kEraseNor, kReset}; },
     [](const DownloadTaskInfo &i) { return i.commandIndex == 2 && i.status == DeviceStatusRunCommand; },
     {SimTag::ConfigMemory}},
    {"BeforeTheList", [](RunnerFixture &) { return QList<DownloadCommand>{kReset, kEraseNor}; }, nullptr, {}},
};

class RunnerStop : public ::testing::TestWithParam<ESimTransport>
{
};

TEST_P(RunnerStop, NothingMoreOfTheListIsSentAndTheRunSaysStopped)
{
    for (const StopCase &c : kCases) {
        SCOPED_TRACE(c.name);
        RunnerFixture f;
        f.open(GetParam());
        f.runner->newRomCmd();
        const QList<DownloadCommand> list = c.build(f);
        if (!c.stopAt) {
            f.runner->slotTerminate();
        } else {
            // Runner and test share a thread, so the slot runs inside the emit and the stop is set
            // before the runner goes on. The captured references hold because the connection ends
            // with the runner, which belongs to f.
            QObject::connect(f.runner.get(), &RomCmd::DownloadCmd::callbackDownloadTaskUpdate, f.runner.get(),
                             [&f, &c](QString, DownloadTaskInfo info) {
                                 // Later progress records can match stopAt as well; the guard asks
                                 // for the stop only once.
                                 if (!f.runner->isStopRequested() && c.stopAt(info))
                                     f.runner->slotTerminate();
                             });
        }

        EXPECT_FALSE(f.runner->runCmds(list));
        EXPECT_TRUE(f.runner->isStopRequested());
        for (uint8_t tag : f.hostTags())
            EXPECT_TRUE(c.allowedTags.count(tag)) << "tag sent after the stop: " << int(tag);
        EXPECT_EQ(f.device.resetCount(), 0);

        // Once stopped, every later record says so (a transfer may still
        // hand over the piece it held).
        const QList<DownloadTaskInfo> updates = f.updates();
        // The loop ends at the first stop record; -1 means that none was found, and the ASSERT
        // below then keeps the next loop from starting at -1.
        int firstStop = -1;
        for (int i = 0; i < updates.size() && firstStop < 0; ++i)
            firstStop = updates.at(i).status == DeviceStatusStop ? i : -1;
        ASSERT_GE(firstStop, 0);
        for (int i = firstStop; i < updates.size(); ++i)
            EXPECT_EQ(updates.at(i).status, DeviceStatusStop) << i;

        // Later lists on this runner are refused too.
        f.device.clearWireLog();
        // The stop is not used up by the list it ended: a new list with a single reset fails and
        // sends nothing.
        EXPECT_FALSE(f.runner->runCmds({kReset}));
        EXPECT_TRUE(f.hostTags().empty());
    }
}

TEST_P(RunnerStop, StopFromAnotherThreadEndsAWriteEarly)
{
    RunnerFixture f;
    f.open(GetParam());
    SimFaults slow;
    // The delay on each acknowledgement slows the write down, so the other thread has time to act
    // before it finishes.
    slow.ackDelayMs = 1;
    f.device.setFaults(slow);
    f.runner->newRomCmd();
    const QList<DownloadCommand> list{
        command(CmdWriteMemory, {{"memoryId", "0"}, {"address", "0"}, {"imagePath", f.writeFile("w.bin", kBig)}}), kReset};

    std::thread stopper([&f] {
        // Waiting for four host units makes sure the write is under way. The wait is limited to
        // 5000, and the stop is requested even if it runs out.
        waitFor([&f] { return f.device.hostUnits().size() >= 4; }, 5000);
        f.runner->slotTerminate();
    });
    const bool result = f.runner->runCmds(list);
    // The thread uses f by reference, so it must have ended before the checks and before f is
    // destroyed.
    stopper.join();

    EXPECT_FALSE(result);
    EXPECT_EQ(f.lastUpdate().status, DeviceStatusStop);
    // 65536 / 508 is 129 in whole numbers; staying below that many units shows that the write was
    // cut short.
    EXPECT_LT(f.device.hostUnits().size(), size_t(kBig.size() / 508));
    EXPECT_EQ(f.device.resetCount(), 0);
}

// Both tests run once over UART and once over HID, as the stop has to work the same on either
// transport.
INSTANTIATE_TEST_SUITE_P(Transports, RunnerStop, ::testing::Values(ESimTransport::Uart, ESimTransport::Hid),
                         transportName);

} // namespace
