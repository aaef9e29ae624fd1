/*
 * Draws an image as captioned boxes in a graphics scene and lays them out again whenever the view
 * is resized. drawImageItem creates a box with its caption and stores both under the same item
 * key, without placing them. placeItems later reads the top, height and level kept in each box and
 * works out the geometry from the view width, so a box drawn after a resize waits for the next
 * placement. slotItemEnabled finds its box through the same map.
 */
#include "modelimageview.h"

#include "editorconstants.h"

#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>

namespace ImageEditor {

namespace {

// Item data key of a caption: whether it is centred vertically in its box.
constexpr int kCentredKey = 260;

}  // namespace

QRect imageItemRect(int viewWidth, int top, int height, int level)
{
    // Each level takes another 10 % off the view width: at a width of 400, level 0 gives a box 320
    // wide at x 40, and level 1 one 280 wide at x 60.
    const int width = static_cast<int>((0.8 - 0.1 * level) * viewWidth);
    return QRect((viewWidth - width) / 2, top, width, height);
}

QPoint imageCaptionPos(int viewWidth, const QSizeF &captionSize, int top, int height, bool centred)
{
    const int x = static_cast<int>((viewWidth - captionSize.width()) * 0.5);
    // A caption 20 px high in a 40 px box at top 60 gets y 70 when centred and y 65 otherwise.
    const int y = centred ? static_cast<int>((height - captionSize.height()) * 0.5 + top) : top + 5;
    return QPoint(x, y);
}

ModelImageView::ModelImageView(QWidget *parent)
    : QGraphicsView(parent)
{
    scene = new QGraphicsScene(this);
    scene->setBackgroundBrush(QColor(16, 16, 16));
    setScene(scene);
    setRenderHint(QPainter::Antialiasing);
    setObjectName(QStringLiteral("ModelImageView"));
}

void ModelImageView::drawImageItem(EImageItem item, EImageItemState state, const QString &text, int top, int height,
                                   int level, bool centred)
{
    auto *box = new ImageGraphicsItem(item, state, top, height, level);
    // Drawing an item a second time replaces its box. The old entry in captions then points to a
    // deleted label until the insert at the end of this method.
    if (ImageGraphicsItem *old = items.value(item))
        delete old;  // takes its caption with it
    items.insert(item, box);
    scene->addItem(box);

    auto *label = new QGraphicsSimpleTextItem(text, box);
    QFont font = label->font();
    font.setPointSize(12);
    label->setFont(font);
    label->setBrush(state == DisabledState ? disabled_color : QColor(Qt::white));
    // Kept on the label because placeItems has to choose the vertical position again at each
    // resize.
    label->setData(kCentredKey, centred);
    captions.insert(item, label);
}

void ModelImageView::drawTitle()
{
    const struct {
        const char *text;
        QColor colour;
    } legend[] = {{QT_TR_NOOP("Optional"), optional_color},
                    {QT_TR_NOOP("Requisite"), requisite_color},
                    {QT_TR_NOOP("Disabled"), disabled_color}};
    int x = 10;
    for (const auto &entry : legend) {
        QPen pen(entry.colour, 1, Qt::DashLine);
        pen.setDashOffset(5);
        scene->addRect(x, 10, 40, 20, pen);
        QGraphicsSimpleTextItem *text = scene->addSimpleText(tr(entry.text));
        QFont font = text->font();
        font.setItalic(true);
        font.setPointSize(8);
        text->setFont(font);
        text->setBrush(Qt::white);
        text->setPos(x + 45, 10);
        // 45 px for the frame and its gap, then the text, then 20 px of space: a first text 50 px
        // wide puts the second entry at x 125.
        x += 45 + static_cast<int>(text->boundingRect().width()) + 20;
    }
}

void ModelImageView::slotItemEnabled(EImageItem item, bool isEnabled)
{
    // The flash-to-DDR page fills the device configuration box.
    const EImageItem shown = item == ItemFlash2Ddr ? ItemDeviceConfig : item;
    // A picture that has no such box ignores the call, since value() gives null for a missing key.
    if (ImageGraphicsItem *box = items.value(shown))
        box->slotSetEnabled(isEnabled);
}

void ModelImageView::placeItems(const QSize &size)
{
    lastWidth = size.width();
    lastHeight = size.height();
    // The scene takes the size of the view, so tops and heights count as pixels from its upper
    // edge.
    scene->setSceneRect(0, 0, lastWidth, lastHeight);
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        ImageGraphicsItem *box = it.value();
        box->setRect(imageItemRect(lastWidth, box->itemTop(), box->itemHeight(), box->itemLevel()));
        if (QGraphicsSimpleTextItem *label = captions.value(it.key())) {
            label->setPos(imageCaptionPos(lastWidth, label->boundingRect().size(), box->itemTop(), box->itemHeight(),
                                          label->data(kCentredKey).toBool()));
        }
    }
}

void ModelImageView::resizeEvent(QResizeEvent *event)
{
    placeItems(event->size());
    QGraphicsView::resizeEvent(event);
}

}  // namespace ImageEditor
