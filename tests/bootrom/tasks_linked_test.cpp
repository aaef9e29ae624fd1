// The linked task: queued steps, their order, spacing and results, the end
// of the loop on every path, the line speed of a serial port between steps
// and at the end, and the relays that carry the task's identifier.

#include "tasks_fixture.h"

namespace taskstest {
namespace {

using RomCmd::LinkedDownloadTask;
namespace Key = RomCmd::TaskResultKey;

// Handed to each task that start() builds, then compared as plain text with what the steps, the
// end map, the ended signal and the relays bring back.
const QString kUuid = QStringLiteral("8d1b6a52-linked");

// A test overrides just the field it is about. The first four go into the task's constructor;
// pollMs is set on the finished object before it starts.
struct LinkedOptions {
    bool isEmitFinishSignal = true;
    bool isDisableOTPQuery = false;
    bool isShowProgress = false;
    bool isShowCmdFinishLog = true;
    int pollMs = 20;
};

// Tests drive the task through the pointer from start() and leave it alone once
// recorder.waitGone() has returned. What they check afterwards comes from recorder and board,
// which the fixture owns and which outlive the task.
class LinkedTaskTest : public ::testing::Test
{
protected:
    void SetUp() override { runnertest::selectTestSoc(QStringLiteral("0x20000"), 128); }

    // The first list travels in the constructor; later ones go in through addCommands() while the
    // task runs.
    LinkedDownloadTask *start(const QList<DownloadCommand> &list, const QString &stepInfo,
                              const LinkedOptions &options = {})
    {
        auto *task = new LinkedDownloadTask(board.handle, board.type, kUuid, list, stepInfo,
                                            options.isEmitFinishSignal, options.isDisableOTPQuery,
                                            options.isShowProgress, options.isShowCmdFinishLog);
        task->setPollInterval(options.pollMs);
        // Connected before the start, or the earliest signals, such as the run start, could pass
        // unrecorded.
        recorder.watch(task);
        startTask(task);
        return task;
    }

    // Waits for at least count steps, not exactly count, because two results may arrive in the
    // same turn of the event loop.
    bool waitSteps(int count)
    {
        return pumpUntil([&] { return recorder.steps.size() >= count; });
    }

    // Keeps the statuses reported at 100 of 100, in order of arrival. Callers take last() of the
    // result, so at least one such update must have come in.
    QList<int> finalStatuses() const
    {
        QList<int> out;
        for (const DownloadTaskInfo &info : recorder.updates) {
            if (info.progress == 100 && info.total == 100)
                out << info.status;
        }
        return out;
    }

    Board board;
    TaskRecorder recorder;
};

TEST_F(LinkedTaskTest, QueuedListsRunInOrderOneIntervalApart)
{
    board.serveHid();
    LinkedOptions options;
    // The same 60 is the lower bound for the gap checked below. It is above the 20 ms default, so
    // a task that ignored setPollInterval() and ran on quickly could be noticed.
    options.pollMs = 60;
    options.isShowProgress = true;
    LinkedDownloadTask *task = start({writeWords(0x10, "0x11111111")}, QStringLiteral("first"), options);
    // Queued straight after the start without waiting for the first step, so the second list has
    // to wait its turn and must not replace the first.
    ASSERT_TRUE(task->addCommands({writeWords(0x20, "0x22222222")}, board.handle, QStringLiteral("second")));
    ASSERT_TRUE(waitSteps(2));
    task->stopTask();
    ASSERT_TRUE(recorder.waitGone());

    EXPECT_EQ(recorder.runStarted, QList<bool>{true});
    // Stops the test here on a wrong count, because the loop below indexes both steps.
    ASSERT_EQ(recorder.steps.size(), 2);
    const QStringList names{QStringLiteral("first"), QStringLiteral("second")};
    for (int i = 0; i < 2; ++i) {
        const TaskRecorder::Step &step = recorder.steps.at(i);
        EXPECT_EQ(step.uuid, kUuid);
        // Steps count from 0 across the whole task, not per addCommands() call.
        EXPECT_EQ(step.step, i);
        EXPECT_TRUE(step.result);
        EXPECT_EQ(step.map.value(Key::linkedStepInfo).toString(), names.at(i));
        EXPECT_EQ(step.map.value(Key::linkedDeviceType).value<EDeviceType>(), DeviceUsbHid);
        EXPECT_EQ(step.map.value(Key::linkedDeviceInfo).value<UsbInfo>().devicePath, board.id);
        // A step closes with DeviceStatusFinish; DeviceStatusRunSuccess, checked further down,
        // belongs to the end of the whole task.
        EXPECT_EQ(step.map.value(Key::linkedTaskInfo).value<DownloadTaskInfo>().status, DeviceStatusFinish);
    }
    const QList<qint64> times = recorder.stepTimes();
    ASSERT_EQ(times.size(), 2);
    // Only a lower bound: a busy machine may stretch the gap but can't shorten it.
    EXPECT_GE(times.at(1) - times.at(0), 60);
    // Each word repeats a single byte, so these two checks hold whatever the byte order.
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x10, 4)), QByteArray::fromHex("11111111"));
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x20, 4)), QByteArray::fromHex("22222222"));

    EXPECT_EQ(finalStatuses().last(), DeviceStatusRunSuccess);
    ASSERT_EQ(recorder.finished.size(), 1);
    EXPECT_TRUE(recorder.finished[0].first);
    const QVariantMap end = recorder.finished[0].second;
    EXPECT_EQ(end.value(Key::linkedUuid).toString(), kUuid);
    EXPECT_TRUE(end.value(Key::showCmdFinishLog).toBool());
    // The end map still carries the task info but no step name, which tells the end of the task
    // apart from the result of a step.
    EXPECT_TRUE(end.contains(Key::linkedTaskInfo));
    EXPECT_FALSE(end.contains(Key::linkedStepInfo));
    EXPECT_EQ(recorder.endedUuid, kUuid);
    // The last two entries of the order log: the finish signal has to come before the ended
    // signal.
    EXPECT_EQ(recorder.order.mid(recorder.order.size() - 2), (QStringList{"finished", "ended"}));
    EXPECT_EQ(SimHidBus::instance().openHandles(), 0);
}

// One row per setting of the finish flag. The first step succeeds in both, so the flag alone
// decides whether the finish signal is sent.
struct EmptyListCase {
    const char *label;
    bool isEmitFinishSignal;
    bool expectFinished;
};

// Adds WithParamInterface rather than TestWithParam, which would bring in a second ::testing::Test
// base beside the one from LinkedTaskTest.
class LinkedEmptyListTest : public LinkedTaskTest, public ::testing::WithParamInterface<EmptyListCase>
{
};

// An empty list is a way to end the task without stopTask(): addCommands() returns false, and the
// task then goes by itself.
TEST_P(LinkedEmptyListTest, EndsTheTaskWithNoCommand)
{
    board.serveHid();
    LinkedOptions options;
    options.isEmitFinishSignal = GetParam().isEmitFinishSignal;
    LinkedDownloadTask *task = start({writeWords(0x10, "1")}, QStringLiteral("first"), options);
    // With the first step already counted, a step count that is still 1 at the end shows that the
    // empty list produced no step of its own.
    ASSERT_TRUE(waitSteps(1));
    EXPECT_FALSE(task->addCommands({}, board.handle, QStringLiteral("none")));
    ASSERT_TRUE(recorder.waitGone());

    const DownloadTaskInfo last = recorder.updates.last();
    // The end is reported as an update at 100 of 100 even when the finish signal is held back.
    EXPECT_EQ(last.status, DeviceStatusNoCommand);
    EXPECT_EQ(last.progress, 100);
    EXPECT_EQ(last.total, 100);
    EXPECT_EQ(recorder.steps.size(), 1);
    EXPECT_EQ(recorder.finished.size(), GetParam().expectFinished ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(FinishSignal, LinkedEmptyListTest,
                         ::testing::Values(EmptyListCase{"FinishSignalAsked", true, true},
                                           EmptyListCase{"QuietAfterSuccess", false, false}),
                         [](const ::testing::TestParamInfo<EmptyListCase> &info) { return info.param.label; });

// ListAfterAFailedStep runs the same failing list under the name "first" and gets false. Here the
// step name linkedStepInfoQueryCmd is what turns the failure into a success.
TEST_F(LinkedTaskTest, QueryStepCountsAsSuccessAndTheNextStepRuns)
{
    board.serveHid();
    // The device refuses the memory: the list fails.
    LinkedDownloadTask *task = start({writeWords(0x0, "1", QStringLiteral("0x99"))}, QStringLiteral("linkedStepInfoQueryCmd"));
    // This list leaves its OTP flag at the default. It must run and write its word although the
    // list before it was refused by the device.
    ASSERT_TRUE(task->addCommands({writeWords(0x30, "0x33333333")}, board.handle, QStringLiteral("next")));
    ASSERT_TRUE(waitSteps(2));
    task->stopTask();
    ASSERT_TRUE(recorder.waitGone());

    EXPECT_TRUE(recorder.steps.at(0).result);
    EXPECT_TRUE(recorder.steps.at(1).result);
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x30, 4)), QByteArray::fromHex("33333333"));
}

// The two flags are opposites: with the OTP query disabled the second list is expected not to run,
// with the query enabled it is.
struct AfterFailureCase {
    const char *label;
    bool isDisableOTPQuery;
    bool expectRun;
};

class LinkedAfterFailureTest : public LinkedTaskTest, public ::testing::WithParamInterface<AfterFailureCase>
{
};

// Without its own check a list inherits the previous step's failure.
TEST_P(LinkedAfterFailureTest, ListAfterAFailedStep)
{
    board.serveHid();
    LinkedDownloadTask *task = start({writeWords(0x0, "1", QStringLiteral("0x99"))}, QStringLiteral("first"));
    // The failure must be on record before the next list is queued, since its effect on that list
    // is what the test is about.
    ASSERT_TRUE(waitSteps(1));
    EXPECT_FALSE(recorder.steps.at(0).result);
    // The fifth argument is the one under test; the values before and after it are the same in
    // both cases.
    ASSERT_TRUE(task->addCommands({writeWords(0x40, "0x44444444")}, board.handle, QStringLiteral("second"), true,
                                  GetParam().isDisableOTPQuery, true));
    ASSERT_TRUE(waitSteps(2));
    task->stopTask();
    ASSERT_TRUE(recorder.waitGone());

    // A list that is held back still yields a step, with result false. That is why waitSteps(2)
    // returns in both cases and the memory has to show whether the write took place.
    EXPECT_EQ(recorder.steps.at(1).result, GetParam().expectRun);
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x40, 4)),
              GetParam().expectRun ? QByteArray::fromHex("44444444") : QByteArray::fromHex("00000000"));
    // The last step decides the end.
    ASSERT_EQ(recorder.finished.size(), 1);
    EXPECT_EQ(recorder.finished[0].first, GetParam().expectRun);
    EXPECT_EQ(finalStatuses().last(), GetParam().expectRun ? DeviceStatusRunSuccess : DeviceStatusFailed);
}

INSTANTIATE_TEST_SUITE_P(OtpCheck, LinkedAfterFailureTest,
                         ::testing::Values(AfterFailureCase{"CheckOff", true, false},
                                           AfterFailureCase{"CheckOn", false, true}),
                         [](const ::testing::TestParamInfo<AfterFailureCase> &info) { return info.param.label; });

// The map goes to stopTask() unchanged; speeds is the full list of line speeds the ROM is asked
// for, from the start of the task to its end.
struct EndSpeedCase {
    const char *label;
    QMap<QString, QString> endInfo;
    // Must not be empty: its last entry is also the speed at which the device has to come to rest.
    std::vector<uint32_t> speeds;
};

class LinkedEndSpeedTest : public LinkedTaskTest, public ::testing::WithParamInterface<EndSpeedCase>
{
};

// After a firmware load the device restarts by itself: no switch back.
TEST_P(LinkedEndSpeedTest, LineSpeedAtTheEnd)
{
    // The port is at 921600 from the start, so the first switch, to 921600, appears in each case.
    // Only the entry after it depends on the end info.
    board.serveUart(921600);
    LinkedDownloadTask *task = start({writeWords(0x10, "1")}, QStringLiteral("first"));
    ASSERT_TRUE(waitSteps(1));
    task->stopTask(GetParam().endInfo);
    ASSERT_TRUE(recorder.waitGone());
    EXPECT_EQ(board.configRteSpeeds(), GetParam().speeds);
    // The device switches once its answer is out.
    EXPECT_TRUE(waitFor([&] { return board.device.lineSpeed() == GetParam().speeds.back(); }));
}

// Just the text "1" holds back the return to 115200. "0", "true" and a missing key all give 921600
// followed by 115200.
INSTANTIATE_TEST_SUITE_P(
    EndInfo, LinkedEndSpeedTest,
    ::testing::Values(EndSpeedCase{"FirmwareLoaded", {{"isLoadBLFWCmd", "1"}}, {921600}},
                      EndSpeedCase{"NoFirmwareLoad", {{"isLoadBLFWCmd", "0"}}, {921600, 115200}},
                      EndSpeedCase{"OtherValue", {{"isLoadBLFWCmd", "true"}}, {921600, 115200}},
                      EndSpeedCase{"NoKey", {}, {921600, 115200}}),
    [](const ::testing::TestParamInfo<EndSpeedCase> &info) { return info.param.label; });

// The production build follows the port's new speed before the next list.
TEST_F(LinkedTaskTest, NewLineSpeedIsSetBeforeTheNextList)
{
    // At 115200 the first list needs no switch, so the speeds recorded at the end start with
    // 460800 and not with 115200.
    board.serveUart(115200);
    LinkedDownloadTask *task = start({writeWords(0x10, "0x01010101")}, QStringLiteral("first"));
    ASSERT_TRUE(waitSteps(1));
    // The new speed reaches the task through the port handle that is passed along with the list.
    ASSERT_TRUE(task->addCommands({writeWords(0x20, "0x02020202")}, board.portAt(460800), QStringLiteral("fast")));
    ASSERT_TRUE(waitSteps(2));
    // Read before stopTask(), because the end of the task puts the line back to 115200 and the
    // value would be lost.
    const uint32_t speedDuringSecondStep = board.device.lineSpeed();
    task->stopTask();
    ASSERT_TRUE(recorder.waitGone());

    EXPECT_EQ(speedDuringSecondStep, 460800u);
    EXPECT_TRUE(recorder.steps.at(1).result);
    EXPECT_EQ(recorder.steps.at(1).map.value(Key::linkedDeviceInfo).value<SerialPortInfo>().baudRate, 460800);
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x20, 4)), QByteArray::fromHex("02020202"));
    EXPECT_EQ(board.configRteSpeeds(), (std::vector<uint32_t>{460800, 115200}));
    EXPECT_TRUE(waitFor([&] { return board.device.lineSpeed() == 115200u; }));
}

TEST_F(LinkedTaskTest, RefusedLineSpeedEndsTheTaskWithoutTheList)
{
    board.serveUart(115200);
    LinkedDownloadTask *task = start({writeWords(0x10, "1")}, QStringLiteral("first"));
    // The first list has to be through before the fault is set, so that the refusal falls on the
    // speed change for the second list.
    ASSERT_TRUE(waitSteps(1));
    SimFaults faults;
    // From here on the device answers each speed change with a failure status.
    faults.statusForTag[SimTag::ConfigRte] = SimStatus::Failure;
    board.device.setFaults(faults);
    // True means only that the list was queued. The refusal comes later, when the task tries to
    // change the speed.
    ASSERT_TRUE(task->addCommands({writeWords(0x20, "0x02020202")}, board.portAt(460800), QStringLiteral("fast")));
    // Nobody calls stopTask() here: the refused speed must end the task by itself.
    ASSERT_TRUE(recorder.waitGone());

    // Unlike a list held back after a failed step, this one leaves no step result at all.
    EXPECT_EQ(recorder.steps.size(), 1);
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x20, 4)), QByteArray::fromHex("00000000"));
    EXPECT_EQ(board.device.lineSpeed(), 115200u);
    // The last step succeeded and the finish signal was asked for.
    ASSERT_EQ(recorder.finished.size(), 1);
    EXPECT_TRUE(recorder.finished[0].first);
}

TEST_F(LinkedTaskTest, RelaysCarryTheUuidAndArriveBeforeTheTaskGoes)
{
    board.serveHid();
    board.device.poke(kIlmId, 0x80, {1, 2, 3, 4});
    // The read feeds the data relay and the memory query feeds the memory relay, so one list
    // covers both.
    LinkedDownloadTask *task = start(
        {readBytes(0x80, 4), command(CmdQueryRte, {{"memory", "0x0"}})}, QStringLiteral("read"));
    // Stopping right after the start still lets the first list run to its end: one step and both
    // relays are expected below.
    task->stopTask();
    ASSERT_TRUE(recorder.waitGone());

    EXPECT_EQ(recorder.dataUuids, QStringList{kUuid});
    ASSERT_EQ(recorder.data_.size(), 1);
    EXPECT_EQ(recorder.data_.at(0), (QVector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(recorder.dataAddresses, QList<uint32_t>{0x80});
    EXPECT_EQ(recorder.memoryUuids, QStringList{kUuid});
    EXPECT_EQ(recorder.steps.size(), 1);
}

// The end is announced while the task still exists, and a list offered
// then is refused instead of being lost in a task that no longer runs.
TEST_F(LinkedTaskTest, ListOfferedAfterTheEndIsRefused)
{
    board.serveHid();
    LinkedDownloadTask *task = start({writeWords(0x10, "1")}, QStringLiteral("first"));
    // Turns null when the task is deleted, so the handler can tell a living task from a dangling
    // pointer.
    QPointer<LinkedDownloadTask> guard(task);
    // Stays at -1 if the signal never comes, which keeps a missing signal apart from a refusal (0)
    // and an acceptance (1).
    int offered = -1;
    // With recorder as the context object the handler runs in the recorder's thread, not in the
    // one that emits the signal.
    QObject::connect(task, &LinkedDownloadTask::signalLinkedTaskEnded, &recorder, [&](QString, quintptr address) {
        ASSERT_FALSE(guard.isNull());
        // The address serves as an identity to compare; it is never turned back into a pointer.
        EXPECT_EQ(address, quintptr(guard.data()));
        offered = guard->addCommands({writeWords(0x20, "1")}, board.handle, QStringLiteral("late")) ? 1 : 0;
    });
    task->stopTask();
    ASSERT_TRUE(recorder.waitGone());
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(recorder.steps.size(), 1);
}

// The GUI thread only queues: it does not wait for the step under way.
TEST_F(LinkedTaskTest, QueuingDoesNotWaitForTheRunningStep)
{
    board.serveHid();
    SimFaults faults;
    // The answer to the write takes 400 ms, so the first step is still under way while the two
    // calls below are timed against a limit of 100 ms.
    faults.responseDelayForTag[SimTag::WriteMemory] = 400;
    board.device.setFaults(faults);
    LinkedDownloadTask *task = start({writeWords(0x10, "1")}, QStringLiteral("slow"));
    // Waits until the command is reported as running; otherwise the calls could be timed before
    // the step has begun.
    ASSERT_TRUE(pumpUntil([&] {
        return !recorder.updates.isEmpty() && recorder.updates.last().status == DeviceStatusRunCommand;
    }));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(task->addCommands({writeWords(0x20, "2")}, board.handle, QStringLiteral("next")));
    task->stopTask();
    EXPECT_LT(timer.elapsed(), 100);
    // Still no step result, so both calls did return while the first step was running.
    EXPECT_TRUE(recorder.steps.isEmpty());
    ASSERT_TRUE(recorder.waitGone());
}

TEST_F(LinkedTaskTest, StopWakesAnIdleTask)
{
    board.serveHid();
    LinkedOptions options;
    // A task that slept out its interval would take up to 60 s to notice the stop. The 10 s limit
    // below can be met only if stopTask() wakes it.
    options.pollMs = 60000;
    LinkedDownloadTask *task = start({writeWords(0x10, "1")}, QStringLiteral("first"), options);
    ASSERT_TRUE(waitSteps(1));
    QElapsedTimer timer;
    timer.start();
    task->stopTask();
    ASSERT_TRUE(recorder.waitGone(20000));
    EXPECT_LT(timer.elapsed(), 10000);
}

} // namespace
} // namespace taskstest
