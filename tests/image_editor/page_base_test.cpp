// The page base (wheel guard, help button, item signal) and the image type
// page.
#include "appinfo.h"
#include "imgbasewidget.h"
#include "imguserguidewidget.h"
#include "scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// A page with a combo box built after the base, as the pages do.
class ComboPage : public ImgBaseWidget
{
public:
    // The base constructor runs before the combo box exists, so the guard cannot be set up there;
    // the derived page has to call it once its combo boxes are made.
    explicit ComboPage(bool guarded)
        : ImgBaseWidget(ItemExip)
    {
        auto *layout = new QVBoxLayout(this);
        combo = new QComboBox(this);
        combo->addItems({"a", "b", "c"});
        // The middle entry leaves room on both sides, so a wheel step in either direction would
        // change the index.
        combo->setCurrentIndex(1);
        layout->addWidget(combo);
        if (guarded)
            preventComboboxScroll();
        // The page starts unticked, so the first setChecked(true) in a test is a real change.
        setCheckable(true);
        setChecked(false);
    }
    QComboBox *combo;
};

// True when something before the combo box consumed the event.
bool turnWheel(QWidget *target)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // An angle of -120 is one notch downwards, which would move an unguarded combo box from entry
    // 1 to entry 2.
    QWheelEvent wheel(at, target->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // A new event starts out accepted. Clearing the flag first means that a set flag afterwards is
    // the work of a handler, such as the combo box changing its entry.
    wheel.ignore();
    const bool consumed = QApplication::sendEvent(target, &wheel);
    return consumed && !wheel.isAccepted();
}

// Gives null for an unknown name, and the callers use the result at once, so the names must match
// the object names of the page's buttons.
QRadioButton *radio(ImgUserGuideWidget &page, const char *name)
{
    return page.findChild<QRadioButton *>(QLatin1String(name));
}

}  // namespace

TEST(PageBase, MouseWheelLeavesGuardedCombosUnchanged)
{
    ComboPage guarded(true);
    guarded.show();
    EXPECT_TRUE(turnWheel(guarded.combo));
    EXPECT_EQ(guarded.combo->currentIndex(), 1);

    // The guard covers only the combo boxes that existed when it was set.
    ComboPage open(false);
    open.show();
    EXPECT_FALSE(turnWheel(open.combo));
}

TEST(PageBase, TickingAnOptionalPageReportsItsItemOnce)
{
    ComboPage page(true);
    QSignalSpy spy(&page, &ImgBaseWidget::signalItemEnabled);
    page.setChecked(true);
    page.setChecked(false);
    // Two changes give two signals, one for ticking and one for unticking.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).value<EImageItem>(), ItemExip);
    EXPECT_TRUE(spy.at(0).at(1).toBool());
    EXPECT_FALSE(spy.at(1).at(1).toBool());
}

TEST(PageBase, HelpButtonStaysInTheTopRightCorner)
{
    ImgBaseWidget page(ItemOutput);
    page.setGroupBoxToolTip(QStringLiteral("help"));
    EXPECT_EQ(page.groupBoxToolTip(), "help");
    auto *help = page.findChild<QToolButton *>(QStringLiteral("HelpButton"));
    ASSERT_NE(help, nullptr);
    // The widths grow and then shrink, so the button must also move back to the left and not just
    // follow a widening page.
    for (int width : {600, 900, 650}) {
        page.resize(width, 200);
        page.show();
        QApplication::processEvents();
        // The right edge of a QRect is its left plus width minus one, so in a page 600 wide the
        // corner is at x 599.
        EXPECT_EQ(help->geometry().topRight(), QPoint(width - 1, 0)) << width;
    }
    QJsonObject info;
    // The base succeeds without adding anything, so a page that does not override this puts no
    // entries into the image information.
    EXPECT_TRUE(page.getImageInfo(info));
    EXPECT_TRUE(info.isEmpty());
}

TEST(ImageTypePage, RadioButtonsStoreTheTypeAndAnnounceIt)
{
    ImgUserGuideWidget page;
    QSignalSpy spy(&page, &ImgUserGuideWidget::signalImageTypeChanged);
    const struct {
        const char *button;
        EImageType type;
    } rows[] = {{"RamImageRadioButton", SerialBootImage},
                {"CustomDataImageRadioButton", UserDataImage},
                {"FlashImageRadioButton", FlashImage}};
    // Neighbouring rows name different buttons, so a click changes the choice. That toggles two
    // radio buttons, the old one off and the new one on, yet one announcement is expected.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.button);
        spy.clear();
        radio(page, row.button)->click();
        EXPECT_EQ(AppInfo::instance()->getImageType(), row.type);
        EXPECT_EQ(spy.count(), 1);
    }
    // Setting the type from code must move the radio button as well as the stored type.
    page.setImageType(SerialBootImage);
    EXPECT_TRUE(radio(page, "RamImageRadioButton")->isChecked());
    EXPECT_EQ(AppInfo::instance()->getImageType(), SerialBootImage);
}

TEST(ImageTypePage, ReloadingSelectsTheFlashImageUnlessCustomData)
{
    ImgUserGuideWidget page;
    page.setImageType(SerialBootImage);
    // The object is empty, so the outcome rests on the type chosen before: RAM falls back to
    // flash, while custom data stays.
    page.setImageInfo(QJsonObject());
    EXPECT_TRUE(radio(page, "FlashImageRadioButton")->isChecked());
    EXPECT_EQ(AppInfo::instance()->getImageType(), FlashImage);

    page.setImageType(UserDataImage);
    page.setImageInfo(QJsonObject());
    EXPECT_TRUE(radio(page, "CustomDataImageRadioButton")->isChecked());
    EXPECT_EQ(AppInfo::instance()->getImageType(), UserDataImage);
}

TEST(ImageTypePage, FlashFirmwareOnARamImageAsksToSwitch)
{
    ImgUserGuideWidget page;
    QSignalSpy updated(&page, &ImgUserGuideWidget::signalExeImageStateUpdated);
    // The question also depends on this shared value, so it is set before the first call and put
    // back at the end for later tests.
    AppInfo::instance()->setFirmwareType(ExecutableFirmware);

    {
        kvntest::ScriptedDialogs dialogs({QStringLiteral("No")});
        page.setImageType(SerialBootImage);
        page.slotFlashFirmwareUpdate(true);
        ASSERT_EQ(dialogs.titles(), QStringList({"Warn"}));
        EXPECT_TRUE(dialogs.texts().first().startsWith("Firmware0 is detected as a FLASH image"));
        EXPECT_EQ(AppInfo::instance()->getImageType(), SerialBootImage);
    }
    {
        kvntest::ScriptedDialogs dialogs({QStringLiteral("Yes")});
        // The type is still the RAM image after the No above, and the question comes again: the
        // earlier answer is not remembered.
        page.slotFlashFirmwareUpdate(true);
        EXPECT_EQ(dialogs.requests().size(), 1);
        EXPECT_TRUE(radio(page, "FlashImageRadioButton")->isChecked());
        EXPECT_EQ(AppInfo::instance()->getImageType(), FlashImage);
    }
    {
        // Flash image chosen, or a file that is no flash image: no question.
        kvntest::ScriptedDialogs dialogs;
        page.slotFlashFirmwareUpdate(true);
        page.setImageType(SerialBootImage);
        page.slotFlashFirmwareUpdate(false);
        // The third case without a question: the RAM image is chosen and the argument is true, but
        // the firmware type is not an executable.
        AppInfo::instance()->setFirmwareType(CommandsContainer);
        page.slotFlashFirmwareUpdate(true);
        EXPECT_TRUE(dialogs.requests().isEmpty());
    }
    // The slot ran five times, once in each of the first two blocks and three times in the last,
    // and it announces its state whether or not it asked.
    EXPECT_EQ(updated.count(), 5);
    AppInfo::instance()->setFirmwareType(NoFirmwareType);
}
