// The image layout view: where its boxes go, and how a page's report changes
// a box's look.
#include "editorconstants.h"
#include "modelimageview.h"
#include "modelimagewidget.h"

#include <QGraphicsSimpleTextItem>
#include <QPen>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// One expected box: the item to look up in the view and the rectangle it must have, as x, y, width
// and height in scene pixels.
struct Box {
    EImageItem item;
    QRect rect;
};

// Lays the picture out at a fixed size and compares it with the list. The size check catches an
// extra box, the loop a missing or misplaced one. A failed ASSERT_NE leaves this helper but not
// the test that called it, so a following picture is still compared.
void expectBoxes(ModelImageWidget &picture, const QVector<Box> &expected)
{
    ModelImageView *view = picture.imageView();
    // The size is passed in directly, so the result does not depend on how large the widget or its
    // viewport happens to be.
    view->placeItems(QSize(500, 600));
    EXPECT_EQ(view->imageItems().size(), expected.size());
    for (const Box &box : expected) {
        SCOPED_TRACE(static_cast<int>(box.item));
        ImageGraphicsItem *drawn = view->imageItem(box.item);
        ASSERT_NE(drawn, nullptr);
        // toRect() rounds to whole pixels, so the comparison is made in integers although the item
        // stores a QRectF.
        EXPECT_EQ(drawn->rect().toRect(), box.rect);
    }
    EXPECT_EQ(view->sceneRect(), QRectF(0, 0, 500, 600));
}

}  // namespace

TEST(LayoutGeometry, BoxesOfEachPictureAtFiveHundredPixels)
{
    // Top-level boxes: 400 px at x 50; inside the container: 350 px at x 75.
    FlashImageView flash;
    // Plain boxes are 40 high with a gap of 10, so a box at 10 is followed by one at 60. The
    // container keeps 30 free above its first inner box: 160 + 30 = 190. Its last inner box ends
    // at 340 + 40 = 380, and 10 more gives the container's bottom, 390. The next box then starts
    // at 400.
    expectBoxes(flash, {
                           {ItemExip, QRect(50, 10, 400, 40)},
                           {ItemXpiFlash, QRect(50, 60, 400, 40)},
                           {ItemFirmwareBlob, QRect(50, 110, 400, 40)},
                           {ItemFirmwareContainer, QRect(50, 160, 400, 230)},
                           {ItemContainerHeader, QRect(75, 190, 350, 40)},
                           {ItemFirmwareInfoTable, QRect(75, 240, 350, 40)},
                           {ItemDeviceConfig, QRect(75, 290, 350, 40)},
                           {ItemSignature, QRect(75, 340, 350, 40)},
                           {ItemFirmware0, QRect(50, 400, 400, 40)},
                           {ItemFirmware1, QRect(50, 450, 400, 40)},
                       });
    SerialBootImageView serial;
    // Without the three boxes above the container the stack moves up by 150: the container goes
    // from 160 to 10, and the first firmware box from 400 to 250.
    expectBoxes(serial, {
                            {ItemFirmwareContainer, QRect(50, 10, 400, 230)},
                            {ItemContainerHeader, QRect(75, 40, 350, 40)},
                            {ItemFirmwareInfoTable, QRect(75, 90, 350, 40)},
                            {ItemDeviceConfig, QRect(75, 140, 350, 40)},
                            {ItemSignature, QRect(75, 190, 350, 40)},
                            {ItemFirmware0, QRect(50, 250, 400, 40)},
                            {ItemFirmware1, QRect(50, 300, 400, 40)},
                        });
    UserDataView user;
    // This picture starts at y 0, not 10. The second box follows at 0 + 40 + 10 = 50.
    expectBoxes(user, {
                          {ItemExip, QRect(50, 0, 400, 40)},
                          {ItemUserData, QRect(50, 50, 400, 160)},
                      });
}

TEST(LayoutGeometry, OddWidthsTruncateAndCaptionsCentre)
{
    // The last argument is the nesting level: 0 takes 80 % of the width, 1 takes 70 %. The left
    // edges match halving what the truncated width leaves: (333 - 266) / 2 = 33.5, cut to 33, and
    // (333 - 233) / 2 = 50. Cutting 15 % of 333, which is 49.95, would give 49.
    EXPECT_EQ(imageItemRect(333, 7, 40, 0), QRect(33, 7, 266, 40));   // 266.4 -> 266
    EXPECT_EQ(imageItemRect(333, 7, 40, 1), QRect(50, 7, 233, 40));   // 233.1 -> 233
    // Horizontally (500 - 101) / 2 = 199.5 is cut to 199. With false the caption sits 5 below the
    // top, 160 + 5 = 165; with true it is centred in the height, 10 + (40 - 17) / 2 = 21.5, cut to
    // 21.
    EXPECT_EQ(imageCaptionPos(500, QSizeF(101, 17), 160, 230, false), QPoint(199, 165));
    EXPECT_EQ(imageCaptionPos(500, QSizeF(101, 17), 10, 40, true), QPoint(199, 21));
}

TEST(LayoutGeometry, ContainerCaptionSitsAtTheTopAndOthersInTheMiddle)
{
    FlashImageView flash;
    ModelImageView *view = flash.imageView();
    view->placeItems(QSize(500, 600));
    QGraphicsSimpleTextItem *container = view->caption(ItemFirmwareContainer);
    QGraphicsSimpleTextItem *header = view->caption(ItemContainerHeader);
    ASSERT_NE(container, nullptr);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(container->text(), "Firmware Container");
    EXPECT_EQ(container->pos().y(), 165);
    // The height of the text depends on the font of the machine, so the expected position is
    // worked out from the caption's own bounding rectangle and then truncated as in the test
    // above.
    const qreal middle = 190 + (40 - header->boundingRect().height()) * 0.5;
    EXPECT_EQ(header->pos().y(), static_cast<int>(middle));
    EXPECT_EQ(header->pos().x(), static_cast<int>((500 - header->boundingRect().width()) * 0.5));
}

TEST(LayoutLook, BoxesFillWhenTheirPageIsOnAndShowTheirKindWhenOff)
{
    FlashImageView flash;
    ModelImageView *view = flash.imageView();
    // These pointers are used across the slot calls below, so the view must restyle its items in
    // place and not replace them.
    ImageGraphicsItem *exip = view->imageItem(ItemExip);
    ImageGraphicsItem *firmware0 = view->imageItem(ItemFirmware0);
    ImageGraphicsItem *blob = view->imageItem(ItemFirmwareBlob);

    // At the start every box shows its kind.
    EXPECT_EQ(exip->brush().style(), Qt::NoBrush);
    EXPECT_EQ(exip->pen().style(), Qt::DashLine);
    EXPECT_EQ(exip->pen().color(), optional_color);
    EXPECT_EQ(firmware0->pen().style(), Qt::SolidLine);
    EXPECT_EQ(firmware0->pen().color(), requisite_color);
    EXPECT_EQ(firmware0->pen().width(), 2);
    // This box has a third look beside optional and requisite, and its caption takes the same
    // colour as its outline.
    EXPECT_EQ(blob->pen().color(), disabled_color);
    EXPECT_EQ(view->caption(ItemFirmwareBlob)->brush().color(), disabled_color);

    flash.slotItemEnabled(ItemExip, true);
    EXPECT_EQ(exip->brush().color(), requisite_color);
    EXPECT_EQ(exip->pen().color(), requisite_color);
    EXPECT_EQ(exip->pen().style(), Qt::DashLine);  // the outline keeps its line
    flash.slotItemEnabled(ItemExip, false);
    EXPECT_EQ(exip->brush().style(), Qt::NoBrush);
    EXPECT_EQ(exip->pen().color(), optional_color);

    flash.slotItemEnabled(ItemFirmware0, true);
    EXPECT_EQ(firmware0->brush().color(), requisite_color);
    flash.slotItemEnabled(ItemFirmware0, false);
    EXPECT_EQ(firmware0->brush().style(), Qt::NoBrush);
    EXPECT_EQ(firmware0->pen().style(), Qt::SolidLine);

    // The flash-to-DDR page reports for the device configuration box; items
    // without a box change nothing.
    ImageGraphicsItem *device = view->imageItem(ItemDeviceConfig);
    flash.slotItemEnabled(ItemFlash2Ddr, true);
    EXPECT_EQ(device->brush().color(), requisite_color);
    // These two calls have no expectation of their own; the test just has to run on past them.
    flash.slotItemEnabled(ItemCommandsContainer, true);
    flash.slotItemEnabled(ItemOutput, false);

    UserDataView user;
    ImageGraphicsItem *data = user.imageView()->imageItem(ItemUserData);
    EXPECT_EQ(data->brush().color(), requisite_color);  // filled from the start
    EXPECT_EQ(data->pen().style(), Qt::NoPen);
    EXPECT_TRUE(data->flags() & QGraphicsItem::ItemIsSelectable);
    EXPECT_FALSE(firmware0->flags() & QGraphicsItem::ItemIsSelectable);
    // The EXIP box was switched off again above, so accepting hover does not depend on its page
    // being on.
    EXPECT_TRUE(exip->acceptHoverEvents());
    EXPECT_FALSE(blob->acceptHoverEvents());
}

TEST(LayoutLook, ResizingTheViewPlacesTheBoxesByItsViewport)
{
    FlashImageView flash;
    flash.resize(520, 700);
    // Qt holds back the resize event of a hidden widget until it is shown, so the boxes are read
    // after show().
    flash.show();
    ModelImageView *view = flash.imageView();
    // The viewport can be narrower than the 520 pixels of the widget, so its real width is used.
    // The y values and heights stay those of the 500 pixel layout; just x and width follow the
    // viewport.
    const int width = view->viewport()->width();
    EXPECT_EQ(view->imageItem(ItemExip)->rect().toRect(), imageItemRect(width, 10, 40, 0));
    EXPECT_EQ(view->imageItem(ItemSignature)->rect().toRect(), imageItemRect(width, 340, 40, 1));
}
