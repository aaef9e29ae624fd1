#pragma once

// Base of the worker threads that make and unpack archives with the 7-Zip
// program of the application folder ("tools/zip/7zzs"): the configuration
// archive export and the production package (through
// DevelopViews::CopyFileThread) and the configuration archive import.
//
// It holds what the three share: the 7-Zip child and its relays into the log
// signal, the one way to run 7-Zip (started without a shell, its standard
// input always fed or closed, waited for in 100 ms slices so an interruption
// is seen at once), the staging folder below "temps/", and the folder walk.
//
// How an owner stops a worker: requestInterruption(), then wait(). Every
// concrete worker's destructor does both, so dropping the shared pointer that
// holds it ends a running job cleanly (the 7-Zip child is killed, the staging
// folder removed, the result line "failed" emitted). Log lines are emitted in
// the worker thread and reach receivers in the GUI thread queued.

#include "devicetypes.h"

#include <QByteArray>
#include <QProcess>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

class ArchiverThread : public QThread
{
    Q_OBJECT
public:
    explicit ArchiverThread(QObject *parent = nullptr);
    ~ArchiverThread() override;

    // The 7-Zip program below an application folder.
    static QString archiverPath(const QString &applicationFolder);
    // "<base>_<seconds since 1970>" with the characters 7-Zip reads as
    // wildcards replaced, so that "<staging>/*" names only the staging folder.
    static QString stagingName(const QString &archivePath, qint64 secondsSinceEpoch);

signals:
    void signalAddLogs(const QString &log, LogLevel level = LogDebug);

public slots:
    // The child's standard output (level 0) and standard error (level 3), one
    // log line per read. Connected directly: they run in the worker thread
    // while it waits for the child.
    void slotReadOutput();
    void slotReadError();

protected:
    // Requests interruption and waits without a time limit. The concrete
    // workers call it first thing in their destructors, before their run()
    // can no longer be executed.
    void stopAndWait();

    // Makes a fresh staging folder below applicationFolder + "/temps" for
    // the archive; never one that an earlier run still holds. Empty on failure.
    QString createStagingFolder(const QString &archivePath);
    // Removes the staging folder with everything in it.
    void removeStagingFolder(const QString &folder);

    // Runs 7-Zip with arguments (never logged: they may hold nothing secret
    // today, but the password goes through input), working in workingFolder
    // (empty: the current one). input is written to its standard input, which
    // is then closed. True when the child exited normally with code 0. The
    // child is killed when interruption is requested. With standardOutput,
    // the child's standard output goes there instead of the log (a listing
    // of thousands of lines is read, not shown); when it answers false, the
    // child is killed and the run fails.
    using OutputSink = std::function<bool(const QByteArray &)>;
    bool runArchiver(const QStringList &arguments, const QString &workingFolder, const QByteArray &input,
                     const OutputSink &standardOutput = nullptr);

    // File copy: "Copy <source>", then the target is replaced (overwrite) or
    // kept ("<target> is exist!", true). A link is copied as its content.
    bool copyFile(const QString &source, const QString &target, bool overwrite);
    // Whether a folder walk takes hidden entries ("." names).
    enum class EHiddenEntries { Skip, Include };
    // Folder walk: every file and folder below source (hidden entries left
    // out unless asked for), honouring interruption before every entry. A
    // linked folder is never walked into (a link loop cannot recurse); it is
    // skipped with a warning. What was copied before a failure stays.
    bool copyDir(const QString &source, const QString &target, bool overwrite,
                 EHiddenEntries hidden = EHiddenEntries::Skip);

    // The application folder, fixed when the worker is made (GUI thread).
    const QString applicationFolder;
    // The 7-Zip child of the current run; null outside runArchiver.
    QSharedPointer<QProcess> archiverProcess;

private:
    void relay(QProcess::ProcessChannel channel);

    OutputSink outputSink;
    bool outputRefused = false;
};
