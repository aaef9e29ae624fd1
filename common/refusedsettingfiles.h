#pragma once

// Setting files the reader refused are kept. A refused file leaves the
// defaults in memory; the first save after it would write those defaults
// over the file, and the user, who did nothing but, say, Connect, would have
// lost every command in it. So the refusal is recorded against the file's
// path, and before anything replaces that file it is renamed aside, once,
// in its own folder, as "<name>.refused-yyyyMMdd-HHmmss" (with "-2", "-3"
// ... when that name is taken: an earlier refused copy is never replaced).
//
// What is kept is what a save would destroy: a regular file with at least
// one byte (a link is followed, since the writer replaces the file the link
// leads to and keeps the link). A FIFO or a device is never renamed: the
// writer writes into it in place, and whatever reads it is the user's own
// arrangement; a folder or a socket is refused by the writer; an empty file
// or a missing one holds nothing to lose. When the rename fails, the file
// must not be replaced: keepBeforeReplacing() says so and the save fails.
//
// The record is process-wide, not an instance's: scratch SettingConfig
// instances of the same folder (an export's worker, an import's check) read
// and write the same file. Any thread may call; the signals reach a window
// queued when they come from a worker.

#include "settingfilerefusal.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

class RefusedSettingFiles : public QObject
{
    Q_OBJECT
public:
    static RefusedSettingFiles *instance();

    // The reader refused the setting file at path, or read it without fault.
    void noteRefused(const QString &path, const SettingFileRefusal &refusal);
    void noteRead(const QString &path);
    // Whether path stands refused, and why.
    bool isRefused(const QString &path, SettingFileRefusal *refusal = nullptr) const;

    // Called before a save replaces path. Nothing refused there, or nothing
    // worth keeping: true, and the save goes on as ever. A refused file that
    // holds bytes is renamed aside first (signalRefusedFileKept); true. The
    // rename failed: false (signalRefusedFileNotKept), the file stays where
    // it is and stays refused, so the next save tries again.
    bool keepBeforeReplacing(const QString &path);

    // Whether what lies at path (links followed) holds bytes a save would
    // replace: a regular file that is not empty.
    static bool holdsBytesToKeep(const QString &path);
    // "<file>.refused-yyyyMMdd-HHmmss", and from attempt 2 on with "-<attempt>"
    // behind it.
    static QString asideName(const QString &file, const QDateTime &when, int attempt);
    // Renames from to to unless something is at to already (never replaced,
    // even by a file that appears meanwhile): 0, or the errno of the
    // failure (EEXIST when the name is taken).
    static int renameWithoutReplacing(const QString &from, const QString &to);

signals:
    // path: the setting file as the program names it; kept: the refused
    // file's new path.
    void signalRefusedFileKept(const QString &path, const QString &kept);
    void signalRefusedFileNotKept(const QString &path, const QString &error);

private:
    RefusedSettingFiles() = default;

    mutable QMutex mutex;
    QHash<QString, SettingFileRefusal> refused;
};
