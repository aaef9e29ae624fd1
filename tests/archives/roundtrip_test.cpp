// A configuration carried the whole way with the real 7-Zip: exported from
// the develop installation, imported, and built into a production package,
// every image its setting file names comes along; an image that is gone
// stops each step before it writes or replaces anything.
#include "archive_fixture.h"
#include "buildzipthread.h"
#include "exportconfigthread.h"
#include "importconfigthread.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace archivetest;

namespace {

// Runs the export, import and package workers on one shared settings object, so each step works on
// what the former one left there. The full trip exports first, imports that archive, which moves
// the image paths into the application's "bin/", and then packages from those paths. The failure
// tests take an image away, from disk or from the archive, and compare folders, setting file and
// model with copies taken before the run. Log lines are compared with the strings below to tell
// the outcome.
const QString kExported = "Exporting configuration finished, result: success!";
const QString kNotExported = "Exporting configuration finished, result: failed";
const QString kImported = "Importing configuration finished, result: success!";
const QString kNotImported = "Importing configuration finished, result: failed";
const QString kPackaged = "Creating zip package finished, result: success!";
const QString kNotPackaged = "Creating zip package finished, result: failed";

class RoundTrip : public ArchiveTest
{
public:
    void SetUp() override
    {
        useReal7zz();
        writePackageRuntime();

        // An image folder whose chosen file has an upper-case suffix, and a
        // hidden image named by a command of its own.
        writeFile(out("imgs/a.bin"), "A");
        writeFile(out("imgs/b.BIN"), "B");
        writeFile(out("hidden/.c.bin"), "C");
        settings.model.base.socType = "KVN8A00";
        // The first command names a folder and a file in it, so the whole folder has to travel;
        // the second names a lone file, which goes straight into "bin/".
        settings.model.openCommands = {
            DownloadCommand(CmdWriteMemory, {{"imageFolder", out("imgs")}, {"imagePath", out("imgs/b.BIN")}}),
            DownloadCommand(CmdWriteMemory, {{"imagePath", out("hidden/.c.bin")}})};
        // The failure tests compare the bytes of this file before and after a run, so it must
        // exist first. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(settings.save());
    }

    // This and the two helpers below make a new worker for each run and return once it has ended;
    // the settings object is what carries over between them.
    RunResult exportTo(const QString &archive)
    {
        DevelopViews::ExportConfigThread worker(archive, false, nullptr, &settings);
        return run(worker);
    }
    RunResult importFrom(const QString &archive)
    {
        ImportConfigThread worker(archive, true, nullptr, &settings);
        return run(worker);
    }
    RunResult package(const QString &path)
    {
        DevelopViews::BuildZipThread worker(BuildZipPackageInfo{path, QString()}, nullptr, &settings);
        return run(worker);
    }

    // The image each command names, read where it points.
    QStringList namedImages(const SettingsModel &model) const
    {
        // Follows the paths in the model instead of comparing their text, which proves that they
        // lead to files with the right content. The order is that of openCommands.
        QStringList contents;
        for (const DownloadCommand &cmd : model.openCommands)
            contents << QString::fromUtf8(readFile(cmd.params.value("imagePath")));
        return contents;
    }
};

TEST_F(RoundTrip, EveryNamedImageTravelsThroughExportImportAndPackage)
{
    const RunResult exported = exportTo(out("cfg.kvnarc"));
    ASSERT_EQ(exported.last(), kExported) << exported.texts().join("\n").toStdString();
    Tree archive = extract(out("cfg.kvnarc"));
    SettingsModel archived;
    // "/elsewhere" stands for any folder the archive might be unpacked to. Had the archive kept
    // absolute paths, the commands below would still point at the original image folders.
    ASSERT_TRUE(parseSettings(archive.take("settingconfig.kvnmfg"), "/elsewhere", archived));
    // a.bin is here although no command names it as its image: it comes along as part of its
    // folder. The setting file was taken out above, so the rest must match exactly.
    EXPECT_EQ(archive, Tree({{"bin/", ""}, {"bin/imgs/", ""}, {"bin/imgs/a.bin", "A"}, {"bin/imgs/b.BIN", "B"},
                             {"bin/.c.bin", "C"}}));
    EXPECT_EQ(describe(archived.openCommands),
              QStringList({"4(imageFolder=/elsewhere/bin/imgs,imagePath=/elsewhere/bin/imgs/b.BIN)",
                           "4(imagePath=/elsewhere/bin/.c.bin)"}));

    const RunResult imported = importFrom(out("cfg.kvnarc"));
    ASSERT_EQ(imported.last(), kImported) << imported.texts().join("\n").toStdString();
    // The import has changed the model in memory: the same commands now point into the
    // application's own "bin/".
    EXPECT_EQ(describe(settings.model.openCommands),
              QStringList({"4(imageFolder=" + appPath("bin/imgs") + ",imagePath=" + appPath("bin/imgs/b.BIN") + ")",
                           "4(imagePath=" + appPath("bin/.c.bin") + ")"}));
    EXPECT_EQ(namedImages(settings.model), QStringList({"B", "C"}));
    // Names are relative to the folder read, hence "imgs/" here and "bin/imgs/" in the archive.
    EXPECT_EQ(readTree(appPath("bin")),
              Tree({{"imgs/", ""}, {"imgs/a.bin", "A"}, {"imgs/b.BIN", "B"}, {".c.bin", "C"}}));

    // Builds from the settings the import left, so the images come from the application's "bin/"
    // and not from the folders first exported.
    const RunResult packaged = package(out("pkg.zip"));
    ASSERT_EQ(packaged.last(), kPackaged) << packaged.texts().join("\n").toStdString();
    Tree pkg = extract(out("pkg.zip"));
    SettingsModel shipped;
    ASSERT_TRUE(parseSettings(pkg.value("settingconfig.kvnmfg"), "/factory", shipped));
    EXPECT_EQ(describe(shipped.openCommands),
              QStringList({"4(imageFolder=/factory/bin/imgs,imagePath=/factory/bin/imgs/b.BIN)",
                           "4(imagePath=/factory/bin/.c.bin)"}));
    // value() gives empty content for an entry that is absent, so these comparisons prove presence
    // as well as content.
    EXPECT_EQ(pkg.value("bin/imgs/b.BIN"), "B");
    EXPECT_EQ(pkg.value("bin/imgs/a.bin"), "A");
    EXPECT_EQ(pkg.value("bin/.c.bin"), "C");
}

TEST_F(RoundTrip, AnImageThatIsGoneFailsExportAndPackageNamingIt)
{
    struct Case {
        const char *name;
        QString remove;
        QStringList lines;
    };
    // A missing file is expected to log two lines, one for the search and one for the copy; a
    // missing folder logs one. Both workers must give the same lines.
    const QList<Case> cases{
        {"chosen file of a folder", out("imgs/b.BIN"),
         {"Cannot find file: " + out("imgs/b.BIN"), "Copy failed! File: " + out("imgs/b.BIN")}},
        {"image folder", out("imgs"), {"Cannot find folder: " + out("imgs")}},
        {"hidden image", out("hidden/.c.bin"),
         {"Cannot find file: " + out("hidden/.c.bin"), "Copy failed! File: " + out("hidden/.c.bin")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Restores all images, since the former case removed one of them or the whole folder.
        QDir(out("imgs")).removeRecursively();
        writeFile(out("imgs/a.bin"), "A");
        writeFile(out("imgs/b.BIN"), "B");
        writeFile(out("hidden/.c.bin"), "C");
        // Fits a file or a folder: the call that does not match the kind does nothing.
        QFile::remove(c.remove);
        QDir(c.remove).removeRecursively();
        // Taken before both runs, so a change by either the export or the package build shows up
        // below.
        const QByteArray settingBytes = readFile(settings.path);

        const RunResult exported = exportTo(out("cfg.kvnarc"));
        const RunResult packaged = package(out("pkg.zip"));
        for (const QString &line : c.lines) {
            EXPECT_TRUE(exported.contains(line, LogError)) << exported.texts().join("\n").toStdString();
            EXPECT_TRUE(packaged.contains(line, LogError)) << packaged.texts().join("\n").toStdString();
        }
        EXPECT_EQ(exported.last(), kNotExported);
        EXPECT_EQ(packaged.last(), kNotPackaged);
        EXPECT_FALSE(QFileInfo::exists(out("cfg.kvnarc")));
        EXPECT_FALSE(QFileInfo::exists(out("pkg.zip")));
        EXPECT_EQ(readFile(settings.path), settingBytes);
        // A failed run must also clear its working folder; hidden entries count.
        EXPECT_TRUE(QDir(appPath("temps")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
}

// Each case leaves one image out of an otherwise complete archive and expects the import to refuse
// it by name. The "old" contents differ from those in the archive, so a partial import would show
// in the comparison of "bin/" even where the file names are the same.
TEST_F(RoundTrip, ImportOfAnArchiveLackingANamedImageChangesNothing)
{
    // The application holds images of the names the archive's setting file
    // gives: they must not stand in for the ones the archive lacks.
    writeFile(appPath("bin/imgs/b.BIN"), "old B");
    writeFile(appPath("bin/.c.bin"), "old C");
    writeFile(appPath("bin/boot.bin"), "old boot");
    settings.model.imgProg.imagePath = appPath("bin/boot.bin");
    ASSERT_TRUE(settings.save());
    // A copy, because the import works on settings.model itself and would change a reference along
    // with it.
    const SettingsModel before = settings.model;
    const QByteArray settingBytes = readFile(settings.path);
    const Tree oldBin = readTree(appPath("bin"));

    SettingsModel incoming;
    incoming.base.socType = "KVN8A00";
    incoming.imgProg.imagePath = appPath("bin/boot.bin");
    incoming.openCommands = {
        DownloadCommand(CmdWriteMemory, {{"imageFolder", appPath("bin/imgs")}, {"imagePath", appPath("bin/imgs/b.BIN")}}),
        DownloadCommand(CmdWriteMemory, {{"imagePath", appPath("bin/.c.bin")}})};
    // Holds the three images that the incoming settings name, plus a.bin, which belongs to the
    // folder. With no entry removed, no named image is lacking.
    const Tree complete{{"bin/boot.bin", "boot"}, {"bin/imgs/a.bin", "A"}, {"bin/imgs/b.BIN", "B"}, {"bin/.c.bin", "C"}};
    struct Case {
        const char *name;
        QString lacking;  // the entry left out of the archive
    };
    for (const Case &c : {Case{"chosen file of a folder", "bin/imgs/b.BIN"}, Case{"hidden image", "bin/.c.bin"},
                          Case{"image programming record", "bin/boot.bin"}}) {
        SCOPED_TRACE(c.name);
        Tree files = complete;
        files.remove(c.lacking);
        // 7-Zip adds to an archive that exists: one archive per case.
        const QString name = QString(c.lacking).replace(QLatin1Char('/'), QLatin1Char('_')) + ".kvnarc";
        // The archive gets the full incoming settings but reduced files, so the setting file still
        // names the lacking image.
        const RunResult r = importFrom(makeArchive(name, &incoming, false, files));
        EXPECT_TRUE(r.contains("The archive does not hold the image: " + c.lacking, LogError))
            << r.texts().join("\n").toStdString();
        EXPECT_EQ(r.last(), kNotImported);
        EXPECT_EQ(readTree(appPath("bin")), oldBin);
        // No second copy of the image folder may remain.
        EXPECT_FALSE(QFileInfo::exists(appPath("bin_bak")));
        EXPECT_EQ(readFile(settings.path), settingBytes);
        // describe() is given the command list alone, so the path of the image programming record
        // is compared separately below.
        EXPECT_EQ(describe(settings.model.openCommands), describe(before.openCommands));
        EXPECT_EQ(settings.model.imgProg.imagePath, before.imgProg.imagePath);
    }

    // An image named outside the archive's "bin/" is not in it either.
    SettingsModel outside = incoming;
    outside.openCommands.append(DownloadCommand(CmdWriteMemory, {{"imagePath", out("elsewhere.bin")}}));
    // The file exists on disk, so the refusal can come only from its absence in the archive. All
    // other images are present, and the log gives the full path because the image has no name
    // below "bin/".
    writeFile(out("elsewhere.bin"), "E");
    const RunResult r = importFrom(makeArchive("out.kvnarc", &outside, false, complete));
    EXPECT_TRUE(r.contains("The archive does not hold the image: " + out("elsewhere.bin"), LogError));
    EXPECT_EQ(readTree(appPath("bin")), oldBin);
}

}  // namespace
