// What the batch tab shows of a command and which files of an image folder it
// offers.
#include "batchproduct/batchcommandtext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using DevelopViews::batchImageFiles;
using DevelopViews::batchRowDescription;
using DevelopViews::batchRowName;

// Checks how a DownloadCommand, built in memory from a type and a parameter map, turns into the
// name and description of a batch row, and which files of a real temporary folder are offered as
// images. The first two tests walk a table and compare whole strings, so spacing and the closing
// "; " count too. The third one compares names, their order and their base names.
TEST(BatchCommandText, RowNames)
{
    // support goes in as the second argument of batchRowName. The longer name needs all three: the
    // write-memory type, support true and the flag "1"; with the flag "0" or absent the plain name
    // stays.
    struct Case {
        int type;
        QMap<QString, QString> params;
        bool support;
        QString name;
    };
    const QList<Case> cases{
        {CmdWriteMemory, {{"verifyChecksum", "1"}}, true, "write-memory & verify-checksum"},
        {CmdWriteMemory, {{"verifyChecksum", "1"}}, false, "write-memory"},
        {CmdWriteMemory, {{"verifyChecksum", "0"}}, true, "write-memory"},
        {CmdWriteMemory, {}, true, "write-memory"},
        {CmdReadMemory, {{"verifyChecksum", "1"}}, true, "read-memory"},
        {CmdReset, {}, false, "reset"},
        {CmdLoadBlfw, {}, false, "load-blfw"},
        {42, {}, false, "Unknown Command"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(batchRowName(DownloadCommand(c.type, c.params), c.support), c.name) << c.type;
}

TEST(BatchCommandText, DescriptionsListParametersInKeyOrder)
{
    struct Case {
        int type;
        QMap<QString, QString> params;
        QString description;
    };
    // The order comes from the map's sorted keys, not from the order written here: word stands
    // first in the first case and last in its text.
    const QList<Case> cases{
        {CmdWriteMemory,
         {{"word", "0x1,0x2"}, {"memoryId", "0x0"}, {"address", "0x10"}, {"verifyChecksum", "1"}},
         "address: 0x10; memoryId: 0x0; word: [0x1,0x2]; "},
        {CmdWriteMemory,
         {{"imagePath", "/i/a.bin"}, {"imageFolder", "/i"}, {"address", "0x0"}},
         "address: 0x0; imageFolder: /i; imagePath: /i/a.bin; "},
        // Only write-memory hides the flag and brackets its words.
        {CmdVerifyChecksum, {{"word", "0x1"}, {"verifyChecksum", "1"}}, "verifyChecksum: 1; word: 0x1; "},
        // Upper case sorts first; a value holding "%1" is shown as it is.
        {CmdReadMemory, {{"path", "/o/%1.bin"}, {"Zeta", "z"}}, "Zeta: z; path: /o/%1.bin; "},
        {CmdEraseChip, {}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(batchRowDescription(DownloadCommand(c.type, c.params)), c.description);
}

TEST(BatchCommandText, ImageFoldersOfferOnlyLowerCaseBinFilesDirectlyInside)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // D.bin shows that just the suffix has to be lower case, and e.bin.txt that ".bin" has to end
    // the name.
    for (const QString name : {"a.BIN", "b.bin", "c.x.bin", "D.bin", ".hidden.bin", "e.bin.txt", "f"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A directory with a matching name must not be offered, nor the file inside it.
    ASSERT_TRUE(QDir(dir.path()).mkpath("sub.bin"));
    QFile inner(dir.filePath("sub.bin/g.bin"));
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));

    QStringList names;
    QStringList baseNames;
    for (const QFileInfo &file : batchImageFiles(dir.path())) {
        names << file.fileName();
        baseNames << file.baseName();
        EXPECT_TRUE(file.isAbsolute());
    }
    // The order ignores case: a case-sensitive sort would put D.bin first.
    EXPECT_EQ(names, QStringList({"b.bin", "c.x.bin", "D.bin"}));
    // baseName() cuts at the first dot, so c.x.bin gives "c".
    EXPECT_EQ(baseNames, QStringList({"b", "c", "D"}));
    EXPECT_TRUE(batchImageFiles(dir.filePath("missing")).isEmpty());
}

}  // namespace
