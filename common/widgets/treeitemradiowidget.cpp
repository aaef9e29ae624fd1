/*
 * Wraps a radio button in a row card and reports its toggles together with the tree item given at
 * construction. The button holds the checked state, so setChecked, isChecked and the group all act
 * on it directly.
 */
#include "treeitemradiowidget.h"

#include "itemwidget.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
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
    // Comes after initUi, which creates the button. The connection is direct, so signalToggled has
    // been emitted by the time a setChecked that changes the state returns.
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
    // The holder's sheet draws the card's border (the line between rows).
    setAttribute(Qt::WA_StyledBackground);
    setAccessibleName(itemName);
    radioButton = new QRadioButton(this);
    radioButton->setObjectName(QStringLiteral("RadioButton"));
    radioButton->setAccessibleName(itemName);

    buildRowCard(this, radioButton, iconPath, 30, itemName, itemDescription, titleLabel, descLabel);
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
    // A null group leaves the row ungrouped. In an exclusive group, the QButtonGroup default,
    // checking one row unchecks the previous one, and both rows emit signalToggled.
    if (group)
        group->addButton(radioButton);
}

void TreeItemRadioWidget::paintEvent(QPaintEvent *event)
{
    elideRowLabels(titleLabel, itemName, descLabel, itemDescription);
    QWidget::paintEvent(event);
}
