// Configuration archive import in both modes, with archives made by the real
// 7-Zip, damaged and hostile ones, and a stand-in that never ends.
#include "archive_fixture.h"
#include "boundedchild.h"
#include "hostilesettingfiles.h"
#include "importconfigthread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include <gtest/gtest.h>

using namespace archivetest;

namespace {

// Runs whole configuration imports and checks what they log, signal and leave on disk. The Import
// fixture puts an old configuration and one old image in place, a test builds or fakes an archive,
// and import() runs the worker to its end and returns its log lines and signals. The test then
// compares the settings model, the setting file and the image and staging folders with the
// incoming state or with the remembered old one. useReal7zz() or useStandIn() has to come before
// the import, as it decides which 7-Zip the worker starts. The two texts here are the closing log
// lines that tell a successful run from a failed one.
const QString kSuccess = "Importing configuration finished, result: success!";
const QString kFailed = "Importing configuration finished, result: failed";

// The members are public because the table cases reach them through an Import reference, which
// protected access would not allow from a derived test class.
class Import : public ArchiveTest
{
public:
    // Some tests call this again between cases. It rewrites old.bin and sets two fields of the
    // model, but removes no files and leaves the other fields as an earlier import left them, so
    // callers clear bin/ first and "before" takes in whatever remains.
    void SetUp() override
    {
        // What the application holds before the import.
        writeFile(appPath("bin/old.bin"), "old image");
        settings.model.base.socType = "KVN8A00";
        settings.model.imgProg.imagePath = appPath("bin/old.bin");
        ASSERT_TRUE(settings.save());
        // Taken after the save, so the remembered model and the remembered bytes describe the same
        // state.
        before = settings.model;
        settingBytes = readFile(settings.path);

        // What the archive holds.
        incoming.base.socType = "KVN8A00";
        incoming.imgProg.imagePath = app() + "/bin/new.bin";  // written relative
        incoming.openCommands = {
            DownloadCommand(CmdWriteMemory, {{"imageFolder", app() + "/bin/set"}, {"imagePath", app() + "/bin/set/x.bin"}})};
        // One OTP word under key 2 with the value 5; it has nothing to do with images, so it can
        // show that the settings arrived even when no image did.
        incoming.otpWordMap.insert(2, {{5u, true}});
        // The keys are the paths inside the archive and match the two image paths that the
        // incoming settings name.
        images = Tree({{"bin/new.bin", "new image"}, {"bin/set/x.bin", "x"}});
    }

    // Signals are kept as lists, so that one sent twice or not at all shows up in a comparison.
    struct Outcome {
        RunResult run;
        QList<int> reloads;
        QList<bool> finished;
    };

    Outcome import(const QString &archive, bool developMode)
    {
        Outcome o;
        ImportConfigThread worker(archive, developMode, nullptr, &settings);
        // With context as receiver the lambdas run in the thread context belongs to, not in the
        // worker's, so the lists need no lock. They refer to the local outcome, which is why the
        // worker must be finished and gone before this method returns.
        QObject::connect(&worker, &ImportConfigThread::signalReloadConfig, &context,
                         [&o](ReloadConfigErrorType t) { o.reloads << t; });
        QObject::connect(&worker, &ImportConfigThread::signalRunFinished, &context,
                         [&o](bool ok) { o.finished << ok; });
        o.run = run(worker);
        return o;
    }

    // A failed import changes nothing the user has.
    void expectUnchanged()
    {
        // Compares raw bytes, so a rewritten file counts as a change even if it would load to the
        // same settings.
        EXPECT_EQ(readFile(settings.path), settingBytes);
        // The whole tree is compared, so a new image added beside the old one fails too.
        EXPECT_EQ(readTree(appPath("bin")), Tree({{"old.bin", "old image"}}));
        // A bin_bak left behind would also get the next import refused, as the test of the
        // leftover folder shows.
        EXPECT_FALSE(QFileInfo::exists(appPath("bin_bak")));
        // Only the image path, the open commands and the lock flag of the model are compared; a
        // test that touches other fields needs checks of its own.
        EXPECT_EQ(settings.model.imgProg.imagePath, before.imgProg.imagePath);
        EXPECT_EQ(describe(settings.model.openCommands), describe(before.openCommands));
        EXPECT_EQ(settings.model.base.isLocked, before.base.isLocked);
    }

    void expectNoStaging()
    {
        // Hidden entries count as leftovers too. The list is also empty when temps does not exist,
        // so a run that never created the folder passes.
        EXPECT_TRUE(QDir(appPath("temps")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    SettingsModel before;
    QByteArray settingBytes;
    // Tests may change this before they call makeArchive(), which writes it into the archive as
    // the setting file.
    SettingsModel incoming;
    Tree images;
};

TEST_F(Import, UnlockedArchiveReplacesModelAndImagesInBothModes)
{
    useReal7zz();
    struct Case {
        bool developMode;
        QString socType;
        QList<int> reloads;
    };
    // The application holds KVN8A00, so in develop mode the same type asks for ReloadSameSoc and
    // KVN5A00 for ReloadSocChanged. Production mode must send no reload signal even though the
    // type changes.
    for (const Case &c : {Case{true, "KVN8A00", {ReloadSameSoc}}, Case{true, "KVN5A00", {ReloadSocChanged}},
                          Case{false, "KVN5A00", {}}}) {
        SCOPED_TRACE((c.developMode ? "develop " : "production ") + c.socType.toStdString());
        // SetUp() only adds old.bin; images imported by the previous case would otherwise still
        // lie beside it.
        QDir(appPath("bin")).removeRecursively();
        QDir(appPath("temps")).removeRecursively();
        SetUp();
        // Has to follow SetUp(), which puts KVN8A00 back into the incoming model.
        incoming.base.socType = c.socType;
        const QString archive = makeArchive("cfg.kvnarc", &incoming, false, images);

        const Outcome o = import(archive, c.developMode);
        ASSERT_TRUE(o.run.ended);
        EXPECT_EQ(o.run.texts().mid(0, 2), QStringList({"Start import configuration...", "Extract " + archive}));
        EXPECT_TRUE(o.run.contains("Load settingconfig.kvnmfg: " + archive, LogDebug));
        EXPECT_TRUE(o.run.contains("Copy files..." + archive, LogDebug));
        EXPECT_EQ(o.run.last(), kSuccess) << o.run.texts().join("\n").toStdString();
        EXPECT_EQ(o.reloads, c.reloads);
        EXPECT_EQ(o.finished, QList<bool>({true}));

        // old.bin must be gone: the imported images replace the folder's content and are not
        // merged into it.
        EXPECT_EQ(readTree(appPath("bin")), Tree({{"new.bin", "new image"}, {"set/", ""}, {"set/x.bin", "x"}}));
        EXPECT_FALSE(QFileInfo::exists(appPath("bin_bak")));
        EXPECT_EQ(settings.model.base.socType, c.socType);
        // The path is stored relative in the archive and has to come back as an absolute one below
        // this application's folder.
        EXPECT_EQ(settings.model.imgProg.imagePath, appPath("bin/new.bin"));
        EXPECT_EQ(describe(settings.model.openCommands), describe(incoming.openCommands));
        if (c.developMode) {
            // Develop mode saves what it adopted; OTP words turn the tips on.
            EXPECT_TRUE(settings.model.base.showOTPWriteViewTips);
            // A second SettingConfig reads the file back, so this checks what reached the disk and
            // not the model in memory.
            SettingConfig saved(app());
            ASSERT_TRUE(saved.reload(settings.path));
            EXPECT_EQ(saved.model.base.socType, c.socType);
        }
        expectNoStaging();
    }
}

TEST_F(Import, LockedArchiveIsRefusedInDevelopModeAndTakenInProductionMode)
{
    useReal7zz();
    // Both imports use this one archive, so nothing but the mode can explain the different
    // results. The refused run goes first because it has to leave the old state in place.
    const QString archive = makeArchive("locked.kvnarc", &incoming, true, images);

    const Outcome refused = import(archive, true);
    EXPECT_TRUE(refused.run.contains(archive + " settingconfig.kvnmfg is invalid!", LogError));
    EXPECT_EQ(refused.run.last(), kFailed);
    EXPECT_TRUE(refused.reloads.isEmpty());
    EXPECT_EQ(refused.finished, QList<bool>({false}));
    expectUnchanged();
    expectNoStaging();

    const Outcome taken = import(archive, false);
    EXPECT_EQ(taken.run.last(), kSuccess);
    EXPECT_TRUE(settings.model.base.isLocked);
    EXPECT_EQ(readTree(appPath("bin")).value("new.bin"), "new image");
}

TEST_F(Import, ArchiveWithoutImagesLeavesTheImageFolderAlone)
{
    useReal7zz();
    // Clears both image references, so that the settings name no image the archive does not hold.
    incoming.openCommands.clear();
    incoming.imgProg.imagePath.clear();
    const Outcome o = import(makeArchive("plain.kvnarc", &incoming, false, {}), false);
    EXPECT_EQ(o.run.last(), kSuccess);
    EXPECT_EQ(readTree(appPath("bin")), Tree({{"old.bin", "old image"}}));
    // The OTP word proves that the settings were taken over although the images stayed.
    EXPECT_EQ(settings.model.otpWordMap.value(2).value(0).value, 5u);
}

TEST_F(Import, LeftoverBinBakIsRefusedByNameAndNothingChanges)
{
    useReal7zz();
    // Stands for images saved by an earlier run; the name says that no other copy exists, so the
    // import may neither overwrite nor delete it.
    writeFile(appPath("bin_bak/only copy.bin"), "precious");
    const Outcome o = import(makeArchive("cfg.kvnarc", &incoming, false, images), true);
    EXPECT_TRUE(o.run.contains("Can not handle folder: " + appPath("bin"), LogDebug));
    bool named = false;
    // Only the beginning of the error line is fixed: it must name the folder that stands in the
    // way.
    for (const LogLine &line : o.run.lines)
        named |= line.level == LogError && line.text.startsWith(appPath("bin_bak"));
    EXPECT_TRUE(named) << o.run.texts().join("\n").toStdString();
    EXPECT_EQ(o.run.last(), kFailed);
    EXPECT_EQ(readTree(appPath("bin_bak")), Tree({{"only copy.bin", "precious"}}));
    // expectUnchanged() demands that bin_bak does not exist, so the folder is removed here, after
    // its content has been checked.
    QDir(appPath("bin_bak")).removeRecursively();
    expectUnchanged();
    expectNoStaging();
}

// Sets or clears the immutable flag of a file, which even root cannot write
// through; false where the file system or the user cannot.
bool setImmutable(const QString &path, bool on)
{
    // Read-only access is needed to clear the flag again, because an immutable file cannot be
    // opened for writing. O_NONBLOCK keeps the open from waiting if the path is a FIFO.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    // The set call replaces all flags of the file at once, so the current ones are read first and
    // only the immutable bit is changed.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Develop mode writes the imported settings before the old images go: a
// setting file that cannot be written fails the import with a line that
// says so, and neither the images nor the setting file change.
TEST_F(Import, SettingFileThatCannotBeWrittenFailsAndChangesNothing)
{
    useReal7zz();
    struct Case {
        const char *label;
        bool folderInPlace;  // otherwise the file is made immutable
        bool withImages;
    };
    const Case cases[] = {
        {"a folder in place of the file, with images", true, true},
        {"a folder in place of the file, without images", true, false},
        {"an immutable file, with images", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Empties the image folder before SetUp() writes old.bin again, so each case starts from
        // the same tree.
        QDir(appPath("bin")).removeRecursively();
        SetUp();
        if (!c.withImages) {
            incoming.openCommands.clear();
            incoming.imgProg.imagePath.clear();
        }
        const QString archive = makeArchive("cfg.kvnarc", &incoming, false, c.withImages ? images : Tree());
        if (c.folderInPlace) {
            ASSERT_TRUE(QFile::remove(settings.path));
            // A folder at this path can neither be opened for writing nor be replaced by renaming
            // a file over it, even by root; the entry inside also keeps it from being removed as
            // an empty folder.
            ASSERT_TRUE(QDir().mkpath(settings.path + "/inside"));
        } else if (!setImmutable(settings.path, true)) {
            std::cout << "Immutable files are not available here; case skipped." << std::endl;
            // The flag was not set, so there is nothing to undo before the next case.
            continue;
        }

        const Outcome o = import(archive, true);
        if (!c.folderInPlace) {
            // Cleared before the first assertion on the outcome: if one ended the test earlier,
            // the immutable file would stay behind and its folder could not be deleted.
            ASSERT_TRUE(setImmutable(settings.path, false));
        }
        ASSERT_TRUE(o.run.ended);
        EXPECT_TRUE(o.run.contains("Cannot write the setting file: " + settings.path, LogError))
            << o.run.texts().join("\n").toStdString();
        EXPECT_EQ(o.run.last(), kFailed);
        // The reload signal must not go out for settings that could not be saved.
        EXPECT_TRUE(o.reloads.isEmpty());
        EXPECT_EQ(o.finished, QList<bool>({false}));
        if (c.folderInPlace) {
            // The import must not have cleared the folder out of its way. Afterwards the old bytes
            // are put back, so that expectUnchanged() finds a setting file and can judge the
            // images and the model.
            EXPECT_EQ(readTree(settings.path), Tree({{"inside/", ""}}));
            ASSERT_TRUE(QDir(settings.path).removeRecursively());
            writeFile(settings.path, settingBytes);
        }
        expectUnchanged();
        expectNoStaging();
    }
}

TEST_F(Import, BadInputsFailWithinSecondsAndChangeNothing)
{
    struct Case {
        std::string name;
        std::function<QString(Import &)> arrange;  // returns the archive path
        // Empty where the text is left open; then the level is not looked at either, and the case
        // rests on the closing line and the unchanged state.
        QString line;                              // a line the run must show (prefix)
        int level;
    };
    QList<Case> cases{
        {"not an archive",
         [](Import &t) {
             writeFile(t.out("text.kvnarc"), "just some text\n");
             return t.out("text.kvnarc");
         },
         "", LogError},
        {"truncated archive",
         [](Import &t) {
             const QString full = t.makeArchive("full.kvnarc", &t.incoming, false, t.images);
             const QByteArray bytes = readFile(full);
             // Unlike the plain text above, this begins like a real archive and breaks off
             // halfway.
             writeFile(t.out("cut.kvnarc"), bytes.left(bytes.size() / 2));
             return t.out("cut.kvnarc");
         },
         "", LogError},
        {"a production package",
         [](Import &t) {
             // Refused in production mode as well, although a setting file lies where the import
             // expects it.
             QTemporaryDir staging;
             SettingConfig writer(t.app());
             writer.model = t.incoming;
             writer.saveAs(staging.filePath("settingconfig.kvnmfg"), true);
             EXPECT_EQ(t.sevenZip({"a", t.out("pkg.zip"), staging.path() + "/*"}), 0);
             return t.out("pkg.zip");
         },
         "", LogError},
        {"an encrypted package",
         [](Import &t) {
             QTemporaryDir staging;
             writeFile(staging.filePath("settingconfig.kvnmfg"), "x");
             // "-p" without a value makes 7-Zip ask for the password, which is answered here
             // through its standard input. During the import nobody could answer, so a prompt
             // would use up the time limit below.
             EXPECT_EQ(t.sevenZip({"a", "-p", t.out("enc.zip"), staging.path() + "/*"}, QString(), "pw\n"), 0);
             return t.out("enc.zip");
         },
         "", LogError},
        {"links in the archive",
         [](Import &t) {
             QTemporaryDir staging;
             SettingConfig writer(t.app());
             writer.model = t.incoming;
             writer.saveAs(staging.filePath("settingconfig.kvnmfg"), false);
             QDir().mkpath(staging.filePath("bin"));
             QFile::link("/etc/passwd", staging.filePath("bin/new.bin"));
             // Points back at the folder that contains it, so following it would never come to an
             // end.
             QFile::link(staging.filePath("bin"), staging.filePath("bin/loop"));
             // "-snl" stores links as links; without it 7-Zip would pack the files they point to.
             EXPECT_EQ(t.sevenZip({"a", "-snl", t.out("links.kvnarc"), staging.path() + "/*"}), 0);
             return t.out("links.kvnarc");
         },
         "", LogError},
        {"no setting file",
         [](Import &t) { return t.makeArchive("empty.kvnarc", nullptr, false, t.images); }, "", LogError},
        {"a broken setting file",
         [](Import &t) {
             // With a null model makeArchive() writes no setting file of its own, so the text put
             // into the tree takes that place.
             Tree files = t.images;
             files.insert("settingconfig.kvnmfg", "not scrambled xml");
             return t.makeArchive("broken.kvnarc", nullptr, false, files);
         },
         "", LogError},
        {"no 7-Zip",
         [](Import &t) {
             const QString archive = t.makeArchive("cfg.kvnarc", &t.incoming, false, t.images);
             // The loop below removes the tools folder and installs 7-Zip again before each case,
             // so this lasts for one case only.
             QFile::remove(t.appPath("tools/zip/7zzs"));
             return archive;
         },
         "Can't find zip exe: " + appPath("tools/zip/7zzs"), LogDebug},
        {"temps is not a folder",
         [](Import &t) {
             QDir(t.appPath("temps")).removeRecursively();
             // A plain file under this name keeps the worker from creating its staging folder. The
             // loop deletes it before the next case.
             writeFile(t.appPath("temps"), "x");
             return t.makeArchive("cfg.kvnarc", &t.incoming, false, t.images);
         },
         "Create temp folder failed", LogError},
    };
    // A setting file nested far too deep, also behind what a strict XML
    // reader calls an error, is refused before the tree parser sees it.
    for (const kvntest::HostileSettingFile &file : kvntest::deepSettingFiles()) {
        // The lambda takes a copy of these bytes, as it runs long after this loop variable is
        // gone.
        const QByteArray scrambled = kvntest::scrambledSettingFile(file.clear);
        cases.append({file.name,
                      [scrambled](Import &t) {
                          Tree files = t.images;
                          files.insert("settingconfig.kvnmfg", scrambled);
                          // 7-Zip adds to an archive that already exists, and the same name is
                          // used for several files and both modes.
                          QFile::remove(t.out("deep.kvnarc"));
                          return t.makeArchive("deep.kvnarc", nullptr, false, files);
                      },
                      out("deep.kvnarc") + " settingconfig.kvnmfg is invalid!", LogError});
    }
    // A stage of more commands than a setting file holds: a small archive
    // whose rows would keep the develop window busy for minutes.
    cases.append({"a stage of too many commands",
                  [](Import &t) {
                      SettingsModel crowded = t.incoming;
                      // One command above the limit is enough. Reset commands carry no parameters,
                      // which keeps the setting file small.
                      crowded.closeCommands =
                          QVector<DownloadCommand>(SettingConfig::kMaxStageCommands + 1, DownloadCommand(CmdReset, {}))
                              .toList();
                      QFile::remove(t.out("crowded.kvnarc"));
                      return t.makeArchive("crowded.kvnarc", &crowded, false, t.images);
                  },
                  out("crowded.kvnarc") + " settingconfig.kvnmfg is invalid!", LogError});
    for (bool developMode : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name + (developMode ? " (develop)" : " (production)"));
            QDir(appPath("tools")).removeRecursively();
            // Removes temps only if the last case left a plain file there; on a folder the call
            // fails and changes nothing.
            QFile::remove(appPath("temps"));
            useReal7zz();
            const QString archive = c.arrange(*this);
            // Started after the archive is built, so that only the import itself counts against
            // the ten seconds.
            QElapsedTimer timer;
            timer.start();
            const Outcome o = import(archive, developMode);
            ASSERT_TRUE(o.run.ended);
            EXPECT_LT(timer.elapsed(), 10000);
            if (!c.line.isEmpty()) {
                bool seen = false;
                for (const LogLine &line : o.run.lines)
                    seen |= line.text.startsWith(c.line) && line.level == c.level;
                EXPECT_TRUE(seen) << o.run.texts().join("\n").toStdString();
            }
            EXPECT_EQ(o.run.last(), kFailed) << o.run.texts().join("\n").toStdString();
            EXPECT_EQ(o.finished, QList<bool>({false}));
            EXPECT_TRUE(o.reloads.isEmpty());
            expectUnchanged();
            // In the case where temps is a file there is no staging folder to look into.
            if (QFileInfo(appPath("temps")).isDir())
                expectNoStaging();
        }
    }
}

// A setting file of 8 MB whose 1,550,000 references to one entity made
// gigabytes of text (an archive of 2 KB) ended the program with
// std::bad_alloc and left the staging folder and the archive's copy behind.
// It is refused as a broken setting file, in a child whose memory is bounded
// (the import runs threads and 7-Zip, so the child is a program of its own).
TEST_F(Import, SettingFileThatExpandsIntoGigabytesFailsAndChangesNothing)
{
    // In this style the child starts the test program anew and runs this test up to the checked
    // statement, so the preparation before it takes place in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    useReal7zz();
    Tree files = images;
    files.insert("settingconfig.kvnmfg", kvntest::scrambledSettingFile(kvntest::expandingSettingFiles().first().clear));
    const QString archive = makeArchive("expanding.kvnarc", nullptr, false, files);
    for (bool developMode : {true, false}) {
        SCOPED_TRACE(developMode ? "develop" : "production");
        // Wrapped in a lambda because ASSERT_TRUE returns from the function it stands in, and so
        // that the macro below receives a single call.
        const auto importIt = [&] {
            const Outcome o = import(archive, developMode);
            ASSERT_TRUE(o.run.ended);
            EXPECT_TRUE(o.run.contains(archive + " settingconfig.kvnmfg is invalid!", LogError))
                << o.run.texts().join("\n").toStdString();
            EXPECT_EQ(o.run.last(), kFailed);
            EXPECT_EQ(o.finished, QList<bool>({false}));
            EXPECT_TRUE(o.reloads.isEmpty());
            expectUnchanged();
            expectNoStaging();
        };
        KVN_EXPECT_WITHIN_MEMORY(importIt());
    }
}

TEST_F(Import, HostileEntryNamesStayInsideTheStagingFolder)
{
    useReal7zz();
    // Entries named "../" and by absolute paths, beside a valid setting file.
    QTemporaryDir work;
    // The source lies two levels above in/sub, the folder 7-Zip is started from, which is what
    // makes "../../outside.bin" a valid name when packing.
    writeFile(work.filePath("outside.bin"), "escape");
    writeFile(work.filePath("in/sub/keep"), "");
    SettingConfig writer(app());
    writer.model = incoming;
    writer.model.openCommands.clear();
    writer.model.imgProg.imagePath.clear();
    writer.saveAs(work.filePath("in/sub/settingconfig.kvnmfg"), false);
    const QString archive = out("hostile.kvnarc");
    ASSERT_EQ(sevenZip({"a", archive, "settingconfig.kvnmfg"}, work.filePath("in/sub")), 0);
    // "-spf" keeps the path as it is given, so the entry is really stored as "../../outside.bin";
    // the next call stores an absolute path the same way.
    ASSERT_EQ(sevenZip({"a", "-spf", archive, "../../outside.bin"}, work.filePath("in/sub")), 0);
    ASSERT_EQ(sevenZip({"a", "-spf", archive, work.filePath("outside.bin")}, work.filePath("in/sub")), 0);
    // Deleted once it is packed, so that finding it again after the import would mean that
    // extraction wrote outside the staging folder.
    QFile::remove(work.filePath("outside.bin"));

    const Outcome o = import(archive, false);
    // Such entries do not fail the import; the valid setting file beside them is still taken.
    EXPECT_EQ(o.run.last(), kSuccess) << o.run.texts().join("\n").toStdString();
    EXPECT_FALSE(QFileInfo::exists(work.filePath("outside.bin")));
    // From a folder directly below temps, "../../" leads to the application folder and a single
    // "../" to temps, so both places are checked besides the original one.
    EXPECT_FALSE(QFileInfo::exists(appPath("outside.bin")));
    EXPECT_FALSE(QFileInfo::exists(appPath("temps/outside.bin")));
    expectNoStaging();
}

TEST_F(Import, ArchiveNameWithWildcardsExtractsThatArchiveOnly)
{
    useReal7zz();
    // Read as a pattern, "cfg?.kvnarc" would also match "cfgX.kvnarc", the archive made below with
    // another type and another image.
    const QString wanted = makeArchive("cfg?.kvnarc", &incoming, false, images);
    SettingsModel other = incoming;
    other.base.socType = "KVN9B00";
    makeArchive("cfgX.kvnarc", &other, false, {{"bin/other.bin", "other"}});
    const Outcome o = import(wanted, false);
    EXPECT_EQ(o.run.last(), kSuccess);
    EXPECT_EQ(settings.model.base.socType, "KVN8A00");
    EXPECT_FALSE(readTree(appPath("bin")).contains("other.bin"));
    // QDir::System adds FIFOs and broken links, which the list in expectNoStaging() leaves out.
    EXPECT_TRUE(QDir(appPath("temps")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                                 | QDir::System).isEmpty());
}

// The archive is listed before anything is unpacked: one that holds more
// entries than a configuration ever does, or that unpacks (twice: staging,
// then bin/) to more than the disk has free, is refused at once.
TEST_F(Import, ArchiveOfSixtyThousandTinyEntriesIsRefusedWithinSeconds)
{
    useReal7zz();
    QTemporaryDir staging;
    SettingConfig writer(app());
    writer.model = incoming;
    ASSERT_TRUE(writer.saveAs(staging.filePath("settingconfig.kvnmfg"), false));
    ASSERT_TRUE(QDir().mkpath(staging.filePath("bin")));
    for (int i = 0; i < 60000; ++i) {
        // Opening for writing creates an empty file, so the archive is large in entries but not in
        // data and only the entry count can get it refused.
        QFile file(staging.filePath(QStringLiteral("bin/%1").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString archive = out("many.kvnarc");
    ASSERT_EQ(sevenZip({"a", archive, staging.path() + "/*"}), 0);

    for (bool developMode : {true, false}) {
        SCOPED_TRACE(developMode ? "develop" : "production");
        QElapsedTimer timer;
        timer.start();
        const Outcome o = import(archive, developMode);
        ASSERT_TRUE(o.run.ended);
        EXPECT_LT(timer.elapsed(), 10000);
        EXPECT_TRUE(o.run.contains(archive + ": The archive holds more than 10000 entries; it is refused!",
                                   LogError))
            << o.run.texts().join("\n").toStdString();
        // Without this line the refusal is known to come from the listing, before any unpacking
        // began.
        EXPECT_FALSE(o.run.contains("Extract " + archive, LogDebug));
        // The entries must not be logged one by one, neither while listing nor when refusing.
        EXPECT_LT(o.run.lines.size(), 10);
        EXPECT_EQ(o.run.last(), kFailed);
        EXPECT_EQ(o.finished, QList<bool>({false}));
        expectUnchanged();
        expectNoStaging();
    }
}

// The listing is stopped at the bound: an archive of millions of entries is
// refused without waiting for 7-Zip to list them all. The stand-in lists one
// entry too many, then would go on for a minute.
TEST_F(Import, ListingIsStoppedOnceItPassesTheEntryBound)
{
    // Called with "l", the script prints the archive's own header, a separator line and 10001
    // paths, one more than the 10000 allowed, and then sleeps. "exec" turns the shell into the
    // sleep, so stopping the process leaves no child behind. A call with another command leaves
    // the file "extracted" as a mark.
    useStandIn("if [ \"$1\" = l ]; then printf -- '--\\nPath = a.7z\\n\\n----------\\n'; "
               "seq -f 'Path = f%g' 10001; exec sleep 60; fi\ntouch \"" + out("extracted") + "\"");
    writeFile(out("many.kvnarc"), "stands for an archive");
    const Outcome o = import(out("many.kvnarc"), true);
    ASSERT_TRUE(o.run.ended) << "the import waited for the whole listing";
    EXPECT_TRUE(o.run.contains(out("many.kvnarc") + ": The archive holds more than 10000 entries; it is refused!",
                               LogError))
        << o.run.texts().join("\n").toStdString();
    EXPECT_FALSE(QFileInfo::exists(out("extracted")));
    EXPECT_EQ(o.run.last(), kFailed);
    expectUnchanged();
    expectNoStaging();
}

// The archive is taken once: what 7-Zip lists is what it extracts, whatever
// is put at the archive's path after the listing. The stand-in runs the real
// 7-Zip and, once the listing is done, puts another archive or a FIFO there.
TEST_F(Import, TheListedArchiveIsTheOneExtracted)
{
    struct Case {
        const char *name;
        QString swap;  // shell commands run after the listing
    };
    const QString archive = out("cfg.kvnarc");
    const QList<Case> cases{
        {"another archive renamed over it", "mv -f '" + out("other.kvnarc") + "' '" + archive + "'"},
        {"a FIFO put in its place", "rm -f '" + archive + "'; mkfifo '" + archive + "'"},
    };
    SettingsModel other = incoming;
    // Differs in type and image name, so settings or images taken from the wrong archive would
    // show in the checks below.
    other.base.socType = "KVN9B00";
    other.imgProg.imagePath = app() + "/bin/other.bin";
    other.openCommands.clear();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has left another archive or a FIFO at this path, so both archives are
        // made afresh.
        QFile::remove(archive);
        QFile::remove(out("other.kvnarc"));
        QDir(appPath("tools")).removeRecursively();
        makeArchive("cfg.kvnarc", &incoming, false, images);
        makeArchive("other.kvnarc", &other, false, {{"bin/other.bin", "other"}});
        // %1 is the real 7-Zip and %2 the swap. The exit status of the listing is kept aside,
        // because the swap commands would otherwise replace it; other calls go straight to the
        // real program.
        useStandIn(QStringLiteral("if [ \"$1\" = l ]; then %1 \"$@\"; status=$?; %2; exit $status; fi\nexec %1 \"$@\"")
                       .arg(KVN_TEST_7ZZ, c.swap));
        const Outcome o = import(archive, false);
        // Opening a FIFO that nobody writes to blocks, so reading the archive's path a second time
        // would keep the run from ending.
        ASSERT_TRUE(o.run.ended) << "7-Zip was left waiting";
        EXPECT_EQ(o.run.last(), kSuccess) << o.run.texts().join("\n").toStdString();
        // The type and the images have to be those of the first archive in both cases.
        EXPECT_EQ(settings.model.base.socType, "KVN8A00");
        EXPECT_EQ(readTree(appPath("bin")), Tree({{"new.bin", "new image"}, {"set/", ""}, {"set/x.bin", "x"}}));
        expectNoStaging();
    }
}

TEST_F(Import, ArchiveThatUnpacksBeyondTheFreeSpaceIsNeverExtracted)
{
    // A stand-in 7-Zip whose listing claims one entry of 1 TiB; extracting
    // would leave a mark.
    useStandIn("if [ \"$1\" = l ]; then printf -- '--\\nPath = a.7z\\n\\n----------\\nPath = settingconfig.kvnmfg\\n"
               "Size = 1099511627776\\n\\n'; exit 0; fi\ntouch \"" + out("extracted") + "\"");
    writeFile(out("big.kvnarc"), "stands for an archive");
    const Outcome o = import(out("big.kvnarc"), true);
    ASSERT_TRUE(o.run.ended);
    bool refused = false;
    for (const LogLine &line : o.run.lines) {
        // The needed space is 2 * 1099511627776 + 67108864 = 2199090364416 bytes. The line is
        // compared only up to the free space, which differs from one machine to the next; the test
        // needs a disk with less than the required amount free.
        refused |= line.level == LogError
                   && line.text.startsWith(out("big.kvnarc") + ": The archive unpacks to 1099511627776 bytes, written "
                                                                "twice; that needs 2199090364416 bytes free (both "
                                                                "copies and a margin of 67108864 bytes kept free), "
                                                                "but the disk has ");
    }
    EXPECT_TRUE(refused) << o.run.texts().join("\n").toStdString();
    EXPECT_FALSE(QFileInfo::exists(out("extracted")));
    EXPECT_EQ(o.run.last(), kFailed);
    expectUnchanged();
    expectNoStaging();
}

TEST_F(Import, LargeCompressibleImagesStillImport)
{
    useReal7zz();
    // 16 MiB of one repeated byte pack to a tiny archive, so this guards against a size check that
    // takes a high compression ratio alone for a reason to refuse.
    const QByteArray flash(16 * 1024 * 1024, '\xff');
    Tree files = images;
    files.insert("bin/new.bin", flash);
    const QString archive = makeArchive("large.kvnarc", &incoming, false, files);
    const Outcome o = import(archive, false);
    EXPECT_EQ(o.run.last(), kSuccess) << o.run.texts().join("\n").toStdString();
    EXPECT_EQ(QFileInfo(appPath("bin/new.bin")).size(), flash.size());
}

TEST_F(Import, ArchiveThatIsNoRegularFileIsRefusedUnopened)
{
    // Leaves a mark however it is called, so the check below shows that 7-Zip was not started at
    // all.
    useStandIn("touch \"" + out("ran") + "\"");
    // With no writer on the FIFO a plain blocking open would hang; the run has to end without one.
    ASSERT_EQ(::mkfifo(QFile::encodeName(out("fifo.kvnarc")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(out("folder.kvnarc")));
    for (const QString &name : {QStringLiteral("fifo.kvnarc"), QStringLiteral("folder.kvnarc")}) {
        const Outcome o = import(out(name), true);
        ASSERT_TRUE(o.run.ended);
        EXPECT_TRUE(o.run.contains("Cannot read archive: " + out(name), LogError)) << name.toStdString();
        EXPECT_EQ(o.run.last(), kFailed);
        EXPECT_FALSE(QFileInfo::exists(out("ran")));
        expectUnchanged();
    }
}

TEST_F(Import, InterruptionKillsTheArchiverAndChangesNothing)
{
    writeFile(out("any.kvnarc"), "stands for an archive");
    // The mark tells the test that the worker has reached 7-Zip. "exec" makes the sleep the very
    // process the worker started, so killing that process ends it.
    useStandIn("touch \"" + out("started") + "\"; exec sleep 30");
    // Built here and not through import(), which returns only after the run has ended and leaves
    // no moment to interrupt it.
    ImportConfigThread worker(out("any.kvnarc"), true, nullptr, &settings);
    QList<bool> finished;
    QObject::connect(&worker, &ImportConfigThread::signalRunFinished, &context, [&](bool ok) { finished << ok; });
    RunResult r;
    start(worker, r);
    // Polls up to 1000 times for 10 ms, about ten seconds in all, while qWait() keeps the event
    // loop running.
    for (int i = 0; i < 1000 && !QFileInfo::exists(out("started")); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(QFileInfo::exists(out("started")));
    QElapsedTimer timer;
    timer.start();
    worker.requestInterruption();
    ASSERT_TRUE(worker.wait(1000));
    EXPECT_LT(timer.elapsed(), 1000);
    // wait() blocks without handling events, so signals queued for this thread, the closing ones
    // among them, are delivered only here.
    QCoreApplication::processEvents();
    EXPECT_EQ(r.last(), kFailed);
    EXPECT_EQ(finished, QList<bool>({false}));
    expectUnchanged();
    expectNoStaging();
}

TEST_F(Import, ImportWhoseCommitWasNotDeliveredIsCommittedWhenTheWorkerGoes)
{
    useReal7zz();
    const QString archive = makeArchive("cfg.kvnarc", &incoming, false, images);
    {
        ImportConfigThread worker(archive, false, nullptr, &settings);
        worker.start();
        // Blocks this thread without an event loop, so what the worker has queued for it stays
        // undelivered although the worker has finished.
        ASSERT_TRUE(worker.wait(60000));
        // No event loop ran: the queued commit is still pending here.
        EXPECT_EQ(settings.model.imgProg.imagePath, before.imgProg.imagePath);
    }
    // The worker was destroyed at the end of the block above, and that has to carry out the commit
    // that was still pending: the model now names the new image, and the image is in place.
    EXPECT_EQ(settings.model.imgProg.imagePath, appPath("bin/new.bin"));
    EXPECT_EQ(readTree(appPath("bin")).value("new.bin"), "new image");
}

}  // namespace
