#pragma once

// What a configuration archive would unpack to, read from 7-Zip's technical
// listing ("l -slt") before anything is extracted: the number of entries and
// their unpacked size. An archive is refused when it holds more entries than
// a configuration ever does, or when what it unpacks, written twice (into the
// staging folder, then into bin/), would not fit the free space of the disk.

#include <QByteArray>
#include <QString>

class ArchiveListing
{
public:
    // More entries than any configuration (a setting file and its images).
    static constexpr qint64 kMaxEntries = 10000;
    // Room left free on the disk beyond the two copies.
    static constexpr qint64 kFreeSpaceMargin = 64 * 1024 * 1024;

    // Reads the listing as it arrives; a line cut between two pieces is kept
    // until its end arrives.
    void feed(const QByteArray &bytes);
    // The last line, when the listing did not end with a line feed.
    void finish();

    qint64 entries() const { return entryCount; }
    // More entries than kMaxEntries have been read: the rest of the listing
    // need not be waited for.
    bool pastEntryBound() const { return entryCount > kMaxEntries; }
    // Sum of the entries' sizes, capped at the largest qint64.
    qint64 unpackedBytes() const { return unpacked; }

    // The reason the archive is refused, or an empty text when it may be
    // unpacked with freeBytes available on the application folder's disk.
    QString refusal(qint64 freeBytes) const;
    // The same for the copy of an archive of archiveBytes that the import
    // takes before it lists it.
    static QString copyRefusal(qint64 archiveBytes, qint64 freeBytes);

private:
    void readLine(const QByteArray &line);

    QByteArray pending;
    bool inEntries = false;  // past the "----------" line that opens the entries
    qint64 entryCount = 0;
    qint64 unpacked = 0;
};
