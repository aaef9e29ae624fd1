#pragma once

#include <QString>

namespace StyleSheet {

// The style sheet resource at path, read whole as Latin-1 text up to the
// first NUL byte; a null text when it cannot be opened (the caller then
// keeps the default style).
QString read(const QString &path);

}  // namespace StyleSheet
