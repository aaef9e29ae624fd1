/*
 * Stretches all columns first, then switches the leading and label columns to their contents'
 * width, leaving the fields to share the rest.
 */
#include "labelfieldcolumns.h"

#include <QHeaderView>
#include <QTableWidget>

void setLabelFieldColumns(QTableWidget *table, int leadingColumns)
{
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    for (int column = 0; column < table->columnCount(); ++column) {
        // With one leading column and two pairs, columns 0, 1 and 3 fit their contents while 2 and
        // 4 stretch. Only columns present at the call are set.
        if (column < leadingColumns || (column - leadingColumns) % 2 == 0)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}
