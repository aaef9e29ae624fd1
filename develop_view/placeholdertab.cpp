/*
 * Builds a page with a title label above empty space and sets its texts anew whenever the language
 * changes.
 */
#include "placeholdertab.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace DevelopViews {

PlaceholderTab::PlaceholderTab(const QString &objectName, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 10);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    layout->addWidget(m_titleLabel);
    layout->addStretch();
}

// The constructor cannot call this, as titleText() is still pure virtual there; a derived page has
// to call it for its first title.
void PlaceholderTab::retranslateUi()
{
    m_titleLabel->setText(titleText());
    m_titleLabel->setAccessibleName(titleText());
    setAccessibleName(titleText());
}

void PlaceholderTab::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

}  // namespace DevelopViews
