#pragma once

// The form of the reset command, shared by the programming tool's reset panel
// and the image editor's reset editor: a "Reset Type: " caption beside the
// reset type combo box, whose items keep their names in every language.

class QComboBox;
class QWidget;

namespace CmdResetForm {

// Lays the caption and the combo box out on the content widget; returns the
// combo box.
QComboBox *initUi(QWidget *contentWidget);
// "Default reset" (0), "Hot reset" (1), "Cold reset" (2); the first is current.
void initStatus(QComboBox *resetTypeCombo);

}  // namespace CmdResetForm
