/*
 * Forwards the clicks and check changes of the controls inherited from ItemWidget as signals that
 * add the tree item, so one receiver can serve many rows.
 */
#include "treeitemwidget.h"

#include <QCheckBox>
#include <QToolButton>

TreeItemWidget::TreeItemWidget(const QString &name, const QString &description, const QString &iconPath,
                               bool withRefresh, QTreeWidgetItem *item, QWidget *parent)
    : ItemWidget(name, description, iconPath, withRefresh, parent)
    , item(item)
{
    qRegisterMetaType<QTreeWidgetItem *>();
    connectSignals();
}

void TreeItemWidget::connectSignals()
{
    connect(menuButton, &QToolButton::clicked, this, [this] { emit signalMenuBtnClicked(item); });
    connect(selectCheckBox, &QCheckBox::stateChanged, this,
            [this](int state) { emit signalCheckStateChanged(item, state); });
    // The refresh button is optional; connecting without this test would pass a null sender when
    // the row has none.
    if (refreshButton)
        connect(refreshButton, &QToolButton::clicked, this, [this] { emit signalRefreshBtnClicked(item); });
}
