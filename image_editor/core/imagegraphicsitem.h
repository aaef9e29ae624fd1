#pragma once

#include "imageitem.h"

#include <QGraphicsRectItem>
#include <QObject>

namespace ImageEditor {

// The kind of a box of the image layout view.
enum EImageItemState : int {
    RequisiteState = 0,  // always part of the image
    OptionalState = 1,   // part of the image when the user switches it on
    FilledState = 2,     // shown filled from the start
    DisabledState = 3,   // not supported in this kind of image
};

// One box of the image layout view. Its outline and fill tell its kind and
// whether the page of its part is switched on.
class ImageGraphicsItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
public:
    ImageGraphicsItem(EImageItem item, EImageItemState state, int top, int height, int level);

    EImageItem imageItem() const { return item; }
    EImageItemState itemState() const { return state; }
    int itemTop() const { return top; }
    int itemHeight() const { return height; }
    int itemLevel() const { return level; }
    bool isHovered() const { return hovered; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void signalClicked(ImageEditor::EImageItem item, ImageEditor::EImageItemState itemState);

public slots:
    // Switched on: filled; switched off: the look of the box's kind.
    void slotSetEnabled(bool isEnabled);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool hovered = false;
    EImageItem item;
    EImageItemState state;
    int top;
    int height;
    int level;  // 0 top level, 1 inside the firmware container
};

}  // namespace ImageEditor

Q_DECLARE_METATYPE(ImageEditor::EImageItemState)
