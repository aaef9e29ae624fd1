#include "stagerowplan.h"

#include <QHash>

#include <algorithm>

namespace DevelopViews {

namespace {

// The positions, within values, of a longest strictly increasing
// subsequence of values (patience sorting, n log n).
QVector<int> longestIncreasingRun(const QVector<int> &values)
{
    QVector<int> tailValue;  // smallest last value of a run of each length
    QVector<int> tailAt;     // its position in values
    QVector<int> before(values.size(), -1);
    for (int i = 0; i < values.size(); ++i) {
        const int length = int(std::lower_bound(tailValue.cbegin(), tailValue.cend(), values.at(i)) - tailValue.cbegin());
        if (length > 0)
            before[i] = tailAt.at(length - 1);
        if (length == tailValue.size()) {
            tailValue.append(values.at(i));
            tailAt.append(i);
        } else {
            tailValue[length] = values.at(i);
            tailAt[length] = i;
        }
    }
    QVector<int> run(tailAt.size());
    for (int i = tailAt.isEmpty() ? -1 : tailAt.last(), k = run.size() - 1; i >= 0; i = before.at(i), --k)
        run[k] = i;
    return run;
}

}  // namespace

StageRowPlan planStageRows(const QVector<QString> &rowIds, const QVector<QString> &commandIds)
{
    StageRowPlan plan;
    plan.keptRow.fill(-1, commandIds.size());

    // Rows by id, in row order, so that repeated ids pair up in order.
    QHash<QString, QVector<int>> rowsById;
    rowsById.reserve(rowIds.size());
    for (int row = 0; row < rowIds.size(); ++row)
        rowsById[rowIds.at(row)].append(row);
    QHash<QString, int> taken;

    // The commands that have a row, with that row's index.
    QVector<int> commandOf;  // position in commandIds
    QVector<int> rowOf;      // index of the row it has
    for (int command = 0; command < commandIds.size(); ++command) {
        const auto rows = rowsById.constFind(commandIds.at(command));
        if (rows == rowsById.cend())
            continue;
        int &next = taken[commandIds.at(command)];
        if (next >= rows->size())
            continue;
        commandOf.append(command);
        rowOf.append(rows->at(next++));
    }

    // Of those, the longest run whose rows are already in order stays.
    QVector<bool> stays(rowIds.size(), false);
    for (int i : longestIncreasingRun(rowOf)) {
        plan.keptRow[commandOf.at(i)] = rowOf.at(i);
        stays[rowOf.at(i)] = true;
    }
    for (int row = rowIds.size() - 1; row >= 0; --row) {
        if (!stays.at(row))
            plan.removed.append(row);
    }
    for (int command = 0; command < commandIds.size(); ++command) {
        if (plan.keptRow.at(command) < 0)
            plan.added.append(command);
    }
    return plan;
}

}  // namespace DevelopViews
