#pragma once

class QTableWidget;

// A table of label and field pairs (label, field, label, field, ...): each
// label column takes the width of its longest text, so no label is cut, and
// the field columns share what is left of the table's width. The first
// leadingColumns columns, before the pairs, take their contents' width too.
void setLabelFieldColumns(QTableWidget *table, int leadingColumns = 0);
