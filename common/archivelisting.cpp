#include "archivelisting.h"

#include <QCoreApplication>

#include <limits>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ArchiveListing", text);
}

// Whether copies of bytes and the margin fit into freeBytes; put so that no
// sum can overflow.
bool fitsWithMargin(qint64 bytes, int copies, qint64 freeBytes)
{
    return freeBytes >= ArchiveListing::kFreeSpaceMargin
           && bytes <= (freeBytes - ArchiveListing::kFreeSpaceMargin) / copies;
}

// The free space they need, as the refusals name it: capped at the largest
// qint64.
qint64 spaceNeeded(qint64 bytes, int copies)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    if (bytes > (kMax - ArchiveListing::kFreeSpaceMargin) / copies)
        return kMax;
    return bytes * copies + ArchiveListing::kFreeSpaceMargin;
}

}  // namespace

void ArchiveListing::feed(const QByteArray &bytes)
{
    int from = 0;
    while (from < bytes.size()) {
        const int end = bytes.indexOf('\n', from);
        if (end < 0) {
            pending.append(bytes.constData() + from, bytes.size() - from);
            // No listing line is this long; a stream without line feeds
            // cannot grow the buffer.
            if (pending.size() > 65536)
                pending.clear();
            return;
        }
        pending.append(bytes.constData() + from, end - from);
        readLine(pending);
        pending.clear();
        from = end + 1;
    }
}

void ArchiveListing::finish()
{
    if (!pending.isEmpty())
        readLine(pending);
    pending.clear();
}

void ArchiveListing::readLine(const QByteArray &raw)
{
    const QByteArray line = raw.endsWith('\r') ? raw.left(raw.size() - 1) : raw;
    // The lines above the rule describe the archive itself ("Path = " its
    // own name, "Physical Size = "), not its entries.
    if (!inEntries) {
        inEntries = line == "----------";
        return;
    }
    if (line.startsWith("Path = ")) {
        ++entryCount;
    } else if (line.startsWith("Size = ")) {
        bool ok = false;
        const qulonglong size = line.mid(7).trimmed().toULongLong(&ok);
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        if (ok)
            unpacked = size >= qulonglong(kMax - unpacked) ? kMax : unpacked + qint64(size);
    }
}

QString ArchiveListing::refusal(qint64 freeBytes) const
{
    // The count is not given: a listing is stopped once it passes the bound.
    if (pastEntryBound())
        return tr("The archive holds more than %1 entries; it is refused!").arg(kMaxEntries);
    // Unpacked twice: into the staging folder, then copied into bin/. The
    // message names the margin: without it a refusal of what seems to fit
    // would read as a contradiction.
    if (!fitsWithMargin(unpacked, 2, freeBytes))
        return tr("The archive unpacks to %1 bytes, written twice; that needs %2 bytes free (both copies and a "
                  "margin of %3 bytes kept free), but the disk has %4 bytes free; it is refused!")
            .arg(unpacked)
            .arg(spaceNeeded(unpacked, 2))
            .arg(kFreeSpaceMargin)
            .arg(freeBytes);
    return QString();
}

QString ArchiveListing::copyRefusal(qint64 archiveBytes, qint64 freeBytes)
{
    if (!fitsWithMargin(archiveBytes, 1, freeBytes))
        return tr("The archive is %1 bytes; copying it needs %2 bytes free (its size and a margin of %3 bytes kept "
                  "free), but the disk has %4 bytes free; it is refused!")
            .arg(archiveBytes)
            .arg(spaceNeeded(archiveBytes, 1))
            .arg(kFreeSpaceMargin)
            .arg(freeBytes);
    return QString();
}
