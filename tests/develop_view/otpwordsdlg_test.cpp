// The OTP words dialog: template fields composed into words, the warnings of
// dangerous fields, the custom page and its edit mode.
#include "otptab_fixture.h"

#include "otpwordsdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWheelEvent>

using namespace otptest;
using DevelopViews::OTPWordsDlg;

namespace {

using Emitted = QList<QPair<uint32_t, QVector<uint32_t>>>;

// Every word list the dialog hands over, in order.
struct WordsSink
{
    explicit WordsSink(OTPWordsDlg &dialog)
    {
        // The dialog is also the context object, so the connection ends with it. The lambda keeps
        // a pointer to this sink, which must therefore not be moved or destroyed while the dialog
        // can still emit.
        QObject::connect(&dialog, &OTPWordsDlg::signalOTPWordsAdd, &dialog,
                         [this](uint32_t start, const QVector<OTPWordModel> &words) {
                             QVector<uint32_t> values;
                             // Only the values are kept; whether a word is random is not recorded.
                             for (const OTPWordModel &w : words)
                                 values << w.value;
                             // One entry per signal, so a test can see how the words were split
                             // into groups.
                             seen.append({start, values});
                         });
    }
    Emitted seen;
};

}  // namespace

TEST_F(OtpTabTest, WordsDialogTemplateComposesTickedFieldsIntoWords)
{
    OTPWordsDlg dialog;
    EXPECT_EQ(dialog.objectName(), "OTPWordsDlg");
    EXPECT_EQ(dialog.windowTitle(), "OTP Words Dialog");
    WordsSink spy(dialog);
    // Answers the message boxes and records their titles and texts.
    kvntest::ScriptedDialogs dialogs;

    // The object names carry the word index and the field name, so these fields belong to words 1
    // and 3.
    auto *life = dialog.findChild<QCheckBox *>("fieldCheck_1_LIFE_CYCLE");
    auto *lifeValue = dialog.findChild<QComboBox *>("fieldValue_1_LIFE_CYCLE");
    auto *jtag = dialog.findChild<QCheckBox *>("fieldCheck_1_JTAG_DISABLE");
    auto *revoke = dialog.findChild<QCheckBox *>("fieldCheck_1_PUBK_REVOKE");
    auto *version = dialog.findChild<QCheckBox *>("fieldCheck_3_SW_VER");
    auto *versionValue = dialog.findChild<QLineEdit *>("fieldValue_3_SW_VER");
    ASSERT_TRUE(life && lifeValue && jtag && revoke && version && versionValue);
    // A value can be edited only while its field is ticked.
    EXPECT_FALSE(lifeValue->isEnabled());

    life->setChecked(true);
    EXPECT_TRUE(lifeValue->isEnabled());
    // Ticking a dangerous field warns and unticking it does not; PUBK_REVOKE does not warn either
    // way. That leaves exactly two texts below.
    jtag->setChecked(true);
    jtag->setChecked(false);
    revoke->setChecked(true);
    revoke->setChecked(false);
    EXPECT_EQ(dialogs.texts(), QStringList({"Change 'LIFE_CYCLE' is dangerous. You should write it only in volume production stage!",
                                            "Change 'JTAG_DISABLE' is dangerous. You should write it only in volume production stage!"}));

    // The mouse wheel never changes a choice.
    const int before = lifeValue->currentIndex();
    // One notch downwards. The combo box is enabled by now, so an unchanged index cannot be put
    // down to a disabled widget.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(lifeValue, &wheel);
    EXPECT_EQ(lifeValue->currentIndex(), before);

    // Chosen by the item's data, which does not depend on the text shown.
    lifeValue->setCurrentIndex(lifeValue->findData("3"));
    jtag->setChecked(true);
    version->setChecked(true);
    versionValue->setText("zz");
    // Text that is not a number blocks the whole hand-over, the valid fields of word 1 included,
    // and the dialog can be corrected and confirmed again.
    dialog.findChild<QPushButton *>("okBtn")->click();
    EXPECT_EQ(dialogs.texts().last(), "Please input decimal or hexadecimal format. SW_VER bit width: 32");
    EXPECT_EQ(spy.seen.size(), 0);
    versionValue->setText("0x10");
    dialog.findChild<QPushButton *>("okBtn")->click();
    // The ticked fields of word 1 are merged into a single value. Word 2 has no ticked field, so
    // words 1 and 3 are not contiguous and arrive as two signals.
    EXPECT_EQ(spy.seen, Emitted({{1, {0x30010003}}, {3, {0x10}}}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(OtpTabTest, WordsDialogCustomPageAndEditMode)
{
    // Two words from 40 on, so addresses 40 and 41 are taken.
    SettingConfig::instance()->model.otpWordMap.insert(40, fixedWords({1, 2}));
    kvntest::ScriptedDialogs dialogs;
    {
        OTPWordsDlg dialog;
        WordsSink spy(dialog);
        dialog.findChild<QTabWidget *>()->setCurrentIndex(1);
        // The start address is read as hexadecimal even without a prefix: 1A is 26.
        dialog.findChild<QLineEdit *>("startEdit")->setText("1A");
        dialog.findChild<QLineEdit *>("countEdit")->setText("2");
        dialog.findChild<QPlainTextEdit *>("wordsEdit")->setPlainText("0x00000001,0x0000000F");
        dialog.findChild<QPushButton *>("okBtn")->click();
        EXPECT_EQ(spy.seen, Emitted({{26, {1, 0xf}}}));
    }
    {
        // Opening with a start address and words is the edit mode: the address is locked and the
        // count comes from the words. Three words from 38 cover 38 to 40 and run into the group at
        // 40.
        OTPWordsDlg dialog(38, "0x00000001,0x00000002,0x00000003");
        WordsSink spy(dialog);
        EXPECT_FALSE(dialog.findChild<QLineEdit *>("startEdit")->isEnabled());
        EXPECT_EQ(dialog.findChild<QLineEdit *>("countEdit")->text(), "3");
        dialog.findChild<QPushButton *>("okBtn")->click();
        EXPECT_EQ(dialogs.titles().last(), "Error");
        EXPECT_EQ(dialogs.texts().last(), "The range is duplicated with start address: 40");
        // The refused words are not handed over, and the text stays in place for correction.
        EXPECT_EQ(spy.seen.size(), 0);
        EXPECT_TRUE(dialog.findChild<QPlainTextEdit *>("wordsEdit")->toPlainText().startsWith("0x00000001"));
    }
}

TEST_F(OtpTabTest, EditingAGroupThroughTheDialogReplacesIt)
{
    QVector<OTPWordModel> group = fixedWords({0x7, 0x9});
    // The random word still stores 0x9, which the edit below brings back as a fixed value.
    group[1].isRandom = true;
    tab->slotOTPWordsAdd(8, group);
    // Address cell: Edit, then the dialog's OK keeps the words shown (the
    // random word comes back fixed with its stored value).
    kvntest::ScriptedDialogs dialogs({"Edit", "OK"});
    auto *table = tab->findChild<QTableWidget *>("otpWriteTable");
    ASSERT_TRUE(table && table->item(0, 0));
    EXPECT_EQ(table->item(0, 2)->text(), "random");
    // The slot returns only after the menu and the words dialog are answered, so the map can be
    // checked at once.
    tab->slotWriteTableItemClicked(table->item(0, 0));
    ASSERT_EQ(tab->writeMap().value(8).size(), 2);
    EXPECT_FALSE(tab->writeMap().value(8).at(1).isRandom);
    EXPECT_EQ(tab->writeMap().value(8).at(1).value, 0x9u);

    // Queues the answer for the next menu.
    dialogs.push("Delete");
    tab->slotWriteTableItemClicked(table->item(0, 0));
    EXPECT_TRUE(tab->writeMap().isEmpty());
    // With the last group gone, the flag for the write view's tips must be off as well.
    EXPECT_FALSE(SettingConfig::instance()->isOTPWriteViewShowTips());
}

// An imported programming order is cancelled by any merge: Edit asks first,
// as Add Words does.
TEST_F(OtpTabTest, EditingAGroupOfAnImportedOrderAsksFirst)
{
    // The map sorts its keys to 4 and 8, so the order 8, 4 has to be passed and kept separately.
    tab->importDateToOTPWriteMap("fuse list", {{8, fixedWords({0x7})}, {4, fixedWords({0x5})}}, {8, 4});
    auto *table = tab->findChild<QTableWidget *>("otpWriteTable");
    ASSERT_TRUE(table && table->item(0, 0));
    const QString sorted = "Detected that the current OTP words are sorted. Adding new words will cancel the sorted "
                           "status. Are you sure you want to proceed with adding them?";
    {
        kvntest::ScriptedDialogs dialogs({"Edit", "No"});
        tab->slotWriteTableItemClicked(table->item(0, 0));
        // The menu and the warning, in that order; "No" must end the edit there.
        ASSERT_EQ(dialogs.texts().size(), 2);
        EXPECT_EQ(dialogs.texts().at(1), sorted);
        EXPECT_EQ(dialogs.titles().at(1), "Warning");
        EXPECT_EQ(dialogs.requests().size(), 2);  // no words dialog
        // Declining leaves the imported order as it was.
        EXPECT_EQ(tab->writeOrder(), QVector<uint>({8, 4}));
    }
    kvntest::ScriptedDialogs dialogs({"Edit", "Yes", "OK"});
    tab->slotWriteTableItemClicked(table->item(0, 0));
    EXPECT_EQ(dialogs.texts().at(1), sorted);
    // Accepting drops the order but keeps both groups.
    EXPECT_TRUE(tab->writeOrder().isEmpty());
    EXPECT_EQ(tab->writeMap().keys(), QList<uint>({4, 8}));
}
