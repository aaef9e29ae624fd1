/*
 * Draws one box of the layout picture and reports clicks on it. The state given at construction
 * fixes whether the box reacts to hovering and selection, and how it looks while switched off;
 * slotSetEnabled then moves between that look and the filled one by setting the pen and brush the
 * base class paints with. A click is sent out with the box's part and state, leaving the response
 * to the receiver.
 */
#include "imagegraphicsitem.h"

#include "editorconstants.h"

#include <QBrush>
#include <QGraphicsSceneMouseEvent>
#include <QPen>

namespace ImageEditor {

ImageGraphicsItem::ImageGraphicsItem(EImageItem item, EImageItemState state, int top, int height, int level)
    : item(item)
    , state(state)
    , top(top)
    , height(height)
    , level(level)
{
    const bool interactive = state == OptionalState || state == FilledState;
    setAcceptHoverEvents(interactive);
    setFlag(QGraphicsItem::ItemIsSelectable, interactive);
    slotSetEnabled(false);
}

void ImageGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QGraphicsRectItem::paint(painter, option, widget);
}

// Switching on recolours the present pen and keeps its style and width: an optional box stays
// dashed, and a filled one, which has no pen, gains no outline.
void ImageGraphicsItem::slotSetEnabled(bool isEnabled)
{
    if (isEnabled) {
        setBrush(requisite_color);
        QPen outline = pen();
        outline.setColor(requisite_color);
        setPen(outline);
    } else {
        // Both are cleared first, so the fill of the switched-on look does not linger in states
        // that set only a pen.
        setPen(Qt::NoPen);
        setBrush(Qt::NoBrush);
        switch (state) {
        case RequisiteState:
            setPen(QPen(QBrush(requisite_color), 2, Qt::SolidLine));
            break;
        case OptionalState:
            setPen(QPen(QBrush(optional_color), 2, Qt::DashLine));
            break;
        case FilledState:
            setBrush(requisite_color);
            break;
        case DisabledState:
            setPen(QPen(QBrush(disabled_color), 2, Qt::DashLine));
            break;
        }
    }
    update();
}

void ImageGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    hovered = true;
    update();
    QGraphicsRectItem::hoverEnterEvent(event);
}

void ImageGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    hovered = false;
    update();
    QGraphicsRectItem::hoverLeaveEvent(event);
}

void ImageGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepting the press is what brings the release to this box.
    QGraphicsRectItem::mousePressEvent(event);
    event->accept();
}

void ImageGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseReleaseEvent(event);
    emit signalClicked(item, state);
}

}  // namespace ImageEditor
