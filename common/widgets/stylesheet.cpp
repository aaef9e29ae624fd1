/*
 * Reads a style sheet and sets it on one widget or on the whole application. Both setters go
 * through read and use its null text as the sign of failure, in which case they return false
 * before touching the current style.
 */
#include "stylesheet.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

namespace StyleSheet {

QString read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray content = file.readAll();
    // The NUL itself is dropped too; -1 means there is none and all bytes are kept.
    const int nul = content.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? content : content.left(nul));
}

bool apply(QWidget *widget, const QString &path)
{
    const QString sheet = read(path);
    if (sheet.isNull())
        return false;
    widget->setStyleSheet(sheet);
    return true;
}

bool applyToApplication(const QString &path)
{
    const QString sheet = read(path);
    if (sheet.isNull())
        return false;
    qApp->setStyleSheet(sheet);
    return true;
}

}  // namespace StyleSheet
