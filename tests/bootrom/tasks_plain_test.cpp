// The one-list download task: what it sends, what it reports and in which
// order, the line speed around a run, and its end.

#include "tasks_fixture.h"

namespace taskstest {
namespace {

// Each TEST_P below runs once over the serial port and once over HID, with the same expectations
// unless it asks for the transport.
class PlainTaskTest : public ::testing::TestWithParam<ESimTransport>
{
protected:
    void SetUp() override
    {
        runnertest::selectTestSoc(QStringLiteral("0x20000"), 128);
        if (GetParam() == ESimTransport::Uart)
            board.serveUart();
        else
            board.serveHid();
        // Without this a list could be turned down because the ROM lacks one of its commands,
        // before the behaviour under test is reached.
        board.device.setRomSupportedCommands(kAllTags);
    }

    // Returns once the task is gone. A failed ASSERT in here leaves only this helper, not the
    // test, so the tests check sizes again before they index the records.
    void run(const QList<DownloadCommand> &list)
    {
        auto *task = new RomCmd::DownloadTask(board.handle, board.type, list);
        recorder.watch(task);
        startTask(task);
        ASSERT_TRUE(recorder.waitGone());
    }

    Board board;
    TaskRecorder recorder;
};

TEST_P(PlainTaskTest, RunsTheListAndReportsInOrder)
{
    // Words are read as hex with or without 0x and stored low byte first: 11223344 becomes 44 33
    // 22 11, and 0xA0B0C0D0 becomes D0 C0 B0 A0.
    run({writeWords(0x100, "11223344,0xA0B0C0D0"), readBytes(0x100, 8)});

    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x100, 8)), QByteArray::fromHex("44332211d0c0b0a0"));
    EXPECT_EQ(recorder.order.first(), QStringLiteral("started"));
    EXPECT_EQ(recorder.order.mid(recorder.order.size() - 2), (QStringList{"finished", "ended"}));
    EXPECT_EQ(recorder.runStarted, QList<bool>{true});
    ASSERT_EQ(recorder.finished.size(), 1);
    EXPECT_TRUE(recorder.finished[0].first);
    EXPECT_TRUE(recorder.finished[0].second.value(RomCmd::TaskResultKey::showCmdFinishLog).toBool());
    // This key is reserved for a run that had nothing to do; EmptyListSucceedsWithoutCommands
    // expects it to be set.
    EXPECT_FALSE(recorder.finished[0].second.contains(RomCmd::TaskResultKey::noCommandExecuted));
    for (const QString &id : recorder.ids)
        EXPECT_EQ(id, board.id);
    // Command 1 and 2 start (progress 0 of 0), then the list finishes.
    QList<int> indices;
    // A command may send further updates while it runs. The test for a total of 0 keeps just the
    // start of each, and the index counts from 1.
    for (const DownloadTaskInfo &info : recorder.updates) {
        if (info.status == DeviceStatusRunCommand && info.total == 0)
            indices << info.commandIndex;
    }
    EXPECT_EQ(indices, (QList<int>{1, 2}));
    // This task closes with DeviceStatusFinish, where the linked and the stage task end with
    // DeviceStatusRunSuccess.
    EXPECT_EQ(recorder.updates.last().status, DeviceStatusFinish);
    EXPECT_EQ(recorder.updates.last().commandCount, 2);
    // The handle count belongs to the simulated HID bus and says nothing about the serial port.
    if (GetParam() == ESimTransport::Hid) {
        EXPECT_EQ(SimHidBus::instance().openHandles(), 0);
    }
}

TEST_P(PlainTaskTest, EmptyListSucceedsWithoutCommands)
{
    // Empties the log so that the comparison below sees only the packets of this run.
    board.device.clearWireLog();
    run({});
    ASSERT_EQ(recorder.finished.size(), 1);
    EXPECT_TRUE(recorder.finished[0].first);
    EXPECT_TRUE(recorder.finished[0].second.value(RomCmd::TaskResultKey::noCommandExecuted).toBool());
    EXPECT_TRUE(recorder.finished[0].second.value(RomCmd::TaskResultKey::showCmdFinishLog).toBool());
    // Only the supported-command query went out.
    EXPECT_EQ(board.hostTags(), std::vector<uint8_t>{SimTag::QueryRte});
}

TEST_P(PlainTaskTest, LockedOtpWordStopsTheListBeforeItRuns)
{
    board.device.setOtpWord(0, 0x1);  // lock bit 0: words 0 to 3
    board.device.clearWireLog();
    // The first write is allowed and the second aims at OTP word 2, inside the locked group. The
    // check has to cover the whole list up front, or the first write would already have gone out.
    run({writeWords(0x200, "1"), writeWords(2, "0x5", "0x20000")});

    ASSERT_FALSE(recorder.updates.isEmpty());
    EXPECT_EQ(recorder.updates.last().status, DeviceStatusOtpHardLocked);
    // The list holds only writes, so the command type reported here is that of the check and not
    // of a list entry.
    EXPECT_EQ(recorder.updates.last().commandType, CmdReadMemory);
    ASSERT_EQ(recorder.finished.size(), 1);
    EXPECT_FALSE(recorder.finished[0].first);
    for (uint8_t tag : board.hostTags())
        EXPECT_NE(tag, SimTag::WriteMemory);
    EXPECT_EQ(board.device.otpWord(2), 0u);
}

TEST_P(PlainTaskTest, EraseListRunsWithoutProgress)
{
    run({command(CmdEraseRegion, {{"memoryId", "0x10000"}, {"address", "0x80000000"}, {"length", "4096"}})});
    // The flag sent with the run start is false for an erase, where RunsTheListAndReportsInOrder
    // gets true for its write and read.
    EXPECT_EQ(recorder.runStarted, QList<bool>{false});
    ASSERT_EQ(recorder.finished.size(), 1);
    EXPECT_TRUE(recorder.finished[0].first);
}

INSTANTIATE_TEST_SUITE_P(Transports, PlainTaskTest, ::testing::Values(ESimTransport::Uart, ESimTransport::Hid),
                         runnertest::transportName);

// A port set to another speed: the ROM is switched before the run and back
// to 115200 afterwards, and the list itself runs at the port's speed.
TEST(PlainTaskUartTest, RaisesAndRestoresTheLineSpeed)
{
    Board board;
    board.serveUart(921600);
    TaskRecorder recorder;
    auto *task = new RomCmd::DownloadTask(board.handle, board.type, {writeWords(0x10, "0x12345678")});
    recorder.watch(task);
    startTask(task);
    ASSERT_TRUE(recorder.waitGone());

    // Exactly two switches: one up before the list and one down after it.
    EXPECT_EQ(board.configRteSpeeds(), (std::vector<uint32_t>{921600, 115200}));
    EXPECT_TRUE(waitFor([&] { return board.device.lineSpeed() == 115200u; }));
    // Stored low byte first: 0x12345678 reads back as 78 56 34 12.
    EXPECT_EQ(toQt(board.device.peek(kIlmId, 0x10, 4)), QByteArray::fromHex("78563412"));
    ASSERT_EQ(recorder.finished.size(), 1);
    EXPECT_TRUE(recorder.finished[0].first);
}

} // namespace
} // namespace taskstest
