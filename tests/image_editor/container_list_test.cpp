// The list-editor pattern on records, and the commands container list and
// page: add, insert, edit, move, delete, multi-delete, the reset rule of RAM
// images and the "command_seq" read back.
#include "appinfo.h"
#include "editorcommoninfo.h"
#include "editoritemwidget.h"
#include "fwinfotablewidget.h"
#include "imgbootheaderwidget.h"
#include "imgcmdcontainerlistwidget.h"
#include "imgcmdcontainerwidget.h"
#include "imgflashwidget.h"
#include "itemmenu.h"
#include "messagecapture.h"
#include "sequence_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ImageEditor;
using kvntest::child;

namespace {

// Tests the editing of an ordered list at three levels: the RecordList functions on this small
// record, the container list widget, and the page around that widget. A record is known by its
// identifier, and value shows whether its content was replaced. The widget tests script the
// dialogs, press buttons or call the menu slot, and compare rows(), which shortens the list to
// codes such as "E0x1" and "R1". The image type is process-wide, so a test that changes it calls
// updateImageType to let the list follow.
struct Rec {
    QString id;
    int value = 0;
    // The value counts as well as the identifier, so comparing lists can tell two records with the
    // same identifier apart.
    bool operator==(const Rec &o) const { return id == o.id && value == o.value; }
};

// Joins the identifiers without a separator, so the expected order can be written as "abc".
QString idsOf(const QList<Rec> &records)
{
    QStringList ids;
    for (const Rec &r : records)
        ids << r.id;
    return ids.join(QString());
}

TEST(RecordList, Operations)
{
    // Each operation gets the records and the selection map, and expected is the order of
    // identifiers afterwards.
    struct Case {
        const char *name;
        std::function<void(QList<Rec> &, QMap<QString, bool> &)> op;
        QString expected;
    };
    // An update at -1 or at the size appends. At a row in between it replaces the record if the
    // identifiers match, and otherwise inserts before it. Moves and removals outside the list
    // return false and change nothing, and an unknown identifier such as "zz" is passed over.
    const Case cases[] = {
        {"append_at_minus_one", [](auto &l, auto &) { RecordList::update(l, -1, Rec{"x"}); }, "abcx"},
        {"append_at_size", [](auto &l, auto &) { RecordList::update(l, 3, Rec{"x"}); }, "abcx"},
        {"insert_before_first", [](auto &l, auto &) { RecordList::update(l, 0, Rec{"x"}); }, "xabc"},
        {"insert_before_last", [](auto &l, auto &) { RecordList::update(l, 2, Rec{"x"}); }, "abxc"},
        {"same_id_replaces", [](auto &l, auto &) { RecordList::update(l, 1, Rec{"b", 7}); }, "abc"},
        {"move_up_first", [](auto &l, auto &) { EXPECT_FALSE(RecordList::moveUp(l, 0)); }, "abc"},
        {"move_up", [](auto &l, auto &) { EXPECT_TRUE(RecordList::moveUp(l, 2)); }, "acb"},
        {"move_down_last", [](auto &l, auto &) { EXPECT_FALSE(RecordList::moveDown(l, 2)); }, "abc"},
        {"move_down", [](auto &l, auto &) { EXPECT_TRUE(RecordList::moveDown(l, 0)); }, "bac"},
        {"move_outside", [](auto &l, auto &) { EXPECT_FALSE(RecordList::moveDown(l, -1) || RecordList::moveUp(l, 3)); },
         "abc"},
        {"remove_at", [](auto &l, auto &s) { EXPECT_TRUE(RecordList::removeAt(l, s, 1)); }, "ac"},
        {"remove_outside", [](auto &l, auto &s) { EXPECT_FALSE(RecordList::removeAt(l, s, 3)); }, "abc"},
        {"remove_ids", [](auto &l, auto &s) { RecordList::removeIds(l, s, {"c", "a", "zz"}); }, "b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from new lists, so no row depends on the one before.
        QList<Rec> list{{"a"}, {"b"}, {"c"}};
        QMap<QString, bool> select{{"a", true}, {"b", true}, {"zz", true}};
        c.op(list, select);
        EXPECT_EQ(idsOf(list), c.expected);
    }
    QList<Rec> list{{"a"}, {"b", 1}};
    // The table compares identifiers and would not notice a replacement that kept the old content,
    // so the value is checked here.
    RecordList::update(list, 1, Rec{"b", 9});
    EXPECT_EQ(list.at(1).value, 9);
    QMap<QString, bool> select{{"a", true}, {"b", false}};
    // Removing a record also drops its entry in the selection map. A leftover entry would select a
    // later record that had the same identifier.
    RecordList::removeAt(list, select, 0);
    EXPECT_EQ(select.keys(), QStringList{"b"});
    // The last record with a repeated identifier goes first.
    QList<Rec> twins{{"a", 1}, {"a", 2}};
    // One identifier removes one record, even when two records carry it.
    RecordList::removeIds(twins, select, {"a"});
    EXPECT_EQ(twins, (QList<Rec>{{"a", 1}}));
}

// Sets the process-wide state before each test. The list is a member of the fixture, so it is
// constructed before SetUp runs, and whatever its constructor reads comes from the state before
// SetUp.
class ContainerList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CommonInfo::instance()->init();
        CommonInfo::instance()->setCurrentSocName("KVN8A00");
        AppInfo::instance()->setImageType(FlashImage);
        AppInfo::instance()->setFirmwareType(CommandsContainer);
    }

    // Fills the next command dialog with a reset of the given kind (0 to 2).
    static kvntest::ScriptedDialogs::DialogHandler reset(int kind)
    {
        // The kind is captured by value because the script runs later, when the dialog opens,
        // after this function has returned.
        return [kind](QDialog &dialog) {
            child<QComboBox>(&dialog, "CommandComboBox")->setCurrentText("Reset");
            child<QComboBox>(&dialog, "ResetTypeComboBox")->setCurrentIndex(kind);
        };
    }

    // Fills the next dialog with an erase of a fixed length, so the address alone tells such rows
    // apart.
    static kvntest::ScriptedDialogs::DialogHandler erase(const QString &address)
    {
        return [address](QDialog &dialog) {
            child<QComboBox>(&dialog, "CommandComboBox")->setCurrentText("Erase Region");
            QWidget *editor = child<QWidget>(&dialog, "ContainerEraseRegionWidget");
            child<QLineEdit>(editor, "AddressLineEdit")->setText(address);
            child<QLineEdit>(editor, "LengthLineEdit")->setText("0x100");
        };
    }

    // "E<address>" for an erase, "R<kind>" for a reset, per row.
    QStringList rows() const
    {
        QStringList out;
        for (const CmdContainerCommand &cmd : list.commands())
            out << (cmd.type == ContainerCmdReset ? "R" + cmd.params.value("extra")
                                                  : "E" + cmd.params.value("start_addr"));
        return out;
    }

    // Returns the widget shown in row i, or null if there is no such row or it holds another kind
    // of widget.
    ItemWidget *rowWidget(int i) const
    {
        return qobject_cast<ItemWidget *>(list.listWidget()->itemWidget(list.listWidget()->item(i)));
    }
    // A struck-out font on one label is enough for the row to count as struck through.
    static bool struckThrough(ItemWidget *row)
    {
        for (QLabel *label : row->findChildren<QLabel *>()) {
            if (label->font().strikeOut())
                return true;
        }
        return false;
    }
    QListWidgetItem *item(int i) const { return list.listWidget()->item(i); }

    // Leaves the list at E0x1, E0x2, R1 and uses up the three scripts it queued, so a test can
    // queue its own afterwards.
    void addThree(kvntest::ScriptedDialogs &dialogs)
    {
        fillAndConfirm(dialogs, erase("0x1"));
        fillAndConfirm(dialogs, erase("0x2"));
        fillAndConfirm(dialogs, reset(1));
        for (int i = 0; i < 3; ++i)
            child<QToolButton>(&list, "CmdContainerAddButton")->click();
    }

    ImgCmdContainerListWidget list;
};

TEST_F(ContainerList, AddInsertMoveEditAndDelete)
{
    kvntest::ScriptedDialogs dialogs;
    QSignalSpy enabled(&list, &ImgCmdContainerListWidget::signalItemEnabled);
    addThree(dialogs);
    EXPECT_EQ(rows(), (QStringList{"E0x1", "E0x2", "R1"}));
    // The number of signals is left open; what matters is that the last one enabled the firmware
    // item.
    ASSERT_GE(enabled.count(), 1);
    EXPECT_EQ(enabled.last().at(0).value<EImageItem>(), ItemFirmware0);
    EXPECT_TRUE(enabled.last().at(1).toBool());
    EXPECT_EQ(rowWidget(2)->getName(), "Reset");
    EXPECT_EQ(rowWidget(2)->getDescription(), "extra: 1;");

    fillAndConfirm(dialogs, reset(2));
    // Inserting after row 2 of three means position 3, which equals the size and so appends.
    list.slotItemMenuClicked(item(2), ItemMenuInsertAfter);  // after the last: appended
    fillAndConfirm(dialogs, erase("0x0"));
    list.slotItemMenuClicked(item(0), ItemMenuInsertBefore);
    EXPECT_EQ(rows(), (QStringList{"E0x0", "E0x1", "E0x2", "R1", "R2"}));

    // The first row cannot move up and the last cannot move down, so the order must stay as it is.
    list.slotItemMenuClicked(item(0), ItemMenuMoveUp);
    list.slotItemMenuClicked(item(4), ItemMenuMoveDown);
    EXPECT_EQ(rows(), (QStringList{"E0x0", "E0x1", "E0x2", "R1", "R2"}));
    // Moving row 4 up swaps R1 and R2, then moving row 0 down swaps E0x0 and E0x1. The item is
    // looked up again for each call, since a move changes what is in a row.
    list.slotItemMenuClicked(item(4), ItemMenuMoveUp);
    list.slotItemMenuClicked(item(0), ItemMenuMoveDown);
    EXPECT_EQ(rows(), (QStringList{"E0x1", "E0x0", "E0x2", "R2", "R1"}));

    // Edit keeps the identifier and the place, also when the type changes.
    const QString id = list.commands().at(1).id;
    fillAndConfirm(dialogs, reset(0));
    list.slotItemMenuClicked(item(1), ItemMenuEdit);
    EXPECT_EQ(rows(), (QStringList{"E0x1", "R0", "E0x2", "R2", "R1"}));
    EXPECT_EQ(list.commands().at(1).id, id);
    // A double click edits too; a cancelled dialog changes nothing.
    dialogs.push("Cancel");
    emit list.listWidget()->itemDoubleClicked(item(0));
    // Six dialogs so far: three from addThree, two inserts and one edit. The double click adds the
    // seventh.
    EXPECT_EQ(dialogs.count(DialogSeam::EKind::Dialog), 6 + 1);
    EXPECT_EQ(rows().size(), 5);

    list.slotItemMenuClicked(item(1), ItemMenuDelete);
    // A menu call without a row under it must delete nothing.
    list.slotItemMenuClicked(nullptr, ItemMenuDelete);
    EXPECT_EQ(rows(), (QStringList{"E0x1", "E0x2", "R2", "R1"}));
    // Row 0 is deleted each time because the remaining rows move up after a deletion.
    for (int i = 0; i < 4; ++i)
        list.slotItemMenuClicked(item(0), ItemMenuDelete);
    EXPECT_TRUE(list.commands().isEmpty());
    // Emptying the list disables the firmware item again, the reverse of the first addition.
    EXPECT_FALSE(enabled.last().at(1).toBool());
    EXPECT_TRUE(dialogs.boxTexts().isEmpty()) << dialogs.boxTexts().join('|').toStdString();
}

TEST_F(ContainerList, RefusedDialogAddsNothing)
{
    kvntest::ScriptedDialogs dialogs;
    struct Case {
        const char *command;
        const char *editor;
        const char *field;
        const char *text;
    };
    const Case cases[] = {
        {"Configure Memory", "ContainerConfigMemoryWidget", "DataWordsEdit", "0x1,"},
        {"Configure Memory", "ContainerConfigMemoryWidget", "DataWordsEdit", "0x1,,0x2"},
        {"Erase Region", "ContainerEraseRegionWidget", "LengthLineEdit", "FF"},
        {"Write Memory", "ContainerWriteMemoryWidget", "DataWordsEdit", "0x1,0x2,"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The case is captured by value, so the script does not depend on the loop variable.
        fillAndConfirm(dialogs, [c](QDialog &d) {
            child<QComboBox>(&d, "CommandComboBox")->setCurrentText(c.command);
            QWidget *editor = child<QWidget>(&d, c.editor);
            // An address is filled in where the editor has one, so that the refusal comes from the
            // field under test and not from a missing address. The configure editor has none, and
            // the loop does nothing for it.
            for (QLineEdit *edit : editor->findChildren<QLineEdit *>("AddressLineEdit"))
                edit->setText("0x0");
            child<QLineEdit>(editor, c.field)->setText(c.text);
        });
        child<QToolButton>(&list, "CmdContainerAddButton")->click();
    }
    EXPECT_TRUE(list.commands().isEmpty());
    // One box for each case: a refused dialog gives its message once and is not confirmed again.
    EXPECT_EQ(dialogs.boxTexts().size(), 4);
    EXPECT_EQ(dialogs.boxTitles(), (QStringList{"Error", "Error", "Error", "Error"}));
}

TEST_F(ContainerList, MultiDeleteWithSelectAll)
{
    kvntest::ScriptedDialogs dialogs;
    addThree(dialogs);
    auto *selectAll = child<QCheckBox>(&list, "SelectAllCheckBox");
    // This button starts the deletion mode instead of deleting. In that mode it is hidden, and the
    // select-all box appears.
    child<QToolButton>(&list, "CmdContainerDeleteButton")->click();
    EXPECT_TRUE(list.isMultiRemoveMode());
    EXPECT_FALSE(selectAll->isHidden());
    EXPECT_TRUE(child<QToolButton>(&list, "CmdContainerDeleteButton")->isHidden());

    selectAll->click();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(rowWidget(i)->isSelected()) << i;
    // The select-all box follows the rows: unticking one row clears it, and ticking that row again
    // completes the set and sets it.
    rowWidget(1)->setSelected(false);
    EXPECT_FALSE(selectAll->isChecked());
    rowWidget(1)->setSelected(true);
    EXPECT_TRUE(selectAll->isChecked());
    // Row 2 is left out, so the deletion further down has one row to spare.
    rowWidget(2)->setSelected(false);

    // Cancel removes nothing and keeps the ticks.
    child<QToolButton>(&list, "MultiRemoveCancelButton")->click();
    EXPECT_EQ(rows().size(), 3);
    EXPECT_FALSE(list.isMultiRemoveMode());
    child<QToolButton>(&list, "CmdContainerDeleteButton")->click();
    // The tick from before the cancel is still there, so confirming removes rows 0 and 1 without
    // any new selection.
    EXPECT_TRUE(rowWidget(0)->isSelected());
    child<QToolButton>(&list, "MultiRemoveOkButton")->click();
    EXPECT_EQ(rows(), QStringList{"R1"});
    EXPECT_FALSE(list.isMultiRemoveMode());
    EXPECT_TRUE(child<QCheckBox>(&list, "SelectAllCheckBox")->isHidden());
}

TEST_F(ContainerList, ResetRuleOfRamImagesAndEmptyList)
{
    kvntest::ScriptedDialogs dialogs;
    QJsonObject entry;
    // An empty list is refused with a warning, and the entry does not get a "command_seq" key, not
    // even an empty one.
    EXPECT_FALSE(list.getImageInfo(entry));
    EXPECT_EQ(dialogs.boxTexts(), QStringList{"There is not proper command in container command! Please edit it at first!"});
    EXPECT_EQ(dialogs.boxTitles(), QStringList{"Warn"});
    EXPECT_FALSE(entry.contains("command_seq"));

    addThree(dialogs);
    // Forgets the boxes recorded so far, so the comparisons below see new ones alone.
    dialogs.clearRequests();
    const QString resetWarning =
        "'Reset' command can not be used in RAM image, and it will be ignored when you generate new RAM image.";
    AppInfo::instance()->setImageType(SerialBootImage);
    list.updateImageType();
    // The second call finds the type unchanged and must not warn again.
    list.updateImageType();  // once per change of type
    EXPECT_EQ(dialogs.boxTexts(), QStringList{resetWarning});
    EXPECT_TRUE(struckThrough(rowWidget(2)));
    EXPECT_FALSE(struckThrough(rowWidget(0)));
    // Collecting warns once more and leaves the reset out, so two of the three commands are
    // written.
    ASSERT_TRUE(list.getImageInfo(entry));
    EXPECT_EQ(dialogs.boxTexts(), (QStringList{resetWarning, resetWarning}));
    EXPECT_EQ(entry["command_seq"].toArray().size(), 2);

    AppInfo::instance()->setImageType(FlashImage);
    list.updateImageType();
    EXPECT_FALSE(struckThrough(rowWidget(2)));
    // Back in a flash image all three are written, so the reset was left out of the output and
    // never taken from the list.
    ASSERT_TRUE(list.getImageInfo(entry));
    EXPECT_EQ(entry["command_seq"].toArray().size(), 3);
    EXPECT_EQ(entry["command_seq"].toArray().at(2).toObject()["command"].toString(), "reset");

    // Only resets in a RAM image: one warning per reset, then the empty one.
    list.setImageInfo(QJsonDocument::fromJson(R"({"command_seq": [{"command": "reset"}, {"command": "reset"}]})").object());
    AppInfo::instance()->setImageType(SerialBootImage);
    list.updateImageType();
    // The change of type has already warned about these resets, and those boxes must not be
    // counted with the ones from collecting.
    dialogs.clearRequests();
    QJsonObject none;
    // Both resets are left out, which leaves nothing to write, so this fails just as an empty list
    // does.
    EXPECT_FALSE(list.getImageInfo(none));
    EXPECT_EQ(dialogs.boxTexts(), (QStringList{resetWarning, resetWarning,
                                          "There is not proper command in container command! Please edit it at first!"}));
}

TEST_F(ContainerList, CommandSequenceReadsBackInOrder)
{
    const QJsonObject entry = QJsonDocument::fromJson(R"({"command_seq": [
        {"command": "configure-memory", "memory_id": "0x10000", "data_words": ["0xfcf90002", "0x7"]},
        {"command": "write-memory", "memory_id": "0x20000", "start_addr": "0x00000010", "file_path": "/d/a.bin"},
        {"command": "Reset", "extra": "1"},
        {"command": "erase-region", "memory_id": "0x10000", "start_addr": "0x80000000", "size": "0x1000"},
        {"command": "reset", "extra": "2"}]})")
                                  .object();
    // The capture has to be in place before loading, since that is when the warning is logged.
    kvntest::MessageCapture messages;
    list.setImageInfo(entry);
    EXPECT_EQ(messages.warning(),
              QStringList{R"(Command sequence element without a known command was not loaded: [2] {"command":"Reset","extra":"1"})"});
    // The skipped element leaves no gap: four commands remain, and the last reset moves from
    // position 4 to row 3.
    ASSERT_EQ(list.commands().size(), 4);
    EXPECT_EQ(rowWidget(3)->getName(), "Reset");
    EXPECT_EQ(rowWidget(3)->getDescription(), "extra: 2;");
    QJsonObject written;
    ASSERT_TRUE(list.getImageInfo(written));
    // Apart from the unknown element, the output must equal the input exactly, including how the
    // numbers are written: "0x00000010" keeps its zeros.
    QJsonArray expected = entry["command_seq"].toArray();
    expected.removeAt(2);
    EXPECT_EQ(written["command_seq"].toArray(), expected);
    // No "command_seq" leaves the list as it was.
    list.setImageInfo(QJsonObject{{"fw_type", "command sequence"}});
    EXPECT_EQ(list.commands().size(), 4);
}

// A full list opens no dialog for a new command, from "Add" or either
// insert, and says why; editing a command of it still works.
TEST_F(ContainerList, FullListTakesNoNewCommand)
{
    QJsonArray sequence;
    // Loading may fill the list right up to the limit. The limit is then tested on the three ways
    // to add one more command.
    for (int i = 0; i < kMaxContainerCommands; ++i)
        sequence.append(QJsonObject{{"command", "reset"}, {"extra", "0"}});
    list.setImageInfo(QJsonObject{{"command_seq", sequence}});
    ASSERT_EQ(list.commands().size(), kMaxContainerCommands);

    kvntest::ScriptedDialogs dialogs;
    child<QToolButton>(&list, "CmdContainerAddButton")->click();
    list.slotItemMenuClicked(item(0), ItemMenuInsertBefore);
    list.slotItemMenuClicked(item(kMaxContainerCommands - 1), ItemMenuInsertAfter);
    // The check comes before the dialog, so nobody fills in a command that cannot be stored.
    EXPECT_EQ(dialogs.count(DialogSeam::EKind::Dialog), 0);
    const QString full =
        QString("A commands container holds at most %1 commands; nothing was added!").arg(kMaxContainerCommands);
    EXPECT_EQ(dialogs.boxTexts(), (QStringList{full, full, full}));
    EXPECT_EQ(dialogs.boxTitles(), (QStringList{"Warn", "Warn", "Warn"}));
    EXPECT_EQ(list.commands().size(), kMaxContainerCommands);

    // An edit replaces a command and does not make the list longer, so its dialog opens without
    // another warning.
    dialogs.push("Cancel");
    list.slotItemMenuClicked(item(5), ItemMenuEdit);
    EXPECT_EQ(dialogs.count(DialogSeam::EKind::Dialog), 1);
    EXPECT_EQ(dialogs.boxTexts().size(), 3);
}

// Elements without a known command are each named in the log, up to a
// hundred; the rest are counted in one line, so a descriptor of thousands
// cannot flood the log at every start.
TEST_F(ContainerList, UnknownElementsAreNamedAHundredTimesThenCounted)
{
    // The counts lie at the limit, one above it and far above it: 100 gives 100 lines, while 101
    // and 1500 both give 101.
    for (const int unknown : {100, 101, 1500}) {
        SCOPED_TRACE(unknown);
        // A known command stands first, so the unknown elements start at position 1 and the
        // hundredth is named as [100].
        QJsonArray sequence{QJsonObject{{"command", "reset"}}};
        for (int i = 0; i < unknown; ++i)
            sequence.append(QJsonObject());
        kvntest::MessageCapture messages;
        list.setImageInfo(QJsonObject{{"command_seq", sequence}});
        const QStringList warnings = messages.warning();
        ASSERT_EQ(warnings.size(), qMin(unknown, 100) + (unknown > 100 ? 1 : 0));
        EXPECT_EQ(warnings.first(), "Command sequence element without a known command was not loaded: [1] {}");
        EXPECT_EQ(warnings.at(99), "Command sequence element without a known command was not loaded: [100] {}");
        // The last line counts those not named: 1 for 101 elements and 1400 for 1500.
        if (unknown > 100) {
            EXPECT_EQ(warnings.last(),
                      QString("%1 more command sequence elements without a known command were not loaded.")
                          .arg(unknown - 100));
        }
        // Each load replaces the list. If it appended instead, the count would grow with each
        // round.
        EXPECT_EQ(list.commands().size(), 1);
    }
}

TEST_F(ContainerList, PageCollectsAndRestoresTheEntry)
{
    kvntest::ScriptedDialogs dialogs;
    ImgCmdContainerWidget page;
    // A fresh header form starts from its defaults.
    EXPECT_EQ(child<QLineEdit>(page.headerForm(), "SoftwareVersionEdit")->text(), "0");
    EXPECT_EQ(child<QLineEdit>(page.headerForm(), "FuseVersionEdit")->text(), "0");
    page.slotImageTypeUpdated();
    const QJsonObject descriptor = QJsonDocument::fromJson(R"({
        "flash_cfg": {"offset": "0x400", "cfg_option": ["0xfcf90002", "0x7"]},
        "boot_image": {"header": {"offset": "0x1000", "sw_version": 3},
                       "firmware_info": [{"fw_type": "command sequence", "offset": "0x2000", "hash_type": "sm3",
                                          "is_encrypted": false,
                                          "command_seq": [{"command": "reset", "extra": "1"}]}]}})")
                                       .object();
    // The type is first set to a different one, so the check below proves that loading the
    // descriptor changed it.
    AppInfo::instance()->setFirmwareType(ExecutableFirmware);
    page.setImageInfo(descriptor);
    EXPECT_EQ(AppInfo::instance()->getFirmwareType(), CommandsContainer);
    EXPECT_EQ(child<QLineEdit>(page.firmwareTable(), "FirmwareOffsetEdit")->text(), "0x2000");
    QJsonObject collected;
    ASSERT_TRUE(page.getImageInfo(collected)) << dialogs.boxTexts().join('|').toStdString();
    // The whole entry is compared, so the offset, hash type, encryption flag and commands must all
    // come back as they were given.
    EXPECT_EQ(collected["boot_image"].toObject()["firmware_info"], descriptor["boot_image"].toObject()["firmware_info"]);
    // The restored keys, and the fuse version the descriptor did not give.
    EXPECT_EQ(collected["boot_image"].toObject()["header"].toObject(),
              (QJsonObject{{"offset", "0x1000"}, {"sw_version", 3}, {"fuse_version", 0}}));
    EXPECT_EQ(collected["flash_cfg"].toObject()["cfg_option"].toArray().size(), 2);

    // An application entry sets the firmware type and still gives its offset.
    page.setImageInfo(QJsonDocument::fromJson(R"({"boot_image": {"firmware_info": [
        {"fw_type": "application", "offset": "0x3000"}]}})")
                          .object());
    EXPECT_EQ(AppInfo::instance()->getFirmwareType(), ExecutableFirmware);
    EXPECT_EQ(child<QLineEdit>(page.firmwareTable(), "FirmwareOffsetEdit")->text(), "0x3000");

    // An empty list in a flash image: the forms are collected, then the warning.
    ImgCmdContainerWidget empty;
    empty.slotImageTypeUpdated();
    empty.setImageInfo(QJsonDocument::fromJson(R"({"flash_cfg": {"offset": "0x400", "cfg_option": ["0xfcf90001"]},
        "boot_image": {"header": {"offset": "0x1000"}, "firmware_info": [{"offset": "auto", "hash_type": "sha256"}]}})")
                           .object());
    // Drops the boxes of the first page, so the comparison below holds for the empty page alone.
    dialogs.clearRequests();
    QJsonObject partial;
    EXPECT_FALSE(empty.getImageInfo(partial));
    EXPECT_EQ(dialogs.boxTexts(), QStringList{"There is not proper command in container command! Please edit it at first!"});
    // The flash settings are already in the result when collecting fails, so a caller has to go by
    // the return value and not by whether the object is filled.
    EXPECT_TRUE(partial.contains("flash_cfg"));
    EXPECT_FALSE(partial["boot_image"].toObject().contains("firmware_info"));
}

}  // namespace
