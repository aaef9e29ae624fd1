#pragma once

// How the log dock shows and passes on one log line.

#include <QColor>
#include <QString>
#include <QTime>

namespace DevelopViews {
namespace LogLine {

// The text colour of a level (0 debug, 1 info, 2 warning, 3 error); an
// invalid colour for any other level, whose line keeps the colour of the
// line before it.
QColor colourOf(int level);

// "[hh:mm:ss] " + log.
QString stamped(const QString &log, const QTime &time);

// Hands log, unquoted, to the Qt message handler at the severity of level
// (debug, info, warning, critical). Other levels are not passed on; false
// then.
bool passToMessageHandler(const QString &log, int level);

}  // namespace LogLine
}  // namespace DevelopViews
