// The main window and its two docks: widths, the picture of the image type,
// and the pages' reports reaching the pictures.
#include "appinfo.h"
#include "controllerdock.h"
#include "dockbasetitlewidget.h"
#include "editorconstants.h"
#include "editorcommoninfo.h"
#include "imgbasewidget.h"
#include "imguserguidewidget.h"
#include "mainwindow.h"
#include "modeldock.h"
#include "modelimageview.h"
#include "modelimagewidget.h"

#include <QApplication>
#include <QDockWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// Builds a real main window for a chosen image type. CommonInfo and AppInfo are shared by the
// whole process, so start() sets the values it relies on each time and does not count on what an
// earlier test left.
class EditorWindow : public ::testing::Test
{
protected:
    void start(EImageType type, const QString &soc = QStringLiteral("KVN7A00/KVN7B00"))
    {
        // The shared state is filled before the window is constructed, so that both the
        // constructor and loadData() find the wanted chip and image type.
        CommonInfo::instance()->init();
        CommonInfo::instance()->setCurrentSocName(soc);
        BootParameters boot;
        boot.imageType = type;
        AppInfo::instance()->setBootParams(boot);
        AppInfo::instance()->setFirmwareType(NoFirmwareType);
        window.reset(new MainWindow);
        window->show();
        window->loadData();
        // Lets the pending layout and paint events run; dock widths read before this could still
        // be provisional.
        QApplication::processEvents();
    }

    // The window sets a style sheet on the whole application, which would otherwise stay in force
    // for later tests. The window itself still exists here and goes with the fixture object.
    void TearDown() override { qApp->setStyleSheet(QString()); }

    // Returns the first page for the item, or null if there is none. The tests use the result
    // without a check, so they must ask for items that have a page.
    ImgBaseWidget *page(EImageItem item) const
    {
        for (ImgBaseWidget *p : window->controllerDock()->pages()) {
            if (p->imageItem() == item)
                return p;
        }
        return nullptr;
    }

    // Lists item numbers in the dock's page order, so a changed enum value or a reordered page
    // changes the result. isHidden() asks about the page itself, so a page that is merely scrolled
    // out of sight still counts.
    QStringList visiblePages() const
    {
        QStringList shown;
        for (ImgBaseWidget *p : window->controllerDock()->pages()) {
            if (!p->isHidden())
                shown << QString::number(p->imageItem());
        }
        return shown;
    }

    std::unique_ptr<MainWindow> window;
};

}  // namespace

TEST_F(EditorWindow, LayoutDockKeepsItsMinimumWidthAndTheControllerDockTakesTheRest)
{
    start(FlashImage);
    EXPECT_EQ(window->windowTitle(), "Korvane Image Helper");
    EXPECT_EQ(window->size(), QSize(1280, 720));
    ModelDock *layout = window->modelDock();
    const int layoutWidth = layout->width();
    // Ten pixels of slack are allowed above the minimum width.
    EXPECT_LE(layoutWidth, layout->minimumSizeHint().width() + 10);
    EXPECT_GE(layoutWidth, 400);
    EXPECT_GT(window->controllerDock()->width(), layoutWidth);

    window->resize(1600, 720);
    QApplication::processEvents();
    // The window grew by 1600 - 1280 = 320 pixels, and none of them may go to the layout dock.
    EXPECT_EQ(layout->width(), layoutWidth);  // only the controller dock widens
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
}

TEST_F(EditorWindow, DocksCarryTheCommonTitleBarWhoseFloatButtonFloatsThem)
{
    start(FlashImage);
    // The casts give both docks one common pointer type, which the braced list needs for its
    // element type.
    for (QDockWidget *dock : {static_cast<QDockWidget *>(window->modelDock()),
                              static_cast<QDockWidget *>(window->controllerDock())}) {
        // qobject_cast gives null for a title bar of another class, and the assertion then stops
        // the test before the pointer is used.
        auto *bar = qobject_cast<DevelopViews::DockBaseTitleWidget *>(dock->titleBarWidget());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->title(), dock->windowTitle());
        EXPECT_EQ(bar->findChild<QToolButton *>(QStringLiteral("CloseBtn")), nullptr);
        auto *floatBtn = bar->findChild<QToolButton *>(QStringLiteral("FloatBtn"));
        ASSERT_NE(floatBtn, nullptr);
        floatBtn->click();
        EXPECT_TRUE(dock->isFloating());
        // The second click docks the window again, so the same button works both ways.
        floatBtn->click();
        EXPECT_FALSE(dock->isFloating());
    }
}

TEST_F(EditorWindow, StartWithCustomDataShowsItsPictureAndPages)
{
    start(UserDataImage);
    EXPECT_EQ(window->modelDock()->currentView(), window->modelDock()->userDataView());
    // The order is that of the pages in the dock, not of the numbers: the EXIP page, 1, comes
    // after the user data page, 11.
    EXPECT_EQ(visiblePages(), QStringList({"0", "11", "1", "12"}));  // type, user data, EXIP, output
    ImgBaseWidget *exip = page(ItemExip);
    EXPECT_FALSE(exip->isCheckable());
    // The EXIP box of the custom data picture is filled for the user.
    EXPECT_EQ(window->modelDock()->userDataView()->imageView()->imageItem(ItemExip)->brush().color(), requisite_color);

    // Choosing the RAM image switches the picture and the pages.
    window->controllerDock()->imageTypePage()->findChild<QRadioButton *>(QStringLiteral("RamImageRadioButton"))->click();
    EXPECT_EQ(window->modelDock()->currentView(), window->modelDock()->serialBootImageView());
    EXPECT_EQ(visiblePages(), QStringList({"0", "13", "9", "10", "8", "12"}));
    // The EXIP page is hidden now, as 1 is absent from the list, yet it has already become
    // optional and unticked. The fixed choice of the custom data image does not carry over to a
    // boot image.
    EXPECT_TRUE(exip->isCheckable());
    EXPECT_FALSE(exip->isChecked());
}

TEST_F(EditorWindow, BootImageReportsReachBothBootPictures)
{
    start(SerialBootImage);
    EXPECT_EQ(window->modelDock()->currentView(), window->modelDock()->serialBootImageView());
    // Ticking the page sends its report through the window to the pictures, including the flash
    // picture that is not on view, so a later switch of type finds it up to date.
    page(ItemSignature)->setChecked(true);
    const QColor flashFill = window->modelDock()->flashImageView()->imageView()->imageItem(ItemSignature)->brush().color();
    const QColor serialFill =
        window->modelDock()->serialBootImageView()->imageView()->imageItem(ItemSignature)->brush().color();
    EXPECT_EQ(flashFill, requisite_color);
    EXPECT_EQ(serialFill, requisite_color);

    window->controllerDock()->imageTypePage()->setImageType(FlashImage);
    EXPECT_EQ(window->modelDock()->currentView(), window->modelDock()->flashImageView());
    // Compared with the RAM image, the flash image adds the EXIP page, 1, just before the output
    // page.
    EXPECT_EQ(visiblePages(), QStringList({"0", "13", "9", "10", "8", "1", "12"}));
    page(ItemExip)->setChecked(true);
    EXPECT_EQ(window->modelDock()->flashImageView()->imageView()->imageItem(ItemExip)->brush().color(), requisite_color);
    // The custom data picture hears nothing while a boot image is edited.
    EXPECT_EQ(window->modelDock()->userDataView()->imageView()->imageItem(ItemExip)->brush().style(), Qt::NoBrush);
}

TEST_F(EditorWindow, SingleCoreSocNeverShowsTheSecondFirmware)
{
    start(FlashImage, QStringLiteral("KVN8A00"));
    // The page is still found by page(): it is hidden on this chip, not removed.
    EXPECT_TRUE(page(ItemFirmware1)->isHidden());
    EXPECT_FALSE(page(ItemFirmware0)->isHidden());
    // Switching the type works out the visible pages anew, and this must not bring the second
    // firmware page back.
    window->controllerDock()->imageTypePage()->setImageType(SerialBootImage);
    EXPECT_TRUE(page(ItemFirmware1)->isHidden());
}
