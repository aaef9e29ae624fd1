#include "stylesheet.h"

#include <QFile>

namespace StyleSheet {

QString read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray content = file.readAll();
    const int nul = content.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? content : content.left(nul));
}

}  // namespace StyleSheet
