#pragma once

// The one pattern of the editor's three list editors (commands container,
// DDR sequence, write-register map): records in a QList, each with a fresh
// identifier, rows rebuilt from the records after every change, a row menu of
// six actions (rowmenu.h) and a multi-delete mode. The record operations are
// plain templates over any record with an `id`, so they are tested once for
// all.

#include "rowmenu.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace ImageEditor {

namespace RecordList {

// What a dialog hands back for an index: the record of the same identifier
// at that index is replaced in place; another record is inserted before it;
// an index outside the list appends.
template <typename Record>
void update(QList<Record> &records, int index, const Record &record)
{
    if (index >= 0 && index < records.size()) {
        if (records.at(index).id == record.id)
            records[index] = record;
        else
            records.insert(index, record);
        return;
    }
    records.append(record);
}

// False (and nothing moved) at the top, at the bottom or outside the list.
template <typename Record>
bool moveUp(QList<Record> &records, int index)
{
    if (index <= 0 || index >= records.size())
        return false;
    records.move(index, index - 1);
    return true;
}

template <typename Record>
bool moveDown(QList<Record> &records, int index)
{
    if (index < 0 || index + 1 >= records.size())
        return false;
    records.move(index, index + 1);
    return true;
}

// Removes the record at index and its selection; false outside the list.
template <typename Record>
bool removeAt(QList<Record> &records, QMap<QString, bool> &selectMap, int index)
{
    if (index < 0 || index >= records.size())
        return false;
    selectMap.remove(records.at(index).id);
    records.removeAt(index);
    return true;
}

// Multi-delete: for every identifier, the last record that carries it, and
// its selection.
template <typename Record>
void removeIds(QList<Record> &records, QMap<QString, bool> &selectMap, const QStringList &ids)
{
    for (const QString &id : ids) {
        for (int i = records.size() - 1; i >= 0; --i) {
            if (records.at(i).id == id) {
                records.removeAt(i);
                break;
            }
        }
        selectMap.remove(id);
    }
}

template <typename Record>
int indexOf(const QList<Record> &records, const QString &id)
{
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i).id == id)
            return i;
    }
    return -1;
}

}  // namespace RecordList

}  // namespace ImageEditor
