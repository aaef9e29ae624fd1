#include "listrows.h"

#include "editoritemwidget.h"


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

}  // namespace ListRows
}  // namespace ImageEditor
