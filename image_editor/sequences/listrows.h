#pragma once

// The rows of a list editor as its multi-delete mode sees them: each row's
// record identifier and its row widget. The three list editors (a list
// widget or a tree) hand their rows over and share the rest.

#include <QList>
#include <QString>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

namespace ImageEditor {

class ItemWidget;

namespace ListRows {

struct Row {
    QString id;
    ItemWidget *widget = nullptr;
};

void setSelectVisible(const QList<Row> &rows, bool visible);
void setSelected(const QList<Row> &rows, bool selected);
// True also when there are no rows.
bool allSelected(const QList<Row> &rows);
QStringList selectedIds(const QList<Row> &rows);

// The rows of a list widget, or of a tree's top level, in order; an item
// without a row widget is left out.
QList<Row> of(const QListWidget *list);
QList<Row> of(const QTreeWidget *tree);
// The record identifier an item carries (Qt::UserRole, column 0 in a tree).
QString idOf(const QListWidgetItem *item);
QString idOf(const QTreeWidgetItem *item);

}  // namespace ListRows

}  // namespace ImageEditor
