#pragma once

// The Cancel and OK buttons at the foot of the programs' dialogs, made and
// laid out in one place; a dialog adds only its content, places the row and
// connects the buttons. The buttons are named "OkButton" and "CancelButton",
// which the dialogs' style sheets and tests know them by.

#include <QHBoxLayout>
#include <QString>

class QAbstractButton;
class QWidget;

namespace DialogButtons {

// How a dialog lays out its row, so each keeps the look it was drawn with:
// by default Cancel, then OK, at the right, spaced as the enclosing layout
// spaces its items; e.g. Shape().centred().spacing(20).
struct Shape {
    bool isOkFirst = false;  // OK left of Cancel
    bool isCentred = false;  // a stretch on both sides
    int rowSpacing = -1;     // -1: the enclosing layout's
    int buttonGap = 0;       // extra space between the two buttons

    Shape &okFirst()
    {
        isOkFirst = true;
        return *this;
    }
    Shape &centred()
    {
        isCentred = true;
        return *this;
    }
    Shape &spacing(int pixels)
    {
        rowSpacing = pixels;
        return *this;
    }
    Shape &gap(int pixels)
    {
        buttonGap = pixels;
        return *this;
    }
};

// Lays ok and cancel out in a new row as shape says.
QHBoxLayout *layOut(QAbstractButton *ok, QAbstractButton *cancel, const Shape &shape);

// Makes the two buttons (QToolButton or QPushButton) as children of dialog
// into *ok and *cancel, and returns their row, laid out as shape says, for
// the dialog to place. They are made from left to right, so the tab order
// (and the dialog's choice of a default push button) follows the row.
template <typename Button>
QHBoxLayout *make(QWidget *dialog, Button **ok, Button **cancel, const Shape &shape = Shape())
{
    Button *first = new Button(dialog);
    Button *second = new Button(dialog);
    *ok = shape.isOkFirst ? first : second;
    *cancel = shape.isOkFirst ? second : first;
    (*ok)->setObjectName(QStringLiteral("OkButton"));
    (*cancel)->setObjectName(QStringLiteral("CancelButton"));
    return layOut(*ok, *cancel, shape);
}

// Gives both buttons their texts, each also its accessible name (the
// dialog's retranslateUi passes its own translations).
void setTexts(QAbstractButton *ok, const QString &okText, QAbstractButton *cancel, const QString &cancelText);

}  // namespace DialogButtons
