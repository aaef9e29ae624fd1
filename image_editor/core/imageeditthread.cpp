/*
 * Runs the external image builder on a worker thread and reports back through signals. The run
 * starts the builder on the image descriptor and, if that succeeds and a signing descriptor is
 * set, starts it again on that one, then copies the certificates. Each builder run is polled in
 * short waits that gather its output and look for an interruption request, and its output goes out
 * as one text after the child has ended. The folder copy calls itself for subfolders and stops at
 * its first failure.
 */
#include "imageeditthread.h"

#include "appfolder.h"
#include "inputfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace ImageEditor {

namespace {

// Only what a boot loader's reader needs: never a private key, which a
// production package carrying bl_fw would hand out.
bool isCertificateFile(const QString &name)
{
    // Tested before the endings, so "srk_key_crt.pem" is refused although it ends like a
    // certificate, while "srk1_crt.pem" passes. The endings below are case-sensitive, unlike this
    // test.
    if (name.contains(QStringLiteral("key"), Qt::CaseInsensitive))
        return false;
    return name.endsWith(QStringLiteral("_crt.pem")) || name.endsWith(QStringLiteral("_crt.der"));
}

// Text after the first zero byte is dropped; the rest is read in the system's local 8-bit
// encoding.
QString decodeOutput(QByteArray bytes)
{
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLocal8Bit(bytes);
}

}  // namespace

ImageEditThread::ImageEditThread(const ImageEditConfig &config, QObject *parent)
    : QThread(parent), config(config)
{
    qRegisterMetaType<QProcess::ExitStatus>("QProcess::ExitStatus");
}

ImageEditThread::~ImageEditThread()
{
    // The owner interrupts and waits first; this only guards a thread that
    // is let go while running.
    requestInterruption();
    wait();
}

void ImageEditThread::run()
{
    const QString program = AppFolder::path() + QStringLiteral("/tools/kvn_img_util");
    if (!QFileInfo(program).isFile()) {
        qWarning().noquote() << QStringLiteral("Can't find image util: ") + program;
        emit signalAddLogs(tr("Can't find image util: ") + program);
        emit signalFinished(kFailedToRun);
        return;
    }

    // Each builder run overwrites this, so the code reported at the end is that of the last run.
    // The outcome of the certificate copy does not change it; copy problems appear only in the
    // log.
    int exitCode = kFailedToRun;
    ERunResult result = runBuilder(program, config.jsonPath, &exitCode);
    if (result == ERunResult::Interrupted)
        return;
    if (result == ERunResult::Finished && exitCode == 0 && !config.blfwJsonPath.isEmpty()) {
        emit signalAddLogs(tr("Create signed boot loader firmware: ") + config.blfwJsonPath);
        result = runBuilder(program, config.blfwJsonPath, &exitCode);
        if (result == ERunResult::Interrupted)
            return;
        // Certificates go beside a signed firmware only once it exists.
        if (result == ERunResult::Finished && exitCode == 0)
            copyDir(config.srcSrkPath, config.dstSrkPath, false);
    }
    emit signalFinished(exitCode);
}

// Finished means only that the child ended, not that it succeeded: a crash also returns Finished,
// with exitCode set to kFailedToRun, so callers must look at both. On Interrupted, exitCode is
// left as it was and no output is emitted.
ImageEditThread::ERunResult ImageEditThread::runBuilder(const QString &program, const QString &descriptor,
                                                        int *exitCode)
{
    // Created here rather than in the constructor, because a QProcess belongs to the thread that
    // creates it and the constructor runs in the owner's. Each return path resets it, so it is
    // destroyed in this thread too.
    process = std::make_unique<QProcess>();
    process->setWorkingDirectory(AppFolder::path());
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(program, {QStringLiteral("--"), QStringLiteral("create_image"), descriptor}, QIODevice::ReadWrite);
    if (!process->waitForStarted()) {
        emit signalAddLogs(tr("Can't start image util: ") + program + QStringLiteral(": ") + process->errorString());
        *exitCode = kFailedToRun;
        process.reset();
        return ERunResult::FailedToStart;
    }
    // Nothing is ever typed in: a prompt must fail, not wait.
    process->closeWriteChannel();

    QByteArray bytes;
    bool truncated = false;
    // Reads everything waiting even when the limit is reached, so the process object's own buffer
    // does not grow instead. With 10 bytes of room and a piece of 25, the first 10 are kept and
    // truncated is set; an empty piece at a full buffer does not set it.
    const auto collect = [&]() {
        const QByteArray piece = process->readAll();
        const int room = kMaxOutputBytes - bytes.size();
        if (piece.size() > room) {
            bytes.append(piece.constData(), qMax(0, room));
            truncated = true;
        } else {
            bytes.append(piece);
        }
    };
    while (!process->waitForFinished(kPollMs)) {
        collect();
        if (process->state() == QProcess::NotRunning)
            break;  // ended between two waits, or lost: never poll a dead child
        if (isInterruptionRequested()) {
            process->kill();
            process->waitForFinished();
            process.reset();
            return ERunResult::Interrupted;
        }
    }
    // Picks up what the child printed between the last slice and its end.
    collect();
    // Decoded only once the pieces are joined, since a multi-byte character may be split between
    // two reads.
    QString output = decodeOutput(bytes);
    if (truncated)
        output += tr("\n[The rest of the output, beyond %1 MiB, was left out.]").arg(kMaxOutputBytes >> 20);
    *exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : kFailedToRun;
    process.reset();
    emit signalBuilderOutput(output);
    return ERunResult::Finished;
}

// The destination folder is made before the entries are looked at, so a source folder without
// certificates still leaves an empty one. Files that do not qualify are passed over without a log
// line and do not count as failures.
bool ImageEditThread::copyDir(const QString &src, const QString &dst, bool overwrite)
{
    if (isInterruptionRequested()) {
        emit signalAddLogs(tr("Execute interrupt!"));
        return false;
    }
    emit signalAddLogs(tr("Copy ") + src);
    const QDir source(src);
    // An empty path needs its own test: QDir takes it as the current directory, which exists, and
    // the copy would then start from there.
    if (src.isEmpty() || !source.exists()) {
        emit signalAddLogs(tr("Cannot find folder: ") + src);
        return false;
    }
    if (!QDir().mkpath(dst)) {
        emit signalAddLogs(dst + tr(" create failed!"));
        return false;
    }
    const QFileInfoList entries = source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (isInterruptionRequested()) {
            emit signalAddLogs(tr("Execute interrupt!"));
            return false;
        }
        // A linked entry could lead anywhere; certificates are plain files.
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            if (entry.fileName() == QLatin1String("keys"))
                continue;
            if (!copyDir(entry.absoluteFilePath(), QDir(dst).filePath(entry.fileName()), overwrite)) {
                emit signalAddLogs(tr("Copy directory failed! Path: ") + entry.absoluteFilePath());
                return false;
            }
        } else if (isCertificateFile(entry.fileName())) {
            if (!copyFile(entry.absoluteFilePath(), QDir(dst).filePath(entry.fileName()), overwrite)) {
                emit signalAddLogs(tr("Copy file failed! Path: ") + entry.absoluteFilePath());
                return false;
            }
        }
    }
    return true;
}

bool ImageEditThread::copyFile(const QString &src, const QString &dst, bool overwrite)
{
    emit signalAddLogs(tr("Copy ") + src);
    if (!QFileInfo(src).isFile()) {
        emit signalAddLogs(tr("Cannot find file: ") + src);
        return false;
    }
    // exists() follows links and is false for a dangling one, so the link test is needed to notice
    // that the name is taken.
    if (QFileInfo::exists(dst) || QFileInfo(dst).isSymLink()) {
        // A file that is kept counts as success; otherwise copyDir would stop at the first
        // certificate left by an earlier run.
        if (!overwrite) {
            emit signalAddLogs(dst + tr(" is exist!"));
            return true;
        }
        if (!QFile::remove(dst)) {
            emit signalAddLogs(dst + tr(" is exist and can not be removed!"));
            return false;
        }
    }
    return InputFile::copyRegular(src, dst);
}

}  // namespace ImageEditor
