#pragma once

// Drop-down lists inside the programs' editors and dialogs ignore the mouse
// wheel: a turn meant to scroll a tab, a table or a dialog never changes a
// choice under the pointer (a memory type, a field of a configuration word).
// One filter object serves every list its owner hands it.

#include <QObject>

class QComboBox;

class ComboWheelFilter : public QObject
{
    Q_OBJECT
public:
    explicit ComboWheelFilter(QObject *parent);

    // From now on the wheel events aimed at combo are swallowed.
    void watch(QComboBox *combo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
