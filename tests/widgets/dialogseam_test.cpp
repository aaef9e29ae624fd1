// The dialog seam routes every box and file dialog to the test's answers, and
// the graphical resources are compiled in.
#include "dialogseam.h"
#include "scripteddialogs.h"

#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(DialogSeam, BoxesTakeTheScriptedButtonAndFallBackToEscape)
{
    kvntest::ScriptedDialogs dialogs({"Yes", "", "Ok", "Quit"});
    EXPECT_EQ(DialogSeam::question(nullptr, "Q", "Go on?"), QMessageBox::Yes);
    // Closed without a button: a question answers No, as Escape would.
    EXPECT_EQ(DialogSeam::question(nullptr, "Q", "Again?"), QMessageBox::No);
    EXPECT_EQ(DialogSeam::warning(nullptr, "Warn", "Careful"), QMessageBox::Ok);
    EXPECT_EQ(DialogSeam::custom(nullptr, QMessageBox::Warning, "Note", "Root?", {"Still Continue", "Quit"}), 1);
    EXPECT_EQ(DialogSeam::custom(nullptr, QMessageBox::Warning, "Note", "Root?", {"Still Continue", "Quit"}), -1);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Go on?", "Again?", "Careful", "Root?", "Root?"}));
    EXPECT_EQ(dialogs.requests().at(2).kind, DialogSeam::EKind::Warning);
}

TEST(DialogSeam, FileDialogsGiveThePathsOrNothing)
{
    kvntest::ScriptedDialogs dialogs({"/tmp/a.kvnarc", "/x|/y", ""});
    EXPECT_EQ(DialogSeam::getOpenFileName(nullptr, "Open", "/tmp", "*.kvnarc"), QString("/tmp/a.kvnarc"));
    EXPECT_EQ(DialogSeam::getOpenFileNames(nullptr, "Open"), (QStringList{"/x", "/y"}));
    EXPECT_TRUE(DialogSeam::getSaveFileName(nullptr, "Save").isEmpty());
    EXPECT_TRUE(DialogSeam::getExistingDirectory(nullptr, "Folder").isEmpty());
    ASSERT_EQ(dialogs.requests().size(), 4);
    EXPECT_EQ(dialogs.requests().at(0).filter, QString("*.kvnarc"));
    EXPECT_EQ(dialogs.requests().at(3).kind, DialogSeam::EKind::Directory);
}

TEST(DialogSeam, AnsweredFileDialogsReportTheFilterThatFitsThePath)
{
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
    kvntest::ScriptedDialogs dialogs({"/tmp/a;;KVNMFG (*.kvnmfg)", "/tmp/b", ";;KVNMFG (*.kvnmfg)"});
    QString filter;
    EXPECT_EQ(DialogSeam::getOpenFileName(nullptr, "Open", QString(), filters, &filter), QString("/tmp/a"));
    EXPECT_EQ(filter, QString("KVNMFG (*.kvnmfg)"));
    EXPECT_EQ(DialogSeam::getOpenFileName(nullptr, "Open", QString(), filters, &filter), QString("/tmp/b"));
    EXPECT_EQ(filter, QString("KVNARC (*.kvnarc)"));
    EXPECT_TRUE(DialogSeam::getOpenFileName(nullptr, "Open", QString(), filters, &filter).isEmpty());
}

TEST(GuiResources, ImagesAndBothTranslationsAreCompiledIn)
{
    EXPECT_FALSE(QPixmap(":/img/logo").isNull());
    EXPECT_FALSE(QIcon(":/icon/mfg_icon.ico").isNull());
    for (const char *language : {":/language/english", ":/language/chinese"}) {
        QTranslator translator;
        EXPECT_TRUE(translator.load(QString::fromLatin1(language))) << language;
    }
}
