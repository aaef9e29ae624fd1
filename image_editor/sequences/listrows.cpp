/*
 * Turns a list widget, or the top level of a tree, into pairs of record identifier and row widget,
 * and runs the multi-delete operations over those pairs. The pairs hold plain pointers to widgets
 * that the view owns, so they have to be gathered afresh after the view is rebuilt. Ticks are read
 * from the row widgets, not from the records.
 */
#include "listrows.h"

#include "editoritemwidget.h"

#include <QListWidget>
#include <QTreeWidget>

namespace ImageEditor {
namespace ListRows {

void setSelectVisible(const QList<Row> &rows, bool visible)
{
    for (const Row &row : rows)
        row.widget->setSelectVisible(visible);
}

void setSelected(const QList<Row> &rows, bool selected)
{
    for (const Row &row : rows)
        row.widget->setSelected(selected);
}

bool allSelected(const QList<Row> &rows)
{
    for (const Row &row : rows) {
        if (!row.widget->isSelected())
            return false;
    }
    return true;
}

QStringList selectedIds(const QList<Row> &rows)
{
    QStringList ids;
    for (const Row &row : rows) {
        if (row.widget->isSelected())
            ids << row.id;
    }
    return ids;
}

QList<Row> of(const QListWidget *list)
{
    QList<Row> rows;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        // The cast gives null for an item without a widget and for a widget of another class, so
        // an index into the result can differ from the item's row.
        if (auto *row = qobject_cast<ItemWidget *>(list->itemWidget(item)))
            rows.append({idOf(item), row});
    }
    return rows;
}

QList<Row> of(const QTreeWidget *tree)
{
    QList<Row> rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (auto *row = qobject_cast<ItemWidget *>(tree->itemWidget(item, 0)))
            rows.append({idOf(item), row});
    }
    return rows;
}

QString idOf(const QListWidgetItem *item)
{
    return item->data(Qt::UserRole).toString();
}

QString idOf(const QTreeWidgetItem *item)
{
    return item->data(0, Qt::UserRole).toString();
}

}  // namespace ListRows
}  // namespace ImageEditor
