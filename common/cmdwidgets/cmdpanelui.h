#pragma once

// Small builders the panels share, so that every label, field and grid looks
// and is named alike.

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace CmdPanelUi {

// A "DescLabel" label.
QLabel *label(QWidget *parent, const QString &text);
// The label's text without its trailing ": ", as a control's accessible name.
QString accessibleNameOf(const QString &labelText);
// A line edit with placeholder (in the shared placeholder colour) and, when
// pattern is not empty, a validator.
QLineEdit *lineEdit(QWidget *parent, const QString &objectName, const QString &accessibleName,
                    const QString &placeholder, const QString &pattern);
// Replaces the field's validator; the text in the field stays as it is.
void setPattern(QLineEdit *edit, const QString &pattern);
// The content widget of a panel: a child placed alone in a vertical layout
// without margins or spacing on the panel. The dialogs show and hide a panel
// through it.
QWidget *contentWidget(QWidget *panel);
// A grid on the content widget, margins 0.
QGridLayout *grid(QWidget *contentWidget);

}  // namespace CmdPanelUi
