// Production packages with the real 7-Zip and with stand-ins.
#include "archive_fixture.h"
#include "buildzipthread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

using namespace archivetest;

namespace {

// Runs BuildZipThread over the fixture's application folder and judges it by its log lines, the
// package it writes and what it leaves on disk. A test first installs an archiver, the real one
// with useReal7zz or a shell script with useStandIn, then starts the worker on the fixture's
// settings. The last log line tells success from failure and is compared with the two strings
// below. Packages from the real archiver are unpacked and checked by content, while the scripts
// expose the command line, the input and the moment the archiver is running.
const QString kSuccess = "Creating zip package finished, result: success!";
const QString kFailed = "Creating zip package finished, result: failed";

class Package : public ArchiveTest
{
public:
    // Also called directly by MissingPiecesFailTheBuild to put back what the former case removed,
    // so it must stay repeatable: files are rewritten and the command lists are assigned, not
    // appended to.
    void SetUp() override
    {
        // Qt libraries are links in the develop installation; a loop must
        // not be followed.
        writePackageRuntime();
        // Of these four files the package is to hold app.ini and notes.txt as they are. The readme
        // must be absent, and kvn_manufacturing_gui must arrive with the text "production build",
        // not the one written here.
        writeFile(appPath("app.ini"), "ini");
        writeFile(appPath("notes.txt"), "txt");
        writeFile(appPath("readme.md"), "md");
        writeFile(appPath("kvn_manufacturing_gui"), "the develop program itself");
        writeFile(out("img/a.bin"), "A");
        writeFile(out("img/b.bin"), "B");
        settings.model.base.socType = "KVN8A00";
        settings.model.imgProg.imagePath = out("img/b.bin");  // not a production image
        // Both lists name the same file, so the package must hold one bin/a.bin that both commands
        // point to.
        settings.model.openCommands = {DownloadCommand(CmdWriteMemory, {{"imagePath", out("img/a.bin")}})};
        settings.model.closeCommands = {DownloadCommand(CmdWriteMemory, {{"imagePath", out("img/a.bin")}})};
    }

    BuildZipPackageInfo info(const QString &password = QString()) const
    {
        return BuildZipPackageInfo{out("pkg.zip"), password};
    }

    // Looks in the two places where a build works: the temps folder, and beside the target, where
    // the archiver writes to a hidden name starting with ".pkg.zip.". Without QDir::Hidden those
    // dot files would not be listed and the check would pass wrongly. A temps folder that does not
    // exist lists as empty and passes too.
    void expectNoLeftovers()
    {
        EXPECT_TRUE(QDir(appPath("temps")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        EXPECT_TRUE(QDir(out("")).entryList({".pkg.zip*"}, QDir::Files | QDir::Hidden).isEmpty());
    }
};

TEST_F(Package, HoldsWhatAFactoryNeedsWithALockedSettingFile)
{
    useReal7zz();
    DevelopViews::BuildZipThread worker(info(), nullptr, &settings);
    const RunResult r = run(worker);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.lines.first().text, "Start creating zip package...");
    EXPECT_TRUE(r.contains("Start compress package, please don't close the tool!", LogDebug));
    EXPECT_EQ(r.last(), kSuccess) << r.texts().join("\n").toStdString();

    Tree tree = extract(out("pkg.zip"));
    SettingsModel packaged;
    // take() removes the entry, so the setting file and the archiver can be checked on their own
    // and the rest compared with a literal tree. Parsing against "/factory" makes the packaged
    // paths come out below that folder.
    ASSERT_TRUE(parseSettings(tree.take("settingconfig.kvnmfg"), "/factory", packaged));
    const QByteArray zip = tree.take("tools/zip/7zzs");
    EXPECT_EQ(zip, readFile(KVN_TEST_7ZZ));  // the link's content, not a link
    // Whole trees are compared, so one entry too many fails as surely as a missing one. Folders
    // appear with a closing slash and empty content.
    EXPECT_EQ(tree, Tree({{"kvn_manufacturing_gui", "production build"},
                          {"dummy_cfg.bin", QByteArray(16, '\0')},
                          {"bin/", ""},
                          {"bin/a.bin", "A"},
                          {"bl_fw/", ""},
                          {"bl_fw/KVN8A00/", ""},
                          {"bl_fw/KVN8A00/kvn8a00_blfw_signed.bin", "firmware"},
                          {"lib/", ""},
                          {"lib/libQt5Core.so.5", "qt core"},
                          {"lib/libQt5Core.so.5.real", "qt core"},
                          {"plugins/", ""},
                          {"plugins/platforms/", ""},
                          {"plugins/platforms/libqxcb.so", "xcb"},
                          {"qt.conf", "[Paths]\n"},
                          {"tools/", ""},
                          {"tools/zip/", ""},
                          {"app.ini", "ini"},
                          {"notes.txt", "txt"}}));
    EXPECT_TRUE(packaged.base.isLocked);
    EXPECT_EQ(describe(packaged.openCommands), QStringList({"4(imagePath=/factory/bin/a.bin)"}));
    EXPECT_EQ(describe(packaged.closeCommands), QStringList({"4(imagePath=/factory/bin/a.bin)"}));

    // The develop installation keeps its own paths and lock flag.
    SettingConfig own(app());
    // Reads the setting file through a second object: this covers what is on disk, while the last
    // check of the lock flag covers the model in memory.
    ASSERT_TRUE(own.reload(settings.path));
    EXPECT_FALSE(own.model.base.isLocked);
    EXPECT_EQ(describe(own.model.openCommands), QStringList({"4(imagePath=" + out("img/a.bin") + ")"}));
    EXPECT_FALSE(settings.model.base.isLocked);
    expectNoLeftovers();
}

TEST_F(Package, NamedThroughALinkTheLinkStaysAndItsFileIsAZipArchive)
{
    useReal7zz();
    // The link's file has no ".zip": the name given still picks the format.
    writeFile(out("kept/package-data"), "older");
    ASSERT_TRUE(QFile::link(out("kept/package-data"), out("pkg.zip")));
    DevelopViews::BuildZipThread worker(info(), nullptr, &settings);
    ASSERT_EQ(run(worker).last(), kSuccess);
    EXPECT_TRUE(QFileInfo(out("pkg.zip")).isSymLink());
    // These four bytes open a zip archive's first entry. Finding them in the link's target shows
    // that "older" was replaced through the link.
    EXPECT_TRUE(readFile(out("kept/package-data")).startsWith("PK\x03\x04"));
    EXPECT_TRUE(extract(out("pkg.zip")).contains("settingconfig.kvnmfg"));
    // A temporary file may also be made beside the link's target and named after it, where
    // expectNoLeftovers does not look.
    EXPECT_TRUE(QDir(out("kept")).entryList({".package-data*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(Package, PasswordProtectsThePackage)
{
    useReal7zz();
    DevelopViews::BuildZipThread worker(info("s3cret pw!"), nullptr, &settings);
    ASSERT_EQ(run(worker).last(), kSuccess);
    // The archiver's test command exits with 0 when the content can be decrypted and verified, so
    // the right password must give 0 and a wrong one must not.
    EXPECT_EQ(sevenZip({"t", "-ps3cret pw!", out("pkg.zip")}), 0);
    EXPECT_NE(sevenZip({"t", "-pwrong", out("pkg.zip")}), 0);
    EXPECT_TRUE(extract(out("pkg.zip")).isEmpty());  // -p-: no password, no content
}

// The script's cat returns when its input is closed. If the worker kept the pipe open, timeout
// would end cat after 5 seconds and the script would exit with 9, failing the build; this holds
// without a password too, where the input must be empty but still closed.
TEST_F(Package, PasswordGoesToStandardInputNeverOnTheCommandLine)
{
    // The stand-in records its arguments and its input, then writes the
    // archive it was asked for (the argument before the last).
    useStandIn("for a in \"$@\"; do echo \"$a\" >> \"" + out("argv") + "\"; done\n"
               "timeout 5 cat > \"" + out("stdin") + "\" || exit 9\n"
               "eval \"target=\\${$(($# - 1))}\"; echo packed > \"$target\"");
    struct Case {
        QString password;
        QStringList switches;  // the arguments before the package path
        QByteArray input;
    };
    // The password holds characters a temporary folder's name never does:
    // the log lines name files, and a name that happened to hold the
    // password would look like a leak of it.
    for (const Case &c : {Case{"", {"a"}, ""}, Case{"s3cret pw!", {"a", "-p"}, "s3cret pw!\n"}}) {
        SCOPED_TRACE(c.password.toStdString());
        // The script appends to this file, so the arguments of the first case would otherwise be
        // counted in the second.
        QFile::remove(out("argv"));
        QFile::remove(out("pkg.zip"));
        DevelopViews::BuildZipThread worker(info(c.password), nullptr, &settings);
        const RunResult r = run(worker);
        ASSERT_EQ(r.last(), kSuccess) << r.texts().join("\n").toStdString();
        const QStringList argv = QString::fromUtf8(readFile(out("argv"))).split('\n', Qt::SkipEmptyParts);
        // Two arguments follow the switches: the archive to write and the files to pack. With a
        // password that makes a, -p, target and pattern, four in all; without one, three.
        ASSERT_EQ(argv.size(), c.switches.size() + 2);
        EXPECT_EQ(argv.mid(0, c.switches.size()), c.switches);
        // The archiver is given a temporary name beside the target. That pkg.zip later holds
        // "packed" shows the finished file took the target's place.
        EXPECT_TRUE(argv.at(c.switches.size()).startsWith(out(".pkg.zip.")));
        EXPECT_TRUE(argv.last().endsWith("/*"));
        EXPECT_EQ(readFile(out("stdin")), c.input);
        EXPECT_EQ(readFile(out("pkg.zip")), "packed\n");
        if (!c.password.isEmpty()) {
            for (const LogLine &line : r.lines)
                EXPECT_FALSE(line.text.contains(c.password)) << line.text.toStdString();
        }
    }
}

TEST_F(Package, MissingPiecesFailTheBuild)
{
    struct Case {
        const char *name;
        QString remove;  // below the application folder
        QString line;
        int level;
    };
    const QList<Case> cases{
        {"program", "tools/kvn_production_tool", appPath("tools/kvn_production_tool") + " is not exist!", LogError},
        {"dummy configuration", "dummy_cfg.bin", appPath("dummy_cfg.bin") + " is not exist!", LogError},
        {"firmware folder", "bl_fw", "Cannot find folder: " + appPath("bl_fw"), LogError},
        {"libraries", "lib", "Cannot find folder: " + appPath("lib"), LogError},
        {"plug-ins", "plugins", "Cannot find folder: " + appPath("plugins"), LogError},
        {"qt.conf", "qt.conf", "Cannot find file: " + appPath("qt.conf"), LogError},
        {"7-Zip", "tools/zip", "Cannot find folder: " + appPath("tools/zip"), LogError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Clears the archiver left by the former case before installing it anew. The piece under
        // test is removed after this, or the 7-Zip case would get its folder back.
        QDir(appPath("tools/zip")).removeRecursively();
        useReal7zz();
        // The piece may be a file or a folder, so both ways of removal are tried; the one that
        // does not fit has no effect.
        QFile::remove(appPath(c.remove));
        QDir(appPath(c.remove)).removeRecursively();
        DevelopViews::BuildZipThread worker(info(), nullptr, &settings);
        const RunResult r = run(worker);
        EXPECT_TRUE(r.contains(c.line, c.level)) << r.texts().join("\n").toStdString();
        EXPECT_EQ(r.last(), kFailed);
        EXPECT_FALSE(QFileInfo::exists(out("pkg.zip")));
        expectNoLeftovers();
    }
}

TEST_F(Package, InterruptionKillsTheArchiverAndLeavesNoFile)
{
    // The file tells the test that the archiver is running. With exec, sleep takes the place of
    // the shell, so killing the started process ends the sleep itself and leaves no child behind.
    useStandIn("touch \"" + out("started") + "\"; exec sleep 30");
    DevelopViews::BuildZipThread worker(info("pw"), nullptr, &settings);
    RunResult r;
    start(worker, r);
    // Waits up to about 10 seconds, 1000 rounds of 10 ms, and keeps handling events meanwhile.
    for (int i = 0; i < 1000 && !QFileInfo::exists(out("started")); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(QFileInfo::exists(out("started")));
    QElapsedTimer timer;
    timer.start();
    worker.requestInterruption();
    // One second against a sleep of 30: the thread can end in time only if it kills the archiver
    // instead of waiting for it.
    ASSERT_TRUE(worker.wait(1000));
    EXPECT_LT(timer.elapsed(), 1000);
    // wait() blocks this thread without handling events, so log lines queued for it are delivered
    // here, before the last one is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(r.last(), kFailed);
    EXPECT_FALSE(QFileInfo::exists(out("pkg.zip")));
    expectNoLeftovers();
}

TEST_F(Package, DestroyingARunningWorkerStopsIt)
{
    useStandIn("touch \"" + out("started") + "\"; exec sleep 30");
    QElapsedTimer timer;
    {
        DevelopViews::BuildZipThread worker(info(), nullptr, &settings);
        worker.start();
        for (int i = 0; i < 1000 && !QFileInfo::exists(out("started")); ++i)
            QTest::qWait(10);
        // Started just before the closing brace, so the time measured is that of the worker's
        // destructor, which has to stop the thread without an earlier requestInterruption.
        timer.start();
    }
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_FALSE(QFileInfo::exists(out("pkg.zip")));
    expectNoLeftovers();
}

}  // namespace
