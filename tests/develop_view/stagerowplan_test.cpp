// How the rows of a stage follow its command list: which rows stay, which
// go and which commands get a row anew, for every kind of change the lists
// see.
#include "batchproduct/stagerowplan.h"

#include "qtprinters.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using DevelopViews::planStageRows;
using DevelopViews::StageRowPlan;

QVector<QString> ids(const QString &text)
{
    QVector<QString> out;
    for (const QString &id : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.append(id);
    return out;
}

// The rows after the plan is carried out as the tab carries it out: each
// row is its command's id, "+" before the id of a row made anew.
QStringList carriedOut(const QVector<QString> &rows, const QVector<QString> &commands, const StageRowPlan &plan)
{
    QStringList out;
    for (const QString &id : rows)
        out << id;
    for (int row : plan.removed)
        out.removeAt(row);
    for (int command : plan.added)
        out.insert(command, QStringLiteral("+") + commands.at(command));
    return out;
}

struct Case {
    const char *label;
    const char *rows;
    const char *commands;
    const char *after;  // rows after the plan
};

TEST(StageRowPlan, EachChangeMakesOnlyTheRowsItNeeds)
{
    const Case cases[] = {
        {"nothing changed (also an edit in place)", "a b c", "a b c", "a b c"},
        {"insert before the first", "a b c", "n a b c", "+n a b c"},
        {"insert after one", "a b c", "a n b c", "a +n b c"},
        {"append (Sync)", "a b", "a b x y", "a b +x +y"},
        {"delete", "a b c", "a c", "a c"},
        {"delete several", "a b c d e", "b d", "b d"},
        // Two neighbours swap places: either is the one made anew.
        {"move down one", "a b c", "a c b", "a +c b"},
        {"move the last to the front", "a b c d", "d a b c", "+d a b c"},
        {"move the first to the end", "a b c d", "b c d a", "b c d +a"},
        {"every id new (the file read again)", "a b", "x y z", "+x +y +z"},
        {"emptied", "a b", "", ""},
        {"filled", "", "a b", "+a +b"},
        {"moved into the stage and another gone", "a b c", "z a c", "+z a c"},
        {"repeated ids pair up in order", "d d a", "d a d", "d +a d"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QVector<QString> rows = ids(QString::fromLatin1(c.rows));
        const QVector<QString> commands = ids(QString::fromLatin1(c.commands));
        const StageRowPlan plan = planStageRows(rows, commands);
        EXPECT_EQ(carriedOut(rows, commands, plan).join(QLatin1Char(' ')), QString::fromLatin1(c.after));
        EXPECT_EQ(plan.isIdentity(), QByteArray(c.rows) == QByteArray(c.commands));

        // Every command not made anew is shown by a row of its id, the rows
        // kept in the order they had.
        ASSERT_EQ(plan.keptRow.size(), commands.size());
        int previous = -1;
        for (int command = 0; command < commands.size(); ++command) {
            const int row = plan.keptRow.at(command);
            EXPECT_EQ(row < 0, plan.added.contains(command));
            if (row < 0)
                continue;
            EXPECT_EQ(rows.at(row), commands.at(command));
            EXPECT_GT(row, previous);
            previous = row;
        }
        EXPECT_TRUE(std::is_sorted(plan.added.cbegin(), plan.added.cend()));
        EXPECT_TRUE(std::is_sorted(plan.removed.crbegin(), plan.removed.crend()));
    }
}

// A list at the bound whose every row stays, or whose rows all go, is
// planned in one pass (the tab plans both stages after every edit).
TEST(StageRowPlan, AFullStageKeepsEveryRowOrReplacesThemAll)
{
    QVector<QString> rows;
    QVector<QString> fresh;
    for (int i = 0; i < 4096; ++i) {
        rows.append(QStringLiteral("r%1").arg(i));
        fresh.append(QStringLiteral("f%1").arg(i));
    }
    QVector<QString> appended = rows;
    appended.append(QStringLiteral("n"));
    const StageRowPlan append = planStageRows(rows, appended);
    EXPECT_TRUE(append.removed.isEmpty());
    EXPECT_EQ(append.added, QVector<int>{4096});

    const StageRowPlan replace = planStageRows(rows, fresh);
    EXPECT_EQ(replace.removed.size(), 4096);
    EXPECT_EQ(replace.added.size(), 4096);
}

}  // namespace
