// The shared dialog frame: the Cancel/OK row and the style sheet loader.
#include "dialogbuttons.h"
#include "qtprinters.h"
#include "stylesheet.h"

#include <QDialog>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The row's items from left to right: "stretch", "gap N" or a button's name.
QStringList itemsOf(QHBoxLayout *row)
{
    // An item with a widget is listed by its object name. A spacer with a Fixed horizontal policy
    // is a gap of its hint width, and one with another policy counts as a stretch. An item that is
    // neither adds nothing.
    QStringList items;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem *item = row->itemAt(i);
        if (item->widget() != nullptr)
            items << item->widget()->objectName();
        else if (QSpacerItem *spacer = item->spacerItem())
            items << (spacer->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed
                          ? QStringLiteral("gap %1").arg(spacer->sizeHint().width())
                          : QStringLiteral("stretch"));
    }
    return items;
}

}  // namespace

TEST(DialogButtons, RowsAreLaidOutAsTheirShapeSays)
{
    // A gap of 0 must add no spacer at all, because itemsOf would list a fixed one as "gap 0". The
    // closing stretch belongs to the centred rows only.
    const struct {
        bool okFirst;
        bool centred;
        int gap;
        QStringList items;
    } cases[] = {
        {false, false, 0, {"stretch", "CancelButton", "OkButton"}},
        {false, false, 20, {"stretch", "CancelButton", "gap 20", "OkButton"}},
        {true, true, 0, {"stretch", "OkButton", "CancelButton", "stretch"}},
        {false, true, 20, {"stretch", "CancelButton", "gap 20", "OkButton", "stretch"}},
    };
    for (const auto &c : cases) {
        QDialog dialog;
        // okFirst() and centred() are called below for their effect on shape alone, so the setters
        // must change the object they are called on, not just return a changed copy.
        DialogButtons::Shape shape = DialogButtons::Shape().gap(c.gap);
        if (c.okFirst)
            shape.okFirst();
        if (c.centred)
            shape.centred();
        QToolButton *ok = nullptr;
        QToolButton *cancel = nullptr;
        // The row is not added to a layout here, so the unique_ptr frees it. Declared after the
        // dialog, it is destroyed first, while the buttons go with their parent dialog.
        std::unique_ptr<QHBoxLayout> row(DialogButtons::make(&dialog, &ok, &cancel, shape));
        EXPECT_EQ(itemsOf(row.get()), c.items);
        EXPECT_EQ(ok->parent(), &dialog);
        EXPECT_EQ(cancel->parent(), &dialog);
    }
}

TEST(DialogButtons, SpacingIsTheRowsOwnOnlyWhenGiven)
{
    QDialog dialog;
    auto *outer = new QVBoxLayout(&dialog);
    outer->setSpacing(7);
    QToolButton *ok = nullptr;
    QToolButton *cancel = nullptr;
    QHBoxLayout *inherited = DialogButtons::make(&dialog, &ok, &cancel);
    // A box layout without a spacing of its own asks its parent layout, so the 7 can be read only
    // once the row has been added to outer.
    outer->addLayout(inherited);
    EXPECT_EQ(inherited->spacing(), 7);
    // Zero counts as a given spacing and must not be taken for "unset", which would give 7 again.
    QHBoxLayout *own = DialogButtons::make(&dialog, &ok, &cancel, DialogButtons::Shape().spacing(0));
    outer->addLayout(own);
    EXPECT_EQ(own->spacing(), 0);
}

TEST(DialogButtons, ButtonsAreMadeLeftToRightSoTheTabOrderFollowsTheRow)
{
    for (const bool okFirst : {false, true}) {
        QDialog dialog;
        QPushButton *ok = nullptr;
        QPushButton *cancel = nullptr;
        std::unique_ptr<QHBoxLayout> row(DialogButtons::make(
            &dialog, &ok, &cancel, okFirst ? DialogButtons::Shape().okFirst() : DialogButtons::Shape()));
        // A new child widget joins the end of its window's focus chain, so the next widget after
        // the left button shows which one was made second.
        QPushButton *left = okFirst ? ok : cancel;
        QPushButton *right = okFirst ? cancel : ok;
        EXPECT_EQ(left->nextInFocusChain(), right) << okFirst;
    }
}

TEST(DialogButtons, TextsAreAlsoTheAccessibleNames)
{
    QToolButton ok;
    QToolButton cancel;
    DialogButtons::setTexts(&ok, QStringLiteral("确定"), &cancel, QStringLiteral("取消"));
    EXPECT_EQ(ok.text(), QStringLiteral("确定"));
    EXPECT_EQ(ok.accessibleName(), QStringLiteral("确定"));
    EXPECT_EQ(cancel.text(), QStringLiteral("取消"));
    EXPECT_EQ(cancel.accessibleName(), QStringLiteral("取消"));
}

TEST(StyleSheet, ApplySetsAReadableSheetAndKeepsTheStyleOtherwise)
{
    QWidget widget;
    widget.setStyleSheet(QStringLiteral("QWidget { color: red; }"));
    // The sheet is missing, so apply must return false and leave the red style in place.
    EXPECT_FALSE(StyleSheet::apply(&widget, QStringLiteral(":/qss/no_such_sheet.qss")));
    EXPECT_EQ(widget.styleSheet(), QStringLiteral("QWidget { color: red; }"));
    EXPECT_TRUE(StyleSheet::apply(&widget, QStringLiteral(":/qss/fileeditdlg.qss")));
    EXPECT_EQ(widget.styleSheet(), StyleSheet::read(QStringLiteral(":/qss/fileeditdlg.qss")));
    // The comparison above would also hold if both sides were empty, so this shows that a sheet
    // was really read.
    EXPECT_FALSE(widget.styleSheet().isEmpty());
}
