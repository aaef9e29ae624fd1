#pragma once

// What the editor's three list editors (commands container, DDR sequence,
// write-register map) do alike: the records and their multi-delete
// selection, the row menu's six actions, double click to edit, the dialog's
// answer and the multi-delete mode of the title bar. A list editor is its
// own widget and also a RecordListEditor over its record type and its view's
// item type; it keeps only what is its own: the rows' texts, its dialog and
// how an item maps to a row.
//
// The list editors derive from different widgets, so this is no QObject:
// its slot* functions are the list editors' slots, connected through
// lambdas with the list editor as the context.

#include "itemmenu.h"
#include "listrows.h"
#include "listtitlebar.h"
#include "rowmenu.h"

#include <QCheckBox>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QToolButton>

namespace ImageEditor {

template <typename Record, typename Item>
class RecordListEditor : public RowMenuDispatch<Item>
{
public:
    // The row menu's actions (RowMenuDispatch dispatches to them).
    void slotItemEditBtnClicked(Item *item) override
    {
        const int row = rowOf(item);
        if (row >= 0 && row < records.size())
            showCmdAddDlg(records.at(row), row);
    }

    void slotItemInsertBeforeBtnClicked(Item *item) override
    {
        const int row = rowOf(item);
        if (row >= 0)
            showCmdAddDlg(Record(), row);
    }

    void slotItemInsertAfterBtnClicked(Item *item) override
    {
        const int row = rowOf(item);
        if (row >= 0)
            showCmdAddDlg(Record(), row + 1);
    }

    void slotItemDeleteBtnClicked(Item *item) override
    {
        if (RecordList::removeAt(records, selectMap, rowOf(item)))
            reloadCmdData();
    }

    void slotItemMoveUpBtnClicked(Item *item) override
    {
        if (RecordList::moveUp(records, rowOf(item)))
            reloadCmdData();
    }

    void slotItemMoveDownBtnClicked(Item *item) override
    {
        if (RecordList::moveDown(records, rowOf(item)))
            reloadCmdData();
    }

    // The dialog's answer (see RecordList::update).
    void slotCmdUpdated(int insertIndex, const Record &record)
    {
        RecordList::update(records, insertIndex, record);
        reloadCmdData();
    }

    void slotMultiDeleteBtnClicked() { setMultiRemoveItemVisible(true); }

    // The ticks stay in the selection and on the rows.
    void slotMultiDelCancelBtnClicked() { setMultiRemoveItemVisible(false); }

    void slotSelectAllCBClicked() { ListRows::setSelected(rows(), titleBar->selectAllBox->isChecked()); }

    void slotItemCheckStateChanged(Item *item, int state)
    {
        if (item == nullptr)
            return;
        selectMap.insert(ListRows::idOf(item), state == Qt::Checked);
        updateAllSelectCBState();
    }

    void slotMultiDelOkBtnClicked()
    {
        RecordList::removeIds(records, selectMap, ListRows::selectedIds(rows()));
        reloadCmdData();
        setMultiRemoveItemVisible(false);
    }

protected:
    // The row of an item of the list editor's view; -1 for null or a
    // foreign item.
    virtual int rowOf(Item *item) const = 0;
    bool hasRowMenu(Item *item) const override { return rowOf(item) >= 0; }
    virtual QList<ListRows::Row> rows() const = 0;
    // Rebuilds the rows from the records (each through initRow).
    virtual void reloadCmdData() = 0;
    // Opens the record dialog, whose answer goes to slotCmdUpdated.
    virtual void showCmdAddDlg(const Record &record, int index) = 0;

    // Connects the title bar's multi-delete buttons and the view's double
    // click; owner is the list editor itself.
    template <typename View>
    void initListUi(ListTitleBar *bar, View *view, QObject *owner)
    {
        titleBar = bar;
        context = owner;
        QObject::connect(bar->multiDeleteButton, &QToolButton::clicked, owner,
                         [this] { slotMultiDeleteBtnClicked(); });
        QObject::connect(bar->confirmButton, &QToolButton::clicked, owner, [this] { slotMultiDelOkBtnClicked(); });
        QObject::connect(bar->cancelButton, &QToolButton::clicked, owner,
                         [this] { slotMultiDelCancelBtnClicked(); });
        QObject::connect(bar->selectAllBox, &QCheckBox::clicked, owner, [this] { slotSelectAllCBClicked(); });
        QObject::connect(view, &View::itemDoubleClicked, owner, [this](Item *item) { slotItemEditBtnClicked(item); });
    }

    // A new row of the record with identifier id: its stored tick, its
    // select box shown in multi-delete mode, its menu and its tick wired.
    template <typename RowWidget>
    void initRow(RowWidget *row, const QString &id)
    {
        if (selectMap.contains(id))
            row->setSelected(selectMap.value(id));
        row->setSelectVisible(titleBar->isMultiRemoveMode());
        QObject::connect(row, &RowWidget::signalMenuBtnClicked, context,
                         [this](Item *item) { this->slotItemMenuBtnClicked(item); });
        QObject::connect(row, &RowWidget::signalCheckStateChanged, context,
                         [this](Item *item, int state) { slotItemCheckStateChanged(item, state); });
    }

    void setMultiRemoveItemVisible(bool on)
    {
        titleBar->setMultiRemoveVisible(on);
        ListRows::setSelectVisible(rows(), on);
    }

    // The select-all box is ticked when every row is (also with no row).
    void updateAllSelectCBState() { titleBar->selectAllBox->setChecked(ListRows::allSelected(rows())); }

    QList<Record> records;
    QMap<QString, bool> selectMap;  // record identifier to its tick for deletion
    ListTitleBar *titleBar = nullptr;

private:
    QObject *context = nullptr;
};

}  // namespace ImageEditor
