#pragma once

// The menu of a list row ("Edit", "Insert Before", "Insert After", a
// separator, "Delete", "Move Up", "Move Down") and its dispatch to the row
// actions, shared by the image editor's list editors and the production
// command tree of the develop view.

#include <QMetaType>

#include <functional>

class QWidget;

// The actions of a row's menu.
enum EItemMenuType : int {
    ItemMenuEdit = 0,
    ItemMenuInsertBefore = 1,
    ItemMenuInsertAfter = 2,
    ItemMenuDelete = 3,
    ItemMenuMoveUp = 4,
    ItemMenuMoveDown = 5,
};

Q_DECLARE_METATYPE(EItemMenuType)

namespace RowMenu {

// Runs the row menu at the mouse cursor and calls chosen with the action
// picked, if any.
void exec(QWidget *parent, const std::function<void(EItemMenuType)> &chosen);

}  // namespace RowMenu

// A list whose rows (of type Item) carry the row menu: the menu's action
// goes to the list's own action for the row. A list derives from its widget
// and from this (which is no QObject, so widgets of any kind can); its
// slot* functions are the list's slots.
template <typename Item>
class RowMenuDispatch
{
public:
    RowMenuDispatch() { qRegisterMetaType<EItemMenuType>(); }
    virtual ~RowMenuDispatch() = default;

    // The row's menu button was pressed.
    void slotItemMenuBtnClicked(Item *item)
    {
        RowMenu::exec(menuParent(), [this, item](EItemMenuType type) { slotItemMenuClicked(item, type); });
    }

    // Carries out the action on the row; nothing for an item without the
    // menu (null, foreign or a heading) or an action the menu does not have.
    void slotItemMenuClicked(Item *item, EItemMenuType type)
    {
        if (!hasRowMenu(item))
            return;
        switch (type) {
        case ItemMenuEdit:
            slotItemEditBtnClicked(item);
            break;
        case ItemMenuInsertBefore:
            slotItemInsertBeforeBtnClicked(item);
            break;
        case ItemMenuInsertAfter:
            slotItemInsertAfterBtnClicked(item);
            break;
        case ItemMenuDelete:
            slotItemDeleteBtnClicked(item);
            break;
        case ItemMenuMoveUp:
            slotItemMoveUpBtnClicked(item);
            break;
        case ItemMenuMoveDown:
            slotItemMoveDownBtnClicked(item);
            break;
        }
    }

    virtual void slotItemEditBtnClicked(Item *item) = 0;
    virtual void slotItemInsertBeforeBtnClicked(Item *item) = 0;
    virtual void slotItemInsertAfterBtnClicked(Item *item) = 0;
    virtual void slotItemDeleteBtnClicked(Item *item) = 0;
    virtual void slotItemMoveUpBtnClicked(Item *item) = 0;
    virtual void slotItemMoveDownBtnClicked(Item *item) = 0;

protected:
    virtual bool hasRowMenu(Item *item) const = 0;
    // The menu's parent: the list widget; null for a menu of its own.
    virtual QWidget *menuParent() { return nullptr; }
};
