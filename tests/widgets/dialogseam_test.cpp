// The dialog seam routes every box and file dialog to the test's answers,
// ScriptedDialogs holds a test to its script, and the graphical resources are
// compiled in.
#include "dialogseam.h"
#include "scripteddialogs.h"

#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(DialogSeam, BoxesTakeTheScriptedButtonAndFallBackToEscape)
{
    // Answers are used up in call order, one a box: "Yes", then "" for a box closed without a
    // button, then "Ok" and "Quit". The last custom box finds nothing left and is treated as
    // closed too.
    kvntest::ScriptedDialogs dialogs({"Yes", "", "Ok", "Quit"});
    EXPECT_EQ(DialogSeam::question(nullptr, "Q", "Go on?"), QMessageBox::Yes);
    // Closed without a button: a question answers No, as Escape would.
    EXPECT_EQ(DialogSeam::question(nullptr, "Q", "Again?"), QMessageBox::No);
    EXPECT_EQ(DialogSeam::warning(nullptr, "Warn", "Careful"), QMessageBox::Ok);
    // The result is the index of the pressed button in the list passed in, so "Quit" gives 1. A
    // box closed without a button gives -1.
    EXPECT_EQ(DialogSeam::custom(nullptr, QMessageBox::Warning, "Note", "Root?", {"Still Continue", "Quit"}), 1);
    EXPECT_EQ(DialogSeam::custom(nullptr, QMessageBox::Warning, "Note", "Root?", {"Still Continue", "Quit"}), -1);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Go on?", "Again?", "Careful", "Root?", "Root?"}));
    EXPECT_EQ(dialogs.requests().at(2).kind, DialogSeam::EKind::Warning);
}

TEST(DialogSeam, FileDialogsGiveThePathsOrNothing)
{
    // A "|" inside one answer separates several paths, so "/x|/y" is one answer with two files.
    // The empty answer cancels the save dialog, and the folder dialog runs with no answer left;
    // both give an empty path.
    kvntest::ScriptedDialogs dialogs({"/tmp/a.kvnarc", "/x|/y", ""});
    EXPECT_EQ(DialogSeam::getOpenFileName(nullptr, "Open", "/tmp", "*.kvnarc"), QString("/tmp/a.kvnarc"));
    EXPECT_EQ(DialogSeam::getOpenFileNames(nullptr, "Open"), (QStringList{"/x", "/y"}));
    EXPECT_TRUE(DialogSeam::getSaveFileName(nullptr, "Save").isEmpty());
    EXPECT_TRUE(DialogSeam::getExistingDirectory(nullptr, "Folder").isEmpty());
    // This stops the test when a request is missing, since at(3) below needs all four.
    ASSERT_EQ(dialogs.requests().size(), 4);
    EXPECT_EQ(dialogs.requests().at(0).filter, QString("*.kvnarc"));
    EXPECT_EQ(dialogs.requests().at(3).kind, DialogSeam::EKind::Directory);
}

TEST(DialogSeam, AnsweredFileDialogsReportTheFilterThatFitsThePath)
{
    // The suffix of the path picks the filter: ".txt" fits the second one, and a path without a
    // suffix gets the first. The empty answer is a cancelled dialog, which must also clear the CSV
    // filter still held in selected.
    kvntest::ScriptedDialogs dialogs({"/d/words.txt", "/d/words", ""});
    const QString filters = "CSV File (*.csv);;Text File (*.txt)";
    QString selected;
    DialogSeam::getSaveFileName(nullptr, "Save File", QString(), filters, &selected);
    EXPECT_EQ(selected, QString("Text File (*.txt)"));
    DialogSeam::getSaveFileName(nullptr, "Save File", QString(), filters, &selected);
    EXPECT_EQ(selected, QString("CSV File (*.csv)"));
    DialogSeam::getOpenFileName(nullptr, "Open File", QString(), filters, &selected);
    EXPECT_TRUE(selected.isEmpty());
}

// A filter named after ";;" in the answer is the one chosen, whatever the
// path looks like.
TEST(DialogSeam, AnswerCanNameTheChosenFilter)
{
    const QString filters = "KVNARC (*.kvnarc);;KVNMFG (*.kvnmfg)";
    // The second answer names no filter, so the first in the list is reported although filter
    // still holds KVNMFG from the call before. The third names a filter but no path and so still
    // counts as cancelled.
    kvntest::ScriptedDialogs dialogs({"/tmp/a;;KVNMFG (*.kvnmfg)", "/tmp/b", ";;KVNMFG (*.kvnmfg)"});
    QString filter;
    EXPECT_EQ(DialogSeam::getOpenFileName(nullptr, "Open", QString(), filters, &filter), QString("/tmp/a"));
    EXPECT_EQ(filter, QString("KVNMFG (*.kvnmfg)"));
    EXPECT_EQ(DialogSeam::getOpenFileName(nullptr, "Open", QString(), filters, &filter), QString("/tmp/b"));
    EXPECT_EQ(filter, QString("KVNARC (*.kvnarc)"));
    EXPECT_TRUE(DialogSeam::getOpenFileName(nullptr, "Open", QString(), filters, &filter).isEmpty());
}

namespace {

// A dialog of the program's own kind: a field and OK / Cancel.
class NameDialog : public QDialog
{
    Q_OBJECT
public:
    NameDialog()
    {
        // The object name is the text that the script records for a dialog run through exec. An
        // answer picks its button by the button's text.
        setObjectName("NameDialog");
        name = new QLineEdit(this);
        auto *ok = new QPushButton("OK", this);
        auto *cancel = new QPushButton("Cancel", this);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    QLineEdit *name = nullptr;
};

}  // namespace

// Each queued handler gets the next dialog before its button is pressed.
TEST(DialogSeam, DialogHandlersFillTheirDialogBeforeTheAnswerPressesAButton)
{
    // Handlers and answers are separate queues that advance together, one of each for a dialog.
    // With two of each and three dialogs, the third is neither filled nor accepted.
    kvntest::ScriptedDialogs dialogs({"OK", "Cancel"});
    dialogs.onDialog([](QDialog &dialog) { dialog.findChild<QLineEdit *>()->setText("first"); });
    // The typed form passes the dialog as its own class, so the handler can use the name member
    // directly.
    dialogs.onDialog<NameDialog>([](NameDialog &dialog) { dialog.name->setText("second"); });
    NameDialog first;
    NameDialog second;
    NameDialog third;
    EXPECT_EQ(DialogSeam::exec(&first), QDialog::Accepted);
    EXPECT_EQ(DialogSeam::exec(&second), QDialog::Rejected);
    EXPECT_EQ(DialogSeam::exec(&third), QDialog::Rejected);  // nothing left: closed
    EXPECT_EQ(first.name->text(), "first");
    EXPECT_EQ(second.name->text(), "second");
    EXPECT_TRUE(third.name->text().isEmpty());
    EXPECT_EQ(dialogs.texts(), (QStringList{"NameDialog", "NameDialog", "NameDialog"}));
    // Dialogs run through exec have a kind of their own: they appear in texts() but not in
    // boxTexts().
    EXPECT_EQ(dialogs.count(DialogSeam::EKind::Dialog), 3);
    EXPECT_TRUE(dialogs.boxTexts().isEmpty());
}

// A script that is not used up names a dialog the test expected and that
// never came: the test fails.
TEST(DialogSeam, UnusedAnswersOrHandlersFailTheTest)
{
    // The leftovers are reported when the script goes out of scope, so each one lives in a block
    // inside the macro that has to catch the failure. The question uses up "Yes" and leaves "Ok".
    EXPECT_NONFATAL_FAILURE(
        {
            kvntest::ScriptedDialogs dialogs({"Yes", "Ok"});
            DialogSeam::question(nullptr, "Q", "Go on?");
        },
        "scripted dialog answers left unused: \"Ok\"\nrequests seen: Q: Go on?");
    // A handler that never ran is a leftover too, even when no answers were queued.
    EXPECT_NONFATAL_FAILURE(
        {
            kvntest::ScriptedDialogs dialogs;
            dialogs.onDialog([](QDialog &) {});
        },
        "scripted dialog answers left unused: 1 dialog handler(s)\nrequests seen: none");
    // The macro accepts exactly one failure. A handler that meets the wrong class of dialog must
    // therefore count as used and not be reported a second time as left over.
    EXPECT_NONFATAL_FAILURE(
        {
            kvntest::ScriptedDialogs dialogs;
            dialogs.onDialog<NameDialog>([](NameDialog &) {});
            QDialog other;
            other.setObjectName("OtherDialog");
            DialogSeam::exec(&other);
        },
        "dialog OtherDialog is not a NameDialog");
}

TEST(GuiResources, ImagesAndBothTranslationsAreCompiledIn)
{
    // A pixmap whose resource cannot be loaded is null and raises no error, so it has to be asked.
    EXPECT_FALSE(QPixmap(":/img/logo").isNull());
    EXPECT_FALSE(QIcon(":/icon/mfg_icon.ico").isNull());
    for (const char *language : {":/language/english", ":/language/chinese"}) {
        QTranslator translator;
        // QTranslator also tries the name with ".qm" added, so the path needs no suffix.
        EXPECT_TRUE(translator.load(QString::fromLatin1(language))) << language;
    }
}

#include "dialogseam_test.moc"
