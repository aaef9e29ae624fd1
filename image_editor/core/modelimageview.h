#pragma once

#include "imagegraphicsitem.h"

#include <QGraphicsView>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSizeF>

class QGraphicsSimpleTextItem;

namespace ImageEditor {

// Where the boxes and captions of the layout view go for a view width:
// top-level boxes take 80 % of the width, boxes inside the firmware
// container 70 %, all centred; a caption is centred horizontally and either
// centred vertically in its box or 5 px below the box's top.
QRect imageItemRect(int viewWidth, int top, int height, int level);
QPoint imageCaptionPos(int viewWidth, const QSizeF &captionSize, int top, int height, bool centred);

// The picture of an image: one box per part, placed on every resize.
class ModelImageView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit ModelImageView(QWidget *parent = nullptr);

    void drawImageItem(EImageItem item, EImageItemState state, const QString &text, int top, int height, int level,
                       bool centred);
    // A legend drawn into the scene; the pictures use the label row of
    // ModelImageWidget instead.
    void drawTitle();

    ImageGraphicsItem *imageItem(EImageItem item) const { return items.value(item); }
    QGraphicsSimpleTextItem *caption(EImageItem item) const { return captions.value(item); }
    QList<EImageItem> imageItems() const { return items.keys(); }

    // Places every box and caption for a view of that size.
    void placeItems(const QSize &size);

public slots:
    void slotItemEnabled(ImageEditor::EImageItem item, bool isEnabled);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int lastWidth = 0;
    int lastHeight = 0;
    QGraphicsScene *scene = nullptr;
    QMap<EImageItem, ImageGraphicsItem *> items;
    QMap<EImageItem, QGraphicsSimpleTextItem *> captions;
};

}  // namespace ImageEditor
