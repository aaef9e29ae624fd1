#include "labelfieldcolumns.h"

#include <QHeaderView>
#include <QTableWidget>

void setLabelFieldColumns(QTableWidget *table)
{
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    for (int column = 0; column < table->columnCount(); column += 2)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}
