// The OTP tab without a device: the read chain fed through its slots, the
// write map through the image editor's payloads, Write, the compare, Sync and
// the file buttons, with every box answered by the test.
#include "otptab_fixture.h"

#include "otpwordscsv.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTableWidget>

using namespace otptest;
using DevelopViews::OTPTab;

namespace {

// Runs a read chain: query answered with 128 words, then each request with
// the words given by value(index).
void answerReadChain(OTPTab &tab, QList<LinkedRun> &linked, const std::function<uint32_t(uint32_t)> &value)
{
    // Taken once, because the loop compares it with the uuid of the newest run and must stop when
    // that run belongs to another link.
    const QString uuid = tab.currentLinkUuid();
    tab.slotLinkedRomMemoryQueried(uuid, 0, 127, 4, 128);
    int step = 0;
    tab.slotLinkedStepFinished(uuid, step++, true);
    // Answering a request makes the tab append its next one to linked. takeLast removes the
    // request being answered; left in place it would be answered again without end. When the chain
    // is over, the newest entry of this link is the query itself, whose type is CmdQueryRte, and
    // the loop stops.
    while (!linked.isEmpty() && linked.last().uuid == uuid && linked.last().list.first().type == CmdReadMemory) {
        const LinkedRun run = linked.takeLast();
        const uint32_t address = run.list.first().params.value("address").toUInt(nullptr, 16);
        tab.slotLinkedMemoryDataReadFinished(uuid, address,
                                             block(value(address), value(address + 1), value(address + 2), value(address + 3)));
        tab.slotLinkedStepFinished(uuid, step++, true);
    }
}

}  // namespace

// The query goes out alone, and its answer triggers the first read request, the second entry of
// linked. Pressing refresh while that chain is still open ends the old link and starts a new one
// under another uuid.
TEST_F(OtpTabTest, RefreshQueriesTheOtpMemoryAndASecondRefreshEndsTheFirstLink)
{
    tab->slotRefreshBtnClicked();
    ASSERT_EQ(linked.size(), 1);
    EXPECT_EQ(linked[0].list.first().type, CmdQueryRte);
    EXPECT_EQ(linked[0].list.first().params.value("memory"), "0x20000");
    const QString first = linked[0].uuid;
    tab->slotLinkedRomMemoryQueried(first, 0, 127, 4, 128);
    ASSERT_EQ(linked.size(), 2);

    tab->slotRefreshBtnClicked();
    EXPECT_EQ(ended, QStringList{first});
    ASSERT_EQ(linked.size(), 3);
    EXPECT_NE(linked[2].uuid, first);
    // The earlier link's answers change nothing.
    tab->slotLinkedMemoryDataReadFinished(first, 0, block(1, 2, 3, 4));
    // The second link has had no query answer yet, so readWords is still empty. A stored block or
    // a fourth entry in linked would mean that the old uuid had been accepted.
    EXPECT_TRUE(tab->readWords().isEmpty());
    EXPECT_EQ(linked.size(), 3);
}

TEST_F(OtpTabTest, LockedSecretGroupIsSkippedAndTheLinkEndsAfterTheLastRead)
{
    tab->slotRefreshBtnClicked();
    QList<uint32_t> requested;
    const QString uuid = tab->currentLinkUuid();
    tab->slotLinkedRomMemoryQueried(uuid, 0, 127, 4, 128);
    int step = 1;
    // The query stays at the front of linked, so the list does not run empty; its different type
    // ends the loop once no further read request follows.
    while (!linked.isEmpty() && linked.last().list.first().type == CmdReadMemory) {
        const DownloadCommand read = linked.takeLast().list.first();
        EXPECT_EQ(read.params.value("length"), "16");
        EXPECT_EQ(read.params.value("showReadMemoryLog"), "false");
        const uint32_t address = read.params.value("address").toUInt(nullptr, 16);
        requested << address;
        // Word 0 answers 0x8, which is bit 3, the lock bit of the group at word 12 (12 / 4 = 3).
        // The other blocks carry their own address in their first word, which is why word 16 must
        // read 16 below.
        tab->slotLinkedMemoryDataReadFinished(uuid, address, block(address == 0 ? 0x8 : address, 0, 0, 0));
        tab->slotLinkedStepFinished(uuid, step++, true);
    }
    // 128 words in blocks of four make 32 groups; the locked SECRET group at word 12 is left out.
    EXPECT_EQ(requested.size(), 31);
    EXPECT_FALSE(requested.contains(12));
    EXPECT_TRUE(requested.contains(16));
    // A skipped word has no value at all, which keeps it apart from a word read as 0; the table
    // shows it as dashes.
    EXPECT_FALSE(tab->readWords().at(12).has_value());
    EXPECT_EQ(tab->readWords().at(16), 16u);
    EXPECT_EQ(ended, QStringList{uuid});
    // Bits are listed from bit 0, so 0x8 appears as 0001 in the first four. The blank at the end
    // belongs to the line.
    EXPECT_TRUE(hasLog(LogDebug, "OTP first word[0-31]: 0001 0000 0000 0000 0000 0000 0000 0000 "));

    auto *table = tab->findChild<QTableWidget *>("otpReadTable");
    ASSERT_TRUE(table);
    // Eight words to a row: word 12 is in row 12 / 8 = 1, column 12 % 8 = 4, word 16 opens row 2,
    // and row 15 holds words 120 to 127.
    EXPECT_EQ(table->columnCount(), 8);
    EXPECT_EQ(table->item(1, 4)->text(), "--");  // word 12
    EXPECT_EQ(table->item(2, 0)->text(), "0x00000010");
    EXPECT_EQ(table->verticalHeaderItem(15)->text(), "120:127");
    // The secret colour does not depend on a value having been read: word 12 has it while showing
    // dashes. Row 1, column 0 is word 8.
    EXPECT_EQ(table->item(1, 4)->foreground().color(), DevelopViews::secret_color);
    EXPECT_EQ(table->item(1, 0)->foreground().color(), DevelopViews::identify_color);
    EXPECT_TRUE(table->item(0, 1)->toolTip().contains("LIFE_CYCLE"));
}

TEST_F(OtpTabTest, DeviceAnswersThatDoNotFitAreRefused)
{
    struct Case { uint32_t start, end, size; QString error; };
    // The first answer agrees with itself, but the SoC has 128 words. The second contradicts its
    // own range, 127 - 0 + 1 = 128. The second and third would also fail the SoC comparison, so
    // their texts fix the order of the checks: the address range and the bound of 4096 words are
    // reported ahead of the SoC's word count.
    const Case cases[] = {
        {0, 63, 64, "MemorySize is not match with the soc info!"},
        {0, 127, 127, "MemorySize is not match with the address!"},
        {0, 8191, 8192, "MemorySize is too large! Words: 8192, at most 4096"},
    };
    for (const Case &c : cases) {
        logs.clear();
        linked.clear();
        tab->slotRefreshBtnClicked();
        tab->slotLinkedRomMemoryQueried(tab->currentLinkUuid(), c.start, c.end, 4, c.size);
        EXPECT_TRUE(hasLog(LogError, c.error)) << logs.join('\n').toStdString();
        EXPECT_EQ(linked.size(), 1);  // no read request
        // With no read request pending, the end of the query step closes the link, and the next
        // round starts without one.
        tab->slotLinkedStepFinished(tab->currentLinkUuid(), 0, true);
        EXPECT_TRUE(tab->currentLinkUuid().isEmpty());
    }

    tab->slotRefreshBtnClicked();
    const QString uuid = tab->currentLinkUuid();
    tab->slotLinkedRomMemoryQueried(uuid, 0, 127, 4, 128);
    // 12 bytes make three words, while a block has to bring four. Address 200, used next, has the
    // right length but lies past word 127.
    tab->slotLinkedMemoryDataReadFinished(uuid, 0, QVector<uint8_t>(12, 0xff));
    EXPECT_TRUE(hasLog(LogError, "The length of obtained data is not match with the word length!"));
    tab->slotLinkedMemoryDataReadFinished(uuid, 200, block(1));
    EXPECT_TRUE(hasLog(LogError, "Read data is out of the OTP range! Address: 200"));
    // The accepted query answer has sized the list to 128 entries without a value, and neither
    // refused block has filled one.
    EXPECT_EQ(tab->readWords(), DevelopViews::OtpModel::ReadWords(128));
}

TEST_F(OtpTabTest, PayloadsMergeIntoTheWriteMapAndRefusalsChangeNothing)
{
    // Set, start word 96, four words: the group's lock is bit 96 / 4 = 24 of word 0, so the
    // payload adds a group at 0 and not at 96.
    tab->slotOTPEXIPLocked("1,96,4");
    ASSERT_TRUE(tab->writeMap().contains(0));
    EXPECT_EQ(tab->writeMap().value(0).first().value, 1u << 24);
    // Set bit 12 of word 24. No group starts there yet, so a one-word group is created.
    tab->slotOTPEXIPEnabled("1,24,12,1");
    EXPECT_EQ(tab->writeMap().value(24).first().value, 1u << 12);
    tab->slotOTPEXIPAdded("96;0x1,2,3,4");
    EXPECT_EQ(tab->writeMap().value(96).size(), 4);
    tab->slotOTPSRKHashAdded("40;1,2,3,4,5,6,7,8");
    EXPECT_EQ(tab->writeMap().value(40).size(), 8);
    // Merging also updates the map in the settings model and switches the tips on; Write and Sync
    // switch them off again.
    EXPECT_EQ(SettingConfig::instance()->model.otpWordMap.keys(), tab->writeMap().keys());
    EXPECT_TRUE(SettingConfig::instance()->isOTPWriteViewShowTips());
    EXPECT_TRUE(tab->findChild<QLabel *>("otpTipsLabel")->isVisibleTo(tab.get()));

    const auto before = tab->writeMap().keys();
    // Six payloads are refused with one line each: a start that is no number, an empty word list,
    // a word that is no number, three words where the SRK hash needs eight, a lock for word 128,
    // which would need bit 32 of word 0, and bit 32 of word 24. The seventh has too few fields and
    // is dropped silently, so six lines are expected from seven calls.
    logs.clear();
    tab->slotOTPEXIPAdded("x;1,2");
    tab->slotOTPEXIPAdded("96;");
    tab->slotOTPEXIPAdded("96;1,zz");
    tab->slotOTPSRKHashAdded("40;1,2,3");
    tab->slotOTPEXIPLocked("1,128,4");
    tab->slotOTPEXIPEnabled("1,24,32,1");
    tab->slotOTPEXIPEnabled("1,24,12");  // ignored without a line
    EXPECT_EQ(logs.size(), 6) << logs.join('\n').toStdString();
    for (const QString &line : logs)
        EXPECT_TRUE(line.startsWith("3 ")) << line.toStdString();
    EXPECT_EQ(tab->writeMap().keys(), before);
    EXPECT_EQ(tab->writeMap().value(96).first().value, 1u);

    // Clearing group 0's only bit removes it; a one-word 0 removes a group.
    tab->slotOTPEXIPLocked("0,96,4");
    EXPECT_FALSE(tab->writeMap().contains(0));
    tab->slotOTPWordsAdd(24, fixedWords({0}));
    EXPECT_FALSE(tab->writeMap().contains(24));
}

TEST_F(OtpTabTest, WriteDrawsRandomWordsRereadsAndCompares)
{
    // Group 4 has a fixed word 4 and a random word 5. Together with group 0 this makes three words
    // and so three write commands.
    QVector<OTPWordModel> group = fixedWords({0x5, 0});
    group[1].isRandom = true;
    DevelopViews::OtpWriteMap map;
    map.insert(4, group);
    map.insert(0, fixedWords({0x1}));
    // The order given here names group 0 first, yet its command has to come last in the run.
    tab->importDateToOTPWriteMap("test", map, {0, 4});
    EXPECT_TRUE(hasLog(LogInfo, "test import success!"));

    // One answer each for the first Write, the second Write and the offer to refresh the read
    // view.
    kvntest::ScriptedDialogs dialogs({"Yes", "Yes", "Yes"});
    tab->slotWriteBtnClicked();
    ASSERT_EQ(runs.size(), 1);
    ASSERT_EQ(runs[0].size(), 3);
    EXPECT_EQ(runs[0][2].params.value("address"), "0x00000000");  // group 0 last
    // The commands run 4, 5, 0, so index 1 is the random word. Its draw must also be stored in the
    // write map, because the later compare takes the expected value from there.
    const uint32_t drawn = runs[0][1].params.value("word").toUInt(nullptr, 16);
    EXPECT_EQ(tab->writeMap().value(4).at(1).value, drawn);
    EXPECT_TRUE(hasLog(LogInfo, QStringLiteral("Word 5 is random to %1").arg(runs[0][1].params.value("word"))));
    EXPECT_FALSE(SettingConfig::instance()->isOTPWriteViewShowTips());

    // A second Write draws again.
    tab->slotCmdRunFinished(false, {});
    // Ends the first run as failed, which uses up none of the scripted answers; the second Write
    // takes the next one.
    tab->slotWriteBtnClicked();
    ASSERT_EQ(runs.size(), 2);
    // A read link's end is not the write run's end.
    const int asked = dialogs.requests().size();
    // The linkedUuid entry marks this as the end of a linked run, so no refresh is offered. The
    // next call, with an empty map, is the end of the write run itself.
    tab->slotCmdRunFinished(true, {{"linkedUuid", "other"}, {"linkedTaskInfo", 0}});
    EXPECT_EQ(dialogs.requests().size(), asked);
    tab->slotCmdRunFinished(true, {});
    EXPECT_EQ(dialogs.texts().last(), "Do you want to refresh the OTP words in read view? ");
    const uint32_t drawn2 = runs[1][1].params.value("word").toUInt(nullptr, 16);
    // Word 4 answers 0x7 although 0x5 was written: bits 0 and 2 are present, and the extra bit 1
    // does not fail the compare. Word 5 has to answer with the second draw, since that draw has
    // replaced the first one in the write map.
    answerReadChain(*tab, linked, [&](uint32_t i) { return i == 0 ? 1u : i == 4 ? 0x7u : i == 5 ? drawn2 : 0u; });
    EXPECT_TRUE(hasLog(LogInfo, "Check word value finished! Result: Success")) << logs.join('\n').toStdString();
}

TEST_F(OtpTabTest, CompareAfterAnEarlyStopFails)
{
    // Word 40 lies well behind the first block, so a chain that stops after block 0 leaves it
    // without a value.
    tab->slotOTPWordsAdd(40, fixedWords({0x1}));
    kvntest::ScriptedDialogs dialogs({"Yes", "Yes"});
    tab->slotWriteBtnClicked();
    tab->slotCmdRunFinished(true, {});
    const QString uuid = tab->currentLinkUuid();
    tab->slotLinkedRomMemoryQueried(uuid, 0, 127, 4, 128);
    tab->slotLinkedStepFinished(uuid, 0, true);
    tab->slotLinkedMemoryDataReadFinished(uuid, 0, block(0));
    tab->slotLinkedStepFinished(uuid, 1, true);
    // The device fails the next read: no data, the step still finishes.
    tab->slotLinkedStepFinished(uuid, 2, false);
    // The compare still runs when the chain stops early, and an unread word counts as a failure.
    // Word 0 answered 0, so group 40 cannot pass as a locked group that was skipped.
    EXPECT_TRUE(hasLog(LogError, "Check word value failed! Word was not read! Address: 40"));
    EXPECT_TRUE(hasLog(LogError, "Check word value finished! Result: Failure"));
}

TEST_F(OtpTabTest, SyncStoresTheCommandsInAStage)
{
    tab->slotOTPWordsAdd(8, fixedWords({0x1, 0x2}));
    int updates = 0;
    QObject::connect(tab.get(), &OTPTab::signalBatchProdCmdUpdate, [&] { ++updates; });
    // The stage is still empty, so its choice is the one question. The second Sync finds two
    // commands there and asks again, hence the two answers pushed below.
    kvntest::ScriptedDialogs dialogs({"Close Stage"});
    tab->slotSyncBtnClicked();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(SettingConfig::instance()->model.closeCommands.size(), 2);
    dialogs.push("Close Stage");
    dialogs.push("Append");
    tab->slotSyncBtnClicked();
    // Append keeps the two commands already stored and adds two more for the same words.
    EXPECT_EQ(SettingConfig::instance()->model.closeCommands.size(), 4);
    EXPECT_FALSE(SettingConfig::instance()->isOTPWriteViewShowTips());
}

// Appending to a stage stops at its bound, with a word, and nothing of the
// stage changes.
TEST_F(OtpTabTest, SyncStopsAtTheBoundOfAStage)
{
    const int bound = SettingConfig::kMaxStageCommands;
    // One place is left free: two more commands would make bound + 1, so the Sync has to be
    // refused as a whole and not store the one command that would still fit.
    SettingConfig::instance()->model.closeCommands =
        QVector<DownloadCommand>(bound - 1, DownloadCommand(CmdReset, {})).toList();
    tab->slotOTPWordsAdd(8, fixedWords({0x1, 0x2}));
    int updates = 0;
    QObject::connect(tab.get(), &OTPTab::signalBatchProdCmdUpdate, [&] { ++updates; });
    kvntest::ScriptedDialogs dialogs({"Close Stage", "Append"});
    tab->slotSyncBtnClicked();
    EXPECT_EQ(dialogs.texts().last(), SettingConfig::stageFullText());
    // No update is announced, because the stage was left as it was.
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(SettingConfig::instance()->model.closeCommands.size(), bound - 1);
}

// A Sync writes the setting file once however it ends (the words, the
// stage and the cleared tips in one write); one that stores no stage keeps
// the words there as they stood before its random word was drawn.
TEST_F(OtpTabTest, SyncWritesTheSettingFileOnce)
{
    SettingConfig *config = SettingConfig::instance();
    // Reads the setting file back through a second SettingConfig on the same folder, so that the
    // checks see what is on disk and not the model the tab works on.
    auto stored = [this] {
        SettingConfig reader(appFolder.path());
        reader.init();
        return reader.model;
    };
    {
        // No words: saved, nothing asked.
        kvntest::ScriptedDialogs dialogs;
        const int writes = config->filesWritten();
        tab->slotSyncBtnClicked();
        EXPECT_EQ(config->filesWritten() - writes, 1);
        EXPECT_TRUE(dialogs.requests().isEmpty());
    }
    // 127 words starting at word 1 fill the map up to word 127 and give 127 commands. Entry 20,
    // which is word 21, is the random one.
    QVector<OTPWordModel> words(127);
    for (int i = 0; i < words.size(); ++i)
        words[i].value = uint32_t(i + 1);
    words[20].value = 0;
    words[20].isRandom = true;
    tab->slotOTPWordsAdd(1, words);
    struct Row {
        const char *label;
        QStringList answers;
        bool storesStage;
        int openCommands;
    };
    // The rows build on each other and must stay in this order: the first leaves the stage empty,
    // the second fills it with 127 commands, the third leaves those alone and the fourth brings
    // them to 254.
    const Row rows[] = {
        {"cancelled at the stage", {"Cancel"}, false, 0},
        {"an empty stage replaced", {"Open Stage"}, true, 127},
        {"cancelled at reset or append", {"Open Stage", "Cancel"}, false, 127},
        {"appended", {"Open Stage", "Append"}, true, 254},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        // Set again for each row, because a stored stage clears it: the third row expects it to be
        // on in the file after the second has switched it off.
        config->model.base.showOTPWriteViewTips = true;
        kvntest::ScriptedDialogs dialogs(row.answers);
        // Taken before the Sync draws. In the third row this is the second row's draw, which the
        // cancelled Sync must leave in the file.
        const uint32_t undrawn = config->model.otpWordMap.value(1).at(20).value;
        const int writes = config->filesWritten();
        tab->slotSyncBtnClicked();
        EXPECT_EQ(config->filesWritten() - writes, 1);
        const SettingsModel file = stored();
        EXPECT_EQ(file.openCommands.size(), row.openCommands);
        EXPECT_EQ(config->model.openCommands.size(), row.openCommands);
        EXPECT_EQ(file.base.showOTPWriteViewTips, !row.storesStage);
        // The drawn word is in the model; in the file only with a stage.
        const uint32_t drawn = tab->writeMap().value(1).at(20).value;
        EXPECT_EQ(config->model.otpWordMap.value(1).at(20).value, drawn);
        EXPECT_EQ(file.otpWordMap.value(1).at(20).value, row.storesStage ? drawn : undrawn);
    }
}

TEST_F(OtpTabTest, ImportDispatchesBySuffixAndExportAddsTheSuffixOnlyWhenMissing)
{
    // The suffix is in capitals on purpose: the choice of importer must not depend on its case.
    const QString csv = appFolder.filePath("words.CSV");
    kvntest::writeFile(csv, "word,value\n3,0x11\n7,0x22\n");
    // The answers are taken in the order of the boxes, first the kind of import and then the file.
    kvntest::ScriptedDialogs dialogs({"Import Directly", csv});
    tab->slotImportBtnClicked();
    EXPECT_EQ(tab->writeMap().keys(), QList<uint>({3, 7}));
    EXPECT_TRUE(hasLog(LogInfo, csv + " import success!"));

    // A non-empty write view asks first; Cancel keeps it.
    dialogs.push("Cancel");
    tab->slotImportBtnClicked();
    EXPECT_EQ(tab->writeMap().keys(), QList<uint>({3, 7}));

    const QString other = appFolder.filePath("words.bin");
    kvntest::writeFile(other, "x");
    // Yes agrees to replacing the words, but the map is not emptied on that alone: an import that
    // fails afterwards leaves words 3 and 7 in place.
    dialogs.push("Yes");
    dialogs.push("Import Directly");
    dialogs.push(other);
    tab->slotImportBtnClicked();
    EXPECT_TRUE(hasLog(LogError, "Import file format error"));
    EXPECT_EQ(tab->writeMap().keys(), QList<uint>({3, 7}));

    // Template: "t" becomes "t.csv"; an existing "t.csv" is replaced only on Yes.
    kvntest::writeFile(appFolder.filePath("t.csv"), "keep");
    dialogs.push("Yes");
    dialogs.push("Use Template");
    // The answer holds the path and, after the two semicolons, the selected filter. The path has
    // no suffix, so .csv is added before the check for an existing file.
    dialogs.push(appFolder.filePath("t") + ";;CSV File (*.csv)");
    dialogs.push("No");
    tab->slotImportBtnClicked();
    EXPECT_EQ(kvntest::readFile(appFolder.filePath("t.csv")), QByteArray("keep"));
    dialogs.push("Yes");
    dialogs.push("Use Template");
    dialogs.push(appFolder.filePath("t") + ";;CSV File (*.csv)");
    dialogs.push("Yes");
    tab->slotImportBtnClicked();
    EXPECT_TRUE(kvntest::readFile(appFolder.filePath("t.csv")).startsWith("word,value\n0,0x00000000\n"));
    EXPECT_EQ(tab->writeMap().keys(), QList<uint>({3, 7}));  // nothing imported

    // Export of the read view needs a read first.
    dialogs.push(appFolder.filePath("r.txt") + ";;Text File (*.txt)");
    // The path already has its suffix, but no read chain has run in this test. The export has to
    // stop before it creates the file.
    tab->slotExportBtnClicked();
    EXPECT_TRUE(hasLog(LogError, "OTP words is empty! Please refresh the read view"));
    EXPECT_FALSE(QFile::exists(appFolder.filePath("r.txt")));
}

// A file that cannot be opened is named with "path" only by the VEXO export;
// the text exports and every import say "Path".
TEST_F(OtpTabTest, OpenFailuresNameThePathAsEachFileKindDoes)
{
    tab->slotRefreshBtnClicked();
    // Word 0 answers 0, so no group is locked and the whole range is read. Without these words the
    // read view export would stop at its check for an empty view and not reach the open.
    answerReadChain(*tab, linked, [](uint32_t index) { return index; });
    tab->slotOTPWordsAdd(8, fixedWords({0x7}));
    // The folders do not exist, so opening a file for writing fails just like opening one for
    // reading.
    const QString missing = appFolder.filePath("no/such/folder/");
    struct Case {
        const char *name;
        QStringList answers;
        std::function<void()> press;
        QString line;
    };
    // The template and import rows begin with Yes because word 8 is in the write view, which makes
    // the import button ask first. The two exports need just the path.
    const QList<Case> cases{
        {"read view export", {missing + "r.csv;;CSV File (*.csv)"}, [this] { tab->slotExportBtnClicked(); },
         "Open file failed! Path: " + missing + "r.csv"},
        {"template", {"Yes", "Use Template", missing + "t.csv;;CSV File (*.csv)"},
         [this] { tab->slotImportBtnClicked(); }, "Open file failed! Path: " + missing + "t.csv"},
        {"VEXO export", {missing + "v.info"}, [this] { tab->slotExportVexoProgBtnClicked(); },
         "Open file failed! path: " + missing + "v.info"},
        {"text import", {"Yes", "Import Directly", missing + "w.csv"}, [this] { tab->slotImportBtnClicked(); },
         "Open file failed! Path: " + missing + "w.csv"},
        {"VEXO import", {"Yes", "Import Directly", missing + "w.info"}, [this] { tab->slotImportBtnClicked(); },
         "Open file failed! Path: " + missing + "w.info"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        kvntest::ScriptedDialogs dialogs(c.answers);
        c.press();
        EXPECT_TRUE(hasLog(LogError, c.line)) << logs.join('\n').toStdString();
    }
    // None of the failed imports has touched the write view, although each was allowed to replace
    // it.
    EXPECT_EQ(tab->writeMap().keys(), QList<uint>({8}));
}
