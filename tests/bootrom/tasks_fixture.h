/*
 * Gives the task tests simulated boards, a recorder for task signals and short builders for
 * commands. A test first has a Board serve UART or HID, which fills the handle and type that a
 * task is built with. The recorder must watch the task before startTask hands it to the global
 * pool, where it runs on a worker thread. Its signals reach the recorder only while the test pumps
 * its event loop, which pumpUntil and waitGone do. Once waitGone succeeds the task is deleted and
 * its reports can be compared with the device's memory. Board and recorder have to outlive the
 * task.
 */
#ifndef KVN_TEST_TASKS_FIXTURE_H
#define KVN_TEST_TASKS_FIXTURE_H

// Download tasks against simulated devices: boards served over pseudo
// terminals or the hidapi double, and a recorder in the test's (GUI) thread
// that receives every task signal queued, as the run controller does.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "downloadtask.h"
#include "linkeddownloadtask.h"
#include "qtprinters.h"
#include "romcmd_link.h"
#include "runner_fixture.h"
#include "simdevice.h"
#include "simhidbus.h"
#include "simptyserver.h"
#include "stagedownloadtask.h"
#include "taskresultkeys.h"

namespace taskstest {

using romcmdtest::kIlmId;
using romcmdtest::kNorBase;
using romcmdtest::kNorId;
using romcmdtest::kOtpId;
using romcmdtest::toQt;
using romcmdtest::waitFor;
using runnertest::command;
using runnertest::kAllTags;

// Runs the event loop until done() or the time-out.
template <typename Predicate>
bool pumpUntil(Predicate done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // Checked after the condition, so a condition that already holds succeeds without running
        // the loop at all.
        if (timer.elapsed() > timeoutMs)
            return false;
        // A running event loop, as in the program: queued signals and
        // deferred deletions are delivered in the order they were posted.
        QEventLoop loop;
        // Ends each round after about 2 ms, so the condition is looked at again even if no event
        // arrives.
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// One simulated device and the handle a task gets for it.
struct Board {
    // A failed ASSERT leaves only this function, and the handle then stays empty. The path is read
    // after the start because the record is built from the running server.
    void serveUart(int baudRate = 115200)
    {
        type = DeviceUart;
        pty = std::make_unique<SimPtyServer>(device);
        ASSERT_TRUE(pty->start()) << pty->errorString();
        pty->setIdleCompletionMs(kSimLoadQuietMs);
        SerialPortInfo port;
        port.portName = pty->slavePath();
        port.baudRate = baudRate;
        // Task reports carry this text as their device id, so tests compare against it to see
        // whose report they got.
        id = port.portName;
        handle = QVariant::fromValue(port);
    }

    void serveHid()
    {
        // Shared by all boards in the process, so each gets a path of its own on the common bus,
        // even if boards are created on several threads.
        static std::atomic<int> counter{0};
        type = DeviceUsbHid;
        hidPath = "/dev/hidraw-tasks-" + std::to_string(++counter);
        // The bus is a single instance, so this setting isn't limited to the one board.
        SimHidBus::instance().setIdleCompletionMs(kSimLoadQuietMs);
        SimHidBus::instance().attach(hidPath, romcmdtest::kVendorId, romcmdtest::kProductId, device);
        UsbInfo usb;
        usb.devicePath = QString::fromStdString(hidPath);
        usb.instanceId = usb.devicePath;
        id = usb.devicePath;
        handle = QVariant::fromValue(usb);
    }

    // The same port record at another line speed (as the production view
    // hands it after the operator changed the speed).
    QVariant portAt(int baudRate) const
    {
        // Works on a copy and leaves the board's own handle as it was. It makes sense for a UART
        // board only: the handle of a HID board holds another type and would give a default
        // record.
        SerialPortInfo port = handle.value<SerialPortInfo>();
        port.baudRate = baudRate;
        return QVariant::fromValue(port);
    }

    // The server is stopped and the bus entry removed while the device still exists. The bus
    // outlives the board, so an entry left behind would point to a device that is gone.
    ~Board()
    {
        if (pty)
            pty->stop();
        if (!hidPath.empty())
            SimHidBus::instance().detach(hidPath);
    }

    std::vector<uint8_t> hostTags() const { return device.hostTags(); }
    std::vector<uint32_t> configRteSpeeds() const { return device.configRteSpeeds(); }

    // Declared before the server that refers to it, so it is destroyed after it.
    SimDevice device;
    std::unique_ptr<SimPtyServer> pty;
    std::string hidPath;
    QString id;
    QVariant handle;
    EDeviceType type = DeviceNone;
};

// Everything one task reported, in the order the GUI thread received it.
class TaskRecorder : public QObject
{
public:
    struct Step {
        QString uuid;
        int step = -1;
        bool result = false;
        QVariantMap map;
    };

    // Step times count from the creation of the recorder, not from the start of the task; only
    // differences between them say something about the task.
    TaskRecorder() { clock.start(); }

    template <typename Task>
    void watchCommon(Task *task)
    {
        // Becomes null when the task is deleted, which is what waitGone looks for.
        this->task = task;
        // The recorder is the context object and lives in the test's thread, so a signal emitted
        // by a pool thread is queued and the lambda runs here. That is why these lists need no
        // lock.
        connect(task, &RomCmd::DownloadCmd::callbackDownloadTaskUpdate, this,
                [this](QString id, DownloadTaskInfo info) {
                    ids << id;
                    updates << info;
                    order << QStringLiteral("update:%1").arg(info.status);
                });
        connect(task, &RomCmd::DownloadCmd::signalAddLogs, this,
                [this](QString line, LogLevel level) { logs << qMakePair(line, level); });
        connect(task, &RomCmd::DownloadCmd::signalRunStarted, this, [this](bool show) {
            runStarted << show;
            order << QStringLiteral("started");
        });
        connect(task, &RomCmd::DownloadCmd::signalRunFinished, this, [this](bool result, QVariantMap map) {
            finished << qMakePair(result, map);
            order << QStringLiteral("finished");
        });
        connect(task, &RomCmd::RunnableDownloadCmd::signalTaskEnded, this, [this]() {
            ++endedCount;
            order << QStringLiteral("ended");
        });
    }

    void watch(RomCmd::DownloadTask *task) { watchCommon(task); }

    // The type of the pointer picks the overload, so a task has to be passed as its own class for
    // its extra signals to be recorded.
    void watch(RomCmd::StageDownloadTask *task)
    {
        watchCommon(task);
        connect(task, &RomCmd::StageDownloadTask::signalUpdateLoadingProgressStatus, this, [this](bool show) {
            loadingProgress << show;
            order << QStringLiteral("loadingProgress");
        });
    }

    void watch(RomCmd::LinkedDownloadTask *task)
    {
        watchCommon(task);
        connect(task, &RomCmd::LinkedDownloadTask::signalLinkedStepFinished, this,
                [this](QString uuid, int step, bool result, QVariantMap map) {
                    steps << Step{uuid, step, result, map};
                    order << QStringLiteral("step");
                });
        connect(task, &RomCmd::LinkedDownloadTask::signalLinkedMemoryDataReadFinished, this,
                [this](QString uuid, uint32_t address, QVector<uint8_t> data) {
                    dataUuids << uuid;
                    dataAddresses << address;
                    data_ << data;
                });
        connect(task, &RomCmd::LinkedDownloadTask::signalLinkedRomMemoryQueried, this,
                [this](QString uuid, uint32_t start, uint32_t end, uint32_t unit, uint32_t size) {
                    memoryUuids << uuid;
                    memories << QList<uint32_t>{start, end, unit, size};
                });
        connect(task, &RomCmd::LinkedDownloadTask::signalLinkedTaskEnded, this,
                [this](QString uuid, quintptr address) {
                    endedUuid = uuid;
                    endedAddress = address;
                });
        // Runs in the pool thread: when each step ended, by the worker's clock.
        connect(
            task, &RomCmd::LinkedDownloadTask::signalLinkedStepFinished, task,
            [this](QString, int, bool, QVariantMap) {
                // This lambda runs directly in the emitting thread, unlike the queued ones, so it
                // shares the list with the test's thread and has to lock.
                QMutexLocker locker(&stepTimesMutex);
                stepTimesMs << clock.elapsed();
            },
            Qt::DirectConnection);
    }

    // Waits until the task has ended and has been deleted.
    bool waitGone(int timeoutMs = 15000)
    {
        // Deletion is posted after the task's last signals, so once it has been seen the recorded
        // lists are complete.
        return pumpUntil([this] { return task.isNull(); }, timeoutMs);
    }

    QList<int> statuses() const
    {
        QList<int> out;
        for (const DownloadTaskInfo &info : updates)
            out << info.status;
        return out;
    }

    // Returns a copy made under the lock, so the caller can read it while the worker still adds
    // times.
    QList<qint64> stepTimes()
    {
        QMutexLocker locker(&stepTimesMutex);
        return stepTimesMs;
    }

    QPointer<QObject> task;
    QStringList ids;
    QList<DownloadTaskInfo> updates;
    QList<QPair<QString, LogLevel>> logs;
    QList<bool> runStarted;
    QList<QPair<bool, QVariantMap>> finished;
    QList<bool> loadingProgress;
    QList<Step> steps;
    QStringList dataUuids;
    QList<uint32_t> dataAddresses;
    QList<QVector<uint8_t>> data_;
    QStringList memoryUuids;
    QList<QList<uint32_t>> memories;
    QString endedUuid;
    quintptr endedAddress = 0;
    // A counter and not a flag, so that an end reported twice shows.
    int endedCount = 0;
    // One list across the different signals, because the separate lists can't tell whether an
    // update came before or after the finish.
    QStringList order;

    QElapsedTimer clock;
    QMutex stepTimesMutex;
    QList<qint64> stepTimesMs;
};

// Starts a task the way the run controller does.
inline void startTask(QRunnable *task)
{
    // If all pool threads are busy, the task waits in the queue until one is free.
    QThreadPool::globalInstance()->start(task, 0);
}

// Room in the global pool for a number of tasks that hold their thread.
inline void reservePoolThreads(int count)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    // Only ever raises the limit, and it stays raised for the rest of the process. For 10 tasks
    // the pool gets at least 12 threads, two of them for other work.
    if (pool->maxThreadCount() < count + 2)
        pool->setMaxThreadCount(count + 2);
}

// The address is passed on as hex text: 0x104 becomes "0x104".
inline DownloadCommand writeWords(uint32_t address, const QString &words, const QString &memoryId = "0x0")
{
    return command(CmdWriteMemory, {{"memoryId", memoryId}, {"address", QString::number(address, 16).prepend("0x")},
                                    {"word", words}});
}

// The address goes in as hex but the length as decimal: 0x100 and 8 become "0x100" and "8". The
// memory is fixed to "0x0", the default of writeWords.
inline DownloadCommand readBytes(uint32_t address, int length)
{
    return command(CmdReadMemory, {{"memoryId", "0x0"}, {"address", QString::number(address, 16).prepend("0x")},
                                   {"length", QString::number(length)}});
}

} // namespace taskstest

#endif // KVN_TEST_TASKS_FIXTURE_H
