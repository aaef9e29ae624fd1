/*
 * Builds the row menu from a fixed table, runs it at the mouse cursor and hands the picked entry's
 * type to the callback. The menu lives on the stack and exec blocks until it closes, so the
 * callback runs before this function returns.
 */
#include "rowmenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>

namespace RowMenu {

void exec(QWidget *parent, const std::function<void(EItemMenuType)> &chosen)
{
    struct Entry {
        EItemMenuType type;
        const char *text;
        const char *icon;
    };
    // QT_TRANSLATE_NOOP only marks the texts for extraction. They are translated in the loop below
    // at each opening, so this static table still follows a language switch.
    static const Entry entries[] = {
        {ItemMenuEdit, QT_TRANSLATE_NOOP("RowMenu", "Edit"), ":/img/edit"},
        {ItemMenuInsertBefore, QT_TRANSLATE_NOOP("RowMenu", "Insert Before"), ":/img/menu_insert"},
        {ItemMenuInsertAfter, QT_TRANSLATE_NOOP("RowMenu", "Insert After"), ":/img/menu_insert"},
        {ItemMenuDelete, QT_TRANSLATE_NOOP("RowMenu", "Delete"), ":/img/trash"},
        {ItemMenuMoveUp, QT_TRANSLATE_NOOP("RowMenu", "Move Up"), ":/img/menu_arrow_up"},
        {ItemMenuMoveDown, QT_TRANSLATE_NOOP("RowMenu", "Move Down"), ":/img/menu_arrow_down"},
    };
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("ItemMenu"));
    menu.setAccessibleName(QCoreApplication::translate("RowMenu", "Settings"));
    for (const Entry &entry : entries) {
        if (entry.type == ItemMenuDelete)
            menu.addSeparator();
        QAction *action =
            menu.addAction(QIcon(QLatin1String(entry.icon)), QCoreApplication::translate("RowMenu", entry.text));
        // The type travels with the action as an int and is cast back after the pick, so the
        // dispatch depends on neither the text nor the position.
        action->setData(int(entry.type));
    }
    // exec returns null when the menu is dismissed without a pick, and chosen is then not called.
    if (QAction *picked = menu.exec(QCursor::pos()))
        chosen(static_cast<EItemMenuType>(picked->data().toInt()));
}

}  // namespace RowMenu
