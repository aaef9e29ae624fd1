#pragma once

#include <QColor>

class QLineEdit;

// The placeholder of a field whose ground is base: a mid grey on the dark
// panels (the default), a darker grey on a light field. Either reads (at
// least 4.5:1 on the fields' grounds, 3:1 on a disabled field's) and reads as
// a hint, never as typed text.
QColor placeholderColour(const QColor &base = QColor(0x0b, 0x0b, 0x0b));

// Gives the field's placeholder that colour in every colour group and keeps
// it there: a style sheet that sets a field's text colour sets its
// placeholder to the same colour each time it polishes the field, so the
// colour is set again after every change of the field's palette.
void setPlaceholderColour(QLineEdit *edit);
// The same with a colour of the field's own instead of the shared one.
void setPlaceholderColour(QLineEdit *edit, const QColor &colour);

// The same for every text field of the application (line edits and
// multi-line text fields), now and later. The programs' main windows call it
// when they set their style sheet.
void keepPlaceholderColours();
