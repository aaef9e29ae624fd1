#pragma once

// The parts the USB and the serial device tables share: the table's set-up,
// the cells of a new device row, a progress update and the status cell.

#include "devicetypes.h"

#include <QStringList>

class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace DeviceTable {

enum EColumn : int { ColumnName = 0, ColumnStep = 1, ColumnStatus = 2, ColumnProgress = 3 };

// Where the status value of a row is kept (column 2).
constexpr int StatusRole = Qt::UserRole + 1;

// Four columns, no grid, no sorting, alternating colours, not editable,
// whole rows; the header's sections fixed in place but column 2 stretching.
void setUp(QTableWidget *table, const QStringList &headers);

// Columns 1 to 3 of a new device row: 0/0, the status, an empty progress
// widget (a child of progressParent).
void fillNewRow(QTableWidget *table, int row, EDeviceStatusType status, QWidget *progressParent);

// Text, status value and (for a known status) colour of a status cell.
void updateItemStatus(QTableWidgetItem *item, const QString &text, EDeviceStatusType status);

// Command step, status and progress of row from a progress record.
void applyTaskInfo(QTableWidget *table, int row, const DownloadTaskInfo &taskInfo);

// The status texts of rows firstRow and on, again in the current language.
void retranslateStatuses(QTableWidget *table, int firstRow);

}  // namespace DeviceTable
