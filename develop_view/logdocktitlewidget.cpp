/*
 * Adds one button to the shared dock title bar and re-emits its click as a signal; clearing the
 * text is left to whoever connects to it.
 */
#include "logdocktitlewidget.h"

#include <QToolButton>

namespace DevelopViews {

LogDockTitleWidget::LogDockTitleWidget(const QString &title, QWidget *parent) : DockBaseTitleWidget(title, parent)
{
    addDeleteBtn();
}

void LogDockTitleWidget::addDeleteBtn()
{
    m_deleteBtn = new QToolButton(this);
    m_deleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
    m_deleteBtn->setAccessibleName(tr("Clear log"));
    insertButtonBeforeFloat(m_deleteBtn);
    connect(m_deleteBtn, &QToolButton::clicked, this, &LogDockTitleWidget::signalDeleteBtnClicked);
}

}  // namespace DevelopViews
