#pragma once

#include "treeitemmetatype.h"

#include "itemwidget.h"


// The row card bound to a tree item (the command tree of the batch tab); every
// signal carries the item.
class TreeItemWidget : public ItemWidget
{
    Q_OBJECT
public:
    TreeItemWidget(const QString &name, const QString &description, const QString &iconPath, bool withRefresh,
                   QTreeWidgetItem *item, QWidget *parent = nullptr);

    QTreeWidgetItem *treeItem() const { return item; }

signals:
    void signalMenuBtnClicked(QTreeWidgetItem *item);
    void signalCheckStateChanged(QTreeWidgetItem *item, int state);
    void signalRefreshBtnClicked(QTreeWidgetItem *item);

private:
    void connectSignals();

    QTreeWidgetItem *item = nullptr;  // not owned
};
