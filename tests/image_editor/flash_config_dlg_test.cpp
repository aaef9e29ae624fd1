// The editor's flash option dialog over the SoC database's flash words, and
// the flash form that opens it.
#include "appinfo.h"
#include "editorcommoninfo.h"
#include "editorflashconfigdlg.h"
#include "imgflashwidget.h"
#include "memoryconfigwords.h"
#include "readability.h"
#include "scripteddialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// Drives FlashConfigDlg through its own controls and checks the comma-separated words it builds,
// then opens it from ImgFlashWidget as a user would. The fixture selects a SoC in the shared
// CommonInfo before each test, and a test that needs another one switches it before creating the
// dialog or form. Words go in through the constructor, a test may edit a control found by its
// field name, and buildFlashWord returns the new text, or an empty one with a refusal. Message
// boxes and nested dialogs are answered by ScriptedDialogs, which must exist before the action
// that opens them.
class FlashOptionDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CommonInfo::instance()->init();
        CommonInfo::instance()->setCurrentSocName(QStringLiteral("KVN7A00/KVN7B00"));
    }

    // The control of a field, found by the name cell beside it.
    static QWidget *control(FlashConfigDlg &dialog, const QString &name)
    {
        auto *table = dialog.findChild<QTableWidget *>("FlashConfigTable");
        for (int row = 0; row < table->rowCount(); ++row) {
            // Names and controls alternate along a row, so the step is two columns; the `column +
            // 1` bound keeps a name cell from being paired with a column past the end.
            for (int column = 0; column + 1 < table->columnCount(); column += 2) {
                if (table->item(row, column) != nullptr && table->item(row, column)->text() == name)
                    return table->cellWidget(row, column + 1);
            }
        }
        // Reached when no cell carries that name. Callers that cannot be sure of the field assert
        // on the result before using it.
        return nullptr;
    }
};

TEST_F(FlashOptionDialog, WordsThroughTheDialog)
{
    struct Case {
        const char *name;
        QString given;
        // Null and empty differ here: `{}` leaves the control alone, while "" clears it, which the
        // third row uses to go from 6 back to auto (0x607 becomes 0x7).
        QString dummyCycles;  // null: left as the dialog shows it
        QString expected;
    };
    // The last digit of word 0 is counted afresh from the non-zero words after it, whatever the
    // given text said. With 0x7,0,0,0,0x6 two words are non-zero, so the result starts with
    // 0xfcf90002 although six words are written. Fewer than four words are padded with zeros to
    // four.
    const QList<Case> cases = {
        {"typical set unchanged", "0xfcf90001,0x7,0,0", {}, "0xfcf90001,0x00000007,0x00000000,0x00000000"},
        {"dummy cycles 6", "0xfcf90001,0x7,0,0", "6", "0xfcf90001,0x00000607,0x00000000,0x00000000"},
        {"dummy cycles cleared to auto", "0xfcf90001,0x00000607,0,0", "", "0xfcf90001,0x00000007,0x00000000,0x00000000"},
        {"bits outside every field", "0xfcf90001,0x7,0x000000ab,0x00000102", {},
         "0xfcf90003,0x00000007,0x000000ab,0x00000102"},
        {"fewer words padded", "0xfcf90001,0x7", {}, "0xfcf90001,0x00000007,0x00000000,0x00000000"},
        {"extra words pass through", "0xfcf90001,0x7,0,0,0x5,0x6", {},
         "0xfcf90003,0x00000007,0x00000000,0x00000000,0x00000005,0x00000006"},
        {"zero word among the extra words", "0xfcf90001,0x7,0,0,0,0x6", {},
         "0xfcf90002,0x00000007,0x00000000,0x00000000,0x00000000,0x00000006"},
        {"probed five-word block unchanged", "0xfcf90004,0x7,0x1000,0x1,0x5", {},
         "0xfcf90004,0x00000007,0x00001000,0x00000001,0x00000005"},
        {"unknown item falls back", "0xfcf90001,0x70000007,0,0", {}, "0xfcf90001,0x00000007,0x00000000,0x00000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FlashConfigDlg dialog(c.given);
        if (!c.dummyCycles.isNull())
            qobject_cast<QLineEdit *>(control(dialog, "Dummy Cycles"))->setText(c.dummyCycles);
        QString refusal;
        EXPECT_EQ(dialog.buildFlashWord(&refusal), c.expected);
        EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    }
}

TEST_F(FlashOptionDialog, EmptyWordsStartFromTheDefaults)
{
    FlashConfigDlg dialog{QString()};
    auto *dummy = qobject_cast<QLineEdit *>(control(dialog, "Dummy Cycles"));
    ASSERT_NE(dummy, nullptr);
    EXPECT_TRUE(dummy->text().isEmpty());
    EXPECT_EQ(dummy->placeholderText(), "auto");
    auto *frequency = qobject_cast<QComboBox *>(control(dialog, "Frequency option"));
    ASSERT_NE(frequency, nullptr);
    // The same 7 must come back from the low four bits of word 1 at the end of this test, which
    // ties the combo box's data to the packed word.
    EXPECT_EQ(frequency->currentData(Qt::UserRole).toInt(), 7);
    QString refusal;
    const QStringList words = dialog.buildFlashWord(&refusal).split(',');
    ASSERT_EQ(words.size(), 4);
    EXPECT_EQ(words.at(0), "0xfcf90001");  // only word 1 is non-zero
    EXPECT_EQ(words.at(1).toUInt(nullptr, 16) & 0xF, 7u);
}

// An empty text (what "CUSTOM" gives the dialog) starts every control from
// its database default on every SoC, and packs the same words as the shared
// builder makes from the defaults.
TEST_F(FlashOptionDialog, EmptyWordsStartFromEverySocsDefaults)
{
    const QStringList socs = CommonInfo::instance()->socNameList();
    // Without any SoC the loop would check nothing and the test would still pass.
    ASSERT_FALSE(socs.isEmpty());
    for (const QString &soc : socs) {
        SCOPED_TRACE(soc.toStdString());
        CommonInfo::instance()->setCurrentSocName(soc);
        // Fetched after the switch, since it belongs to the SoC that is current at the time of the
        // call.
        const MemoryConfigInfo &config = CommonInfo::instance()->currentCommonSocInfo().flashConfig;
        FlashConfigDlg dialog{QString()};
        for (const MemoryConfigOption &option : config.options) {
            for (const MemoryConfigOptionParam &param : option.params) {
                // Hidden parameters and those of type ConfigParamValue are not looked up, as no
                // control is expected for them; they still take part in the comparison of the
                // built words below.
                if (param.hide || param.type == ConfigParamValue)
                    continue;
                SCOPED_TRACE(param.name.toStdString());
                QWidget *widget = control(dialog, param.name);
                ASSERT_NE(widget, nullptr);
                // A choice is compared by the value behind the item and not by its label; a text
                // field is compared with the default as it is written in the database.
                if (auto *combo = qobject_cast<QComboBox *>(widget)) {
                    EXPECT_EQ(combo->currentData(Qt::UserRole).toLongLong(),
                              MemoryConfigWords::itemValue(MemoryConfigWords::initialItem(param)));
                } else {
                    EXPECT_EQ(qobject_cast<QLineEdit *>(widget)->text(), param.defaultValue);
                }
            }
        }
        QString refusal;
        EXPECT_EQ(dialog.buildFlashWord(&refusal),
                  MemoryConfigWords::build(config, MemoryConfigWords::defaultFieldValues(config)));
        EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    }
}

// At the dialog's own size every field name and chosen item of every SoC
// reads whole.
TEST_F(FlashOptionDialog, EveryFieldNameReadsWhole)
{
    for (const QString &soc : CommonInfo::instance()->socNameList()) {
        SCOPED_TRACE(soc.toStdString());
        CommonInfo::instance()->setCurrentSocName(soc);
        FlashConfigDlg dialog{QString()};
        const QStringList cut = kvntest::cutCellTexts(dialog.findChild<QTableWidget *>("FlashConfigTable"));
        EXPECT_TRUE(cut.isEmpty()) << "cut: " << cut.join(" | ").toStdString();
    }
}

TEST_F(FlashOptionDialog, PinGroupDefaultOfTheSocsThatSetOne)
{
    for (const char *soc : {"KVN3A00", "KVN9B00", "KVN3B00"}) {
        SCOPED_TRACE(soc);
        CommonInfo::instance()->setCurrentSocName(QLatin1String(soc));
        // The second text stops at word 1, so it says nothing about the pin group and the default
        // has to fill in. That default shows as 0x1000 in word 2, which makes two non-zero words
        // and the tag 0xfcf90002.
        for (const QString &given : {QString(), QString("0xfcf90001,0x5")}) {
            SCOPED_TRACE(given.toStdString());
            FlashConfigDlg dialog(given);
            EXPECT_EQ(qobject_cast<QComboBox *>(control(dialog, "Pin group"))->currentText(), "2nd group");
            QString refusal;
            EXPECT_EQ(dialog.buildFlashWord(&refusal), "0xfcf90002,0x00000005,0x00001000,0x00000000");
        }
    }
}

TEST_F(FlashOptionDialog, MoreWordsThanWordZeroCountsAreRefused)
{
    // Seventeen words in all: the tag, 0x7, two zeros and the values 1 to 13.
    FlashConfigDlg dialog("0xfcf90001,0x7,0,0,1,2,3,4,5,6,7,8,9,10,11,12,13");
    QString refusal;
    EXPECT_TRUE(dialog.buildFlashWord(&refusal).isEmpty());
    EXPECT_EQ(refusal, "17 flash configuration words are more than the 16 that word 0 can count.");
    FlashConfigDlg sixteen("0xfcf90001,0x7,0,0,1,2,3,4,5,6,7,8,9,10,11,12");
    // Sixteen words are still accepted. Thirteen of those after the tag are non-zero (0x7 and 1 to
    // 12), hence the d at the end of the first word.
    EXPECT_TRUE(sixteen.buildFlashWord(&refusal).startsWith("0xfcf9000d,")) << refusal.toStdString();
}

TEST_F(FlashOptionDialog, RefusedValuesKeepTheDialogOpen)
{
    for (const QString &value : {QString("300"), QString("-5")}) {
        SCOPED_TRACE(value.toStdString());
        // Answers the one message box that the refused value brings up.
        kvntest::ScriptedDialogs dialogs({"Ok"});
        FlashConfigDlg dialog("0xfcf90001,0x7,0,0");
        QSignalSpy updates(&dialog, &FlashConfigDlg::signalSocEditUpdate);
        qobject_cast<QLineEdit *>(control(dialog, "Dummy Cycles"))->setText(value);
        dialog.slotOkBtnClicked();
        EXPECT_TRUE(updates.isEmpty());
        // Rejected is also the result a dialog has before it is closed, so together with the
        // missing signal this shows that OK did not accept it.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // Asserted before the text is read: exactly one message, and it must start with the name
        // of the field at fault.
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_TRUE(dialogs.texts().value(0).startsWith("Dummy Cycles: ")) << dialogs.texts().value(0).toStdString();
        // Putting the value right lets OK through.
        qobject_cast<QLineEdit *>(control(dialog, "Dummy Cycles"))->setText("6");
        // The same dialog object is used again, so a refusal must leave it able to accept: 6 lands
        // in word 1 as 0x607 and the signal is sent once.
        dialog.slotOkBtnClicked();
        ASSERT_EQ(updates.size(), 1);
        EXPECT_EQ(updates.first().at(0).toString(), "0xfcf90001,0x00000607,0x00000000,0x00000000");
    }
}

TEST_F(FlashOptionDialog, FlashFormOpensIt)
{
    ImgFlashWidget form(false);
    auto *types = form.findChild<QComboBox *>("FlashTypeComboBox");
    {
        // "CUSTOM" opens the dialog; cancelled, the words stay empty.
        kvntest::ScriptedDialogs dialogs({"Cancel", "Ok"});
        // The last entry is "CUSTOM". Choosing it runs the dialog inside this call, so the words
        // can be checked on the next line.
        types->setCurrentIndex(types->count() - 1);
        EXPECT_TRUE(form.flashwords().isEmpty());
        QJsonObject info;
        EXPECT_FALSE(form.getImageInfo(info));
        EXPECT_EQ(dialogs.texts().value(1), "Flash option is empty!");
    }
    {
        // A new script for the button's way into the dialog; the block above ended the earlier one
        // with its answers.
        kvntest::ScriptedDialogs dialogs({"Ok"});
        form.slotWordBtnClicked();
        EXPECT_EQ(form.flashwords().split(',').size(), 4);
        EXPECT_TRUE(form.flashwords().startsWith("0xfcf9000"));
    }
}

TEST_F(FlashOptionDialog, CustomStartsFromTheSocsDefaults)
{
    // Has to come before the form is created. The expected words are those the pin group test gets
    // from this SoC's defaults, now reached through the form.
    CommonInfo::instance()->setCurrentSocName(QStringLiteral("KVN3A00"));
    ImgFlashWidget form(false);
    auto *types = form.findChild<QComboBox *>("FlashTypeComboBox");
    kvntest::ScriptedDialogs dialogs({"Ok"});
    types->setCurrentIndex(types->count() - 1);
    EXPECT_EQ(types->currentText(), "CUSTOM");
    EXPECT_EQ(form.flashwords(), "0xfcf90002,0x00000005,0x00001000,0x00000000");
}

}  // namespace
