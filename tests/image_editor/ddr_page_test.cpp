// The DDR sequence page: the KVN8A00evk DDR3 template, editing through the
// row menu and the command dialog, "device_config" written and read back,
// and the builder accepting what the page writes.
#include "builderrun.h"
#include "ddrcmdwidgets.h"
#include "ddrregaddwidget.h"
#include "editorcommoninfo.h"
#include "editoritemwidget.h"
#include "imgflash2ddrwidget.h"
#include "messagecapture.h"
#include "sequence_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace ImageEditor;
using kvntest::child;

namespace {

// Each test gets a page of its own, already ticked and with KVN8A00 as the chosen chip, and drives
// it as a user would: through the template box, the row menu, the buttons and dialogs answered by
// a script. Results are read in two ways, as commands from `page.sequence()` and as JSON from
// `written()`, which goes through `getImageInfo()`. `runBuilder()` then passes the page's
// "device_config" to the real builder, so that the written form is checked against its consumer
// too.
class DDRPage : public ::testing::Test
{
protected:
    // `page` is a member, so it is constructed before this runs and sees the chip chosen
    // afterwards. The tick matters because an unticked page writes nothing in `getImageInfo()`.
    void SetUp() override
    {
        CommonInfo::instance()->init();
        CommonInfo::instance()->setCurrentSocName("KVN8A00");
        page.setChecked(true);
    }

    // Keys come in row order with duplicates kept, so a test can count how often a command occurs.
    QStringList typeNames() const
    {
        QStringList names;
        for (const Flash2DDRCommand &cmd : page.sequence())
            names << ddrJsonKey(cmd.type);
        return names;
    }
    // Runs the builder on a flash image with a firmware and the descriptor's
    // "device_config"; the builder's output when it refused or skipped anything.
    static QString runBuilder(const QJsonObject &withDeviceConfig)
    {
        // The folder and all files in it go away on return, so whatever the caller needs must be
        // in the returned text. Setup failures are returned as text too, which makes a comparison
        // with an empty string fail with the reason shown.
        QTemporaryDir dir;
        if (!dir.isValid())
            return "no folder";
        QFile firmware(dir.filePath("app.bin"));
        if (!firmware.open(QIODevice::WriteOnly))
            return "no firmware";
        firmware.write(QByteArray(3000, '\x5a'));
        // Closing flushes the bytes to disk before the builder, which is run on these files, reads
        // them.
        firmware.close();
        QJsonObject info = QJsonDocument::fromJson(R"({
            "flash_cfg": {"offset": "0x400", "cfg_option": ["0xfcf90001", "0x7"]},
            "boot_image": {"header": {"offset": "0x1000"},
                           "firmware_info": [{"fw_type": "application", "offset": "auto", "hash_type": "sha256",
                                              "is_encrypted": false, "load_addr": "0x80003000",
                                              "entry_point": "0x80003000"}]}})")
                               .object();
        // `toObject()` and `toArray()` give copies, so each changed level has to be stored back
        // into its parent, from the firmware entry outwards to `info`.
        QJsonObject bootImage = info["boot_image"].toObject();
        QJsonArray firmwares = bootImage["firmware_info"].toArray();
        QJsonObject entry = firmwares[0].toObject();
        entry["binary_path"] = firmware.fileName();
        firmwares[0] = entry;
        bootImage["firmware_info"] = firmwares;
        // Only "device_config" is taken from the caller; the rest of the descriptor stays the
        // fixed one above, so a complaint points to the sequence.
        bootImage["device_config"] = withDeviceConfig["boot_image"].toObject()["device_config"];
        info["boot_image"] = bootImage;
        info["output_path"] = dir.filePath("ddr.bin");
        QFile json(dir.filePath("imageutil.json"));
        if (!json.open(QIODevice::WriteOnly))
            return "no descriptor";
        json.write(QJsonDocument(info).toJson());
        json.close();
        const kvntest::BuilderRun run = kvntest::runImageBuilder(json.fileName());
        if (!run.finished)
            return "builder did not finish";
        const QString output = QString::fromUtf8(run.output);
        // A refused element fails the run; a skipped one prints a warning.
        if (run.exitCode != 0 || !QFile::exists(dir.filePath("ddr.bin")) || output.contains("Warning") ||
            output.contains("skipped") || output.contains("Unknown"))
            return output;
        return QString();
    }

    // Several buttons share one object name, so the visible text picks the right one. A text that
    // matches none is recorded as a failure and gives null.
    QToolButton *button(const QString &text) const
    {
        for (QToolButton *b : page.findChildren<QToolButton *>("CmdContainerAddButton")) {
            if (b->text() == text)
                return b;
        }
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    // Counts top-level rows from 0, in step with `page.sequence()`. The pairs of a register map
    // are child rows and don't shift the index.
    QTreeWidgetItem *row(int i) const { return page.sequenceTree()->topLevelItem(i); }
    // Needs a ticked page whose sequence is accepted. It starts from an empty object, so the one
    // "config_register" entry found must come from the page.
    QJsonArray written()
    {
        QJsonObject info;
        EXPECT_TRUE(page.getImageInfo(info));
        const QJsonArray configs = info["boot_image"].toObject()["device_config"].toArray();
        EXPECT_EQ(configs.size(), 1);
        EXPECT_EQ(configs.at(0).toObject()["config_type"].toString(), "config_register");
        return configs.at(0).toObject()["sequences"].toArray();
    }

    ImgFlash2ddrWidget page;
};

// The counts per command add up to 7 + 5 + 3 + 1 + 1 + 1 = 18, the size of the sequence, so no
// other command can be among them.
TEST_F(DDRPage, TemplateHoldsTheBoardSequence)
{
    kvntest::ScriptedDialogs dialogs;
    page.templateBox()->click();
    // The list was empty before the click, so there was nothing to ask about.
    EXPECT_TRUE(dialogs.boxTexts().isEmpty());
    ASSERT_EQ(page.sequence().size(), 18);
    const QStringList names = typeNames();
    EXPECT_EQ(names.count("set_bit"), 7);
    EXPECT_EQ(names.count("write_reg_addr_value_map"), 5);
    EXPECT_EQ(names.count("wait_bit_set"), 3);
    EXPECT_EQ(names.count("delay_us"), 1);
    EXPECT_EQ(names.count("clear_bit"), 1);
    EXPECT_EQ(names.count("wait_bit_clear"), 1);
    // A map command keeps addresses and values alternating in one flat `params` list, hence the
    // division by two.
    int pairCount = 0;
    for (const Flash2DDRCommand &cmd : page.sequence()) {
        if (cmd.type == DDRCmdWriteRegMap)
            pairCount += cmd.params.size() / 2;
    }
    EXPECT_EQ(pairCount, 30);
    const QJsonArray sequence = written();
    // Comparing compact text pins the order of the commands and the type of the values: bit
    // numbers and the delay are written as strings, such as "5000", not as JSON numbers.
    EXPECT_EQ(QString::fromUtf8(QJsonDocument(QJsonArray{sequence[0], sequence[1], sequence[2], sequence[3]})
                                    .toJson(QJsonDocument::Compact)),
              R"([{"write_reg_addr_value_map":["0xF410408C","0x50578","0xF4001800","0x203"]},)"
              R"({"set_bit":["0xF4000800","7"]},{"delay_us":"5000"},{"set_bit":["0xF4153000","4"]}])");
    EXPECT_EQ(sequence.last(), QJsonDocument::fromJson(R"([{"wait_bit_set":["0xF3010004","0"]}])").array()[0]);
    // The first map shows one child row per pair.
    EXPECT_EQ(row(0)->childCount(), 2);
    // This is the second pair of the first map, 0xF4001800 with 0x203. The row shows the
    // register's name in place of its address.
    EXPECT_EQ(row(0)->child(1)->text(0), "SYSCTL.CLOCK_DDR = 0x203");
    auto *setBit = qobject_cast<ItemWidget *>(page.sequenceTree()->itemWidget(row(1), 0));
    EXPECT_EQ(setBit->getName(), "Set Bit");
}

// The question comes only when the list already holds commands; the answer decides whether they
// are replaced.
TEST_F(DDRPage, TemplateOverAnExistingSequenceAsksFirst)
{
    kvntest::ScriptedDialogs dialogs;
    page.setImageInfo(QJsonDocument::fromJson(R"({"boot_image": {"device_config": [
        {"config_type": "config_register", "sequences": [{"delay_us": "1"}]}]}})")
                          .object());
    ASSERT_EQ(page.sequence().size(), 1);
    // The answer has to be queued before the click that opens the question.
    dialogs.push("No");
    page.templateBox()->click();
    EXPECT_EQ(dialogs.boxTexts(), QStringList{"There exist command sequence in the list? Do you want to clear it at first?"});
    // After "No" the box is unticked again, so the next click is once more a request for the
    // template.
    EXPECT_FALSE(page.templateBox()->isChecked());
    EXPECT_EQ(page.sequence().size(), 1);
    dialogs.push("Yes");
    page.templateBox()->click();
    // 18 and not 19: the old delay was cleared before the template was filled in.
    EXPECT_EQ(page.sequence().size(), 18);
    // Clearing the box keeps the sequence.
    page.templateBox()->click();
    EXPECT_EQ(page.sequence().size(), 18);
}

// Goes through each way of editing, then loads the result into a second page and into the builder.
// The size runs from 18 to 19 with the insert, back to 18 with the delete and to 19 with the
// append.
TEST_F(DDRPage, EditedSequenceReadsBackEqual)
{
    kvntest::ScriptedDialogs dialogs;
    page.templateBox()->click();
    // Insert a wait-mask command before row 2 through the dialog.
    fillAndConfirm(dialogs, [](QDialog &d) {
        auto *chooser = child<DDRRegAddWidget>(&d, "DDRRegAddWidget");
        chooser->commandCombo()->setCurrentText("Wait Mask Set");
        QWidget *editor = chooser->editor(DDRCmdWaitMaskSet);
        child<QRadioButton>(editor, "ManualAddressRadio")->click();
        child<QLineEdit>(editor, "RegisterAddressEdit")->setText("0xF4150030");
        child<QLineEdit>(editor, "RegisterValueEdit")->setText("0x80000001");
    });
    // Row 2 was the delay of 5000; the new command takes its place and pushes the delay to row 3.
    // The dialog filler is set up before this call because the slot opens the dialog.
    page.slotItemMenuClicked(row(2), ItemMenuInsertBefore);
    // Edit the delay in place.
    fillAndConfirm(dialogs, [](QDialog &d) {
        auto *chooser = child<DDRRegAddWidget>(&d, "DDRRegAddWidget");
        child<QLineEdit>(chooser->editor(DDRCmdDelayUs), "DelayUsEdit")->setText("7000");
    });
    // Read after the insert, when the delay sits at index 3. An edit changes the parameters but
    // must keep the command's id.
    const QString delayId = page.sequence().at(3).id;
    page.slotItemMenuClicked(row(3), ItemMenuEdit);
    EXPECT_EQ(page.sequence().at(3).id, delayId);
    // Delete the last, move the first down, append from the panel.
    page.slotItemMenuClicked(row(18), ItemMenuDelete);
    // Swaps the first map with the "set_bit" behind it, so the written sequence has to start with
    // "set_bit". Rows from 2 on keep their places.
    page.slotItemMenuClicked(row(0), ItemMenuMoveDown);
    page.slotItemMenuClicked(row(0), ItemMenuMoveUp);  // first row: nothing
    button("Show Configuration Panel")->click();
    // `isHidden()` looks at the widget's own state; the page is never shown here, so `isVisible()`
    // would be false in any case.
    EXPECT_FALSE(child<QWidget>(&page, "DDRConfigPanel")->isHidden());
    page.panelChooser()->commandCombo()->setCurrentText("Set Bit");
    QWidget *setBit = page.panelChooser()->editor(DDRCmdSetBit);
    child<QRadioButton>(setBit, "ManualAddressRadio")->click();
    child<QLineEdit>(setBit, "RegisterAddressEdit")->setText("0xF3010030");
    child<QLineEdit>(setBit, "RegisterValueEdit")->setText("5");
    button("Append to Sequence")->click();
    EXPECT_TRUE(dialogs.boxTexts().isEmpty()) << dialogs.boxTexts().join('|').toStdString();

    ASSERT_EQ(page.sequence().size(), 19);
    const QJsonArray sequence = written();
    EXPECT_EQ(sequence[0].toObject().keys(), QStringList{"set_bit"});
    EXPECT_EQ(sequence[2], QJsonDocument::fromJson(R"([{"wait_mask_set":["0xF4150030","0x80000001"]}])").array()[0]);
    EXPECT_EQ(sequence[3], QJsonDocument::fromJson(R"([{"delay_us":"7000"}])").array()[0]);
    EXPECT_EQ(sequence.last(), QJsonDocument::fromJson(R"([{"set_bit":["0xF3010030","5"]}])").array()[0]);

    // Type and parameters are compared but not the id, which isn't part of this check.
    ImgFlash2ddrWidget again;
    QJsonObject info;
    ASSERT_TRUE(page.getImageInfo(info));
    again.setImageInfo(info);
    ASSERT_EQ(again.sequence().size(), page.sequence().size());
    for (int i = 0; i < page.sequence().size(); ++i) {
        EXPECT_EQ(again.sequence().at(i).type, page.sequence().at(i).type) << i;
        EXPECT_EQ(again.sequence().at(i).params, page.sequence().at(i).params) << i;
    }
    // Ticked before writing, as an unticked page would leave `back` empty.
    again.setChecked(true);
    QJsonObject back;
    ASSERT_TRUE(again.getImageInfo(back));
    EXPECT_EQ(back, info);
    // The builder takes every element of what the page wrote.
    EXPECT_EQ(runBuilder(info), QString());
}

// Uses no fixture because the spy must be connected before the first tick, and the fixture ticks
// its page in `SetUp()`.
TEST(DDRPageTick, ReportedOncePerChange)
{
    CommonInfo::instance()->init();
    CommonInfo::instance()->setCurrentSocName("KVN8A00");
    ImgFlash2ddrWidget page;
    QSignalSpy items(&page, &ImgBaseWidget::signalItemEnabled);
    page.setChecked(true);
    // An assertion, since the lines below index into the recorded signals. Argument 0 is the item,
    // argument 1 the new state.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.at(0).at(0).value<EImageItem>(), ItemFlash2Ddr);
    EXPECT_TRUE(items.at(0).at(1).toBool());
    // `isVisibleTo()` asks whether the content would show if the page did, so no window is needed.
    EXPECT_TRUE(page.findChild<QWidget *>("Flash2ddrContent")->isVisibleTo(&page));
    page.setChecked(false);
    ASSERT_EQ(items.size(), 2);
    EXPECT_FALSE(items.at(1).at(1).toBool());
    EXPECT_FALSE(page.findChild<QWidget *>("Flash2ddrContent")->isVisibleTo(&page));
}

TEST_F(DDRPage, WhatIsWrittenAndWhatIsLeft)
{
    kvntest::ScriptedDialogs dialogs;
    // The usable "config_register" entry stands second on purpose: the page must not search past
    // the first one.
    const QJsonObject other = QJsonDocument::fromJson(R"({"boot_image": {"header": {"offset": "0x1000"},
        "device_config": [{"config_type": "other", "sequences": []},
                          {"config_type": "config_register", "sequences": [{"delay_us": "1"}]}]}})")
                                  .object();
    page.setImageInfo(other);  // only the first entry counts
    EXPECT_TRUE(page.sequence().isEmpty());
    // Starts as a full copy, so that anything added or removed by the calls below shows up in the
    // comparison.
    QJsonObject info = other;
    EXPECT_FALSE(page.getImageInfo(info));
    EXPECT_EQ(dialogs.boxTexts(), QStringList{"Please add register sequence!"});
    page.setChecked(false);
    // `info` has also been through the refused call, so the equality below covers both calls.
    ASSERT_TRUE(page.getImageInfo(info));
    EXPECT_EQ(info, other);  // unticked: nothing written, nothing taken away

    // Elements naming no command are logged, shown and written back as found;
    // a restored map without pairs or with an odd count is reported.
    page.setChecked(true);
    kvntest::MessageCapture messages;
    page.setImageInfo(QJsonDocument::fromJson(R"({"boot_image": {"device_config": [
        {"config_type": "config_register", "sequences": [{"poke": [1]}, {"delay_us": 5},
                                                         {"write_reg_addr_value_map": ["0x1"]}]}]}})")
                          .object());
    // One warning for "poke" and one for the map with a single text. The delay given as a number
    // raises none.
    EXPECT_EQ(messages.warning().size(), 2);
    ASSERT_EQ(page.sequence().size(), 3);
    EXPECT_EQ(qobject_cast<ItemWidget *>(page.sequenceTree()->itemWidget(row(0), 0))->getDescription(),
              R"({"poke":[1]})");
    // A single text makes no complete pair, so there is no child row.
    EXPECT_EQ(row(2)->childCount(), 0);
    // Drops the earlier "Please add register sequence!" so that only the new message is compared.
    dialogs.clearRequests();
    QJsonObject refused;
    EXPECT_FALSE(page.getImageInfo(refused));
    // Messages count rows from 1, so index 2 is reported as row 3.
    EXPECT_EQ(dialogs.boxTexts(), QStringList{"The register map in row 3 needs pairs of address and value, but holds 1 "
                                         "texts! Please edit it at first."});
    page.slotItemMenuClicked(row(2), ItemMenuDelete);
    // The unknown element keeps its number 1 untouched, while the known delay is normalised from 5
    // to the text "5".
    EXPECT_EQ(QJsonDocument(written()).toJson(QJsonDocument::Compact), R"([{"poke":[1]},{"delay_us":"5"}])");
    // The builder skips the kept element with a warning.
    QJsonObject kept;
    ASSERT_TRUE(page.getImageInfo(kept));
    EXPECT_TRUE(runBuilder(kept).contains("Unknown register access type"));
}

}  // namespace
