/*
 * Draws a round two-state button and turns mouse and hover events into its state. A press and
 * release inside lead to clicked(), which flips the state, works out the fill, asks for a repaint
 * and emits the signal. Hover events arrive through an event filter the button installs on itself.
 * Both paths and the painting share updateForegroundColor, which picks the face colours from the
 * enabled, checked and hover flags.
 */
#include "switchbutton.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SwitchButton"));
    setAccessibleName(QStringLiteral("Switch button"));
    installEventFilter(this);
    // Without this attribute Qt sends the widget no HoverEnter or HoverLeave events, and the
    // filter would have nothing to act on.
    setAttribute(Qt::WA_Hover);
}

SwitchButton::Geometry SwitchButton::geometryFor(const QSize &size, int outBorder, int inBorder)
{
    Geometry g;
    // For a size of 100 x 80 with borders of 4 and 3, the outer radius is 40, the centre (50, 40),
    // the border radius 36, the face radius 33 and the text half 40 - 8 - 6 = 26.
    g.outerRadius = std::min(size.width(), size.height()) / 2;
    g.centre = QPoint(size.width() / 2, size.height() / 2);
    g.borderRadius = g.outerRadius - outBorder;
    g.faceRadius = g.outerRadius - outBorder - inBorder;
    g.textHalf = g.outerRadius - 2 * outBorder - 2 * inBorder;
    return g;
}

void SwitchButton::clicked()
{
    if (!isEnabled())
        return;
    checked = !checked;
    // Done before the signal, so a slot that reads isChecked() or fillStart() sees the new state.
    updateForegroundColor();
    update();
    emit signalClicked(checked);
}

void SwitchButton::mousePressEvent(QMouseEvent *event)
{
    pressedInside = event->button() == Qt::LeftButton && rect().contains(event->pos());
    QWidget::mousePressEvent(event);
}

void SwitchButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Qt keeps sending mouse events to the pressed widget while the button is held, so a release
    // outside arrives here too and has to be tested.
    const bool toggles = pressedInside && rect().contains(event->pos());
    // Cleared before clicked() runs its slots, so each toggle by mouse needs a press of its own.
    pressedInside = false;
    if (toggles)
        clicked();
    event->accept();
}

bool SwitchButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::HoverEnter)
        onHoverEntered(watched, event);
    else if (event->type() == QEvent::HoverLeave)
        onHoverLeaved(watched, event);
    // The base filter returns false, so the event still reaches the widget after the hover
    // handling.
    return QObject::eventFilter(watched, event);
}

void SwitchButton::onHoverEntered(QObject *, QEvent *)
{
    hover = true;
    updateForegroundColor();
    setCursor(Qt::PointingHandCursor);
    update();
}

void SwitchButton::onHoverLeaved(QObject *, QEvent *)
{
    hover = false;
    updateForegroundColor();
    unsetCursor();
    update();
}

void SwitchButton::updateForegroundColor()
{
    // Disabled wins over checked, and hover only chooses between the two variants of the enabled
    // state.
    if (!isEnabled()) {
        currentFillStart = disabledNormalStart;
        currentFillEnd = disabledNormalEnd;
    } else if (checked) {
        currentFillStart = hover ? checkedHoverStart : checkedNormalStart;
        currentFillEnd = hover ? checkedHoverEnd : checkedNormalEnd;
    } else {
        currentFillStart = hover ? uncheckedHoverStart : uncheckedNormalStart;
        currentFillEnd = hover ? uncheckedHoverEnd : uncheckedNormalEnd;
    }
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    const Geometry g = geometryFor(size(), outBorderWidth, inBorderWidth);
    const int r = g.outerRadius;

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The origin moves to the centre, so the circles and gradients below use coordinates symmetric
    // about zero.
    painter.translate(g.centre);

    // Outer ring: a light-dark-light bevel from top to bottom.
    painter.save();
    painter.setPen(Qt::NoPen);
    QLinearGradient outer(0, -r, 0, r);
    outer.setColorAt(0.0, borderOutStart);
    outer.setColorAt(0.7, borderOutEnd);
    outer.setColorAt(1.0, borderOutStart);
    painter.setBrush(outer);
    // A QRect made from two corners includes both, hence r - 1: a radius of 40 spans -40 to 39,
    // which is 80 pixels.
    painter.drawEllipse(QRect(QPoint(-r, -r), QPoint(r - 1, r - 1)));
    painter.restore();

    // Inner border: its colours follow the state only, not the hover.
    painter.save();
    painter.setPen(Qt::NoPen);
    const int r1 = g.borderRadius;
    QLinearGradient inner(0, -r1, 0, r1);
    if (!isEnabled()) {
        inner.setColorAt(0.0, disabledBorderInStart);
        inner.setColorAt(1.0, disabledBorderInEnd);
    } else if (checked) {
        inner.setColorAt(0.0, checkedBorderInStart);
        inner.setColorAt(1.0, checkedBorderInEnd);
    } else {
        inner.setColorAt(0.0, uncheckedBorderInStart);
        inner.setColorAt(1.0, uncheckedBorderInEnd);
    }
    painter.setBrush(inner);
    painter.drawEllipse(QRect(QPoint(-r1, -r1), QPoint(r1 - 1, r1 - 1)));
    painter.restore();

    // Face.
    painter.save();
    // Worked out again here because the colour setters and a change of the enabled state do not go
    // through updateForegroundColor.
    updateForegroundColor();
    painter.setPen(Qt::NoPen);
    const int r2 = g.faceRadius;
    // The focal point (r2, r2) puts the end colour towards the lower right, and the start colour
    // is reached at distance r2 from the gradient's centre. The upper left of the face lies beyond
    // that, where ReflectSpread runs the colours back instead of holding the last one.
    QRadialGradient face(QPointF(r2 / 2, r2 / 2), r2, QPointF(r2, r2));
    face.setSpread(QGradient::ReflectSpread);
    face.setColorAt(0.0, currentFillEnd);
    face.setColorAt(1.0, currentFillStart);
    painter.setBrush(face);
    painter.drawEllipse(QRect(QPoint(-r2, -r2), QPoint(r2 - 1, r2 - 1)));
    painter.restore();

    // Text.
    const QString &text = checked ? checkedText : uncheckedText;
    if (text.isEmpty())
        return;
    painter.save();
    QFont font;
    // QFont needs a pixel size above zero, so a fontSize of 0 or less is drawn as 1.
    font.setPixelSize(std::max(1, fontSize));
    painter.setFont(font);
    painter.setPen(checked ? checkedTextColor : uncheckedTextColor);
    const int h = g.textHalf;
    painter.drawText(QRect(QPoint(-h, -h), QPoint(h - 1, h - 1)), Qt::AlignCenter, text);
    painter.restore();
}
