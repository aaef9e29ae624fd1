/*
 * Prepares application folders for the archive tests, runs workers in them and reads back what
 * they wrote. A test arranges 7-Zip with useReal7zz or useStandIn, hands a worker to run, and
 * compares the collected lines and the extracted tree. Log lines and the end of a worker both
 * arrive through context, an object of the test's thread, so the event loop has to turn before
 * they are seen. Trees have one format for reading, comparing and packing.
 */
#include "archive_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace archivetest {

QStringList RunResult::texts() const
{
    QStringList out;
    for (const LogLine &line : lines)
        out << line.text;
    return out;
}

// Text and level must match on the same line, and the text as a whole: a line that only begins
// with it does not count.
bool RunResult::contains(const QString &text, int level) const
{
    for (const LogLine &line : lines) {
        if (line.text == text && line.level == level)
            return true;
    }
    return false;
}

// A file that cannot be opened gives the same empty array as an empty file, so a test that must
// tell them apart has to check for existence too.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT leaves only this function; the test is marked as failed, but its caller goes
    // on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

Tree readTree(const QString &folder)
{
    Tree tree;
    // Hidden and System entries are listed too, so that leftovers and dangling links show up.
    // Links to folders are not entered, as FollowSymlinks is not set.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        it.next();
        const QString relative = base.relativeFilePath(it.filePath());
        // Links are tested first because isDir() looks through them: a link to a folder would
        // otherwise be recorded as a plain "path/".
        if (it.fileInfo().isSymLink())
            tree.insert(relative, "-> " + it.fileInfo().symLinkTarget().toUtf8());
        else if (it.fileInfo().isDir())
            tree.insert(relative + "/", QByteArray());
        else
            tree.insert(relative, readFile(it.filePath()));
    }
    return tree;
}

QStringList describe(const QList<DownloadCommand> &commands)
{
    QStringList out;
    for (const DownloadCommand &cmd : commands) {
        QStringList params;
        for (auto it = cmd.params.cbegin(); it != cmd.params.cend(); ++it)
            params << it.key() + "=" + it.value();
        out << QString::number(cmd.type) + "(" + params.join(",") + ")";
    }
    return out;
}

// The parser reads from a path, so the bytes go through a temporary file that disappears on
// return. model is assigned only after a successful parse.
bool parseSettings(const QByteArray &scrambled, const QString &folder, SettingsModel &model)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settingconfig.kvnmfg");
    writeFile(file, scrambled);
    SettingConfig scratch(folder);
    if (!scratch.parseSettingConfig(file))
        return false;
    model = scratch.model;
    return true;
}

ArchiveTest::ArchiveTest() : settings(appFolder.path())
{
    // QTemporaryDir deletes its folder in the destructor, which does not run when the process is
    // cut short.
    kvntest::removeIfThisProcessEndsEarly(outside.path());
}

void ArchiveTest::useReal7zz()
{
    QDir().mkpath(appPath("tools/zip"));
    // Linking fails when the name is taken, so a second call in one test needs the old tools
    // folder removed first.
    ASSERT_TRUE(QFile::link(KVN_TEST_7ZZ, appPath("tools/zip/7zzs")));
}

void ArchiveTest::writePackageRuntime()
{
    writeFile(appPath("tools/kvn_production_tool"), "production build");
    writeFile(appPath("dummy_cfg.bin"), QByteArray(16, '\0'));
    writeFile(appPath("bl_fw/KVN8A00/kvn8a00_blfw_signed.bin"), "firmware");
    writeFile(appPath("lib/libQt5Core.so.5.real"), "qt core");
    QFile::link(appPath("lib/libQt5Core.so.5.real"), appPath("lib/libQt5Core.so.5"));
    QFile::link(appPath("lib"), appPath("lib/loop"));
    writeFile(appPath("plugins/platforms/libqxcb.so"), "xcb");
    writeFile(appPath("qt.conf"), "[Paths]\n");
}

// Not to be called while 7zzs is the link made by useReal7zz(): writing would go through it to the
// real program.
void ArchiveTest::useStandIn(const QString &script)
{
    const QString path = appPath("tools/zip/7zzs");
    writeFile(path, ("#!/bin/sh\n" + script + "\n").toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// result is captured by reference and must live until the last queued line has been delivered.
void ArchiveTest::start(ArchiverThread &worker, RunResult &result)
{
    // context lives in this thread, so the worker's lines arrive queued and
    // in order, as they reach a window.
    QObject::connect(&worker, &ArchiverThread::signalAddLogs, &context,
                     [&result](const QString &text, LogLevel level) { result.lines.append({text, level}); });
    worker.start();
}

RunResult ArchiveTest::run(ArchiverThread &worker, int timeoutMs)
{
    RunResult result;
    // Queued to this thread like the worker's lines, so it comes after the
    // last of them. A signal spy's wait would miss an end that came before
    // the wait began, as a quick worker's may on a loaded machine.
    bool finished = false;
    const QMetaObject::Connection end =
        QObject::connect(&worker, &QThread::finished, &context, [&finished] { finished = true; });
    start(worker, result);
    // Waiting turns the event loop, which delivers the queued lines; a plain worker.wait() would
    // leave them undelivered.
    result.ended = QTest::qWaitFor([&finished] { return finished; }, timeoutMs);
    // After a timeout the worker may still end later, and the lambda would then write to a local
    // variable that is gone.
    QObject::disconnect(end);
    return result;
}

int ArchiveTest::sevenZip(const QStringList &arguments, const QString &workingFolder, const QByteArray &input)
{
    QProcess p;
    p.setProgram(KVN_TEST_7ZZ);
    p.setArguments(arguments);
    if (!workingFolder.isEmpty())
        p.setWorkingDirectory(workingFolder);
    p.start();
    if (!p.waitForStarted())
        return -1;
    p.write(input);
    // End of input lets a program that reads its standard input finish instead of waiting for
    // more.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

Tree ArchiveTest::extract(const QString &archive, const QString &password)
{
    QTemporaryDir dir;
    // Without a password "-" is given as one, so an encrypted archive fails at once instead of
    // asking for it.
    const QString pass = password.isEmpty() ? QStringLiteral("-p-") : "-p" + password;
    if (sevenZip({"x", "-y", pass, archive}, dir.path()) != 0)
        return Tree();
    return readTree(dir.path());
}

QString ArchiveTest::makeArchive(const QString &name, const SettingsModel *model, bool locked, const Tree &files)
{
    QTemporaryDir staging;
    if (model != nullptr) {
        SettingConfig writer(app());
        writer.model = *model;
        EXPECT_TRUE(writer.saveAs(staging.filePath("settingconfig.kvnmfg"), locked));
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // Same convention as readTree(): a key such as "bin/" is a folder and has no content.
        if (it.key().endsWith('/'))
            QDir().mkpath(staging.filePath(it.key()));
        else
            writeFile(staging.filePath(it.key()), it.value());
    }
    const QString archive = out(name);
    // No shell is involved; 7-Zip expands the "*" itself and stores the entries without the
    // staging folder's name. The "a" command adds to an existing archive, so each name should be
    // used once per test.
    EXPECT_EQ(sevenZip({"a", archive, staging.path() + "/*"}), 0);
    return archive;
}

}  // namespace archivetest
