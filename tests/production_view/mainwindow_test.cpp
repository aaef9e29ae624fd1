// The production main window: relays between the run controller and the
// central widget, the Import action during runs, importing setting files and
// archives, the language switch and the close guard.
#include "mainwindow.h"

#include "centralwidget.h"
#include "devicelistinfo.h"
#include "devicestacklist.h"
#include "hostilesettingfiles.h"
#include "messagecapture.h"
#include "production_fixture.h"
#include "scripteddialogs.h"
#include "switchbutton.h"
#include "windowtexts.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRunnable>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

using namespace prodtest;

namespace {

using kvntest::standardButtonText;

// Runs the whole main window without a user: tests emit the controller's signals, trigger actions
// or turn the run switch, then check the central widget, status bar, settings and files. Each
// ScriptedDialogs object answers the dialogs opened during its life, so it must exist before the
// step that opens them. An import asks a notice, then for a file, then reports its result; setting
// files are done when the call returns, while archives go on in the background. Settings, device
// lists and language live in singletons that outlast a window, so tests reset what they depend on.
const QString kFailed = "Import configuration failed!";
const QString kSuccess = "Import configuration success!";
// A file choice is scripted as path, ";;" and one of these filters. The texts must equal those the
// file dialog offers, which the path fix-up test checks.
const QString kArchive = "KVNARC (*.kvnarc)";
const QString kSetting = "KVNMFG (*.kvnmfg)";

class MainWindowTest : public ProductionViewTest
{
protected:
    void SetUp() override
    {
        ProductionViewTest::SetUp();
        // Language 1 is English and 0 is Chinese. It is set before a window is made, because the
        // window takes its language when it starts.
        AppConfigInfo::instance().setLanguage(1);
        DeviceListInfo::instance()->usbList.clear();
        DeviceListInfo::instance()->portList.clear();
    }

    void TearDown() override
    {
        // The window goes before the translators, so no living window has to react to their
        // removal.
        window.reset();
        kvntest::removeTranslators();
    }

    // Finds the parts by object name and renews all the member pointers. Pointers a test took from
    // an earlier window are dangling after this. An existing window is destroyed only once the new
    // one is built, so a test that must not have two at a time resets it first.
    ProductViews::MainWindow &makeWindow()
    {
        window = std::make_unique<ProductViews::MainWindow>();
        central = window->findChild<ProductViews::CentralWidget *>();
        runSwitch = window->findChild<SwitchButton *>("RunSwitchButton");
        importAction = window->findChild<QAction *>("ImportAction");
        // ASSERT needs a function that returns void, so a missing part is reported here but does
        // not stop the test.
        EXPECT_TRUE(central && runSwitch && importAction);
        return *window;
    }

    void import()
    {
        QMetaObject::invokeMethod(window.get(), "slotMenuBarImportClicked", Q_ARG(bool, false));
    }

    // A setting file as the tools write it, with the given stage Open.
    QString writeSettingFile(const QString &relative, const QList<DownloadCommand> &open)
    {
        // A separate SettingConfig writes the file, so the singleton the window works on is not
        // touched.
        SettingConfig scratch(folder.path());
        scratch.model.base.socType = "KVN7A00/KVN7B00";
        scratch.model.openCommands = open;
        const QString path = folder.filePath(relative);
        // The folder is made first, as the relative path may name one that does not exist yet,
        // such as "in".
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(scratch.saveAs(path, false));
        return path;
    }

    std::unique_ptr<ProductViews::MainWindow> window;
    ProductViews::CentralWidget *central = nullptr;
    SwitchButton *runSwitch = nullptr;
    QAction *importAction = nullptr;
};

TEST_F(MainWindowTest, ControllerEventsReachTheCentralWidgetAndItsTables)
{
    makeWindow();
    RomCmd::RomUiMode *controller = window->romUiMode();
    auto *tables = central->findChild<DeviceStackList *>();
    ASSERT_NE(tables, nullptr);
    // The spies are attached before the first emit, since a spy records only what is sent after
    // its creation.
    QSignalSpy usb(tables, &DeviceStackList::signalUpdateUsbDevice);
    QSignalSpy ports(tables, &DeviceStackList::signalUpdatePortDevice);
    QSignalSpy progress(central, &ProductViews::CentralWidget::signalDownloadTaskUpdate);
    QSignalSpy finished(central, &ProductViews::CentralWidget::signalRunFinished);
    QSignalSpy tested(central, &ProductViews::CentralWidget::signalDeviceConnectTestFinished);

    UsbInfo device;
    device.devicePath = "/dev/hidraw3";
    device.instanceId = "/dev/hidraw3";
    emit controller->signalUpdateUsbDevice(device, true);
    ASSERT_EQ(usb.size(), 1);
    EXPECT_EQ(usb.at(0).at(0).value<UsbInfo>().devicePath, device.devicePath);
    // The flag of the signal picks the wording: true reads "arrival" and false, as for the port
    // below, "remove".
    EXPECT_EQ(window->statusBar()->currentMessage(), QString("Detected usb device arrival: /dev/hidraw3"));
    emit controller->signalUpdatePortDevice("/dev/ttyUSB0", false);
    ASSERT_EQ(ports.size(), 1);
    EXPECT_FALSE(ports.at(0).at(1).toBool());
    EXPECT_EQ(window->statusBar()->currentMessage(), QString("Detected serial port device remove: /dev/ttyUSB0"));

    DownloadTaskInfo info;
    info.deviceType = DeviceUart;
    info.commandIndex = 2;
    info.commandCount = 5;
    info.progress = 40;
    info.total = 100;
    emit controller->callbackDownloadTaskUpdate("/dev/ttyUSB0", info);
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress.at(0).at(0).toString(), QString("/dev/ttyUSB0"));
    // The task must come through whole, so fields from both its command step and its byte progress
    // are compared.
    EXPECT_EQ(progress.at(0).at(1).value<DownloadTaskInfo>().commandIndex, 2);
    EXPECT_EQ(progress.at(0).at(1).value<DownloadTaskInfo>().progress, 40);

    emit controller->signalRunFinished(true, {{"linkedTaskInfo", QVariant::fromValue(info)}});
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(finished.at(0).at(1).toMap().contains("linkedTaskInfo"));

    emit controller->signalDeviceConnectTestFinished(QVariant::fromValue(device), DeviceUsbHid, false, {});
    ASSERT_EQ(tested.size(), 1);
    EXPECT_EQ(tested.at(0).at(1).value<EDeviceType>(), DeviceUsbHid);

    // A port added in the serial table reaches the controller's device list.
    SerialPortInfo port;
    port.portName = "/dev/ttyUSB9";
    port.status = DeviceStatusDetected;
    // This is the way back, from the table to the controller's list, while the checks above all
    // run from controller to widgets.
    emit tables->callbackNewSerialPort(port);
    ASSERT_EQ(DeviceListInfo::instance()->portList.size(), 1);
    EXPECT_EQ(DeviceListInfo::instance()->portList.at(0).portName, port.portName);
    DeviceListInfo::instance()->portList.clear();
}

TEST_F(MainWindowTest, ImportIsOffWhileStartedAndTheControllerFollowsTheSwitch)
{
    // One command in any stage is enough to make the configuration runnable; with none, the switch
    // would be disabled and a message shown.
    SettingConfig::instance()->model.closeCommands = {DownloadCommand(CmdReset, {})};
    makeWindow();
    {
        // The inner block ends this script before the later one is created, so the two do not
        // overlap.
        kvntest::ScriptedDialogs dialogs;
        window->updateInitStatus();
        // An empty list means the configuration was accepted without a message.
        EXPECT_TRUE(dialogs.texts().isEmpty());
    }
    ASSERT_TRUE(runSwitch->isEnabled());
    EXPECT_TRUE(importAction->isEnabled());

    runSwitch->clicked();  // START
    EXPECT_FALSE(importAction->isEnabled());
    EXPECT_TRUE(window->romUiMode()->isStarted());
    runSwitch->clicked();  // STOP
    EXPECT_TRUE(importAction->isEnabled());
    EXPECT_FALSE(window->romUiMode()->isStarted());

    // An abandoned START gives the Import action back at once.
    SettingConfig::instance()->model.openCommands = {writeMemory({{"imageFolder", folder.path()}})};
    kvntest::ScriptedDialogs dialogs;  // the question is closed
    runSwitch->clicked();
    EXPECT_TRUE(importAction->isEnabled());
    EXPECT_FALSE(window->romUiMode()->isStarted());
    // The switch must also fall back by itself, or it would show a run that the controller never
    // started.
    EXPECT_FALSE(runSwitch->isChecked());
}

// The dialog's choice made into a path, through the window: a setting file
// is imported from the fixed-up path or not at all.
TEST_F(MainWindowTest, ImportPathFixUpThroughTheWindow)
{
    const QString image = writeFile("bin/a.bin", "abc");
    writeSettingFile("in/plain.kvnmfg", {writeMemory({{"imagePath", image}})});
    writeSettingFile("in/upper.KVNMFG", {writeMemory({{"imagePath", image}})});
    writeSettingFile("in/mixed.KvnMfg", {writeMemory({{"imagePath", image}})});
    // "chosen" is what the file dialog returns, path and filter together, and "imported" whether a
    // file is found after the fix-up. "in/plain" is looked for as "in/plain.kvnmfg" and found.
    struct Case {
        QString chosen;
        bool imported;
    };
    const Case cases[] = {
        {folder.filePath("in/plain") + ";;" + kSetting, true},
        {folder.filePath("in/plain.kvnmfg") + ";;" + kSetting, true},
        {folder.filePath("in/upper.KVNMFG") + ";;" + kSetting, true},
        // Looked for as "mixed.KvnMfg.kvnmfg", which is not there.
        {folder.filePath("in/mixed.KvnMfg") + ";;" + kSetting, false},
    };
    makeWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // Model and saved file are cleared for each case, so one command and an existing file can
        // only come from this import.
        SettingConfig::instance()->model.reset();
        QFile::remove(SettingConfig::instance()->path);
        kvntest::ScriptedDialogs dialogs({"Yes", c.chosen});
        import();
        ASSERT_GE(dialogs.requests().size(), 2);
        EXPECT_EQ(dialogs.requests().at(0).title, QString("Notice"));
        EXPECT_EQ(dialogs.requests().at(1).filter, kArchive + ";;" + kSetting);
        EXPECT_EQ(dialogs.texts().last(), c.imported ? kSuccess : kFailed);
        EXPECT_EQ(SettingConfig::instance()->model.openCommands.size(), c.imported ? 1 : 0);
        EXPECT_EQ(QFile::exists(SettingConfig::instance()->path), c.imported);
    }
    // "No" at the notice asks for no file.
    kvntest::ScriptedDialogs dialogs({"No"});
    import();
    // The notice is the single request: neither a file dialog nor a result message follows.
    EXPECT_EQ(dialogs.requests().size(), 1);
}

TEST_F(MainWindowTest, UnreadableSettingFilesChangeNothing)
{
    const QString image = writeFile("bin/a.bin", "abc");
    SettingConfig::instance()->model.openCommands = {writeMemory({{"imagePath", image}})};
    // Saving first gives a known state in memory and on disk, against which each failed import is
    // compared.
    ASSERT_TRUE(SettingConfig::instance()->save());
    const QByteArray onDisk = readFile(SettingConfig::instance()->path);
    const QString good = writeSettingFile("in/good.kvnmfg", {writeMemory({{"imagePath", image}})});
    const QByteArray goodBytes = readFile(good);
    QByteArray random(4096, '\0');
    // The bytes come from a formula, so every run tests the same data: index 0 gives 13 and index
    // 1 gives 7932 & 0xff = 252.
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) & 0xff);
    struct Case {
        const char *label;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"random", random},
        {"truncated", goodBytes.left(goodBytes.size() / 2)},
        {"plain XML of another program", "<?xml version=\"1.0\"?><other/>"},
    };
    makeWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case overwrites the same file, and its name has the right extension, so only the
        // content can be the cause of a failure.
        writeFile("in/bad.kvnmfg", c.bytes);
        kvntest::ScriptedDialogs dialogs({"Yes", folder.filePath("in/bad.kvnmfg") + ";;" + kSetting});
        import();
        // The first two texts belong to the notice and the file dialog; what follows must be the
        // failure message alone.
        EXPECT_EQ(dialogs.texts().mid(2), QStringList{kFailed});
        EXPECT_EQ(SettingConfig::instance()->model.openCommands.size(), 1);
        EXPECT_EQ(SettingConfig::instance()->model.openCommands.at(0).params.value("imagePath"), image);
        // Comparing the bytes shows that the settings were not saved again, not even with equal
        // content.
        EXPECT_EQ(readFile(SettingConfig::instance()->path), onDisk);
    }
}

// The production build started on a setting file its reader refused (a
// stage of 4,097 commands) shows the defaults; the import that saves the new
// configuration first moves the refused file aside in its folder, and the
// build's log says where it went.
TEST_F(MainWindowTest, ARefusedSettingFileIsMovedAsideBeforeTheFirstSaveAndTheLogSaysWhere)
{
    const QByteArray command = "<cmd nameId=\"9\" name=\"reset\"><param key=\"type\" value=\"0\"/></cmd>";
    // One command more than the limit is enough for the reader to refuse the file, though it is
    // otherwise well formed.
    const QByteArray refused = kvntest::scrambledSettingFile(
        "<Settings><Base><SocType>KVN7A00/KVN7B00</SocType></Base><BatchProd><Open>"
        + command.repeated(SettingConfig::kMaxStageCommands + 1) + "</Open></BatchProd></Settings>");
    const QString settingFile = writeFile(SettingConfig::xml_name, refused);
    // Reading the refused file leaves the model at its defaults. The file must be in place before
    // this call, and the window is made after it.
    SettingConfig::instance()->init();
    ASSERT_TRUE(SettingConfig::instance()->model.openCommands.isEmpty());
    const QString image = writeFile("bin/a.bin", "abc");
    const QString good = writeSettingFile("in/good.kvnmfg", {writeMemory({{"imagePath", image}})});
    makeWindow();

    // The move happens during the import, so capturing has to begin before it for the warning to
    // be caught.
    kvntest::MessageCapture log;
    kvntest::ScriptedDialogs dialogs({"Yes", good + ";;" + kSetting});
    import();
    EXPECT_EQ(dialogs.texts().last(), kSuccess);

    // The end of the copy's name is not fixed, so it is found by pattern. The Hidden flag also
    // lists names that start with a dot.
    const QStringList copies =
        QDir(folder.path()).entryList({SettingConfig::xml_name + ".refused-*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(copies.size(), 1) << QDir(folder.path()).entryList(QDir::Files).join(' ').toStdString();
    const QString kept = folder.filePath(copies.first());
    // A plain comparison keeps a failure from printing the thousands of repeated commands.
    EXPECT_TRUE(readFile(kept) == refused);
    EXPECT_TRUE(log.warning().contains("Refused setting file kept: " + settingFile + " moved to " + kept))
        << log.warning().join('\n').toStdString();
    // A second reader proves that the file now under the original name is the new one and is
    // accepted.
    SettingConfig reader(folder.path());
    ASSERT_TRUE(reader.reload(settingFile));
    EXPECT_EQ(reader.model.openCommands.size(), 1);
}

TEST_F(MainWindowTest, SettingFileWithoutBatchCommandsStillImports)
{
    const QString path = writeSettingFile("in/empty.kvnmfg", {});
    makeWindow();
    kvntest::ScriptedDialogs dialogs({"Yes", path + ";;" + kSetting});
    import();
    // The missing commands are reported before the success message, and the import is completed
    // all the same.
    EXPECT_EQ(dialogs.texts().mid(2),
              (QStringList{"Current configuration doesn't have any batch commands!", kSuccess}));
    // Without commands there is nothing to run, so the switch is disabled although the import
    // succeeded.
    EXPECT_FALSE(runSwitch->isEnabled());
    EXPECT_TRUE(QFile::exists(SettingConfig::instance()->path));
    EXPECT_EQ(SettingConfig::instance()->model.base.socType, QString("KVN7A00/KVN7B00"));
}

TEST_F(MainWindowTest, LanguageIsKeptInConfigIniAndEveryTextFollows)
{
    makeWindow();
    auto *english = window->findChild<QAction *>("EnglishAction");
    auto *chinese = window->findChild<QAction *>("ChineseAction");
    auto *portTab = central->findChild<QToolButton *>("TabPortButton");
    ASSERT_TRUE(english && chinese && portTab);
    EXPECT_TRUE(english->isChecked());
    EXPECT_EQ(importAction->text(), QString("Import"));

    chinese->trigger();
    // The application posts the change to every window.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(chinese->isChecked());
    EXPECT_FALSE(english->isChecked());
    EXPECT_EQ(importAction->text(), QString::fromUtf8("导入"));
    EXPECT_EQ(portTab->text(), QString::fromUtf8("串口"));
    // The text of a standard button shows that the switch covers message boxes as well, not only
    // the window's own texts.
    EXPECT_EQ(standardButtonText(QMessageBox::Ok), QString::fromUtf8("确定"));
    EXPECT_EQ(QSettings(folder.filePath("config.ini"), QSettings::IniFormat).value("Base/Language").toInt(), 0);

    // A new start reads the choice back.
    window.reset();
    // With window and translators gone, init() has to take the language from config.ini, as a new
    // process would.
    kvntest::removeTranslators();
    AppConfigInfo::instance().init();
    EXPECT_EQ(AppConfigInfo::instance().getLanguage(), 0);
    makeWindow();
    EXPECT_TRUE(window->findChild<QAction *>("ChineseAction")->isChecked());
    EXPECT_EQ(importAction->text(), QString::fromUtf8("导入"));

    // The action is looked up again because the earlier pointers belonged to the window destroyed
    // above.
    window->findChild<QAction *>("EnglishAction")->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(importAction->text(), QString("Import"));
    EXPECT_EQ(central->findChild<QToolButton *>("TabPortButton")->text(), QString("Serial Port"));
    EXPECT_EQ(standardButtonText(QMessageBox::Ok), QString("OK"));
    EXPECT_EQ(QSettings(folder.filePath("config.ini"), QSettings::IniFormat).value("Base/Language").toInt(), 1);
}

// After a live switch every text of the window reads as in a window started
// in that language, and switching back gives the first texts again.
TEST_F(MainWindowTest, LiveSwitchShowsWhatAWindowStartedInTheLanguageShows)
{
    makeWindow();
    const kvntest::LiveSwitchResult result = kvntest::liveSwitch(
        window.get(), window->findChild<QAction *>("ChineseAction"), window->findChild<QAction *>("EnglishAction"),
        [] { return std::make_unique<ProductViews::MainWindow>(); });
    // If both languages gave the same texts, the two empty lists below would prove nothing.
    ASSERT_TRUE(result.languagesDiffer);
    EXPECT_TRUE(result.afterSwitch.isEmpty()) << result.afterSwitch.join('\n').toStdString();
    EXPECT_TRUE(result.afterSwitchBack.isEmpty()) << result.afterSwitchBack.join('\n').toStdString();
}

// A task on the global pool holds the window open until it ends.
TEST_F(MainWindowTest, CloseIsRefusedWhileAPoolTaskRuns)
{
    makeWindow();
    window->show();
    // "running" tells the test that the task has begun, and "release" lets the task end. Both live
    // on the stack and are used by reference, so the task must be finished before the test
    // returns.
    QSemaphore release;
    QSemaphore running;
    QThreadPool::globalInstance()->start(QRunnable::create([&]() {
        running.release();
        release.acquire();
    }));
    // Closing before the task has started might find the pool idle and succeed.
    running.acquire();
    {
        kvntest::ScriptedDialogs dialogs;
        // A failed EXPECT goes on to the release below; leaving the test here would strand the
        // task in its wait.
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(dialogs.titles(), QStringList{"Warn"});
        EXPECT_EQ(dialogs.texts(), QStringList{"Some program jobs are running, please wait a moment!"});
    }
    release.release();
    // Releasing the semaphore does not mean the task has ended, and the next close needs an idle
    // pool.
    QThreadPool::globalInstance()->waitForDone();
    kvntest::ScriptedDialogs dialogs;
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// 7-Zip that never ends on its own: the import stays under way until it is
// interrupted, which kills the child.
class HeldImportTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // With exec, sleep takes the place of the shell, so killing the child ends the sleep
        // itself. Its 30 seconds are well over the 10 allowed below, which tells an interrupted
        // import from one that ran out.
        const QString zip = writeFile("tools/zip/7zzs", "#!/bin/sh\nexec sleep 30\n");
        // The script can be started only with the execute permission, which writing the file does
        // not give it.
        QFile::setPermissions(zip, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The file has to be there under the name that the choice "a" is completed to.
        writeFile("in/a.kvnarc", "not read by the stand-in");
    }

    // Answers are added to an existing script, so one object can serve two imports in a row. The
    // name comes without extension, and the archive filter adds ".kvnarc".
    void startImport(kvntest::ScriptedDialogs &dialogs, const QString &name)
    {
        dialogs.push("Yes");
        dialogs.push(folder.filePath("in/" + name) + ";;" + kArchive);
        import();
    }
};

TEST_F(HeldImportTest, CloseIsRefusedWhileAnArchiveImportRuns)
{
    makeWindow();
    window->show();
    auto *overlay = window->findChild<QWidget *>("LoadingWidget");
    ASSERT_NE(overlay, nullptr);
    kvntest::ScriptedDialogs dialogs;
    startImport(dialogs, "a");
    // The import works in the background and its overlay appears through the event loop, so the
    // test waits for it instead of checking once.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return overlay->isVisible(); }, 5000));
    EXPECT_EQ(overlay->size(), window->size());

    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.texts().last(), QString("Some program jobs are running, please wait a moment!"));

    // Gone with the window: the import is interrupted and waited for.
    QElapsedTimer clock;
    clock.start();
    // Destroying the window does not go through the close guard; it has to stop the import itself.
    window.reset();
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST_F(HeldImportTest, ASecondImportStopsTheFirstBeforeItStarts)
{
    makeWindow();
    window->show();
    auto *overlay = window->findChild<QWidget *>("LoadingWidget");
    kvntest::ScriptedDialogs dialogs;
    startImport(dialogs, "a");
    ASSERT_TRUE(QTest::qWaitFor([&]() { return overlay->isVisible(); }, 5000));
    QElapsedTimer clock;
    clock.start();
    // The first import is still held by its child here, so this call can return in time only if
    // that child is stopped early.
    startImport(dialogs, "a");
    EXPECT_LT(clock.elapsed(), 10000);
    // The first ends as failed; the second is under way.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return dialogs.texts().contains(kFailed); }, 5000));
    // Exactly one failure means that the second import has not ended too.
    EXPECT_EQ(dialogs.texts().count(kFailed), 1);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return overlay->isVisible(); }, 5000));
    // The second import is left running, and TearDown ends it along with the window.
    EXPECT_FALSE(window->close());
}

}  // namespace
