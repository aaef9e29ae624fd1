// A live language switch reaches the shared widgets' texts that are not
// rebuilt by their holders: the row buttons' tool tips and the overlay's line.
#include "apptranslation.h"
#include "devicetypes.h"
#include "itemremovewidget.h"
#include "itemwidget.h"
#include "loadingwidget.h"
#include "treeitemwidget.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Switches the language as the windows do, and back to English at the end.
class LiveSwitch : public ::testing::Test
{
protected:
    // Installing or removing a translator makes Qt post LanguageChange events to the top-level
    // windows, which pass them down to their children. Sending the posted events here lets a test
    // read the new texts on its very next line; without it the old ones would still be there.
    void switchTo(int language)
    {
        AppTranslation::apply(&translator, &qtTranslator, language);
        QApplication::sendPostedEvents();  // the change reaches every widget
    }
    // A test may end in either language: removing a translator that isn't installed does nothing.
    // The widgets are locals of the test body, so they are gone by now.
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::removeTranslator(&qtTranslator);
        QApplication::sendPostedEvents();
    }

    // Qt keeps just a pointer to an installed translator, so both live in the fixture and outlast
    // the test body.
    QTranslator translator;
    QTranslator qtTranslator;
};

// Looks the expected text up in a translator of its own that is never installed, so the answer
// doesn't depend on the current language. A missing entry comes back empty and fails here, instead
// of matching a label that is empty too.
QString chinese(const char *context, const char *text)
{
    QTranslator translator;
    EXPECT_TRUE(translator.load(AppTranslation::file(AppTranslation::chinese)));
    const QString translated = translator.translate(context, text);
    EXPECT_FALSE(translated.isEmpty()) << text;
    return translated;
}

}  // namespace

TEST_F(LiveSwitch, RowButtonsToolTipsFollowTheLanguage)
{
    // Both rows are children of one window, so they get the language change through their parent,
    // as rows in a list do.
    QWidget window;
    auto *row = new TreeItemWidget(QStringLiteral("reset"), QStringLiteral("type: 0;"), QString(), true, nullptr,
                                   &window);
    auto *entry = new ItemRemoveWidget(QStringLiteral("KVN7A00_VID1234_PID00ab"), true, &window);
    window.show();
    QToolButton *menu = row->findChild<QToolButton *>("menuButton");
    QToolButton *trash = entry->findChild<QToolButton *>("TrashButton");
    ASSERT_TRUE(menu && trash);
    EXPECT_EQ(menu->toolTip(), QStringLiteral("Settings"));
    EXPECT_EQ(trash->toolTip(), QStringLiteral("Delete"));

    switchTo(AppTranslation::chinese);
    // The translation context is ItemWidget although the row is a TreeItemWidget.
    EXPECT_EQ(menu->toolTip(), chinese("ItemWidget", "Settings"));
    EXPECT_EQ(menu->accessibleName(), chinese("ItemWidget", "Settings"));
    EXPECT_EQ(trash->toolTip(), chinese("ItemRemoveWidget", "Delete"));

    // The way back shows that the English source text is looked up afresh.
    switchTo(AppTranslation::english);
    EXPECT_EQ(menu->toolTip(), QStringLiteral("Settings"));
    EXPECT_EQ(trash->toolTip(), QStringLiteral("Delete"));
}

TEST_F(LiveSwitch, OverlayLineSaysItsLastTextInTheNewLanguage)
{
    LoadingWidget overlay;
    overlay.show();
    QLabel *step = overlay.findChild<QLabel *>("StepLabel");
    ASSERT_TRUE(step);

    // The first line, before any run.
    switchTo(AppTranslation::chinese);
    // The count of 0 is part of the source text here, while a running command uses a text with
    // placeholders.
    EXPECT_EQ(step->text(), chinese("LoadingWidget", "Run command, the number of commands is 0"));
    switchTo(AppTranslation::english);
    EXPECT_EQ(step->text(), QStringLiteral("Run command, the number of commands is 0"));

    overlay.setShowProgress(false);
    switchTo(AppTranslation::chinese);
    EXPECT_EQ(step->text(), chinese("LoadingWidget", "Please wait while loading..."));

    // A running command: its number and the list's length stay.
    overlay.setShowProgress(true);
    DownloadTaskInfo info;
    info.commandIndex = 2;
    info.commandCount = 5;
    // Progress mode has to be on before this call, because a record that arrives in busy mode
    // leaves the line alone.
    overlay.slotTaskInfoUpdated(QString(), info);
    switchTo(AppTranslation::english);
    EXPECT_EQ(step->text(), QStringLiteral("Run 2nd command, the number of commands is 5"));
    switchTo(AppTranslation::chinese);
    // The ordinal is translated on its own and then put in for %1, with the count for %2, so index
    // 2 and count 5 need two entries of the language file.
    EXPECT_EQ(step->text(), chinese("LoadingWidget", "Run %1 command, the number of commands is %2")
                                .arg(chinese("LoadingWidget", "2nd"), QStringLiteral("5")));
}
