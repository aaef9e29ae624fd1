// The wait for a device that restarts into loaded firmware, several devices
// at once, and the line speed of connect tests on serial ports.

#include "connect_fixture.h"

using namespace connecttest;

namespace {

bool waitForLine(const std::function<int()> &count, int n, int timeoutMs = 10000)
{
    return QTest::qWaitFor([&]() { return count() >= n; }, timeoutMs);
}

class ConnectRestart : public ConnectTest
{
protected:
    RomCmd::DeviceConnectTestInfo onlyRecord() const
    {
        const auto records = ui->connectTests();
        EXPECT_EQ(records.size(), 1);
        return records.isEmpty() ? RomCmd::DeviceConnectTestInfo() : records.first();
    }
};

TEST_F(ConnectRestart, SerialPortThatStaysAwayIsGivenUpOnItsFifthPoll)
{
    SimUnit &unit = addDevice(DeviceUart, 600000);
    connectTest(unit);

    ASSERT_TRUE(waitForLine([&]() { return countLines(kGiveUpLine); }, 1)) << allLines().join("\n").toStdString();
    QTest::qWait(200);  // no further polls once given up
    EXPECT_EQ(countLines(kGiveUpLine), 1);
    EXPECT_EQ(levelOf(kGiveUpLine), LogError);
    EXPECT_EQ(countLines("Refresh UART: "), 5);
    // Ports the system lists are named with "/dev/" in front.
    EXPECT_EQ(countLines("Detect UART: /dev/ttyS-not-ours"), 4);
    EXPECT_EQ(overlayHidden, 1);
    EXPECT_TRUE(batchResults.empty());
    // The record stays, without a timer, until the device is tested again.
    EXPECT_EQ(onlyRecord().status, DeviceStatusLoadingRomFirmware);
    EXPECT_EQ(onlyRecord().connectCnt, 1);
    EXPECT_EQ(ui->connectTimerCount(), 0);

}

TEST_F(ConnectRestart, UsbDeviceLateBackIsGivenUpThenRetestedOnArrival)
{
    ui->setRestartWaitIntervals(40, 150);
    SimUnit &unit = addDevice(DeviceUsbHid, 800);
    connectTest(unit);

    ASSERT_TRUE(waitForLine([&]() { return countLines(kGiveUpLine); }, 1)) << allLines().join("\n").toStdString();
    EXPECT_EQ(overlayHidden, 1);
    EXPECT_EQ(ui->connectTimerCount(), 0);
    EXPECT_EQ(onlyRecord().status, DeviceStatusLoadingRomFirmware);

    // Its return restarts the test at once; it comes back as the firmware.
    ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
    EXPECT_EQ(batchResults, std::vector<bool>{true});
    EXPECT_EQ(countLines(kGiveUpLine), 1);
    EXPECT_EQ(unit.device.loadImageCount(), 1);
    EXPECT_EQ(unit.device.romVersion(), "F1.2.3");
}

// Each serial port waits on its own count: polls of a port that never comes
// back do not use up the polls of another.
TEST_F(ConnectRestart, EachSerialPortKeepsItsOwnGiveUpCount)
{
    ui->setRestartWaitIntervals(70, 3000);
    SimUnit &lost = addDevice(DeviceUart, 600000);
    connectTest(lost);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return ui->connectTimerCount() == 1 && !ui->hasOpenLinkedTask(ui->connectTests().firstKey()); }, 10000));

    ui->setRestartWaitIntervals(50, 3000);
    SimUnit &slow = addDevice(DeviceUart, 180);
    connectTest(slow);

    ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
    EXPECT_EQ(batchResults, std::vector<bool>{true});
    ASSERT_EQ(testResults.size(), 1u);
    EXPECT_EQ(testResults[0], std::make_pair(slow.id, true));
    EXPECT_EQ(slow.device.romVersion(), "F1.2.3");

    ASSERT_TRUE(waitForLine([&]() { return countLines(kGiveUpLine); }, 1));
    QTest::qWait(200);
    EXPECT_EQ(countLines(kGiveUpLine), 1);
}

TEST_F(ConnectRestart, SeveralDevicesAtOnce)
{
    QThreadPool::globalInstance()->setMaxThreadCount(qMax(8, QThreadPool::globalInstance()->maxThreadCount()));
    std::vector<SimUnit *> started;
    for (EDeviceType type : {DeviceUart, DeviceUsbHid, DeviceUart, DeviceUsbHid})
        started.push_back(&addDevice(type));
    for (SimUnit *unit : started)
        connectTest(*unit);

    ASSERT_TRUE(waitForBatchResults(started.size(), 30000)) << allLines().join("\n").toStdString();
    EXPECT_EQ(batchResults, std::vector<bool>(started.size(), true));
    QStringList finished;
    for (const auto &result : testResults)
        finished << result.first;
    for (SimUnit *unit : started) {
        SCOPED_TRACE(unit->id.toStdString());
        EXPECT_EQ(unit->device.loadImageCount(), 1);
        EXPECT_EQ(unit->device.romVersion(), "F1.2.3");
        EXPECT_EQ(finished.count(unit->id), 1);
    }
    EXPECT_TRUE(QTest::qWaitFor([&]() { return ui->connectTests().isEmpty() && ui->connectTimerCount() == 0; }, 5000));
}

// A serial port configured for 460800 is tested and loaded at 115200; the
// record keeps 460800 and reports it with the result.
TEST_F(ConnectRestart, SerialConnectTestRunsAt115200)
{
    SimUnit &unit = addDevice(DeviceUart);
    SerialPortInfo port = unit.handle.value<SerialPortInfo>();
    port.baudRate = 460800;
    unit.handle = QVariant::fromValue(port);
    QVariant reported;
    QObject::connect(ui.get(), &RomCmd::RomUiMode::signalDeviceConnectTestFinished,
                     [&](const QVariant &info, EDeviceType, bool, const QVariantMap &) { reported = info; });
    connectTest(unit);

    ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
    EXPECT_EQ(batchResults, std::vector<bool>{true});
    EXPECT_EQ(unit.device.loadImageCount(), 1);
    for (const SimBytes &payload : unit.device.hostUnits())
        EXPECT_NE(payload.empty() ? 0 : payload[0], SimTag::ConfigRte) << "no line-speed change expected";
    EXPECT_EQ(unit.device.lineSpeed(), 115200u);
    const SerialPortInfo result = reported.value<SerialPortInfo>();
    EXPECT_EQ(result.baudRate, 460800);
    EXPECT_TRUE(result.isRomSupportNewCommands);
}

}  // namespace
