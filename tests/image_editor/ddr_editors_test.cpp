// DDR register commands on the KVN8A00 registers: the sequence form, the row
// texts, the field group in register-list and manual mode, the delay
// editor, the write-register map editor, the command chooser and its dialog.
#include "ddrbaseconfigwidget.h"
#include "ddrcmdwidgets.h"
#include "ddrregaddwidget.h"
#include "ddrwriteregmapwidget.h"
#include "editorcommoninfo.h"
#include "editoritemwidget.h"
#include "flash2ddrcommand.h"
#include "scripteddialogs.h"
#include "sequence_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace ImageEditor;
using kvntest::child;

namespace {

// Register names depend on the chip chosen in CommonInfo, which is shared by the whole process.
// Choosing it anew for each test is what makes expectations such as "DDRCTL.MSTR" hold whichever
// test ran before.
class DDREditors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CommonInfo::instance()->init();
        CommonInfo::instance()->setCurrentSocName("KVN8A00");
    }
};

// The fixed default identifier serves tests that don't look at it; a test that follows identity
// passes its own, such as "map-id".
Flash2DDRCommand command(EFlash2DDRCmdType type, QStringList params, QString id = "c1")
{
    Flash2DDRCommand cmd;
    cmd.id = id;
    cmd.type = type;
    cmd.params = params;
    return cmd;
}

// Loads eight elements, several of them malformed, and writes them back. Each element yields
// exactly one command, even when it can't be understood, so positions and count survive the round
// trip.
TEST_F(DDREditors, SequenceFormLoadsAndWritesBack)
{
    const QJsonArray sequence = QJsonDocument::fromJson(R"([
        {"set_bit": ["0xF4000800", 7]},
        {"delay_us": 5000},
        {"delay_us": "20"},
        {"write_reg_addr_value_map": ["0xF3010000", "0x1", "0xF3010010"]},
        {"frobnicate": ["0x1"]},
        17,
        {"wait_mask_set": "0x1"},
        {"clear_mask": ["0xF4150004", "0xFF"], "set_bit": ["0x1", 2]}])")
                                    .array();
    QStringList warnings;
    const QList<Flash2DDRCommand> loaded = loadJsonSequence(sequence, &warnings);
    // Asserted rather than expected, because the loop below indexes all eight entries.
    ASSERT_EQ(loaded.size(), 8);
    struct Expected {
        EFlash2DDRCmdType type;
        QStringList params;
        bool unknown;
    };
    // An element that names no command gets DDRCmdNone and counts as unknown. A known key with a
    // badly shaped value, such as wait_mask_set with a text in place of an array, keeps its type
    // and only loses its parameters. QJsonObject sorts its keys, so clear_mask is found before
    // set_bit, which is dropped.
    const Expected expected[] = {
        {DDRCmdSetBit, {"0xF4000800", "7"}, false},
        {DDRCmdDelayUs, {"5000"}, false},  // a numeric delay keeps its value
        {DDRCmdDelayUs, {"20"}, false},
        {DDRCmdWriteRegMap, {"0xF3010000", "0x1", "0xF3010010"}, false},
        {DDRCmdNone, {}, true},
        {DDRCmdNone, {}, true},
        {DDRCmdWaitMaskSet, {}, false},
        {DDRCmdClearMask, {"0xF4150004", "0xFF"}, false},  // first key in key order
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded[i].type, expected[i].type);
        EXPECT_EQ(loaded[i].params, expected[i].params);
        EXPECT_EQ(loaded[i].isUnknown(), expected[i].unknown);
        // The JSON carries no identifiers, so loading has to supply them.
        EXPECT_FALSE(loaded[i].id.isEmpty());
    }
    // Indexes count from zero. The whole list is compared, which also pins that the text given to
    // wait_mask_set and the dropped set_bit raise no warning.
    EXPECT_EQ(warnings, (QStringList{
                            "DDR sequence element [3] holds an odd number (3) of register addresses and values; the "
                            "last address has no value",
                            R"(DDR sequence element [4] names no register command and is kept unchanged: {"frobnicate":["0x1"]})",
                            "DDR sequence element [5] names no register command and is kept unchanged: [17]"}));

    // Known commands are written in normal form, so the result differs from the input: the number
    // 7 becomes "7" and wait_mask_set becomes an empty array. Unknown elements, even the bare 17,
    // come back as they were.
    const QJsonArray written = sequenceToJson(loaded);
    EXPECT_EQ(QString::fromUtf8(QJsonDocument(written).toJson(QJsonDocument::Compact)),
              R"([{"set_bit":["0xF4000800","7"]},{"delay_us":"5000"},{"delay_us":"20"},)"
              R"({"write_reg_addr_value_map":["0xF3010000","0x1","0xF3010010"]},{"frobnicate":["0x1"]},17,)"
              R"({"wait_mask_set":[]},{"clear_mask":["0xF4150004","0xFF"]}])");
    // A whole number held as a double loses its fraction: 7.0 gives "7". A value that is neither
    // number nor text gives an empty text instead of being skipped, so later parameters keep their
    // places.
    EXPECT_EQ(parseVariantList2StringList({QVariant(7.0), QVariant("0x1"), QVariant(true)}),
              (QStringList{"7", "0x1", ""}));
}

TEST_F(DDREditors, RowTextsNameTheRegisters)
{
    struct Case {
        Flash2DDRCommand cmd;
        QString desc;
    };
    // A listed address shows as block and register. One inside a block but not listed shows as
    // block plus offset: 0xF3010FFC - 0xF3010000 = 0x0FFC. One outside the blocks stays a bare
    // number. With one parameter in place of two the raw text is shown, without a name lookup, and
    // a register map has no text at all.
    const Case cases[] = {
        {command(DDRCmdSetBit, {"0xF3010000", "3"}), "DDRCTL.MSTR |= (1UL << 3)"},
        {command(DDRCmdClearBit, {"0xF4150004", "0"}), "DDRPHY.PIR &= ~(1UL << 0)"},
        {command(DDRCmdWaitBitSet, {"0xF3010004", "0"}), "while((DDRCTL.STAT & (1UL << 0)) == 0){}"},
        {command(DDRCmdWaitBitClear, {"0xF3010FFC", "31"}), "while((DDRCTL + 0x0FFC & (1UL << 31)) != 0){}"},
        {command(DDRCmdSetMask, {"0x12345678", "0xFF"}), "0x12345678 = 0xFF"},
        {command(DDRCmdDelayUs, {"5000"}), "5000"},
        {command(DDRCmdWriteRegMap, {"0xF3010000", "0x1"}), ""},
        {command(DDRCmdSetBit, {"0xF3010000"}), "0xF3010000"},
        {command(DDRCmdSetBit, {}), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ddrCmdDesc(c.cmd), c.desc);
}

TEST_F(DDREditors, FieldGroupFindsListedRegisters)
{
    // A new group starts in register-list mode with no block chosen and the address field
    // disabled; the steps below build on this one widget.
    DDRBaseConfigWidget fields("Register Address: ", "Register Bit: ", DDRValueBit);
    auto *ip = child<QComboBox>(&fields, "IPComboBox");
    auto *reg = child<QComboBox>(&fields, "RegisterComboBox");
    EXPECT_EQ(ip->count(), 9);
    EXPECT_EQ(ip->currentIndex(), -1);
    EXPECT_TRUE(child<QRadioButton>(&fields, "RegisterListRadio")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(&fields, "RegisterAddressEdit")->isEnabled());

    // The address alone picks both boxes: first the block that contains it, then the register.
    // Reading back returns the address, not the label shown in the box.
    fields.setParameters(command(DDRCmdSetBit, {"0xF3010004", "5"}));
    EXPECT_EQ(ip->currentText(), "DDRCTL");
    EXPECT_EQ(reg->currentText(), "STAT (0xF3010004)");
    Flash2DDRCommand out;
    ASSERT_TRUE(fields.getParameters(out));
    EXPECT_EQ(out.params, (QStringList{"0xF3010004", "5"}));

    // Inside a block but not listed, or outside every block: manual mode.
    for (const char *address : {"0xF3010FFC", "0x12345678"}) {
        // Loading switches the mode by itself, and the address comes back exactly as given, with
        // no rounding to a listed register.
        fields.setParameters(command(DDRCmdSetBit, {address, "1"}));
        EXPECT_TRUE(child<QRadioButton>(&fields, "ManualAddressRadio")->isChecked()) << address;
        Flash2DDRCommand manual;
        ASSERT_TRUE(fields.getParameters(manual));
        EXPECT_EQ(manual.params, (QStringList{address, "1"}));
    }
    // Not two texts: the fields stay.
    fields.setParameters(command(DDRCmdSetBit, {"0xF4150004"}));
    // 0x12345678 is left over from the last pass of the loop. 0xF4150004 is a listed register, so
    // only the missing second parameter can have kept it from being loaded.
    EXPECT_EQ(child<QLineEdit>(&fields, "RegisterAddressEdit")->text(), "0x12345678");

    // The wheel never changes a choice.
    const int before = ip->currentIndex();
    // A delta of -120 is one notch down, which would normally move a combo box to its next entry.
    // sendEvent delivers at once, so the index can be checked right after it.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(0, -120), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(ip, &wheel);
    EXPECT_EQ(ip->currentIndex(), before);
}

TEST_F(DDREditors, FieldGroupRefusals)
{
    struct Case {
        const char *name;
        EDDRWidgetValueType valueType;
        QString address;  // manual mode
        QString value;
        QString message;  // empty: accepted
    };
    // Bits are tested on both sides of each limit: 0 and 31 pass, -1 and 32 don't. A bare "0x" has
    // the prefix but no digit, so it is refused with a message of its own and not treated as
    // empty.
    const Case cases[] = {
        {"bit_0", DDRValueBit, "0xF3010000", "0", ""},
        {"bit_31", DDRValueBit, "0xF3010000", "31", ""},
        {"bit_32", DDRValueBit, "0xF3010000", "32", "The bit value is not in the range 0~31"},
        {"bit_minus_1", DDRValueBit, "0xF3010000", "-1", "The bit value is not in the range 0~31"},
        {"bit_empty", DDRValueBit, "0xF3010000", "", "Please input Register Bit: !"},
        {"address_empty", DDRValueBit, "", "1", "Please input Register Address: !"},
        {"address_bare_0x", DDRValueBit, "0x", "1",
         "The address \"0x\" is not \"0x\" with one to eight hexadecimal digits!"},
        {"mask", DDRValueMask, "0xF3010000", "0xFF00", ""},
        {"mask_bare_0x", DDRValueMask, "0xF3010000", "0x",
         "The value \"0x\" is not \"0x\" with one to eight hexadecimal digits!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The labels matter to the result: a message for an empty field contains its label
        // unchanged, colon and space included, as in "Please input Register Bit: !".
        DDRBaseConfigWidget fields("Register Address: ", c.valueType == DDRValueBit ? "Register Bit: " : "Mask: ",
                                   c.valueType);
        // In register-list mode the address would come from the combo boxes, and the typed one
        // would not be under test.
        child<QRadioButton>(&fields, "ManualAddressRadio")->click();
        child<QLineEdit>(&fields, "RegisterAddressEdit")->setText(c.address);
        child<QLineEdit>(&fields, "RegisterValueEdit")->setText(c.value);
        // Made anew for each case, so the lists below hold this case's dialogs only.
        kvntest::ScriptedDialogs dialogs;
        Flash2DDRCommand cmd;
        EXPECT_EQ(fields.getParameters(cmd), c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_EQ(cmd.params, (QStringList{c.address, c.value}));
        } else {
            // Comparing whole lists also proves that a refusal shows one message, not one for each
            // field.
            EXPECT_EQ(dialogs.texts(), QStringList{c.message});
            EXPECT_EQ(dialogs.titles(), QStringList{"Error"});
        }
    }
    // Register-list mode with nothing chosen: refused, never an empty address.
    kvntest::ScriptedDialogs dialogs;
    DDRBaseConfigWidget fields("Register Address: ", "Mask: ", DDRValueMask);
    // The mask is valid, so the missing register is the only reason left to refuse.
    child<QLineEdit>(&fields, "RegisterValueEdit")->setText("0x1");
    Flash2DDRCommand cmd;
    EXPECT_FALSE(fields.getParameters(cmd));
    EXPECT_EQ(dialogs.texts(), QStringList{"Please choose a register, or input the address!"});
}

TEST_F(DDREditors, DelayEditor)
{
    DDRDelayUsWidget delay;
    kvntest::ScriptedDialogs dialogs;
    Flash2DDRCommand cmd;
    // A new editor is empty, and an empty delay is refused, not read as 0.
    EXPECT_FALSE(delay.getParameters(cmd));
    EXPECT_EQ(dialogs.texts(), QStringList{"Please input the value!"});
    delay.setParameters(command(DDRCmdDelayUs, {"5000"}));
    ASSERT_TRUE(delay.getParameters(cmd));
    EXPECT_EQ(cmd.params, QStringList{"5000"});
    // The builder keeps the delay in 24 bits.
    struct Case {
        const char *text;
        bool accepted;
    };
    // 16777215 is 2^24 - 1, the largest value that fits; one more is refused. Zero is a valid
    // delay.
    for (const Case &c : {Case{"16777215", true}, Case{"16777216", false}, Case{"-3", false}, Case{"0", true}}) {
        SCOPED_TRACE(c.text);
        delay.setParameters(command(DDRCmdDelayUs, {c.text}));
        Flash2DDRCommand out;
        EXPECT_EQ(delay.getParameters(out), c.accepted);
        // A refusal leaves the command's parameters untouched, which shows because out is new in
        // each pass.
        EXPECT_EQ(out.params, c.accepted ? QStringList{c.text} : QStringList());
    }
    // The last case, "0", is accepted without a dialog, so the newest message is still the one for
    // "-3".
    EXPECT_EQ(dialogs.texts().last(), "The delay \"-3\" is not a number of microseconds from 0 to 16777215!");
}

// Gives one "address=value" text for each row, in list order, so a single comparison checks
// content and order.
QStringList pairs(const DDRWriteRegMapWidget &map)
{
    QStringList out;
    for (const Flash2DDRCommand &entry : map.entries())
        out << entry.params.join('=');
    return out;
}

// One list is carried through the whole test: each step starts from the rows the step before left
// behind, so changing one step shifts the expectations after it.
TEST_F(DDREditors, WriteRegisterMap)
{
    DDRWriteRegMapWidget map;
    kvntest::ScriptedDialogs dialogs;
    Flash2DDRCommand empty;
    EXPECT_FALSE(map.getParameters(empty));
    EXPECT_EQ(dialogs.boxTexts(), QStringList{"Please append at least one register address and value to the list!"});

    // Five parameters make two pairs; the fifth, an address without a value, gets no row.
    map.setParameters(command(DDRCmdWriteRegMap, {"0xF3010000", "0x1", "0xF3010010", "0x2", "0xF3010014"}));
    EXPECT_EQ(pairs(map), (QStringList{"0xF3010000=0x1", "0xF3010010=0x2"}));
    auto *row0 = qobject_cast<ItemWidget *>(map.pairList()->itemWidget(map.pairList()->item(0)));
    EXPECT_EQ(row0->getName(), "DDRCTL.MSTR(0xF3010000)");
    EXPECT_EQ(row0->getDescription(), "0x1");

    // Insert after the last row appends; editing keeps identifier and place.
    fillAndConfirm(dialogs, [](QDialog &d) {
        child<QRadioButton>(&d, "ManualAddressRadio")->click();
        child<QLineEdit>(&d, "RegisterAddressEdit")->setText("0xF4150004");
        child<QLineEdit>(&d, "RegisterValueEdit")->setText("0x3");
    });
    map.slotItemMenuClicked(map.pairList()->item(1), ItemMenuInsertAfter);
    // Taken before the edit, to prove below that the row is changed in place and not replaced by a
    // new entry. The edit sets only the value, so the address has to come from the row itself.
    const QString id = map.entries().at(0).id;
    fillAndConfirm(dialogs, [](QDialog &d) {
        child<QLineEdit>(&d, "RegisterValueEdit")->setText("0x9");
    });
    map.slotItemMenuClicked(map.pairList()->item(0), ItemMenuEdit);
    EXPECT_EQ(pairs(map), (QStringList{"0xF3010000=0x9", "0xF3010010=0x2", "0xF4150004=0x3"}));
    EXPECT_EQ(map.entries().at(0).id, id);
    // Moving the first row up and the last row down changes nothing. Only the third call has an
    // effect: it swaps rows 1 and 2, bringing 0xF4150004 ahead of 0xF3010010.
    map.slotItemMenuClicked(map.pairList()->item(0), ItemMenuMoveUp);
    map.slotItemMenuClicked(map.pairList()->item(2), ItemMenuMoveDown);
    map.slotItemMenuClicked(map.pairList()->item(2), ItemMenuMoveUp);
    EXPECT_EQ(pairs(map), (QStringList{"0xF3010000=0x9", "0xF4150004=0x3", "0xF3010010=0x2"}));

    // Appending from the panel.
    child<QToolButton>(&map, "ListWidgetAddButton")->click();
    EXPECT_FALSE(child<QWidget>(&map, "ConfigGroupBox")->isHidden());
    DDRBaseConfigWidget *panel = map.panelFields();
    child<QRadioButton>(panel, "ManualAddressRadio")->click();
    child<QLineEdit>(panel, "RegisterAddressEdit")->setText("0xF4000000");
    child<QLineEdit>(panel, "RegisterValueEdit")->setText("0x1");
    // The panel adds its pair at this click, without a dialog: three rows become four.
    child<QToolButton>(&map, "CmdContainerAddButton")->click();
    EXPECT_EQ(pairs(map).size(), 4);

    // Multi-delete with select-all, then one row unticked.
    child<QToolButton>(&map, "ListWidgetDeleteButton")->click();
    auto *selectAll = child<QCheckBox>(&map, "SelectAllCheckBox");
    selectAll->click();
    // Unticking one row clears the select-all box but must leave the other ticks alone. Rows 0, 2
    // and 3 are then removed, and row 1, 0xF4150004, is what remains.
    qobject_cast<ItemWidget *>(map.pairList()->itemWidget(map.pairList()->item(1)))->setSelected(false);
    EXPECT_FALSE(selectAll->isChecked());
    child<QToolButton>(&map, "MultiRemoveOkButton")->click();
    EXPECT_EQ(pairs(map), QStringList{"0xF4150004=0x3"});
    EXPECT_TRUE(selectAll->isHidden());

    Flash2DDRCommand out;
    ASSERT_TRUE(map.getParameters(out));
    EXPECT_EQ(out.params, (QStringList{"0xF4150004", "0x3"}));
    // Still only the message from the empty list at the start: inserting, editing, moving and
    // deleting raised none.
    EXPECT_EQ(dialogs.boxTexts().size(), 1);

    // One command writes at most 255 registers.
    QStringList many;
    // Addresses repeat after 64 steps: i = 63 gives 0xF30100fc and i = 64 gives 0xF3010000 again.
    // Repeated addresses count as separate entries towards the limit.
    for (int i = 0; i < 255; ++i)
        many << QStringLiteral("0xF30100%1").arg(i % 64 * 4, 2, 16, QLatin1Char('0')) << "0x1";
    // Loading adds to the rows already there. The one left from the deletion plus these 255 makes
    // the 256 named in the message.
    map.setParameters(command(DDRCmdWriteRegMap, many));
    Flash2DDRCommand tooMany;
    EXPECT_FALSE(map.getParameters(tooMany));
    EXPECT_TRUE(tooMany.params.isEmpty());
    EXPECT_EQ(dialogs.boxTexts().last(), "The list holds 256 register addresses, but one command writes at most 255!");
    // Deleting one row brings the list to exactly 255, which is accepted, so the limit is
    // inclusive.
    map.slotItemMenuClicked(map.pairList()->item(0), ItemMenuDelete);
    EXPECT_TRUE(map.getParameters(tooMany));
}

TEST_F(DDREditors, ChooserAndDialog)
{
    kvntest::ScriptedDialogs boxes;
    DDRRegAddWidget chooser;
    EXPECT_EQ(chooser.commandCombo()->count(), 10);
    EXPECT_EQ(chooser.commandCombo()->currentIndex(), -1);
    Flash2DDRCommand nothing;
    // Without a chosen command the chooser refuses by itself, with a "Warning" where the field
    // editors use "Error".
    EXPECT_FALSE(chooser.getParameters(nothing));
    EXPECT_EQ(boxes.texts(), QStringList{"Please select a command at first!"});
    EXPECT_EQ(boxes.titles(), QStringList{"Warning"});

    // Every type's editor is the one shown; the fields stay across switches.
    chooser.commandCombo()->setCurrentIndex(9);  // Delay us
    QWidget *delay = chooser.editor(DDRCmdDelayUs);
    // isHidden() tells the shown editor from the others although the chooser itself is never put
    // on screen.
    EXPECT_FALSE(static_cast<IDDRCmdWidget *>(delay)->contentWidget->isHidden());
    child<QLineEdit>(delay, "DelayUsEdit")->setText("100");
    chooser.commandCombo()->setCurrentIndex(0);
    EXPECT_TRUE(static_cast<IDDRCmdWidget *>(delay)->contentWidget->isHidden());
    // Going to another command and back must not rebuild or clear the editor: the "100" typed
    // before the switch is what gets read.
    chooser.commandCombo()->setCurrentIndex(9);
    Flash2DDRCommand cmd;
    ASSERT_TRUE(chooser.getParameters(cmd));
    EXPECT_EQ(cmd.type, DDRCmdDelayUs);
    EXPECT_EQ(cmd.params, QStringList{"100"});

    // A new command opens with nothing chosen; editing a map shows its pairs
    // and keeps the identifier.
    ImgDDRRegAddDlg fresh(Flash2DDRCommand(), 2);
    EXPECT_EQ(fresh.chooser()->commandCombo()->currentIndex(), -1);
    ImgDDRRegAddDlg edit(command(DDRCmdWriteRegMap, {"0xF3010000", "0x1", "0xF3010010", "0x2"}, "map-id"), 4);
    // Attached before the click, since a spy records only signals sent after it was made.
    QSignalSpy spy(&edit, &ImgDDRRegAddDlg::signalCmdUpdated);
    auto *map = static_cast<DDRWriteRegMapWidget *>(edit.chooser()->editor(DDRCmdWriteRegMap));
    EXPECT_EQ(map->pairList()->count(), 2);
    child<QToolButton>(&edit, "OkButton")->click();
    ASSERT_EQ(spy.count(), 1);
    // The number given to the constructor comes back unchanged, so the receiver can tell which row
    // the command belongs to.
    EXPECT_EQ(spy.at(0).at(0).toInt(), 4);
    const auto edited = spy.at(0).at(1).value<Flash2DDRCommand>();
    EXPECT_EQ(edited.id, "map-id");
    EXPECT_EQ(edited.params, (QStringList{"0xF3010000", "0x1", "0xF3010010", "0x2"}));
    // Only the refusal at the start raised a message; confirming the unchanged map raised none.
    EXPECT_EQ(boxes.texts().size(), 1);
}

}  // namespace
