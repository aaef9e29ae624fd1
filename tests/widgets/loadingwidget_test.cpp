// The loading overlay and its progress bar: ordinals, percentages, clamping,
// and the busy and progress modes.
#include "devicetypes.h"
#include "loadingwidget.h"
#include "progresswidget.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

// Arguments come in pairs: record(2, 5, 17, 40) is command 2 of 5 with 17 of 40 done.
DownloadTaskInfo record(int index, int count, int progress, int total)
{
    DownloadTaskInfo info;
    info.commandIndex = index;
    info.commandCount = count;
    info.progress = progress;
    info.total = total;
    return info;
}

// Finds the overlay's parts by object name at each call. The bar is looked up by type alone, so a
// second QProgressBar inside the overlay would make that lookup ambiguous. The callers use the
// pointers unchecked, so renaming a label in the widget crashes these tests.
struct Overlay {
    LoadingWidget widget;
    QLabel *step() const { return widget.findChild<QLabel *>("StepLabel"); }
    QLabel *percent() const { return widget.findChild<QLabel *>("ProgressLabel"); }
    QProgressBar *bar() const { return widget.findChild<QProgressBar *>(); }
};

}  // namespace

TEST(LoadingWidget, OrdinalsAreTheSpecifiedTexts)
{
    // The suffix goes by the whole number, not by its last digit: 1, 2 and 3 have their own, and
    // the other numbers in the table, 21 and 101 among them, take "th".
    const struct {
        int index;
        const char *text;
    } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {0, "0th"},  {11, "11th"},
                 {12, "12th"}, {13, "13th"}, {21, "21th"}, {22, "22th"}, {23, "23th"}, {101, "101th"}};
    for (const auto &c : cases)
        EXPECT_EQ(LoadingWidget::ordinalText(c.index), QString(c.text)) << c.index;
}

TEST(LoadingWidget, PercentagesOfRecords)
{
    // 17 x 100 / 40 = 42.5. A total of zero or less gives 0 instead of a division.
    EXPECT_DOUBLE_EQ(LoadingWidget::percentOf(17, 40), 42.5);
    EXPECT_DOUBLE_EQ(LoadingWidget::percentOf(5, 0), 0.0);
    EXPECT_DOUBLE_EQ(LoadingWidget::percentOf(5, -3), 0.0);
    // Large transfers: no integer overflow in progress x 100.
    EXPECT_DOUBLE_EQ(LoadingWidget::percentOf(2000000000, 2000000000), 100.0);
}

TEST(LoadingWidget, StartsWithTheInitialTextAndZeroPercent)
{
    // No record and no mode has been set yet, so these are the constructor's own texts.
    Overlay overlay;
    EXPECT_EQ(overlay.widget.objectName(), QString("LoadingWidget"));
    EXPECT_EQ(overlay.step()->text(), QString("Run command, the number of commands is 0"));
    EXPECT_EQ(overlay.percent()->text(), QString("0.00%"));
    EXPECT_TRUE(overlay.widget.windowFlags() & Qt::FramelessWindowHint);
}

TEST(LoadingWidget, ProgressModeShowsStepAndPercentage)
{
    Overlay overlay;
    overlay.widget.setShowProgress(true);
    // 17 of 40 is 42.5 percent: the label prints it with two decimals, and the bar, which holds
    // whole numbers, drops the half and stands at 42.
    overlay.widget.slotTaskInfoUpdated("dev", record(2, 5, 17, 40));
    EXPECT_EQ(overlay.step()->text(), QString("Run 2nd command, the number of commands is 5"));
    EXPECT_EQ(overlay.percent()->text(), QString("42.50%"));
    EXPECT_EQ(overlay.bar()->value(), 42);
}

TEST(LoadingWidget, RecordsOutsideTheRangeAreClamped)
{
    // 50 of 40 would be 125 percent and is held at 100; -5 of 40 would be -12.5 and is held at 0.
    // With a total of 0 there is no ratio, so 7 of 0 counts as 0 percent.
    const struct {
        int progress;
        int total;
        int bar;
        const char *label;
    } cases[] = {{0, 0, 0, "0.00%"}, {7, 0, 0, "0.00%"}, {50, 40, 100, "100.00%"}, {-5, 40, 0, "0.00%"}};
    for (const auto &c : cases) {
        // A new overlay for each case, so that a value left by the case before can't make this one
        // pass.
        Overlay overlay;
        overlay.widget.setShowProgress(true);
        overlay.widget.slotTaskInfoUpdated("dev", record(1, 1, c.progress, c.total));
        EXPECT_EQ(overlay.bar()->value(), c.bar) << c.progress << "/" << c.total;
        EXPECT_EQ(overlay.percent()->text(), QString(c.label)) << c.progress << "/" << c.total;
    }
}

TEST(LoadingWidget, BusyModeIgnoresRecordsAndProgressModeBringsTheLastValueBack)
{
    Overlay overlay;
    // isVisible() is false for a child of a hidden window, so the checks on the percentage label
    // need the overlay on screen.
    overlay.widget.show();
    overlay.widget.setShowProgress(true);
    overlay.widget.slotTaskInfoUpdated("dev", record(3, 4, 1, 4));
    overlay.widget.setShowProgress(false);
    EXPECT_EQ(overlay.step()->text(), QString("Please wait while loading..."));
    // A range of 0 to 0 is how a QProgressBar is told to show its busy animation.
    EXPECT_EQ(overlay.bar()->minimum(), 0);
    EXPECT_EQ(overlay.bar()->maximum(), 0);
    EXPECT_FALSE(overlay.percent()->isVisible());

    // This record would be 75 percent. It is dropped, not kept for later: the 25 percent expected
    // below comes from the earlier record, 1 of 4.
    overlay.widget.slotTaskInfoUpdated("dev", record(4, 4, 3, 4));
    EXPECT_EQ(overlay.step()->text(), QString("Please wait while loading..."));

    overlay.widget.setShowProgress(true);
    EXPECT_TRUE(overlay.percent()->isVisible());
    EXPECT_EQ(overlay.percent()->text(), QString("25.00%"));
    EXPECT_EQ(overlay.bar()->value(), 25);
    // Leaving busy mode has to restore the upper end of the range, or the bar would stay in its
    // animation.
    EXPECT_EQ(overlay.bar()->maximum(), 100);
    // The step label keeps what it showed last.
    EXPECT_EQ(overlay.step()->text(), QString("Please wait while loading..."));
}

TEST(ProgressWidget, ValuesAreClampedToTheRangeAndTruncatedOnTheBar)
{
    ProgressWidget widget;
    auto *bar = widget.findChild<QProgressBar *>();
    auto *label = widget.findChild<QLabel *>("ProgressLabel");
    // Unlike the overlay, a bare ProgressWidget shows no percentage before its first setValue.
    EXPECT_TRUE(label->text().isEmpty());
    // Label and bar treat fractions differently: 99.999 is rounded to two decimals for the label,
    // "100.00%", but cut to 99 for the bar. Clamping comes first, so 150 reads 100 and -1 reads 0
    // on both.
    const struct {
        double value;
        int bar;
        const char *label;
    } cases[] = {{42.5, 42, "42.50%"}, {99.999, 99, "100.00%"}, {150.0, 100, "100.00%"},
                 {-1.0, 0, "0.00%"},   {0.004, 0, "0.00%"}};
    for (const auto &c : cases) {
        widget.setValue(c.value);
        EXPECT_EQ(bar->value(), c.bar) << c.value;
        EXPECT_EQ(label->text(), QString(c.label)) << c.value;
    }
    // The limits follow setRange: 5 is raised to 10. The label prints the clamped value itself,
    // not its place within the range, which would be 0 percent at the lower end.
    widget.setRange(10, 20);
    widget.setValue(5);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(label->text(), QString("10.00%"));
}
