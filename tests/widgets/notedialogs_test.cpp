// The permission warning and the notice dialog: texts, layout names, and the
// result each way of leaving them gives.
#include "linuxrulenotedlg.h"
#include "notedlg.h"
#include "scripteddialogs.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString labelText(QWidget &dialog, const char *name)
{
    auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// Gives null when no button has that name. The tests that click pass the result straight on.
QToolButton *button(QWidget &dialog, const char *name)
{
    return dialog.findChild<QToolButton *>(QString::fromLatin1(name));
}

// Runs the dialog modally for real and does `action` once it is up.
int execWith(QDialog &dialog, std::function<void()> action)
{
    // The timer can't fire until exec() below runs its event loop, so the action finds the dialog
    // open. Having the dialog as context drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, action]() {
        // A window that never appears ends with -1, a result none of the tests expect, so the test
        // fails instead of waiting in exec() for ever.
        if (QTest::qWaitForWindowExposed(&dialog))
            action();
        else
            dialog.done(-1);
    });
    // Blocks until the dialog is left, then returns its result: 1 for accepted, 0 for rejected.
    return dialog.exec();
}

// Compared as a whole, line breaks and the last newline included.
const QString kPermissionText = QStringLiteral(
    "Korvane Manufacturing Tool need root privilege to connect USB or Serial Port.\n"
    "Please ensure current user has right privilege to continue or quit to upgrade the privilege!\n"
    "You can read the user guide to acquire how to upgrade the privilege.\n");

TEST(LinuxRuleNoteDlg, ShowsThePermissionWarningWithQuitHighlighted)
{
    LinuxRuleNoteDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Permission Warning"));
    EXPECT_EQ(labelText(dialog, "NoticeTitle"), QStringLiteral("Permission Warning"));
    EXPECT_EQ(labelText(dialog, "NoticeLabel"), kPermissionText);
    // Stops the test here if a button is missing, before the lines below use the pointers.
    ASSERT_NE(button(dialog, "NotAgainButton"), nullptr);
    ASSERT_NE(button(dialog, "CancelButton"), nullptr);
    EXPECT_EQ(button(dialog, "NotAgainButton")->text(), QStringLiteral("Quit"));
    EXPECT_EQ(button(dialog, "CancelButton")->text(), QStringLiteral("Still Continue"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    // Looks for the button's selector in the style sheet; the colours themselves are not checked.
    EXPECT_TRUE(dialog.styleSheet().contains(QStringLiteral("#NotAgainButton")));
    // No fixed size: the notice decides.
    EXPECT_EQ(dialog.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// One way to leave the dialog and the result exec() then returns. The name also becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
struct LeaveCase {
    const char *name;
    std::function<void(QDialog &)> leave;
    int result;
};

class LinuxRuleNoteDlgLeave : public ::testing::TestWithParam<LeaveCase>
{
};

TEST_P(LinuxRuleNoteDlgLeave, OnlyQuitAccepts)
{
    LinuxRuleNoteDlg dialog;
    const LeaveCase &leaveCase = GetParam();
    // Capturing by reference is fine: execWith returns after the dialog has closed, and the
    // parameter outlives the test body.
    EXPECT_EQ(execWith(dialog, [&dialog, &leaveCase]() { leaveCase.leave(dialog); }), leaveCase.result);
}

// Escape and the title bar go through QDialog's own reject, so they count the same as "Still
// Continue". Quit alone gives 1, which is what a caller can tell apart.
INSTANTIATE_TEST_SUITE_P(
    Ways, LinuxRuleNoteDlgLeave,
    ::testing::Values(
        LeaveCase{"Quit", [](QDialog &d) { QTest::mouseClick(button(d, "NotAgainButton"), Qt::LeftButton); }, 1},
        LeaveCase{"StillContinue", [](QDialog &d) { QTest::mouseClick(button(d, "CancelButton"), Qt::LeftButton); },
                  0},
        LeaveCase{"Escape", [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
        LeaveCase{"TitleBarClose", [](QDialog &d) { d.close(); }, 0}),
    [](const ::testing::TestParamInfo<LeaveCase> &info) { return std::string(info.param.name); });

TEST(LinuxRuleNoteDlg, TestsAnswerItThroughTheDialogSeamByButtonText)
{
    // The answers are used up in order, one for each exec below, and are matched by the button's
    // text, not its object name. The object must exist before the first exec.
    kvntest::ScriptedDialogs dialogs({"Quit", "Still Continue", ""});
    for (int expected : {1, 0, 0}) {
        LinuxRuleNoteDlg dialog;
        EXPECT_EQ(DialogSeam::exec(&dialog), expected);
    }
    ASSERT_EQ(dialogs.requests().size(), 3);
    const DialogSeam::Request &request = dialogs.requests().first();
    EXPECT_EQ(request.kind, DialogSeam::EKind::Dialog);
    EXPECT_EQ(request.title, QStringLiteral("Permission Warning"));
    // For a dialog class of its own the request's text is the class name, not the notice shown in
    // it.
    EXPECT_EQ(request.text, QStringLiteral("LinuxRuleNoteDlg"));
    EXPECT_EQ(request.buttonTexts, (QStringList{"Quit", "Still Continue"}));
}

TEST(LinuxRuleNoteDlg, FollowsTheInstalledTranslation)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/language/chinese")));
    // Built before the translator is installed, so it starts in English and has to change its
    // texts while alive.
    LinuxRuleNoteDlg dialog;
    QApplication::installTranslator(&translator);
    // Delivers the posted language change; the checks would otherwise still see English.
    QApplication::processEvents();
    EXPECT_NE(button(dialog, "NotAgainButton")->text(), QStringLiteral("Quit"));
    EXPECT_NE(labelText(dialog, "NoticeLabel"), kPermissionText);
    // Takes the translator out again before it is destroyed, which also leaves English for the
    // tests that follow.
    QApplication::removeTranslator(&translator);
    QApplication::processEvents();
    EXPECT_EQ(button(dialog, "NotAgainButton")->text(), QStringLiteral("Quit"));
}

// The temporary folder is deleted together with its files when the fixture goes.
class NoteDlgFile : public ::testing::Test
{
protected:
    // Each call replaces the same notice.txt, since opening for writing empties the file. The
    // QFile is closed on return, so the content is on disk before a dialog reads the path.
    QString write(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("notice.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(NoteDlgFile, ShowsTheFileAsUtf8UpToTheFirstNul)
{
    // The length is given because a plain C string would end at the NUL and nothing would be left
    // to hide. The NUL is byte 24 of the 29, so 23 bytes are shown, three of them the single check
    // mark.
    NoteDlg dialog(write(QByteArray("Firmware 2.1 \xe2\x9c\x93 ready\n\0hidden", 29)));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Notice"));
    EXPECT_EQ(labelText(dialog, "NoticeTitle"), QStringLiteral("Notice"));
    EXPECT_EQ(labelText(dialog, "NoticeLabel"), QStringLiteral("Firmware 2.1 \u2713 ready\n"));
    // Equal minimum and maximum make the size fixed, unlike the permission warning.
    EXPECT_EQ(dialog.minimumSize(), QSize(450, 500));
    EXPECT_EQ(dialog.maximumSize(), QSize(450, 500));
    EXPECT_EQ(button(dialog, "NotAgainButton")->text(), QStringLiteral("Not prompt again"));
    EXPECT_EQ(button(dialog, "CancelButton")->text(), QStringLiteral("Close"));
}

TEST_F(NoteDlgFile, AMissingFileGivesAnEmptyNotice)
{
    // The name is never written, so opening it fails; the dialog still comes up with its title and
    // an empty text.
    NoteDlg dialog(dir.filePath(QStringLiteral("absent.txt")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Notice"));
    EXPECT_TRUE(labelText(dialog, "NoticeLabel").isEmpty());
}

// NotAgainButton gives 0 here, while the button of the same name in LinuxRuleNoteDlg gives 1. The
// result alone therefore doesn't tell a caller which of the two buttons was used.
TEST_F(NoteDlgFile, BothButtonsJustCloseIt)
{
    for (const char *name : {"NotAgainButton", "CancelButton"}) {
        NoteDlg dialog(write("Read me"));
        EXPECT_EQ(execWith(dialog, [&dialog, name]() { QTest::mouseClick(button(dialog, name), Qt::LeftButton); }),
                  0)
            << name;
        EXPECT_FALSE(dialog.isVisible());
    }
}

}  // namespace
