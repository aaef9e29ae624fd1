// The memory configuration dialog, the custom SoC dialog and the firmware
// information dialog, answered through the dialog seam.
#include "commoninfo.h"
#include "customsocdlg.h"
#include "firmwareinfodlg.h"
#include "flashconfigdlg.h"
#include "settingconfig.h"

#include "fileselectwidget.h"
#include "messagecapture.h"
#include "readability.h"
#include "scripteddialogs.h"
#include "tempappfolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Shared ground for the dialog tests: a freshly parsed SoC database and a default settings model
// with KVN7A00/KVN7B00 selected. The memory configuration dialog is given only the memory type, so
// the SoC it shows comes from the settings singleton, and a test that wants another SoC must
// change socType before it constructs the dialog. Tests press OK either by calling
// slotOkBtnClicked directly or by running the dialog through DialogSeam::exec with a scripted
// answer.
class DevelopDialogsTest : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        CommonInfo::instance()->parseExcludeSocList(QByteArray());
        CommonInfo::instance()->parseCommonInfo();
        // The settings singleton outlives each test, so the whole model is replaced before the SoC
        // is chosen. Otherwise custom SoCs or a SoC type left by an earlier test would change the
        // results here.
        SettingConfig::instance()->model = SettingsModel();
        SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
    }
    // Finds the typed field by its accessible name. The edit belongs to the dialog, and the result
    // is nullptr when the dialog has no such field, so a caller has to check it or know that the
    // selected SoC has one.
    static QLineEdit *dummyCycles(FlashConfigDlg &dialog)
    {
        for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
            if (edit->accessibleName() == QLatin1String("Dummy Cycles"))
                return edit;
        }
        return nullptr;
    }
};

// At the dialog's own size every field name and chosen item reads whole, for the flash and
// the eMMC configuration of every SoC.
TEST_F(DevelopDialogsTest, FlashDialogShowsEveryFieldNameWhole)
{
    for (const CommonSocInfo &soc : CommonInfo::instance()->socInfoList) {
        // Has to come before the dialog is constructed, because the constructor is told the memory
        // type but not the SoC.
        SettingConfig::instance()->model.base.socType = soc.name;
        for (EMemoryType type : {MemoryTypeFlash, MemoryTypeEmmc}) {
            SCOPED_TRACE((soc.name + (type == MemoryTypeFlash ? " flash" : " eMMC")).toStdString());
            FlashConfigDlg dialog(type);
            QTableWidget *table = dialog.findChild<QTableWidget *>("FlashConfigTable");
            ASSERT_TRUE(table);
            const QStringList cut = kvntest::cutCellTexts(table);
            EXPECT_TRUE(cut.isEmpty()) << "cut: " << cut.join(" | ").toStdString();
        }
    }
}

TEST_F(DevelopDialogsTest, FlashDialogBuildsTheDefaultWordsOnOk)
{
    // The answer is queued before exec() runs, since exec() would otherwise have nobody to press
    // Ok.
    kvntest::ScriptedDialogs answers({"Ok"});
    FlashConfigDlg dialog(MemoryTypeFlash);
    // The spy is connected before the dialog runs because the signal comes out while OK is being
    // handled.
    QSignalSpy update(&dialog, &FlashConfigDlg::signalSocEditUpdate);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Flash Option Configuration Dialog"));
    // Two fields a row; the hidden flash-size field has no control.
    QTableWidget *table = dialog.findChild<QTableWidget *>("FlashConfigTable");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowCount(), 5);  // 10 visible fields
    // Controls carry their field's name as accessible name, so a field that should stay hidden is
    // recognised by that name being absent from every combo box.
    for (QComboBox *combo : dialog.findChildren<QComboBox *>())
        EXPECT_NE(combo->accessibleName(), QStringLiteral("Flash Size Option"));
    EXPECT_EQ(DialogSeam::exec(&dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.flashWords, QStringLiteral("0xfcf90001,0x00000007,0x00000000,0x00000000"));
    // One OK gives one signal, and its first argument is the same text that stays readable in
    // flashWords.
    ASSERT_EQ(update.count(), 1);
    EXPECT_EQ(update[0][0].toString(), dialog.flashWords);
}

// Three separate scopes, each with its own dialog, so that neither typed text nor built words
// carry over: a value that fits, a value that is too wide, and a cancelled dialog.
TEST_F(DevelopDialogsTest, FlashDialogTypedValuesTooWideAndCancel)
{
    {
        FlashConfigDlg dialog(MemoryTypeFlash);
        QLineEdit *edit = dummyCycles(dialog);
        ASSERT_TRUE(edit);
        // Dummy Cycles occupies bits 8 to 15 of the second word, so 8 adds 0x800 to the default
        // 0x7 and gives 0x00000807.
        edit->setText("8");
        dialog.slotOkBtnClicked();
        EXPECT_EQ(dialog.flashWords, QStringLiteral("0xfcf90001,0x00000807,0x00000000,0x00000000"));
    }
    {
        // Must be alive before OK is pressed, since it collects the critical message that the too
        // wide value causes.
        kvntest::MessageCapture messages;
        FlashConfigDlg dialog(MemoryTypeFlash);
        // 300 is above 255, the most that the eight bits from 8 to 15 can hold.
        dummyCycles(dialog)->setText("300");
        dialog.slotOkBtnClicked();
        // The value that does not fit is left out rather than truncated: the second word keeps its
        // default 0x00000007, and the other words are built as usual.
        EXPECT_EQ(dialog.flashWords, QStringLiteral("0xfcf90001,0x00000007,0x00000000,0x00000000"));
        EXPECT_EQ(messages.critical(), QStringList{"Value's bit is greater than setting! option index: 1 "
                                                   "minBit: 8 maxBit: 15 value: 300"});
    }
    {
        kvntest::ScriptedDialogs answers({"Cancel"});
        FlashConfigDlg dialog(MemoryTypeEmmc);
        QSignalSpy update(&dialog, &FlashConfigDlg::signalSocEditUpdate);
        EXPECT_EQ(DialogSeam::exec(&dialog), QDialog::Rejected);
        // The words are built only on OK, so after Cancel the text is empty rather than holding
        // the defaults.
        EXPECT_TRUE(dialog.flashWords.isEmpty());
        EXPECT_EQ(update.count(), 0);
    }
}

TEST_F(DevelopDialogsTest, FlashDialogComboIgnoresTheWheel)
{
    FlashConfigDlg dialog(MemoryTypeFlash);
    QComboBox *combo = dialog.findChildren<QComboBox *>().first();
    const int before = combo->currentIndex();
    // One wheel notch downwards, which makes a plain QComboBox step to its next item. An unchanged
    // index therefore shows that the dialog keeps the wheel from altering a value by accident.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the index can be compared straight away
    // without running the event loop.
    QCoreApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->currentIndex(), before);
}

TEST_F(DevelopDialogsTest, EmmcDialogDefaults)
{
    // Replaces the SoC chosen in SetUp, and has to do so before the dialog is built.
    SettingConfig::instance()->model.base.socType = QStringLiteral("KVN8A00");
    FlashConfigDlg dialog(MemoryTypeEmmc);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("eMMC/SD Configuration Dialog"));
    dialog.slotOkBtnClicked();
    // The eMMC configuration is two words long, where the flash configuration above has four.
    EXPECT_EQ(dialog.flashWords, QStringLiteral("0xeccf9001,0x00000011"));
}

// One row of the custom SoC table. The name becomes part of the test's name, so it must be unique
// and made of letters, digits and underscores. The other texts go into the fields unchanged, and
// the warning is compared word for word.
struct CustomSocCase {
    const char *name;
    const char *socName, *vid, *pid;
    const char *warning;  // nullptr: accepted
};

// Adds the parameter to the existing fixture through WithParamInterface, because the base is
// already a test class and its SetUp is needed for each row as well.
class CustomSocDialog : public DevelopDialogsTest, public ::testing::WithParamInterface<CustomSocCase>
{
};

TEST_P(CustomSocDialog, Checks)
{
    const CustomSocCase &c = GetParam();
    // One custom SoC exists beforehand. It gives the CustomName row something to collide with, and
    // it makes the list size tell a refusal (still 1) from an addition (2).
    SettingConfig::instance()->model.customSocs = {{"Board_A", 0x1234, 0x1, "KVN5A00"}};
    // No answers are queued; the object is here to record the texts and titles of the message
    // boxes.
    kvntest::ScriptedDialogs answers;
    CustomSocDlg dialog;
    // The fields are set as typed text would end up; the validators keep
    // other characters out while typing.
    dialog.findChild<QLineEdit *>("CustomSocNameEdit")->setText(c.socName);
    dialog.findChild<QLineEdit *>("CustomSocVidEdit")->setText(c.vid);
    dialog.findChild<QLineEdit *>("CustomSocPidEdit")->setText(c.pid);
    dialog.findChild<QComboBox *>("CustomSocTemplateCombo")->setCurrentText("KVN5A00");
    dialog.slotOkBtnClicked();
    if (c.warning) {
        EXPECT_EQ(answers.texts(), QStringList{QString::fromLatin1(c.warning)});
        EXPECT_EQ(answers.titles(), QStringList{"Warning"});
        // QDialog::result() is 0 both for a dialog that has not finished and for a rejected one,
        // so this shows only that the input was not accepted.
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(SettingConfig::instance()->model.customSocs.size(), 1);
    } else {
        EXPECT_TRUE(answers.texts().isEmpty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(SettingConfig::instance()->model.customSocs.size(), 2);
        const CustomSocModelItem added = SettingConfig::instance()->model.customSocs.last();
        EXPECT_EQ(added.name, QString::fromLatin1(c.socName));
        EXPECT_EQ(added.ref, QStringLiteral("KVN5A00"));
        // These ids are fixed numbers, not taken from the row: the accepted rows all use 0x5a17
        // and 0xffff. A new accepted row with other ids needs this check changed too.
        EXPECT_EQ(added.vid, 0x5a17);
        EXPECT_EQ(added.pid, 0xffff);
        // A second SettingConfig on the same folder reads the file afresh, which proves that the
        // dialog saved the new SoC and did not just change the model in memory.
        SettingConfig reread(appFolder.path());
        reread.init();
        EXPECT_EQ(reread.model.customSocs.size(), 2);
    }
}

// The rows sit on the edges of the rules. A name of 20 characters passes and one of 21 does not;
// names are compared with case, so kvn5a00 may stand beside the standard KVN5A00. For the ids
// 0xffff is the largest accepted value and 0x10000 the first one too wide, 0x123456789 does not
// even fit 32 bits and must not wrap into range, and a bare 0x has no digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomSocDialog,
    ::testing::Values(
        CustomSocCase{"Accepted", "Board_20_characters_", "0x5a17", "0xffff", nullptr},
        CustomSocCase{"OtherCaseOfAStandardName", "kvn5a00", "0x5a17", "0xffff", nullptr},
        CustomSocCase{"EmptyName", "", "0x5a17", "0x1", "SoC name can not be empty!"},
        CustomSocCase{"TwentyOne", "Board_21_characters__", "0x5a17", "0x1", "SoC name should not exceed 20 characters!"},
        CustomSocCase{"StandardName", "KVN5A00", "0x5a17", "0x1", "SoC name is exist in SoC template list!"},
        CustomSocCase{"CustomName", "Board_A", "0x5a17", "0x1", "SoC name is exist in custom SoC list!"},
        CustomSocCase{"EmptyPid", "Board_B", "0x5a17", "", "Vid or pid can not be empty!"},
        CustomSocCase{"VidTooWide", "Board_B", "0x10000", "0x1", "Vid or pid should be a 2 bytes hexadecimal number!"},
        CustomSocCase{"PidFarTooWide", "Board_B", "0x1", "0x123456789", "Vid or pid should be a 2 bytes hexadecimal number!"},
        CustomSocCase{"BarePrefix", "Board_B", "0x", "0x1", "Vid or pid should be a 2 bytes hexadecimal number!"}),
    [](const ::testing::TestParamInfo<CustomSocCase> &info) { return std::string(info.param.name); });

TEST_F(DevelopDialogsTest, CustomSocNameValidatorRefusesBlanksAndDots)
{
    CustomSocDlg dialog;
    QLineEdit *name = dialog.findChild<QLineEdit *>("CustomSocNameEdit");
    for (QString text : {QStringLiteral("a b"), QStringLiteral("a.b")}) {
        // validate() takes both the text and the cursor position by non-const reference, so each
        // needs a variable of its own.
        int pos = 0;
        // Invalid, not Intermediate, is what makes a line edit refuse the key stroke at once.
        EXPECT_EQ(name->validator()->validate(text, pos), QValidator::Invalid) << text.toStdString();
    }
    QString ok = QStringLiteral("a-b_9");
    int pos = 0;
    EXPECT_EQ(name->validator()->validate(ok, pos), QValidator::Acceptable);
}

// Each press of OK reports only the first check that does not pass, so the test closes one gap at
// a time and collects five messages in the order of the checks: offset type, EXIP offset, load
// address, entry point, binary file.
TEST_F(DevelopDialogsTest, FirmwareInfoChecksInOrderAndKeepsTheId)
{
    kvntest::ScriptedDialogs answers;
    FirmwareInfoDlg dialog;
    QSignalSpy added(&dialog, &FirmwareInfoDlg::signalFirmwareInfoAdded);
    dialog.slotOkBtnClicked();
    dialog.findChild<QRadioButton *>("ExipOffsetRadio")->click();
    EXPECT_FALSE(dialog.findChild<QLineEdit *>("OffsetEdit")->isEnabled());
    dialog.slotOkBtnClicked();
    // With the plain offset selected, its empty field is not reported: the next message is already
    // about the address. Only the EXIP offset is mandatory, which is also why info.offset may be
    // empty below.
    dialog.findChild<QRadioButton *>("OffsetRadio")->click();
    EXPECT_FALSE(dialog.findChild<QLineEdit *>("ExipOffsetEdit")->isEnabled());
    dialog.slotOkBtnClicked();
    dialog.findChild<QLineEdit *>("LoadAddressEdit")->setText("0x400");
    dialog.slotOkBtnClicked();
    dialog.findChild<QLineEdit *>("EntryPointEdit")->setText("0x404");
    dialog.slotOkBtnClicked();
    EXPECT_EQ(answers.texts(), QStringList({"Please select an offset type!", "EXIP offset is empty!",
                                            "Address is empty!", "Entry Point is empty!", "Bin File is empty!"}));
    // Kept in a variable so that begin() and end() belong to the same list. Turning the titles
    // into a set then checks in one comparison that all of them are "Error".
    const QStringList titles = answers.titles();
    EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()), QSet<QString>{"Error"});
    // None of the refused attempts may have sent a firmware entry.
    ASSERT_EQ(added.count(), 0);

    // Fills the last gap; the test creates no file at this path.
    dialog.findChild<FileSelectWidget *>("BinaryPathWidget")->setText("/tmp/fw.bin");
    dialog.findChild<QComboBox *>("HashTypeCombo")->setCurrentIndex(2);
    dialog.slotOkBtnClicked();
    ASSERT_EQ(added.count(), 1);
    const ImgEditFirmwareInfo info = added[0][0].value<ImgEditFirmwareInfo>();
    // 36 characters is the length of a UUID in text form without braces: 32 hexadecimal digits and
    // four hyphens.
    EXPECT_EQ(info.id.size(), 36);
    EXPECT_FALSE(info.isExipOffset);
    EXPECT_TRUE(info.offset.isEmpty());
    EXPECT_EQ(info.hashType, QStringLiteral("sm3"));
    EXPECT_EQ(info.loadAddress, QStringLiteral("0x400"));

    FirmwareInfoDlg again;
    QSignalSpy addedAgain(&again, &FirmwareInfoDlg::signalFirmwareInfoAdded);
    // Loading an existing entry must carry its id along. If OK made a new id here, an edited entry
    // could no longer be matched with the one it came from.
    again.setInfo(info);
    again.slotOkBtnClicked();
    ASSERT_EQ(addedAgain.count(), 1);
    const ImgEditFirmwareInfo second = addedAgain[0][0].value<ImgEditFirmwareInfo>();
    EXPECT_EQ(second.id, info.id);
    EXPECT_EQ(second.hashType, info.hashType);
    EXPECT_EQ(second.binaryPath, info.binaryPath);
}

}  // namespace
