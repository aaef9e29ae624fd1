// The develop main window on its own: menus, the end of a run, imports of a
// setting file, the close guard, the user guide and the language.

#include "windowfixture.h"

#include "appconfiginfo.h"
#include "batchproducttab.h"
#include "devicedock.h"
#include "imageprogrammetab.h"
#include "loadingwidget.h"
#include "otptab.h"
#include "tiptabwidget.h"
#include "windowtexts.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSettings>
#include <QTabBar>
#include <QTextBlock>
#include <QTreeWidgetItem>

using namespace developtest;
using namespace DevelopViews;

namespace {

using kvntest::standardButtonText;

// Drives a real window from outside and reads back what it did. Input goes in through actions
// found by object name, through signals emitted on romUiMode() in place of a real run, and through
// slots invoked by name. Results are read from the log dock, the scripted dialogs, the
// SettingConfig singleton and the files in appFolder. The singleton and the window keep their
// state within a test, so cases in a loop see what the case before them left unless they reset it.
class MainWindowTest : public WindowTest
{
protected:
    // The name must be the action's object name, not its text. A name that matches nothing gives
    // null, and the callers use the result unchecked.
    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
    // An entry that opens a submenu is listed by the submenu's own title, which is how Language
    // appears among the Help entries.
    QStringList menuTexts(const char *menuName) const
    {
        QStringList out;
        for (QAction *entry : window->findChild<QMenu *>(menuName)->actions())
            out << (entry->menu() ? entry->menu()->title() : entry->text());
        return out;
    }
    // No port is opened: the window is only told how a connect test ended, and the port name is
    // mere data. The ROM version sent is one whose board cannot verify checksums, which the
    // archive tests depend on. The version is sent with a failed result too.
    void connectDevice(bool result)
    {
        SerialPortInfo port;
        port.portName = "/dev/pts/91";
        emit window->romUiMode()->signalDeviceConnectTestFinished(QVariant::fromValue(port), DeviceUart, result,
                                                                  {{"romVersion", "F1.0"}});
    }
    // A configuration archive of the window's own export holding commands
    // for the SoC series socType; the window's settings are left as before.
    QString exportArchive(const QString &name, const QList<DownloadCommand> &commands, const QString &socType)
    {
        // A test may export more than once into the same folder, and QFile::link fails when the
        // link name is already taken, so the archiver is linked only the first time.
        if (!QFileInfo::exists(appFolder.filePath("tools/zip/7zzs"))) {
            QDir().mkpath(appFolder.filePath("tools/zip"));
            EXPECT_TRUE(QFile::link(KVN_TEST_7ZZ, appFolder.filePath("tools/zip/7zzs")));
        }
        SettingConfig *settings = SettingConfig::instance();
        // A full copy, taken before the commands and the series are replaced. It is put back and
        // saved at the end, so both the model in memory and the setting file return to what the
        // caller had.
        const SettingsModel kept = settings->model;
        settings->model.openCommands = commands;
        settings->model.base.socType = socType;
        EXPECT_TRUE(settings->save());
        const QString archive = appFolder.filePath(name);
        // Invoked on the window's own thread, the slot runs at once but only starts the job. The
        // archive is complete only when the success line has appeared, so nothing may use it
        // before the waits below.
        QMetaObject::invokeMethod(window.get(), "slotConfigurationExported", Q_ARG(QString, archive),
                                  Q_ARG(bool, false));
        EXPECT_TRUE(waitForLine("Exporting configuration finished, result: success!"))
            << logLines().join("\n").toStdString();
        // The success line can come before the window has handled the job's end. The settings are
        // put back only once the overlay is gone, and a following import is then not refused
        // because of a job still running.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !overlayShown(); }, 10000));
        settings->model = kept;
        EXPECT_TRUE(settings->save());
        return archive;
    }
    // Imports archive through the Configuration menu and waits until the
    // window has taken it.
    void importArchive(const QString &archive, kvntest::ScriptedDialogs &dialogs)
    {
        // Answers are taken in the order pushed: first the question whether to import, then the
        // file dialog, whose answer is the path and the chosen filter joined by two semicolons.
        dialogs.push("Yes");
        dialogs.push(archive + ";;KVNARC (*.kvnarc)");
        action("ImportAction")->trigger();
        ASSERT_TRUE(waitForLine("Importing configuration finished, result: success!"))
            << logLines().join("\n").toStdString();
        // After the log line the window still has to take over the imported settings. Callers look
        // at the tabs and the setting file right after this, so the wait covers that step too.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !overlayShown(); }, 10000));
        QCoreApplication::processEvents();  // the removal box would come queued
    }
    // Each command as its type and parameters.
    static QStringList commandTexts(const QList<DownloadCommand> &commands)
    {
        // Plain texts let two command lists be compared without an equality of DownloadCommand. A
        // command whose only parameter is rteId 5 becomes its type number followed by :rteId=5,
        // and one without parameters ends at the colon.
        QStringList out;
        for (const DownloadCommand &command : commands) {
            QStringList params;
            for (auto it = command.params.cbegin(); it != command.params.cend(); ++it)
                params << it.key() + "=" + it.value();
            out << QString::number(command.type) + ":" + params.join(",");
        }
        return out;
    }
    // The stage Open list of the setting file on disk.
    QStringList savedOpenCommands() const
    {
        // A second SettingConfig on the same folder loads the file anew. Reading the singleton
        // instead would also show changes that were never saved.
        SettingConfig reader(appFolder.path());
        reader.init();
        return commandTexts(reader.model.openCommands);
    }
    // Commands whose checksum verification a board without it takes out.
    const QList<DownloadCommand> checked{
        DownloadCommand(CmdQueryRte, {{"rteId", "5"}}),
        DownloadCommand(CmdWriteMemory,
                        {{"address", "0x0"}, {"memoryId", "0x10000"}, {"word", "0x1"}, {"verifyChecksum", "1"}}),
        DownloadCommand(CmdVerifyChecksum, {{"address", "0x0"}, {"memoryId", "0x10000"}, {"length", "0x4"}})};
    // The same text is looked for in the dialogs and in the log, and both comparisons are exact,
    // so it has to match the window's wording to the letter.
    const QString removal = "The ROM of current device is not support verify checksum and query command, and these "
                            "commands will be removed in the production command list.";
    // A setting file of socType written (locked or not) at path.
    QString settingFile(const QString &name, const QString &socType, bool locked)
    {
        // A separate object is filled and saved, so preparing an import file leaves the
        // singleton's model as it is. The lock is given to saveAs and is not set in the model.
        SettingConfig scratch(appFolder.path());
        scratch.model.base.socType = socType;
        const QString path = appFolder.filePath(name);
        EXPECT_TRUE(scratch.saveAs(path, locked));
        return path;
    }
};

TEST_F(MainWindowTest, MenusAndTheirStartingState)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Korvane Programmer"));
    QStringList bar;
    for (QAction *entry : window->menuBar()->actions())
        bar << entry->text();
    EXPECT_EQ(bar, QStringList({"Views", "Configuration", "Help"}));
    EXPECT_EQ(menuTexts("ViewsMenu"), QStringList({"Device Window", "Log Window", "Image Edit Window"}));
    EXPECT_EQ(menuTexts("ConfigurationMenu"), QStringList({"Import", "Export"}));
    EXPECT_EQ(menuTexts("HelpMenu"), QStringList({"User Guide", "Language", "About"}));
    EXPECT_EQ(menuTexts("LanguageMenu"), QStringList({"English", "Chinese"}));
    // No connect test has succeeded yet, and the image editor entry is only open to a connected
    // device.
    EXPECT_FALSE(window->imageEditAction()->isEnabled());
    // As config.ini says (1: English).
    EXPECT_TRUE(action("EnglishAction")->isChecked());
    EXPECT_FALSE(action("ChineseAction")->isChecked());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(window->dockWidgetArea(window->logDock()), Qt::BottomDockWidgetArea);
}

TEST_F(MainWindowTest, ImageEditEntryFollowsTheConnectTestAndReachesTheImageTabOnce)
{
    connectDevice(true);
    EXPECT_TRUE(window->imageEditAction()->isEnabled());
    EXPECT_TRUE(central()->isEnabled());
    // Removes what connecting may have logged, so that the comparison below sees the trigger's
    // output alone.
    window->logDock()->slotClearAllText();
    // One trigger must give exactly one line. Were the action connected to the image tab twice,
    // the message would stand in the log twice and the list comparison would fail.
    window->imageEditAction()->trigger();
    // The image tab starts the editor, which this folder does not hold.
    EXPECT_EQ(logLines(), QStringList{"Cannot find " + appFolder.filePath("kvn_image_helper")});

    connectDevice(false);
    EXPECT_FALSE(window->imageEditAction()->isEnabled());
    // Connected again so that the entry is enabled before the disconnect. Otherwise it would still
    // be disabled from the failed test, and the last check would prove nothing.
    connectDevice(true);
    QMetaObject::invokeMethod(window.get(), "slotDeviceDisconnected");
    EXPECT_FALSE(window->imageEditAction()->isEnabled());
}

TEST_F(MainWindowTest, EndOfARunLogsByTheKeysPresentAndAlwaysNotifiesTheOtpTab)
{
    struct Case {
        const char *label;
        bool result;
        QVariantMap map;
        QStringList lines;
    };
    // It is the presence of a key that counts, not its value: noCommandExecuted set to false still
    // logs that there was no command. When both keys are present that line is the only one. The
    // success or failure in the finish line comes from the result argument, which the last two
    // cases show by giving showCmdFinishLog the opposite value.
    const Case cases[] = {
        {"both keys", true, {{"noCommandExecuted", false}, {"showCmdFinishLog", false}},
         {"There is no command to be executed!"}},
        {"neither", true, {{"other", 1}}, {}},
        {"finish success", true, {{"showCmdFinishLog", false}}, {"Commands run finish! Result: success!"}},
        {"finish failure", false, {{"showCmdFinishLog", true}}, {"Commands run finish! Result: failed!"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        window->logDock()->slotClearAllText();
        emit window->romUiMode()->signalRunStarted(true);
        EXPECT_TRUE(overlayShown());
        emit window->romUiMode()->signalRunFinished(c.result, c.map);
        EXPECT_FALSE(overlayShown());
        // The whole log is compared, so a line too many fails as well. For the case with neither
        // key only the start line may be there.
        EXPECT_EQ(logLines(), QStringList{"Commands run start!"} + c.lines);
    }
    // The overlay can also be taken down without a finish signal: the hide signal alone ends what
    // the start signal put up.
    emit window->romUiMode()->signalRunStarted(false);
    emit window->romUiMode()->signalSetLoadingWidgetHided();
    EXPECT_FALSE(overlayShown());
}

TEST_F(MainWindowTest, ImportOfASettingFileReportsOrReloadsByItsOutcome)
{
    // The central view is enabled only with a connected device. Connecting first makes it visible
    // which import takes that state away.
    connectDevice(true);
    const QString broken = appFolder.filePath("broken.kvnmfg");
    kvntest::writeFile(broken, "not a setting file");
    struct Case {
        const char *label;
        QString path;
        QString line;
        bool reloads;
        bool staysEnabled;
    };
    // The order matters. The first three cases leave the SoC as it is, while the last one changes
    // it to KVN8A00 and drops the connection; the checks after the loop build on that.
    const Case cases[] = {
        {"broken", broken, "Import failed! The configuration file is broken!", false, true},
        {"locked", settingFile("locked.kvnmfg", kSocEntry, true), "Import failed! The configuration is locked!", false,
         true},
        {"same SoC", settingFile("same.kvnmfg", kSocEntry, false), QString(), true, true},
        {"other SoC", settingFile("other.kvnmfg", "KVN8A00", false), QString(), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        window->logDock()->slotClearAllText();
        // A reload of the image tab empties its address field.
        auto *address = central()->imageTab()->findChild<QLineEdit *>("programAddressEdit");
        // Serves as a marker: it survives an import that is turned down and disappears when the
        // image tab reloads.
        address->setText("0x1");
        window->importConfigByKvnmfg(c.path);
        // Another SoC also reloads the device dock, which lists its devices
        // again.
        QStringList lines = logLines();
        const QStringList dockLines{"Refresh USB-HID List", "Refresh USB-HID List Finished!"};
        // The refresh lines appear just for the import that changes the SoC. They are checked here
        // and then taken out, so that one comparison of the remaining lines fits all four cases.
        EXPECT_EQ(lines.contains(dockLines[0]), !c.staysEnabled);
        for (const QString &line : dockLines)
            lines.removeAll(line);
        EXPECT_EQ(lines, c.line.isEmpty() ? QStringList() : QStringList{c.line});
        EXPECT_EQ(address->text().isEmpty(), c.reloads);
        EXPECT_EQ(central()->isEnabled(), c.staysEnabled);
    }
    EXPECT_EQ(SettingConfig::instance()->model.base.socType, QStringLiteral("KVN8A00"));

    // Settings the setting file cannot take are not taken: a folder stands
    // where the file is.
    const QString settingPath = SettingConfig::instance()->path;
    // The file has to go first, because mkpath cannot create a folder where a file of that name
    // stands. With the folder in place, opening the path for writing fails whatever rights the
    // test runs with.
    ASSERT_TRUE(QFile::remove(settingPath));
    ASSERT_TRUE(QDir().mkpath(settingPath));
    window->logDock()->slotClearAllText();
    window->importConfigByKvnmfg(settingFile("back.kvnmfg", kSocEntry, false));
    EXPECT_EQ(logLines(), QStringList{"Import failed! Cannot write the setting file: " + settingPath});
    // Still the series taken by the last case above, not the one in the file just refused: a
    // failed write must not leave the new settings in memory.
    EXPECT_EQ(SettingConfig::instance()->model.base.socType, QStringLiteral("KVN8A00"));
}

// The checksum commands of an archive stay when it is imported with no
// board whose ROM said it lacks them: before any connect test, and after a
// failed one (which forgets the board connected before it).
TEST_F(MainWindowTest, ImportWithoutABoardKeepsTheChecksumCommandsItBrings)
{
    SettingConfig *settings = SettingConfig::instance();
    // The export puts the earlier settings back when it is done, so from here on the commands
    // exist only in the archive.
    const QString archive = exportArchive("checked.kvnarc", checked, kSocEntry);
    // The case without a connect test has to run first, since the window cannot return to that
    // state once connectDevice has been called.
    for (const bool afterFailedConnect : {false, true}) {
        SCOPED_TRACE(afterFailedConnect ? "after a failed connect test" : "before any connect test");
        // The import is to bring the commands back.
        settings->model.openCommands.clear();
        ASSERT_TRUE(settings->save());
        if (afterFailedConnect) {
            // The failed test must follow a successful one. Only then is there a board to forget,
            // and a window that kept its ROM version would strip the commands.
            connectDevice(true);  // a board without verify-checksum
            connectDevice(false);
        }
        window->logDock()->slotClearAllText();
        kvntest::ScriptedDialogs dialogs;
        importArchive(archive, dialogs);
        EXPECT_FALSE(dialogs.texts().contains(removal));
        EXPECT_FALSE(logLines().contains(removal));
        // The file and the tree are checked separately: the file shows what was saved, the tree
        // below shows that the tab was reloaded with all three commands.
        EXPECT_EQ(savedOpenCommands(), commandTexts(checked));
        EXPECT_EQ(central()->batchTab()->stageRoot(DownloadStageOpen)->childCount(), 3);
    }
}

// A board whose ROM lacks verify-checksum is of the series it was connected
// as: an import of another series forgets it (the engineer connects again)
// before the tabs reload, so the archive's checksum commands stay; an import
// of the board's own series still takes them out.
TEST_F(MainWindowTest, ImportOfAnotherSeriesKeepsTheChecksumCommandsTheBoardLacked)
{
    struct Case {
        const char *label;
        QString socType;
        bool kept;
    };
    for (const Case &c : {Case{"another series", "KVN8A00", true}, Case{"the board's series", kSocEntry, false}}) {
        SCOPED_TRACE(c.label);
        SettingConfig *settings = SettingConfig::instance();
        // The first case ends with the settings at KVN8A00. Without this reset the second board
        // would be connected under the wrong series.
        settings->model.base.socType = kSocEntry;
        settings->model.openCommands.clear();
        ASSERT_TRUE(settings->save());
        // The flag becomes 1 or 0 in the name, giving series1.kvnarc and series0.kvnarc, so the
        // two cases do not share an archive.
        const QString archive = exportArchive(QString("series%1.kvnarc").arg(c.kept), checked, c.socType);
        // Comes after the export, which has put the series back to kSocEntry, so the board counts
        // as one of that series in both cases.
        connectDevice(true);  // a board without verify-checksum
        ASSERT_TRUE(central()->hasConnectedDevice());
        window->logDock()->slotClearAllText();
        kvntest::ScriptedDialogs dialogs;
        importArchive(archive, dialogs);
        EXPECT_EQ(dialogs.texts().contains(removal), !c.kept);
        EXPECT_EQ(logLines().contains(removal), !c.kept);
        // Without verification only the write stays, without its flag.
        const QList<DownloadCommand> stripped{DownloadCommand(
            CmdWriteMemory, {{"address", "0x0"}, {"memoryId", "0x10000"}, {"word", "0x1"}})};
        // For the board's own series the query and the verify command are dropped and the write
        // loses verifyChecksum, so three commands become one. For another series all three arrive
        // unchanged.
        EXPECT_EQ(savedOpenCommands(), commandTexts(c.kept ? checked : stripped));
        EXPECT_EQ(central()->batchTab()->stageRoot(DownloadStageOpen)->childCount(), c.kept ? 3 : 1);
        // Another series: connected again before anything goes to a board.
        EXPECT_EQ(central()->hasConnectedDevice(), !c.kept);
        EXPECT_EQ(central()->isEnabled(), !c.kept);
    }
}

TEST_F(MainWindowTest, ImportAsksFirstAndGoesNowhereOnNoOrCancel)
{
    kvntest::ScriptedDialogs dialogs;
    // No to the question: no file dialog.
    dialogs.push("No");
    action("ImportAction")->trigger();
    // A single request means the question was the last thing shown; a file dialog would have been
    // recorded as a second one.
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].title, QStringLiteral("Notice"));
    EXPECT_EQ(dialogs.requests()[0].kind, DialogSeam::EKind::Information);
    EXPECT_EQ(dialogs.requests()[0].buttons, QMessageBox::Yes | QMessageBox::No);

    // Yes, then the file dialog cancelled: nothing imported.
    dialogs.clearRequests();
    dialogs.push("Yes");
    dialogs.push("");
    action("ImportAction")->trigger();
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[1].title, QStringLiteral("Open File"));
    EXPECT_EQ(dialogs.requests()[1].filter, QStringLiteral("KVNARC (*.kvnarc);;KVNMFG (*.kvnmfg)"));
    EXPECT_TRUE(logLines().isEmpty());

    // A setting file chosen under the KVNMFG filter, without its suffix.
    const QString chosen = settingFile("picked.kvnmfg", kSocEntry, true);
    dialogs.push("Yes");
    // The suffix .kvnmfg has seven characters, so picked.kvnmfg is answered as picked. The import
    // can find the file only if the window adds the suffix that belongs to the chosen filter.
    dialogs.push(chosen.chopped(7) + ";;KVNMFG (*.kvnmfg)");
    action("ImportAction")->trigger();
    EXPECT_EQ(logLines(), QStringList{"Import failed! The configuration is locked!"});
}

// A locked setting file met at start-up is reset after the warning, and the
// window shows the file as it is then: the device dock no SoC any more, the
// production commands tab no commands.
TEST_F(MainWindowTest, LockedSettingFileIsResetAndTheWindowShowsTheReset)
{
    CommonSocInfo other;
    other.name = QStringLiteral("KVN8A00");
    // The dock can select only a SoC it has in its list, so the second one must be known before
    // the dock is reloaded.
    CommonInfo::instance()->socInfoList.append(other);
    SettingConfig *settings = SettingConfig::instance();
    settings->model.base.socType = other.name;
    settings->model.openCommands = {DownloadCommand(CmdReset, {{"type", "0"}})};
    // Both views are loaded with the SoC and the command first, and the assertions below confirm
    // it. Otherwise they could be empty at the end without the reset having done anything.
    window->deviceDock()->reloadConfiguration();
    central()->slotReloadTabConfiguration();
    auto *soc = window->deviceDock()->findChild<QComboBox *>("SltSocCbb");
    ASSERT_TRUE(soc);
    ASSERT_EQ(soc->currentText(), other.name);
    QTreeWidgetItem *open = central()->batchTab()->stageRoot(DownloadStageOpen);
    ASSERT_EQ(open->childCount(), 1);
    const QString descriptor = kvntest::writeFile(appFolder.filePath("imageutil.json"), "{}");

    // The lock is set in the model only and not saved. The reset therefore goes by the loaded
    // settings.
    settings->model.base.isLocked = true;
    // No answer is prepared: the reset goes ahead after the warning whatever the dialog returns.
    kvntest::ScriptedDialogs dialogs;
    EXPECT_TRUE(window->resetLockedConfiguration());
    EXPECT_EQ(dialogs.titles(), QStringList{"Clear Configuration Warning"});
    EXPECT_EQ(dialogs.texts(),
              QStringList{"The configuration is locked and will be reset right row in develop mode!"});
    EXPECT_FALSE(settings->isLocked());
    EXPECT_FALSE(QFileInfo::exists(descriptor));
    // An index of -1 means that no entry is selected, not that the list is empty.
    EXPECT_EQ(soc->currentIndex(), -1);
    // The root is fetched again, because the item held in open dates from before the reload and
    // may no longer belong to the tree.
    EXPECT_EQ(central()->batchTab()->stageRoot(DownloadStageOpen)->childCount(), 0);
    SettingConfig reader(appFolder.path());
    reader.init();
    EXPECT_FALSE(reader.isLocked());

    // An unlocked file is left alone, without a word.
    dialogs.clearRequests();
    EXPECT_FALSE(window->resetLockedConfiguration());
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(MainWindowTest, CloseGuardAsksOnlyWithADeviceAndPendingOtpWords)
{
    kvntest::ScriptedDialogs dialogs;
    SettingConfig::instance()->model.base.showOTPWriteViewTips = true;
    window->show();

    // No device: closes at once.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.requests().isEmpty());

    // The close above hid the window, so it is shown again for the next attempt.
    window->show();
    connectDevice(true);
    // The answer is the text of the button to press. This one refuses the close and leads to the
    // write view, which the checks below find as the current tab with its radio button set.
    dialogs.push("Enter OTP write view");
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, DialogSeam::EKind::Custom);
    EXPECT_EQ(dialogs.requests()[0].title, QStringLiteral("OTP Warning"));
    EXPECT_EQ(dialogs.requests()[0].text, QStringLiteral("There are OTP words in OTP write view, please ensure that words "
                                                   "are wrote or synchronized to batch command list!"));
    EXPECT_EQ(dialogs.requests()[0].buttonTexts, QStringList({"Enter OTP write view", "Quit"}));
    EXPECT_EQ(central()->tabWidget()->currentWidget(), central()->otpTab());
    EXPECT_TRUE(central()->otpTab()->findChild<QRadioButton *>("writeViewRB")->isChecked());

    // The warning is not a one-time matter: the next attempt to close asks again, and now Quit
    // lets it through.
    dialogs.push("Quit");
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, UserGuideIsNamedWhenPresentAndLoggedAsMissingOtherwise)
{
    kvntest::ScriptedDialogs dialogs;
    const QString guide = appFolder.filePath("doc/user_manual.html");
    action("UserGuideAction")->trigger();
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(logLines(), QStringList{"Can not find document " + guide});
    // The colour is read from the first fragment of the last text block, which is the line just
    // logged; the plain text carries no colour.
    const QTextBlock last = window->logDock()->textBrowser()->document()->lastBlock();
    EXPECT_EQ(last.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));

    kvntest::writeFile(guide, "<html/>");
    action("UserGuideAction")->trigger();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].title, QStringLiteral("Tips"));
    EXPECT_EQ(dialogs.requests()[0].text, "You can obtain the user guide in " + guide);
    // Still the one line from the first attempt: when the guide is found, the dialog alone tells
    // the user.
    EXPECT_EQ(logLines().size(), 1);
}

TEST_F(MainWindowTest, PackageWithAMissingImageWarnsAndOpensNoDialog)
{
    kvntest::ScriptedDialogs dialogs;
    // The image path is never written to disk, so the command points to a file that does not
    // exist.
    SettingConfig::instance()->model.openCommands = {
        DownloadCommand(CmdWriteMemory, {{"imageFolder", appFolder.filePath("images")},
                                         {"imagePath", appFolder.filePath("images/gone.bin")}})};
    emit central()->batchTab()->signalCreateProductionZipBtnClicked();
    // The count rules out a package dialog following the warning.
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, DialogSeam::EKind::Warning);
    EXPECT_EQ(dialogs.requests()[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.requests()[0].text, QStringLiteral("Please select an specify image of write-memory command list!"));
}

TEST_F(MainWindowTest, LanguageSwitchIsStoredAndKeepsEachMovedTabsTitle)
{
    // Moves Memory View from third to first place, which pushes Image Program from index 0 to
    // index 1. Titles set again by fixed position would then land on the wrong tabs.
    central()->tabWidget()->tabBar()->moveTab(2, 0);
    action("EnglishAction")->trigger();
    EXPECT_TRUE(action("EnglishAction")->isChecked());
    EXPECT_FALSE(action("ChineseAction")->isChecked());
    EXPECT_EQ(AppConfigInfo::instance().getLanguage(), 1);
    EXPECT_EQ(QSettings(appFolder.filePath("config.ini"), QSettings::IniFormat).value("Base/Language").toInt(), 1);
    EXPECT_EQ(central()->tabWidget()->tabText(0), QStringLiteral("Memory View"));

    action("ChineseAction")->trigger();
    QCoreApplication::processEvents();  // the language change is posted
    EXPECT_EQ(AppConfigInfo::instance().getLanguage(), 0);
    EXPECT_TRUE(action("ChineseAction")->isChecked());
    const QString memoryView = QCoreApplication::translate("DevelopViews::CentralWidget", "Memory View");
    const QString imageProgram = QCoreApplication::translate("DevelopViews::CentralWidget", "Image Program");
    // translate returns the source text when no translation is loaded. Without this check the
    // comparisons below would also pass in a window that stayed English.
    EXPECT_NE(memoryView, QStringLiteral("Memory View"));
    EXPECT_EQ(central()->tabWidget()->tabText(0), memoryView);
    EXPECT_EQ(central()->tabWidget()->tabText(1), imageProgram);
    EXPECT_EQ(window->findChild<QMenu *>("ViewsMenu")->title(),
              QCoreApplication::translate("DevelopViews::MainWindow", "Views"));
    EXPECT_EQ(window->logDock()->windowTitle(), QCoreApplication::translate("DevelopViews::LogDock", "Log Window"));
    // Qt's own texts follow: the standard buttons of every box.
    EXPECT_EQ(standardButtonText(QMessageBox::Yes), QString::fromUtf8("是(&Y)"));
    EXPECT_EQ(standardButtonText(QMessageBox::Cancel), QString::fromUtf8("取消"));

    action("EnglishAction")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(central()->tabWidget()->tabText(0), QStringLiteral("Memory View"));
    EXPECT_EQ(standardButtonText(QMessageBox::Yes), QStringLiteral("&Yes"));
    EXPECT_EQ(standardButtonText(QMessageBox::Cancel), QStringLiteral("Cancel"));
}

TEST_F(MainWindowTest, OverlayFollowsTheWindowSizeAndTheRunsProgressMode)
{
    window->resize(900, 600);
    window->show();
    // The overlay is compared with the window's size only once the window is really on screen and
    // its resize has been handled.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->loadingWidget()->size(), window->size());
    emit window->romUiMode()->signalRunStarted(false);
    EXPECT_TRUE(overlayShown());
    emit window->romUiMode()->signalUpdateLoadingProgressStatus(true);
    // An empty map holds neither of the keys that log a line, yet the overlay must still go, also
    // after the progress mode was changed during the run.
    emit window->romUiMode()->signalRunFinished(true, {});
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(logLines().contains("Commands run start!"));
}

// After a live switch every text of the window reads as in a window started
// in that language, and switching back gives the first texts again.
TEST_F(MainWindowTest, LiveSwitchShowsWhatAWindowStartedInTheLanguageShows)
{
    // The last argument builds a fresh window, against whose texts those of the switched window
    // are compared.
    const kvntest::LiveSwitchResult result =
        kvntest::liveSwitch(window.get(), action("ChineseAction"), action("EnglishAction"),
                            [] { return std::make_unique<DevelopViews::MainWindow>(); });
    // If both languages showed the same texts, the empty lists below would say nothing about the
    // switch.
    ASSERT_TRUE(result.languagesDiffer);
    EXPECT_TRUE(result.afterSwitch.isEmpty()) << result.afterSwitch.join('\n').toStdString();
    EXPECT_TRUE(result.afterSwitchBack.isEmpty()) << result.afterSwitchBack.join('\n').toStdString();
}

}  // namespace
