// The production commands tab: a view of the setting file's two lists that
// edits them only through SettingConfig and the command dialog.
#include "batchproducttab.h"
#include "appconfiginfo.h"
#include "batchproduct/batchcommandtext.h"
#include "centralwidget.h"
#include "commanddlg.h"
#include "commoninfo.h"
#include "dialogseam.h"
#include "otptab.h"
#include "romtypes.h"
#include "scripteddialogs.h"
#include "settingconfig.h"
#include "tempappfolder.h"
#include "testfiles.h"
#include "tiptabwidget.h"
#include "treeitemradiowidget.h"
#include "treeitemwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

using DevelopViews::BatchProductTab;
using Params = QMap<QString, QString>;

// Exercises the production commands tab against a real setting file in a temporary folder. The
// shared SettingConfig model holds the two lists; the tab builds its tree from them on a reload,
// and edits made through menus, buttons and dialogs go to the model and from there to the file.
// The tests therefore compare three things: the rows of the tree, the model and a fresh read of
// the file. Command ids link a row to its command in memory, while a "tag" parameter names it
// across a save, since ids are new after reading. Dialog answers have to be queued before the
// action that opens the dialog.
class BatchTabTest : public kvntest::TempAppFolderTest
{
protected:
    // Leaves two commands in each stage, in the model and in the file, but does not load the tab:
    // each test does that itself, after changing the lists if it needs to.
    void SetUp() override
    {
        registerRomMetaTypes();
        CommonInfo::instance()->parseCommonInfo();
        settings()->model.base.socType = QStringLiteral("KVN8A00");
        settings()->model.openCommands = {cmd("o1"), cmd("o2")};
        settings()->model.closeCommands = {cmd("c1"), cmd("c2")};
        ASSERT_TRUE(settings()->save());
    }

    static SettingConfig *settings() { return SettingConfig::instance(); }
    // The tag becomes the id in every case, but it enters the parameters just when none are given.
    // For a command with parameters of its own tags() therefore yields an empty string, unless
    // they hold a "tag".
    static DownloadCommand cmd(const QString &tag, int type = CmdReset, Params params = {})
    {
        // The tag names a command in the file too: ids are new each time it is read.
        DownloadCommand c(type, params.isEmpty() ? Params{{"tag", tag}, {"type", "0"}} : params);
        c.id = tag;
        return c;
    }
    // For lists in memory; a list read from the file has other ids and needs tags() instead.
    static QStringList ids(const QList<DownloadCommand> &list)
    {
        QStringList out;
        for (const DownloadCommand &c : list)
            out << c.id;
        return out;
    }
    // The tag is an ordinary parameter, so it survives saving and reading.
    static QStringList tags(const QList<DownloadCommand> &list)
    {
        QStringList out;
        for (const DownloadCommand &c : list)
            out << c.params.value("tag");
        return out;
    }
    // Reads the ids from the tree items and not from the row widgets, so it also works for rows
    // whose widgets are not made yet.
    QStringList rowIds(EDownloadStageType stage) const
    {
        QStringList out;
        QTreeWidgetItem *root = tab.stageRoot(stage);
        for (int i = 0; i < root->childCount(); ++i)
            out << root->child(i)->data(0, BatchProductTab::CommandIdRole).toString();
        return out;
    }
    // Looks through Open and then Close, so a test can follow a command by id after it has changed
    // stage. Null means that neither stage has such a row.
    QTreeWidgetItem *row(const QString &id) const
    {
        for (EDownloadStageType stage : {DownloadStageOpen, DownloadStageClose}) {
            QTreeWidgetItem *root = tab.stageRoot(stage);
            for (int i = 0; i < root->childCount(); ++i) {
                if (root->child(i)->data(0, BatchProductTab::CommandIdRole).toString() == id)
                    return root->child(i);
            }
        }
        return nullptr;
    }
    // Also null when the row exists but has no widget yet, as happens off screen in a large stage.
    TreeItemWidget *rowWidget(const QString &id) const
    {
        return qobject_cast<TreeItemWidget *>(tab.treeWidget()->itemWidget(row(id), 0));
    }
    // Calls the slot by name, as the menu of a row would reach it. The assertion catches a changed
    // name or argument list, which the compiler can't. The tab lives in the same thread, so the
    // slot has finished when this returns.
    void menu(const QString &id, EItemMenuType type)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(&tab, "slotItemMenuClicked", Q_ARG(QTreeWidgetItem *, row(id)),
                                              Q_ARG(EItemMenuType, type)));
    }
    // The widget of a stage's root row is its check box, unlike the command rows, which hold a
    // TreeItemWidget.
    QCheckBox *stageBox(EDownloadStageType stage) const
    {
        return qobject_cast<QCheckBox *>(tab.treeWidget()->itemWidget(tab.stageRoot(stage), 0));
    }
    // Reads the folder with a second SettingConfig, so the result is what was really written and
    // not the shared model.
    QList<DownloadCommand> fileList(EDownloadStageType stage) const
    {
        SettingConfig reader(appFolder.path());
        reader.init();
        return stage == DownloadStageOpen ? reader.model.openCommands : reader.model.closeCommands;
    }
    QToolButton *button(const QString &name) const { return tab.findChild<QToolButton *>(name); }

    // Constructed before SetUp() fills the lists, so it starts with two empty stages.
    BatchProductTab tab;
};

TEST_F(BatchTabTest, ReloadShowsBothStagesWithNamesAndDescriptions)
{
    EXPECT_EQ(tab.treeWidget()->topLevelItemCount(), 2);
    EXPECT_EQ(tab.stageRoot(DownloadStageOpen)->childCount(), 0);  // nothing before the first reload
    // This command is added to the model and not saved. It still gets a row, which shows that a
    // reload of the tab takes the lists from memory and not from the file.
    settings()->model.closeCommands.append(
        cmd("w", CmdWriteMemory, {{"address", "0x0"}, {"memoryId", "0x0"}, {"word", "0x1"}, {"verifyChecksum", "1"}}));
    tab.reloadConfiguration();
    EXPECT_EQ(rowIds(DownloadStageOpen), QStringList({"o1", "o2"}));
    EXPECT_EQ(rowIds(DownloadStageClose), QStringList({"c1", "c2", "w"}));
    EXPECT_TRUE(tab.stageRoot(DownloadStageOpen)->isExpanded());
    EXPECT_EQ(rowWidget("w")->name(), "write-memory");  // no central widget: no verify support
    EXPECT_EQ(rowWidget("w")->description(), "address: 0x0; memoryId: 0x0; word: [0x1]; ");
    EXPECT_EQ(stageBox(DownloadStageOpen)->text(), "Stage Open");
    for (const char *name : {"TitleRunButton", "TitleNewButton", "TitleRemoveButton", "TitleCreateZipButton"}) {
        ASSERT_NE(button(name), nullptr) << name;
        EXPECT_FALSE(button(name)->accessibleName().isEmpty());
    }

    // A stage that becomes empty must also fold up, as it was expanded by the first load.
    settings()->model.openCommands.clear();
    tab.slotSettingConfigReload();
    EXPECT_TRUE(rowIds(DownloadStageOpen).isEmpty());
    EXPECT_FALSE(tab.stageRoot(DownloadStageOpen)->isExpanded());
}

TEST_F(BatchTabTest, MovesCrossTheStageBoundaryAndStopAtTheEnds)
{
    tab.reloadConfiguration();
    struct Case {
        QString id;
        EItemMenuType type;
        QStringList open, close;
    };
    // The cases build on each other: o2 goes from the end of Open to the head of Close in the
    // third one and returns in the fourth, so their order can't be changed without new
    // expectations.
    const QList<Case> cases{
        {"o1", ItemMenuMoveUp, {"o1", "o2"}, {"c1", "c2"}},    // first of Open stays
        {"c2", ItemMenuMoveDown, {"o1", "o2"}, {"c1", "c2"}},  // last of Close stays
        {"o2", ItemMenuMoveDown, {"o1"}, {"o2", "c1", "c2"}},  // into Close
        {"o2", ItemMenuMoveUp, {"o1", "o2"}, {"c1", "c2"}},    // back into Open
        {"c1", ItemMenuMoveDown, {"o1", "o2"}, {"c2", "c1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        menu(c.id, c.type);
        EXPECT_EQ(rowIds(DownloadStageOpen), c.open);
        EXPECT_EQ(rowIds(DownloadStageClose), c.close);
        // The file is read after each step, so a move that is saved late or not at all shows up in
        // the case that caused it.
        EXPECT_EQ(tags(fileList(DownloadStageOpen)), c.open);
        EXPECT_EQ(tags(fileList(DownloadStageClose)), c.close);
    }
}

TEST_F(BatchTabTest, TicksSurviveEditAndMoveButNotAReload)
{
    tab.reloadConfiguration();
    // Ticking the rows one by one must bring the stage box along once the last of them is ticked.
    rowWidget("o1")->setSelected(true);
    rowWidget("o2")->setSelected(true);
    EXPECT_TRUE(stageBox(DownloadStageOpen)->isChecked());

    kvntest::ScriptedDialogs dialogs({"OK"});
    dialogs.onDialog<CommandDlg>([](CommandDlg &dlg) {
        auto *type = dlg.findChild<QComboBox *>("ResetTypeComboBox");
        type->setCurrentIndex(2);
    });
    menu("o1", ItemMenuEdit);
    EXPECT_EQ(dialogs.count(DialogSeam::EKind::Dialog), 1);
    // The dialog replaces the parameters as a whole: the tag is gone and just the new type is
    // left. The id stays "o1", which is why the row can still be found by it below.
    EXPECT_EQ(settings()->model.openCommands.at(0).params, Params({{"type", "2"}}));
    EXPECT_TRUE(rowWidget("o1")->isSelected());
    EXPECT_TRUE(stageBox(DownloadStageOpen)->isChecked());

    menu("o2", ItemMenuMoveDown);  // o2 leaves Open, ticked, for Close
    EXPECT_TRUE(rowWidget("o2")->isSelected());
    EXPECT_TRUE(stageBox(DownloadStageOpen)->isChecked());   // o1 alone, ticked
    EXPECT_FALSE(stageBox(DownloadStageClose)->isChecked());  // c1, c2 are not

    // Ticks belong to the rows and not to the setting file, so a reload starts without them.
    tab.reloadConfiguration();
    EXPECT_FALSE(rowWidget("o1")->isSelected());
    EXPECT_FALSE(stageBox(DownloadStageOpen)->isChecked());
}

TEST_F(BatchTabTest, StageBoxesTickTheirRowsAndRemoveDeletesTheTicked)
{
    tab.reloadConfiguration();
    kvntest::ScriptedDialogs dialogs;
    // Nothing ticked.
    button("TitleRemoveButton")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"There is no command selected to be removed!"});

    // Clicking the stage box ticks both rows of Close. With o2 ticked as well, the removal has to
    // reach into both stages.
    stageBox(DownloadStageClose)->click();
    EXPECT_TRUE(rowWidget("c1")->isSelected() && rowWidget("c2")->isSelected());
    rowWidget("o2")->setSelected(true);
    // Drops the text recorded by the refusal above, so the next comparison sees the two questions
    // alone.
    dialogs.clearRequests();
    dialogs.push("No");
    button("TitleRemoveButton")->click();
    // "No" must leave the ticks too, because the second click removes the same three commands
    // without ticking them again.
    EXPECT_EQ(settings()->model.closeCommands.size(), 2);
    dialogs.push("Yes");
    button("TitleRemoveButton")->click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Do you really want to delete the selected command?", "Do you really want to delete the selected command?"}));
    EXPECT_EQ(rowIds(DownloadStageOpen), QStringList{"o1"});
    EXPECT_TRUE(rowIds(DownloadStageClose).isEmpty());
    EXPECT_EQ(tags(fileList(DownloadStageOpen)), QStringList{"o1"});
    EXPECT_TRUE(fileList(DownloadStageClose).isEmpty());
    // The box was ticked while its rows were there; losing the last of them has to untick it.
    EXPECT_FALSE(stageBox(DownloadStageClose)->isChecked());

    // A stage without rows ticks nothing.
    stageBox(DownloadStageClose)->click();
    EXPECT_FALSE(stageBox(DownloadStageClose)->isChecked());

    dialogs.clearRequests();
    dialogs.push("Yes");
    // The menu deletes the row it was opened on, ticked or not, and asks its own question. o1 has
    // no tick here.
    menu("o1", ItemMenuDelete);
    EXPECT_EQ(dialogs.texts(), QStringList{"Do you want to delete the command?"});
    EXPECT_TRUE(settings()->model.openCommands.isEmpty());
    EXPECT_EQ(row("o1"), nullptr);
}

TEST_F(BatchTabTest, InsertPositionsAndNewCommandsGoWhereAsked)
{
    tab.reloadConfiguration();
    kvntest::ScriptedDialogs dialogs;
    // Queues two dialogs in advance, one for each insert below; each takes the next fill function
    // and the next "OK".
    for (int i = 0; i < 2; ++i) {
        dialogs.onDialog<CommandDlg>([](CommandDlg &dlg) {
            auto *commands = dlg.findChild<QComboBox *>("CommandComboBox");
            commands->setCurrentIndex(commands->findText("erase-chip"));
        });
        dialogs.push("OK");
    }
    menu("o1", ItemMenuInsertBefore);
    menu("c2", ItemMenuInsertAfter);
    // The new commands get ids the test can't know, so it checks where the old ones ended up: one
    // place further down in Open, and still in front in Close.
    QStringList open = ids(settings()->model.openCommands);
    QStringList close = ids(settings()->model.closeCommands);
    ASSERT_EQ(open.size(), 3);
    ASSERT_EQ(close.size(), 3);
    EXPECT_EQ(open.mid(1), QStringList({"o1", "o2"}));
    EXPECT_EQ(close.mid(0, 2), QStringList({"c1", "c2"}));
    EXPECT_EQ(settings()->model.openCommands.at(0).type, int(CmdEraseChip));
    // Comparing with the model's ids proves that the new rows carry the ids of the new commands.
    EXPECT_EQ(rowIds(DownloadStageOpen), open);
    EXPECT_EQ(rowIds(DownloadStageClose), close);

    // New: the stage is the dialog's choice, the command goes last.
    dialogs.onDialog<CommandDlg>([](CommandDlg &dlg) {
        // Index 1 is Close. An insert from the menu takes its stage from the row, while "New" has
        // just this choice to go by.
        auto *stage = dlg.findChild<QComboBox *>("StageComboBox");
        stage->setCurrentIndex(1);
        auto *commands = dlg.findChild<QComboBox *>("CommandComboBox");
        commands->setCurrentIndex(commands->findText("reset"));
    });
    dialogs.push("OK");
    button("TitleNewButton")->click();
    ASSERT_EQ(settings()->model.closeCommands.size(), 4);
    EXPECT_EQ(rowIds(DownloadStageClose).last(), settings()->model.closeCommands.last().id);

    // Double-clicking a stage root opens nothing.
    const int before = dialogs.count(DialogSeam::EKind::Dialog);
    // The signal is emitted by hand with the root item. The dialog count runs on from the inserts
    // above, hence the comparison with its earlier value.
    emit tab.treeWidget()->itemDoubleClicked(tab.stageRoot(DownloadStageOpen), 0);
    EXPECT_EQ(dialogs.count(DialogSeam::EKind::Dialog), before);
}

// Adds a write-memory command "w" that takes its image from a folder, so its row has a child with
// a radio button for each image. The tab is loaded at the end of SetUp(), so these tests start
// with the rows in place.
class BatchTabFolder : public BatchTabTest
{
protected:
    void SetUp() override
    {
        BatchTabTest::SetUp();
        folder = appFolder.filePath("images");
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const char *name : {"a.BIN", "b.bin", "c.x.bin"})
            kvntest::writeFile(folder + "/" + QString::fromLatin1(name), "image");
        // Added to the model after the base class has saved, so the file lacks "w" until an action
        // of the tab writes it. Finding it in the file later proves such a write.
        settings()->model.closeCommands.append(
            cmd("w", CmdWriteMemory, {{"address", "0x0"}, {"memoryId", "0x10000"}, {"imageFolder", folder}}));
        tab.reloadConfiguration();
    }
    // The full paths under "w", in the order shown; a.BIN is not among them because of its suffix.
    QStringList fileRows() const
    {
        QStringList out;
        for (int i = 0; i < row("w")->childCount(); ++i)
            out << row("w")->child(i)->data(0, BatchProductTab::ImagePathRole).toString();
        return out;
    }
    // i counts the rows now shown: at first 0 is b.bin and 1 is c.x.bin, but after a refresh the
    // same number can mean another file.
    TreeItemRadioWidget *fileRow(int i) const
    {
        return qobject_cast<TreeItemRadioWidget *>(tab.treeWidget()->itemWidget(row("w")->child(i), 0));
    }
    // Takes the choice from the model and not from the buttons; empty when no image is stored.
    QString chosen() const { return settings()->getCommandinBatchProdList("w").params.value("imagePath"); }

    QString folder;
};

TEST_F(BatchTabFolder, FolderRowsListBinFilesAndStoreTheChoice)
{
    EXPECT_EQ(fileRows(), QStringList({folder + "/b.bin", folder + "/c.x.bin"}));
    EXPECT_EQ(rowWidget("w")->description(), "address: 0x0; imageFolder: " + folder + "; memoryId: 0x10000; ");
    ASSERT_NE(fileRow(1), nullptr);
    // Setting the button is enough to store the path; no dialog or save button comes in between.
    fileRow(1)->setChecked(true);
    EXPECT_EQ(chosen(), folder + "/c.x.bin");
    fileRow(0)->setChecked(true);
    EXPECT_FALSE(fileRow(1)->isChecked());  // one choice per folder
    EXPECT_EQ(chosen(), folder + "/b.bin");
    EXPECT_EQ(fileList(DownloadStageClose).last().params.value("imagePath"), folder + "/b.bin");

    // Reloaded, the stored choice is ticked; double-clicking a file opens nothing.
    tab.reloadConfiguration();
    // Unlike a tick, the choice is a parameter of the command, so a reload brings it back.
    EXPECT_TRUE(fileRow(0)->isChecked());
    kvntest::ScriptedDialogs dialogs;
    emit tab.treeWidget()->itemDoubleClicked(row("w")->child(0), 0);
    EXPECT_EQ(dialogs.count(DialogSeam::EKind::Dialog), 0);
}

TEST_F(BatchTabFolder, AVanishedChoiceIsClearedAndProgramRefuses)
{
    // Made before the spies exist, so that they count just what the missing file causes.
    fileRow(0)->setChecked(true);
    QSignalSpy logs(&tab, &BatchProductTab::signalAddLogs);
    QSignalSpy runs(&tab, &BatchProductTab::signalStageCommandsRun);
    ASSERT_TRUE(QFile::remove(folder + "/b.bin"));
    // Opening the row reads the folder again. It is collapsed first because expanding an item that
    // is already open changes nothing and sends no signal.
    tab.treeWidget()->collapseItem(row("w"));
    tab.treeWidget()->expandItem(row("w"));
    EXPECT_EQ(fileRows(), QStringList({folder + "/c.x.bin"}));
    // The key itself must go, in the model and in the file; an empty path left under it would fail
    // here.
    EXPECT_FALSE(settings()->getCommandinBatchProdList("w").params.contains("imagePath"));
    EXPECT_FALSE(fileList(DownloadStageClose).last().params.contains("imagePath"));
    // Two lines, in this order: the refresh at debug level, then the lost choice as a warning.
    ASSERT_EQ(logs.count(), 2);
    EXPECT_EQ(logs.at(0).at(0).toString(), "Update image folder: " + folder);
    EXPECT_EQ(logs.at(0).at(1).value<LogLevel>(), LogDebug);
    EXPECT_EQ(logs.at(1).at(0).toString(),
              "The select item " + folder + "/b.bin is not exist! Please select another one!");
    EXPECT_EQ(logs.at(1).at(1).value<LogLevel>(), LogWarning);

    kvntest::ScriptedDialogs dialogs;
    button("TitleRunButton")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Please select an specify image in write-memory command!"});
    EXPECT_EQ(runs.count(), 0);

    // Row 0 is now c.x.bin, since b.bin has left the list. With a choice made again the same
    // button starts the run.
    fileRow(0)->setChecked(true);
    button("TitleRunButton")->click();
    EXPECT_EQ(runs.count(), 1);
    QSignalSpy zips(&tab, &BatchProductTab::signalCreateProductionZipBtnClicked);
    button("TitleCreateZipButton")->click();
    EXPECT_EQ(zips.count(), 1);
}

// Differs from a single lost file: when the folder itself is gone the rows disappear but the
// stored path stays, so a folder that comes back still has its choice in the setting.
TEST_F(BatchTabFolder, AMissingFolderIsReportedAndKeepsTheChoice)
{
    fileRow(0)->setChecked(true);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QSignalSpy logs(&tab, &BatchProductTab::signalAddLogs);
    // Uses the refresh button of the row, the other way to read the folder again besides opening
    // the row.
    rowWidget("w")->findChild<QToolButton *>("refreshButton")->click();
    EXPECT_EQ(row("w")->childCount(), 0);
    ASSERT_EQ(logs.count(), 2);
    EXPECT_EQ(logs.at(1).at(0).toString(), folder + " is not exist! Please update the folder!");
    EXPECT_EQ(logs.at(1).at(1).value<LogLevel>(), LogError);
    EXPECT_EQ(chosen(), folder + "/b.bin");
}

TEST_F(BatchTabFolder, PickingAFileDeletedMeanwhileWarnsAndRefreshes)
{
    // The rows were built in SetUp(), so row 1 still offers the deleted file when it is clicked.
    ASSERT_TRUE(QFile::remove(folder + "/c.x.bin"));
    kvntest::ScriptedDialogs dialogs;
    fileRow(1)->setChecked(true);
    EXPECT_EQ(dialogs.texts(), QStringList{"Cannot find file: " + folder + "/c.x.bin"});
    EXPECT_TRUE(chosen().isEmpty());
    // Gives a posted refresh the chance to run: the click comes from one of the rows that the
    // refresh replaces, so the list is compared after the events and not directly after the click.
    QCoreApplication::processEvents();
    EXPECT_EQ(fileRows(), QStringList({folder + "/b.bin"}));
}

// Every kind of edit leaves the tree showing the two lists as a load would
// (names, descriptions, the folder row's files and choice, ticks, stage
// boxes), and makes anew only the rows of the commands it added or moved:
// every other row keeps its widget.
class BatchTabEdits : public BatchTabTest
{
protected:
    // Prepares just the folder and its two images. The lists are set by load(), which a test can
    // call again for a fresh start.
    void SetUp() override
    {
        BatchTabTest::SetUp();
        folder = appFolder.filePath("images");
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const char *name : {"a.bin", "b.bin"})
            kvntest::writeFile(folder + "/" + QString::fromLatin1(name), "image");
    }
    // Puts the lists, the file, the ticks and the tree into one known state and then notes the
    // widget of each row. Anything an edit changes is measured against that note, so load() has to
    // come directly before the edit.
    void load()
    {
        settings()->model.openCommands = {cmd("o1"), cmd("o2"), cmd("o3"), cmd("o4"), cmd("o5"), cmd("o6")};
        settings()->model.closeCommands = {
            cmd("c1"), cmd("c2"),
            cmd("w", CmdWriteMemory,
                {{"address", "0x0"}, {"memoryId", "0x10000"}, {"imageFolder", folder}, {"imagePath", folder + "/b.bin"}}),
            cmd("c3")};
        ASSERT_TRUE(settings()->save());
        tab.reloadConfiguration();
        // Two of six rows in Open and one of four in Close: neither stage box is ticked at the
        // start.
        for (const char *id : {"o2", "o6", "c1"})
            rowWidget(id)->setSelected(true);
        widgets.clear();
        for (EDownloadStageType stage : {DownloadStageOpen, DownloadStageClose}) {
            for (const QString &id : rowIds(stage))
                widgets.insert(id, rowWidget(id));
        }
    }
    // The ids whose rows now have another widget than before the edit.
    QStringList madeAnew() const
    {
        QStringList out;
        for (EDownloadStageType stage : {DownloadStageOpen, DownloadStageClose}) {
            for (const QString &id : rowIds(stage)) {
                // An id that was not there before yields a null pointer from the map and so counts
                // as made anew. A destroyed widget reads as null too, so a new one at the same
                // address is not mistaken for it.
                if (widgets.value(id) != rowWidget(id))
                    out << id;
            }
        }
        return out;
    }
    // before holds the ids noted by load(). Open comes first, then Close; after the file has been
    // read again each id is new and all of them are returned.
    QStringList newIds(const QStringList &before) const
    {
        QStringList out;
        for (const QList<DownloadCommand> *list : {&settings()->model.openCommands, &settings()->model.closeCommands}) {
            for (const DownloadCommand &c : *list) {
                if (!before.contains(c.id))
                    out << c.id;
            }
        }
        return out;
    }
    // Rebuilds from the model what a load would show and compares it with the tree: order, texts,
    // ticks, image rows, stage boxes and expansion. ticked names the rows that must be ticked; all
    // others must not be.
    void expectTreeShowsTheLists(const QStringList &ticked) const
    {
        for (EDownloadStageType stage : {DownloadStageOpen, DownloadStageClose}) {
            const QList<DownloadCommand> &list =
                stage == DownloadStageOpen ? settings()->model.openCommands : settings()->model.closeCommands;
            EXPECT_EQ(rowIds(stage), ids(list));
            // False from the start for an empty list, so an empty stage has to have an unticked
            // box.
            bool allTicked = !list.isEmpty();
            for (const DownloadCommand &c : list) {
                SCOPED_TRACE(c.id.toStdString());
                TreeItemWidget *widget = rowWidget(c.id);
                ASSERT_NE(widget, nullptr);
                // The widget's link to its item has to follow the row, or the actions of a moved
                // row would work on the wrong item.
                EXPECT_EQ(widget->treeItem(), row(c.id));
                // false because this tab has no central widget that could report checksum support.
                EXPECT_EQ(widget->name(), DevelopViews::batchRowName(c, false));
                EXPECT_EQ(widget->description(), DevelopViews::batchRowDescription(c));
                EXPECT_EQ(widget->isSelected(), ticked.contains(c.id));
                allTicked = allTicked && widget->isSelected();
                const QString files = c.params.value("imageFolder");
                QStringList shown;
                for (int i = 0; i < row(c.id)->childCount(); ++i) {
                    QTreeWidgetItem *file = row(c.id)->child(i);
                    shown << file->data(0, BatchProductTab::ImagePathRole).toString();
                    auto *radio = qobject_cast<TreeItemRadioWidget *>(tab.treeWidget()->itemWidget(file, 0));
                    ASSERT_NE(radio, nullptr);
                    // Exactly the row of the stored path is ticked; with no path stored none may
                    // be.
                    EXPECT_EQ(radio->isChecked(), shown.last() == c.params.value("imagePath"));
                }
                EXPECT_EQ(shown, files.isEmpty() ? QStringList() : QStringList({files + "/a.bin", files + "/b.bin"}));
            }
            EXPECT_EQ(stageBox(stage)->isChecked(), allTicked);
            EXPECT_EQ(tab.stageRoot(stage)->isExpanded(), !list.isEmpty());
        }
        // What the tab shows is also what the file holds.
        EXPECT_EQ(tags(fileList(DownloadStageOpen)), tags(settings()->model.openCommands));
        // Commands without a tag, such as "w" and those from the dialog, count as empty strings on
        // both sides, so for them this checks the number and the position.
        EXPECT_EQ(tags(fileList(DownloadStageClose)), tags(settings()->model.closeCommands));
    }
    // Queues one dialog that picks the command and is confirmed. The name is captured by value
    // because the function runs later, when the dialog opens and the argument may be gone.
    static void choose(kvntest::ScriptedDialogs &dialogs, const QString &command)
    {
        dialogs.onDialog<CommandDlg>([command](CommandDlg &dlg) {
            auto *commands = dlg.findChild<QComboBox *>("CommandComboBox");
            commands->setCurrentIndex(commands->findText(command));
        });
        dialogs.push("OK");
    }

    QString folder;
    // The widgets as load() found them, by command id. QPointer lets a test see that one has been
    // destroyed.
    QMap<QString, QPointer<TreeItemWidget>> widgets;
};

// One table covers the ways the lists can change: menu, buttons, dialog, a Sync and an import. A
// case says which rows may get new widgets and which ticks must be left; all others must keep
// both, which is what tells an update in place from a rebuilt tree.
TEST_F(BatchTabEdits, EachEditMakesAnewOnlyTheRowsItAddsOrMoves)
{
    // The ticks set by load(), expected after each edit that neither removes these rows nor
    // reloads the lists.
    const QStringList keptTicks{"o2", "o6", "c1"};
    struct Case {
        const char *label;
        std::function<void(kvntest::ScriptedDialogs &)> edit;
        // Rows made anew: the commands named ("a|b": one of them, as when two
        // neighbours swap places either may be the one that moved), and
        // (addedToo) every command the edit added.
        QStringList movedRows;
        bool addedToo;
        QStringList ticked;
    };
    const QList<Case> cases{
        {"insert before",
         [this](kvntest::ScriptedDialogs &d) {
             // This just queues the dialog; the menu call after it opens it.
             choose(d, "erase-chip");
             menu("o3", ItemMenuInsertBefore);
         },
         {}, true, keptTicks},
        {"insert after the last",
         [this](kvntest::ScriptedDialogs &d) {
             choose(d, "reset");
             menu("c3", ItemMenuInsertAfter);
         },
         {}, true, keptTicks},
        {"new",
         [this](kvntest::ScriptedDialogs &d) {
             choose(d, "reset");
             button("TitleNewButton")->click();
         },
         {}, true, keptTicks},
        {"edit",
         [this](kvntest::ScriptedDialogs &d) {
             d.onDialog<CommandDlg>(
                 [](CommandDlg &dlg) { dlg.findChild<QComboBox *>("ResetTypeComboBox")->setCurrentIndex(2); });
             d.push("OK");
             // No row is listed as made anew: the edited row keeps its widget and takes the new
             // description into it.
             menu("o4", ItemMenuEdit);
         },
         {}, false, keptTicks},
        {"delete",
         [this](kvntest::ScriptedDialogs &d) {
             d.push("Yes");
             menu("o5", ItemMenuDelete);
         },
         {}, false, keptTicks},
        {"move within a stage", [this](kvntest::ScriptedDialogs &) { menu("o3", ItemMenuMoveDown); },
         {"o3|o4"}, false, keptTicks},
        {"move from Open into Close",
         [this](kvntest::ScriptedDialogs &) { menu("o6", ItemMenuMoveDown); }, {"o6"}, false,
         keptTicks},
        {"move from Close into Open",
         [this](kvntest::ScriptedDialogs &) { menu("c1", ItemMenuMoveUp); }, {"c1"}, false,
         keptTicks},
        {"a move refused", [this](kvntest::ScriptedDialogs &) { menu("o1", ItemMenuMoveUp); }, {},
         false, keptTicks},
        {"remove the ticked",
         [this](kvntest::ScriptedDialogs &d) {
             // The three ticked commands are the ones removed, so no tick is left afterwards.
             d.push("Yes");
             button("TitleRemoveButton")->click();
         },
         {}, false, {}},
        {"the folder's chosen image changed",
         [this](kvntest::ScriptedDialogs &) {
             // Changes the model behind the tab's back and then tells the tab by name which
             // command it was. If that call did not arrive, b.bin would still be ticked and the
             // comparison with the model would fail.
             settings()->insertImagePath2WriteMemoryCmd("w", folder + "/a.bin");
             QMetaObject::invokeMethod(&tab, "slotEditCommonadUpdate", Q_ARG(EDownloadStageType, DownloadStageClose),
                                       Q_ARG(QString, "w"));
         },
         {}, false, keptTicks},
        {"Sync appended",
         [this](kvntest::ScriptedDialogs &) {
             // The last argument decides between adding (true) and replacing (false). In both
             // cases the old rows that remain keep their widgets but lose their ticks.
             settings()->updateBatchProdCommandList({cmd("s1"), cmd("s2")}, DownloadStageClose, true);
             tab.slotSettingConfigReload();
         },
         {}, true, {}},
        {"Sync replaced",
         [this](kvntest::ScriptedDialogs &) {
             settings()->updateBatchProdCommandList({cmd("s1"), cmd("s2")}, DownloadStageOpen, false);
             tab.slotSettingConfigReload();
         },
         {}, true, {}},
        {"import (the file read again, every id new)",
         [this](kvntest::ScriptedDialogs &) {
             // The ids differ after reading, so no old row can be matched and all ten are made
             // anew.
             ASSERT_TRUE(settings()->reload(settings()->path));
             tab.reloadConfiguration();
         },
         {}, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a fresh load, so they do not depend on each other, unlike the
        // moves tested further up.
        load();
        const QStringList before = widgets.keys();
        kvntest::ScriptedDialogs dialogs;
        c.edit(dialogs);
        // Widgets given to deleteLater() are destroyed here, without an event loop, so the checks
        // see the tree after the clean-up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList anew = madeAnew();
        QStringList expected;
        for (const QString &moved : c.movedRows) {
            const QStringList either = moved.split('|');
            // For "o3|o4" the one really made anew is expected. If neither was, o3 is expected and
            // the comparison fails; if both were, just o3 is expected and it fails too.
            auto found = std::find_if(either.cbegin(), either.cend(), [&anew](const QString &id) { return anew.contains(id); });
            expected << (found != either.cend() ? *found : either.first());
        }
        if (c.addedToo)
            expected += newIds(before);
        // One list is in tree order, the other has moved rows before added ones; sorted, they can
        // be compared.
        std::sort(expected.begin(), expected.end());
        std::sort(anew.begin(), anew.end());
        EXPECT_EQ(anew, expected);
        expectTreeShowsTheLists(c.ticked);
    }
}

// Remove deletes every ticked command of both stages with one write of the
// setting file.
TEST_F(BatchTabEdits, RemoveWritesTheSettingFileOnce)
{
    load();
    kvntest::ScriptedDialogs dialogs({"Yes"});
    // The counter runs on from the save in load(), so the difference is what counts. Three
    // commands are ticked; one write for each would give 3.
    const int writes = settings()->filesWritten();
    button("TitleRemoveButton")->click();
    EXPECT_EQ(settings()->filesWritten() - writes, 1);
    EXPECT_EQ(rowIds(DownloadStageOpen), QStringList({"o1", "o3", "o4", "o5"}));
    EXPECT_EQ(rowIds(DownloadStageClose), QStringList({"c2", "w", "c3"}));
}

// The widgets of a row taken away go, those of its image files with them.
TEST_F(BatchTabEdits, TheWidgetsOfADeletedFolderRowGo)
{
    load();
    // Guarded pointers, since the widgets are expected to die while the list still refers to them.
    QList<QPointer<QWidget>> gone{rowWidget("w")};
    for (int i = 0; i < row("w")->childCount(); ++i)
        gone << tab.treeWidget()->itemWidget(row("w")->child(i), 0);
    // The row of "w" and its two image rows. Without this check an empty list would pass the wait
    // below.
    ASSERT_EQ(gone.size(), 3);
    kvntest::ScriptedDialogs dialogs({"Yes"});
    menu("w", ItemMenuDelete);
    // The widgets may be destroyed later by the event loop, so this waits for it instead of
    // checking right after the menu call.
    EXPECT_TRUE(QTest::qWaitFor([&gone] { return std::all_of(gone.cbegin(), gone.cend(), [](const QPointer<QWidget> &w) {
        return w.isNull();
    }); }));
    EXPECT_EQ(row("w"), nullptr);
}

// Shown, the tree shows the widgets of the rows in its viewport only, each
// over its row, whatever the stage holds.
TEST_F(BatchTabTest, OnlyTheRowsOnScreenShowTheirWidgets)
{
    // Far more rows than a window of 500 pixels can show.
    QList<DownloadCommand> many;
    for (int i = 0; i < 200; ++i)
        many << cmd(QStringLiteral("r%1").arg(i));
    settings()->model.openCommands = many;
    tab.reloadConfiguration();
    tab.resize(800, 500);
    tab.show();
    QTreeWidget *tree = tab.treeWidget();
    // The rows whose widgets are shown; those not over their rows or not on
    // screen go to misplaced.
    QStringList misplaced;
    // Looks at the widgets that are visible now and returns their ids. Each call also adds to
    // misplaced, including the calls made while waiting, so a wrong position on the way fails the
    // test at its end.
    auto shownRows = [tree, &misplaced] {
        QStringList out;
        // Direct children of the viewport are the row widgets themselves; the order is that of the
        // children, which need not be the order of the rows.
        for (auto *widget : tree->viewport()->findChildren<TreeItemWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!widget->isVisible())
                continue;
            QTreeWidgetItem *item = widget->treeItem();
            const QString id = item->data(0, BatchProductTab::CommandIdRole).toString();
            const QRect rect = tree->visualItemRect(item);
            if (widget->geometry().top() != rect.top() || widget->height() != rect.height()
                || !tree->viewport()->rect().intersects(widget->geometry()))
                misplaced << id;
            out << id;
        }
        return out;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownRows().isEmpty(); }));
    const QStringList first = shownRows();
    // The rows that fit completely, plus one cut off at the top and one at the bottom. With a
    // viewport of 400 pixels and rows of 30, for example, 13 + 2 = 15.
    const int fit = tree->viewport()->height() / tree->visualItemRect(row("r0")).height() + 2;
    EXPECT_LE(first.size(), fit);
    EXPECT_TRUE(first.contains("r0"));

    tree->scrollToItem(row("r199"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownRows().contains("r199"); }));
    // Scrolling has to hide the widgets left behind, not just show new ones; otherwise their
    // number would grow with each scroll.
    EXPECT_FALSE(shownRows().contains("r0"));
    EXPECT_LE(shownRows().size(), fit);

    // Stage Open collapsed: stage Close's rows come up under it.
    tree->collapseItem(tab.stageRoot(DownloadStageOpen));
    // Lets the tree lay itself out after the collapse before the widgets are looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownRows(), QStringList({"c1", "c2"}));
    // The same row can be noted in several calls; one mention is enough for the message.
    misplaced.removeDuplicates();
    EXPECT_TRUE(misplaced.isEmpty()) << misplaced.join(' ').toStdString();
}

// Past a few hundred new rows only the rows on screen get their widgets at
// once; the others get theirs when they come into view, ticks and all, and
// everything the tab does with rows works on them meanwhile.
TEST_F(BatchTabTest, ALargeStageMakesTheWidgetsOfRowsOnScreenFirst)
{
    // Enough rows to pass the limit above which widgets are made on demand; the 200 of the test
    // before say nothing about that.
    QList<DownloadCommand> many;
    for (int i = 0; i < 1000; ++i)
        many << cmd(QStringLiteral("r%1").arg(i));
    settings()->model.openCommands = many;
    ASSERT_TRUE(settings()->save());
    // The tab is shown before the load, so that it has a viewport that decides which rows are on
    // screen.
    tab.resize(800, 500);
    tab.show();
    tab.reloadConfiguration();
    QCoreApplication::processEvents();
    // The tree items exist for all 1000 commands at once; it is the widgets that wait.
    EXPECT_EQ(rowIds(DownloadStageOpen).size(), 1000);
    EXPECT_TRUE(tab.hasPendingRows());
    ASSERT_NE(rowWidget("r0"), nullptr);
    // The row is there, as its id was counted above, but it has no widget yet.
    EXPECT_EQ(rowWidget("r999"), nullptr);
    // The rows waiting are as high as the made ones.
    EXPECT_EQ(tab.treeWidget()->visualItemRect(row("r999")).height(),
              tab.treeWidget()->visualItemRect(row("r0")).height());

    // Ticks all rows, those without a widget too. Their tick must be kept until the widget is
    // made, which r999 shows below.
    stageBox(DownloadStageOpen)->click();
    EXPECT_TRUE(stageBox(DownloadStageOpen)->isChecked());
    EXPECT_TRUE(rowWidget("r0")->isSelected());
    // Bringing the row into view is what makes its widget, once the events have run.
    tab.treeWidget()->scrollToItem(row("r999"));
    QCoreApplication::processEvents();
    ASSERT_NE(rowWidget("r999"), nullptr);
    EXPECT_TRUE(rowWidget("r999")->isSelected());
    EXPECT_EQ(rowWidget("r999")->description(), "tag: r999; type: 0; ");

    // One unticked row: the stage box follows it.
    rowWidget("r999")->setSelected(false);
    // The box has to go by the ticks of waiting rows as well: 999 rows are still ticked, most of
    // them without ever having had a widget.
    EXPECT_FALSE(stageBox(DownloadStageOpen)->isChecked());
    kvntest::ScriptedDialogs dialogs({"Yes"});
    const int writes = settings()->filesWritten();
    // Removes 999 commands, rows without widgets among them, with a single write, and leaves the
    // unticked one.
    button("TitleRemoveButton")->click();
    EXPECT_EQ(settings()->filesWritten() - writes, 1);
    EXPECT_EQ(rowIds(DownloadStageOpen), QStringList{"r999"});
    EXPECT_EQ(ids(settings()->model.openCommands), QStringList{"r999"});
    // The one row left already has its widget, so nothing may stay marked as waiting.
    EXPECT_FALSE(tab.hasPendingRows());
}

// With a central widget the device's verify-checksum support counts.
TEST(BatchTabWithDevice, DeviceWithoutChecksumStripsItsCommandsOnce)
{
    // No fixture here: the central widget brings its own tab, so folder, types and lists have to
    // be set up by hand before it is created.
    kvntest::TempAppFolder appFolder;
    registerRomMetaTypes();
    SettingConfig *settings = SettingConfig::instance();
    // Of these, the checksum command and the query with rteId 5 need the newer ROM; the query with
    // rteId 0 does not and has to survive.
    settings->model.openCommands = {DownloadCommand(CmdVerifyChecksum, {{"word", "0x1"}}),
                                    DownloadCommand(CmdQueryRte, {{"rteId", "5"}}),
                                    DownloadCommand(CmdQueryRte, {{"rteId", "0"}})};
    settings->model.closeCommands = {DownloadCommand(CmdWriteMemory, {{"word", "0x1"}, {"verifyChecksum", "1"}})};
    ASSERT_TRUE(settings->save());

    DevelopViews::CentralWidget central;
    BatchProductTab *tab = central.batchTab();
    UsbInfo usb;
    usb.devicePath = "/dev/hidraw7";
    usb.isRomSupportNewCommands = true;
    // Reports a connected device directly, without hardware. With support, the write command's
    // name shows its checksum flag and no command is removed.
    central.callbackDeviceConnectTest(QVariant::fromValue(usb), DeviceUsbHid, true, {});
    auto *write = qobject_cast<TreeItemWidget *>(
        tab->treeWidget()->itemWidget(tab->stageRoot(DownloadStageClose)->child(0), 0));
    EXPECT_EQ(write->name(), "write-memory & verify-checksum");
    EXPECT_EQ(tab->stageRoot(DownloadStageOpen)->childCount(), 3);

    kvntest::ScriptedDialogs dialogs;
    QSignalSpy logs(tab, &BatchProductTab::signalAddLogs);
    usb.isRomSupportNewCommands = false;
    // The same device is reported twice. The second report finds nothing left to remove, so one
    // dialog and one log line are expected in total.
    central.callbackDeviceConnectTest(QVariant::fromValue(usb), DeviceUsbHid, true, {});
    central.callbackDeviceConnectTest(QVariant::fromValue(usb), DeviceUsbHid, true, {});
    // Lets posted work finish first, so that a second dialog arriving late would be counted.
    QCoreApplication::processEvents();
    const QString text = "The ROM of current device is not support verify checksum and query command, and these "
                         "commands will be removed in the production command list.";
    EXPECT_EQ(dialogs.texts(), QStringList{text});
    ASSERT_EQ(logs.count(), 1);
    EXPECT_EQ(logs.at(0).at(0).toString(), text);
    EXPECT_EQ(logs.at(0).at(1).value<LogLevel>(), LogWarning);

    // Three commands have become one, in the tree and, below, in the file.
    EXPECT_EQ(tab->stageRoot(DownloadStageOpen)->childCount(), 1);
    SettingConfig reader(appFolder.path());
    reader.init();
    ASSERT_EQ(reader.model.openCommands.size(), 1);
    EXPECT_EQ(reader.model.openCommands.at(0).params, Params({{"rteId", "0"}}));
    // The write command stays and loses just its flag; its word is untouched.
    EXPECT_EQ(reader.model.closeCommands.at(0).params, Params({{"word", "0x1"}}));
    // Fetched again because the row may have been given a new widget by the removal.
    write = qobject_cast<TreeItemWidget *>(
        tab->treeWidget()->itemWidget(tab->stageRoot(DownloadStageClose)->child(0), 0));
    EXPECT_EQ(write->name(), "write-memory");
}

// A Sync from the OTP tab appends its rows to the stage's: the rows there
// keep their widgets, and the setting file is written once.
TEST(BatchTabWithDevice, AnOtpSyncKeepsTheRowsOfTheStage)
{
    kvntest::TempAppFolder appFolder;
    kvntest::writeFile(appFolder.filePath("config.ini"), "[Base]\nLanguage=1\n");
    AppConfigInfo::instance().init();
    registerRomMetaTypes();
    CommonInfo::instance()->parseExcludeSocList(QByteArray());
    CommonInfo::instance()->parseCommonInfo();
    SettingConfig *settings = SettingConfig::instance();
    // The settings object is shared, so a fresh model clears what an earlier user of it may have
    // left.
    settings->model = SettingsModel();
    settings->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
    for (const char *id : {"c1", "c2", "c3"}) {
        DownloadCommand c(CmdReset, {{"type", "0"}});
        c.id = QString::fromLatin1(id);
        settings->model.closeCommands << c;
    }
    ASSERT_TRUE(settings->save());

    DevelopViews::CentralWidget central;
    UsbInfo usb;
    usb.devicePath = "/dev/hidraw7";
    usb.isRomSupportNewCommands = true;
    central.callbackDeviceConnectTest(QVariant::fromValue(usb), DeviceUsbHid, true, {});
    BatchProductTab *tab = central.batchTab();
    QTreeWidgetItem *close = tab->stageRoot(DownloadStageClose);
    // Guarded pointers: a widget destroyed by the Sync turns null and can't pass the comparison
    // below.
    QList<QPointer<QWidget>> before;
    for (int i = 0; i < close->childCount(); ++i)
        before << tab->treeWidget()->itemWidget(close->child(i), 0);
    // One tick is set so that the check for no ticks at the end has something to prove.
    qobject_cast<TreeItemWidget *>(before.at(1).data())->setSelected(true);

    QVector<OTPWordModel> words(2);
    words[0].value = 0x11;
    words[1].value = 0x22;
    central.otpTab()->slotOTPWordsAdd(8, words);
    // Answers the two questions of the Sync in order: which stage, and whether to append or
    // replace.
    kvntest::ScriptedDialogs dialogs({"Close Stage", "Append"});
    const int writes = settings->filesWritten();
    central.otpTab()->slotSyncBtnClicked();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(settings->filesWritten() - writes, 1);
    EXPECT_EQ(central.tabWidget()->currentWidget(), tab);
    // Three rows from before and one for each of the two words.
    ASSERT_EQ(close->childCount(), 5);
    // The same pointers as before the Sync: the rows were kept and not built again with equal
    // content.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tab->treeWidget()->itemWidget(close->child(i), 0), before.at(i).data());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(close->child(i)->data(0, BatchProductTab::CommandIdRole).toString(),
                  settings->model.closeCommands.at(i).id);
        // A Sync forgets the ticks, as every reload of the lists does.
        EXPECT_FALSE(qobject_cast<TreeItemWidget *>(tab->treeWidget()->itemWidget(close->child(i), 0))->isSelected());
    }
    // Row 3 is the first added one and carries the first word, 0x11, at address 8; the second word
    // has row 4 to itself.
    EXPECT_EQ(qobject_cast<TreeItemWidget *>(tab->treeWidget()->itemWidget(close->child(3), 0))->description(),
              "address: 0x00000008; memoryId: 0x20000; word: [0x00000011]; ");
}

}  // namespace
