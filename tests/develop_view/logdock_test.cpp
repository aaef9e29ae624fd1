// The log dock: what a line looks like, where it goes besides the pane, and
// the title bar's buttons.

#include "custommessagehandler.h"
#include "dockbasetitlewidget.h"
#include "logdock.h"
#include "logdocktitlewidget.h"
#include "messagecapture.h"
#include "plaintextbrowser.h"
#include "scramblekeys.h"
#include "tempappfolder.h"
#include "testfiles.h"
#include "utils.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace DevelopViews;

namespace {

// An empty pane counts as no lines. Splitting an empty string would give a list with one empty
// entry, and the size checks below would be off by one.
QStringList paneLines(const LogDock &dock)
{
    const QString text = dock.textBrowser()->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The text colour of the line at index.
QColor lineColour(const LogDock &dock, int index)
{
    // Each log line is a text block of its own, so the block number equals the line index. The
    // colour is read from the block's first fragment, which is where the time stamp starts.
    const QTextBlock block = dock.textBrowser()->document()->findBlockByNumber(index);
    return block.begin().fragment().charFormat().foreground().color();
}

// Gives each test a fresh dock, docked at the bottom of a main window that stays hidden unless the
// test shows it.
class LogDockTest : public kvntest::TempAppFolderTest
{
protected:
    QMainWindow window;
    // Has to be declared after window, because members are initialised in order and this one takes
    // its address. The window is the Qt parent and deletes the dock.
    LogDock *dock = new LogDock(&window);

    void SetUp() override { window.addDockWidget(Qt::BottomDockWidgetArea, dock); }
};

TEST_F(LogDockTest, LineIsStampedColouredByLevelAndPassedOnUnquoted)
{
    kvntest::MessageCapture messages;
    // Matches a prefix such as "[09:05:30] ", which is 11 characters long with the closing blank.
    // The mid(11) below relies on that length.
    const QRegularExpression stamp(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\] "));
    struct Case {
        LogLevel level;
        QtMsgType type;
        QColor colour;
    };
    const Case cases[] = {
        {LogDebug, QtDebugMsg, QColor(200, 200, 200)},
        {LogInfo, QtInfoMsg, QColor(0, 255, 0)},
        {LogWarning, QtWarningMsg, QColor(240, 240, 50)},
        {LogError, QtCriticalMsg, QColor(255, 0, 0)},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.level));
        // The quotes and the blank would show up escaped or wrapped if the text were streamed to
        // Qt's logger as a quoted QString. The %1 has to come through as plain text too.
        const QString text = QStringLiteral("path \"C:/a b\" %1 level ") + QString::number(c.level);
        dock->slotAddLogs(text, c.level);
        const QStringList lines = paneLines(*dock);
        // Lines pile up in the pane over the loop, so the third case expects three. The check is
        // fatal because last() must not be called on an empty list.
        ASSERT_EQ(lines.size(), index + 1);
        EXPECT_TRUE(stamp.match(lines.last()).hasMatch()) << lines.last().toStdString();
        EXPECT_EQ(lines.last().mid(11), text);
        EXPECT_EQ(lineColour(*dock, index), c.colour);
        // Each level has its own message type, so its text is the first entry of that type.
        // value(0) gives an empty string, not an invalid access, when nothing was captured.
        EXPECT_EQ(messages.lines(c.type).value(0), text);  // unquoted
        ++index;
    }
}

TEST_F(LogDockTest, UnknownLevelKeepsThePreviousColourAndIsNotPassedOn)
{
    kvntest::MessageCapture messages;
    dock->slotAddLogs("careful", LogWarning);
    // The cast makes a value outside the four levels tested above. The line still gets its stamp
    // and is shown, in the yellow left by the warning before it.
    dock->slotAddLogs("odd level", LogLevel(7));
    ASSERT_EQ(paneLines(*dock).size(), 2);
    EXPECT_TRUE(paneLines(*dock).last().endsWith("] odd level"));
    EXPECT_EQ(lineColour(*dock, 1), QColor(240, 240, 50));
    for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg})
        EXPECT_FALSE(messages.lines(type).contains("odd level")) << int(type);
}

TEST_F(LogDockTest, EmptyLineAddsNothingAndWritesNothing)
{
    kvntest::MessageCapture messages;
    dock->slotAddLogs(QString(), LogError);
    EXPECT_TRUE(dock->textBrowser()->toPlainText().isEmpty());
    EXPECT_TRUE(messages.critical().isEmpty());
}

// Through the programming tool's own handler into the day's file; clearing
// the pane leaves the file alone.
TEST_F(LogDockTest, WarningReachesTheLogFileAndClearingKeepsIt)
{
    MessageLog::configure(MessageLog::Settings());
    // The handler is global to the process, so the previous one is put back before any check can
    // leave the test early.
    const QtMessageHandler previous = qInstallMessageHandler(CustomMessageHandler);
    dock->slotAddLogs("Erase \"flash\" done", LogWarning);
    dock->slotAddLogs("ignored", LogLevel(9));
    qInstallMessageHandler(previous);

    const QString file = appFolder.filePath("logs/kvn_manufacturing_tool/" +
                                            QDate::currentDate().toString("yyyy-MM-dd") + ".log");
    const QByteArray content = kvntest::readFile(file);
    // Trimming drops the final line break, which would otherwise add an empty entry. A single line
    // also proves that the level 9 text never reached the file.
    const QList<QByteArray> lines = content.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1) << content.constData();
    // The stamp in the file is 10 characters, one fewer than in the pane, as no blank follows the
    // bracket.
    const QString scrambled = QString::fromLatin1(lines[0]).mid(10);  // after "[hh:mm:ss]"
    // The level tag is inside the scrambled part, so it can be checked only after decoding with
    // the same key.
    EXPECT_EQ(Utils::Uncrypt(scrambled, QString::fromLatin1(ScrambleKeys::kProgrammingToolLog)),
              QStringLiteral("[Warning] Erase \"flash\" done"));

    QToolButton *deleteButton = dock->titleWidget()->findChild<QToolButton *>("DeleteBtn");
    ASSERT_NE(deleteButton, nullptr);
    deleteButton->click();
    EXPECT_TRUE(dock->textBrowser()->toPlainText().isEmpty());
    EXPECT_EQ(kvntest::readFile(file), content);
}

TEST_F(LogDockTest, TitleBarButtonsFloatCloseAndTheViewsEntryShowsItAgain)
{
    window.show();
    // isVisible() is true only when the parents are shown as well, so the visibility checks below
    // need the window on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Log Window"));
    EXPECT_EQ(dock->titleWidget()->title(), QStringLiteral("Log Window"));
    EXPECT_EQ(dock->toggleViewAction()->text(), QStringLiteral("Log Window"));

    auto *floatButton = dock->titleWidget()->findChild<QToolButton *>("FloatBtn");
    auto *closeButton = dock->titleWidget()->findChild<QToolButton *>("CloseBtn");
    ASSERT_NE(floatButton, nullptr);
    ASSERT_NE(closeButton, nullptr);
    EXPECT_EQ(floatButton->toolTip(), QStringLiteral("Float"));
    EXPECT_EQ(closeButton->toolTip(), QStringLiteral("Close"));

    floatButton->click();
    EXPECT_TRUE(dock->isFloating());
    // The same button works as a toggle, so a second click docks the pane again.
    floatButton->click();
    EXPECT_FALSE(dock->isFloating());

    // Logged before closing to show that Close only hides the dock and its text survives until it
    // is shown again.
    dock->slotAddLogs("kept while hidden", LogInfo);
    closeButton->click();
    EXPECT_FALSE(dock->isVisible());
    dock->toggleViewAction()->trigger();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(dock->textBrowser()->toPlainText().endsWith("kept while hidden"));
}

TEST(DockTitleBar, ButtonsInOrderAndSizeHintTurnsWithAVerticalTitleBar)
{
    QDockWidget dock;
    auto *bar = new LogDockTitleWidget("Log Window", &dock);
    dock.setTitleBarWidget(bar);
    EXPECT_EQ(bar->objectName(), QStringLiteral("DockBaseTitle"));

    // Label, stretch, then Delete before Float and Close.
    auto *layout = qobject_cast<QHBoxLayout *>(bar->layout());
    ASSERT_NE(layout, nullptr);
    QStringList order;
    for (int i = 0; i < layout->count(); ++i) {
        // A spacer item has no widget and is listed as "stretch". A widget without an object name
        // would appear as "label" and fail the comparison, so the title label must keep its name.
        QWidget *widget = layout->itemAt(i)->widget();
        order << (widget ? (widget->objectName().isEmpty() ? QString("label") : widget->objectName())
                         : QString("stretch"));
    }
    EXPECT_EQ(order, QStringList({"DockTitleLabel", "stretch", "DeleteBtn", "FloatBtn", "CloseBtn"}));

    QSignalSpy deleted(bar, &LogDockTitleWidget::signalDeleteBtnClicked);
    QSignalSpy floated(bar, &DockBaseTitleWidget::signalFloatBtnClicked);
    QSignalSpy closed(bar, &DockBaseTitleWidget::signalCloseBtnClicked);
    bar->findChild<QToolButton *>("DeleteBtn")->click();
    bar->findChild<QToolButton *>("FloatBtn")->click();
    bar->findChild<QToolButton *>("FloatBtn")->click();
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(floated.count(), 2);
    EXPECT_EQ(closed.count(), 0);
    for (auto *button : bar->findChildren<QToolButton *>())
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();

    // Taken while the title bar is still horizontal. After the feature is switched on, width and
    // height swap, so a hint of 120 by 24 would become 24 by 120.
    const QSize across = bar->sizeHint();
    EXPECT_EQ(bar->minimumSizeHint(), across);
    dock.setFeatures(dock.features() | QDockWidget::DockWidgetVerticalTitleBar);
    EXPECT_EQ(bar->sizeHint(), across.transposed());

    // The image editor's bars go without a Close button.
    DevelopViews::DockBaseTitleWidget plain("Image Layout", nullptr, false);
    EXPECT_EQ(plain.findChild<QToolButton *>("CloseBtn"), nullptr);
    EXPECT_NE(plain.findChild<QToolButton *>("FloatBtn"), nullptr);
    plain.setTitle("Other");
    EXPECT_EQ(plain.title(), QStringLiteral("Other"));
}

}  // namespace
