/*
 * Draws a framed panel with a title bar and leaves the space below it to the derived class.
 * Construction takes two steps: the constructor stores the title and applies the style sheet, then
 * initUi() makes the layout and the title label. It calls initContent() last, so that m_layout
 * exists by then and the content lands under the title bar.
 */
#include "infogroup.h"

#include "stylesheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

InfoGroup::InfoGroup(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    StyleSheet::apply(this, QStringLiteral(":/qss/infogroup.qss"));
}

void InfoGroup::initUi()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    auto *titleWidget = new QWidget(this);
    titleWidget->setObjectName(QStringLiteral("TitleWidget"));
    auto *titleLayout = new QHBoxLayout(titleWidget);
    titleLayout->setContentsMargins(10, 5, 10, 5);
    titleLayout->setSpacing(0);
    m_titleLabel = new QLabel(m_title, titleWidget);
    m_titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    titleLayout->addWidget(m_titleLabel);
    titleLayout->addStretch();
    m_layout->addWidget(titleWidget);

    initContent();
}

void InfoGroup::setTitle(const QString &title)
{
    if (m_titleLabel != nullptr)
        m_titleLabel->setText(title);
}

QString InfoGroup::title() const
{
    // Until initUi() has made the label, the title given at construction is the answer.
    return m_titleLabel != nullptr ? m_titleLabel->text() : m_title;
}

void InfoGroup::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // Lets the style sheet's background, border and rounded corners show.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
