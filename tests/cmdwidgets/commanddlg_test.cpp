// The command dialog in its three modes: what it offers, where it stores a
// command and what it tells the batch tab.
#include "cmdtestsupport.h"
#include "commanddlg.h"
#include "icmdwidget.h"
#include "scripteddialogs.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

namespace {

using cmdtest::child;
using cmdtest::choose;
using cmdtest::itemTexts;
using Params = QMap<QString, QString>;

// Starts each test from a saved setting file with two Open commands and one Close command. The
// dialog works on the shared settings instance, so a test checks that model first and then reads
// the file back to see that the change was also stored.
class CommandDlgTest : public cmdtest::SocTest
{
protected:
    void SetUp() override
    {
        cmdtest::SocTest::SetUp();
        // Several tests count on these lists: the reset at index 0 is the command that gets
        // edited, and two entries make index 2 the end of the Open stage and index 3 out of range.
        settings()->model.openCommands = {DownloadCommand(CmdReset, {{"type", "1"}}),
                                         DownloadCommand(CmdEraseChip, {{"memoryId", "0x10000"}})};
        // A verify-checksum command is offered only with verify support, so opening this one in a
        // dialog without support gives the "type not offered" case.
        settings()->model.closeCommands = {DownloadCommand(CmdVerifyChecksum, {{"address", "0x0"}, {"memoryId", "0x0"}, {"word", "0x1"}})};
        ASSERT_TRUE(settings()->save());
    }

    static SettingConfig *settings() { return SettingConfig::instance(); }

    // The setting file as a second reader sees it.
    QList<DownloadCommand> fileList(EDownloadStageType stage) const
    {
        // A separate SettingConfig on the same folder takes its lists from disk, so a change that
        // was made in memory but not saved shows up as a difference.
        SettingConfig reader(appFolder.path());
        reader.init();
        return stage == DownloadStageOpen ? reader.model.openCommands : reader.model.closeCommands;
    }

    // Compares type and parameters in order but not the ids; tests that care about an id check it
    // themselves. The size assertion leaves this helper before at(i) could run past the shorter
    // list, but the calling test carries on.
    static void expectSame(const QList<DownloadCommand> &a, const QList<DownloadCommand> &b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a.at(i).type, b.at(i).type) << i;
            EXPECT_EQ(a.at(i).params, b.at(i).params) << i;
        }
    }

    // Finds the panel whose content is not hidden, or null if there is none. It asks isHidden()
    // because the dialog is never shown here, and isVisible() is false for children of a window
    // that is not shown.
    static ICmdWidget *shownPanel(CommandDlg &dlg)
    {
        ICmdWidget *shown = nullptr;
        for (ICmdWidget *panel : dlg.findChildren<ICmdWidget *>()) {
            if (!panel->contentWidget->isHidden()) {
                EXPECT_EQ(shown, nullptr) << "two panels shown";
                shown = panel;
            }
        }
        return shown;
    }
};

TEST_F(CommandDlgTest, OffersNineTypesWithVerifySupportAndEightWithout)
{
    const QStringList eight{"query-rte", "config-memory", "write-memory", "read-memory",
                            "load-image", "erase-region",  "erase-chip",   "reset"};
    // An empty id with index -1 opens the dialog for a new command.
    for (bool support : {false, true}) {
        CommandDlg dlg(QString(), DownloadStageOpen, -1, support);
        auto *commands = child<QComboBox>(dlg, "CommandComboBox");
        EXPECT_EQ(itemTexts(commands), support ? eight + QStringList{"verify-checksum"} : eight);
        // Index 2 is "write-memory" in the list above, so this ties the visible text to the
        // command type kept as item data. With support, "verify-checksum" comes last and leaves
        // the earlier positions unchanged.
        EXPECT_EQ(commands->itemData(2).toInt(), int(CmdWriteMemory));
        EXPECT_EQ(itemTexts(child<QComboBox>(dlg, "StageComboBox")), QStringList({"Open", "Close"}));
        EXPECT_EQ(dlg.windowTitle(), "Command Dialog");
        EXPECT_FALSE(dlg.styleSheet().isEmpty());
        EXPECT_FALSE(dlg.windowFlags() & Qt::WindowContextHelpButtonHint);
    }
}

TEST_F(CommandDlgTest, SwitchingTypesShowsOnlyTheChosenPanelAndResizes)
{
    CommandDlg dlg(QString(), DownloadStageOpen, -1, true);
    auto *commands = child<QComboBox>(dlg, "CommandComboBox");
    auto *stack = child<QStackedWidget>(dlg, "ParametersStackedWidget");
    EXPECT_EQ(shownPanel(dlg)->objectName(), "CmdQueryRteWidget");
    const int queryHeight = dlg.height();
    // write-memory comes twice: the second visit shows that a panel can be returned to, and being
    // last it leaves the write panel up for the height measured after the loop.
    const QList<QPair<QString, QString>> steps{{"write-memory", "CmdWriteMemoryWidget"},
                                              {"reset", "CmdResetWidget"},
                                              {"verify-checksum", "CmdVerifyChecksumWidget"},
                                              {"write-memory", "CmdWriteMemoryWidget"}};
    for (const auto &step : steps) {
        ASSERT_TRUE(choose(commands, step.first));
        ASSERT_NE(shownPanel(dlg), nullptr);
        EXPECT_EQ(shownPanel(dlg)->objectName(), step.second);
        // The stack's current page and the panel with visible content must agree, since they are
        // checked by separate means.
        EXPECT_EQ(stack->currentWidget()->objectName(), step.second);
    }
    const int writeHeight = dlg.height();
    EXPECT_GT(writeHeight, queryHeight + 100);  // the write panel is the tallest
    // Going back to a small panel shows that the dialog also shrinks and does not just keep the
    // largest height reached.
    ASSERT_TRUE(choose(commands, "reset"));
    EXPECT_LT(dlg.height(), writeHeight);
}

TEST_F(CommandDlgTest, NewCommandGoesToTheChosenStageEnd)
{
    CommandDlg dlg(QString(), DownloadStageOpen, -1, false);
    EXPECT_TRUE(child<QComboBox>(dlg, "CommandComboBox")->isEnabled());
    EXPECT_TRUE(child<QComboBox>(dlg, "StageComboBox")->isEnabled());
    EXPECT_EQ(child<QComboBox>(dlg, "StageComboBox")->currentText(), "Open");
    ASSERT_TRUE(choose(child<QComboBox>(dlg, "CommandComboBox"), "erase-region"));
    // The dialog was opened for Open, so storing in Close proves that the stage box decides for a
    // new command, not the constructor argument.
    ASSERT_TRUE(choose(child<QComboBox>(dlg, "StageComboBox"), "Close"));
    // Fields are looked up inside the shown panel because object names such as "AddressLineEdit"
    // are used by more than one panel.
    auto *panel = shownPanel(dlg);
    child<QLineEdit>(*panel, "AddressLineEdit")->setText("0x0");
    child<QLineEdit>(*panel, "LengthLineEdit")->setText("0x1000");

    // A spy records only what is emitted after it is created, so both must exist before the click.
    QSignalSpy spy(&dlg, &CommandDlg::signalEditCommondUpdate);
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    child<QToolButton>(dlg, "OkButton")->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<EDownloadStageType>(), DownloadStageClose);
    const QString id = spy.at(0).at(1).toString();
    EXPECT_EQ(id, dlg.commandId());
    EXPECT_EQ(accepted.count(), 1);

    const QList<DownloadCommand> close = settings()->model.closeCommands;
    // SetUp left one Close command, so an appended one makes two and sits at index 1.
    ASSERT_EQ(close.size(), 2);
    EXPECT_EQ(close.at(1).id, id);
    EXPECT_EQ(close.at(1).type, int(CmdEraseRegion));
    // The test never picks a memory, so "0x10000" is the panel's own starting choice.
    EXPECT_EQ(close.at(1).params, Params({{"address", "0x0"}, {"length", "0x1000"}, {"memoryId", "0x10000"}}));
    expectSame(fileList(DownloadStageClose), close);
    // The stage that was not chosen must be unchanged in the file too.
    expectSame(fileList(DownloadStageOpen), settings()->model.openCommands);
}

TEST_F(CommandDlgTest, InsertGoesToTheGivenPositionOfTheGivenStage)
{
    struct Case {
        EDownloadStageType stage;
        int index;
        int expectedAt;
    };
    // The three cases are the front of Open, the end of Open (index 2 of two commands) and the end
    // of Close (index 1 of one command).
    const QList<Case> cases{{DownloadStageOpen, 0, 0}, {DownloadStageOpen, 2, 2}, {DownloadStageClose, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // Restores the starting lists for each case. Without it, the insert at index 0 would leave
        // three Open commands, and index 2 would no longer be the end.
        SetUp();
        CommandDlg dlg(QString(), c.stage, c.index, false);
        auto *stage = child<QComboBox>(dlg, "StageComboBox");
        // A position has meaning only within its own stage, so the stage is locked while the
        // command type can still be chosen.
        EXPECT_FALSE(stage->isEnabled());
        EXPECT_EQ(stage->currentData().toInt(), int(c.stage));
        EXPECT_TRUE(child<QComboBox>(dlg, "CommandComboBox")->isEnabled());
        ASSERT_TRUE(choose(child<QComboBox>(dlg, "CommandComboBox"), "reset"));
        QSignalSpy spy(&dlg, &CommandDlg::signalEditCommondUpdate);
        child<QToolButton>(dlg, "OkButton")->click();
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).value<EDownloadStageType>(), c.stage);
        const QList<DownloadCommand> list =
            c.stage == DownloadStageOpen ? settings()->model.openCommands : settings()->model.closeCommands;
        EXPECT_EQ(list.at(c.expectedAt).id, dlg.commandId());
        EXPECT_EQ(list.at(c.expectedAt).params, Params({{"type", "0"}}));
        expectSame(fileList(c.stage), list);
    }
}

TEST_F(CommandDlgTest, EditKeepsIdTypeAndStageAndChangesTheParameters)
{
    // This is a copy, so it still holds the old id after the dialog has changed the model.
    const DownloadCommand stored = settings()->model.openCommands.at(0);
    CommandDlg dlg(stored.id, DownloadStageOpen, -1, false);
    auto *commands = child<QComboBox>(dlg, "CommandComboBox");
    EXPECT_FALSE(commands->isEnabled());
    EXPECT_FALSE(child<QComboBox>(dlg, "StageComboBox")->isEnabled());
    EXPECT_EQ(commands->currentText(), "reset");
    ASSERT_NE(shownPanel(dlg), nullptr);
    auto *type = child<QComboBox>(*shownPanel(dlg), "ResetTypeComboBox");
    // The stored type "1" is displayed as "Hot reset"; picking "Cold reset" must turn it into "2"
    // below.
    EXPECT_EQ(type->currentText(), "Hot reset");
    ASSERT_TRUE(choose(type, "Cold reset"));

    QSignalSpy spy(&dlg, &CommandDlg::signalEditCommondUpdate);
    child<QToolButton>(dlg, "OkButton")->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<EDownloadStageType>(), DownloadStageOpen);
    EXPECT_EQ(spy.at(0).at(1).toString(), stored.id);
    // The edited command is expected at the same index with the same id, and the list still has
    // two entries, so it was changed in place and not added again.
    const DownloadCommand edited = settings()->model.openCommands.at(0);
    EXPECT_EQ(edited.id, stored.id);
    EXPECT_EQ(edited.type, int(CmdReset));
    EXPECT_EQ(edited.params, Params({{"type", "2"}}));
    EXPECT_EQ(settings()->model.openCommands.size(), 2);
    expectSame(fileList(DownloadStageOpen), settings()->model.openCommands);
}

// query-rte is the entry a new dialog starts on. QComboBox emits no change signal when the index
// stays the same, so a panel shown only in answer to that signal would be missing here.
TEST_F(CommandDlgTest, EditOfTheFirstTypeSelectsItsPanel)
{
    settings()->model.closeCommands = {DownloadCommand(CmdQueryRte, {{"rteId", "4"}, {"memory", "0x1"}})};
    CommandDlg dlg(settings()->model.closeCommands.at(0).id, DownloadStageClose, -1, false);
    ASSERT_NE(shownPanel(dlg), nullptr);
    EXPECT_EQ(shownPanel(dlg)->objectName(), "CmdQueryRteWidget");
    EXPECT_EQ(child<QComboBox>(*shownPanel(dlg), "QueryComboBox")->currentText(), "DLM");
    EXPECT_EQ(child<QComboBox>(dlg, "StageComboBox")->currentText(), "Close");
}

TEST_F(CommandDlgTest, RefusedCancelledOrUnstorableCommandsChangeNothing)
{
    const QList<DownloadCommand> open = settings()->model.openCommands;
    const QList<DownloadCommand> close = settings()->model.closeCommands;
    // Keeps the raw bytes, so that even a rewrite of the file with equivalent content would be
    // noticed.
    const QByteArray fileBefore = [&] {
        QFile f(settings()->path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    struct Case {
        QString name;
        QString id;
        int index;
        bool support;
        QString command;
        QString button;
        QStringList boxes;
    };
    // Each refusal comes from a different check: the panel's own input, an id that is in no list,
    // index 3 where Open allows 0 to 2, and a stored verify-checksum command opened without
    // support. Cancel must be just as harmless but shows no box.
    const QList<Case> cases{
        {"panel refuses", "", -1, false, "config-memory", "OkButton", {"Please input an address!"}},
        {"cancel", "", -1, false, "reset", "CancelButton", {}},
        {"edited command gone", "no-such-id", -1, false, "", "OkButton", {"The command could not be stored!"}},
        {"index beyond the stage", "", 3, false, "reset", "OkButton", {"The command could not be stored!"}},
        {"type not offered", close.at(0).id, -1, false, "", "OkButton", {"This command cannot be edited here!"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        kvntest::ScriptedDialogs dialogs;
        CommandDlg dlg(c.id, c.id == close.at(0).id ? DownloadStageClose : DownloadStageOpen, c.index, c.support);
        if (!c.command.isEmpty()) {
            ASSERT_TRUE(choose(child<QComboBox>(dlg, "CommandComboBox"), c.command));
        }
        // Both cases with an id name a command the dialog cannot edit, so it shows no panel at
        // all.
        if (!c.id.isEmpty()) {
            EXPECT_EQ(shownPanel(dlg), nullptr);
        }
        QSignalSpy spy(&dlg, &CommandDlg::signalEditCommondUpdate);
        QSignalSpy accepted(&dlg, &QDialog::accepted);
        child<QToolButton>(dlg, c.button)->click();
        EXPECT_EQ(spy.count(), 0);
        EXPECT_EQ(accepted.count(), 0);
        EXPECT_EQ(dialogs.texts(), c.boxes);
        if (!c.boxes.isEmpty()) {
            EXPECT_EQ(dialogs.titles().first(), "Error");
        }
        expectSame(settings()->model.openCommands, open);
        expectSame(settings()->model.closeCommands, close);
        EXPECT_EQ(settings()->model.closeCommands.at(0).type, int(CmdVerifyChecksum));
        QFile f(settings()->path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), fileBefore);
    }
}

// A full stage takes no new command: the dialog says why and stays open,
// and the other stage still takes it; an edit in the full stage still works.
TEST_F(CommandDlgTest, FullStageTakesNoNewCommand)
{
    const int bound = SettingConfig::kMaxStageCommands;
    // QVector has the constructor that fills a list with copies of one value; toList() turns the
    // result into the type the model holds.
    settings()->model.openCommands = QVector<DownloadCommand>(bound, DownloadCommand(CmdReset, {})).toList();
    ASSERT_TRUE(settings()->save());
    // One script serves the whole test, so the count of 1 at the end covers all three clicks on
    // OK.
    kvntest::ScriptedDialogs dialogs;
    CommandDlg dlg(QString(), DownloadStageOpen, -1, false);
    ASSERT_TRUE(choose(child<QComboBox>(dlg, "CommandComboBox"), "reset"));
    QSignalSpy spy(&dlg, &CommandDlg::signalEditCommondUpdate);
    child<QToolButton>(dlg, "OkButton")->click();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList(SettingConfig::stageFullText()));
    EXPECT_EQ(settings()->model.openCommands.size(), bound);
    EXPECT_EQ(fileList(DownloadStageOpen).size(), bound);

    // The refused dialog is used again with its input intact. The spy count going from 0 to 1
    // shows that it stayed usable.
    ASSERT_TRUE(choose(child<QComboBox>(dlg, "StageComboBox"), "Close"));
    child<QToolButton>(dlg, "OkButton")->click();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(fileList(DownloadStageClose).size(), 2);

    // An edit does not lengthen the list, so the bound must not block it even though the stage is
    // full.
    const QString last = settings()->model.openCommands.last().id;
    CommandDlg edit(last, DownloadStageOpen, -1, false);
    QSignalSpy edited(&edit, &CommandDlg::signalEditCommondUpdate);
    child<QToolButton>(edit, "OkButton")->click();
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(settings()->model.openCommands.size(), bound);
    EXPECT_EQ(dialogs.texts().size(), 1);
}

}  // namespace
