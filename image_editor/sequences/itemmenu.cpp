/*
 * Builds a six-entry popup menu from a fixed table, shows it at the mouse cursor and blocks until
 * it closes. The type of the picked entry travels as the action's integer data and is handed to
 * the callback, which runs before exec returns. A menu dismissed without a choice calls nothing.
 */
#include "itemmenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>

namespace ImageEditor {
namespace ItemMenu {

void exec(const std::function<void(EItemMenuType)> &chosen)
{
    struct Entry {
        EItemMenuType type;
        const char *text;
        const char *icon;
    };
    // QT_TRANSLATE_NOOP only marks the texts for extraction and leaves them untranslated, so this
    // static table can outlive a language change. The translation is looked up on each call below,
    // under the same context string.
    static const Entry entries[] = {
        {ItemMenuEdit, QT_TRANSLATE_NOOP("ImageEditor::ItemMenu", "Edit"), ":/img/edit"},
        {ItemMenuInsertBefore, QT_TRANSLATE_NOOP("ImageEditor::ItemMenu", "Insert Before"), ":/img/menu_insert"},
        {ItemMenuInsertAfter, QT_TRANSLATE_NOOP("ImageEditor::ItemMenu", "Insert After"), ":/img/menu_insert"},
        {ItemMenuDelete, QT_TRANSLATE_NOOP("ImageEditor::ItemMenu", "Delete"), ":/img/trash"},
        {ItemMenuMoveUp, QT_TRANSLATE_NOOP("ImageEditor::ItemMenu", "Move Up"), ":/img/menu_arrow_up"},
        {ItemMenuMoveDown, QT_TRANSLATE_NOOP("ImageEditor::ItemMenu", "Move Down"), ":/img/menu_arrow_down"},
    };
    QMenu menu;
    menu.setObjectName(QStringLiteral("ItemMenu"));
    for (const Entry &entry : entries) {
        if (entry.type == ItemMenuDelete)
            menu.addSeparator();
        QAction *action =
            menu.addAction(QIcon(QLatin1String(entry.icon)),
                           QCoreApplication::translate("ImageEditor::ItemMenu", entry.text));
        action->setData(int(entry.type));
    }
    if (QAction *picked = menu.exec(QCursor::pos()))
        chosen(static_cast<EItemMenuType>(picked->data().toInt()));
}

}  // namespace ItemMenu
}  // namespace ImageEditor
