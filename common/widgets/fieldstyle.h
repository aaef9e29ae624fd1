#pragma once

#include <QColor>

class QLineEdit;

// The placeholder of a field whose ground is base: a pale grey on the dark
// panels (the default), a mid grey on a light field. Either reads as a hint,
// never as typed text.
QColor placeholderColour(const QColor &base = QColor(0x0b, 0x0b, 0x0b));

// Gives the field's placeholder that colour in every colour group and keeps
// it there: a style sheet that sets a field's text colour sets its
// placeholder to the same colour each time it polishes the field, so the
// colour is set again after every change of the field's palette.
void setPlaceholderColour(QLineEdit *edit);

// The same for every text field of the application (line edits and
// multi-line text fields), now and later. The programs' main windows call it
// when they set their style sheet.
void keepPlaceholderColours();
