#pragma once

// How the rows of one stage follow its command list with the fewest rows
// made anew, apart from any widget. A row shows one command, known by its
// id. The rows whose commands are still in the stage and keep their order
// among themselves (the longest such run) stay as they are; every other row
// goes, and every command without a staying row gets a new one. So an
// insert, a delete, an edit in place or an append touches only the rows it
// changes, a command moved within the stage is the one row made anew, and a
// list read afresh from a file (every id new) replaces every row.
//
// Ids repeated within a list are matched in order: the first row with an id
// shows the first command with it, and so on.

#include <QString>
#include <QVector>

namespace DevelopViews {

struct StageRowPlan
{
    // Indices of the rows that go, from the last to the first: taking each
    // away in this order leaves the indices of those still to go as they
    // are.
    QVector<int> removed;
    // Indices in the list of the commands that get a new row, from the
    // first to the last: after the removals, inserting each at its index
    // puts every row where its command is.
    QVector<int> added;
    // For each command of the list, the index (among the rows as they were)
    // of the row that stays to show it; -1 for a command that gets a new
    // row.
    QVector<int> keptRow;

    // Whether the rows stay as they are, every command in its row.
    bool isIdentity() const { return removed.isEmpty() && added.isEmpty(); }
};

// rowIds: the ids of the rows as shown, in order; commandIds: the ids of the
// stage's commands, in order. Time in n log n.
StageRowPlan planStageRows(const QVector<QString> &rowIds, const QVector<QString> &commandIds);

}  // namespace DevelopViews
