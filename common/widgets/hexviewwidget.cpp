/*
 * Shows the memory table and keeps the two halves of a row selected together. Start address, data
 * and reset calls are passed straight to the model, which tells the view what to repaint. The
 * selection handler works on the selection model directly and is triggered again by its own
 * change, so it has to stop once both cells are selected.
 */
#include "hexviewwidget.h"

#include "hexviewmodel.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

HexViewWidget::HexViewWidget(QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("HexViewWidget"));
    setAccessibleName(QStringLiteral("Memory contents"));
    hexViewModel = new HexViewModel(this);
    setModel(hexViewModel);
    // Taken after setModel, which gives the view a new selection model; a later setModel call
    // would leave this pointer and the connection below on the old one.
    selection = selectionModel();
    // Limits what the user can select; the twin cell is added through the selection model, which
    // this mode does not restrict.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    updateMinimumSectionSize();
    connect(selection, &QItemSelectionModel::selectionChanged, this, &HexViewWidget::slotSelectItemChanged);
}

void HexViewWidget::updateMinimumSectionSize()
{
    // The style's minimum section size is wider than a two-digit cell needs;
    // with it the 32 columns ran past the view's right edge at the develop
    // window's first size.
    horizontalHeader()->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("00")) + 6);
}

void HexViewWidget::changeEvent(QEvent *event)
{
    // The minimum is measured from the font and set explicitly, so it has to be recomputed when
    // the font or style changes.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateMinimumSectionSize();
    QTableView::changeEvent(event);
}

void HexViewWidget::setInitialInfo(const QString &startAddress, int length)
{
    hexViewModel->setHeaderInfo(startAddress, length);
}

void HexViewWidget::appendData(const QVector<unsigned char> &data, const QVector<unsigned int> &marks)
{
    hexViewModel->appendData(data, marks);
}

void HexViewWidget::clearData()
{
    hexViewModel->resetData();
}

// Selecting column 3 adds column 19 and the reverse. The select call emits selectionChanged and
// re-enters this slot; by then both cells are selected, so isSelected ends the recursion.
void HexViewWidget::slotSelectItemChanged()
{
    const QModelIndexList selected = selection->selectedIndexes();
    for (const QModelIndex &index : selected) {
        const int column = index.column();
        const int twinColumn = column < HexViewModel::kBytesPerRow ? column + HexViewModel::kBytesPerRow
                                                                    : column - HexViewModel::kBytesPerRow;
        const QModelIndex twin = hexViewModel->index(index.row(), twinColumn);
        // Select without a clear flag adds the twin and keeps the cell the user picked.
        if (twin.isValid() && !selection->isSelected(twin))
            selection->select(twin, QItemSelectionModel::Select);
    }
}
