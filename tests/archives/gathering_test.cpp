// Gathering images into a staging folder and the folder walk, called
// directly in the test's thread.
#include "archive_fixture.h"
#include "copyfilethread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace archivetest;

namespace {

// Checks how image files and folders are gathered for an archive, by calling the copying methods
// of CopyFileThread straight from the test body instead of starting a thread. Gatherer makes those
// methods callable and collects the log lines they emit; the Gathering fixture adds a staging path
// below the application folder. A test writes source files, calls one method and compares the
// returned flag, the rewritten command parameters, the tree on disk and the collected lines. A
// Gatherer remembers between calls what it has staged, so table cases that must not influence one
// another create a fresh one.
class Gatherer : public DevelopViews::CopyFileThread
{
public:
    Gatherer()
    {
        // Direct delivery appends a line during the emit itself, so a test can read the list as
        // soon as the call returns, without running an event loop.
        connect(this, &ArchiverThread::signalAddLogs, this,
                [this](const QString &text, LogLevel level) { lines.append({text, level}); }, Qt::DirectConnection);
    }
    using CopyFileThread::copyBinFile;
    using CopyFileThread::copyBinFolder;
    using CopyFileThread::copyDir;
    using CopyFileThread::copyFile;

    // Whole text and level must match on the same line; the right text at another level does not
    // count.
    bool logged(const QString &text, int level) const
    {
        for (const LogLine &line : lines) {
            if (line.text == text && line.level == level)
                return true;
        }
        return false;
    }

    QList<LogLine> lines;
};

DownloadCommand writeCmd(const QMap<QString, QString> &params)
{
    return DownloadCommand(CmdWriteMemory, params);
}

class Gathering : public ArchiveTest
{
protected:
    QString staging() const { return appPath("temps/s"); }
    Gatherer g;
};

TEST_F(Gathering, SameImageNamedTwiceIsCopiedOnceAndBothPointAtIt)
{
    writeFile(out("img/a.bin"), "A");
    // The reset command names no image and has to come through the gathering with its empty
    // parameters.
    QList<DownloadCommand> list{writeCmd({{"imagePath", out("img/a.bin")}}), writeCmd({{"imagePath", out("img/a.bin")}}),
                                DownloadCommand(CmdReset, {})};
    ASSERT_TRUE(g.copyBinFile(list, staging()));
    // describe() shows the command number and its parameters: 4 is the memory write, 9 the reset.
    EXPECT_EQ(describe(list), QStringList({"4(imagePath=bin/a.bin)", "4(imagePath=bin/a.bin)", "9()"}));
    EXPECT_EQ(readTree(staging()), Tree({{"bin/", ""}, {"bin/a.bin", "A"}}));
    int copies = 0;
    // A second copy would leave the same tree behind, so only the number of "Copy" lines can tell
    // that the file was copied once.
    for (const LogLine &line : g.lines)
        copies += line.text == "Copy " + out("img/a.bin");
    EXPECT_EQ(copies, 1);
}

TEST_F(Gathering, ClashingRelativePathsStopTheWalk)
{
    struct Case {
        const char *name;
        QList<DownloadCommand> list;
        QString second;       // the source that clashes
        QString relative;     // the relative path both map to
    };
    writeFile(out("x/a.bin"), "1");
    writeFile(out("y/a.bin"), "2");
    writeFile(out("f1/imgs/p.bin"), "3");
    // The base name ends at the first dot, so "imgs.old" maps to bin/imgs just like f1/imgs does.
    writeFile(out("f2/imgs.old/q.bin"), "4");
    writeFile(out("z/imgs"), "5");
    const QList<Case> cases{
        {"two files of one name", {writeCmd({{"imagePath", out("x/a.bin")}}), writeCmd({{"imagePath", out("y/a.bin")}})},
         out("y/a.bin"), "bin/a.bin"},
        {"two folders of one base name",
         {writeCmd({{"imageFolder", out("f1/imgs")}}), writeCmd({{"imageFolder", out("f2/imgs.old")}})},
         out("f2/imgs.old"), "bin/imgs"},
        {"a folder and a file", {writeCmd({{"imageFolder", out("f1/imgs")}}), writeCmd({{"imagePath", out("z/imgs")}})},
         out("z/imgs"), "bin/imgs"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Paths recorded by an earlier case would cause clashes of their own here.
        Gatherer fresh;
        QList<DownloadCommand> list = c.list;
        // The last command is the one that clashes; it has to keep naming its original source
        // rather than a staged path.
        const DownloadCommand untouched = list.last();
        QDir(staging()).removeRecursively();
        EXPECT_FALSE(fresh.copyBinFile(list, staging()));
        EXPECT_TRUE(fresh.logged("Because of " + c.second + ", there exists duplicate path: " + c.relative
                                     + ". Please change it to another name!",
                                 LogError));
        EXPECT_EQ(list.last().params, untouched.params);
    }
}

TEST_F(Gathering, ImageFolderCarriesItsBinFilesAndTheChosenFileBelowIt)
{
    writeFile(out("imgs.old/a.bin"), "a");
    writeFile(out("imgs.old/b.BIN"), "b");
    writeFile(out("imgs.old/c.txt"), "c");
    writeFile(out("imgs.old/.e.bin"), "e");
    writeFile(out("imgs.old/sub/d.bin"), "d");
    // The chosen file goes along whatever its suffix; of the rest only the
    // visible ".bin" files directly in the folder.
    DownloadCommand cmd = writeCmd({{"imageFolder", out("imgs.old")}, {"imagePath", out("imgs.old/b.BIN")}});
    ASSERT_TRUE(g.copyBinFolder(cmd, staging()));
    EXPECT_EQ(cmd.params.value("imageFolder"), "bin/imgs");
    EXPECT_EQ(cmd.params.value("imagePath"), "bin/imgs/b.BIN");
    EXPECT_EQ(readTree(staging()),
              Tree({{"bin/", ""}, {"bin/imgs/", ""}, {"bin/imgs/a.bin", "a"}, {"bin/imgs/b.BIN", "b"}}));

    // The same folder named again takes the recorded path; a file it chooses
    // that is not staged yet (here a hidden one) goes along, one already
    // staged is not copied again.
    for (const QString &name : {QStringLiteral(".e.bin"), QStringLiteral("a.bin"), QStringLiteral("b.BIN")}) {
        SCOPED_TRACE(name.toStdString());
        // Drops the lines of the first gathering, whose copies of a.bin and b.BIN would otherwise
        // count for this turn.
        g.lines.clear();
        DownloadCommand again = writeCmd({{"imageFolder", out("imgs.old")}, {"imagePath", out("imgs.old/") + name}});
        ASSERT_TRUE(g.copyBinFolder(again, staging()));
        EXPECT_EQ(again.params.value("imagePath"), "bin/imgs/" + name);
        // Compares two truth values: the copy line must be there for ".e.bin" and must be absent
        // for the two files staged before.
        EXPECT_EQ(g.logged("Copy " + out("imgs.old/") + name, LogDebug), name == ".e.bin");
    }
    EXPECT_EQ(readTree(staging()).value("bin/imgs/.e.bin"), "e");
    EXPECT_FALSE(readTree(staging()).contains("bin/imgs/c.txt"));
}

TEST_F(Gathering, MissingFolderOrChosenFileFailsNamingIt)
{
    // The folder exists, so the third case gets past the folder check and fails on the chosen
    // file.
    writeFile(out("imgs/a.bin"), "a");
    struct Case {
        const char *name;
        DownloadCommand command;
        QStringList lines;  // errors the gathering must log
    };
    const QList<Case> cases{
        {"folder gone", writeCmd({{"imageFolder", out("gone")}, {"imagePath", out("gone/a.bin")}}),
         {"Cannot find folder: " + out("gone")}},
        {"folder gone, nothing chosen", writeCmd({{"imageFolder", out("gone")}}), {"Cannot find folder: " + out("gone")}},
        {"chosen file gone", writeCmd({{"imageFolder", out("imgs")}, {"imagePath", out("imgs/b.BIN")}}),
         {"Cannot find file: " + out("imgs/b.BIN"), "Copy failed! File: " + out("imgs/b.BIN")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Gatherer fresh;
        DownloadCommand cmd = c.command;
        EXPECT_FALSE(fresh.copyBinFolder(cmd, staging()));
        for (const QString &line : c.lines)
            EXPECT_TRUE(fresh.logged(line, LogError)) << line.toStdString();
    }
}

TEST_F(Gathering, ChosenFileMustLieInsideTheFolderByWholeComponents)
{
    writeFile(out("img/a.bin"), "a");
    writeFile(out("img2/b.bin"), "b");
    struct Case {
        QString imagePath;
        bool inside;
    };
    // "img/../img/a.bin" counts as inside because the path is judged after resolving "..", while
    // "img" itself is refused: the folder is not a file within itself.
    const QList<Case> cases{
        {out("img/a.bin"), true},
        {out("img/../img/a.bin"), true},
        {out("img2/b.bin"), false},  // shares the folder's text, not its folder
        {out("im/a.bin"), false},
        {out("img"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.imagePath.toStdString());
        Gatherer fresh;
        DownloadCommand cmd = writeCmd({{"imageFolder", out("img")}, {"imagePath", c.imagePath}});
        EXPECT_EQ(fresh.copyBinFolder(cmd, staging()), c.inside);
        // The refusal line has to appear exactly when the call fails, so an accepted path must not
        // log it either.
        EXPECT_EQ(fresh.logged(c.imagePath + " is not belong to the folder: " + out("img"), LogError), !c.inside);
    }
}

TEST_F(Gathering, MissingImageReportsBothLines)
{
    QString relative;
    EXPECT_FALSE(g.copyBinFile(out("gone.bin"), staging(), relative));
    EXPECT_TRUE(g.logged("Cannot find file: " + out("gone.bin"), LogError));
    EXPECT_TRUE(g.logged("Copy failed! File: " + out("gone.bin"), LogError));
}

TEST_F(Gathering, CopyFileKeepsOrReplacesAnExistingTarget)
{
    writeFile(out("a.bin"), "new");
    writeFile(out("t/a.bin"), "old");
    // With false as the last argument the old target stays, yet the call returns true: a kept file
    // is a warning and no failure.
    EXPECT_TRUE(g.copyFile(out("a.bin"), out("t/a.bin"), false));
    EXPECT_TRUE(g.logged(out("t/a.bin") + " is exist!", LogWarning));
    EXPECT_EQ(readFile(out("t/a.bin")), "old");
    EXPECT_TRUE(g.copyFile(out("a.bin"), out("t/a.bin"), true));
    EXPECT_EQ(readFile(out("t/a.bin")), "new");
    // Neither "deep" nor "deep/er" exists yet, so the copy has to create the parent folders.
    EXPECT_TRUE(g.copyFile(out("a.bin"), out("deep/er/a.bin"), true));
    EXPECT_EQ(readFile(out("deep/er/a.bin")), "new");
}

TEST_F(Gathering, FolderWalkCopiesLinkedFilesAsContentAndNeverEntersLinkedFolders)
{
    writeFile(out("lib/libreal.so.1"), "library");
    ASSERT_TRUE(QFile::link(out("lib/libreal.so.1"), out("lib/libreal.so")));
    ASSERT_TRUE(QFile::link(out("lib"), out("lib/loop")));  // a link loop
    writeFile(out("lib/sub/.hidden"), "h");
    writeFile(out("lib/sub/x"), "x");

    ASSERT_TRUE(g.copyDir(out("lib"), out("copy"), true));
    // readTree() lists hidden files too, as the image folder test relies on, so the absence of
    // "sub/.hidden" shows that the walk leaves hidden files out. Both library names hold the
    // content, the link included.
    EXPECT_EQ(readTree(out("copy")), Tree({{"libreal.so.1", "library"}, {"libreal.so", "library"}, {"sub/", ""},
                                           {"sub/x", "x"}}));
    EXPECT_TRUE(g.logged(out("lib/loop") + " is a link to a folder and is not copied", LogWarning));
}

TEST_F(Gathering, FolderWalkOfAMissingFolderFails)
{
    // A folder that does not exist is an error here, not an empty walk that succeeds.
    EXPECT_FALSE(g.copyDir(out("none"), out("copy"), true));
    EXPECT_TRUE(g.logged("Cannot find folder: " + out("none"), LogError));
}

}  // namespace
