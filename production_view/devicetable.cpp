/*
 * Gives both device tables the same layout and row contents. setUp() runs before rows are added;
 * fillNewRow() then fills columns 1 to 3 of a row the caller has inserted, and applyTaskInfo()
 * changes those cells later. Status cells go through updateItemStatus(), which stores the numeric
 * status next to the text so that retranslateStatuses() can rebuild the text in another language.
 */
#include "devicetable.h"

#include "devicerowformat.h"
#include "progresswidget.h"

#include <QHeaderView>
#include <QTableWidget>

namespace DeviceTable {

void setUp(QTableWidget *table, const QStringList &headers)
{
    table->setColumnCount(4);
    table->setShowGrid(false);
    table->setGridStyle(Qt::NoPen);
    // Rows stay in insertion order, which the serial table relies on to keep "Add New" at row 0.
    table->setSortingEnabled(false);
    table->setAlternatingRowColors(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setHorizontalHeaderLabels(headers);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Has to follow the call above, which sets the mode of all sections and would overwrite this
    // one.
    header->setSectionResizeMode(ColumnStatus, QHeaderView::Stretch);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setMinimumSectionSize(150);
    table->verticalHeader()->hide();
}

void fillNewRow(QTableWidget *table, int row, EDeviceStatusType status, QWidget *progressParent)
{
    auto *step = new QTableWidgetItem(DeviceRowFormat::commandStepText(0, 0));
    step->setTextAlignment(Qt::AlignCenter);
    table->setItem(row, ColumnStep, step);

    auto *statusItem = new QTableWidgetItem();
    statusItem->setTextAlignment(Qt::AlignCenter);
    updateItemStatus(statusItem, DeviceRowFormat::statusText(status), status);
    table->setItem(row, ColumnStatus, statusItem);

    auto *progress = new ProgressWidget(progressParent);
    progress->setValue(0.0);
    table->setCellWidget(row, ColumnProgress, progress);
}

// For an unknown status the text becomes empty and the previous colour stays.
void updateItemStatus(QTableWidgetItem *item, const QString &text, EDeviceStatusType status)
{
    if (item == nullptr)
        return;
    item->setText(text);
    item->setData(StatusRole, static_cast<int>(status));
    QColor colour;
    if (DeviceRowFormat::statusColour(status, &colour))
        item->setForeground(QBrush(colour));
}

// A row outside the table, such as the -1 of an item that is in no table, is ignored, and missing
// cells are skipped. Command 2 of 5 with progress 30 of 120 shows "2/5" and 25 percent.
void applyTaskInfo(QTableWidget *table, int row, const DownloadTaskInfo &taskInfo)
{
    if (row < 0 || row >= table->rowCount())
        return;
    if (QTableWidgetItem *step = table->item(row, ColumnStep))
        step->setText(DeviceRowFormat::commandStepText(taskInfo.commandIndex, taskInfo.commandCount));
    const auto status = static_cast<EDeviceStatusType>(taskInfo.status);
    updateItemStatus(table->item(row, ColumnStatus), DeviceRowFormat::statusText(status), status);
    if (auto *progress = qobject_cast<ProgressWidget *>(table->cellWidget(row, ColumnProgress)))
        progress->setValue(DeviceRowFormat::progressPercent(taskInfo.progress, taskInfo.total));
}

void retranslateStatuses(QTableWidget *table, int firstRow)
{
    for (int row = firstRow; row < table->rowCount(); ++row) {
        QTableWidgetItem *item = table->item(row, ColumnStatus);
        if (item == nullptr)
            continue;
        const auto status = static_cast<EDeviceStatusType>(item->data(StatusRole).toInt());
        updateItemStatus(item, DeviceRowFormat::statusText(status), status);
    }
}

}  // namespace DeviceTable
