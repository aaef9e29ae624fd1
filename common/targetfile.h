#pragma once

// A file the programs write, by the writers' one rule (OutputTarget,
// common/outputtarget): a missing target or a regular file is written
// through a QSaveFile beside it and renamed over it on commit(), so a failed
// or cancelled write leaves an older file as it was; a FIFO or a device is
// written in place and never replaced (a FIFO nobody reads fails open() at
// once); a folder or a socket fails open(). A symbolic link is followed and
// stays.

#include <QFileDevice>
#include <QString>

#include <memory>

class QSaveFile;

class TargetFile
{
public:
    explicit TargetFile(const QString &path);
    ~TargetFile();
    TargetFile(const TargetFile &) = delete;
    TargetFile &operator=(const TargetFile &) = delete;

    bool open();
    // True once open() took a FIFO or a device, which are written as they
    // are; it stays true after commit(), until the next open().
    bool isInPlace() const { return m_inPlace; }
    // The permissions of the file written beside the target. A FIFO or a
    // device written in place keeps its own (true).
    bool setPermissions(QFileDevice::Permissions permissions);
    // False when not all was written.
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes);
    // Renames the new file over the target, or ends the write in place.
    // False when any write failed.
    bool commit();
    // Drops the new file; a write in place simply ends.
    void cancelWriting();

    // Puts finished, a complete file beside target (see finalPath), at
    // target by the same rule: renamed over a missing or regular target,
    // its bytes copied into a FIFO or a device (finished is left for the
    // caller to remove); false for a folder, a socket, a FIFO nobody reads
    // or any failed step.
    static bool placeFinishedFile(const QString &finished, const QString &target);
    // The file a chain of links at path ends in, which need not exist; empty
    // for a loop. A file to be renamed over the target is made beside it.
    static QString finalPath(const QString &path);
    // Whether what is at path now would be refused (a folder, a socket).
    static bool isRefused(const QString &path);

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_beside;
    int m_fd = -1;  // the FIFO or device written in place, until commit()
    bool m_inPlace = false;
    bool m_failed = false;
};
