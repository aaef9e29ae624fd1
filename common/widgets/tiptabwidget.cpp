#include "tiptabwidget.h"

#include "tiptabbar.h"

TipTabWidget::TipTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("TipTabWidget"));
    setAccessibleName(QStringLiteral("Tab pages"));
    tipTabBar = new TipTabBar(this);
    // As QTabWidget does for the bar it makes itself: the pane's frame is the
    // base, a base line of the bar's own shows between rounded tabs.
    tipTabBar->setDrawBase(false);
    setTabBar(tipTabBar);
}
