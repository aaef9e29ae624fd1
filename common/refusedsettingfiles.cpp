#include "refusedsettingfiles.h"

#include "targetfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QMutexLocker>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// More refused copies of one file in one second than anyone makes by hand;
// past them the rename fails rather than search for ever.
constexpr int kMaxAsideAttempts = 1000;

QByteArray localPath(const QString &path)
{
    return QFile::encodeName(path);
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

RefusedSettingFiles *RefusedSettingFiles::instance()
{
    static RefusedSettingFiles *const files = [] {
        auto *created = new RefusedSettingFiles;
        // Its signals are connected to windows; it belongs to their thread
        // whichever thread asked first.
        if (QCoreApplication::instance() != nullptr)
            created->moveToThread(QCoreApplication::instance()->thread());
        return created;
    }();
    return files;
}

void RefusedSettingFiles::noteRefused(const QString &path, const SettingFileRefusal &refusal)
{
    if (path.isEmpty())
        return;
    QMutexLocker lock(&mutex);
    refused.insert(path, refusal);
}

void RefusedSettingFiles::noteRead(const QString &path)
{
    QMutexLocker lock(&mutex);
    refused.remove(path);
}

bool RefusedSettingFiles::isRefused(const QString &path, SettingFileRefusal *refusal) const
{
    QMutexLocker lock(&mutex);
    const auto found = refused.constFind(path);
    if (found == refused.cend())
        return false;
    if (refusal != nullptr)
        *refusal = found.value();
    return true;
}

bool RefusedSettingFiles::holdsBytesToKeep(const QString &path)
{
    struct stat status {};
    return ::stat(localPath(path).constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
}

QString RefusedSettingFiles::asideName(const QString &file, const QDateTime &when, int attempt)
{
    QString name = file + QStringLiteral(".refused-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (attempt > 1)
        name += QLatin1Char('-') + QString::number(attempt);
    return name;
}

int RefusedSettingFiles::renameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = localPath(from);
    const QByteArray target = localPath(to);
    // One step that fails with EEXIST instead of replacing, where the file
    // system has it; otherwise a second name for the file, which also never
    // replaces anything, and then the old name removed.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    if (::unlink(source.constData()) != 0) {
        const int error = errno;
        ::unlink(target.constData());
        return error;
    }
    return 0;
}

bool RefusedSettingFiles::keepBeforeReplacing(const QString &path)
{
    QString kept;
    QString failure;
    {
        QMutexLocker lock(&mutex);
        if (!refused.contains(path))
            return true;
        // The writer replaces the file a link leads to and keeps the link:
        // that file is the one to keep, beside itself.
        const QString file = TargetFile::finalPath(path);
        if (file.isEmpty() || !holdsBytesToKeep(file)) {
            refused.remove(path);
            qInfo().noquote() << QStringLiteral("Refused setting file holds nothing to keep (missing, empty or not "
                                                "a regular file); it is saved as ever: ")
                                     + path;
            return true;
        }
        const QDateTime now = QDateTime::currentDateTime();
        int error = EEXIST;
        for (int attempt = 1; attempt <= kMaxAsideAttempts && error == EEXIST; ++attempt) {
            const QString candidate = asideName(file, now, attempt);
            error = renameWithoutReplacing(file, candidate);
            if (error == 0)
                kept = candidate;
        }
        if (error == 0) {
            refused.remove(path);
            qWarning().noquote() << QStringLiteral("Refused setting file kept: ") + file + QStringLiteral(" moved to ")
                                        + kept;
        } else {
            failure = errorText(error);
            qCritical().noquote() << QStringLiteral("Refused setting file ") + file
                                         + QStringLiteral(" cannot be moved aside (") + failure
                                         + QStringLiteral("); it is not replaced and the settings are not saved");
        }
    }
    // Outside the lock: a slot called at once may ask the record again.
    if (failure.isEmpty()) {
        emit signalRefusedFileKept(path, kept);
        return true;
    }
    emit signalRefusedFileNotKept(path, failure);
    return false;
}
