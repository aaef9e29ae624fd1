#include "appfolder.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace AppFolder {
namespace {

// Never destroyed: the log handler may ask for the folder while singletons
// are destroyed at process exit.
QMutex &overrideMutex()
{
    static auto *mutex = new QMutex;
    return *mutex;
}

QString &overridePath()
{
    static auto *folder = new QString;
    return *folder;
}

}  // namespace

QString path()
{
    {
        QMutexLocker lock(&overrideMutex());
        if (!overridePath().isEmpty())
            return overridePath();
    }
    // Asking without an application object makes the toolkit warn, which would
    // re-enter the log handler; answer "unknown" instead.
    if (QCoreApplication::instance() == nullptr)
        return QString();
    return QCoreApplication::applicationDirPath();
}

void setPathForTests(const QString &folder)
{
    QMutexLocker lock(&overrideMutex());
    overridePath() = folder;
}

}  // namespace AppFolder
