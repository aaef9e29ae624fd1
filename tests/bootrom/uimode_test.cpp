// The device run controller's own work: linked tasks under identifiers,
// their ends, the progress relay and the device list.

#include "connect_fixture.h"
#include "postedevents.h"

#include "devicethreadlimit.h"

using namespace connecttest;

namespace {

class UiModeTest : public ConnectTest
{
protected:
    void SetUp() override
    {
        ConnectTest::SetUp();
        QObject::connect(ui.get(), &RomCmd::RomUiMode::signalLinkedStepFinished,
                         [this](const QString &uuid, int step, bool result, const QVariantMap &) {
                             steps.push_back({uuid, step, result});
                         });
        QObject::connect(ui.get(), &RomCmd::RomUiMode::signalRunFinished,
                         [this](bool result, const QVariantMap &) { runResults.push_back(result); });
    }

    struct Step {
        QString uuid;
        int step;
        bool result;
        bool operator==(const Step &o) const { return uuid == o.uuid && step == o.step && result == o.result; }
    };
    std::vector<Step> steps;
    std::vector<bool> runResults;
};

QList<DownloadCommand> bootStatusQuery()
{
    return {DownloadCommand(CmdQueryRte, {{DownloadParamKey::rteId, "3"}})};
}

TEST_F(UiModeTest, ListsUnderOneIdentifierRunAsStepsOfOneTask)
{
    SimUnit &unit = addDevice(DeviceUsbHid);
    ui->slotDeviceLinkedDownloadTask(unit.handle, unit.type, "view-1", bootStatusQuery(), "step-a");
    ui->slotDeviceLinkedDownloadTask(unit.handle, unit.type, "view-1", bootStatusQuery(), "step-b");
    ASSERT_TRUE(QTest::qWaitFor([&]() { return steps.size() >= 2; }, 10000));
    EXPECT_EQ(steps[0], (Step{"view-1", 0, true}));
    EXPECT_EQ(steps[1], (Step{"view-1", 1, true}));
    EXPECT_TRUE(ui->hasOpenLinkedTask("view-1"));
    // A view's own task is not a connect test: its steps lead nowhere else.
    EXPECT_TRUE(batchResults.empty());
    EXPECT_TRUE(testResults.empty());

    ui->slotLinkedCommandsEndSend("view-1", {});
    EXPECT_FALSE(ui->hasOpenLinkedTask("view-1"));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !runResults.empty(); }, 10000));
    EXPECT_EQ(runResults, std::vector<bool>{true});
}

// A task that ended on its own frees its identifier: the next list opens a
// new task instead of being handed to the one that is gone.
TEST_F(UiModeTest, TaskThatEndedOnItsOwnFreesItsIdentifier)
{
    SimUnit &unit = addDevice(DeviceUart);
    ui->slotDeviceLinkedDownloadTask(unit.handle, unit.type, "view-2", bootStatusQuery(), "step-a");
    ASSERT_TRUE(QTest::qWaitFor([&]() { return steps.size() >= 1; }, 10000));
    ui->slotDeviceLinkedDownloadTask(unit.handle, unit.type, "view-2", {}, "empty");  // ends the task
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !ui->hasOpenLinkedTask("view-2"); }, 10000));

    ui->slotDeviceLinkedDownloadTask(unit.handle, unit.type, "view-2", bootStatusQuery(), "step-again");
    ASSERT_TRUE(QTest::qWaitFor([&]() { return steps.size() >= 2; }, 10000));
    EXPECT_EQ(steps[1], (Step{"view-2", 0, true}));  // step 0 of a new task
    ui->slotLinkedCommandsEndSend("view-2", {});
}

// Ending a connect test's task keeps its record (and timer) only while a
// firmware load waits for the device to restart.
TEST_F(UiModeTest, EndOfALinkedTaskKeepsTheRecordOnlyForAFirmwareLoad)
{
    struct Case {
        const char *label;
        QMap<QString, QString> endInfo;
        bool keeps;
    };
    const Case cases[] = {
        {"load pending", {{"isLoadBLFWCmd", "1"}}, true},
        {"no load", {{"isLoadBLFWCmd", "0"}}, false},
        {"other value", {{"isLoadBLFWCmd", "true"}}, false},
        {"no key", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        SimUnit &unit = addDevice(DeviceUsbHid);
        SimFaults slow;
        slow.responseDelayMs = 200;
        unit.device.setFaults(slow);
        connectTest(unit);
        const auto records = ui->connectTests();
        ASSERT_EQ(records.size(), 1);
        const QString uuid = records.firstKey();
        ASSERT_TRUE(ui->hasOpenLinkedTask(uuid));

        ui->slotLinkedCommandsEndSend(uuid, c.endInfo);
        EXPECT_FALSE(ui->hasOpenLinkedTask(uuid));
        EXPECT_EQ(ui->connectTests().contains(uuid), c.keeps);
        EXPECT_EQ(ui->connectTimerCount(), c.keeps ? 1 : 0);
        // The step that was running still reports; nothing follows from it.
        ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
        ASSERT_TRUE(kvntest::waitForPostedEvents());
        EXPECT_TRUE(batchResults.empty());
        // Drop what is left for the next case.
        for (const QString &left : ui->connectTests().keys())
            ui->slotLinkedCommandsEndSend(left, {});
        batchResults.clear();
        testResults.clear();
    }
}

// A USB device announced again while its test's task still runs starts its
// test over; the old task is ended, not left holding a pool thread.
TEST_F(UiModeTest, UsbArrivalDuringAStepStartsOverAndEndsTheOldTask)
{
    SimUnit &unit = addDevice(DeviceUsbHid);
    unit.device.setRomVersion("F1.0");
    SimFaults slow;
    slow.responseDelayMs = 150;
    unit.device.setFaults(slow);
    connectTest(unit);
    const QString first = ui->connectTests().firstKey();
    ASSERT_TRUE(ui->hasOpenLinkedTask(first));

    emit ui->detector()->signalUpdateUsbDevice(unit.handle.value<UsbInfo>(), true);
    EXPECT_FALSE(ui->hasOpenLinkedTask(first));
    ASSERT_EQ(ui->connectTests().size(), 1);
    EXPECT_NE(ui->connectTests().firstKey(), first);

    // Both links talked to one device at once here, so only the outcome's
    // arrival is certain, not its value; no task may be left over. The old
    // task ends after its step, which may first wait out a command's time-out
    // when the two links' answers crossed.
    ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([]() { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 20000));
    EXPECT_EQ(batchResults.size(), 1u);
}

// Views see the connect test's state in place of the linked task's own
// status; the device list keeps the task's own status. A plain run reaches
// the views unchanged and leaves the device list alone.
TEST_F(UiModeTest, ProgressRelayShowsConnectStatusAndListKeepsTaskStatus)
{
    SimUnit &unit = addDevice(DeviceUsbHid);
    DeviceListInfo::instance()->addDevice(unit.handle.value<UsbInfo>());
    std::vector<std::pair<int, int>> seen;  // shown status, listed status
    QObject::connect(ui.get(), &RomCmd::RomUiMode::callbackDownloadTaskUpdate,
                     [&](const QString &id, const DownloadTaskInfo &info) {
                         if (id == unit.id)
                             seen.push_back({info.status, DeviceListInfo::instance()->usbList[0].status});
                     });
    connectTest(unit);
    ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
    bool shownLoading = false;
    for (const auto &s : seen) {
        shownLoading = shownLoading || s.first == DeviceStatusLoadingRomFirmware;
        EXPECT_NE(s.second, DeviceStatusLoadingRomFirmware);
        EXPECT_NE(s.second, DeviceStatusQueryRomVersion);
    }
    EXPECT_TRUE(shownLoading);

    // The connect test's last reports are in before the plain run starts.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    ASSERT_TRUE(kvntest::waitForPostedEvents());
    seen.clear();
    DeviceListInfo::instance()->updateDeviceStatus(DeviceUsbHid, unit.id, DeviceStatusDetected);
    ui->slotDeviceDownloadTask(unit.handle, unit.type, bootStatusQuery());
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !runResults.empty(); }, 10000));
    // Every report of the plain run is in.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    ASSERT_TRUE(kvntest::waitForPostedEvents());
    ASSERT_FALSE(seen.empty());
    for (const auto &s : seen)
        EXPECT_EQ(s.second, DeviceStatusDetected);
}

TEST_F(UiModeTest, StartedFlagDecidesWhetherNewPortsAreTested)
{
    QSignalSpy terminate(ui.get(), &RomCmd::RomUiMode::signalTerminate);
    SimUnit &listed = addDevice(DeviceUsbHid);
    listed.device.setRomVersion("F1.0");
    DeviceListInfo::instance()->addDevice(listed.handle.value<UsbInfo>());

    // Not started: a new port is only listed.
    SimUnit &port = addDevice(DeviceUart);
    port.device.setRomVersion("F1.0");
    ui->slotNewSerialPort(port.handle.value<SerialPortInfo>());
    EXPECT_EQ(DeviceListInfo::instance()->portList.size(), 1);
    EXPECT_TRUE(ui->connectTests().isEmpty());

    // Starting tests every listed device.
    ui->slotDownloadStarted(true);
    EXPECT_EQ(ui->connectTests().size(), 2);
    ASSERT_TRUE(waitForBatchResults(2)) << allLines().join("\n").toStdString();

    // Started: a new port is tested at once.
    SimUnit &late = addDevice(DeviceUart);
    late.device.setRomVersion("F1.0");
    ui->slotNewSerialPort(late.handle.value<SerialPortInfo>());
    EXPECT_EQ(ui->connectTests().size(), 1);
    ASSERT_TRUE(waitForBatchResults(3));
    EXPECT_EQ(batchResults, std::vector<bool>(3, true));

    EXPECT_EQ(terminate.count(), 0);
    ui->slotDownloadStarted(false);
    EXPECT_EQ(terminate.count(), 1);
    EXPECT_FALSE(ui->isStarted());

    // A departing port leaves the list.
    emit ui->detector()->signalUpdatePortDevice(port.id, false);
    EXPECT_EQ(DeviceListInfo::instance()->portList.size(), 1);
    EXPECT_EQ(DeviceListInfo::instance()->portList[0].portName, late.id);
}

// A command list counts as running from its start until its task has
// closed the link; an open link whose task waits idle for its next list does
// not, and ending the open links lets that task go.
TEST_F(UiModeTest, CommandListRunsWhileAListIsUnderWayNotWhileALinkWaits)
{
    SimUnit &unit = addDevice(DeviceUart);
    SimFaults slow;
    slow.responseDelayMs = 150;
    unit.device.setFaults(slow);
    EXPECT_FALSE(ui->isCommandListRunning());

    ui->slotDeviceDownloadTask(unit.handle, unit.type, bootStatusQuery());
    EXPECT_TRUE(ui->isCommandListRunning());
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !runResults.empty(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !ui->isCommandListRunning(); }, 5000));

    ui->slotDeviceLinkedDownloadTask(unit.handle, unit.type, "view-3", bootStatusQuery(), "step-a");
    EXPECT_TRUE(ui->isCommandListRunning());
    ASSERT_TRUE(QTest::qWaitFor([&]() { return steps.size() >= 1; }, 10000));
    // Parked: the link stays open and its pool thread busy, yet no list runs.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !ui->isCommandListRunning(); }, 5000));
    EXPECT_TRUE(ui->hasOpenLinkedTask("view-3"));
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 1);

    // The next list of the link counts again until its step is over.
    ui->slotDeviceLinkedDownloadTask(unit.handle, unit.type, "view-3", bootStatusQuery(), "step-b");
    EXPECT_TRUE(ui->isCommandListRunning());
    ASSERT_TRUE(QTest::qWaitFor([&]() { return steps.size() >= 2; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !ui->isCommandListRunning(); }, 5000));

    ui->endOpenLinkedTasks();
    EXPECT_FALSE(ui->hasOpenLinkedTask("view-3"));
    EXPECT_TRUE(QTest::qWaitFor([]() { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 5000));
    EXPECT_FALSE(ui->isCommandListRunning());
}

// The pool's limit for device work, whatever the PC's core count.
TEST(DeviceThreadLimitTest, DoesNotFollowTheCoreCount)
{
    for (int cores : {1, 2, 4, 8, 16, 63, 64, 65, 256}) {
        SCOPED_TRACE(cores);
        EXPECT_GE(RomCmd::deviceThreadLimit(cores), 64);
        EXPECT_GE(RomCmd::deviceThreadLimit(cores), cores);
    }
    EXPECT_EQ(RomCmd::deviceThreadLimit(4), RomCmd::deviceThreadLimit(16));
}

// Puts the global pool's limit back when a test changed it.
class PoolLimitGuard
{
public:
    PoolLimitGuard() : saved(QThreadPool::globalInstance()->maxThreadCount()) {}
    ~PoolLimitGuard() { QThreadPool::globalInstance()->setMaxThreadCount(saved); }

private:
    int saved;
};

// Making a controller gives the global pool the device limit, so a PC whose
// core count Qt's default follows still runs every device at once.
TEST_F(UiModeTest, MakingAControllerSizesTheGlobalPoolForDevices)
{
    PoolLimitGuard guard;
    QThreadPool::globalInstance()->setMaxThreadCount(2);
    RomCmd::RomUiMode another;
    EXPECT_GE(QThreadPool::globalInstance()->maxThreadCount(), RomCmd::MinDeviceThreads);
}

// A linked task holds its pool thread until it is ended. With the sizing of
// a 2-core PC and two links open, a command for a third device still runs
// instead of waiting in the pool's queue until a link ends.
TEST_F(UiModeTest, TwoOpenLinksOnATwoCorePcDoNotHoldBackTheNextCommand)
{
    PoolLimitGuard guard;
    RomCmd::sizeDeviceThreadPool(QThreadPool::globalInstance(), 2);
    SimUnit &first = addDevice(DeviceUart);
    SimUnit &second = addDevice(DeviceUsbHid);
    SimUnit &third = addDevice(DeviceUart);
    for (SimUnit *unit : {&first, &second, &third})
        unit->device.setRomVersion("F1.0");
    ui->slotDeviceLinkedDownloadTask(first.handle, first.type, "link-1", bootStatusQuery(), "step-a");
    ui->slotDeviceLinkedDownloadTask(second.handle, second.type, "link-2", bootStatusQuery(), "step-a");
    ASSERT_TRUE(QTest::qWaitFor([&]() { return steps.size() >= 2; }, 10000));
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 2);

    ui->slotDeviceDownloadTask(third.handle, third.type, bootStatusQuery());
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !runResults.empty(); }, 10000))
        << "the command waited for a link to end";
    EXPECT_EQ(runResults, std::vector<bool>{true});
    EXPECT_TRUE(ui->hasOpenLinkedTask("link-1"));
    EXPECT_TRUE(ui->hasOpenLinkedTask("link-2"));
    ui->endOpenLinkedTasks();
    EXPECT_TRUE(QTest::qWaitFor([]() { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 5000));
}

}  // namespace
