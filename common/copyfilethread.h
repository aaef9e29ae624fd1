#pragma once

// Base of the two workers that write archives from the develop installation:
// the configuration archive export and the production package. On top of the
// 7-Zip runner and folder walk of ArchiverThread it gathers images: every
// image file or image folder a configuration names is copied into "bin/" of a
// staging folder under a name of its own, and the references are rewritten to
// those relative paths so the staging folder can be unpacked anywhere.
//
// One object serves one run: the gathered names cover that run only.

#include "archiverthread.h"
#include "devicetypes.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace DevelopViews {

class CopyFileThread : public ArchiverThread
{
    Q_OBJECT
public:
    explicit CopyFileThread(QObject *parent = nullptr);

protected:
    // Gathers one image file: relativePath becomes "bin/<file name>". The
    // same source met again takes its earlier relative path without a copy;
    // a different source that maps to a relative path already handed out
    // fails with the duplicate message.
    bool copyBinFile(const QString &source, const QString &stagingFolder, QString &relativePath);
    // The same on a command's "imagePath".
    bool copyBinFile(DownloadCommand &command, const QString &stagingFolder);
    // Every command of the list in order: "imageFolder" commands through
    // copyBinFolder, "imagePath" commands through copyBinFile, others left
    // alone. Stops at the first failure.
    bool copyBinFile(QList<DownloadCommand> &commands, const QString &stagingFolder);
    // A command's image folder: its ".bin" files go to "bin/<folder base
    // name>/", "imageFolder" becomes that relative path and "imagePath" (which
    // must lie inside the folder, compared by whole path components) the file
    // below it. The chosen file is copied there too, whatever its suffix: a
    // setting file never names an image its archive lacks. A folder or chosen
    // file that no longer exists fails the gathering.
    bool copyBinFolder(DownloadCommand &command, const QString &stagingFolder);

    // Packs the staging folder's content into archivePath with 7-Zip: written
    // to a temporary beside it and renamed over it only on success, so a
    // failed or interrupted run leaves an older file as it was. A FIFO or a
    // device there takes the archive in place; a folder or a socket is
    // refused (TargetFile). A password
    // (packages only) goes to 7-Zip's standard input, never on its command
    // line.
    bool packStagingFolder(const QString &stagingFolder, const QString &archivePath, const QString &password);

private:
    bool claimRelativePath(const QString &source, const QString &relativePath);
    bool applyImagePathRule(DownloadCommand &command, const QString &folder, const QString &relativeFolder);
    // Copies one file of an image folder to relativeFolder/<its name>; a
    // file already staged there from the same source is not copied again.
    bool copyFolderFile(const QString &source, const QString &relativeFolder, const QString &stagingFolder);

    QSet<QString> usedRelativeNames;
    QMap<QString, QString> gatheredSources;  // source as spelled -> relative path
    QMap<QString, QString> stagedFolderFiles;  // relative path -> clean source path
};

}  // namespace DevelopViews
