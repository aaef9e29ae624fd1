// Configuration archive export with the real 7-Zip and with stand-ins.
#include "archive_fixture.h"
#include "exportconfigthread.h"
#include "specialtargets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace archivetest;

namespace {

const QString kSuccess = "Exporting configuration finished, result: success!";
const QString kFailed = "Exporting configuration finished, result: failed";

class Export : public ArchiveTest
{
public:
    // FailuresWriteNoArchive calls this again for each case. The command lists are therefore
    // assigned, not appended to, which also drops what an earlier case added.
    void SetUp() override
    {
        writeFile(out("img/boot.bin"), "boot image");
        writeFile(out("folder/a.bin"), "A");
        writeFile(out("folder/b.bin"), "B");
        writeFile(out("folder/notes.txt"), "not an image");
        settings.model.base.socType = "KVN8A00";
        // The same file is named again by the first open command. One file used twice is stored
        // once and is no name clash, unlike two different files called boot.bin.
        settings.model.imgProg.imagePath = out("img/boot.bin");
        settings.model.imgProg.flashType = "0x10000";
        settings.model.openCommands = {
            DownloadCommand(CmdWriteMemory, {{"imagePath", out("img/boot.bin")}, {"address", "0x0"}}),
            DownloadCommand(CmdWriteMemory, {{"imageFolder", out("folder")}, {"imagePath", out("folder/b.bin")}}),
        };
        settings.model.closeCommands = {DownloadCommand(CmdReset, {})};
        settings.model.otpWordMap.insert(4, {{7u, false}});
    }

    QString archive() const { return out("cfg.kvnarc"); }

    // Nothing of a run may stay behind: no staging folder, no temporary
    // beside the archive.
    void expectNoLeftovers()
    {
        // A missing temps folder lists as empty too, so this also holds for a run that never
        // created it.
        EXPECT_TRUE(QDir(appPath("temps")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        // The pattern starts with a dot, so it finds hidden temporaries named after the archive
        // but not "cfg.kvnarc" itself.
        const QStringList besides =
            QDir(QFileInfo(archive()).absolutePath()).entryList({".cfg.kvnarc*"}, QDir::Files | QDir::Hidden);
        EXPECT_TRUE(besides.isEmpty()) << besides.join(",").toStdString();
    }
};

// Both rounds write to the same path, so the locked archive also has to replace the unlocked one.
TEST_F(Export, LockedAndUnlockedArchivesHoldSettingsAndImagesWithRelativePaths)
{
    useReal7zz();
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        const SettingsModel before = settings.model;
        DevelopViews::ExportConfigThread worker(archive(), locked, nullptr, &settings);
        const RunResult r = run(worker);
        ASSERT_TRUE(r.ended);
        EXPECT_EQ(r.lines.first().text, "Start export configuration...");
        EXPECT_TRUE(r.contains("Copy settingconfig.kvnmfg", LogDebug));
        EXPECT_EQ(r.last(), kSuccess) << r.texts().join("\n").toStdString();

        Tree tree = extract(archive());
        ASSERT_TRUE(tree.contains("settingconfig.kvnmfg"));
        SettingsModel archived;
        // take() removes the setting file from the tree, which leaves just the images for the
        // comparison below. "/elsewhere" stands for another installation's folder.
        ASSERT_TRUE(parseSettings(tree.take("settingconfig.kvnmfg"), "/elsewhere", archived));
        // Images land directly in bin/, whatever folder they came from, while an image folder
        // keeps its own name below it. notes.txt is in the source folder but must not be packed.
        EXPECT_EQ(tree, Tree({{"bin/", ""}, {"bin/boot.bin", "boot image"}, {"bin/folder/", ""},
                              {"bin/folder/a.bin", "A"}, {"bin/folder/b.bin", "B"}}));
        // Read by another installation, the paths resolve into its folder.
        EXPECT_EQ(archived.base.isLocked, locked);
        EXPECT_EQ(archived.imgProg.imagePath, "/elsewhere/bin/boot.bin");
        EXPECT_EQ(describe(archived.openCommands),
                  QStringList({"4(address=0x0,imagePath=/elsewhere/bin/boot.bin)",
                               "4(imageFolder=/elsewhere/bin/folder,imagePath=/elsewhere/bin/folder/b.bin)"}));
        // CmdReset prints as type 9 with no parameters, so a command without images passes through
        // unchanged.
        EXPECT_EQ(describe(archived.closeCommands), QStringList({"9()"}));
        EXPECT_EQ(archived.otpWordMap.value(4).value(0).value, 7u);

        // The tool's own settings are unchanged, in memory and in its file.
        EXPECT_FALSE(settings.model.base.isLocked);
        EXPECT_EQ(describe(settings.model.openCommands), describe(before.openCommands));
        // A second instance reads the file on disk, so the check does not rest on the model in
        // memory. The test never saves the settings itself: the image path is there only if the
        // run stored it.
        SettingConfig own(app());
        ASSERT_TRUE(own.reload(settings.path));
        EXPECT_EQ(own.model.imgProg.imagePath, out("img/boot.bin"));
        EXPECT_FALSE(own.model.base.isLocked);
        expectNoLeftovers();
    }
}

TEST_F(Export, ConfigurationWithoutImagesHoldsTheSettingFileAlone)
{
    useReal7zz();
    // Image paths come from both places, so both are cleared. The close command may stay, as a
    // reset names no image.
    settings.model.imgProg.imagePath.clear();
    settings.model.openCommands.clear();
    DevelopViews::ExportConfigThread worker(archive(), false, nullptr, &settings);
    const RunResult r = run(worker);
    EXPECT_EQ(r.last(), kSuccess);
    Tree tree = extract(archive());
    SettingsModel archived;
    ASSERT_TRUE(parseSettings(tree.take("settingconfig.kvnmfg"), app(), archived));
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_TRUE(archived.imgProg.imagePath.isEmpty());
}

// Three exports go to one path: with images, without them, and one that must fail. Each worker is
// a new object, as its settings change in between.
TEST_F(Export, ReplacesAnOlderArchiveWholeAndKeepsItWhenTheExportFails)
{
    useReal7zz();
    {
        DevelopViews::ExportConfigThread worker(archive(), false, nullptr, &settings);
        ASSERT_EQ(run(worker).last(), kSuccess);
    }
    // Without images now: the new archive must not keep the old "bin/".
    settings.model.imgProg.imagePath.clear();
    settings.model.openCommands.clear();
    {
        DevelopViews::ExportConfigThread worker(archive(), false, nullptr, &settings);
        ASSERT_EQ(run(worker).last(), kSuccess);
    }
    // An archive that was merely updated would still list "bin/" and the images of the first
    // export.
    EXPECT_EQ(extract(archive()).keys(), QStringList({"settingconfig.kvnmfg"}));

    // A failing export leaves that archive as it was.
    const QByteArray kept = readFile(archive());
    // The missing image makes the run fail; comparing the bytes afterwards shows that the good
    // archive was not touched.
    settings.model.imgProg.imagePath = out("gone.bin");
    DevelopViews::ExportConfigThread worker(archive(), false, nullptr, &settings);
    const RunResult r = run(worker);
    EXPECT_TRUE(r.contains("Cannot find file: " + out("gone.bin"), LogError));
    EXPECT_TRUE(r.contains("Copy failed! File: " + out("gone.bin"), LogError));
    EXPECT_EQ(r.last(), kFailed);
    EXPECT_EQ(readFile(archive()), kept);
    expectNoLeftovers();
}

TEST_F(Export, FailuresWriteNoArchive)
{
    struct Case {
        const char *name;
        // Runs after SetUp(), on the fixture itself, so a case can change the settings and files
        // that SetUp() has just made.
        std::function<void(Export &)> arrange;
        QString line;  // a line the run must show ("" none)
        int level;
    };
    const QList<Case> cases{
        {"no 7-Zip", [](Export &) {}, "Can't find zip exe: ", LogDebug},
        {"7-Zip fails", [](Export &t) { t.useStandIn("echo broken >&2; exit 2"); }, "broken\n", LogError},
        {"7-Zip cannot start", [](Export &t) { writeFile(t.appPath("tools/zip/7zzs"), "not a program"); },
         "Can't start zip exe: ", LogError},
        {"duplicate image names",
         [](Export &t) {
             // A working 7-Zip is put in place so that the run can only fail for the reason under
             // test, here two images that would both become bin/boot.bin.
             t.useReal7zz();
             writeFile(t.out("other/boot.bin"), "other");
             t.settings.model.closeCommands.append(
                 DownloadCommand(CmdWriteMemory, {{"imagePath", t.out("other/boot.bin")}}));
         },
         "Because of " + out("other/boot.bin") + ", there exists duplicate path: bin/boot.bin. Please change it to "
                                                 "another name!",
         LogError},
        {"temps is not a folder",
         [](Export &t) {
             t.useReal7zz();
             // The folder has to go first, since a file cannot be written where a folder stands.
             QDir(t.appPath("temps")).removeRecursively();
             writeFile(t.appPath("temps"), "x");
         },
         "Create temp folder failed", LogError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without any 7zzs. This removes the link or script of the case before,
        // which the "no 7-Zip" case relies on and without which useReal7zz() could not link again.
        QDir(appPath("tools")).removeRecursively();
        // Removes temps only if it is a file, as the last case leaves it; a folder of that name
        // stays.
        QFile::remove(appPath("temps"));
        SetUp();
        c.arrange(*this);
        DevelopViews::ExportConfigThread worker(archive(), false, nullptr, &settings);
        const RunResult r = run(worker);
        ASSERT_TRUE(r.ended);
        bool seen = false;
        // Compared by beginning, because some messages go on with a path, such as "Can't find zip
        // exe: ". The level must match on that same line.
        for (const LogLine &line : r.lines)
            seen |= line.text.startsWith(c.line) && line.level == c.level;
        EXPECT_TRUE(seen) << r.texts().join("\n").toStdString();
        EXPECT_EQ(r.last(), kFailed);
        EXPECT_FALSE(QFileInfo::exists(archive()));
        // In the last case temps is a plain file, so there is no staging folder to look into.
        if (QFileInfo(appPath("temps")).isDir())
            expectNoLeftovers();
    }
}

TEST_F(Export, InterruptionKillsTheArchiverAndLeavesNoFile)
{
    writeFile(archive(), "older archive");
    // The marker file tells the test that the archiver is running. exec replaces the shell by
    // sleep, so killing the started process ends the sleep itself and leaves no child behind.
    useStandIn("touch \"" + out("started") + "\"; exec sleep 30");
    DevelopViews::ExportConfigThread worker(archive(), false, nullptr, &settings);
    RunResult r;
    start(worker, r);
    // Waits in steps of 10 ms, about 10 seconds at most, so a loaded machine gets time to start
    // the script.
    for (int i = 0; i < 1000 && !QFileInfo::exists(out("started")); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(QFileInfo::exists(out("started")));

    QElapsedTimer timer;
    timer.start();
    worker.requestInterruption();
    // The script would sleep for 30 seconds, so an end within one second shows that it was killed
    // and not waited for.
    ASSERT_TRUE(worker.wait(1000));
    EXPECT_LT(timer.elapsed(), 1000);
    // wait() blocked this thread, so the worker's last lines are still queued; they must be
    // delivered before r is checked.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.contains("Execute interrupt!", LogWarning));
    EXPECT_EQ(r.last(), kFailed);
    EXPECT_EQ(readFile(archive()), "older archive");
    expectNoLeftovers();
}

TEST_F(Export, StagingNamesAreFreeOfWildcards)
{
    // The folder and everything from the first dot are dropped, "*" and "?" each become "_", and
    // "_" with the number follows: "my*cfg?" gives "my_cfg_" and then "_1700000000".
    EXPECT_EQ(ArchiverThread::stagingName("/a/b/my*cfg?.v2.kvnarc", 1700000000), "my_cfg__1700000000");
    EXPECT_EQ(ArchiverThread::stagingName("/data/pkg.rev2.zip", 5), "pkg_5");
}

TEST_F(Export, ArchiveNameWithWildcardsIsWrittenAsNamed)
{
    useReal7zz();
    // Both characters are allowed in a Linux file name, but 7-Zip takes them as wildcards in its
    // arguments.
    const QString named = out("cfg*?.kvnarc");
    DevelopViews::ExportConfigThread worker(named, false, nullptr, &settings);
    EXPECT_EQ(run(worker).last(), kSuccess);
    EXPECT_TRUE(QFileInfo(named).isFile());
    EXPECT_TRUE(extract(named).contains("bin/boot.bin"));
}

// Goes through the kinds of target in kAllTargets. Those that take bytes must receive the archive,
// the others must be refused with an error, and in both cases the path keeps its kind.
TEST_F(Export, SpecialFileAtTheArchivePathIsWrittenInPlaceOrRefusedNeverReplaced)
{
    useReal7zz();
    const QString linked = out("kept/older.kvnarc");
    for (kvntest::ETarget target : kvntest::kAllTargets) {
        SCOPED_TRACE(kvntest::targetName(target));
        std::unique_ptr<kvntest::FifoReader> reader;
        if (!kvntest::makeTarget(target, archive(), linked, &reader))
            continue;  // a device node needs the superuser
        const bool takes = kvntest::takesBytes(target);
        DevelopViews::ExportConfigThread worker(archive(), false, nullptr, &settings);
        const RunResult r = run(worker);
        ASSERT_TRUE(r.ended);
        EXPECT_EQ(r.last(), takes ? kSuccess : kFailed) << r.texts().join("\n").toStdString();
        if (!takes) {
            EXPECT_TRUE(r.contains("Cannot replace " + archive(), LogError)) << r.texts().join("\n").toStdString();
        }
        // Renaming a finished file over the path would turn a link or a FIFO into a regular file,
        // which this check would catch.
        EXPECT_EQ(kvntest::fileKind(archive()), kvntest::targetKind(target));
        expectNoLeftovers();
        // For a link, the folder of the file behind it must be free of hidden temporaries as well.
        EXPECT_TRUE(QDir(out("kept")).entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty());

        QString written;
        if (reader) {
            bool closed = false;
            // What came through the FIFO is saved as a regular file first, because extract() needs
            // a path that 7-Zip can open.
            writeFile(out("received.kvnarc"), reader->takeAll(30000, &closed));
            EXPECT_TRUE(closed);
            written = out("received.kvnarc");
        } else if (target == kvntest::ETarget::LinkToFile) {
            written = linked;
        }
        // Stays empty for targets whose content is not read back; for those the result line and
        // the kind are the whole check.
        if (!written.isEmpty()) {
            EXPECT_TRUE(extract(written).contains("settingconfig.kvnmfg"));
        }

        reader.reset();
        // Clears the path for the next target. QFile::remove() deletes a link and not what it
        // points to, so the folder removal after it only meets a real folder.
        QFile::remove(archive());
        QDir(archive()).removeRecursively();
        QFile::remove(out("received.kvnarc"));
        QFile::remove(linked);
    }
}

}  // namespace
