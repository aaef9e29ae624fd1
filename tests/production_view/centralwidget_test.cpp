// The production central widget: the configuration check behind START, the
// image-folder questions of a START, tab switching and the relays to the
// device tables and the information panel.
#include "centralwidget.h"
#include "devicestacklist.h"
#include "downloadinfogroup.h"
#include "production_fixture.h"
#include "scripteddialogs.h"
#include "switchbutton.h"

#include <QSignalSpy>
#include <QToolButton>

using namespace prodtest;

namespace {

// Runs one central widget per test against the process-wide SettingConfig. A test writes the
// command lists into that singleton, then calls slotSettingConfigUpdate() or clicks the run
// switch, and reads the outcome from three places: the recorded start signals, the requests kept
// by the scripted dialogs, and the model with its saved file. Because the singleton outlives a
// single case, the table-driven loops set both command lists again and delete the saved file
// before each case.
class CentralWidgetTest : public ProductionViewTest
{
protected:
    // The base fixture is set up before the widget is built, and the spy is attached last, so
    // startedValues() holds no signal from construction. A fatal failure here makes the test
    // framework skip the test body, which is why the tests use runSwitch without a null check.
    void SetUp() override
    {
        ProductionViewTest::SetUp();
        widget = std::make_unique<ProductViews::CentralWidget>();
        runSwitch = widget->findChild<SwitchButton *>(QStringLiteral("RunSwitchButton"));
        ASSERT_NE(runSwitch, nullptr);
        started = std::make_unique<QSignalSpy>(widget.get(), &ProductViews::CentralWidget::signalDownloadStarted);
    }

    // Flattens the recorded signals to their first argument in order of emission, so a whole
    // sequence can be compared at once: a START followed by a STOP reads {true, false}.
    std::vector<bool> startedValues() const
    {
        std::vector<bool> values;
        for (const QList<QVariant> &args : *started)
            values.push_back(args.at(0).toBool());
        return values;
    }

    std::unique_ptr<ProductViews::CentralWidget> widget;
    // Found among the widget's children and owned by it, so it must not be deleted here.
    SwitchButton *runSwitch = nullptr;
    std::unique_ptr<QSignalSpy> started;
};

// Each row pairs a configuration with the switch state, the message boxes in order and whether the
// file is saved.
TEST_F(CentralWidgetTest, ConfigurationCheckEnablesStartOnlyWithCommandsAndTheirImages)
{
    const QString image = writeFile("bin/app.bin", "image");
    const QString missing = folder.filePath("bin/gone.bin");
    struct Case {
        const char *label;
        QList<DownloadCommand> open;
        QList<DownloadCommand> close;
        bool afterImport;
        bool enabled;
        QStringList texts;
    };
    const QString noCommands = "Current configuration doesn't have any batch commands!";
    const QString success = "Import configuration success!";
    // After an import the message of the check comes first and the import result second, and a
    // failed check does not suppress the success text. The row with a good image in Open and a
    // missing one in Close shows that both lists are examined. The last two rows need only one
    // command in either list to enable START.
    const Case cases[] = {
        {"empty at start-up", {}, {}, false, false, {noCommands}},
        {"empty after import", {}, {}, true, false, {noCommands, success}},
        {"missing image in Close", {writeMemory({{"imagePath", image}})}, {writeMemory({{"imagePath", missing}})},
         false, false, {"Image path in configuration is not exist! Path: " + missing}},
        {"missing image after import", {writeMemory({{"imagePath", missing}})}, {}, true, false,
         {"Image path in configuration is not exist! Path: " + missing, success}},
        {"all images present", {writeMemory({{"imagePath", image}})}, {DownloadCommand(CmdReset, {})}, false, true, {}},
        {"good import", {}, {writeMemory({{"imagePath", image}})}, true, true, {success}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Without this, a file saved by an earlier import row would make the exists() check below
        // true for a row that saves nothing.
        QFile::remove(SettingConfig::instance()->path);
        SettingConfig::instance()->model.openCommands = c.open;
        SettingConfig::instance()->model.closeCommands = c.close;
        // Made anew for each row, so texts() holds this row's messages alone.
        kvntest::ScriptedDialogs dialogs;
        widget->slotSettingConfigUpdate(c.afterImport);
        EXPECT_EQ(runSwitch->isEnabled(), c.enabled);
        EXPECT_EQ(dialogs.texts(), c.texts);
        // Saved only after an import, whatever the check found.
        EXPECT_EQ(QFile::exists(SettingConfig::instance()->path), c.afterImport);
    }
}

// The check and the save are judged apart: a reset command needs no image, so START is enabled
// although the save fails and a warning replaces the success message.
TEST_F(CentralWidgetTest, ImportIsReportedFailedWhenTheSettingFileCannotBeWritten)
{
    SettingConfig::instance()->model.closeCommands = {DownloadCommand(CmdReset, {})};
    // A folder where the file belongs: the rename onto it fails.
    ASSERT_TRUE(QDir().mkpath(SettingConfig::instance()->path));
    kvntest::ScriptedDialogs dialogs;
    widget->slotSettingConfigUpdate(true);
    EXPECT_TRUE(runSwitch->isEnabled());
    EXPECT_EQ(dialogs.texts(), QStringList{"Import configuration failed!"});
    EXPECT_EQ(dialogs.requests().at(0).kind, DialogSeam::EKind::Warning);
}

// Two clicks share one scripted answer. The request count staying at 1 proves that the second
// click asked nothing.
TEST_F(CentralWidgetTest, StopEmitsFalseWithoutAQuestion)
{
    SettingConfig::instance()->model.openCommands = {
        writeMemory({{"imageFolder", folder.path()}, {"imagePath", folder.filePath("a.bin")}})};
    kvntest::ScriptedDialogs dialogs({"No, start directly"});
    runSwitch->clicked();  // START: asked, started
    runSwitch->clicked();  // STOP
    EXPECT_EQ(startedValues(), (std::vector<bool>{true, false}));
    EXPECT_EQ(dialogs.requests().size(), 1);
}

// The questions a START asks about write-memory commands that take their
// image from a folder, and what each answer leads to.
TEST_F(CentralWidgetTest, ImageFolderQuestions)
{
    const QString folderA = folder.filePath("imagesA");
    const QString folderB = folder.filePath("imagesB");
    const QString oldA = folder.filePath("imagesA/old.bin");
    const QString oldB = folder.filePath("imagesB/old.bin");
    const QString chosen = folder.filePath("imagesA/new.bin");
    const QString yes = "Yes, change image path";
    const QString no = "No, start directly";
    // The answers are used up in order by questions and file dialogs alike; an empty one closes
    // the question or cancels the file dialog.
    struct Case {
        const char *label;
        QList<DownloadCommand> open;
        QList<DownloadCommand> close;
        QStringList answers;
        QList<QStringList> buttons;  // offered by each question, in order
        int fileDialogs;
        std::vector<bool> started;
        QStringList imagePaths;      // of open then close afterwards ("-" for none)
    };
    // In the last row "yes" answers the question for Open, the chosen path answers the file
    // dialog, and the empty answer closes the question for Close. That gives two questions, one
    // file dialog, a single false and the paths {chosen, oldB}. An abandoned START emits just that
    // false, with no true before it.
    const Case cases[] = {
        {"plain commands are not asked about",
         {writeMemory({{"imagePath", oldA}}), DownloadCommand(CmdReset, {{"imageFolder", folderA}})}, {},
         {}, {}, 0, {true}, {oldA, "-"}},
        {"no image yet: only the change button; closing abandons",
         {writeMemory({{"imageFolder", folderA}})}, {},
         {""}, {{yes}}, 0, {false}, {"-"}},
        {"no image yet: a file chosen starts",
         {writeMemory({{"imageFolder", folderA}})}, {},
         {yes, chosen}, {{yes}}, 1, {true}, {chosen}},
        {"start directly keeps the path and goes on to the next",
         {writeMemory({{"imageFolder", folderA}, {"imagePath", oldA}})},
         {writeMemory({{"imageFolder", folderB}, {"imagePath", oldB}})},
         {no, no}, {{yes, no}, {yes, no}}, 0, {true}, {oldA, oldB}},
        {"change, then the file dialog cancelled, abandons and keeps the path",
         {writeMemory({{"imageFolder", folderA}, {"imagePath", oldA}})}, {},
         {yes, ""}, {{yes, no}}, 1, {false}, {oldA}},
        {"an empty image path still counts as present",
         {writeMemory({{"imageFolder", folderA}, {"imagePath", ""}})}, {},
         {no}, {{yes, no}}, 0, {true}, {""}},
        {"Open asked first; cancelling the second keeps the first choice",
         {writeMemory({{"imageFolder", folderA}, {"imagePath", oldA}})},
         {writeMemory({{"imageFolder", folderB}, {"imagePath", oldB}})},
         {yes, chosen, ""}, {{yes, no}, {yes, no}}, 1, {false}, {chosen, oldB}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The spy lives as long as the test, so the signals of the previous case have to be
        // dropped.
        started->clear();
        QFile::remove(SettingConfig::instance()->path);
        SettingConfig::instance()->model.openCommands = c.open;
        SettingConfig::instance()->model.closeCommands = c.close;
        // The model is assigned directly here, without the configuration check that would
        // otherwise set the switch's state.
        runSwitch->setEnabled(true);
        QSignalSpy toggles(runSwitch, &SwitchButton::signalClicked);
        kvntest::ScriptedDialogs dialogs(c.answers);

        runSwitch->clicked();

        QList<QStringList> offered;
        int fileDialogs = 0;
        // Splits the requests by kind: custom boxes are the questions, and anything else has to be
        // a file dialog opened in one of the two image folders.
        for (const DialogSeam::Request &request : dialogs.requests()) {
            if (request.kind == DialogSeam::EKind::Custom) {
                offered << request.buttonTexts;
                EXPECT_EQ(request.title, QString("Tips"));
            } else {
                ++fileDialogs;
                EXPECT_EQ(request.kind, DialogSeam::EKind::OpenFile);
                EXPECT_EQ(request.filter, QString("Bin (*.bin)"));
                EXPECT_TRUE(request.directory == folderA || request.directory == folderB);
            }
        }
        EXPECT_EQ(offered, c.buttons);
        EXPECT_EQ(fileDialogs, c.fileDialogs);
        EXPECT_EQ(startedValues(), c.started);
        // An abandoned START puts the switch back: a second toggle, to off
        // (seen first here, as it happens inside the first one's handlers).
        const bool abandoned = c.started == std::vector<bool>{false};
        // Fatal on a mismatch, since the second entry is read right after it.
        ASSERT_EQ(toggles.size(), abandoned ? 2 : 1);
        if (abandoned) {
            EXPECT_NE(toggles.at(0).at(0).toBool(), toggles.at(1).at(0).toBool());
        }

        QStringList paths;
        // Open before Close, the order in which imagePaths is written. The "-" default keeps a
        // missing path apart from one that is present but empty.
        for (const auto *list : {&SettingConfig::instance()->model.openCommands,
                                 &SettingConfig::instance()->model.closeCommands}) {
            for (const DownloadCommand &cmd : *list)
                paths << cmd.params.value("imagePath", "-");
        }
        EXPECT_EQ(paths, c.imagePaths);
        // A chosen path is saved at once, even when the START is abandoned later.
        EXPECT_EQ(QFile::exists(SettingConfig::instance()->path), c.fileDialogs > 0 && c.answers.contains(chosen));

        // Back to START for the next case.
        if (c.started == std::vector<bool>{true})
            runSwitch->clicked();
    }
}

// The folder name contains "%1" on purpose. If the text were built with chained arg() calls, the
// second call would put the image path inside the folder name, giving "my/x/a.binimages". The
// expected text has the folder unchanged.
TEST_F(CentralWidgetTest, QuestionTextNamesTheFolderAndTheImage)
{
    const QString dir = folder.filePath("my%1images");
    SettingConfig::instance()->model.openCommands = {writeMemory({{"imageFolder", dir}, {"imagePath", "/x/a.bin"}})};
    // Has no imagePath key at all, which selects the second wording, the one that asks for a file
    // first.
    SettingConfig::instance()->model.closeCommands = {writeMemory({{"imageFolder", dir}})};
    runSwitch->setEnabled(true);
    kvntest::ScriptedDialogs dialogs({"No, start directly"});
    runSwitch->clicked();
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.texts().at(0),
              "An image folder parameter in write memory command has been detected:\r\n\r\n " + dir
                  + " \r\n\r\nAnd the selected file is: \r\n\r\n /x/a.bin \r\n\r\nDo you want to change it?");
    EXPECT_EQ(dialogs.texts().at(1), "An image folder parameter in write memory command has been detected:\r\n\r\n "
                                         + dir + " \r\n\r\nAnd no file is selected. Please select a bin file at first!");
}

// Index 0 is the USB table and index 1 the port table; the checked button and the visible table
// must change together.
TEST_F(CentralWidgetTest, TabButtonsSwitchTheDeviceTables)
{
    auto *usb = widget->findChild<QToolButton *>("TabUsbButton");
    auto *port = widget->findChild<QToolButton *>("TabPortButton");
    auto *tables = widget->findChild<DeviceStackList *>();
    ASSERT_TRUE(usb && port && tables);
    EXPECT_TRUE(usb->isChecked());
    EXPECT_FALSE(port->isChecked());
    EXPECT_EQ(tables->currentIndex(), 0);

    port->click();
    EXPECT_TRUE(port->isChecked());
    EXPECT_FALSE(usb->isChecked());
    EXPECT_EQ(tables->currentIndex(), 1);
    port->click();  // the tab already shown stays checked
    EXPECT_TRUE(port->isChecked());
    EXPECT_EQ(tables->currentIndex(), 1);
    usb->click();
    EXPECT_TRUE(usb->isChecked());
    EXPECT_FALSE(port->isChecked());
    EXPECT_EQ(tables->currentIndex(), 0);
}

// Covers both directions: device events emitted on the widget must reappear on the tables, and a
// new port reported by the tables must come out of the widget. The signals are emitted by hand, so
// no device is needed.
TEST_F(CentralWidgetTest, EventsReachTheTablesAndThePanelAndNewPortsComeBack)
{
    auto *tables = widget->findChild<DeviceStackList *>();
    auto *panel = widget->findChild<DownloadInfoGroup *>();
    ASSERT_TRUE(tables && panel);
    // The spies watch the receiving side, so a count of 1 shows that the event was passed on
    // exactly once.
    QSignalSpy usbSpy(tables, &DeviceStackList::signalUpdateUsbDevice);
    QSignalSpy portSpy(tables, &DeviceStackList::signalUpdatePortDevice);
    QSignalSpy newPort(widget.get(), &ProductViews::CentralWidget::callbackNewSerialPort);

    UsbInfo usb;
    usb.devicePath = "/dev/hidraw7";
    emit widget->signalUpdateUsbDevice(usb, true);
    emit widget->signalUpdatePortDevice("/dev/ttyUSB3", false);
    ASSERT_EQ(usbSpy.size(), 1);
    EXPECT_EQ(usbSpy.at(0).at(0).value<UsbInfo>().devicePath, usb.devicePath);
    EXPECT_TRUE(usbSpy.at(0).at(1).toBool());
    ASSERT_EQ(portSpy.size(), 1);
    EXPECT_EQ(portSpy.at(0).at(0).toString(), QString("/dev/ttyUSB3"));

    // The way back up: the tables emit, and the widget has to repeat the signal with the same
    // port.
    SerialPortInfo port;
    port.portName = "/dev/ttyUSB4";
    emit tables->callbackNewSerialPort(port);
    ASSERT_EQ(newPort.size(), 1);
    EXPECT_EQ(newPort.at(0).at(0).value<SerialPortInfo>().portName, port.portName);
}

}  // namespace
