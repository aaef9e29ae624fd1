#pragma once

#include <QString>

class QWidget;

namespace StyleSheet {

// The style sheet resource at path, read whole as Latin-1 text up to the
// first NUL byte; a null text when it cannot be opened (the caller then
// keeps the default style).
QString read(const QString &path);

// Gives widget the sheet at path; a sheet that cannot be read leaves the
// widget's style as it is. True when the sheet was set.
bool apply(QWidget *widget, const QString &path);

// The same for the whole application (a main window's sheet, which its
// dialogs take too).
bool applyToApplication(const QString &path);

}  // namespace StyleSheet
