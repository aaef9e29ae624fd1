// The row menu and its dispatch, shared by the editor's list editors and the
// production command tree.
#include "qtprinters.h"
#include "rowmenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Row{7} sets just the number and keeps the menu; Row{1, false} is a row without one.
struct Row {
    int number = 0;
    bool hasMenu = true;
};

// A list that writes down every row action it is asked for.
class RecordingList : public QWidget, public RowMenuDispatch<Row>
{
public:
    // One entry per action, such as "edit 7", in the order they arrive.
    QStringList calls;

    void slotItemEditBtnClicked(Row *row) override { note("edit", row); }
    void slotItemInsertBeforeBtnClicked(Row *row) override { note("insert before", row); }
    void slotItemInsertAfterBtnClicked(Row *row) override { note("insert after", row); }
    void slotItemDeleteBtnClicked(Row *row) override { note("delete", row); }
    void slotItemMoveUpBtnClicked(Row *row) override { note("move up", row); }
    void slotItemMoveDownBtnClicked(Row *row) override { note("move down", row); }

protected:
    // The null check comes first, so the row is not read when there is none. This answer decides
    // whether a menu action goes through.
    bool hasRowMenu(Row *row) const override { return row != nullptr && row->hasMenu; }
    // Becomes the parent of the popup menu, which the last test checks.
    QWidget *menuParent() override { return this; }

private:
    void note(const QString &action, const Row *row) { calls << action + QStringLiteral(" %1").arg(row->number); }
};

}  // namespace

TEST(RowMenu, EachActionGoesToTheListsActionForThatRow)
{
    const struct {
        EItemMenuType type;
        const char *call;
    } cases[] = {
        {ItemMenuEdit, "edit 7"},
        {ItemMenuInsertBefore, "insert before 7"},
        {ItemMenuInsertAfter, "insert after 7"},
        {ItemMenuDelete, "delete 7"},
        {ItemMenuMoveUp, "move up 7"},
        {ItemMenuMoveDown, "move down 7"},
    };
    for (const auto &c : cases) {
        // A new list for each case, so calls must hold exactly the one expected entry: a second
        // action set off by the same click would fail too.
        RecordingList list;
        Row row{7};
        list.slotItemMenuClicked(&row, c.type);
        EXPECT_EQ(list.calls, QStringList{QString::fromLatin1(c.call)}) << c.call;
    }
}

TEST(RowMenu, RowsWithoutTheMenuAndUnknownActionsDoNothing)
{
    RecordingList list;
    // A row that exists but refuses the menu, next to the null row tried first. Both are asked to
    // delete, which would show up in calls.
    Row heading{1, false};
    Row row{2};
    list.slotItemMenuClicked(nullptr, ItemMenuDelete);
    list.slotItemMenuClicked(&heading, ItemMenuDelete);
    // The casts make values that match no action, one above and one below. The row itself does
    // have a menu, so it is the value that must be turned down.
    list.slotItemMenuClicked(&row, static_cast<EItemMenuType>(6));
    list.slotItemMenuClicked(&row, static_cast<EItemMenuType>(-1));
    EXPECT_TRUE(list.calls.isEmpty()) << list.calls.join(", ").toStdString();
}

TEST(RowMenu, TheMenuListsTheActionsAndThePickedOneReachesTheRow)
{
    RecordingList list;
    Row row{3};
    QStringList shown;
    QString name;
    QWidget *parent = nullptr;
    // The menu runs its own event loop: read it and pick "Move Down" from
    // inside that loop.
    QTimer::singleShot(0, &list, [&] {
        // The menu is made inside slotItemMenuBtnClicked, so the open popup is the way to get hold
        // of it.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        name = menu->objectName() + QLatin1Char('/') + menu->accessibleName();
        parent = menu->parentWidget();
        QAction *moveDown = nullptr;
        for (QAction *action : menu->actions()) {
            // Separators are noted as "-", so the comparison below covers the grouping as well as
            // the order.
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->text() == QLatin1String("Move Down"))
                moveDown = action;
        }
        ASSERT_NE(moveDown, nullptr);
        // Return triggers the active action and closes the menu, as it would for a user at the
        // keyboard. That ends the menu's loop and lets the call below return.
        menu->setActiveAction(moveDown);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Returns after the menu has closed. The timer must be set before this call, and the locals it
    // captures by reference are filled in by the time they are checked.
    list.slotItemMenuBtnClicked(&row);
    EXPECT_EQ(name, QStringLiteral("ItemMenu/Settings"));
    EXPECT_EQ(parent, &list);
    EXPECT_EQ(shown, QStringList({"Edit", "Insert Before", "Insert After", "-", "Delete", "Move Up", "Move Down"}));
    EXPECT_EQ(list.calls, QStringList{"move down 3"});
}
