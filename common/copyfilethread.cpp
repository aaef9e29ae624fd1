/*
 * Gathers the image files of a command list in a staging folder and packs that folder into one
 * archive. Each command's image paths are rewritten to relative ones under "bin/", so they name
 * the entries of the archive. The records of claimed names, gathered sources and staged folder
 * files are shared by all commands: a source used twice is copied once, and two sources that would
 * land on one name are refused. The copying has to come before packStagingFolder, which replaces
 * the target only with a finished archive.
 */
#include "copyfilethread.h"

#include "targetfile.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DevelopViews {

namespace {

const QString kBin = QStringLiteral("bin/");

// "Inside" by whole path components: /data/img is not inside /data/im.
bool liesInside(const QString &path, const QString &folder)
{
    // Adds exactly one slash: "/data/im" and "/data/im/" both give "/data/im/", while the root
    // stays "/". The folder itself is not inside itself. The test works on text and does not
    // resolve links.
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString prefix = cleanFolder.endsWith(QLatin1Char('/')) ? cleanFolder : cleanFolder + QLatin1Char('/');
    return QDir::cleanPath(path).startsWith(prefix, Qt::CaseSensitive);
}

}  // namespace

CopyFileThread::CopyFileThread(QObject *parent) : ArchiverThread(parent) {}

bool CopyFileThread::claimRelativePath(const QString &source, const QString &relativePath)
{
    // Files and folders share this set, so a file without a suffix and a folder of the same name
    // cannot both take one path under "bin/".
    if (usedRelativeNames.contains(relativePath)) {
        emit signalAddLogs(tr("Because of ") + source + tr(", there exists duplicate path: ") + relativePath
                               + tr(". Please change it to another name!"),
                           LogError);
        return false;
    }
    usedRelativeNames.insert(relativePath);
    gatheredSources.insert(source, relativePath);
    return true;
}

bool CopyFileThread::copyBinFile(const QString &source, const QString &stagingFolder, QString &relativePath)
{
    // The key is the source path exactly as the command gives it; a path gathered before gets its
    // earlier name back without a second copy.
    const auto known = gatheredSources.constFind(source);
    if (known != gatheredSources.cend()) {
        relativePath = known.value();
        return true;
    }
    // Only the file name survives: "/a/x.bin" and "/b/x.bin" both become "bin/x.bin", and the
    // second one is refused.
    const QString relative = kBin + QFileInfo(source).fileName();
    if (!claimRelativePath(source, relative))
        return false;
    // Set before the copy, so the caller sees the name even if copying fails; a refused name
    // leaves relativePath untouched.
    relativePath = relative;
    if (!copyFile(source, stagingFolder + QLatin1Char('/') + relative, true)) {
        emit signalAddLogs(tr("Copy failed! File: ") + source, LogError);
        return false;
    }
    return true;
}

bool CopyFileThread::copyBinFile(DownloadCommand &command, const QString &stagingFolder)
{
    QString relative;
    const QString source = command.params.value(DownloadParamKey::imagePath);
    // relative stays empty only when the name was refused, and then the command keeps its original
    // path.
    const bool ok = copyBinFile(source, stagingFolder, relative);
    if (!relative.isEmpty())
        command.params.insert(DownloadParamKey::imagePath, relative);
    return ok;
}

bool CopyFileThread::applyImagePathRule(DownloadCommand &command, const QString &folder, const QString &relativeFolder)
{
    // The image path is optional for a folder command, so a missing one passes.
    if (!command.params.contains(DownloadParamKey::imagePath))
        return true;
    const QString imagePath = command.params.value(DownloadParamKey::imagePath);
    if (!liesInside(imagePath, folder)) {
        emit signalAddLogs(imagePath + tr(" is not belong to the folder: ") + folder, LogError);
        return false;
    }
    // Subfolders are flattened: with folder "/d/im" and relativeFolder "bin/im", the image
    // "/d/im/sub/a.bin" becomes "bin/im/a.bin". copyFolderFile builds the same name, so the two
    // must change together.
    command.params.insert(DownloadParamKey::imagePath,
                          relativeFolder + QLatin1Char('/') + QFileInfo(imagePath).fileName());
    return true;
}

bool CopyFileThread::copyFolderFile(const QString &source, const QString &relativeFolder,
                                    const QString &stagingFolder)
{
    const QString relative = relativeFolder + QLatin1Char('/') + QFileInfo(source).fileName();
    const QString cleanSource = QDir::cleanPath(QFileInfo(source).absoluteFilePath());
    // Meeting the same file again is a success, since the chosen image has often been copied by
    // the folder listing already. Another file with that name, such as "sub/a.bin" after "a.bin",
    // is refused instead of overwriting it.
    const auto staged = stagedFolderFiles.constFind(relative);
    if (staged != stagedFolderFiles.cend()) {
        if (staged.value() == cleanSource)
            return true;
        emit signalAddLogs(tr("Because of ") + source + tr(", there exists duplicate path: ") + relative
                               + tr(". Please change it to another name!"),
                           LogError);
        return false;
    }
    stagedFolderFiles.insert(relative, cleanSource);
    return copyFile(source, stagingFolder + QLatin1Char('/') + relative, true);
}

bool CopyFileThread::copyBinFolder(DownloadCommand &command, const QString &stagingFolder)
{
    const QString folder = command.params.value(DownloadParamKey::imageFolder);
    // Read before applyImagePathRule replaces the parameter with the archive's path; afterwards
    // the source file could no longer be found from the command.
    const QString chosen = command.params.value(DownloadParamKey::imagePath);
    QString relative;
    const auto known = gatheredSources.constFind(folder);
    if (known != gatheredSources.cend()) {
        // The folder's files were listed for an earlier command, so only this command is
        // rewritten. Its chosen file may be a different one and is still staged below.
        relative = known.value();
        command.params.insert(DownloadParamKey::imageFolder, relative);
        if (!applyImagePathRule(command, folder, relative))
            return false;
    } else {
        if (!QFileInfo(folder).isDir()) {
            emit signalAddLogs(ArchiverThread::tr("Cannot find folder: ") + folder, LogError);
            return false;
        }
        // cleanPath drops a trailing slash, which would otherwise leave no name. baseName ends at
        // the first dot, so "/d/im.v1" becomes "bin/im".
        relative = kBin + QFileInfo(QDir::cleanPath(folder)).baseName();
        if (!claimRelativePath(folder, relative))
            return false;
        command.params.insert(DownloadParamKey::imageFolder, relative);
        if (!applyImagePathRule(command, folder, relative))
            return false;

        // Lists the top level only; files in subfolders are not gathered here.
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::NoSort);
        for (const QFileInfo &file : files) {
            // The suffix is what follows the last dot, compared case-sensitively: "a.v2.bin" is
            // taken, "a.BIN" is not.
            if (file.suffix() != QLatin1String("bin"))
                continue;
            if (!copyFolderFile(file.absoluteFilePath(), relative, stagingFolder)) {
                emit signalAddLogs(file.absoluteFilePath() + tr(" copy failed!"), LogError);
                return false;
            }
        }
    }
    // The file the command programs, whatever its suffix or name: the listing
    // above takes only visible ".bin" files.
    if (!chosen.isEmpty() && !copyFolderFile(chosen, relative, stagingFolder)) {
        emit signalAddLogs(tr("Copy failed! File: ") + chosen, LogError);
        return false;
    }
    return true;
}

bool CopyFileThread::copyBinFile(QList<DownloadCommand> &commands, const QString &stagingFolder)
{
    for (DownloadCommand &command : commands) {
        // Tested first because a folder command can hold an imagePath too, and that path must then
        // follow the folder's rule. Commands are changed in place, so after a failure the earlier
        // ones are already rewritten.
        if (command.params.contains(DownloadParamKey::imageFolder)) {
            if (!copyBinFolder(command, stagingFolder))
                return false;
        } else if (command.params.contains(DownloadParamKey::imagePath)) {
            if (!copyBinFile(command, stagingFolder))
                return false;
        }
    }
    return true;
}

bool CopyFileThread::packStagingFolder(const QString &stagingFolder, const QString &archivePath,
                                       const QString &password)
{
    // A link is followed and stays: the archive is made beside the file it
    // ends in, so the rename never crosses file systems. A folder or a
    // socket there is refused before anything is packed.
    const QString named = QFileInfo(archivePath).absoluteFilePath();
    const QFileInfo target(TargetFile::finalPath(named));
    if (target.filePath().isEmpty() || TargetFile::isRefused(target.filePath())) {
        emit signalAddLogs(tr("Cannot replace ") + named, LogError);
        return false;
    }
    // The temporary keeps the suffix of the name given: 7-Zip picks the
    // archive format by it (".zip" a zip file, anything else its own 7z
    // format).
    const QString suffix = QFileInfo(named).suffix();
    // For "out.zip" this gives ".out.zip.", a unique id and ".part.zip" in the target's own
    // folder, so the old archive is not touched while packing runs.
    const QString temporary = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.')
                              + Utils::createUuid432Bit() + QStringLiteral(".part")
                              + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);

    QStringList arguments{QStringLiteral("a")};
    QByteArray input;
    if (!password.isEmpty()) {
        // "-p" without a value makes 7-Zip read the password from its
        // standard input: it never shows in a process list or a log.
        arguments << QStringLiteral("-p");
        input = password.toLatin1() + '\n';
    }
    // Packs the contents, not the staging folder itself, so entry names start at "bin/" just as
    // the commands have them.
    arguments << temporary << stagingFolder + QStringLiteral("/*");

    bool ok = runArchiver(arguments, QString(), input);
    // Runs only after the archiver succeeded; a failed run leaves an existing archive as it was.
    if (ok && !TargetFile::placeFinishedFile(temporary, target.filePath())) {
        emit signalAddLogs(tr("Cannot replace ") + named, LogError);
        ok = false;
    }
    // Gone after a rename; still there after a failure or a copy in place.
    QFile::remove(temporary);
    return ok;
}

}  // namespace DevelopViews
