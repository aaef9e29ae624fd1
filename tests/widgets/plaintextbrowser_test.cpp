// The log pane follows new lines until the user scrolls up, and again once
// the scroll bar is back at the bottom.
#include "plaintextbrowser.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

void appendLines(PlainTextBrowser &browser, int count, const QString &prefix)
{
    for (int i = 0; i < count; ++i)
        browser.appendPlainText(QStringLiteral("%1 %2").arg(prefix).arg(i));
}

// A maximum above 0 is required because a pane with nothing to scroll has value and maximum both
// 0, which would pass without any following.
bool atBottom(PlainTextBrowser &browser)
{
    QScrollBar *bar = browser.verticalScrollBar();
    return bar->maximum() > 0 && bar->value() == bar->maximum();
}

}  // namespace

TEST(PlainTextBrowser, FollowsNewLinesWhileAtTheBottom)
{
    PlainTextBrowser browser;
    // Low enough that 100 lines don't fit.
    browser.resize(300, 120);
    browser.show();
    EXPECT_TRUE(browser.isReadOnly());
    appendLines(browser, 100, "line");
    EXPECT_TRUE(browser.isFollowing());
    EXPECT_TRUE(atBottom(browser));
}

TEST(PlainTextBrowser, ScrolledUpStaysThenResumesAtTheBottom)
{
    PlainTextBrowser browser;
    browser.resize(300, 120);
    browser.show();
    appendLines(browser, 100, "line");
    QScrollBar *bar = browser.verticalScrollBar();
    // Moving the bar stands in for the user scrolling up. No other call tells the browser to stop
    // following.
    bar->setValue(10);
    EXPECT_FALSE(browser.isFollowing());
    appendLines(browser, 20, "more");
    // The maximum has grown by now, but the view must not move under the reader.
    EXPECT_EQ(bar->value(), 10);

    // Reaching the bottom is enough to follow again.
    bar->setValue(bar->maximum());
    EXPECT_TRUE(browser.isFollowing());
    appendLines(browser, 20, "again");
    EXPECT_TRUE(atBottom(browser));
    EXPECT_TRUE(browser.textCursor().atEnd());
}

TEST(PlainTextBrowser, AResizeWhileFollowingKeepsTheLastLineInView)
{
    PlainTextBrowser browser;
    browser.resize(300, 300);
    browser.show();
    appendLines(browser, 100, "line");
    // A smaller pane shows fewer lines, so the maximum grows; a value left as it was would no
    // longer be the bottom.
    browser.resize(200, 100);
    EXPECT_TRUE(atBottom(browser));
}

TEST(PlainTextBrowser, ALineWiderThanThePaneIsShownFromItsStart)
{
    PlainTextBrowser browser;
    browser.setLineWrapMode(QPlainTextEdit::NoWrap);
    browser.resize(300, 120);
    browser.show();
    appendLines(browser, 5, "line");
    browser.appendPlainText(QStringLiteral("[12:00:00] The setting file ") + QString(400, QLatin1Char('x')));
    QCoreApplication::processEvents();
    QScrollBar *across = browser.horizontalScrollBar();
    // Without room to scroll sideways, the next check would hold for any line.
    ASSERT_GT(across->maximum(), 0);
    EXPECT_EQ(across->value(), across->minimum());
    // The cursor is at the end of the long line, yet the view must not have gone there with it.
    EXPECT_TRUE(browser.textCursor().atEnd());
}
