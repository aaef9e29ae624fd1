// The export dialog and the production package dialog, offscreen, with the
// file dialogs and warnings answered through the dialog seam.
#include "buildzippackdlg.h"
#include "buildzippackinput.h"
#include "exportconfigdlg.h"
#include "scripteddialogs.h"
#include "settingconfig.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QValidator>

#include <gtest/gtest.h>

namespace {

// Finds a child by type and accessible name, which ties these tests to the names given to
// assistive tools. The first match wins; nullptr when there is none.
template <typename T>
T *byAccessibleName(QWidget &parent, const QString &name)
{
    for (T *child : parent.findChildren<T *>()) {
        if (child->accessibleName() == name)
            return child;
    }
    return nullptr;
}

TEST(ExportConfigDlg, ArchivePathGetsTheSuffixUnlessItEndsWithIt)
{
    // The suffix is compared with its case and only at the very end: "cfg.KVNARC" and
    // "cfg.kvnarc.bak" both get another ".kvnarc".
    const QList<QPair<QString, QString>> cases{
        {"/d/cfg", "/d/cfg.kvnarc"},
        {"/d/cfg.kvnarc", "/d/cfg.kvnarc"},
        {"/d/cfg.KVNARC", "/d/cfg.KVNARC.kvnarc"},
        {"/d/cfg.kvnarc.bak", "/d/cfg.kvnarc.bak.kvnarc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExportConfigDlg::archivePathFor(c.first), c.second) << c.first.toStdString();
}

TEST(ExportConfigDlg, OkAsksForTheFileAndEmitsPathAndChoice)
{
    struct Case {
        bool lock;
        QString answer;
        // The expected signals, each a list of its arguments: the archive path, then whether the
        // locked choice was made.
        QList<QVariantList> emitted;
        int result;
    };
    // An empty answer stands for a cancelled file dialog. "/d/a" comes out as "/d/a.kvnarc", while
    // "/d/b.kvnarc" stays as it is.
    const QList<Case> cases{
        {false, "", {}, QDialog::Rejected},  // file dialog cancelled: stays open
        {false, "/d/a", {{"/d/a.kvnarc", false}}, QDialog::Accepted},
        {true, "/d/b.kvnarc", {{"/d/b.kvnarc", true}}, QDialog::Accepted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // Declared before the dialog, so the scripted answer is ready when OK asks for a file and
        // outlives the dialog.
        kvntest::ScriptedDialogs dialogs({c.answer});
        ExportConfigDlg dlg;
        auto *unlocked = byAccessibleName<QRadioButton>(dlg, "Export Unlocked Configuration");
        auto *locked = byAccessibleName<QRadioButton>(dlg, "Export Locked Configuration");
        ASSERT_TRUE(unlocked && locked);
        EXPECT_TRUE(unlocked->isChecked());
        if (c.lock)
            locked->click();
        // Exactly one of the two choices is on, whether or not the locked one was clicked.
        EXPECT_NE(unlocked->isChecked(), locked->isChecked());

        QSignalSpy spy(&dlg, &ExportConfigDlg::signalExportConfig);
        QSignalSpy accepted(&dlg, &QDialog::accepted);
        byAccessibleName<QToolButton>(dlg, "OK")->click();
        // The spy is itself a list of argument lists; copying it to that plain type lets the
        // number of signals and their arguments be compared in one step.
        EXPECT_EQ(QList<QVariantList>(spy), c.emitted);
        // The result column only picks the expected count: one accepted signal after a chosen
        // file, none after a cancelled one.
        EXPECT_EQ(accepted.count(), c.result == QDialog::Accepted ? 1 : 0);
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests().at(0).kind, DialogSeam::EKind::SaveFile);
        EXPECT_EQ(dialogs.requests().at(0).title, "Export Lock Configuration");
        EXPECT_EQ(dialogs.requests().at(0).filter, "KVNARC (*.kvnarc)");
    }
}

// Both descriptions show every line they wrap onto, in the dialog as it opens.
TEST(ExportConfigDlg, DescriptionsAreNotCut)
{
    ExportConfigDlg dlg;
    dlg.show();
    // Lets the layout settle, so that the labels have their final width and height before they are
    // measured.
    QApplication::processEvents();
    const QList<QLabel *> labels = dlg.findChildren<QLabel *>("DescLabel");
    ASSERT_EQ(labels.size(), 2);
    // heightForWidth() tells the height the wrapped text needs at the label's present width; a
    // smaller label would cut lines off.
    for (QLabel *label : labels)
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
    EXPECT_EQ(dlg.width(), 500);
}

TEST(ExportConfigDlg, CancelEmitsNothing)
{
    kvntest::ScriptedDialogs dialogs;
    ExportConfigDlg dlg;
    QSignalSpy spy(&dlg, &ExportConfigDlg::signalExportConfig);
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    byAccessibleName<QToolButton>(dlg, "Cancel")->click();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(rejected.count(), 1);
    // Cancel must not even ask for a file.
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(dlg.windowTitle(), "Export Dialog");
    EXPECT_FALSE(dlg.styleSheet().isEmpty());
}

// Each test gets a new folder holding two empty files: an archive name already in use, and a plain
// file where a folder is expected.
class PackInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Opening for writing creates the file; the temporary QFile closes it again at the end of
        // the statement.
        QFile(dir.filePath("taken.zip")).open(QIODevice::WriteOnly);
        QFile(dir.filePath("file")).open(QIODevice::WriteOnly);
    }
    QTemporaryDir dir;
};

TEST_F(PackInput, ChecksRunInOrderAndFillThePackage)
{
    struct Case {
        QString name, folder, password, confirm;
        QString warning;
        QString packagePath;
        QString storedPassword;
    };
    const QString d = dir.path();
    // Each row passes the checks before the one it is meant to fail, so the rows also fix the
    // order: name, folder, existing archive, password. "taken" in the test folder collides with
    // taken.zip, and a path to a plain file is refused just like one that does not exist. In the
    // last row the password is empty, so a differing confirmation is not held against it.
    const QList<Case> cases{
        {"", "", "", "", "Package name can not be empty!", "", ""},
        {"pkg", "", "", "", "Package path is not exist!", "", ""},
        {"pkg", d + "/none", "", "", "Package path is not exist!", "", ""},
        {"pkg", d + "/file", "", "", "Package path is not exist!", "", ""},
        {"taken", d, "", "", "Package name in the package path is exist!", "", ""},
        {"pkg", d, "pw", "px", "Password is not matched with ensure password!", "", ""},
        {"pkg", d, "pw", "pw", "", d + "/pkg.zip", "pw"},
        {"pkg", d, "", "ignored", "", d + "/pkg.zip", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.name + "|" + c.folder + "|" + c.password).toStdString());
        // Filled beforehand to show that a refused input clears both fields instead of leaving old
        // values: the rows with a warning expect them empty.
        BuildZipPackageInfo info{"stale", "stale"};
        EXPECT_EQ(BuildZipPackInput::check(c.name, c.folder, c.password, c.confirm, info), c.warning);
        EXPECT_EQ(info.packagePath, c.packagePath);
        EXPECT_EQ(info.password, c.storedPassword);
    }
}

TEST_F(PackInput, PrefillTakesNameUpToTheFirstDotAndTheFolder)
{
    QString name = "keep";
    QString folder = "keep";
    // An empty path leaves both outputs untouched, hence "keep".
    BuildZipPackInput::prefill("", name, folder);
    EXPECT_EQ(name, "keep");
    // The name ends at the first dot, not the last: "pkg.rev2.zip" gives "pkg".
    BuildZipPackInput::prefill("/data/pkg.rev2.zip", name, folder);
    EXPECT_EQ(name, "pkg");
    EXPECT_EQ(folder, "/data");
}

// Adds a remembered package path to the files of PackInput, so that a dialog built in a test opens
// prefilled with "last" and the test folder.
class PackDialog : public PackInput
{
protected:
    void SetUp() override
    {
        PackInput::SetUp();
        // The settings object is shared by the whole process, so this must be set before a test
        // builds its dialog and cleared in TearDown(), or later tests would see a folder that is
        // gone.
        SettingConfig::instance()->model.base.productionPackagePath = dir.path() + "/last.v1.zip";
    }
    void TearDown() override { SettingConfig::instance()->model.base.productionPackagePath.clear(); }

    QLineEdit *edit(BuildZipPackDlg &dlg, const QString &name) { return byAccessibleName<QLineEdit>(dlg, name); }
};

TEST_F(PackDialog, PrefillsAndEnablesOkAndTheConfirmRowOnlyWhenFilled)
{
    kvntest::ScriptedDialogs dialogs;
    BuildZipPackDlg dlg;
    QLineEdit *name = edit(dlg, "Package name");
    QLineEdit *path = edit(dlg, "Package path");
    QLineEdit *password = edit(dlg, "Package password");
    QLineEdit *confirm = edit(dlg, "Confirm password");
    auto *ok = byAccessibleName<QPushButton>(dlg, "OK");
    ASSERT_TRUE(name && path && password && confirm && ok);
    EXPECT_EQ(name->text(), "last");
    EXPECT_EQ(path->text(), dir.path());
    EXPECT_EQ(dlg.windowTitle(), "Build Production Package");

    EXPECT_TRUE(ok->isEnabled());
    // Name and path are emptied one at a time. The name is filled again before the path is
    // cleared, so the second refusal can only come from the path.
    name->clear();
    EXPECT_FALSE(ok->isEnabled());
    name->setText("n");
    path->clear();
    EXPECT_FALSE(ok->isEnabled());

    // The confirmation follows the password: off while that is empty, on from its first character,
    // and off again once it is cleared.
    EXPECT_FALSE(confirm->isEnabled());
    password->setText("a");
    EXPECT_TRUE(confirm->isEnabled());
    EXPECT_TRUE(byAccessibleName<QToolButton>(dlg, "Show the confirmed password")->isEnabled());
    password->clear();
    EXPECT_FALSE(confirm->isEnabled());
}

TEST_F(PackDialog, ValidatorsRefuseWhatCannotBeTyped)
{
    BuildZipPackDlg dlg;
    struct Case {
        const char *field;
        QString text;
        bool acceptable;
    };
    // The lengths stand on both sides of each limit: 50 and 51 characters for the name, 16 and 17
    // for the passwords. The password with an accented letter is only two characters long, so it
    // is refused for the letter and not for its length.
    const QList<Case> cases{
        {"Package name", "pkg 1", true},
        {"Package name", QString(50, 'a'), true},
        {"Package name", QString(51, 'a'), false},
        {"Package name", "a/b", false},
        {"Package name", "a?b", false},
        {"Package name", "a\\b", false},
        {"Package name", "a\"b", false},
        {"Package name", "a|b", false},
        {"Package password", QString(16, 'p'), true},
        {"Package password", QString(17, 'p'), false},
        {"Package password", QString::fromUtf8("p\xc3\xa9"), false},
        {"Confirm password", QString(17, 'p'), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((QString(c.field) + ": " + c.text).toStdString());
        QLineEdit *e = edit(dlg, c.field);
        ASSERT_TRUE(e && e->validator());
        // validate() takes its text and position by reference and may change them, so it gets
        // copies.
        QString text = c.text;
        int pos = 0;
        // The validator is asked directly because setText() does not consult it. Intermediate and
        // Invalid both count as not acceptable.
        EXPECT_EQ(e->validator()->validate(text, pos) == QValidator::Acceptable, c.acceptable);
    }
}

TEST_F(PackDialog, EyeButtonsShowAndHideTheirField)
{
    BuildZipPackDlg dlg;
    edit(dlg, "Package password")->setText("pw");
    // Each button is paired with its own field, so buttons wired to the wrong field would fail
    // here.
    for (const auto &pair : {qMakePair(QString("Show the password"), QString("Package password")),
                             qMakePair(QString("Show the confirmed password"), QString("Confirm password"))}) {
        auto *eye = byAccessibleName<QToolButton>(dlg, pair.first);
        QLineEdit *field = edit(dlg, pair.second);
        ASSERT_TRUE(eye && field);
        EXPECT_EQ(eye->objectName(), "PasswdEyeButton");
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        // The first click shows the text and the second hides it again, so the button must toggle
        // rather than only reveal.
        eye->click();
        EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
        eye->click();
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    }
}

TEST_F(PackDialog, BrowseFillsTheFolderAndCancelKeepsIt)
{
    // Answers are used in order: the first browse is cancelled by the empty one, the second
    // chooses a folder.
    kvntest::ScriptedDialogs dialogs({"", "/chosen/folder"});
    BuildZipPackDlg dlg;
    auto *browse = byAccessibleName<QToolButton>(dlg, "Choose the package folder");
    ASSERT_TRUE(browse);
    EXPECT_EQ(browse->objectName(), "SelectButton");
    browse->click();
    // Still the prefilled folder: a cancelled choice must not empty the field.
    EXPECT_EQ(edit(dlg, "Package path")->text(), dir.path());
    browse->click();
    EXPECT_EQ(edit(dlg, "Package path")->text(), "/chosen/folder");
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests().at(0).kind, DialogSeam::EKind::Directory);
    EXPECT_EQ(dialogs.requests().at(0).title, "Open Directory");
}

TEST_F(PackDialog, OkWarnsAndStaysOpenUntilTheInputIsSound)
{
    // One answer for each of the two warnings expected below.
    kvntest::ScriptedDialogs dialogs({"Ok", "Ok"});
    BuildZipPackDlg dlg;
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    auto *ok = byAccessibleName<QPushButton>(dlg, "OK");

    // The prefilled folder is kept and no password is set, so the only thing wrong is that
    // taken.zip exists.
    edit(dlg, "Package name")->setText("taken");
    ok->click();
    // A free name gets past the archive check, so the second OK reaches the comparison of the
    // passwords.
    edit(dlg, "Package name")->setText("new");
    edit(dlg, "Package password")->setText("pw");
    edit(dlg, "Confirm password")->setText("px");
    ok->click();
    // Checked after both refusals: neither warning may close the dialog.
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(dialogs.titles(), QStringList({"warning", "warning"}));
    EXPECT_EQ(dialogs.texts(), QStringList({"Package name in the package path is exist!",
                                            "Password is not matched with ensure password!"}));

    // Mending the last field is enough: the same dialog then accepts, and its package info holds
    // the path built from folder and name.
    edit(dlg, "Confirm password")->setText("pw");
    ok->click();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.getPackageInfo().packagePath, dir.path() + "/new.zip");
    EXPECT_EQ(dlg.getPackageInfo().password, "pw");
}

TEST_F(PackDialog, CancelClosesWithResultZero)
{
    BuildZipPackDlg dlg;
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    byAccessibleName<QPushButton>(dlg, "Cancel")->click();
    // A dialog's result is 0 from the start, so it is this signal that proves the button did
    // something.
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

}  // namespace
