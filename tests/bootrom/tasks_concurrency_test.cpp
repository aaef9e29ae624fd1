// Many devices at once: plain, stage and linked tasks on simulated devices
// over pseudo terminals (and USB-HID) run side by side on the global pool,
// each reporting only about its own device and programming only its own
// memory.

#include "tasks_fixture.h"

#include <array>

namespace taskstest {
namespace {

using RomCmd::DownloadTask;
using RomCmd::LinkedDownloadTask;
using RomCmd::StageDownloadTask;

// Boards 0 to 7 are served over UART, 8 and 9 over HID. Tests for UART alone therefore just stop
// at kUartBoards.
constexpr int kUartBoards = 8;
constexpr int kHidBoards = 2;

// A word that no other board and salt in these tests shares, so data written to the wrong device
// is recognised. Board 3 with salt 1 gives 0xa0000301.
QString wordFor(int board, int salt = 0)
{
    return QStringLiteral("0x%1").arg(uint(0xA0000000u | uint(board) << 8 | uint(salt)), 8, 16, QLatin1Char('0'));
}

// The same value as wordFor, laid out as the device stores it, low byte first: board 3 with salt 1
// gives 01 03 00 a0. Both functions must be changed together.
QByteArray bytesFor(int board, int salt = 0)
{
    const uint32_t value = 0xA0000000u | uint32_t(board) << 8 | uint32_t(salt);
    QByteArray out(4, 0);
    for (int i = 0; i < 4; ++i)
        out[i] = char(value >> (8 * i));
    return out;
}

class ManyDevicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runnertest::selectTestSoc(QStringLiteral("0x20000"), 128);
        for (int i = 0; i < kUartBoards + kHidBoards; ++i) {
            boards[i] = std::make_unique<Board>();
            // Odd boards run at 921600 and even ones at 115200, so neighbouring tasks use
            // different speeds at the same time.
            if (i < kUartBoards)
                boards[i]->serveUart(i % 2 ? 921600 : 115200);
            else
                boards[i]->serveHid();
            recorders[i] = std::make_unique<TaskRecorder>();
        }
    }

    // The 30 seconds apply to each board in turn and not to all together. Waiting for one board
    // also pumps the signals of the others.
    bool waitAllGone(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (!recorders[i]->waitGone(30000))
                return false;
        }
        return true;
    }

    // An empty list passes, so the callers check separately that reports arrived.
    void expectOwnReportsOnly(int i)
    {
        for (const QString &id : recorders[i]->ids)
            EXPECT_EQ(id, boards[i]->id) << "board " << i;
    }

    // Declared before the recorders, so the boards outlive them.
    std::array<std::unique_ptr<Board>, kUartBoards + kHidBoards> boards;
    std::array<std::unique_ptr<TaskRecorder>, kUartBoards + kHidBoards> recorders;
};

TEST_F(ManyDevicesTest, PlainTasksProgramEachDeviceWithItsOwnList)
{
    const int count = kUartBoards + kHidBoards;
    for (int i = 0; i < count; ++i) {
        auto *task = new DownloadTask(boards[i]->handle, boards[i]->type,
                                      {writeWords(0x100, wordFor(i)), writeWords(0x104, wordFor(i, 1)),
                                       readBytes(0x100, 8)});
        // Has to come before the start, or the first signals would be lost. Nobody deletes the
        // task here; waitAllGone waits until it has disappeared.
        recorders[i]->watch(task);
        startTask(task);
    }
    ASSERT_TRUE(waitAllGone(count));

    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // The two writes lie next to each other, so one look at 8 bytes covers both.
        EXPECT_EQ(toQt(boards[i]->device.peek(kIlmId, 0x100, 8)), bytesFor(i) + bytesFor(i, 1));
        ASSERT_EQ(recorders[i]->finished.size(), 1);
        EXPECT_TRUE(recorders[i]->finished[0].first);
        EXPECT_EQ(recorders[i]->updates.last().status, DeviceStatusFinish);
        EXPECT_EQ(recorders[i]->updates.last().commandCount, 3);
        expectOwnReportsOnly(i);
        // Boards that ran at 921600 must be back at 115200 for the next task. This is polled, as
        // the device may switch a little after the task has ended.
        EXPECT_TRUE(waitFor([&] { return boards[i]->device.lineSpeed() == 115200u; }));
    }
}

TEST_F(ManyDevicesTest, StageTasksFollowEachDevicesLifecycle)
{
    // The two lists differ in address, value and number of commands, so memory and reports both
    // tell which one ran.
    const QList<DownloadCommand> open{writeWords(0x10, "0x0A0A0A0A"), writeWords(0x14, "0x0A0A0A0A")};
    const QList<DownloadCommand> close{writeWords(0x20, "0x0C0C0C0C")};
    for (int i = 0; i < kUartBoards; ++i) {
        // Boards 0, 3 and 6 get lifecycle 8 and must take the close list; the others get 3 and
        // take the open list.
        boards[i]->device.setLifecycle(i % 3 == 0 ? 8 : 3);
        auto *task = new StageDownloadTask(boards[i]->handle, boards[i]->type, open, close);
        recorders[i]->watch(task);
        startTask(task);
    }
    ASSERT_TRUE(waitAllGone(kUartBoards));

    for (int i = 0; i < kUartBoards; ++i) {
        SCOPED_TRACE(i);
        const bool isClose = i % 3 == 0;
        // The address of the list that was not chosen has to be still zero, which shows that only
        // one of them ran.
        EXPECT_EQ(toQt(boards[i]->device.peek(kIlmId, 0x10, 4)),
                  isClose ? QByteArray(4, 0) : QByteArray::fromHex("0a0a0a0a"));
        EXPECT_EQ(toQt(boards[i]->device.peek(kIlmId, 0x20, 4)),
                  isClose ? QByteArray::fromHex("0c0c0c0c") : QByteArray(4, 0));
        const DownloadTaskInfo last = recorders[i]->updates.last();
        EXPECT_EQ(last.status, DeviceStatusRunSuccess);
        // The index runs on across both lists, the count does not: the single close command is
        // number 3, after two open ones, yet the count is 1.
        EXPECT_EQ(last.commandIndex, isClose ? 3 : 2);
        EXPECT_EQ(last.commandCount, isClose ? 1 : 2);
        ASSERT_EQ(recorders[i]->finished.size(), 1);
        EXPECT_TRUE(recorders[i]->finished[0].first);
        expectOwnReportsOnly(i);
    }
}

TEST_F(ManyDevicesTest, LinkedTasksRunTheirStepsSideBySide)
{
    const int count = kUartBoards + kHidBoards;
    // A linked task keeps its thread between steps. With too few threads the later tasks would not
    // start until an earlier one stopped, and the wait for all second steps would fail.
    reservePoolThreads(count);
    // The tasks are deleted behind the test's back, and a QPointer turns null when that happens.
    std::array<QPointer<LinkedDownloadTask>, kUartBoards + kHidBoards> tasks;
    for (int i = 0; i < count; ++i) {
        auto *task = new LinkedDownloadTask(boards[i]->handle, boards[i]->type, QStringLiteral("uuid-%1").arg(i),
                                            {writeWords(0x200, wordFor(i))}, QStringLiteral("first"), true, false,
                                            false, true);
        task->setPollInterval(10);
        recorders[i]->watch(task);
        tasks[i] = task;
        startTask(task);
    }
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(tasks[i]->addCommands({writeWords(0x204, wordFor(i, 2))}, boards[i]->handle, "second"));
    // Both steps must have been reported before any task is stopped, so that the stop can't
    // overtake a second step.
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(pumpUntil([&] { return recorders[i]->steps.size() == 2; }, 30000)) << i;
    for (int i = 0; i < count; ++i)
        tasks[i]->stopTask();
    ASSERT_TRUE(waitAllGone(count));

    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // The first step wrote 0x200 and the second 0x204, so the 8 bytes prove that both reached
        // this board.
        EXPECT_EQ(toQt(boards[i]->device.peek(kIlmId, 0x200, 8)), bytesFor(i) + bytesFor(i, 2));
        const QList<TaskRecorder::Step> &steps = recorders[i]->steps;
        ASSERT_EQ(steps.size(), 2);
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(steps.at(s).uuid, QStringLiteral("uuid-%1").arg(i));
            // Steps count from 0, in the order in which their commands were handed over.
            EXPECT_EQ(steps.at(s).step, s);
            EXPECT_TRUE(steps.at(s).result);
        }
        EXPECT_EQ(recorders[i]->endedUuid, QStringLiteral("uuid-%1").arg(i));
        expectOwnReportsOnly(i);
        EXPECT_TRUE(waitFor([&] { return boards[i]->device.lineSpeed() == 115200u; }));
    }
}

} // namespace
} // namespace taskstest
