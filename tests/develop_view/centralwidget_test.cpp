// The central widget: its tabs, the device it remembers, and the relays
// between the tabs and the run controller's side.

#include "batchproducttab.h"
#include "centralwidget.h"
#include "settingconfig.h"
#include "imageprogrammetab.h"
#include "memoryviewtab.h"
#include "otptab.h"
#include "scripteddialogs.h"
#include "commoninfo.h"
#include "settingconfig.h"
#include "tempappfolder.h"
#include "romtypes.h"
#include "tiptabbar.h"
#include "tiptabwidget.h"

#include "qtprinters.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTranslator>
#include <QTreeWidgetItem>

#include <functional>

#include <gtest/gtest.h>

using namespace DevelopViews;

namespace {

// The port info is wrapped in a QVariant because the connect callback takes serial and USB devices
// through the same parameter. The port name is a fixed marker that later tests read back out of
// emitted signals, to show that the remembered device is the one sent along.
QVariant serialPort(bool supportsChecksum)
{
    SerialPortInfo port;
    port.portName = "/dev/pts/77";
    port.isRomSupportNewCommands = supportsChecksum;
    return QVariant::fromValue(port);
}

QVariant usbDevice(bool supportsChecksum)
{
    UsbInfo usb;
    usb.devicePath = "/dev/hidraw7";
    usb.isRomSupportNewCommands = supportsChecksum;
    return QVariant::fromValue(usb);
}

// A list of one command is enough here: the relay test checks that its size arrives unchanged as
// 1, and the signals that carry it are watched by spies.
QList<DownloadCommand> oneQuery()
{
    return {DownloadCommand(CmdQueryRte, {{"rteId", "0"}})};
}

// Member order matters in this fixture. The temporary folder is declared before the widget, so it
// exists while the widget is built and is removed after the widget is gone. The log spy comes last
// because it connects to the finished widget, so it records nothing from the constructor.
class CentralWidgetTest : public ::testing::Test
{
protected:
    // QSignalSpy keeps signal arguments as QVariants, so custom types must be registered before a
    // spy records them. The two names given as text are the typedef spellings used in signatures,
    // which Qt matches by string.
    static void SetUpTestSuite()
    {
        registerRomMetaTypes();
        qRegisterMetaType<QMap<QString, QString>>();
        qRegisterMetaType<QVector<uint8_t>>("QVector<uint8_t>");
        qRegisterMetaType<uint32_t>("uint32_t");
    }

    // The OTP tab saves its write view in the setting file.
    kvntest::TempAppFolder appFolder;
    CentralWidget central;
    QSignalSpy logs{&central, &CentralWidget::signalAddLogs};

    // Calls the result handler directly, so a test decides the outcome without any hardware. The
    // info and type are passed on failure too, which lets a test tell what comes from the
    // arguments and what comes from the remembered state.
    void connectDevice(const QVariant &info, EDeviceType type, bool result, const QVariantMap &map = {})
    {
        central.callbackDeviceConnectTest(info, type, result, map);
    }
    // The image tab empties its address field when it reloads: the mark
    // that a connect test reloaded the tabs. (The OTP and memory view tabs
    // act on their own links only; their wiring is covered end to end by
    // their own tests.)
    QLineEdit *imageAddress() const { return central.imageTab()->findChild<QLineEdit *>("programAddressEdit"); }
    // Any non-empty text would serve. It must be set again before each check, because a reload
    // empties the field and a second reload would then leave no trace.
    void markTabs() { imageAddress()->setText("0x1"); }
    bool tabsReloaded() const { return imageAddress()->text().isEmpty(); }
    // The batch tab shows the setting file's lists: a reload shows the
    // stage Open commands put there (a reset, never stripped).
    int batchRowsAfterReload(const std::function<void()> &reload)
    {
        // One Open command goes in before the reload and is taken out again afterwards, so the
        // shared model does not carry it into later steps. The rows are counted after the
        // clearing, so the result is what the tab built during the reload: one command gives 1.
        SettingConfig::instance()->model.openCommands = {DownloadCommand(CmdReset, {{"type", "0"}})};
        reload();
        SettingConfig::instance()->model.openCommands.clear();
        return central.batchTab()->stageRoot(DownloadStageOpen)->childCount();
    }
    QString tabTitleOf(QWidget *page) const
    {
        // Looks the title up by page and not by position, so the answer still belongs to the right
        // page after tabs were moved.
        return central.tabWidget()->tabText(central.tabWidget()->indexOf(page));
    }
};

TEST_F(CentralWidgetTest, FourMovableTabsInOrderAndDisabledUntilADeviceConnects)
{
    EXPECT_EQ(central.objectName(), QStringLiteral("CentralWidget"));
    EXPECT_FALSE(central.isEnabled());
    TipTabWidget *tabs = central.tabWidget();
    // An ASSERT, because the index checks below make sense only with four pages. The order checked
    // here is also the starting point for the moveTab indexes in the later tests.
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->widget(0), central.imageTab());
    EXPECT_EQ(tabs->widget(1), central.otpTab());
    EXPECT_EQ(tabs->widget(2), central.memoryViewTab());
    EXPECT_EQ(tabs->widget(3), central.batchTab());
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    EXPECT_EQ(titles, QStringList({"Image Program", "OTP", "Memory View", "Production Commands"}));
    EXPECT_TRUE(tabs->isMovable());
    EXPECT_FALSE(tabs->tabsClosable());
    EXPECT_EQ(central.connectedDeviceType(), DeviceNone);
    EXPECT_FALSE(central.isSupportVerifyChecksum());
}

TEST_F(CentralWidgetTest, FailedConnectTestLogsTheTypeAndForgetsTheDevice)
{
    // A good connection comes first, so that there is a device and a checksum flag to forget. It
    // logs a line of its own, which is why the spy is cleared before the failing call.
    connectDevice(usbDevice(true), DeviceUsbHid, true, {{"romVersion", "V1.0"}});
    ASSERT_TRUE(central.isSupportVerifyChecksum());
    logs.clear();
    markTabs();

    // The info still claims checksum support. The flag must nevertheless end up false, which shows
    // that the failed result decides and not the info passed with it.
    connectDevice(usbDevice(true), DeviceUsbHid, false);
    EXPECT_FALSE(central.isEnabled());
    EXPECT_FALSE(central.isSupportVerifyChecksum());
    EXPECT_EQ(central.connectedDeviceType(), DeviceNone);
    EXPECT_FALSE(central.connectedDevice().isValid());
    ASSERT_EQ(logs.count(), 1);
    EXPECT_EQ(logs[0][0].toString(), QStringLiteral("Connect Device Failed! Type: USB-HID"));
    EXPECT_EQ(logs[0][1].value<LogLevel>(), LogError);
    EXPECT_FALSE(tabsReloaded());

    logs.clear();
    // By now the remembered type is DeviceNone, so "UART" in this line can come only from the type
    // passed to the callback.
    connectDevice(serialPort(false), DeviceUart, false);
    EXPECT_EQ(logs[0][0].toString(), QStringLiteral("Connect Device Failed! Type: UART"));
}

TEST_F(CentralWidgetTest, SuccessfulConnectTestLogsVersionAndChecksumSupportAndReloadsTabsInOrder)
{
    struct Case {
        const char *label;
        QVariant info;
        EDeviceType type;
        QVariantMap map;
        QString line;
        bool supports;
    };
    // The checksum flag is printed as 1 or 0. Without a romVersion entry the version part is empty
    // but its surrounding spaces stay, hence the two spaces in the last expected line.
    const Case cases[] = {
        {"serial with support", serialPort(true), DeviceUart, {{"romVersion", "F1.2.3"}},
         "Connect Device Success! Type: UART ROM Version: F1.2.3 Support Verify Checksum: 1", true},
        {"usb without support", usbDevice(false), DeviceUsbHid, {{"romVersion", "V1.0"}},
         "Connect Device Success! Type: USB-HID ROM Version: V1.0 Support Verify Checksum: 0", false},
        {"no version in the map", usbDevice(true), DeviceUsbHid, {},
         "Connect Device Success! Type: USB-HID ROM Version:  Support Verify Checksum: 1", true},
    };
    // The cases run on the same widget without a disconnect between them. Support goes true,
    // false, true, so a flag kept from the device before would fail the next case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        logs.clear();
        markTabs();
        EXPECT_EQ(batchRowsAfterReload([&] { connectDevice(c.info, c.type, true, c.map); }), 1);
        EXPECT_TRUE(central.isEnabled());
        EXPECT_EQ(central.isSupportVerifyChecksum(), c.supports);
        EXPECT_EQ(central.connectedDeviceType(), c.type);
        ASSERT_EQ(logs.count(), 1);
        EXPECT_EQ(logs[0][0].toString(), c.line);
        EXPECT_EQ(logs[0][1].value<LogLevel>(), LogInfo);
        EXPECT_TRUE(tabsReloaded());
        // The OTP tab took the setting file's write view.
        EXPECT_EQ(central.otpTab()->writeMap().keys(), SettingConfig::instance()->model.otpWordMap.keys());
    }
}

TEST_F(CentralWidgetTest, DisconnectDisablesButTheDeviceStaysRemembered)
{
    connectDevice(serialPort(true), DeviceUart, true);
    // Unlike a failed connect test, a disconnect only turns the widget off: the type and the
    // checksum flag can still be asked for afterwards.
    central.slotDeviceDisconnected();
    EXPECT_FALSE(central.isEnabled());
    EXPECT_TRUE(central.isSupportVerifyChecksum());
    EXPECT_EQ(central.connectedDeviceType(), DeviceUart);
}

// Every passed connect test may be another board: the OTP words read from
// the one before go, so that neither Export nor an import's bound uses them;
// the next view of the tab reads the new board. An import's reload keeps them.
TEST_F(CentralWidgetTest, ConnectTestForgetsTheOtpWordsReadFromTheBoardBefore)
{
    // The chip list and the chosen chip must be in place before the connect below reloads the OTP
    // tab. The setting model is a shared instance, so it is replaced by a fresh one before the
    // chip is set.
    CommonInfo::instance()->parseExcludeSocList(QByteArray());
    CommonInfo::instance()->parseCommonInfo();
    SettingConfig::instance()->model = SettingsModel();
    SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
    OTPTab *otp = central.otpTab();
    auto *table = otp->findChild<QTableWidget *>("otpReadTable");
    ASSERT_TRUE(table);
    QSignalSpy linked(&central, &CentralWidget::signalLinkedDeviceDownloadTask);

    connectDevice(serialPort(true), DeviceUart, true);
    // Refresh opens a link and gives it an id. The test then plays the device, and its replies
    // must carry that id or the tab will not take them as its own.
    otp->slotRefreshBtnClicked();
    const QString uuid = otp->currentLinkUuid();
    emit central.signalLinkedRomMemoryQueried(uuid, 0, 127, 4, 128);
    // Sixteen bytes fill the first four words, so word 1 is made of bytes 4 to 7 and reads
    // 0x11111111. The 128 words over 16 table rows make 8 words a row.
    emit central.signalLinkedMemoryDataReadFinished(uuid, 0, QVector<uint8_t>(16, 0x11));
    ASSERT_EQ(otp->readWords().size(), 128);
    ASSERT_EQ(otp->readWords().at(1), 0x11111111u);
    ASSERT_EQ(table->rowCount(), 16);

    central.slotReloadTabConfiguration();  // as after an import
    EXPECT_EQ(otp->readWords().at(1), 0x11111111u);
    EXPECT_EQ(table->rowCount(), 16);

    // The same port, another board.
    connectDevice(serialPort(true), DeviceUart, true);
    // Words, rows and link id all have to go together. With the id emptied, a late reply for the
    // old board no longer matches the tab's link.
    EXPECT_TRUE(otp->readWords().isEmpty());
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(otp->currentLinkUuid().isEmpty());
    logs.clear();
    {
        const QString csv = appFolder.filePath("words.csv");
        // A file name is ready as the dialog's answer, so a missing file is due to the empty word
        // list and not to a cancelled dialog.
        kvntest::ScriptedDialogs dialogs({csv});
        otp->slotExportBtnClicked();
        EXPECT_FALSE(QFileInfo::exists(csv));
    }
    ASSERT_EQ(logs.count(), 1);
    EXPECT_EQ(logs[0][0].toString(), QStringLiteral("OTP words is empty! Please refresh the read view"));

    // The next view of the tab reads the board as on a first read.
    linked.clear();
    // The read starts when the tab comes into view, so the window has to be shown as well as the
    // page selected. Processing events lets the resulting show handling run before the spy is
    // counted.
    central.show();
    central.tabWidget()->setCurrentWidget(otp);
    QCoreApplication::processEvents();
    ASSERT_EQ(linked.count(), 1);
    const auto list = linked[0][3].value<QList<DownloadCommand>>();
    // Just the memory query is sent at this point. The reads follow once it is answered, and no
    // reply is given here.
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].type, CmdQueryRte);
    EXPECT_EQ(list[0].params.value("memory"), QStringLiteral("0x20000"));
}

TEST_F(CentralWidgetTest, TabListsLeaveWithTheConnectedDevice)
{
    connectDevice(serialPort(true), DeviceUart, true);
    // Three tabs feed the first signal, so three emissions give three calls with the same device.
    // The batch tab has a signal of its own, which carries no command list from the tab.
    QSignalSpy single(&central, &CentralWidget::signalDeviceDownloadTask);
    QSignalSpy stage(&central, &CentralWidget::signalStageDownloadTask);

    emit central.imageTab()->signalImageProgrammeRun(oneQuery());
    emit central.otpTab()->signalCommondsRun(oneQuery());
    emit central.memoryViewTab()->signalCommondsRun(oneQuery());
    ASSERT_EQ(single.count(), 3);
    for (const QList<QVariant> &call : single) {
        EXPECT_EQ(call[0].value<SerialPortInfo>().portName, QStringLiteral("/dev/pts/77"));
        EXPECT_EQ(call[1].value<EDeviceType>(), DeviceUart);
        EXPECT_EQ(call[2].value<QList<DownloadCommand>>().size(), 1);
    }

    emit central.batchTab()->signalStageCommandsRun();
    ASSERT_EQ(stage.count(), 1);
    EXPECT_EQ(stage[0][1].value<EDeviceType>(), DeviceUart);
}

TEST_F(CentralWidgetTest, LinkedListsAlwaysAskForTheFinishSignalWithAnEmptyStepAndTheTabsFlags)
{
    connectDevice(usbDevice(false), DeviceUsbHid, true);
    QSignalSpy linked(&central, &CentralWidget::signalLinkedDeviceDownloadTask);
    QSignalSpy ended(&central, &CentralWidget::signalLinkedCommandsEndSend);
    struct Flags {
        bool disableOtpQuery, showProgress, showFinishLog;
    };
    // Four flag sets, each sent by both tabs, give the eight calls expected below.
    const Flags flagSets[] = {{false, false, false}, {true, false, true}, {false, true, false}, {true, true, true}};
    for (const Flags &f : flagSets) {
        emit central.otpTab()->signalLinkedCommandsRun("otp-link", oneQuery(), f.disableOtpQuery, f.showProgress,
                                                       f.showFinishLog);
        emit central.memoryViewTab()->signalLinkedCommandsRun("mem-link", oneQuery(), f.disableOtpQuery,
                                                              f.showProgress, f.showFinishLog);
    }
    ASSERT_EQ(linked.count(), 8);
    for (int i = 0; i < linked.count(); ++i) {
        // The OTP tab emits first in each round, so two neighbouring calls share a flag set: call
        // 5 uses set 2 and, being odd, comes from the memory view tab.
        const Flags &f = flagSets[i / 2];
        const QList<QVariant> &call = linked[i];
        EXPECT_EQ(call[0].value<UsbInfo>().devicePath, QStringLiteral("/dev/hidraw7"));
        EXPECT_EQ(call[1].value<EDeviceType>(), DeviceUsbHid);
        EXPECT_EQ(call[2].toString(), i % 2 == 0 ? QStringLiteral("otp-link") : QStringLiteral("mem-link"));
        // The empty step and the true that follows are not among the arguments the tabs emit. The
        // central widget puts them in between the command list and the three flags.
        EXPECT_EQ(call[4].toString(), QString());
        EXPECT_TRUE(call[5].toBool());
        EXPECT_EQ(call[6].toBool(), f.disableOtpQuery);
        EXPECT_EQ(call[7].toBool(), f.showProgress);
        EXPECT_EQ(call[8].toBool(), f.showFinishLog);
    }

    emit central.otpTab()->signalLinkedCommandsEndSend("otp-link", {{"k", "v"}});
    // The end information is left out here, so the signal's default is relayed: the receiver gets
    // an empty map.
    emit central.memoryViewTab()->signalLinkedCommandsEndSend("mem-link");
    ASSERT_EQ(ended.count(), 2);
    EXPECT_EQ(ended[0][0].toString(), QStringLiteral("otp-link"));
    EXPECT_EQ((ended[0][1].value<QMap<QString, QString>>()), (QMap<QString, QString>{{"k", "v"}}));
    const auto noEndInfo = ended[1][1].value<QMap<QString, QString>>();
    EXPECT_TRUE(noEndInfo.isEmpty());
}

TEST_F(CentralWidgetTest, LinkedRepliesReachBothTabsAndTheImageMenuReachesTheImageTabOnce)
{
    // No tab has opened a link named "u1", so these replies belong to nobody. The ones that count
    // come further down with the id the OTP tab handed out.
    emit central.signalLinkedRomMemoryQueried("u1", 0x10, 0x1f, 4, 4);
    emit central.signalLinkedStepFinished("u1", 2, true, {{"linkedStepInfo", "x"}});
    emit central.signalLinkedMemoryDataReadFinished("u1", 8, QVector<uint8_t>{1, 2, 3});
    // The OTP tab acts on its own link only: its memory query is answered.
    CommonSocInfo soc;
    soc.name = "CENTRAL_TEST_SOC";
    soc.memoryView.append(MemoryViewItemInfo{CommonInfo::MEMORYVIEW_OTP_KEY_NAME, "0x20000", false, false});
    soc.fuseMap.resize(8);
    // The list has to hold the chip before reloadConfiguration runs, since the tab finds its chip
    // through the socType name. The eight fuse entries match the query reply for words 0 to 7.
    CommonInfo::instance()->socInfoList = {soc};
    SettingConfig::instance()->model.base.socType = soc.name;
    central.otpTab()->reloadConfiguration();
    QSignalSpy linked(central.otpTab(), &OTPTab::signalLinkedCommandsRun);
    central.otpTab()->slotRefreshBtnClicked();
    const QString otpLink = central.otpTab()->currentLinkUuid();
    emit central.signalLinkedRomMemoryQueried(otpLink, 0, 7, 4, 8);
    EXPECT_EQ(central.otpTab()->readWords().size(), 8);
    ASSERT_EQ(linked.count(), 2);  // the query, then the first read
    // Four bytes of 1 make up word 0, hence 0x01010101.
    emit central.signalLinkedMemoryDataReadFinished(otpLink, 0, QVector<uint8_t>(16, 1));
    EXPECT_EQ(central.otpTab()->readWords().at(0), 0x01010101u);

    // The image tab starts the editor, which this folder does not hold.
    logs.clear();
    emit central.signalMenuImageEditClicked();
    // A count of exactly one shows that the menu click reached the image tab once; a doubled
    // connection would log the message twice.
    ASSERT_EQ(logs.count(), 1);
    EXPECT_TRUE(logs[0][0].toString().startsWith("Cannot find ")) << logs[0][0].toString().toStdString();
    EXPECT_TRUE(logs[0][0].toString().endsWith("/kvn_image_helper"));
}

TEST_F(CentralWidgetTest, ImageTabMessagesReachTheOtpTab)
{
    // No device was connected in this test, so the relays between tabs have to work while the
    // central widget is still disabled.
    emit central.imageTab()->signalOTPEXIPAdded("96;1,2");
    emit central.imageTab()->signalOTPEXIPEnabled("1,24,12,1");
    emit central.imageTab()->signalOTPEXIPLocked("1,96,4");
    emit central.imageTab()->signalOTPSRKHashAdded("104;a,b,c,d,e,f,1,2");
    // The keys are expected in ascending order, not in the order the messages were sent.
    EXPECT_EQ(central.otpTab()->writeMap().keys(), QList<uint>({0, 24, 96, 104}));
    emit central.imageTab()->signalOTPWriteViewShown();
    EXPECT_TRUE(central.otpTab()->findChild<QRadioButton *>("writeViewRB")->isChecked());
    EXPECT_EQ(central.tabWidget()->currentWidget(), central.otpTab());
}

TEST_F(CentralWidgetTest, TabRequestsSwitchTabsAndReachTheWindow)
{
    QSignalSpy top(&central, &CentralWidget::signalSetWindowToTop);
    QSignalSpy zip(&central, &CentralWidget::signalCreateProductionZipBtnClicked);
    TipTabWidget *tabs = central.tabWidget();

    emit central.imageTab()->signalBatchProdCmdUpdate();
    EXPECT_EQ(tabs->currentWidget(), central.batchTab());
    emit central.otpTab()->signalOpenOTPTabs();
    EXPECT_EQ(tabs->currentWidget(), central.otpTab());
    // Still one after two requests: the switch to the batch tab did not ask for the window to be
    // raised, the OTP tab's request did.
    EXPECT_EQ(top.count(), 1);
    // Besides switching the page, this request must reload the batch tab, so the row is counted as
    // well.
    EXPECT_EQ(batchRowsAfterReload([&] { emit central.otpTab()->signalBatchProdCmdUpdate(); }), 1);
    EXPECT_EQ(tabs->currentWidget(), central.batchTab());

    emit central.batchTab()->signalCreateProductionZipBtnClicked();
    EXPECT_EQ(zip.count(), 1);

    central.openOTPTabWriteView();
    EXPECT_EQ(tabs->currentWidget(), central.otpTab());
    EXPECT_TRUE(central.otpTab()->findChild<QRadioButton *>("writeViewRB")->isChecked());

    // A finished run reaches the OTP tab: after its Write it offers the re-read.
    central.otpTab()->slotOTPWordsAdd(8, {OTPWordModel{1, false}});
    {
        // The first answer accepts the write, the second declines the re-read. No run takes place,
        // so the test reports the finish itself, and the question shown last must be the one about
        // refreshing.
        kvntest::ScriptedDialogs dialogs({"Yes", "No"});
        central.otpTab()->slotWriteBtnClicked();
        central.slotCmdRunFinished(true, {{"showCmdFinishLog", true}});
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Do you want to refresh the OTP words in read view? "));
    }

    QSignalSpy tabLogs(&central, &CentralWidget::signalAddLogs);
    emit central.imageTab()->signalAddLogs("from image", LogWarning);
    emit central.otpTab()->signalAddLogs("from otp", LogInfo);
    emit central.memoryViewTab()->signalAddLogs("from memory", LogError);
    // Sent without a level, so the signal's default applies, which the last check expects to be
    // LogDebug.
    emit central.batchTab()->signalAddLogs("from batch");
    ASSERT_EQ(tabLogs.count(), 4);
    EXPECT_EQ(tabLogs[0][0].toString(), QStringLiteral("from image"));
    EXPECT_EQ(tabLogs[0][1].value<LogLevel>(), LogWarning);
    EXPECT_EQ(tabLogs[3][1].value<LogLevel>(), LogDebug);
}

// Moved tabs keep their own titles through a change of language.
TEST_F(CentralWidgetTest, LanguageChangeRetitlesEachTabWhereverItWasMoved)
{
    // The pages start as Image, OTP, Memory, Production. The first move gives Memory, Image, OTP,
    // Production; the second gives Memory, Production, Image, OTP. Titles set by fixed position
    // would now land on the wrong pages.
    central.tabWidget()->tabBar()->moveTab(2, 0);  // Memory View first
    central.tabWidget()->tabBar()->moveTab(3, 1);  // Production Commands second
    ASSERT_EQ(central.tabWidget()->widget(0), central.memoryViewTab());

    QTranslator chinese;
    ASSERT_TRUE(chinese.load(":/language/chinese"));
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::processEvents();  // the language change is posted
    const auto translated = [](const char *text) {
        // The context must be the full class name with its namespace, as tr() inside the widget
        // uses it. With another context the lookup would hand back the English text.
        return QCoreApplication::translate("DevelopViews::CentralWidget", text);
    };
    // A failed lookup returns the source text unchanged, and the title checks below could then
    // pass without any translation.
    EXPECT_NE(translated("Memory View"), QStringLiteral("Memory View"));  // a real translation
    EXPECT_EQ(tabTitleOf(central.memoryViewTab()), translated("Memory View"));
    EXPECT_EQ(tabTitleOf(central.batchTab()), translated("Production Commands"));
    EXPECT_EQ(tabTitleOf(central.imageTab()), translated("Image Program"));
    EXPECT_EQ(tabTitleOf(central.otpTab()), translated("OTP"));

    // Removing the translator is a language change too, so the titles must return to English. It
    // also keeps the translation from reaching later tests in the same process.
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabTitleOf(central.memoryViewTab()), QStringLiteral("Memory View"));
    EXPECT_EQ(tabTitleOf(central.batchTab()), QStringLiteral("Production Commands"));
}

TEST_F(CentralWidgetTest, DotTipGoesOnTheSendingPagesTabWhereverItWasMoved)
{
    // The order becomes Image, Memory, Production, OTP, so the dot belongs at index 3 and no
    // longer at the OTP tab's original index 1.
    central.tabWidget()->tabBar()->moveTab(1, 3);  // OTP last
    TipTabBar *bar = central.tabWidget()->getTipTabBar();
    // Reads all four dots at once, so a dot on a wrong tab fails the check as surely as a missing
    // one.
    const auto dots = [bar]() {
        QList<bool> out;
        for (int i = 0; i < 4; ++i)
            out << bar->isDotTipVisible(i);
        return out;
    };
    emit central.otpTab()->signalShowTabsDotTips(true);
    EXPECT_EQ(dots(), (QList<bool>{false, false, false, true}));

    // Called by no page: nothing changes.
    QMetaObject::invokeMethod(&central, "slotShowTabsDotTips", Q_ARG(bool, false));
    EXPECT_EQ(dots(), (QList<bool>{false, false, false, true}));

    emit central.otpTab()->signalShowTabsDotTips(false);
    EXPECT_EQ(dots(), (QList<bool>{false, false, false, false}));
}

}  // namespace
