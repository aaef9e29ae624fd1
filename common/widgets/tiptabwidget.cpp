#include "tiptabwidget.h"

#include "tiptabbar.h"

TipTabWidget::TipTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("TipTabWidget"));
    setAccessibleName(QStringLiteral("Tab pages"));
    tipTabBar = new TipTabBar(this);
    setTabBar(tipTabBar);
}
