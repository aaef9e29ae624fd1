/*
 * Writes a file through one of two outlets: a QSaveFile beside the target, or a descriptor on a
 * FIFO or device. open() follows links, asks OutputTarget for the kind and sets up the outlet;
 * write() feeds it and remembers failures; commit() ends it and reports whether everything
 * succeeded. Destruction without commit() discards the new file, but bytes already written in
 * place are not taken back.
 */
#include "targetfile.h"

#include "outputtarget.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <unistd.h>

namespace {

std::string localPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

OutputTarget::EKind kindOf(const QString &path)
{
    return OutputTarget::kindOf(localPath(path));
}

}  // namespace

TargetFile::TargetFile(const QString &path) : m_path(path) {}

TargetFile::~TargetFile()
{
    cancelWriting();
}

QString TargetFile::finalPath(const QString &path)
{
    return QFile::decodeName(QByteArray::fromStdString(OutputTarget::finalPath(localPath(path))));
}

bool TargetFile::isRefused(const QString &path)
{
    return kindOf(path) == OutputTarget::EKind::Refuse;
}

bool TargetFile::open()
{
    // Reopening first drops an unfinished write, so neither its descriptor nor its temporary file
    // is left behind.
    cancelWriting();
    m_failed = false;
    m_inPlace = false;
    const QString target = finalPath(m_path);
    if (target.isEmpty())
        return false;
    switch (kindOf(target)) {
    case OutputTarget::EKind::Refuse:
        return false;
    case OutputTarget::EKind::InPlace:
        m_fd = OutputTarget::openInPlace(localPath(target));
        m_inPlace = m_fd >= 0;
        return m_inPlace;
    case OutputTarget::EKind::Replace:
        break;
    }
    // The save file gets the resolved name, so the rename replaces the file at the end of the
    // links and not the link.
    m_beside = std::make_unique<QSaveFile>(target);
    if (m_beside->open(QIODevice::WriteOnly))
        return true;
    m_beside.reset();
    return false;
}

bool TargetFile::setPermissions(QFileDevice::Permissions permissions)
{
    if (isInPlace())
        return true;
    return m_beside && m_beside->setPermissions(permissions);
}

// A failure sticks: after one short write, later calls and commit() return false until the next
// open().
bool TargetFile::write(const char *data, qint64 size)
{
    if (isInPlace()) {
        if (m_fd < 0 || !OutputTarget::writeAll(m_fd, data, size_t(size)))
            m_failed = true;
    } else if (!m_beside || m_beside->write(data, size) != size) {
        m_failed = true;
    }
    return !m_failed;
}

bool TargetFile::write(const QByteArray &bytes)
{
    return write(bytes.constData(), bytes.size());
}

bool TargetFile::commit()
{
    if (isInPlace()) {
        // close() may report an error the writes did not show, so its result counts. The
        // descriptor is forgotten either way, which keeps the destructor from closing it twice.
        const bool closed = m_fd >= 0 && ::close(m_fd) == 0;
        m_fd = -1;
        return closed && !m_failed;
    }
    if (!m_beside)
        return false;
    // What took the target's place since open() is not replaced either.
    const bool ok = !m_failed && kindOf(m_beside->fileName()) == OutputTarget::EKind::Replace && m_beside->commit();
    m_beside.reset();  // an uncommitted file beside the target goes with it
    return ok;
}

void TargetFile::cancelWriting()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_beside.reset();
}

bool TargetFile::placeFinishedFile(const QString &finished, const QString &target)
{
    const QString destination = finalPath(target);
    if (destination.isEmpty())
        return false;
    switch (kindOf(destination)) {
    case OutputTarget::EKind::Refuse:
        return false;
    case OutputTarget::EKind::Replace:
        // rename() works only within one file system, which is why finished has to lie beside the
        // final path.
        return std::rename(localPath(finished).c_str(), localPath(destination).c_str()) == 0;
    case OutputTarget::EKind::InPlace:
        break;
    }
    QFile source(finished);
    TargetFile out(destination);
    if (!source.open(QIODevice::ReadOnly) || !out.open())
        return false;
    // Copies in pieces of up to 65536 bytes. The buffer needs no initial fill because only the n
    // bytes just read are passed on.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            return out.commit();
        if (!out.write(buffer.constData(), n))
            return false;
    }
}
