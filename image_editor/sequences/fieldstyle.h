#pragma once

class QLineEdit;

namespace ImageEditor {

// Placeholders of the editors' fields in a pale grey on the dark pages.
void setPlaceholderColour(QLineEdit *edit);

}  // namespace ImageEditor
