/*
 * Stateless helpers that turn a numeric level into a colour and a Qt message severity, and put a
 * time in front of a line.
 */
#include "logline.h"

#include <QtDebug>

namespace DevelopViews {
namespace LogLine {

QColor colourOf(int level)
{
    switch (level) {
    case 0:
        return QColor(200, 200, 200);
    case 1:
        return QColor(0, 255, 0);
    case 2:
        return QColor(240, 240, 50);
    case 3:
        return QColor(255, 0, 0);
    default:
        return QColor();
    }
}

QString stamped(const QString &log, const QTime &time)
{
    // At 09:05:07 the text "ready" becomes "[09:05:07] ready".
    return QLatin1Char('[') + time.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("] ") + log;
}

bool passToMessageHandler(const QString &log, int level)
{
    switch (level) {
    case 0:
        // noquote keeps QDebug from putting the string in quotes and escaping its special
        // characters.
        qDebug().noquote() << log;
        return true;
    case 1:
        qInfo().noquote() << log;
        return true;
    case 2:
        qWarning().noquote() << log;
        return true;
    case 3:
        qCritical().noquote() << log;
        return true;
    default:
        return false;
    }
}

}  // namespace LogLine
}  // namespace DevelopViews
