// The About box: its layout and look, and the quick-press rule of the version.
#include "aboutdlg.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

QToolButton *button(QWidget &parent, const char *name)
{
    return parent.findChild<QToolButton *>(QString::fromLatin1(name));
}

// One series of presses; pressesMs and emittedAfter must be equally long, as the test reads both
// with the same index.
struct PressCase {
    const char *name;
    std::vector<qint64> pressesMs;    // times of the presses, from the first one
    std::vector<int> emittedAfter;    // signals emitted so far, after each press
};

class AboutDlgPresses : public ::testing::TestWithParam<PressCase>
{
};

TEST_P(AboutDlgPresses, ThirdQuickPressInARowEmits)
{
    const PressCase &pressCase = GetParam();
    AboutDlg dialog(QStringLiteral("Korvane Programmer"));
    // A realistic epoch time: the first press after construction must start
    // a series whatever the clock says.
    const qint64 base = 1700000000000;
    qint64 now = base;
    // The lambda holds now by reference, so assigning to now in the loop moves the dialog's clock
    // without any waiting.
    dialog.setClockForTests([&now]() { return now; });
    QSignalSpy spy(&dialog, &AboutDlg::signalVersionBtnClicked);
    QToolButton *version = button(dialog, "VersionButton");
    ASSERT_NE(version, nullptr);

    for (size_t i = 0; i < pressCase.pressesMs.size(); ++i) {
        now = base + pressCase.pressesMs[i];
        // pressed, not clicked, counts: a press alone must do it.
        QTest::mousePress(version, Qt::LeftButton);
        QTest::mouseRelease(version, Qt::LeftButton);
        EXPECT_EQ(spy.count(), pressCase.emittedAfter[i]) << "after press " << i;
    }
}

// The gap to the previous press counts, not the length of the series: 0, 500, 1000 emits at the
// third press although a whole second has passed. A gap of 501 ms starts a new series, so in 0,
// 500, 1001, 1200, 1400 the press at 1001 is the first again and the one at 1400 the third. A
// series that goes on quickly emits at each further press: 0, 200, 400, 600 gives two signals.
INSTANTIATE_TEST_SUITE_P(
    Series, AboutDlgPresses,
    ::testing::Values(PressCase{"Every200ms", {0, 200, 400, 600}, {0, 0, 1, 2}},
                      PressCase{"Every600ms", {0, 600, 1200, 1800}, {0, 0, 0, 0}},
                      PressCase{"SlowThirdPressStartsOver", {0, 400, 1000, 1300}, {0, 0, 0, 0}},
                      PressCase{"ExactlyHalfASecondIsQuick", {0, 500, 1000}, {0, 0, 1}},
                      PressCase{"OneMillisecondMoreIsNot", {0, 500, 1001, 1200, 1400}, {0, 0, 0, 0, 1}}),
    [](const ::testing::TestParamInfo<PressCase> &info) { return std::string(info.param.name); });

TEST(AboutDlg, ShowsTitleVersionAndLogoInAFixedDialogWithoutHelpButton)
{
    AboutDlg dialog(QStringLiteral("Korvane Manufacturing Util"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(dialog.minimumSize(), QSize(450, 500));
    EXPECT_EQ(dialog.maximumSize(), QSize(450, 500));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);

    QStringList descriptions;
    // Several labels share this object name, so they are collected in the order findChildren()
    // gives and the program's title must come first.
    for (QLabel *label : dialog.findChildren<QLabel *>(QStringLiteral("DescLabel")))
        descriptions << label->text();
    // Stops the test here if labels are missing, since first() needs a list that is not empty.
    ASSERT_GE(descriptions.size(), 2);
    EXPECT_EQ(descriptions.first(), QStringLiteral("Korvane Manufacturing Util"));

    QToolButton *version = button(dialog, "VersionButton");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("0.6.0"));

    auto *logo = dialog.findChild<QLabel *>(QStringLiteral("LogoLabel"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->pixmap(Qt::ReturnByValue).height(), 150);
    // Equal minimum and maximum heights keep the layout from stretching or squeezing the logo.
    EXPECT_EQ(logo->minimumHeight(), 150);
    EXPECT_EQ(logo->maximumHeight(), 150);

    EXPECT_TRUE(dialog.styleSheet().contains(QStringLiteral("#VersionButton")));
    // Both names are required of every widget below the dialog, so a new child without an object
    // name or an accessible name fails here, reported by its class.
    for (QWidget *widget : dialog.findChildren<QWidget *>())
        EXPECT_FALSE(widget->objectName().isEmpty() || widget->accessibleName().isEmpty())
            << widget->metaObject()->className();
}

TEST(AboutDlg, OkClosesTheDialog)
{
    AboutDlg dialog(QStringLiteral("Korvane Programmer"));
    dialog.show();
    // The dialog must really be on screen first; otherwise the final check would pass even if the
    // button did nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QToolButton *ok = button(dialog, "OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
