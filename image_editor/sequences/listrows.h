#pragma once

// The rows of a list editor as its multi-delete mode sees them: each row's
// record identifier and its row widget. The three list editors (a list
// widget or a tree) hand their rows over and share the rest.

#include <QList>
#include <QString>
#include <QStringList>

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

}  // namespace ListRows

}  // namespace ImageEditor
