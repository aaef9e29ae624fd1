#include "downloadinfogroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

DownloadInfoGroup::DownloadInfoGroup(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DownloadInfoGroup"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *titleWidget = new QWidget(this);
    titleWidget->setObjectName(QStringLiteral("TitleWidget"));
    auto *titleLayout = new QHBoxLayout(titleWidget);
    titleLayout->setContentsMargins(10, 5, 10, 5);
    titleLayout->setSpacing(0);
    m_titleLabel = new QLabel(title, titleWidget);
    m_titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    titleLayout->addWidget(m_titleLabel);
    titleLayout->addStretch();
    layout->addWidget(titleWidget);
    layout->addStretch();
    setFixedHeight(260);
}

void DownloadInfoGroup::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

QString DownloadInfoGroup::title() const
{
    return m_titleLabel->text();
}

void DownloadInfoGroup::slotDeviceConnectTestFinished(const QVariant &info, EDeviceType type, bool result,
                                                      const QVariantMap &stepResultInfoMap)
{
    Q_UNUSED(info);
    Q_UNUSED(type);
    Q_UNUSED(result);
    Q_UNUSED(stepResultInfoMap);
}

void DownloadInfoGroup::slotRunFinished(bool result, const QVariantMap &resultInfoMap)
{
    Q_UNUSED(result);
    Q_UNUSED(resultInfoMap);
}

void DownloadInfoGroup::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
