/*
 * Opens, reads and copies files through POSIX calls paired with QFile. Both readBounded and
 * copyRegular get their source from openRegular, which tests the path with stat and then the
 * opened descriptor with fstat, so the verdict holds for the very file that is read. The functions
 * share no state. After a successful openRegular the descriptor belongs to the caller's QFile,
 * which closes it.
 */
#include "inputfile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace InputFile {

bool isRegularFile(const QString &path)
{
    struct stat info {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

QString notRegularText(const QString &path)
{
    return path + QCoreApplication::translate("InputFile", " is not a regular file");
}

QString tooLargeText(const QString &path, qint64 size, qint64 maxBytes)
{
    return path + QCoreApplication::translate("InputFile", " is too large: %1 bytes, at most %2 bytes")
                      .arg(size)
                      .arg(maxBytes);
}

bool openRegular(QFile &file)
{
    const QString path = file.fileName();
    if (!isRegularFile(path))
        return false;
    // O_NONBLOCK: if the path was swapped for a FIFO after the check, the
    // open returns at once and the second check below refuses it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // Non-blocking mode was wanted for the open alone; it is cleared so that later reads wait for
    // data in the ordinary way.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // AutoCloseHandle passes ownership of fd to file only when this open succeeds; on failure it
    // must still be closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

EReadStatus readBounded(const QString &path, qint64 maxBytes, QByteArray *data, qint64 *size)
{
    data->clear();
    if (size != nullptr)
        *size = -1;
    // A directory or FIFO gives NotRegular, while a missing path or a dangling link gives
    // OpenFailed.
    if (!isRegularFile(path))
        return QFileInfo::exists(path) ? EReadStatus::NotRegular : EReadStatus::OpenFailed;
    QFile file(path);
    if (!openRegular(file))
        return EReadStatus::OpenFailed;
    const qint64 length = file.size();
    if (size != nullptr)
        *size = length;
    if (length > maxBytes)
        return EReadStatus::TooLarge;
    // The size was only a look: a file that grows while it is read is still
    // read no further than the bound.
    *data = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        data->clear();
        return EReadStatus::ReadFailed;
    }
    // With maxBytes 10, up to 11 bytes are requested: getting 11 proves the file is over the
    // bound, exactly 10 is still Ok.
    if (data->size() > maxBytes) {
        data->clear();
        return EReadStatus::TooLarge;
    }
    return EReadStatus::Ok;
}

bool copyRegular(const QString &source, const QString &target)
{
    QFile in(source);
    if (!openRegular(in))
        return false;
    QFile out(target);
    // NewOnly makes an existing target fail here, so the remove() below can only delete a file
    // this call created.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    struct stat info {};
    bool ok = ::fstat(in.handle(), &info) == 0 && ::fchmod(out.handle(), info.st_mode & 07777) == 0;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (ok) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = out.write(buffer.constData(), n) == n;
    }
    // flush() stands first so that it runs even after a failed loop; a full disk may show only
    // when the buffered bytes are written.
    ok = out.flush() && ok;
    out.close();
    if (!ok || out.error() != QFileDevice::NoError) {
        out.remove();
        return false;
    }
    return true;
}

}  // namespace InputFile
