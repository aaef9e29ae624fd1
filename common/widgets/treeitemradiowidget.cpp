#include "treeitemradiowidget.h"

#include "itemwidget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtDebug>

TreeItemRadioWidget::TreeItemRadioWidget(const QString &name, const QString &description, const QString &iconPath,
                                         const QString &extra, QTreeWidgetItem *item, QWidget *parent)
    : QWidget(parent)
    , item(item)
    , itemName(name)
    , itemDescription(description)
    , iconPath(iconPath)
    , extra(extra)
{
    qRegisterMetaType<QTreeWidgetItem *>();
    initUi();
    connect(radioButton, &QRadioButton::toggled, this,
            [this](bool checked) { emit signalToggled(this->item, checked); }, Qt::DirectConnection);
}

TreeItemRadioWidget::~TreeItemRadioWidget()
{
    qInfo() << "~TreeItemRadioWidget";
}

void TreeItemRadioWidget::initUi()
{
    setObjectName(QStringLiteral("TreeItemRadioWidget"));
    setAccessibleName(itemName);
    radioButton = new QRadioButton(this);
    radioButton->setObjectName(QStringLiteral("RadioButton"));
    radioButton->setAccessibleName(itemName);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 5);
    layout->setSpacing(0);
    layout->addWidget(radioButton);
    if (!iconPath.isEmpty()) {
        iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("IconLabel"));
        iconLabel->setAccessibleName(QStringLiteral("Icon"));
        iconLabel->setFixedSize(30, 30);
        iconLabel->setScaledContents(true);
        iconLabel->setPixmap(QPixmap(iconPath));
        layout->addWidget(iconLabel);
    }
    layout->addSpacing(10);

    titleLabel = new QLabel(itemName, this);
    titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    titleLabel->setAccessibleName(QStringLiteral("Title"));
    descLabel = new QLabel(itemDescription, this);
    descLabel->setObjectName(QStringLiteral("DescLabel"));
    descLabel->setAccessibleName(QStringLiteral("Description"));
    descLabel->setMinimumWidth(100);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(titleLabel);
    texts->addWidget(descLabel);
    layout->addLayout(texts);
    layout->addSpacing(20);
    layout->addStretch();
}

void TreeItemRadioWidget::setChecked(bool checked)
{
    radioButton->setChecked(checked);
}

bool TreeItemRadioWidget::isChecked() const
{
    return radioButton->isChecked();
}

void TreeItemRadioWidget::setButtonGroup(QButtonGroup *group)
{
    if (group)
        group->addButton(radioButton);
}

void TreeItemRadioWidget::paintEvent(QPaintEvent *event)
{
    elideRowLabels(titleLabel, itemName, descLabel, itemDescription, width());
    QWidget::paintEvent(event);
}
