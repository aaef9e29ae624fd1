// The production command lists (stage Open and stage Close) of the setting
// file: look-ups, insert and replace, delete, moves across the stage
// boundary, image checks and checksum stripping. Every change reaches the
// file; refused operations write nothing.
#include "settingconfig.h"
#include "soc_test_support.h"
#include "tempappfolder.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Sets a known id, which the constructor does not take, so that the tests can follow a command by
// name through the lists.
DownloadCommand cmd(const QString &id, int type = CmdReset, const QMap<QString, QString> &params = {})
{
    DownloadCommand c(type, params);
    c.id = id;
    return c;
}

// Keeps the list order, so one comparison checks which commands are there and where they stand.
QStringList ids(const QList<DownloadCommand> &list)
{
    QStringList out;
    for (const DownloadCommand &c : list)
        out << c.id;
    return out;
}

// Works on its own SettingConfig in the temporary folder, not on the shared instance. The tests
// change the lists through it, then check the lists in memory, the returned value and whether the
// file was written.
class BatchLists : public kvntest::TempAppFolderTest
{
protected:
    // Most tables below are written for this start, three Open and two Close commands, and call
    // reset again before each row.
    void SetUp() override { reset({"o1", "o2", "o3"}, {"c1", "c2"}); }

    // Fills the lists directly, without saving, and removes the file. After that, config.exists()
    // tells whether the operation under test wrote anything.
    void reset(const QStringList &open, const QStringList &close)
    {
        config.model.openCommands.clear();
        config.model.closeCommands.clear();
        for (const QString &id : open)
            config.model.openCommands << cmd(id);
        for (const QString &id : close)
            config.model.closeCommands << cmd(id);
        QFile::remove(config.path);
    }

    // Sizes of the two lists as the file holds them (ids are never stored).
    QPair<int, int> fileListSizes() const
    {
        // A separate object with its own init() reads what is really on disk; asking config would
        // only repeat its memory.
        SettingConfig reader(appFolder.path());
        reader.init();
        return qMakePair(reader.model.openCommands.size(), reader.model.closeCommands.size());
    }

    // The base part of the fixture is built first, so appFolder is ready when its path is taken
    // here.
    SettingConfig config{appFolder.path()};
};

}  // namespace

TEST_F(BatchLists, Queries)
{
    // The last column is the answer for a stage that is neither Open nor Close. It equals "any":
    // such a stage asks about both lists together.
    struct Row { QStringList open; QStringList close; bool any; bool open1; bool close2; bool stage0; };
    const Row rows[] = {
        {{}, {}, false, false, false, false},
        {{"o"}, {}, true, true, false, true},
        {{}, {"c"}, true, false, true, true},
        {{"o"}, {"c"}, true, true, true, true},
    };
    for (const Row &row : rows) {
        reset(row.open, row.close);
        EXPECT_EQ(config.hasBatchProdCommands(), row.any);
        EXPECT_EQ(config.isBatchProdHasCommands(DownloadStageOpen), row.open1);
        EXPECT_EQ(config.isBatchProdHasCommands(DownloadStageClose), row.close2);
        EXPECT_EQ(config.isBatchProdHasCommands(DownloadStageNone), row.stage0);
        // 7 is no named stage; it must be answered in the same way as DownloadStageNone.
        EXPECT_EQ(config.isBatchProdHasCommands(static_cast<EDownloadStageType>(7)), row.stage0);
    }

    reset({"a", "dup"}, {"dup", "c"});
    // The two commands named "dup" get different types, so that the type of the result shows which
    // list it was taken from.
    config.model.openCommands[1].type = CmdWriteMemory;
    config.model.closeCommands[0].type = CmdReadMemory;
    EXPECT_EQ(config.getCommandinBatchProdList("dup").type, CmdWriteMemory);  // Open first
    EXPECT_EQ(config.getCommandinBatchProdList("c").id, "c");
    // An unknown id gives an empty command of type CmdUnknown, so a caller has to check the id or
    // type to notice the miss.
    const DownloadCommand none = config.getCommandinBatchProdList("nope");
    EXPECT_TRUE(none.id.isEmpty());
    EXPECT_EQ(none.type, CmdUnknown);
    EXPECT_TRUE(none.params.isEmpty());
    // Look-ups must not save: the file removed by reset is still absent.
    EXPECT_FALSE(config.exists());
}

TEST_F(BatchLists, InsertAndReplace)
{
    // An empty id means insert at the index; any other id means replace the command that has it.
    struct Row {
        const char *what;
        EDownloadStageType stage;
        QString id;
        int index;
        bool result;
        QStringList open;
        QStringList close;
    };
    // Index -1 appends, and other negative values are refused. Close holds two commands, so index
    // 2 is still its end and 3 is past it. A replacement goes by id alone: "o2" is found in Open
    // although the row names Close and index 99.
    const Row rows[] = {
        {"append to Open", DownloadStageOpen, "", -1, true, {"o1", "o2", "o3", "new"}, {"c1", "c2"}},
        {"insert first in Open", DownloadStageOpen, "", 0, true, {"new", "o1", "o2", "o3"}, {"c1", "c2"}},
        {"index = length appends", DownloadStageClose, "", 2, true, {"o1", "o2", "o3"}, {"c1", "c2", "new"}},
        {"inside Close", DownloadStageClose, "", 1, true, {"o1", "o2", "o3"}, {"c1", "new", "c2"}},
        {"index past the end", DownloadStageClose, "", 3, false, {"o1", "o2", "o3"}, {"c1", "c2"}},
        {"negative index", DownloadStageClose, "", -2, false, {"o1", "o2", "o3"}, {"c1", "c2"}},
        {"no such stage", DownloadStageNone, "", -1, false, {"o1", "o2", "o3"}, {"c1", "c2"}},
        {"replace ignores stage and index", DownloadStageClose, "o2", 99, true, {"o1", "new", "o3"}, {"c1", "c2"}},
        {"replace in Close", DownloadStageNone, "c2", -5, true, {"o1", "o2", "o3"}, {"c1", "new"}},
        {"replace unknown id", DownloadStageOpen, "zz", 0, false, {"o1", "o2", "o3"}, {"c1", "c2"}},
    };
    // Its type and parameter differ from those of the commands made by reset, so the checks below
    // can tell that the whole command was stored and not just its id.
    const DownloadCommand fresh = cmd("new", CmdWriteMemory, {{"memoryId", "0x10000"}});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        reset({"o1", "o2", "o3"}, {"c1", "c2"});
        EXPECT_EQ(config.insertCmd2DownloadCommand(row.stage, row.id, row.index, fresh), row.result);
        EXPECT_EQ(ids(config.model.openCommands), row.open);
        EXPECT_EQ(ids(config.model.closeCommands), row.close);
        // The file exists exactly when the operation succeeded, so a refusal has written nothing.
        EXPECT_EQ(config.exists(), row.result);
        if (row.result) {
            // Found under its own id: a replacement takes the id of the new command, and the old
            // id is gone.
            const DownloadCommand stored = config.getCommandinBatchProdList("new");
            EXPECT_EQ(stored.type, CmdWriteMemory);
            EXPECT_EQ(stored.params.value("memoryId"), "0x10000");
            EXPECT_EQ(fileListSizes(), qMakePair(row.open.size(), row.close.size()));
        }
    }

    // An id found in both stages is replaced in each, first match only.
    reset({"dup", "dup"}, {"x", "dup"});
    // Open goes from "dup", "dup" to "new", "dup", and the "dup" in Close changes as well,
    // although only Open was named.
    EXPECT_TRUE(config.insertCmd2DownloadCommand(DownloadStageOpen, "dup", 0, fresh));
    EXPECT_EQ(ids(config.model.openCommands), QStringList({"new", "dup"}));
    EXPECT_EQ(ids(config.model.closeCommands), QStringList({"x", "new"}));
}

TEST_F(BatchLists, Delete)
{
    struct Row { EDownloadStageType stage; QString id; bool result; QStringList open; QStringList close; };
    // Unlike a replacement, a deletion looks only in the stage it is given: "o2" is in Open, so
    // naming Close or no stage leaves it there. An empty id matches nothing.
    const Row rows[] = {
        {DownloadStageOpen, "o2", true, {"o1", "o3"}, {"c1", "c2"}},
        {DownloadStageClose, "c1", true, {"o1", "o2", "o3"}, {"c2"}},
        {DownloadStageClose, "o2", false, {"o1", "o2", "o3"}, {"c1", "c2"}},
        {DownloadStageNone, "o2", false, {"o1", "o2", "o3"}, {"c1", "c2"}},
        {DownloadStageOpen, "", false, {"o1", "o2", "o3"}, {"c1", "c2"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id.toStdString());
        reset({"o1", "o2", "o3"}, {"c1", "c2"});
        EXPECT_EQ(config.deleteDownloadCommand(row.stage, row.id), row.result);
        EXPECT_EQ(ids(config.model.openCommands), row.open);
        EXPECT_EQ(ids(config.model.closeCommands), row.close);
        EXPECT_EQ(config.exists(), row.result);
    }
}

// Removing many commands (the tab's Remove of the ticked rows) is one pass
// over each stage and one write of the file, whatever their number.
TEST_F(BatchLists, DeleteManyWritesTheFileOnce)
{
    using Ids = QList<QPair<EDownloadStageType, QString>>;
    // Each entry of gone pairs an id with the stage to look in; the same pair may occur more than
    // once.
    struct Row {
        const char *label;
        QStringList open, close;
        Ids gone;
        bool result;
        QStringList openAfter, closeAfter;
    };
    // The order of the pairs does not matter: "o3" before "o1" leaves "o2". In the repeated case
    // two requests for "d" take the first two of three, so "d", "o1", "d", "d" becomes "o1", "d".
    // An id under the wrong stage or under none is passed over.
    const Row rows[] = {
        {"both stages", {"o1", "o2", "o3"}, {"c1", "c2"},
         {{DownloadStageOpen, "o3"}, {DownloadStageOpen, "o1"}, {DownloadStageClose, "c2"}}, true, {"o2"}, {"c1"}},
        {"an id of the other stage stays", {"o1"}, {"c1"}, {{DownloadStageClose, "o1"}}, false, {"o1"}, {"c1"}},
        {"unknown ids", {"o1"}, {"c1"}, {{DownloadStageOpen, "x"}, {DownloadStageNone, "o1"}}, false, {"o1"}, {"c1"}},
        {"nothing", {"o1"}, {"c1"}, {}, false, {"o1"}, {"c1"}},
        // A repeated id: as many of its first commands as it is given.
        {"repeated ids", {"d", "o1", "d", "d"}, {}, {{DownloadStageOpen, "d"}, {DownloadStageOpen, "d"}}, true,
         {"o1", "d"}, {}},
        {"every command", {"o1", "o2"}, {"c1"},
         {{DownloadStageOpen, "o1"}, {DownloadStageOpen, "o2"}, {DownloadStageClose, "c1"}}, true, {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        reset(row.open, row.close);
        // The counter runs on over all rows, so only its growth during the call is compared.
        const int writes = config.filesWritten();
        EXPECT_EQ(config.deleteDownloadCommands(row.gone), row.result);
        EXPECT_EQ(ids(config.model.openCommands), row.openAfter);
        EXPECT_EQ(ids(config.model.closeCommands), row.closeAfter);
        // One write even if both stages lose commands, and no write if nothing was removed.
        EXPECT_EQ(config.filesWritten() - writes, row.result ? 1 : 0);
        EXPECT_EQ(config.exists(), row.result);
        if (row.result) {
            EXPECT_EQ(fileListSizes(), qMakePair(row.openAfter.size(), row.closeAfter.size()));
        }
    }
}

TEST_F(BatchLists, MovesTreatBothStagesAsOneSequence)
{
    struct Row {
        EDownloadStageType stage;
        const char *id;
        bool up;
        bool result;
        QStringList open;
        QStringList close;
    };
    // Moving "o3" down takes it out of Open and puts it at the front of Close; moving "c1" up puts
    // it at the end of Open. Only the two outer ends, "o1" up and "c2" down, have nowhere to go.
    // The last two rows name the wrong stage for an existing id and are refused, as the id is not
    // searched for elsewhere.
    const Row rows[] = {
        {DownloadStageOpen, "o1", true, false, {"o1", "o2", "o3"}, {"c1", "c2"}},
        {DownloadStageOpen, "o1", false, true, {"o2", "o1", "o3"}, {"c1", "c2"}},
        {DownloadStageOpen, "o2", true, true, {"o2", "o1", "o3"}, {"c1", "c2"}},
        {DownloadStageOpen, "o2", false, true, {"o1", "o3", "o2"}, {"c1", "c2"}},
        {DownloadStageOpen, "o3", true, true, {"o1", "o3", "o2"}, {"c1", "c2"}},
        {DownloadStageOpen, "o3", false, true, {"o1", "o2"}, {"o3", "c1", "c2"}},
        {DownloadStageClose, "c1", true, true, {"o1", "o2", "o3", "c1"}, {"c2"}},
        {DownloadStageClose, "c1", false, true, {"o1", "o2", "o3"}, {"c2", "c1"}},
        {DownloadStageClose, "c2", true, true, {"o1", "o2", "o3"}, {"c2", "c1"}},
        {DownloadStageClose, "c2", false, false, {"o1", "o2", "o3"}, {"c1", "c2"}},
        {DownloadStageNone, "c2", true, true, {"o1", "o2", "o3"}, {"c2", "c1"}},  // any other stage means Close
        {DownloadStageClose, "o2", true, false, {"o1", "o2", "o3"}, {"c1", "c2"}},
        {DownloadStageOpen, "c1", false, false, {"o1", "o2", "o3"}, {"c1", "c2"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.id) + (row.up ? " up" : " down"));
        reset({"o1", "o2", "o3"}, {"c1", "c2"});
        EXPECT_EQ(config.moveOneStep4DownloadCommand(row.stage, row.id, row.up), row.result);
        EXPECT_EQ(ids(config.model.openCommands), row.open);
        EXPECT_EQ(ids(config.model.closeCommands), row.close);
        // A refused move must not save either.
        EXPECT_EQ(config.exists(), row.result);
        if (row.result) {
            EXPECT_EQ(fileListSizes(), qMakePair(row.open.size(), row.close.size()));
        }
    }

    // Across the boundary and back leaves every command where it was.
    reset({"o1", "o2", "o3"}, {"c1", "c2"});
    ASSERT_TRUE(config.moveOneStep4DownloadCommand(DownloadStageOpen, "o3", false));
    // After the first move "o3" belongs to Close, so the way back has to name that stage.
    ASSERT_TRUE(config.moveOneStep4DownloadCommand(DownloadStageClose, "o3", true));
    EXPECT_EQ(ids(config.model.openCommands), QStringList({"o1", "o2", "o3"}));
    EXPECT_EQ(ids(config.model.closeCommands), QStringList({"c1", "c2"}));

    // A single command is both first and last.
    reset({"o"}, {});
    // Up is refused because nothing stands before Open. Down works although Close is empty, since
    // crossing the boundary needs no neighbour to swap with.
    EXPECT_FALSE(config.moveOneStep4DownloadCommand(DownloadStageOpen, "o", true));
    EXPECT_TRUE(config.moveOneStep4DownloadCommand(DownloadStageOpen, "o", false));
    EXPECT_EQ(ids(config.model.closeCommands), QStringList("o"));
    // The command is now in Close with nothing after it, so it cannot go further down; the only
    // way is back up into Open.
    EXPECT_FALSE(config.moveOneStep4DownloadCommand(DownloadStageClose, "o", false));
    EXPECT_TRUE(config.moveOneStep4DownloadCommand(DownloadStageClose, "o", true));
    EXPECT_EQ(ids(config.model.openCommands), QStringList("o"));
    EXPECT_TRUE(config.model.closeCommands.isEmpty());
}

TEST_F(BatchLists, ReplaceOrExtendAStage)
{
    const QList<DownloadCommand> list = {cmd("n1"), cmd("n2")};
    struct Row { EDownloadStageType stage; bool append; QStringList open; QStringList close; };
    // Without append the list replaces the named stage and leaves the other alone; with append it
    // goes after the existing commands. For DownloadStageNone neither list changes.
    const Row rows[] = {
        {DownloadStageOpen, false, {"n1", "n2"}, {"c1", "c2"}},
        {DownloadStageOpen, true, {"o1", "o2", "o3", "n1", "n2"}, {"c1", "c2"}},
        {DownloadStageClose, false, {"o1", "o2", "o3"}, {"n1", "n2"}},
        {DownloadStageClose, true, {"o1", "o2", "o3"}, {"c1", "c2", "n1", "n2"}},
        {DownloadStageNone, false, {"o1", "o2", "o3"}, {"c1", "c2"}},
    };
    for (const Row &row : rows) {
        reset({"o1", "o2", "o3"}, {"c1", "c2"});
        config.updateBatchProdCommandList(list, row.stage, row.append);
        EXPECT_EQ(ids(config.model.openCommands), row.open);
        EXPECT_EQ(ids(config.model.closeCommands), row.close);
        // This holds for the DownloadStageNone row too: reset removed the file, so finding 3 and 2
        // commands in it shows that the call saves even when no list changed.
        EXPECT_EQ(fileListSizes(), qMakePair(row.open.size(), row.close.size()));
    }
}

TEST_F(BatchLists, ChosenImageOfAnImageFolder)
{
    // The flag hadPath gives both commands named "o2" an old path first. An empty path asks for
    // the entry to be removed.
    struct Row { const char *what; QString id; QString path; bool hadPath; bool result; };
    // Removing succeeds only if there was something to remove; otherwise the answer is false and
    // no file appears, as for an unknown id.
    const Row rows[] = {
        {"set", "o2", "/img/a.bin", false, true},
        {"replace", "o2", "/img/b.bin", true, true},
        {"remove", "o2", "", true, true},
        {"nothing to remove", "o2", "", false, false},
        {"unknown id", "zz", "/img/a.bin", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // "o2" stands in both stages, second in Open and first in Close, because the call has to
        // change every place where the id occurs.
        reset({"o1", "o2"}, {"o2"});
        if (row.hadPath) {
            config.model.openCommands[1].params.insert("imagePath", "/old.bin");
            config.model.closeCommands[0].params.insert("imagePath", "/old.bin");
        }
        // These commands are of type CmdReset, so the call goes by the id alone, whatever its name
        // says about write-memory.
        EXPECT_EQ(config.insertImagePath2WriteMemoryCmd(row.id, row.path), row.result);
        EXPECT_EQ(config.exists(), row.result);
        if (row.id == "o2") {
            for (const DownloadCommand &c : {config.model.openCommands.at(1), config.model.closeCommands.at(0)}) {
                // Removing has to drop the key itself; an empty value left behind would still
                // count as contained.
                EXPECT_EQ(c.params.contains("imagePath"), !row.path.isEmpty());
                EXPECT_EQ(c.params.value("imagePath"), row.path);
            }
        }
        // The other command of the same stage must stay as it was.
        EXPECT_FALSE(config.model.openCommands.at(0).params.contains("imagePath"));
    }
}

TEST_F(BatchLists, ImageChecks)
{
    const QString present = appFolder.filePath("present.bin");
    const QString missing1 = appFolder.filePath("missing1.bin");
    const QString missing2 = appFolder.filePath("missing2.bin");
    // Only this file is created; the two missing ones are just names in the same folder.
    ASSERT_TRUE(soctest::writeAll(present, "x"));
    const QString folder = appFolder.path();

    auto w = [](const QString &id, const QMap<QString, QString> &p) { return cmd(id, CmdWriteMemory, p); };
    // Two separate checks are compared: allExist and missing tell whether the named images are on
    // disk, valid whether each write command with an image folder has a usable image.
    struct Row {
        const char *what;
        QList<DownloadCommand> open;
        QList<DownloadCommand> close;
        bool allExist;
        QString missing;
        bool valid;
    };
    // A folder command without an imagePath passes the first check, as there is no path to test,
    // but is not valid. With a missing file it fails both. A missing file without a folder fails
    // only the first. Open is searched before Close, so missing1 is reported and missing2 is not.
    const QList<Row> rows = {
        {"all present", {w("a", {{"imagePath", present}})}, {cmd("b", CmdLoadImage, {{"imagePath", present}})}, true, "", true},
        {"first missing wins, any type", {cmd("a", CmdVerifyChecksum, {{"imagePath", missing1}})},
         {w("b", {{"imagePath", missing2}})}, false, missing1, true},
        {"missing in Close", {w("a", {})}, {cmd("b", CmdLoadBlfw, {{"imagePath", missing2}})}, false, missing2, true},
        {"folder command with its file", {w("a", {{"imageFolder", folder}, {"imagePath", present}})}, {}, true, "", true},
        {"folder command without a file", {}, {w("b", {{"imageFolder", folder}})}, true, "", false},
        {"folder command with a missing file", {w("a", {{"imageFolder", folder}, {"imagePath", missing1}})}, {}, false,
         missing1, false},
        {"folder on another type is not checked", {cmd("a", CmdVerifyChecksum, {{"imageFolder", folder}})}, {}, true, "", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        config.model.openCommands = row.open;
        config.model.closeCommands = row.close;
        // The preset text shows that the output is written only when a file is missing; if all
        // exist, the caller's value stays.
        QString missingPath = "untouched";
        EXPECT_EQ(config.isBatchProdCommandsPathExist(missingPath), row.allExist);
        EXPECT_EQ(missingPath, row.allExist ? QString("untouched") : row.missing);
        EXPECT_EQ(config.checkBatchCommandValidation(), row.valid);
    }
}

TEST_F(BatchLists, ChecksumVerificationIsStrippedFromBothStages)
{
    reset({}, {});
    // The id of a query is compared as text: "5" is removed, while "0", "05" and a query without
    // an id stay. The write command stays too and loses only its flag.
    config.model.openCommands = {
        cmd("q5", CmdQueryRte, {{"rteId", "5"}}),
        cmd("w", CmdWriteMemory, {{"verifyChecksum", "1"}, {"imagePath", "/a.bin"}}),
        cmd("v", CmdVerifyChecksum, {{"imagePath", "/a.bin"}}),
        cmd("q0", CmdQueryRte, {{"rteId", "0"}}),
        cmd("q", CmdQueryRte, {}),
        cmd("q05", CmdQueryRte, {{"rteId", "05"}}),
        cmd("r", CmdReadMemory, {{"verifyChecksum", "1"}}),
    };
    config.model.closeCommands = {cmd("v2", CmdVerifyChecksum), cmd("e", CmdEraseChip)};
    // True means that at least one command was removed.
    EXPECT_TRUE(config.isBatchProdCommandAutoRemoveVerifyChecksum());
    EXPECT_EQ(ids(config.model.openCommands), QStringList({"w", "q0", "q", "q05", "r"}));
    EXPECT_EQ(ids(config.model.closeCommands), QStringList("e"));
    EXPECT_FALSE(config.model.openCommands.at(0).params.contains("verifyChecksum"));
    EXPECT_EQ(config.model.openCommands.at(0).params.value("imagePath"), "/a.bin");
    EXPECT_TRUE(config.model.openCommands.at(4).params.contains("verifyChecksum"));  // only write-memory loses it
    // Two of the seven Open commands and one of the two Close commands are gone, and the file
    // agrees.
    EXPECT_EQ(fileListSizes(), qMakePair(5, 1));

    // With the file out of the way, a second run shows that nothing is left to strip: it answers
    // false and does not save.
    QFile::remove(config.path);
    EXPECT_FALSE(config.isBatchProdCommandAutoRemoveVerifyChecksum());
    EXPECT_FALSE(config.exists());

    // A dropped flag alone removes no command but still reaches the file.
    reset({}, {});
    config.model.closeCommands = {cmd("w", CmdWriteMemory, {{"verifyChecksum", "1"}})};
    // So false does not mean unchanged; a caller that needs to know about dropped flags cannot go
    // by this answer.
    EXPECT_FALSE(config.isBatchProdCommandAutoRemoveVerifyChecksum());
    SettingConfig reader(appFolder.path());
    reader.init();
    ASSERT_EQ(reader.model.closeCommands.size(), 1);
    EXPECT_FALSE(reader.model.closeCommands.first().params.contains("verifyChecksum"));
}

// A change the file cannot take is reported as false, while the list in
// memory keeps it (the caller refreshes on either answer).
// No list operation makes a stage longer than a file may hold: the
// programs never write a setting file they would refuse to read. What
// does not fit changes nothing and writes nothing; what keeps the length
// (replacing a command, moving within a stage) still works at the bound.
TEST_F(BatchLists, NoOperationMakesAStageLongerThanTheBound)
{
    // Taken from the class, so the rows below follow if the limit changes.
    const int bound = SettingConfig::kMaxStageCommands;
    // Numbers from 0, so the last id of a full stage is "o" followed by bound - 1, which one row
    // below relies on.
    const auto idsOf = [](const char *prefix, int count) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << QString(prefix) + QString::number(i);
        return out;
    };
    // Replaces or extends a stage with count new commands.
    const auto update = [](int count, EDownloadStageType stage, bool append) {
        // Captures by value, because the returned function runs after update has returned and its
        // parameters are gone.
        return [=](SettingConfig &c) {
            return c.updateBatchProdCommandList(QVector<DownloadCommand>(count, cmd("n")).toList(), stage, append);
        };
    };
    const QStringList fullOpen = idsOf("o", bound);
    // The flag is both the expected answer of the operation and whether a file should have been
    // written.
    struct Row {
        const char *label;
        std::function<bool(SettingConfig &)> operation;
        bool changes;
    };
    // Close starts with two commands, so bound - 2 more fill it exactly and bound - 1 are one too
    // many. For the full Open stage any growth is refused, also by a move out of Close, while
    // replacing it with up to bound commands is allowed.
    const QList<Row> rows = {
        {"append a command to the full stage",
         [](SettingConfig &c) { return c.insertCmd2DownloadCommand(DownloadStageOpen, {}, -1, cmd("n")); }, false},
        {"insert a command at the top of the full stage",
         [](SettingConfig &c) { return c.insertCmd2DownloadCommand(DownloadStageOpen, {}, 0, cmd("n")); }, false},
        {"move the first Close command up into the full stage",
         [](SettingConfig &c) { return c.moveOneStep4DownloadCommand(DownloadStageClose, "c0", true); }, false},
        {"append one command to the full stage", update(1, DownloadStageOpen, true), false},
        {"replace the full stage by one command too many", update(bound + 1, DownloadStageOpen, false), false},
        {"append to Close what fills it exactly", update(bound - 2, DownloadStageClose, true), true},
        {"append to Close one command more than fits", update(bound - 1, DownloadStageClose, true), false},
        {"replace the full stage by as many commands", update(bound, DownloadStageOpen, false), true},
        {"replace a command of the full stage",
         [](SettingConfig &c) { return c.insertCmd2DownloadCommand(DownloadStageOpen, "o5", -1, cmd("r")); }, true},
        {"move within the full stage",
         [](SettingConfig &c) { return c.moveOneStep4DownloadCommand(DownloadStageOpen, "o5", true); }, true},
        {"move the last command of the full stage down into Close",
         [bound](SettingConfig &c) {
             // The last Open command leaves the full stage for Close, which has room, so this move
             // across the boundary is allowed.
             return c.moveOneStep4DownloadCommand(DownloadStageOpen, "o" + QString::number(bound - 1), false);
         },
         true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        reset(fullOpen, {"c0", "c1"});
        // stageTakes answers beforehand whether a number of commands fits. By default they come on
        // top of those present, so a full stage takes not even one; with false as the last
        // argument they replace the stage, so bound commands fit.
        EXPECT_FALSE(config.stageTakes(DownloadStageOpen, 1));
        EXPECT_TRUE(config.stageTakes(DownloadStageOpen, bound, false));
        EXPECT_TRUE(config.stageTakes(DownloadStageClose, bound - 2));
        EXPECT_FALSE(config.stageTakes(DownloadStageClose, bound - 1));
        // Created just before the operation, so that only its own warnings are compared.
        soctest::LogCapture log;
        EXPECT_EQ(row.operation(config), row.changes);
        // Checked for both outcomes: neither an accepted nor a refused operation may leave a stage
        // too long.
        EXPECT_LE(config.model.openCommands.size(), bound);
        EXPECT_LE(config.model.closeCommands.size(), bound);
        if (row.changes) {
            EXPECT_TRUE(QFileInfo(config.path).isFile());
            EXPECT_TRUE(log.lines(QtWarningMsg).isEmpty());
            continue;
        }
        // All or nothing: a list that does not fit is not cut to the part that would.
        EXPECT_EQ(ids(config.model.openCommands), fullOpen);
        EXPECT_EQ(ids(config.model.closeCommands), QStringList({"c0", "c1"}));
        EXPECT_FALSE(QFileInfo::exists(config.path));
        // Exactly one warning, with the same text for every kind of operation.
        EXPECT_EQ(log.lines(QtWarningMsg), QStringList(SettingConfig::stageFullText()));
    }
    EXPECT_EQ(SettingConfig::stageFullText(),
              QString("A stage of the production commands holds at most %1 commands; nothing was added!").arg(bound));
}

TEST_F(BatchLists, ChangeThatCannotBeSavedIsReportedFalse)
{
    // The open column is the list expected in memory after the save has failed, so it already
    // contains the change.
    struct Row {
        const char *label;
        std::function<bool(SettingConfig &)> operation;
        QStringList open;
    };
    // Each kind of operation that saves the lists is tried once. Setting an image path changes no
    // id, so in that row the ids only show that no command was lost or moved.
    const QList<Row> rows = {
        {"insert", [](SettingConfig &c) { return c.insertCmd2DownloadCommand(DownloadStageOpen, {}, -1, cmd("n")); },
         {"o1", "o2", "o3", "n"}},
        {"delete", [](SettingConfig &c) { return c.deleteDownloadCommand(DownloadStageOpen, "o2"); }, {"o1", "o3"}},
        {"delete many",
         [](SettingConfig &c) {
             return c.deleteDownloadCommands({{DownloadStageOpen, "o2"}, {DownloadStageOpen, "o3"}});
         },
         {"o1"}},
        {"move", [](SettingConfig &c) { return c.moveOneStep4DownloadCommand(DownloadStageOpen, "o1", false); },
         {"o2", "o1", "o3"}},
        {"update", [](SettingConfig &c) { return c.updateBatchProdCommandList({cmd("u")}, DownloadStageOpen, false); },
         {"u"}},
        {"image path",
         [](SettingConfig &c) { return c.insertImagePath2WriteMemoryCmd("o1", QStringLiteral("/tmp/x.bin")); },
         {"o1", "o2", "o3"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        reset({"o1", "o2", "o3"}, {"c1", "c2"});
        // A folder where the file belongs: nothing can be written there.
        ASSERT_TRUE(QDir().mkpath(config.path));
        // False here speaks of the file alone; the next line shows that the change was made in
        // memory and is not taken back.
        EXPECT_FALSE(row.operation(config));
        EXPECT_EQ(ids(config.model.openCommands), row.open);
        // The folder has to go before the lists are reset, because the QFile::remove in reset
        // deletes files and not folders.
        ASSERT_TRUE(QDir(config.path).removeRecursively());
        // The same operation with a writable file reports true.
        reset({"o1", "o2", "o3"}, {"c1", "c2"});
        // Runs from the fresh lists, as the failed attempt had already changed them: deleting "o2"
        // a second time would be refused for another reason.
        EXPECT_TRUE(row.operation(config));
        EXPECT_TRUE(QFileInfo(config.path).isFile());
    }
}
