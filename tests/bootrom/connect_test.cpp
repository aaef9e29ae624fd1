// The connect test of the device run controller (develop build) against
// simulated devices over both transports.

#include "connect_fixture.h"

using namespace connecttest;

namespace {

// Each TEST_P of this suite runs once per device type; the parameter goes straight to addDevice.
class ConnectBothTransports : public ConnectTest, public ::testing::WithParamInterface<EDeviceType>
{
};

// Becomes the end of the test name, where GoogleTest accepts only letters, digits and underscores
// and needs each name to be unique.
std::string transportName(const ::testing::TestParamInfo<EDeviceType> &info)
{
    return info.param == DeviceUart ? "Uart" : "UsbHid";
}

INSTANTIATE_TEST_SUITE_P(Transports, ConnectBothTransports, ::testing::Values(DeviceUart, DeviceUsbHid),
                         transportName);

// The mask ROM takes the firmware, leaves, comes back as the firmware and
// answers the supported-command query.
TEST_P(ConnectBothTransports, MaskRomIsLoadedWithFirmwareAndComesBackAsIt)
{
    SimUnit &unit = addDevice(GetParam());
    // Life cycle 4 selects the unsigned file while the load type is FwLoadByLifeCycle; 5 would
    // select the signed one.
    unit.device.setLifecycle(4);
    connectTest(unit);

    // On a timeout the collected log is printed, which shows how far the test got.
    ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
    EXPECT_EQ(batchResults, std::vector<bool>{true});
    ASSERT_EQ(testResults.size(), 1u);
    EXPECT_EQ(testResults[0], std::make_pair(unit.id, true));

    EXPECT_EQ(unit.device.loadImageCount(), 1);
    EXPECT_EQ(loadedImage(unit), unsignedImage);  // life cycle 4: unsigned
    EXPECT_EQ(unit.device.romVersion(), "F1.2.3");

    // The device says "V1.0" and the log shows three parts, V1.0.0. One line with V and one with F
    // prove that the version was read once before the load and once after the restart.
    EXPECT_EQ(countLines("Rom version: V1.0.0, Soc revision: A1.1.0 life cycle: 4"), 1);
    EXPECT_EQ(countLines("Rom version: F1.2.3, Soc revision: A1.1.0 life cycle: 4"), 1);
    EXPECT_EQ(countLines("Find bootloader firmware and load...Times: 1"), 1);
    // The id is the hex form of the eight bytes that firmwareImage put at offset 144.
    EXPECT_EQ(countLines("load firmware: kvn7a00_kvn7b00_blfw_unsigned.bin fedcba9876543210"), 1);
    EXPECT_EQ(levelOf("Waiting for the device to restart! Please don't operate the device!"), LogWarning);
    EXPECT_EQ(countLines("Query ROM commands..."), 1);
    EXPECT_EQ(countLines(kGiveUpLine), 0);

    // The firmware supports the newer commands; the finished test's record
    // carries that, and nothing of the test is left behind.
    EXPECT_TRUE(batchMaps[0].value("romSupportCmds").toBool());
    // Polled rather than checked at once, since the batch result alone does not show that the
    // record and its timer are gone.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return ui->connectTests().isEmpty() && ui->connectTimerCount() == 0; }, 5000));
}

TEST_P(ConnectBothTransports, RunningFirmwareIsOnlyAskedForItsCommands)
{
    SimUnit &unit = addDevice(GetParam());
    // A version starting with F counts as running firmware, so the load is skipped and the test
    // goes straight to the command query.
    unit.device.setRomVersion("F2.0.1");
    connectTest(unit);

    ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
    EXPECT_EQ(batchResults, std::vector<bool>{true});
    EXPECT_EQ(unit.device.loadImageCount(), 0);
    EXPECT_EQ(countLinesStarting("Find bootloader firmware"), 0);
    EXPECT_EQ(countLines("Query ROM commands..."), 1);
}

// The mask ROM still answers after every load: three loads, then the test
// goes on without firmware.
TEST_P(ConnectBothTransports, ThreeFailedLoadsEndWithoutFirmware)
{
    SimUnit &unit = addDevice(GetParam());
    // After each load the device returns with a V version, so to the controller it is still the
    // mask ROM and the load did not take.
    unit.device.setFirmwareVersion("V1.0");
    connectTest(unit);

    // More time than usual, because three loads and three restarts have to fit in.
    ASSERT_TRUE(waitForBatchResults(1, 30000)) << allLines().join("\n").toStdString();
    // Giving up on the firmware is no failure: the test still ends with true.
    EXPECT_EQ(batchResults, std::vector<bool>{true});
    EXPECT_EQ(unit.device.loadImageCount(), 3);
    EXPECT_EQ(countLinesStarting("Find bootloader firmware and load...Times: "), 3);
    // With three such lines in total, one ending in 3 shows that the attempts are numbered up to
    // the limit.
    EXPECT_EQ(countLines("Find bootloader firmware and load...Times: 3"), 1);
    EXPECT_EQ(levelOf("Try to load firmware failed!"), LogWarning);
    // Only a device that answers as firmware is asked for its commands, and this one never does.
    EXPECT_EQ(countLines("Query ROM commands..."), 0);
}

// A device that answers neither as mask ROM nor as firmware ends its test
// with an error and frees its link.
TEST_P(ConnectBothTransports, UnknownRomVersionEndsTheTestWithAnError)
{
    SimUnit &unit = addDevice(GetParam());
    // Neither V nor F in front, so it fits neither branch; the log shows it padded to X3.0.0.
    unit.device.setRomVersion("X3.0");
    connectTest(unit);

    ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
    // Unlike missing firmware or failed loads, an unknown version fails both the batch result and
    // the connect test itself.
    EXPECT_EQ(batchResults, std::vector<bool>{false});
    ASSERT_EQ(testResults.size(), 1u);
    EXPECT_FALSE(testResults[0].second);
    EXPECT_EQ(levelOf("Unknown ROM version: X3.0.0! The device answers neither as mask ROM nor as bootloader "
                      "firmware."),
              LogError);
    EXPECT_EQ(unit.device.loadImageCount(), 0);
    EXPECT_TRUE(ui->connectTests().isEmpty());
}

TEST_F(ConnectTest, MissingFirmwareIsAWarningAndTheTestGoesOn)
{
    struct Case {
        const char *label;
        QString removePath;  // relative to the application folder
        QString line;
    };
    // The order matters: the first case deletes a file inside the folder, the second the folder
    // with what is left in it. Reversed, there would be no file left to remove.
    const Case cases[] = {
        {"no file", kBlfwFolder + "/" + kUnsignedName,
         "Cannot locate bootloader firmware path: " + appFolder.filePath(kBlfwFolder + "/" + kUnsignedName)},
        {"no folder", kBlfwFolder,
         "Cannot locate bootloader firmware folder path: " + appFolder.filePath(kBlfwFolder)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = appFolder.filePath(c.removePath);
        if (QFileInfo(path).isDir())
            ASSERT_TRUE(QDir(path).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(path));
        batchResults.clear();
        logs.clear();

        // A new device for each case, with the life cycle left at its default. The expected paths
        // rely on that default selecting the unsigned file.
        SimUnit &unit = addDevice(DeviceUart);
        connectTest(unit);
        ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
        EXPECT_EQ(batchResults, std::vector<bool>{true});
        EXPECT_EQ(levelOf(c.line), LogWarning) << allLines().join("\n").toStdString();
        EXPECT_EQ(unit.device.loadImageCount(), 0);
    }
}

TEST_F(ConnectTest, FirmwareFileChoice)
{
    struct Case {
        const char *label;
        int fwLoadType;
        uint32_t lifecycle;
        bool expectSigned;
    };
    // The first two rows differ only in life cycle, 4 against 5, and get different files. In the
    // last two the load type alone decides.
    const Case cases[] = {
        {"life cycle 4 by life cycle", AppConfigInfo::FwLoadByLifeCycle, 4, false},
        {"life cycle 5 by life cycle", AppConfigInfo::FwLoadByLifeCycle, 5, true},
        {"always unsigned", AppConfigInfo::FwLoadUnsigned, 9, false},
        {"always signed", AppConfigInfo::FwLoadSigned, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Changes a process-wide setting; SetUp puts it back for the next test.
        AppConfigInfo::instance().fwLoadType = c.fwLoadType;
        batchResults.clear();
        SimUnit &unit = addDevice(DeviceUsbHid);
        unit.device.setLifecycle(c.lifecycle);
        connectTest(unit);
        ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
        // The two images differ from their first byte, 's' against 'u', so equality proves both
        // the right choice and a complete transfer.
        EXPECT_EQ(loadedImage(unit), c.expectSigned ? signedImage : unsignedImage);
    }
}

// A firmware file too short for a commit id is still loaded.
TEST_F(ConnectTest, ShortFirmwareIsLoadedWithAnEmptyCommitId)
{
    // 100 bytes end before offset 144, where the id would start, so the id argument has no effect.
    const QByteArray shortImage = firmwareImage(100, QByteArray(), 'x');
    // Opening for writing truncates, so nothing of the 1100-byte image from SetUp remains behind
    // the short one.
    writeFirmware(kUnsignedName, shortImage);
    SimUnit &unit = addDevice(DeviceUsbHid);
    connectTest(unit);
    ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
    // 00000090 is 144 in hexadecimal, the offset of the commit id.
    EXPECT_EQ(countLines("Read address length error! Address offset: 00000090"), 1);
    // The space at the end stays where the id would follow; the whole line is compared, so it
    // counts.
    EXPECT_EQ(countLines("load firmware: kvn7a00_kvn7b00_blfw_unsigned.bin "), 1);
    EXPECT_EQ(loadedImage(unit), shortImage);
}

// Revisions order by their numbers, not as text: 0.10.0 is later than 0.9.0.
TEST_F(ConnectTest, MinimalSocRevisionDecidesWhetherFirmwareIsLoaded)
{
    CommonInfo::instance()->socInfoList[0].minSocRevision = "0.10.0";
    struct Case {
        const char *revision;
        bool loads;
    };
    // As text "0.9.0" would sort after "0.10.0" and be loaded. The second row equals the limit and
    // loads, so the limit is inclusive. The leading letter takes no part in the comparison.
    const Case cases[] = {{"A0.9.0", false}, {"A0.10.0", true}, {"A1.2.0", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        batchResults.clear();
        logs.clear();
        SimUnit &unit = addDevice(DeviceUsbHid);
        unit.device.setSocRevision(c.revision);
        connectTest(unit);
        ASSERT_TRUE(waitForBatchResults(1)) << allLines().join("\n").toStdString();
        // A revision that is too old skips only the firmware; the connect test still succeeds.
        EXPECT_EQ(batchResults, std::vector<bool>{true});
        EXPECT_EQ(unit.device.loadImageCount(), c.loads ? 1 : 0);
        EXPECT_EQ(countLines("Current soc revision is less than minimal soc revision: 0.10.0"), c.loads ? 0 : 1);
    }
}

TEST(ConnectVersionOrder, ComparesNumbersPartByPart)
{
    struct Case {
        const char *left;
        const char *right;
        int sign;
    };
    // Missing parts count as zero: "1.0" equals "1.0.0", and an empty text equals "0.0.0". "2.0.0"
    // against "10.0.0" would come out the other way round as text.
    const Case cases[] = {
        {"0.10.0", "0.9.0", 1}, {"0.9.0", "0.10.0", -1}, {"1.0.0", "1.0.0", 0}, {"1.0", "1.0.0", 0},
        {"2.0.0", "10.0.0", -1}, {"1.2.3", "1.2.4", -1}, {"", "0.0.0", 0}, {"0.0.1", "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
        const int result = RomCmd::compareVersionNumbers(c.left, c.right);
        // Only the sign is compared, so the function may return any positive or negative number.
        EXPECT_EQ(result > 0 ? 1 : (result < 0 ? -1 : 0), c.sign);
    }
}

TEST(ConnectFirmwareNames, FolderAndFilesFollowTheSocEntry)
{
    // The folder keeps its capitals while the file names are in lower case. These results must
    // agree with the folder and file constants of the fixture, or the controller would not find
    // what SetUp wrote.
    EXPECT_EQ(RomCmd::bootLoaderFirmwareSocName("KVN7A00/KVN7B00"), "KVN7A00_KVN7B00");
    EXPECT_EQ(RomCmd::bootLoaderFirmwareFileName("KVN7A00/KVN7B00", true), "kvn7a00_kvn7b00_blfw_signed.bin");
    // An entry without a slash is used as it is, apart from the lower case.
    EXPECT_EQ(RomCmd::bootLoaderFirmwareFileName("KVN5A00", false), "kvn5a00_blfw_unsigned.bin");
}

}  // namespace
