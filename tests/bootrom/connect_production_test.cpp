// The connect test in the production build: after a successful test the
// production command list chosen by the life cycle runs on the device.

#include "connect_fixture.h"

using namespace connecttest;

namespace {

// Lists that leave their own trace in the log: the boot status record for
// the Open list, the last-command record for the Close list.
DownloadCommand queryRecord(const char *rteId)
{
    return DownloadCommand(CmdQueryRte, {{DownloadParamKey::rteId, rteId}});
}

class ConnectProduction : public ConnectTest
{
protected:
    void SetUp() override
    {
        ConnectTest::SetUp();
        SettingConfig::instance()->model.openCommands = {queryRecord("3")};
        SettingConfig::instance()->model.closeCommands = {queryRecord("2")};
        QObject::connect(ui.get(), &RomCmd::RomUiMode::signalAddLogs, [this](const QString &line, LogLevel) {
            if (line.contains("Last Boot Status Info"))
                ++openListRuns;
            if (line.contains("Last Command Status Info"))
                ++closeListRuns;
        });
    }

    int openListRuns = 0;
    int closeListRuns = 0;
};

TEST_F(ConnectProduction, LifeCycleChoosesTheListAndTheFirmware)
{
    struct Case {
        const char *label;
        EDeviceType type;
        uint32_t lifecycle;
        bool open;
    };
    const Case cases[] = {
        {"uart, life cycle 4", DeviceUart, 4, true},
        {"usb, life cycle 4", DeviceUsbHid, 4, true},
        {"usb, life cycle 5", DeviceUsbHid, 5, false},
        {"uart, life cycle 0x20", DeviceUart, 0x20, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        batchResults.clear();
        testResults.clear();
        logs.clear();
        openListRuns = closeListRuns = 0;
        SimUnit &unit = addDevice(c.type);
        unit.device.setLifecycle(c.lifecycle);
        connectTest(unit);

        ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
        EXPECT_EQ(batchResults, std::vector<bool>{true});
        // The connect test is reported once, before the list; the list's own
        // end is reported only as the batch result.
        ASSERT_EQ(testResults.size(), 1u);
        EXPECT_TRUE(testResults[0].second);
        EXPECT_EQ(countLines("Run batch commands life cycle: " + QString::number(c.lifecycle)), 1);
        EXPECT_EQ(openListRuns, c.open ? 1 : 0);
        EXPECT_EQ(closeListRuns, c.open ? 0 : 1);
        EXPECT_EQ(loadedImage(unit), c.open ? unsignedImage : signedImage);
        EXPECT_TRUE(QTest::qWaitFor([&]() { return ui->connectTests().isEmpty(); }, 5000));
    }
}

// Missing firmware is only a warning: the list runs on the mask ROM.
TEST_F(ConnectProduction, ListRunsOnTheMaskRomWithoutFirmware)
{
    ASSERT_TRUE(QDir(appFolder.filePath(kBlfwFolder)).removeRecursively());
    SimUnit &unit = addDevice(DeviceUsbHid);
    connectTest(unit);
    ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
    EXPECT_EQ(batchResults, std::vector<bool>{true});
    EXPECT_EQ(openListRuns, 1);
    EXPECT_EQ(unit.device.loadImageCount(), 0);
}

TEST_F(ConnectProduction, FailingListEndsTheSequenceWithFalse)
{
    // A read-memory without its parameters fails before anything is sent.
    SettingConfig::instance()->model.openCommands = {DownloadCommand(CmdReadMemory, {})};
    SimUnit &unit = addDevice(DeviceUart);
    connectTest(unit);
    ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
    EXPECT_EQ(batchResults, std::vector<bool>{false});
    ASSERT_EQ(testResults.size(), 1u);
    EXPECT_TRUE(testResults[0].second);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return ui->connectTests().isEmpty(); }, 5000));
}

// While a run is on, an arriving USB device of the selected SoC is listed
// and tested at once; another vendor's device is ignored.
TEST_F(ConnectProduction, ArrivingDeviceOfTheSocIsListedAndTestedDuringARun)
{
    ui->slotDownloadStarted(true);
    SimUnit &unit = addDevice(DeviceUsbHid);
    UsbInfo foreign = unit.handle.value<UsbInfo>();
    foreign.devicePath = "/dev/hidraw-foreign";
    foreign.vendorId = 0x1234;
    emit ui->detector()->signalUpdateUsbDevice(foreign, true);
    emit ui->detector()->signalUpdateUsbDevice(unit.handle.value<UsbInfo>(), true);

    ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
    EXPECT_EQ(batchResults, std::vector<bool>{true});
    ASSERT_EQ(DeviceListInfo::instance()->usbList.size(), 1);
    EXPECT_EQ(DeviceListInfo::instance()->usbList[0].devicePath, unit.id);
    EXPECT_EQ(openListRuns, 1);

    // Leaving while not under test drops it from the list.
    emit ui->detector()->signalUpdateUsbDevice(unit.handle.value<UsbInfo>(), false);
    EXPECT_TRUE(DeviceListInfo::instance()->usbList.isEmpty());
    ui->slotDownloadStarted(false);
}

}  // namespace
