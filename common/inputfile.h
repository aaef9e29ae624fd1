#pragma once

// Opening the files a user or another file names (firmware, images, OTP word
// lists, setting files, archives): only a regular file, links followed, is
// ever opened, and reads are bounded. A FIFO would block the opening thread
// until a writer appears, and a device such as /dev/zero never ends; neither
// is a file the programs could use.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace InputFile {

// True when path, after links are followed, names a regular file.
bool isRegularFile(const QString &path);

// "<path> is not a regular file", for readers without an open-failure text.
QString notRegularText(const QString &path);

// Opens file (named already) for reading when it is a regular file. The check
// runs before the open and again on what was opened (opened without waiting,
// so a FIFO swapped in between cannot block). False when it is no regular
// file or cannot be opened; the file is then closed.
bool openRegular(QFile &file);

enum class EReadStatus { Ok, NotRegular, OpenFailed, TooLarge, ReadFailed };

// "<path> is too large: <size> bytes, at most <maxBytes> bytes".
QString tooLargeText(const QString &path, qint64 size, qint64 maxBytes);

// Reads a whole regular file of at most maxBytes into data. *size gets the
// file's size when it is known (for the message of TooLarge).
EReadStatus readBounded(const QString &path, qint64 maxBytes, QByteArray *data, qint64 *size = nullptr);

// Copies the regular file at source to target, which must not exist yet (as
// QFile::copy does, links in source followed), with the source's
// permissions. The source is opened through openRegular, so a FIFO or a
// device is refused at once instead of being waited on or copied without
// end. False on any failure; a partial target is removed.
bool copyRegular(const QString &source, const QString &target);

}  // namespace InputFile
