/*
 * Runs the 7-Zip child and does the file copying for the workers built on it, in the worker's own
 * thread. A worker's run() asks for a staging folder, fills it through copyDir and copyFile, has
 * the archiver run over it and removes it again. runArchiver sets outputSink and outputRefused for
 * one run; relay reads them for each piece of output, so the child, the sink and the refusal
 * belong to a single run at a time. Interruption is only a flag: the wait loop of runArchiver and
 * the walk of copyDir look at it and return false.
 */
#include "archiverthread.h"

#include "appfolder.h"
#include "inputfile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

ArchiverThread::ArchiverThread(QObject *parent) : QThread(parent), applicationFolder(AppFolder::path()) {}

ArchiverThread::~ArchiverThread()
{
    // The concrete workers have stopped the thread already; this only covers
    // a run that was never started.
    stopAndWait();
}

void ArchiverThread::stopAndWait()
{
    // False for a thread that never started or has ended, so the second call, from the base
    // destructor after a worker's own, does nothing.
    if (isRunning()) {
        // This only sets the flag; wait() then returns once run() has come back, after its
        // clean-up.
        requestInterruption();
        wait();
    }
}

QString ArchiverThread::archiverPath(const QString &folder)
{
    return folder + QStringLiteral("/tools/zip/7zzs");
}

QString ArchiverThread::stagingName(const QString &archivePath, qint64 secondsSinceEpoch)
{
    // baseName() ends at the first dot: "/x/cfg*1.v2.zip" at second 1700000000 becomes
    // "cfg_1_1700000000".
    QString base = QFileInfo(archivePath).baseName();
    base.replace(QLatin1Char('*'), QLatin1Char('_'));
    base.replace(QLatin1Char('?'), QLatin1Char('_'));
    return base + QLatin1Char('_') + QString::number(secondsSinceEpoch);
}

QString ArchiverThread::createStagingFolder(const QString &archivePath)
{
    const QString temps = applicationFolder + QStringLiteral("/temps");
    // With an empty application folder the path would be "/temps", at the root of the file system.
    if (applicationFolder.isEmpty() || !QDir().mkpath(temps))
        return QString();
    const QString name = stagingName(archivePath, QDateTime::currentSecsSinceEpoch());
    // mkdir refuses a folder that exists, so a second run in the same second
    // gets a name of its own instead of sharing (and removing) another's.
    QDir dir(temps);
    // Tries name, then name_1 up to name_999.
    for (int n = 0; n < 1000; ++n) {
        const QString candidate = n == 0 ? name : name + QLatin1Char('_') + QString::number(n);
        if (dir.mkdir(candidate))
            return temps + QLatin1Char('/') + candidate;
        // mkdir failed although nothing has that name, so the cause lies elsewhere, such as a
        // missing write permission, and another number would not help.
        if (!dir.exists(candidate))
            return QString();
    }
    return QString();
}

void ArchiverThread::removeStagingFolder(const QString &folder)
{
    // QDir of an empty path means the current folder, which would then be deleted; the text is
    // empty when createStagingFolder failed.
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
}

void ArchiverThread::slotReadOutput()
{
    relay(QProcess::StandardOutput);
}

void ArchiverThread::slotReadError()
{
    relay(QProcess::StandardError);
}

void ArchiverThread::relay(QProcess::ProcessChannel channel)
{
    if (archiverProcess.isNull())
        return;
    // The channel is emptied even after a refusal, so later output is dropped and does not pile
    // up.
    QByteArray bytes = channel == QProcess::StandardOutput ? archiverProcess->readAllStandardOutput()
                                                           : archiverProcess->readAllStandardError();
    // The sink is not asked again once it has answered false. The child is not killed here,
    // because this runs inside waitForFinished; the loop in runArchiver sees outputRefused and
    // does it.
    if (channel == QProcess::StandardOutput && outputSink) {
        if (!outputRefused && !bytes.isEmpty() && !outputSink(bytes))
            outputRefused = true;
        return;
    }
    // The text ends at the first zero byte: "abc\0def" is logged as "abc".
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    if (bytes.isEmpty())
        return;
    emit signalAddLogs(QString::fromLocal8Bit(bytes), channel == QProcess::StandardOutput ? LogDebug : LogError);
}

bool ArchiverThread::runArchiver(const QStringList &arguments, const QString &workingFolder, const QByteArray &input,
                                 const OutputSink &standardOutput)
{
    // Set before the child starts, since relay uses both; a refusal left from an earlier run would
    // kill this child at once.
    outputSink = standardOutput;
    outputRefused = false;
    // Made here and not in the constructor, so that the child object belongs to the worker thread
    // that waits for it.
    archiverProcess.reset(new QProcess);
    // This ArchiverThread object belongs to the thread that made it, so a default connection would
    // queue the slots there instead of running them during the wait here.
    connect(archiverProcess.data(), &QProcess::readyReadStandardOutput, this, &ArchiverThread::slotReadOutput,
            Qt::DirectConnection);
    connect(archiverProcess.data(), &QProcess::readyReadStandardError, this, &ArchiverThread::slotReadError,
            Qt::DirectConnection);

    const QString program = archiverPath(applicationFolder);
    if (!QFileInfo::exists(program)) {
        qWarning().noquote() << QStringLiteral("Can't find zip exe: ") + program;
        emit signalAddLogs(tr("Can't find zip exe: ") + program, LogDebug);
        archiverProcess.reset();
        return false;
    }

    archiverProcess->setProgram(program);
    archiverProcess->setArguments(arguments);
    if (!workingFolder.isEmpty())
        archiverProcess->setWorkingDirectory(workingFolder);
    archiverProcess->start(QIODevice::ReadWrite);
    if (!archiverProcess->waitForStarted(-1)) {
        qWarning().noquote() << QStringLiteral("Can't start zip exe: ") + program + QStringLiteral(", ")
                                    + archiverProcess->errorString();
        emit signalAddLogs(tr("Can't start zip exe: ") + program, LogError);
        archiverProcess.reset();
        return false;
    }
    // 7-Zip asks on its standard input when it needs a password; an open,
    // silent input would leave it waiting for ever.
    if (!input.isEmpty())
        archiverProcess->write(input);
    // Qt closes the channel only after the input written above has gone out, so a password is not
    // cut off.
    archiverProcess->closeWriteChannel();

    while (!archiverProcess->waitForFinished(100)) {
        // waitForFinished answers false on a timeout and also when the child has already ended;
        // without this test the second case would loop for ever.
        if (archiverProcess->state() == QProcess::NotRunning)
            break;
        const bool interrupted = isInterruptionRequested();
        if (interrupted || outputRefused) {
            archiverProcess->kill();
            // Waits for the killed child to be gone before its object is deleted. Of the two
            // causes only the interruption is logged here; a refusal is left to the caller that
            // gave the sink.
            archiverProcess->waitForFinished(-1);
            archiverProcess.reset();
            if (interrupted)
                emit signalAddLogs(tr("Execute interrupt!"), LogWarning);
            return false;
        }
    }
    // Takes what is still buffered after the end. It must come before ok is worked out, because
    // the sink can still refuse this last piece, and the run then fails even with exit code 0.
    relay(QProcess::StandardOutput);
    relay(QProcess::StandardError);
    const bool ok = archiverProcess->exitStatus() == QProcess::NormalExit && archiverProcess->exitCode() == 0
                    && !outputRefused;
    // Released here, in the thread the child object belongs to.
    archiverProcess.reset();
    return ok;
}

bool ArchiverThread::copyFile(const QString &source, const QString &target, bool overwrite)
{
    emit signalAddLogs(tr("Copy ") + source, LogDebug);
    if (!QFileInfo::exists(source)) {
        emit signalAddLogs(tr("Cannot find file: ") + source, LogError);
        return false;
    }
    // A FIFO would hold the job for good and a device such as /dev/zero
    // would fill the disk: only a regular file is copied.
    if (!InputFile::isRegularFile(source)) {
        emit signalAddLogs(InputFile::notRegularText(source), LogError);
        return false;
    }
    const QFileInfo targetInfo(target);
    // exists() follows links and is false for a link that leads nowhere, though the name is taken;
    // isSymLink() catches that case. The source was checked first, so a missing source leaves the
    // old target in place.
    if (targetInfo.exists() || targetInfo.isSymLink()) {
        if (!overwrite) {
            emit signalAddLogs(target + tr(" is exist!"), LogWarning);
            return true;
        }
        // Removes a link itself, not the file it points to.
        if (!QFile::remove(target)) {
            emit signalAddLogs(target + tr(" is exist and can not be removed!"), LogWarning);
            return false;
        }
    }
    const QString parent = targetInfo.absolutePath();
    if (!QDir().mkpath(parent)) {
        emit signalAddLogs(tr("Create temp folder failed! Path: ") + parent, LogError);
        return false;
    }
    // Read through a link, so a linked library lands as a file.
    return InputFile::copyRegular(source, target);
}

bool ArchiverThread::copyDir(const QString &source, const QString &target, bool overwrite, EHiddenEntries hidden)
{
    if (isInterruptionRequested()) {
        emit signalAddLogs(tr("Execute interrupt!"), LogWarning);
        return false;
    }
    emit signalAddLogs(tr("Copy ") + source, LogDebug);
    const QDir sourceDir(source);
    if (!sourceDir.exists()) {
        emit signalAddLogs(tr("Cannot find folder: ") + source, LogError);
        return false;
    }
    if (!QDir().mkpath(target)) {
        emit signalAddLogs(target + tr(" create failed!"), LogWarning);
        return false;
    }

    // Without QDir::System, Qt leaves links that lead nowhere out of the list, so they are passed
    // over and do not fail the walk.
    QDir::Filters filters = QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot;
    if (hidden == EHiddenEntries::Include)
        filters |= QDir::Hidden;
    const QFileInfoList entries = sourceDir.entryInfoList(filters, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (isInterruptionRequested()) {
            emit signalAddLogs(tr("Execute interrupt!"), LogWarning);
            return false;
        }
        // isDir() follows links, so a linked folder arrives here too and has to be sorted out
        // before the recursion. Skipping it does not make the result false.
        if (entry.isDir()) {
            if (entry.isSymLink()) {
                emit signalAddLogs(entry.filePath() + tr(" is a link to a folder and is not copied"), LogWarning);
                continue;
            }
            if (!copyDir(entry.filePath(), target + QLatin1Char('/') + entry.fileName(), overwrite, hidden)) {
                // Each level adds its own line on the way out, so the log shows the failing entry
                // first and then the folders around it.
                emit signalAddLogs(tr("Copy directory failed! Path: ") + entry.filePath(), LogError);
                return false;
            }
        } else if (!copyFile(entry.absoluteFilePath(), target + QLatin1Char('/') + entry.fileName(), overwrite)) {
            emit signalAddLogs(tr("Copy file failed! Path: ") + entry.absoluteFilePath(), LogError);
            return false;
        }
    }
    return true;
}
