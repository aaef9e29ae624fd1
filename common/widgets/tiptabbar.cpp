/*
 * Paints a red disc into an image once, then copies it onto flagged tabs after the ordinary tab
 * painting. setDotTipsVisible stores the flag by index and asks for the repaint that reads it.
 */
#include "tiptabbar.h"

#include <QPainter>

TipTabBar::TipTabBar(QWidget *parent)
    : QTabBar(parent)
    , dotImage(40, 40, QImage::Format_ARGB32)
{
    setObjectName(QStringLiteral("TipTabBar"));
    setAccessibleName(QStringLiteral("Tabs"));
    // Drawn once; each paint only scales it into the tab corners.
    dotImage.fill(Qt::transparent);
    QPainter painter(&dotImage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::transparent);
    painter.setBrush(QBrush(Qt::red, Qt::SolidPattern));
    painter.drawEllipse(QRect(0, 0, 40, 40));
}

void TipTabBar::setDotTipsVisible(int index, bool visible)
{
    dotTips[index] = visible;
    update();
}

QRect TipTabBar::dotRect(const QRect &tabRect)
{
    // right() is the last column inside the rectangle: for a tab at x 0 and 100 wide it is 99, so
    // the dot covers 90 to 99.
    return QRect(tabRect.right() - 9, tabRect.top(), 10, 10);
}

void TipTabBar::paintEvent(QPaintEvent *event)
{
    QTabBar::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count(); ++i) {
        const QRect rect = tabRect(i);
        if (rect.isNull())
            continue;
        if (dotTips.value(i, false))
            painter.drawImage(dotRect(rect), dotImage);
    }
}
