// The production stage task: the life cycle picks the Open or the Close
// list, progress numbers the Close list after the Open list, and every way
// out - success, failure, a missing stage, a refused line speed, an OTP
// violation - reports its status and leaves the ROM at 115200 and the port
// closed.

#include "tasks_fixture.h"

namespace taskstest {
namespace {

using RomCmd::StageDownloadTask;
namespace Key = RomCmd::TaskResultKey;

// Both lists go to the task together and the device's life cycle decides which one runs, so a test
// picks the stage through setLifecycle() before it calls run().
class StageTaskTest : public ::testing::Test
{
protected:
    void SetUp() override { runnertest::selectTestSoc(QStringLiteral("0x20000"), 128); }

    // Blocks until the task is gone. The ASSERT leaves only this helper, which is why the tests
    // guard their own indexing.
    void run(const QList<DownloadCommand> &openList, const QList<DownloadCommand> &closeList)
    {
        auto *task = new StageDownloadTask(board.handle, board.type, openList, closeList);
        recorder.watch(task);
        startTask(task);
        ASSERT_TRUE(recorder.waitGone());
    }

    // commandIndex of each command start (progress 0 of 0).
    QList<int> startedIndices() const
    {
        QList<int> out;
        for (const DownloadTaskInfo &info : recorder.updates) {
            if (info.status == DeviceStatusRunCommand && info.total == 0)
                out << info.commandIndex;
        }
        return out;
    }

    Board board;
    TaskRecorder recorder;
};

// The value is set on the simulated device; the task has to find it out by asking the ROM.
struct StageCase {
    const char *label;
    uint32_t lifecycle;
    bool runsClose;
};

class StageChoiceTest : public StageTaskTest, public ::testing::WithParamInterface<StageCase>
{
};

TEST_P(StageChoiceTest, LifecyclePicksTheList)
{
    board.serveHid();
    board.device.setLifecycle(GetParam().lifecycle);
    // The lists write different words to different addresses, so memory shows both which one ran
    // and that the other did not.
    run({writeWords(0x10, "0x0A0A0A0A")}, {writeWords(0x20, "0x0C0C0C0C")});

    const bool close = GetParam().runsClose;
    // Four zero bytes stand for memory that was not written.
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x10, 4)), close ? QByteArray(4, 0) : QByteArray::fromHex("0a0a0a0a"));
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x20, 4)), close ? QByteArray::fromHex("0c0c0c0c") : QByteArray(4, 0));
    const QList<int> statuses = recorder.statuses();
    ASSERT_GE(statuses.size(), 3);
    EXPECT_EQ(statuses.mid(0, 3), (QList<int>{DeviceStatusDetected, DeviceStatusConnected, DeviceStatusRunCommand}));
    EXPECT_EQ(statuses.last(), DeviceStatusRunSuccess);
    EXPECT_EQ(recorder.runStarted, QList<bool>{true});
    ASSERT_EQ(recorder.finished.size(), 1);
    EXPECT_TRUE(recorder.finished[0].first);
    EXPECT_TRUE(recorder.finished[0].second.value(Key::showCmdFinishLog).toBool());
    // Only the low byte is passed on: a life cycle of 0x100 is reported as 0.
    EXPECT_EQ(recorder.finished[0].second.value("lifecycle").toUInt(), GetParam().lifecycle & 0xFF);
    EXPECT_EQ(SimHidBus::instance().openHandles(), 0);
}

// The border lies between 7 and 8, and only the low byte counts: 0x100 has a low byte of 0 and
// picks Open, while 0xFF picks Close.
INSTANTIATE_TEST_SUITE_P(Lifecycles, StageChoiceTest,
                         ::testing::Values(StageCase{"Seven_Open", 7, false}, StageCase{"Eight_Close", 8, true},
                                           StageCase{"LowByteOnly_Open", 0x100, false},
                                           StageCase{"TopOfByte_Close", 0xFF, true}),
                         [](const ::testing::TestParamInfo<StageCase> &info) { return info.param.label; });

// Index and count follow different rules: the index runs on across both lists, the count covers
// only the list that runs.
struct NumberingCase {
    const char *label;
    uint32_t lifecycle;
    QList<int> indices;
    int count;
};

class StageNumberingTest : public StageTaskTest, public ::testing::WithParamInterface<NumberingCase>
{
};

TEST_P(StageNumberingTest, CloseListCountsOnFromTheOpenList)
{
    board.serveHid();
    board.device.setLifecycle(GetParam().lifecycle);
    // Three Open commands take the numbers 1 to 3, so the two Close commands are reported as 4 and
    // 5 with a count of 2. An index may therefore exceed the count.
    run({writeWords(0x0, "1"), writeWords(0x4, "2"), writeWords(0x8, "3")},
        {writeWords(0x10, "4"), writeWords(0x14, "5")});

    EXPECT_EQ(startedIndices(), GetParam().indices);
    for (const DownloadTaskInfo &info : recorder.updates) {
        if (info.status == DeviceStatusRunCommand) {
            EXPECT_EQ(info.commandCount, GetParam().count);
        }
    }
    const DownloadTaskInfo last = recorder.updates.last();
    EXPECT_EQ(last.status, DeviceStatusRunSuccess);
    EXPECT_EQ(last.progress, 100);
    EXPECT_EQ(last.total, 100);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageNumberingTest,
                         ::testing::Values(NumberingCase{"Open", 0, {1, 2, 3}, 3},
                                           NumberingCase{"Close", 8, {4, 5}, 2}),
                         [](const ::testing::TestParamInfo<NumberingCase> &info) { return info.param.label; });

TEST_F(StageTaskTest, EmptyStageListSucceedsWithNoCommandExecuted)
{
    board.serveHid();
    // Life cycle 8 picks the Close list, which is empty here. The filled Open list must not run in
    // its place, as the memory check at the end confirms.
    board.device.setLifecycle(8);
    run({writeWords(0x0, "1")}, {});
    // A run counted as a success never shows "Failed!": the stage reports
    // that there was nothing to execute.
    EXPECT_EQ(recorder.statuses().last(), DeviceStatusNoCommand);
    EXPECT_FALSE(recorder.statuses().contains(DeviceStatusFailed));
    EXPECT_EQ(recorder.updates.last().progress, 100);
    ASSERT_EQ(recorder.finished.size(), 1);
    EXPECT_TRUE(recorder.finished[0].first);
    EXPECT_TRUE(recorder.finished[0].second.value(Key::noCommandExecuted).toBool());
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x0, 4)), QByteArray(4, 0));
}

TEST_F(StageTaskTest, EraseListHidesProgressBeforeItRuns)
{
    board.serveHid();
    run({command(CmdEraseRegion, {{"memoryId", "0x10000"}, {"address", "0x80000000"}, {"length", "4096"}})}, {});
    EXPECT_EQ(recorder.loadingProgress, QList<bool>{false});
    const int hidden = recorder.order.indexOf(QStringLiteral("loadingProgress"));
    const int firstCommand = recorder.order.indexOf(QStringLiteral("update:%1").arg(DeviceStatusRunCommand));
    // indexOf() gives -1 for a missing entry, and -1 would pass the order check below, so both
    // positions are checked first.
    ASSERT_GE(hidden, 0);
    ASSERT_GE(firstCommand, 0);
    EXPECT_LT(hidden, firstCommand);
}

TEST_F(StageTaskTest, UnsupportedCommandsRunNothing)
{
    board.serveHid();  // the mask ROM lacks verify-checksum
    // The write alone would be accepted. One unsupported command is enough to hold back the whole
    // list, including the commands before it.
    run({writeWords(0x0, "1"), command(CmdVerifyChecksum, {{"memoryId", "0x0"}, {"address", "0x0"}, {"word", "1"}})},
        {});
    EXPECT_EQ(recorder.statuses().last(), DeviceStatusUnsupportedCommands);
    // The text and its level are compared exactly, so a change of wording in the task has to be
    // made here too.
    EXPECT_TRUE(recorder.logs.contains(qMakePair(
        QStringLiteral("There exists not supported commands, please reconnect the device and try again!"), LogError)));
    ASSERT_EQ(recorder.finished.size(), 1);
    EXPECT_FALSE(recorder.finished[0].first);
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x0, 4)), QByteArray(4, 0));
}

// Every way out on a raised line speed: the ROM ends at 115200.
struct ExitCase {
    const char *label;
    uint8_t failingTag;  // SimTag with a failure status, or None
    bool lockOtp;
    // Compared with the tail of the recorded statuses, so a row lists only as many as matter to
    // its path.
    QList<int> lastStatuses;  // the final statuses, in order
    bool expectStarted;
    int expectFinished;       // -1: no finish signal, 0 false, 1 true
    // Speeds the ROM was asked for, including one that it refused.
    std::vector<uint32_t> speeds;
};

class StageExitTest : public StageTaskTest, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(StageExitTest, LeavesTheRomAt115200)
{
    const ExitCase &c = GetParam();
    board.serveUart(921600);
    if (c.lockOtp)
        board.device.setOtpWord(0, 0x1);
    // The fault is set before the task starts, so it also hits the very first request with that
    // tag.
    if (c.failingTag != SimTag::None) {
        SimFaults faults;
        faults.statusForTag[c.failingTag] = SimStatus::Failure;
        board.device.setFaults(faults);
    }
    // Lock bit 0 covers OTP words 0 to 3, so the write to word 1 trips the check in the locked
    // case. In the other cases the run ends before that write is reached.
    run({writeWords(0x10, "0x0A0A0A0A"), writeWords(1, "0x5", QStringLiteral("0x20000"))}, {});

    const QList<int> statuses = recorder.statuses();
    EXPECT_EQ(statuses.mid(statuses.size() - c.lastStatuses.size()), c.lastStatuses);
    EXPECT_EQ(recorder.runStarted.isEmpty(), !c.expectStarted);
    if (c.expectFinished < 0) {
        EXPECT_TRUE(recorder.finished.isEmpty());
    } else {
        ASSERT_EQ(recorder.finished.size(), 1);
        EXPECT_EQ(recorder.finished[0].first, c.expectFinished == 1);
    }
    // The ended signal comes exactly once on each path, even where no finish signal is sent.
    EXPECT_EQ(recorder.endedCount, 1);
    EXPECT_EQ(board.configRteSpeeds(), c.speeds);
    EXPECT_TRUE(waitFor([&] { return board.device.lineSpeed() == 115200u; }));
    // Holds for all rows: none of these paths may change the OTP word.
    EXPECT_EQ(board.device.otpWord(1), 0u);
}

// SpeedRefused is the odd one out: the run never starts, no finish signal follows, and 921600 is
// the only speed asked for. The other rows fail after the switch and therefore have to show the
// way back to 115200.
INSTANTIATE_TEST_SUITE_P(
    Paths, StageExitTest,
    ::testing::Values(
        // The ROM refuses the raised speed: nothing was changed, nothing to restore.
        ExitCase{"SpeedRefused", SimTag::ConfigRte, false, {DeviceStatusConnectedError}, false, -1, {921600}},
        // No parameter record: no stage.
        ExitCase{"NoStage", SimTag::QueryRte, false, {DeviceStatusDetected, DeviceStatusConnectedError}, true, 0,
                 {921600, 115200}},
        ExitCase{"OtpLocked", SimTag::None, true, {DeviceStatusConnected, DeviceStatusOtpHardLocked}, true, 0,
                 {921600, 115200}},
        ExitCase{"CommandFails", SimTag::WriteMemory, false, {DeviceStatusRunCommand, DeviceStatusFailed}, true, 0,
                 {921600, 115200}}),
    [](const ::testing::TestParamInfo<ExitCase> &info) { return info.param.label; });

TEST_F(StageTaskTest, RunsTheListsAsTheyWereWhenCreated)
{
    board.serveHid();
    QList<DownloadCommand> open{writeWords(0x10, "0x0A0A0A0A")};
    auto *task = new StageDownloadTask(board.handle, board.type, open, {});
    recorder.watch(task);
    // One entry is replaced and one appended after the task was built but before it starts.
    // Neither change may reach the task, so 0x30 and 0x40 stay zero and 0x10 gets the old word.
    open[0] = writeWords(0x30, "0x0B0B0B0B");
    open.append(writeWords(0x40, "0x0B0B0B0B"));
    startTask(task);
    ASSERT_TRUE(recorder.waitGone());
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x10, 4)), QByteArray::fromHex("0a0a0a0a"));
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x30, 4)), QByteArray(4, 0));
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x40, 4)), QByteArray(4, 0));
}

// A stop from the controller ends the list at the command under way; the
// stage task reports it as a failed run.
TEST_F(StageTaskTest, StopEndsTheListAsFailed)
{
    board.serveHid();
    SimFaults faults;
    // Holds back the answer to each write for 150 ms, which leaves time for the stop to arrive
    // while the first command is still under way.
    faults.responseDelayForTag[SimTag::WriteMemory] = 150;
    board.device.setFaults(faults);
    auto *task = new StageDownloadTask(board.handle, board.type,
                                       {writeWords(0x0, "1"), writeWords(0x4, "2"), writeWords(0x8, "3")}, {});
    recorder.watch(task);
    QPointer<StageDownloadTask> guard(task);
    // The recorder as context object makes the handler run in the recorder's thread, so the stop
    // comes from outside the running list. The guard skips the call if the task is already gone.
    QObject::connect(task, &RomCmd::DownloadCmd::callbackDownloadTaskUpdate, &recorder,
                     [guard](QString, DownloadTaskInfo info) {
                         if (guard && info.status == DeviceStatusRunCommand && info.commandIndex == 1)
                             guard->slotTerminate();
                     });
    startTask(task);
    ASSERT_TRUE(recorder.waitGone());
    EXPECT_EQ(recorder.statuses().last(), DeviceStatusFailed);
    ASSERT_EQ(recorder.finished.size(), 1);
    EXPECT_FALSE(recorder.finished[0].first);
    // Only the third address is checked. Whether the second write still went out is left open,
    // since that depends on when the stop arrives.
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x8, 4)), QByteArray(4, 0));
}

} // namespace
} // namespace taskstest
