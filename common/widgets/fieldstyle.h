#pragma once

#include <QColor>

class QLineEdit;

// The placeholder of a field on the dark panels (the command dialogs and the
// image editor): a pale grey that reads as a hint, never as typed text.
QColor placeholderColour();

// Gives the field's placeholder that colour in every colour group and keeps
// it there: a style sheet that sets a field's text colour sets its
// placeholder to the same colour each time it polishes the field, so the
// colour is set again after every change of the field's palette.
void setPlaceholderColour(QLineEdit *edit);
