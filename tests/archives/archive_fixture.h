#pragma once

// An application folder per test with a scratch SettingConfig for it, a
// second temporary folder "outside" for images and archives, the real 7-Zip
// or a stand-in script as tools/zip/7zzs, and a way to run a worker to its
// end while its queued log lines are collected.

#include "archiverthread.h"
#include "settingconfig.h"
#include "tempappfolder.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace archivetest {

struct LogLine {
    QString text;
    int level = 0;
};

struct RunResult {
    QList<LogLine> lines;
    bool ended = false;

    QStringList texts() const;
    QString last() const { return lines.isEmpty() ? QString() : lines.last().text; }
    bool contains(const QString &text, int level) const;
};

// Files below a folder: relative path -> content; folders as "path/".
using Tree = QMap<QString, QByteArray>;

class ArchiveTest : public kvntest::TempAppFolderTest
{
public:  // the case tables of the tests arrange through it
    ArchiveTest();

    QString app() const { return appFolder.path(); }
    QString appPath(const QString &relative) const { return appFolder.filePath(relative); }
    QString out(const QString &relative) const { return outside.filePath(relative); }

    void useReal7zz();
    // What a production package takes from the develop installation beside
    // the images: the production program, dummy_cfg.bin, the firmware, Qt's
    // libraries (a link, and a link loop that must not be followed), its
    // plug-ins and qt.conf.
    void writePackageRuntime();
    // A /bin/sh script as tools/zip/7zzs.
    void useStandIn(const QString &script);

    // Runs the worker to its end (or timeoutMs) and returns its log lines.
    RunResult run(ArchiverThread &worker, int timeoutMs = 60000);
    // Starts the worker with its log collected into result; the caller ends it.
    void start(ArchiverThread &worker, RunResult &result);

    // The real 7-Zip, synchronously: exit code (-1 when it did not end).
    int sevenZip(const QStringList &arguments, const QString &workingFolder = QString(),
                 const QByteArray &input = QByteArray());
    // Everything in an archive (empty when 7-Zip fails), by extraction.
    Tree extract(const QString &archive, const QString &password = QString());

    // A configuration archive made by hand: the settings written (locked or
    // not) as "settingconfig.kvnmfg" beside the files of tree.
    QString makeArchive(const QString &name, const SettingsModel *model, bool locked, const Tree &files);

    QObject context;
    QTemporaryDir outside;
    SettingConfig settings;
};

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
Tree readTree(const QString &folder);
// "type(key=value,...)" per command, for comparing lists.
QStringList describe(const QList<DownloadCommand> &commands);
// The setting file of a tree, read on a scratch instance of folder.
bool parseSettings(const QByteArray &scrambled, const QString &folder, SettingsModel &model);

}  // namespace archivetest
