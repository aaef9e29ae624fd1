// The OTP tab against simulated devices on pseudo terminals, through the run
// controller: read with a locked secret group, Write with random words,
// re-read and compare, a re-read the device stops early, a refresh during a
// read, a synced stage run on two devices and a write the device refuses.
#include "otptab_device_fixture.h"
#include "otptab_fixture.h"

#include "deviceio.h"
#include "simdevice.h"
#include "simptyserver.h"

using namespace otptest;

namespace {
const QString kSuccess = QStringLiteral("Check word value finished! Result: Success");
const QString kFailure = QStringLiteral("Check word value finished! Result: Failure");


class OtpTabDeviceTest : public OtpTabTest
{
protected:
    void SetUp() override
    {
        OtpTabTest::SetUp();
        pty = std::make_unique<SimPtyServer>(device);
        ASSERT_TRUE(pty->start());
        rig = std::make_unique<TabRunRig>(tab.get(), &logs);
        rig->usePort(pty->slavePath());
    }

    void TearDown() override
    {
        rig.reset();
        tab.reset();
        if (pty)
            pty->stop();
    }

    // A refresh during a read may meet the earlier link's last batch on the
    // port (both open it); a short command time-out bounds how long such a
    // collided exchange of the link waits before it fails.
    QByteArray configIni() const override { return "[Base]\nLanguage=1\nCmdTimeout=3000\n"; }

    bool waitForLink(const QString &uuid, int timeoutMs = 20000) { return rig->waitForLink(uuid, timeoutMs); }

    // Write with both questions answered Yes; true once the compare has
    // given its result.
    bool writeAndCompare()
    {
        kvntest::ScriptedDialogs dialogs({"Yes", "Yes"});
        tab->slotWriteBtnClicked();
        return QTest::qWaitFor([&] { return hasLog(LogInfo, kSuccess) || hasLog(LogError, kFailure); }, 30000) &&
               rig->waitForRead();
    }

    SimDevice device;
    std::unique_ptr<SimPtyServer> pty;
    std::unique_ptr<TabRunRig> rig;
};

}  // namespace

TEST_F(OtpTabDeviceTest, ReadSkipsTheLockedSecretGroup)
{
    device.setOtpWord(0, 0x8);  // group 3 (words 12 to 15) locked
    device.setOtpWord(12, 0xdead);
    device.setOtpWord(16, 0x1234);
    device.setOtpWord(127, 0xffffffff);
    tab->slotRefreshBtnClicked();
    const QString uuid = tab->currentLinkUuid();
    ASSERT_TRUE(waitForLink(uuid)) << logs.join('\n').toStdString();
    ASSERT_EQ(tab->readWords().size(), 128);
    EXPECT_EQ(tab->readWords().at(0), 0x8u);
    EXPECT_FALSE(tab->readWords().at(12).has_value());
    EXPECT_EQ(tab->readWords().at(16), 0x1234u);
    EXPECT_EQ(tab->readWords().at(127), 0xffffffffu);
    EXPECT_TRUE(tab->currentLinkUuid().isEmpty());
}

TEST_F(OtpTabDeviceTest, WriteThenRereadComparesWithTheDrawnRandomWords)
{
    QVector<OTPWordModel> group = fixedWords({0x5, 0});
    group[1].isRandom = true;
    DevelopViews::OtpWriteMap map;
    map.insert(40, group);
    map.insert(0, fixedWords({0x2}));  // locks words 4 to 7, which stay untouched
    tab->importDateToOTPWriteMap("words", map, {});

    QStringList draws;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        logs.clear();
        kvntest::ScriptedDialogs dialogs({"Yes", "Yes"});
        tab->slotWriteBtnClicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return hasLog(LogInfo, "Check word value finished! Result: Success") ||
                                                 hasLog(LogError, "Check word value finished! Result: Failure"); },
                                    30000))
            << logs.join('\n').toStdString();
        EXPECT_TRUE(hasLog(LogInfo, "Check word value finished! Result: Success")) << logs.join('\n').toStdString();
        const uint32_t drawn = tab->writeMap().value(40).at(1).value;
        EXPECT_EQ(device.otpWord(41) & drawn, drawn);
        EXPECT_EQ(device.otpWord(40), 0x5u);
        draws << runs.last()[1].params.value("word");
        ASSERT_TRUE(waitForLink(tab->currentLinkUuid()));
    }
    EXPECT_NE(draws[0], draws[1]);  // each Write draws again
}

TEST_F(OtpTabDeviceTest, SecondRefreshDuringAReadLeavesNoOpenLink)
{
    tab->slotRefreshBtnClicked();
    const QString first = tab->currentLinkUuid();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tab->readWords().isEmpty(); }, 20000));
    tab->slotRefreshBtnClicked();
    const QString second = tab->currentLinkUuid();
    EXPECT_NE(first, second);
    // The query a task sends before it opens its link runs with the
    // protocol's default time-out, which the configured command time-out
    // does not shorten: when it collides with the first task's last batch,
    // the second read starts only once that time-out has passed.
    ASSERT_TRUE(waitForLink(second, int(RomCmd::DeviceIO::kDefaultTimeoutMs) + 20000));
    EXPECT_FALSE(rig->ui.hasOpenLinkedTask(first));
    EXPECT_FALSE(rig->ui.hasOpenLinkedTask(second));
    EXPECT_TRUE(tab->currentLinkUuid().isEmpty());
    // The second read may find the port still held by the first task's last
    // batch; either way it ends, and a later refresh reads everything.
    tab->slotRefreshBtnClicked();
    ASSERT_TRUE(waitForLink(tab->currentLinkUuid()));
    ASSERT_EQ(tab->readWords().size(), 128);
    EXPECT_TRUE(tab->readWords().last().has_value());
}

TEST_F(OtpTabDeviceTest, CompareFailsWhenTheDeviceRefusesAReadOfTheReread)
{
    tab->slotOTPWordsAdd(8, fixedWords({0x1}));
    tab->slotOTPWordsAdd(40, fixedWords({0x5}));
    // The device refuses to read words 20 to 23; no lock bit says so, so
    // the re-read asks for them and stops there.
    device.lockOtpGroup(5, true);
    ASSERT_TRUE(writeAndCompare()) << logs.join('\n').toStdString();
    EXPECT_EQ(device.otpWord(8), 0x1u);
    EXPECT_EQ(device.otpWord(40), 0x5u);
    EXPECT_TRUE(hasLog(LogError, kFailure)) << logs.join('\n').toStdString();
    EXPECT_FALSE(hasLog(LogInfo, kSuccess));
    EXPECT_TRUE(hasLog(LogError, "Check word value failed! Word was not read! Address: 40"));
    EXPECT_FALSE(logs.join('\n').contains("Address: 8"));  // read back, and right
    // What was read stays shown; nothing from the refused group on.
    ASSERT_EQ(tab->readWords().size(), 128);
    EXPECT_EQ(tab->readWords().at(8), 0x1u);
    EXPECT_TRUE(tab->readWords().at(19).has_value());
    EXPECT_FALSE(tab->readWords().at(20).has_value());
    EXPECT_FALSE(tab->readWords().at(40).has_value());
}

// Sync draws the random word once; the stage then programs that value into
// every device it runs on.
TEST_F(OtpTabDeviceTest, OneSyncedStageProgramsTheSameWordsIntoTwoDevices)
{
    QVector<OTPWordModel> group = fixedWords({0x5, 0});
    group[1].isRandom = true;
    DevelopViews::OtpWriteMap map;
    map.insert(40, group);
    map.insert(0, fixedWords({0x2}));
    tab->importDateToOTPWriteMap("words", map, {});
    {
        kvntest::ScriptedDialogs dialogs({"Open Stage"});
        tab->slotSyncBtnClicked();
    }
    const QList<DownloadCommand> stage = SettingConfig::instance()->model.openCommands;
    ASSERT_EQ(stage.size(), 3);
    EXPECT_EQ(stage.last().params.value("address"), "0x00000000");  // the lock word last
    const uint32_t drawn = stage[1].params.value("word").toUInt(nullptr, 16);
    EXPECT_EQ(tab->writeMap().value(40).at(1).value, drawn);

    SimDevice second;
    SimPtyServer secondPty(second);
    ASSERT_TRUE(secondPty.start());
    QList<bool> results;
    QObject::connect(&rig->ui, &RomCmd::RomUiMode::signalRunFinished, tab.get(),
                     [&](bool result, QMap<QString, QVariant>) { results << result; });
    rig->ui.slotStageDownloadTask(QVariant::fromValue(detectedPort(pty->slavePath())), DeviceUart);
    rig->ui.slotStageDownloadTask(QVariant::fromValue(detectedPort(secondPty.slavePath())), DeviceUart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 2 && TabRunRig::poolIdle(); }, 30000))
        << logs.join('\n').toStdString();
    EXPECT_EQ(results, QList<bool>({true, true})) << logs.join('\n').toStdString();
    for (SimDevice *d : {&device, &second}) {
        EXPECT_EQ(d->otpWord(40), 0x5u);
        EXPECT_EQ(d->otpWord(41), drawn);
        EXPECT_EQ(d->otpWord(0), 0x2u);
    }
    // A later Sync draws anew for the next stage.
    kvntest::ScriptedDialogs dialogs({"Open Stage", "Reset"});
    tab->slotSyncBtnClicked();
    EXPECT_NE(SettingConfig::instance()->model.openCommands.at(1).params.value("word"), stage[1].params.value("word"));
    secondPty.stop();
}

// The device refuses writes to words 40 to 43 (kvn_sim_device --otp-lock 10)
// although word 0 locks nothing: the run fails at that word, the tab says so,
// asks for no re-read and keeps the words marked as waiting.
TEST_F(OtpTabDeviceTest, WriteToAGroupTheDeviceLocksIsReportedAsFailed)
{
    SimDeviceProgram program({"--otp-lock", "10"});
    ASSERT_FALSE(program.port.isEmpty());
    rig->usePort(program.port);
    tab->slotOTPWordsAdd(8, fixedWords({0x1}));
    tab->slotOTPWordsAdd(40, fixedWords({0x5}));
    kvntest::ScriptedDialogs dialogs({"Yes"});
    tab->slotWriteBtnClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig->finishedRuns == 1 && TabRunRig::poolIdle(); }, 30000))
        << logs.join('\n').toStdString();
    EXPECT_TRUE(hasLog(LogError, "Write OTP words failed!")) << logs.join('\n').toStdString();
    EXPECT_EQ(dialogs.requests().size(), 1);  // no re-read question
    EXPECT_FALSE(hasLog(LogInfo, kSuccess));
    EXPECT_TRUE(SettingConfig::instance()->isOTPWriteViewShowTips());
    EXPECT_TRUE(tab->currentLinkUuid().isEmpty());

    // Reading the device back: the word before the locked group was
    // programmed, the locked group was not.
    tab->slotRefreshBtnClicked();
    ASSERT_TRUE(rig->waitForRead());
    ASSERT_EQ(tab->readWords().size(), 128);
    EXPECT_EQ(tab->readWords().at(8), 0x1u);
    EXPECT_EQ(tab->readWords().at(40), 0x0u);
}
