// The OTP tab against a simulated device on a pseudo terminal, through the
// run controller: read with a locked secret group, Write with random words,
// re-read and compare, and a refresh during a read.
#include "otptab_fixture.h"

#include "romuimode.h"
#include "simdevice.h"
#include "simptyserver.h"

#include <QTest>
#include <QThreadPool>

using namespace otptest;

namespace {

class OtpTabDeviceTest : public OtpTabTest
{
protected:
    void SetUp() override
    {
        OtpTabTest::SetUp();
        pty = std::make_unique<SimPtyServer>(device);
        ASSERT_TRUE(pty->start());
        SerialPortInfo port;
        port.portName = pty->slavePath();
        port.status = DeviceStatusDetected;
        handle = QVariant::fromValue(port);
        ui = std::make_unique<RomCmd::RomUiMode>();
        using Tab = DevelopViews::OTPTab;
        using Ui = RomCmd::RomUiMode;
        Tab *t = tab.get();
        Ui *u = ui.get();
        QObject::connect(t, &Tab::signalLinkedCommandsRun, u,
                         [this](QString uuid, QList<DownloadCommand> list, bool noOtpQuery, bool progress, bool finishLog) {
                             ui->slotDeviceLinkedDownloadTask(handle, DeviceUart, uuid, list, QString(), true, noOtpQuery,
                                                              progress, finishLog);
                         });
        QObject::connect(t, &Tab::signalLinkedCommandsEndSend, u, &Ui::slotLinkedCommandsEndSend);
        QObject::connect(t, &Tab::signalCommondsRun, u,
                         [this](QList<DownloadCommand> list) { ui->slotDeviceDownloadTask(handle, DeviceUart, list); });
        QObject::connect(u, &Ui::signalLinkedRomMemoryQueried, t, &Tab::slotLinkedRomMemoryQueried);
        QObject::connect(u, &Ui::signalLinkedMemoryDataReadFinished, t, &Tab::slotLinkedMemoryDataReadFinished);
        QObject::connect(u, &Ui::signalLinkedStepFinished, t,
                         [t](QString uuid, int step, bool result, QMap<QString, QVariant>) {
                             t->slotLinkedStepFinished(uuid, step, result);
                         });
        QObject::connect(u, &Ui::signalRunFinished, t, [this](bool result, QMap<QString, QVariant> info) {
            ++finishedRuns;
            tab->slotCmdRunFinished(result, info);
        });
        QObject::connect(u, &Ui::signalAddLogs, t, [this](QString text, LogLevel level) {
            logs << QStringLiteral("%1 %2").arg(level).arg(text);
        });
    }

    void TearDown() override
    {
        ui->endOpenLinkedTasks();  // as the closing window does
        QThreadPool::globalInstance()->waitForDone(20000);
        tab.reset();
        ui.reset();
        if (pty)
            pty->stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool waitForLink(const QString &uuid)
    {
        return QTest::qWaitFor([&] { return !ui->hasOpenLinkedTask(uuid) && QThreadPool::globalInstance()->activeThreadCount() == 0; },
                               20000);
    }

    SimDevice device;
    std::unique_ptr<SimPtyServer> pty;
    QVariant handle;
    std::unique_ptr<RomCmd::RomUiMode> ui;
    int finishedRuns = 0;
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
    ASSERT_TRUE(waitForLink(second));
    EXPECT_FALSE(ui->hasOpenLinkedTask(first));
    EXPECT_FALSE(ui->hasOpenLinkedTask(second));
    EXPECT_TRUE(tab->currentLinkUuid().isEmpty());
    // The second read may find the port still held by the first task's last
    // batch; either way it ends, and a later refresh reads everything.
    tab->slotRefreshBtnClicked();
    ASSERT_TRUE(waitForLink(tab->currentLinkUuid()));
    ASSERT_EQ(tab->readWords().size(), 128);
    EXPECT_TRUE(tab->readWords().last().has_value());
}
