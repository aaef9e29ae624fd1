// The key generator dialog: its input checks, the random serial and pass
// phrase, the model it starts a generation with, and that it cannot be left
// while a generation runs.
#include "signkeyconfigdlg.h"
#include "scripteddialogs.h"
#include "tempappfolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// Finds the dialog's input widgets by object name, so that a test can fill them directly. The
// dialog owns the widgets, and the pointers are good for as long as it lives. findChild gives null
// for a name that is not there, so the object names in the dialog and here have to change
// together.
struct Fields
{
    explicit Fields(SignKeyConfigDlg &dialog)
        : serial(dialog.findChild<QLineEdit *>("serialEdit")),
          password(dialog.findChild<QLineEdit *>("passwordEdit")),
          sm2(dialog.findChild<QRadioButton *>("sm2Btn")),
          secondary(dialog.findChild<QCheckBox *>("secondaryCheck")),
          duration(dialog.findChild<QComboBox *>("durationCombo")),
          generate(dialog.findChild<QToolButton *>("OkButton"))
    {
    }
    QLineEdit *serial;
    QLineEdit *password;
    QRadioButton *sm2;
    QCheckBox *secondary;
    QComboBox *duration;
    QToolButton *generate;
};

// A key tool that takes a while, so the dialog is seen generating.
const char kSlowStandIn[] = "#!/bin/bash\nsleep 0.2\nexit 1\n";

}  // namespace

// Each row has one bad field and one good one, so the expected message is unambiguous. The lengths
// lie just outside the limits: 7 digits where 8 are needed, and 3 and 1023 characters around
// 4~1022.
TEST(SignKeyConfigDlg, RefusesBadInputWithTheRightMessage)
{
    struct Case { const char *serial; QString password; const char *message; };
    const QList<Case> cases = {
        {"", "abcd", "Serial number is empty!"},
        {"1234567", "abcd", "Serial number's length must be 8!"},
        {"12345678", "", "Passowrd is empty!"},
        {"12345678", "abc", "The length of password must be 4~1022 characters!"},
        {"12345678", QString(1023, 'a'), "The length of password must be 4~1022 characters!"},
    };
    for (const Case &c : cases) {
        SignKeyConfigDlg dialog;
        Fields fields(dialog);
        // setText is not filtered the way typed keys are, so values that a user could not type
        // still reach the checks behind the button.
        fields.serial->setText(c.serial);
        fields.password->setText(c.password);
        QSignalSpy started(&dialog, &SignKeyConfigDlg::signalPemUpdated);
        // Has to exist before the click, so that the error box is recorded and answered instead of
        // waiting for a user.
        kvntest::ScriptedDialogs dialogs;
        dialog.slotOkBtnClicked();
        EXPECT_EQ(dialogs.texts(), QStringList{c.message}) << c.message;
        EXPECT_EQ(dialogs.titles(), QStringList{"Error"});
        // signalPemUpdated is what starts a generation, so a count of 0 shows that the refusal
        // came before any work.
        EXPECT_EQ(started.count(), 0);
        EXPECT_FALSE(dialog.isGenerating());
    }
}

TEST(SignKeyConfigDlg, FieldsAcceptOnlyWhatCanBeUsed)
{
    SignKeyConfigDlg dialog;
    Fields fields(dialog);
    // The two letters are dropped, which leaves the digits 12345678901, and the field stops after
    // the eighth.
    QTest::keyClicks(fields.serial, "12ab345678901");
    EXPECT_EQ(fields.serial->text(), QString("12345678"));
    QTest::keyClicks(fields.password, "a b!c-_9");
    EXPECT_EQ(fields.password->text(), QString("abc-_9"));
    EXPECT_EQ(fields.password->echoMode(), QLineEdit::Password);

    // One random draw could fit the pattern by luck, so both buttons are tried twenty times. A
    // serial with a small value still needs its leading zeros to reach eight digits.
    for (int i = 0; i < 20; ++i) {
        dialog.slotSerialRandomClicked();
        EXPECT_TRUE(QRegularExpression("^[0-9]{8}$").match(fields.serial->text()).hasMatch());
        dialog.slotPwdRandomClicked();
        EXPECT_TRUE(QRegularExpression("^[0-9A-Za-z_-]{8}$").match(fields.password->text()).hasMatch());
    }
}

// place works on plain rectangles, so screens of different sizes can be tried without having them.
TEST(SignKeyConfigDlg, PlacementFollowsTheAvailableArea)
{
    const QRect frame(0, 0, 850, 750);
    auto centred = SignKeyConfigDlg::place(QRect(0, 0, 1920, 1040), frame);
    EXPECT_TRUE(centred.move);
    // The frame is centred in both directions: (1920 - 850) / 2 = 535 and (1040 - 750) / 2 = 145.
    EXPECT_EQ(centred.topLeft, QPoint(535, 145));
    auto low = SignKeyConfigDlg::place(QRect(0, 0, 1920, 700), frame);
    EXPECT_FALSE(low.move);
    // A height of 750 does not fit into 700, so the dialog is not moved and its height becomes
    // 668, which is 32 less than the area offers. The width fits and stays.
    EXPECT_EQ(low.size, QSize(850, 668));
    auto narrow = SignKeyConfigDlg::place(QRect(0, 0, 800, 1000), frame);
    // The width is cut to the available 800 with nothing taken off, while the height of 750 fits
    // into 1000 and is kept.
    EXPECT_EQ(narrow.size, QSize(800, 750));
}

TEST(SignKeyConfigDlg, GenerationStartsWithTheModelAndCannotBeLeftUntilItEnds)
{
    kvntest::TempAppFolder appFolder;
    const QString bin = appFolder.filePath("tools/signing_tool/linux64/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile tool(bin + "/gmssl");
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write(kSlowStandIn);
    tool.close();
    // A file written through QFile is not executable by itself, and without this bit the script
    // could not be started as the key tool.
    tool.setPermissions(tool.permissions() | QFile::ExeOwner);

    SignKeyConfigDlg dialog;
    Fields fields(dialog);
    fields.serial->setText("00000001");
    fields.password->setText("pass_word");
    fields.sm2->setChecked(true);
    fields.secondary->setChecked(true);
    // The tenth entry has to arrive in the model as "10" years.
    fields.duration->setCurrentIndex(9);
    QSignalSpy started(&dialog, &SignKeyConfigDlg::signalPemUpdated);
    dialog.slotOkBtnClicked();
    ASSERT_EQ(started.count(), 1);
    const SignConfigModel model = started.at(0).at(0).value<SignConfigModel>();
    EXPECT_EQ(model.keyType, 1);
    EXPECT_EQ(model.digestType, 1);
    EXPECT_EQ(model.years, QString("10"));
    EXPECT_EQ(model.serialNumber, QString("00000001"));
    EXPECT_TRUE(model.secondarySrk);
    EXPECT_FALSE(model.useCustomCA);
    EXPECT_TRUE(dialog.isGenerating());
    EXPECT_FALSE(fields.generate->isEnabled());

    {
        kvntest::ScriptedDialogs dialogs;
        dialog.show();
        // reject and close are two separate ways out of the dialog. Each has to be refused with
        // its own message, hence the same text twice in the expected list.
        dialog.reject();
        EXPECT_TRUE(dialog.close() == false);
        EXPECT_EQ(dialogs.texts(), (QStringList{"The sign tool is running in backend! Please wait a moment!",
                                                "The sign tool is running in backend! Please wait a moment!"}));
        EXPECT_TRUE(dialog.isVisible());
    }
    // The run ends early (the stand-in refuses the first step): the dialog is
    // idle again and can be left.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isGenerating(); }, 10000));
    EXPECT_TRUE(fields.generate->isEnabled());
    // The scripted dialogs are gone by now, so this close has to succeed without asking anything.
    EXPECT_TRUE(dialog.close());
}
