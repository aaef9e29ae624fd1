// The START/STOP button: which releases toggle it, disabled state, hover
// colours, and the disc geometry of a paint.
#include "switchbutton.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Colours as the production view sets them, so fills are easy to tell apart.
void styleAsProductionView(SwitchButton &button)
{
    button.setUncheckedText("START");
    button.setCheckedText("STOP");
    button.setFontSize(50);
    button.setOutBorderWidth(10);
    button.setInBorderWidth(15);
    // Five start and end pairs follow, and no colour occurs twice, so a single fill colour tells
    // which state was chosen. Checked is red, unchecked is green, and hovering gives the darker
    // pair.
    button.setDisabledNormalColorStart(QColor(135, 135, 135));
    button.setDisabledNormalColorEnd(QColor(200, 200, 200));
    button.setCheckedNormalColorStart(QColor(135, 0, 0));
    button.setCheckedNormalColorEnd(QColor(220, 120, 120));
    button.setCheckedHoverColorStart(QColor(105, 0, 0));
    button.setCheckedHoverColorEnd(QColor(180, 90, 90));
    button.setUncheckedNormalColorStart(QColor(0, 135, 0));
    button.setUncheckedNormalColorEnd(QColor(120, 220, 120));
    button.setUncheckedHoverColorStart(QColor(0, 105, 0));
    button.setUncheckedHoverColorEnd(QColor(90, 180, 90));
}

}  // namespace

TEST(SwitchButton, ToggleOnlyOnALeftReleaseInsideAfterAPressInside)
{
    const QPoint inside(50, 50);
    // The button is resized to 100 by 100, so x = 150 lies beyond its right edge while y stays
    // within its height.
    const QPoint outside(150, 50);
    const struct {
        const char *what;
        Qt::MouseButton button;
        QPoint press;
        QPoint release;
        bool toggles;
    } cases[] = {
        {"left inside", Qt::LeftButton, inside, inside, true},
        {"dragged off before release", Qt::LeftButton, inside, outside, false},
        {"pressed outside, released inside", Qt::LeftButton, outside, inside, false},
        {"right button", Qt::RightButton, inside, inside, false},
        {"middle button", Qt::MiddleButton, inside, inside, false},
    };
    // A new button and spy for each case start unchecked with a count of 0, so neither a toggle
    // nor a press remembered from one case can affect the next.
    for (const auto &c : cases) {
        SwitchButton button;
        button.resize(100, 100);
        QSignalSpy spy(&button, &SwitchButton::signalClicked);
        QTest::mousePress(&button, c.button, Qt::NoModifier, c.press);
        QTest::mouseRelease(&button, c.button, Qt::NoModifier, c.release);
        EXPECT_EQ(button.isChecked(), c.toggles) << c.what;
        // The state and the signal are checked separately, since a toggle without a signal, or a
        // signal without a toggle, would pass one of the two checks.
        EXPECT_EQ(spy.count(), c.toggles ? 1 : 0) << c.what;
    }
}

TEST(SwitchButton, AReleaseWithoutAPressChangesNothing)
{
    SwitchButton button;
    button.resize(100, 100);
    QSignalSpy spy(&button, &SwitchButton::signalClicked);
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // A press-release pair toggles once; the second release alone does not.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // This release checks that the click before it used up the remembered press.
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // One emission in total covers all three steps, so a toggle by either lone release would show
    // here. It is an ASSERT because at(0) below needs an entry to exist.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
}

TEST(SwitchButton, TwoClicksEmitTrueThenFalse)
{
    SwitchButton button;
    button.resize(100, 100);
    QSignalSpy spy(&button, &SwitchButton::signalClicked);
    // The point is 40 pixels left of the centre, near the edge but still within a disc of radius
    // 50.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 50));
    button.clicked();  // the production view also calls it directly
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(spy.at(1).at(0).toBool());
    EXPECT_FALSE(button.isChecked());
}

TEST(SwitchButton, DisabledButtonNeitherTogglesNorEmitsAndPaintsGrey)
{
    SwitchButton button;
    styleAsProductionView(button);
    button.resize(200, 200);
    button.setEnabled(false);
    QSignalSpy spy(&button, &SwitchButton::signalClicked);
    // The direct call bypasses Qt's own dropping of mouse events for disabled widgets, so
    // clicked() itself has to refuse.
    button.clicked();
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(spy.count(), 0);
    // grab() renders the widget without showing it, so a paint in the disabled state has run
    // before the fills are read.
    button.grab();
    EXPECT_EQ(button.fillStart(), QColor(135, 135, 135));
    EXPECT_EQ(button.fillEnd(), QColor(200, 200, 200));
}

TEST(SwitchButton, HoverSwitchesColoursAndCursor)
{
    SwitchButton button;
    styleAsProductionView(button);
    // The hover event is made by hand, so the test does not depend on the real pointer.
    // sendEvent() delivers it before returning, and the results can be checked at once.
    QEvent enter(QEvent::HoverEnter);
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.isHovered());
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(button.fillStart(), QColor(0, 105, 0));
    // Toggling under the pointer must move from the unchecked hover pair to the checked hover pair
    // without another hover event.
    button.clicked();
    EXPECT_EQ(button.fillStart(), QColor(105, 0, 0));
    EXPECT_EQ(button.fillEnd(), QColor(180, 90, 90));

    QEvent leave(QEvent::HoverLeave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.isHovered());
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
    // Leaving drops the hover state only: the button stays checked, so the fill becomes the normal
    // red and not the green.
    EXPECT_EQ(button.fillStart(), QColor(135, 0, 0));
    EXPECT_EQ(button.fillEnd(), QColor(220, 120, 120));
}

TEST(SwitchButton, DiscGeometry)
{
    // The shorter side decides the radius: 120 / 2 = 60, while the centre still uses both sides.
    const SwitchButton::Geometry wide = SwitchButton::geometryFor(QSize(200, 120), 0, 0);
    EXPECT_EQ(wide.outerRadius, 60);
    EXPECT_EQ(wide.centre, QPoint(100, 60));

    const SwitchButton::Geometry big = SwitchButton::geometryFor(QSize(200, 200), 10, 15);
    // The borders come off one after the other: 200 / 2 = 100, less 10 is 90, less 15 is 75. The
    // corners of the text square are about 71 from the centre, so they stay within the face.
    EXPECT_EQ(big.outerRadius, 100);
    EXPECT_EQ(big.borderRadius, 90);
    EXPECT_EQ(big.faceRadius, 75);
    EXPECT_EQ(big.textHalf, 50);  // the text square runs from -50 to 49
}

TEST(SwitchButton, PaintsTheFaceInsideTheBordersAndNothingOutsideTheDisc)
{
    SwitchButton button;
    styleAsProductionView(button);
    // The sampled centre pixel lies where text would be drawn, and a letter stroke there would
    // hide the face colour.
    button.setUncheckedText(QString());  // discs only
    button.resize(200, 200);
    const QImage image = button.grab().toImage();
    // The corner lies outside every disc (window grey); the centre shows the green face.
    const QColor corner = image.pixelColor(2, 2);
    // Pixel 2,2 is about 139 from the centre, well beyond the radius of 100. Equal green and red
    // show that no green face reached it.
    EXPECT_EQ(corner.green(), corner.red());
    const QColor centre = image.pixelColor(100, 100);
    // The unchecked gradient runs from 0,135,0 to 120,220,120, so green exceeds red and blue at
    // any point along it and the check needs no exact colour.
    EXPECT_GT(centre.green(), centre.red());
    EXPECT_GT(centre.green(), centre.blue());
}
