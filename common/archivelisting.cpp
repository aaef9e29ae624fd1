#include "archivelisting.h"

#include <QCoreApplication>

#include <limits>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ArchiveListing", text);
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
    // Unpacked twice: into the staging folder, then copied into bin/. Put
    // so that no sum can overflow.
    const bool fits = freeBytes >= kFreeSpaceMargin && unpacked <= (freeBytes - kFreeSpaceMargin) / 2;
    if (!fits)
        return tr("The archive unpacks to %1 bytes, written twice, and the disk has %2 bytes free; it is refused!")
            .arg(unpacked)
            .arg(freeBytes);
    return QString();
}
