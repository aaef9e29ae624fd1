// Placing a main window: centred when it fits, maximised when it does not.
#include "screenplacement.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// One row gives the work area, the window frame and the expected outcome. topLeft counts only when
// maximise is false, so the maximising rows leave it as a null point.
struct PlaceCase {
    const char *name;
    QRect available;
    QRect frame;
    bool maximise;
    QPoint topLeft;
};

class Placement : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P(Placement, CentresOnlyWhatFitsStrictly)
{
    const PlaceCase &placeCase = GetParam();
    const ScreenPlacement::Placement placement = ScreenPlacement::place(placeCase.available, placeCase.frame);
    EXPECT_EQ(placement.maximise, placeCase.maximise);
    if (!placeCase.maximise) {
        EXPECT_EQ(placement.topLeft, placeCase.topLeft);
    }
}

// In OffsetAreaTruncates the free width is 1855 - 1280 = 575, halved to 287, and the area's left
// edge 64 makes 351; the height gives (1050 - 768) / 2 + 27 = 168. The frame's own position, 5,5,
// plays no part in the result.
INSTANTIATE_TEST_SUITE_P(
    Frames, Placement,
    ::testing::Values(
        PlaceCase{"Centred", QRect(0, 0, 1920, 1040), QRect(0, 0, 1280, 720), false, QPoint(320, 160)},
        // Odd differences truncate; the area may start off the origin (task bar on the left or top).
        PlaceCase{"OffsetAreaTruncates", QRect(64, 27, 1855, 1050), QRect(5, 5, 1280, 768), false, QPoint(351, 168)},
        PlaceCase{"OnePixelNarrower", QRect(0, 0, 1281, 721), QRect(0, 0, 1280, 720), false, QPoint(0, 0)},
        PlaceCase{"ExactlyAsWide", QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 720), true, QPoint()},
        PlaceCase{"ExactlyAsHigh", QRect(0, 0, 1920, 720), QRect(0, 0, 1280, 720), true, QPoint()},
        PlaceCase{"Larger", QRect(0, 0, 1024, 600), QRect(0, 0, 1280, 768), true, QPoint()}),
    [](const ::testing::TestParamInfo<PlaceCase> &info) { return std::string(info.param.name); });

class MoveToScreenCenter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = QGuiApplication::primaryScreen();
        // A failed ASSERT leaves SetUp() at once and the test body is skipped, so the null screen
        // is not dereferenced on the next line.
        ASSERT_NE(screen, nullptr);
        available = screen->availableGeometry();
        // The cursor is put on the screen whose area the tests compare with, so a placement that
        // goes by the cursor's screen uses the same area.
        QCursor::setPos(available.center());
    }
    QScreen *screen = nullptr;
    QRect available;
};

TEST_F(MoveToScreenCenter, CentresAWindowThatFits)
{
    QMainWindow window;
    // One pixel narrower than the area is the widest frame that still fits strictly; its left
    // offset is 1 / 2 = 0.
    const QSize size(available.width() - 1, available.height() / 2 + 1);
    window.resize(size);
    moveToScreenCenter(&window);
    EXPECT_FALSE(window.isMaximized());
    // The expected corner takes the size given to resize() as the frame size, which holds only
    // while the window has no title bar or borders.
    EXPECT_EQ(window.frameGeometry().topLeft(),
              QPoint(available.left() + (available.width() - size.width()) / 2,
                     available.top() + (available.height() - size.height()) / 2));
}

TEST_F(MoveToScreenCenter, MaximisesAFrameAsWideOrAsHighAsTheArea)
{
    // The first size reaches the limit in width alone, the second in height alone, so either one
    // must be enough to maximise.
    for (const QSize &size : {QSize(available.width(), available.height() / 2),
                              QSize(available.width() / 2, available.height()),
                              QSize(available.width() + 100, available.height() + 100)}) {
        // A new window for each size keeps the maximised state of the previous pass from
        // satisfying the check.
        QMainWindow window;
        // Not shown yet, as main() places its window.
        window.resize(size);
        moveToScreenCenter(&window);
        EXPECT_TRUE(window.isMaximized()) << size.width() << "x" << size.height();
    }
}

TEST_F(MoveToScreenCenter, ANullWindowIsIgnored)
{
    // There is nothing to compare: the test passes if the call returns without crashing.
    moveToScreenCenter(nullptr);
}

}  // namespace
