#include "importconfigthread.h"

#include "archivelisting.h"
#include "inputfile.h"
#include "settingconfig.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QStorageInfo>


ImportConfigThread::ImportConfigThread(const QString &path, bool develop, QObject *parent, SettingConfig *config)
    : ArchiverThread(parent),
      archivePath(path),
      developMode(develop),
      settings(config != nullptr ? config : SettingConfig::instance())
{
    qRegisterMetaType<ReloadConfigErrorType>("ReloadConfigErrorType");
    qRegisterMetaType<LogLevel>("LogLevel");
}

ImportConfigThread::~ImportConfigThread()
{
    stopAndWait();
    // The images are in place; a commit still queued would be lost with this
    // object, leaving the model behind its images.
    SettingsModel imported;
    if (takePending(imported)) {
        if (developMode)
            settings->adoptSaved(imported);
        else
            settings->model = imported;
    }
}

void ImportConfigThread::run()
{
    emit signalAddLogs(tr("Start import configuration..."), LogDebug);
    const QString stagingFolder = createStagingFolder(archivePath);
    SettingsModel imported;
    bool ok = false;
    if (stagingFolder.isEmpty())
        emit signalAddLogs(tr("Create temp folder failed"), LogError);
    else
        ok = importInto(stagingFolder, imported);
    if (!stagingFolder.isEmpty()) {
        removeStagingFolder(stagingFolder);
        QFile::remove(stagingFolder + QStringLiteral(".kvnarc"));
    }

    if (!ok) {
        emit signalAddLogs(tr("Importing configuration finished, result: ") + tr("failed"), LogError);
        emit signalRunFinished(false);
        return;
    }
    {
        QMutexLocker lock(&pendingMutex);
        pendingModel = imported;
        hasPending = true;
    }
    QMetaObject::invokeMethod(this, "slotCommitImport", Qt::QueuedConnection);
}

bool ImportConfigThread::importInto(const QString &stagingFolder, SettingsModel &imported)
{
    // 7-Zip works on a copy of its own beside the staging folder (never
    // inside it: an entry of the archive could be written over it), named
    // relative to the staging folder, its working folder: that name holds
    // no character 7-Zip reads as a wildcard.
    const QString copy = stagingFolder + QStringLiteral(".kvnarc");
    const QString source = QStringLiteral("../") + QFileInfo(copy).fileName();
    if (!copyArchive(copy) || !checkListing(source, stagingFolder))
        return false;
    emit signalAddLogs(tr("Extract ") + archivePath, LogDebug);
    // -t7z: a configuration archive is a 7z archive; a package (zip) picked
    // by mistake fails at once instead of being unpacked whole. -p-: an
    // encrypted archive fails instead of asking. -y: no other question.
    const QStringList arguments{QStringLiteral("x"), QStringLiteral("-t7z"), QStringLiteral("-y"),
                                QStringLiteral("-p-"), source};
    if (!runArchiver(arguments, stagingFolder, QByteArray()) || !checkNoLinks(stagingFolder))
        return false;

    emit signalAddLogs(tr("Load settingconfig.kvnmfg: ") + archivePath, LogDebug);
    const QString settingPath = stagingFolder + QLatin1Char('/') + SettingConfig::xml_name;
    if (!QFileInfo(settingPath).isFile())
        return false;
    // Read on a scratch instance: nothing changes until the images are in.
    if (!settings->trialParse(settingPath, imported) || (developMode && imported.base.isLocked)) {
        emit signalAddLogs(archivePath + tr(" settingconfig.kvnmfg is invalid!"), LogError);
        return false;
    }
    if (!checkNamedImages(stagingFolder, imported))
        return false;
    if (developMode)
        imported = SettingConfig::adoptedInDevelopMode(imported);

    const QString stagedBin = stagingFolder + QStringLiteral("/bin");
    if (!QFileInfo(stagedBin).isDir())
        return writeSettings(imported);
    emit signalAddLogs(tr("Copy files...") + archivePath, LogDebug);
    return replaceImageFolder(stagedBin, imported);
}

// Develop mode keeps what it imports in the setting file. It is written
// while the old images can still come back, so a file that cannot be
// written leaves both as they were.
bool ImportConfigThread::writeSettings(const SettingsModel &adopted)
{
    if (!developMode || settings->saveModel(adopted))
        return true;
    emit signalAddLogs(tr("Cannot write the setting file: ") + settings->path, LogError);
    return false;
}

// The archive is read once, through the one opener, into a copy that 7-Zip
// lists and then extracts: what was listed is what is extracted, whatever is
// put at the archive's path meanwhile (another archive renamed over it, or a
// FIFO that would leave 7-Zip waiting for ever).
bool ImportConfigThread::copyArchive(const QString &copy)
{
    QFile in(archivePath);
    if (!InputFile::openRegular(in)) {
        emit signalAddLogs(tr("Cannot read archive: ") + archivePath, LogError);
        return false;
    }
    const qint64 size = in.size();
    const QString refusal = ArchiveListing::copyRefusal(size, QStorageInfo(applicationFolder).bytesAvailable());
    if (!refusal.isEmpty()) {
        emit signalAddLogs(archivePath + QStringLiteral(": ") + refusal, LogError);
        return false;
    }
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        emit signalAddLogs(tr("Cannot copy the archive to ") + copy, LogError);
        return false;
    }
    // No more than the size it had when opened: a file that grows meanwhile
    // cannot fill the disk.
    QByteArray buffer(1024 * 1024, Qt::Uninitialized);
    for (qint64 copied = 0; copied < size;) {
        if (isInterruptionRequested()) {
            emit signalAddLogs(tr("Execute interrupt!"), LogWarning);
            return false;
        }
        const qint64 n = in.read(buffer.data(), qMin<qint64>(buffer.size(), size - copied));
        if (n <= 0) {
            emit signalAddLogs(tr("Cannot read archive: ") + archivePath, LogError);
            return false;
        }
        if (out.write(buffer.constData(), n) != n) {
            emit signalAddLogs(tr("Cannot copy the archive to ") + copy, LogError);
            return false;
        }
        copied += n;
    }
    if (!out.flush()) {
        emit signalAddLogs(tr("Cannot copy the archive to ") + copy, LogError);
        return false;
    }
    return true;
}

// The archive is listed before anything is unpacked: a small archive can
// unpack to gigabytes or to tens of thousands of files, which would fill the
// disk or take minutes before the setting file is even looked at. The
// listing is stopped as soon as it passes the entry bound.
bool ImportConfigThread::checkListing(const QString &source, const QString &workingFolder)
{
    ArchiveListing listing;
    const QStringList arguments{QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-t7z"),
                                QStringLiteral("-p-"), source};
    const bool listed = runArchiver(arguments, workingFolder, QByteArray(), [&listing](const QByteArray &bytes) {
        listing.feed(bytes);
        return !listing.pastEntryBound();
    });
    if (!listed && (isInterruptionRequested() || !listing.pastEntryBound())) {
        emit signalAddLogs(tr("Cannot read archive: ") + archivePath, LogError);
        return false;
    }
    listing.finish();
    const QString refusal = listing.refusal(QStorageInfo(applicationFolder).bytesAvailable());
    if (!refusal.isEmpty()) {
        emit signalAddLogs(archivePath + QStringLiteral(": ") + refusal, LogError);
        return false;
    }
    return true;
}

// 7-Zip keeps every entry inside the staging folder but recreates link
// entries (pointing into it); a configuration archive holds none, and
// following one while copying could read or write anything.
bool ImportConfigThread::checkNoLinks(const QString &stagingFolder)
{
    QDirIterator it(stagingFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink()) {
            emit signalAddLogs(it.filePath() + tr(" is a link; the archive is refused!"), LogError);
            return false;
        }
    }
    return true;
}

// The old "bin/" never stands in for an image the archive lacks: such a
// configuration would program whatever happens to lie there, or nothing.
bool ImportConfigThread::checkNamedImages(const QString &stagingFolder, const SettingsModel &imported)
{
    QStringList named;
    if (!imported.imgProg.imagePath.isEmpty())
        named << imported.imgProg.imagePath;
    for (const QList<DownloadCommand> *list : {&imported.openCommands, &imported.closeCommands}) {
        for (const DownloadCommand &command : *list) {
            const QString path = command.params.value(DownloadParamKey::imagePath);
            if (!path.isEmpty())
                named << path;
        }
    }
    // The reader has resolved the file's relative paths against the
    // application folder; the archive holds them below the staging folder.
    const QString prefix = settings->applicationFolder + QLatin1Char('/');
    for (const QString &path : qAsConst(named)) {
        const QString stored = path.startsWith(prefix) ? path.mid(prefix.size()) : path;
        const QString relative = QDir::cleanPath(stored);
        if (!QDir::isRelativePath(relative) || !relative.startsWith(QLatin1String("bin/"))
            || !QFileInfo(stagingFolder + QLatin1Char('/') + relative).isFile()) {
            emit signalAddLogs(tr("The archive does not hold the image: ") + stored, LogError);
            return false;
        }
    }
    return true;
}

bool ImportConfigThread::replaceImageFolder(const QString &stagedBin, const SettingsModel &imported)
{
    const QString bin = applicationFolder + QStringLiteral("/bin");
    const QString binBak = applicationFolder + QStringLiteral("/bin_bak");
    QDir app(applicationFolder);

    // A "bin_bak" left by an interrupted import may hold the only copy of
    // the old images: never replaced, never removed here.
    const QFileInfo bakInfo(binBak);
    if (bakInfo.exists() || bakInfo.isSymLink()) {
        emit signalAddLogs(tr("Can not handle folder: ") + bin, LogDebug);
        emit signalAddLogs(binBak + tr(" is left from an earlier import; move or remove it, then import again."),
                           LogError);
        return false;
    }
    const bool hadBin = QFileInfo::exists(bin);
    if (hadBin && !app.rename(QStringLiteral("bin"), QStringLiteral("bin_bak"))) {
        emit signalAddLogs(tr("Can not handle folder: ") + bin, LogDebug);
        return false;
    }
    auto restore = [&]() {
        if (hadBin)
            app.rename(QStringLiteral("bin_bak"), QStringLiteral("bin"));
    };
    if (!QDir().mkpath(bin)) {
        emit signalAddLogs(bin + tr(" create folder failed"), LogError);
        restore();
        return false;
    }
    // Hidden entries too: a named image may be a "." file.
    if (!copyDir(stagedBin, bin, true, EHiddenEntries::Include) || !writeSettings(imported)) {
        QDir(bin).removeRecursively();
        restore();
        return false;
    }
    if (hadBin)
        QDir(binBak).removeRecursively();
    return true;
}

bool ImportConfigThread::takePending(SettingsModel &imported)
{
    QMutexLocker lock(&pendingMutex);
    if (!hasPending)
        return false;
    hasPending = false;
    imported = pendingModel;
    return true;
}

void ImportConfigThread::slotCommitImport()
{
    SettingsModel imported;
    if (!takePending(imported))
        return;
    if (developMode) {
        // Locked files were refused and the setting file written before the
        // images changed, so this is ReloadSocChanged or ReloadSameSoc.
        const int result = settings->adoptSaved(imported);
        emit signalReloadConfig(static_cast<ReloadConfigErrorType>(result));
    } else {
        // What SettingConfig::reload leaves: the file's settings, not saved.
        settings->model = imported;
    }
    emit signalAddLogs(tr("Importing configuration finished, result: ") + tr("success!"), LogInfo);
    emit signalRunFinished(true);
}
