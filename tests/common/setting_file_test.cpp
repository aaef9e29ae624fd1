// The setting file: every section written and read back, path rules, the
// lock, and damaged files that must be reported and left alone.
#include "boundedchild.h"
#include "hostilesettingfiles.h"
#include "scramblekeys.h"
#include "settingconfig.h"
#include "soc_test_support.h"
#include "tempappfolder.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Settings go to disk through one SettingConfig and are read back through another one of the same
// or a different folder, so that only what reached the file can match. Where the writer would not
// produce the wanted document, a test composes the XML, scrambles it with this key and writes it
// in place of the setting file. Models are compared by value through the describe helpers and
// expectSameSettings. The key has to be the one SettingConfig itself uses, or hand-made files
// would be refused and unscramble could not show what a save wrote.
const QString kKey = QString::fromLatin1(ScrambleKeys::kSettingFile);

// Gives the bytes a setting file holds for this XML. The key is a parameter only so that the
// damaged-file test can produce a file that is well formed but scrambled with a different key.
QByteArray scramble(const QString &xml, const QString &key = kKey)
{
    return Utils::Encrypt(xml, key).toLatin1();
}

// The reverse of scramble, starting from a file on disk and bound to kKey. Tests use it to look at
// the XML of a save directly, without going through the reader under test.
QString unscramble(const QString &file)
{
    return Utils::Uncrypt(QString::fromLatin1(soctest::readAll(file)), kKey);
}

// The body may hold sections in any order, repeated or unknown. Documents that need a document
// type before the root cannot be built here and spell out their own Settings element.
QString settingsXml(const QString &body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings>" + body + "</Settings>\n";
}

DownloadCommand command(int type, const QMap<QString, QString> &params)
{
    return DownloadCommand(type, params);
}

// Turns each command into text such as 42(x=1), so that a mismatch prints readably. Parameters
// come out in key order whatever order they were inserted in, while the order of the commands
// counts. The id is left out on purpose, because every read makes new ones and including it would
// make equal lists differ.
QStringList describe(const QList<DownloadCommand> &list)
{
    QStringList out;
    for (const DownloadCommand &cmd : list) {
        QStringList params;
        for (auto it = cmd.params.cbegin(); it != cmd.params.cend(); ++it)
            params << it.key() + "=" + it.value();
        out << QString::number(cmd.type) + "(" + params.join(",") + ")";
    }
    return out;
}

// Writes each run as start:words, with an r behind a random word. The full model's run at 8
// becomes "8:305419896 0r". Runs are listed by ascending start, so this text says nothing about
// the user's order; otpWordOrder has to be compared separately.
QStringList describeOtp(const SettingsModel &m)
{
    QStringList out;
    for (auto it = m.otpWordMap.cbegin(); it != m.otpWordMap.cend(); ++it) {
        QStringList words;
        for (const OTPWordModel &w : it.value())
            words << QString::number(w.value) + (w.isRandom ? "r" : "");
        out << QString::number(it.key()) + ":" + words.join(" ");
    }
    return out;
}

// Tests make their own SettingConfig objects on app() instead of using the singleton. Two objects
// of the same folder share the file but not the model, which is what lets one check what the other
// wrote.
class SettingFile : public kvntest::TempAppFolderTest
{
protected:
    QString app() const { return appFolder.path(); }

    // A model with every section and field set.
    SettingsModel fullModel() const
    {
        SettingsModel m;
        m.base.socType = "KVN8A00";
        m.base.isLocked = false;
        m.base.showOTPWriteViewTips = true;
        m.base.productionPackagePath = "/packages/line 1/prod.zip";
        // Lies inside the application folder, so it is stored relative, while the package path
        // above lies outside and stays absolute. Both path forms are thereby covered by every test
        // that uses this model.
        m.imgProg.imagePath = app() + "/bin/boot image.bin";
        m.imgProg.flashType = "0x10000";
        m.imgProg.flashAddress = "0x80000000";
        m.imgProg.flashWord = "0xfcf90001,0x7,0x0,0x0";
        m.otpWordMap.insert(8, {{0x12345678u, false}, {0u, true}});
        m.otpWordMap.insert(2, {{0xFFFFFFFFu, false}});
        // Deliberately the opposite of ascending key order, so a writer or reader that fell back
        // to the order of the map would be noticed.
        m.otpWordOrder = {8, 2};
        // The third command mixes a folder inside the application folder with an image outside it,
        // so each parameter must be converted by itself and not per command.
        m.openCommands = {
            command(CmdQueryRte, {{"rteId", "5"}}),
            command(CmdWriteMemory, {{"memoryId", "0x10000"}, {"address", "0x80000000"},
                                     {"imagePath", app() + "/bin/a.bin"}, {"verifyChecksum", "1"}}),
            command(CmdWriteMemory, {{"imageFolder", app() + "/bin/batch"}, {"imagePath", "/opt/images/b.bin"}}),
        };
        // Type 42 has no name in the command table, and its value holds the characters XML must
        // escape. Such a command still has to survive a round trip unchanged.
        m.closeCommands = {
            command(CmdConfigMemory, {{"memoryId", "0x10000"}, {"word", "0xfcf90001,0x7"}}),
            command(CmdReset, {{"type", "0"}}),
            command(42, {{"x", "<&\"'>"}}),
        };
        // The second entry covers a name beyond ASCII and a negative vendor number, so the numbers
        // must be written and read as signed values.
        m.customSocs = {{"Line A", 0x1234, 0x5678, "KVN8A00"}, {"Ünïcode", -1, 0, "KVN3A00"}};
        return m;
    }
};

// Leaves out isBootImage and flashWordAddress, which a save does not write, and the command ids,
// which differ after each read. A new stored field has to be added here, or the round-trip tests
// will not notice its loss.
void expectSameSettings(const SettingsModel &read, const SettingsModel &written)
{
    EXPECT_EQ(read.base.socType, written.base.socType);
    EXPECT_EQ(read.base.isLocked, written.base.isLocked);
    EXPECT_EQ(read.base.showOTPWriteViewTips, written.base.showOTPWriteViewTips);
    EXPECT_EQ(read.base.productionPackagePath, written.base.productionPackagePath);
    EXPECT_EQ(read.imgProg.imagePath, written.imgProg.imagePath);
    EXPECT_EQ(read.imgProg.flashType, written.imgProg.flashType);
    EXPECT_EQ(read.imgProg.flashAddress, written.imgProg.flashAddress);
    EXPECT_EQ(read.imgProg.flashWord, written.imgProg.flashWord);
    EXPECT_EQ(describeOtp(read), describeOtp(written));
    EXPECT_EQ(read.otpWordOrder, written.otpWordOrder);
    EXPECT_EQ(describe(read.openCommands), describe(written.openCommands));
    EXPECT_EQ(describe(read.closeCommands), describe(written.closeCommands));
    // A fatal check, because the loop below indexes both lists by the size of the first. It leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(read.customSocs.size(), written.customSocs.size());
    for (int i = 0; i < read.customSocs.size(); ++i) {
        EXPECT_EQ(read.customSocs.at(i).name, written.customSocs.at(i).name);
        EXPECT_EQ(read.customSocs.at(i).vid, written.customSocs.at(i).vid);
        EXPECT_EQ(read.customSocs.at(i).pid, written.customSocs.at(i).pid);
        EXPECT_EQ(read.customSocs.at(i).ref, written.customSocs.at(i).ref);
    }
}

}  // namespace

TEST_F(SettingFile, EverySectionSurvivesAWriteAndARead)
{
    SettingConfig writer(app());
    writer.model = fullModel();
    // Both values are set away from their defaults, true and "0x200". Only then do the defaults
    // found by the reader show that they were not taken from the file.
    writer.model.imgProg.isBootImage = false;
    writer.model.imgProg.flashWordAddress = "0x300";
    ASSERT_TRUE(writer.save());

    // A fresh instance of the same folder knows nothing but the file, so a match cannot come from
    // the writer's memory.
    SettingConfig reader(app());
    reader.init();
    expectSameSettings(reader.model, writer.model);
    // Kept in memory only, never written.
    EXPECT_TRUE(reader.model.imgProg.isBootImage);
    EXPECT_EQ(reader.model.imgProg.flashWordAddress, "0x200");
    // Ids are handles of one run, made fresh on every read.
    for (int i = 0; i < reader.model.openCommands.size(); ++i) {
        EXPECT_EQ(reader.model.openCommands.at(i).id.size(), 36);
        EXPECT_NE(reader.model.openCommands.at(i).id, writer.model.openCommands.at(i).id);
    }
    // Reading the same unchanged file a second time gives other ids but equal commands. Code must
    // therefore not keep an id across a reload and expect to find its command again.
    SettingConfig again(app());
    again.init();
    EXPECT_NE(again.model.openCommands.first().id, reader.model.openCommands.first().id);
    EXPECT_EQ(describe(again.model.openCommands), describe(reader.model.openCommands));
}

TEST_F(SettingFile, DocumentLayout)
{
    SettingConfig config(app());
    config.model = fullModel();
    ASSERT_TRUE(config.save());
    const QByteArray raw = soctest::readAll(config.path);
    ASSERT_FALSE(raw.isEmpty());
    // With this option the decoder gives back an empty array at the first invalid character
    // instead of skipping it, so a result that is not empty shows that the whole file is Base64
    // text.
    EXPECT_EQ(QByteArray::fromBase64(raw, QByteArray::AbortOnBase64DecodingErrors).isEmpty(), false);
    EXPECT_FALSE(raw.contains('\n'));

    const QString xml = unscramble(config.path);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings>\n    <Base>\n        <SocType>KVN8A00</SocType>"))
        << xml.left(200).toStdString();
    const QStringList sections = {"<Base>", "<ImgProg>", "<OTP isOrder=\"1\">", "<BatchProd>", "<CustomSoc>"};
    // Each search starts at the previous match, so the loop checks the order of the sections and
    // not just their presence. A missing section gives -1 and fails the comparison; the first one
    // passes because the XML declaration stands before it.
    int at = 0;
    for (const QString &section : sections) {
        const int next = xml.indexOf(section, at);
        EXPECT_GT(next, at) << section.toStdString();
        at = next;
    }
    EXPECT_TRUE(xml.contains("<ImagePath>bin/boot image.bin</ImagePath>"));
    EXPECT_TRUE(xml.contains("<ProductionPackagePath>/packages/line 1/prod.zip</ProductionPackagePath>"));
    EXPECT_FALSE(xml.contains("FlashWordAddress"));
    EXPECT_TRUE(xml.contains("name=\"write-memory\""));
    // Together with the empty name expected next, this shows that the number identifies a command.
    // The name is written beside it for known types only, and the reader does not depend on it.
    EXPECT_TRUE(xml.contains("nameId=\"42\""));
    EXPECT_TRUE(xml.contains("name=\"\""));  // a type the name table does not know
    EXPECT_TRUE(xml.indexOf("<Address start=\"8\"") < xml.indexOf("<Address start=\"2\""));

    // An empty model still writes every section but the optional package path.
    config.model.reset();
    ASSERT_TRUE(config.save());
    const QString empty = unscramble(config.path);
    // Only the beginning of each tag is searched for, so an element closed in itself, such as
    // <SocType/>, counts as written just like one with a start and an end tag.
    for (const char *tag : {"SocType", "IsLocked", "ShowOTPWriteViewTips", "ImagePath", "FlashType", "FlashAddress",
                            "FlashWord", "OTP", "Open", "Close", "CustomSoc"})
        EXPECT_TRUE(empty.contains(QString("<%1").arg(tag))) << tag;
    EXPECT_FALSE(empty.contains("ProductionPackagePath"));
    // The mark depends on otpWordOrder, which the reset emptied. Without an order there is nothing
    // to mark.
    EXPECT_FALSE(empty.contains("isOrder"));
}

TEST_F(SettingFile, ImagePathsInsideTheApplicationFolderAreStoredRelative)
{
    struct Row { QString inMemory; QString stored; };
    const QString parent = QFileInfo(app()).path();
    // With an application folder /t, /t/bin/a.bin is stored as bin/a.bin, but /t_images/a.bin
    // stays whole. Comparing the bare prefix without the separator behind it would cut the
    // sibling's path in the wrong place. An empty path must stay empty and not turn into the
    // folder itself on reading.
    const QList<Row> rows = {
        {app() + "/bin/a.bin", "bin/a.bin"},
        {app() + "/a.bin", "a.bin"},
        {app() + "_images/a.bin", app() + "_images/a.bin"},  // a sibling whose name merely begins alike
        {parent + "/other/a.bin", parent + "/other/a.bin"},
        {app().toUpper() + "/a.bin", app().toUpper() + "/a.bin"},  // case-sensitive
        {"", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.inMemory.toStdString());
        SettingConfig config(app());
        config.model.imgProg.imagePath = row.inMemory;
        // Puts the same path under both image keys, and a path inside the folder under a key that
        // is not an image key. The latter must reach the file untouched, because the value of an
        // arbitrary parameter need not be a path.
        config.model.openCommands = {command(CmdWriteMemory, {{"imagePath", row.inMemory}, {"imageFolder", row.inMemory},
                                                              {"path", app() + "/x.bin"}})};
        ASSERT_TRUE(config.save());
        const QString xml = unscramble(config.path);
        // An empty path may be written as an element closed in itself or as a start and end tag;
        // both forms mean the same in XML, so either is accepted.
        EXPECT_TRUE(xml.contains("<ImagePath>" + row.stored + "</ImagePath>") || (row.stored.isEmpty() && xml.contains("<ImagePath/>")));
        EXPECT_TRUE(xml.contains("value=\"" + row.stored + "\""));
        // Only image keys are rewritten.
        EXPECT_TRUE(xml.contains("value=\"" + app() + "/x.bin\""));

        // Reading in the same folder must undo the shortening exactly, which is why the rows
        // compare with the path in memory and not with the stored one.
        SettingConfig reader(app());
        ASSERT_TRUE(reader.reload(config.path));
        EXPECT_EQ(reader.model.imgProg.imagePath, row.inMemory);
        EXPECT_EQ(reader.model.openCommands.first().params.value("imagePath"), row.inMemory);
        EXPECT_EQ(reader.model.openCommands.first().params.value("imageFolder"), row.inMemory);
    }
}

TEST_F(SettingFile, RelativePathsResolveIntoTheReadingInstallation)
{
    SettingConfig writer(app());
    writer.model = fullModel();
    ASSERT_TRUE(writer.save());

    QTemporaryDir otherInstallation;
    ASSERT_TRUE(otherInstallation.isValid());
    const QString copy = otherInstallation.filePath(SettingConfig::xml_name);
    // Copies the raw file, so nothing is rewritten for the new folder. Whatever changes in the
    // paths below is the work of the reader.
    ASSERT_TRUE(QFile::copy(writer.path, copy));

    SettingConfig reader(otherInstallation.path());
    reader.init();
    // The relative part is joined to the folder of the instance that reads, not of the one that
    // wrote. This is what makes a setting file portable together with its bin folder; absolute
    // paths such as /opt/images/b.bin are left alone.
    EXPECT_EQ(reader.model.imgProg.imagePath, otherInstallation.path() + "/bin/boot image.bin");
    EXPECT_EQ(reader.model.openCommands.at(1).params.value("imagePath"), otherInstallation.path() + "/bin/a.bin");
    EXPECT_EQ(reader.model.openCommands.at(2).params.value("imageFolder"), otherInstallation.path() + "/bin/batch");
    EXPECT_EQ(reader.model.openCommands.at(2).params.value("imagePath"), "/opt/images/b.bin");
}

TEST_F(SettingFile, LockFlagInFilesAndCopies)
{
    struct Row { const char *text; bool locked; };
    // The flag is read as a number and only 1 sets it: "01" counts, while 2, -1, the word true and
    // an empty text all mean unlocked.
    const Row rows[] = {{"1", true}, {"01", true}, {"0", false}, {"2", false}, {"true", false}, {"", false}, {"-1", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const QString file = appFolder.filePath("lock.kvnmfg");
        ASSERT_TRUE(soctest::writeAll(file, scramble(settingsXml(QString("<Base><IsLocked>%1</IsLocked>"
                                                                         "<ShowOTPWriteViewTips>%1</ShowOTPWriteViewTips></Base>")
                                                                     .arg(row.text)))));
        SettingConfig config(app());
        // Reading another file fills the model but leaves config.path at the application's own
        // file, so a later save() would not go back to the file just read.
        ASSERT_TRUE(config.reload(file));
        EXPECT_EQ(config.isLocked(), row.locked);
        EXPECT_EQ(config.isOTPWriteViewShowTips(), row.locked);
    }

    SettingConfig config(app());
    config.model = fullModel();
    const QString locked = appFolder.filePath("locked.kvnmfg");
    const QString unlocked = appFolder.filePath("unlocked.kvnmfg");
    // The second argument decides the flag in the copy alone. The model keeps its own state in
    // both directions: an unlocked model can give a locked copy, and after lockSettings a locked
    // model an unlocked one.
    ASSERT_TRUE(config.saveAs(locked, true));
    EXPECT_FALSE(config.isLocked());
    config.lockSettings();
    ASSERT_TRUE(config.saveAs(unlocked, false));
    EXPECT_TRUE(config.isLocked());
    EXPECT_FALSE(config.saveAs(QString(), true));

    SettingConfig reader(app());
    ASSERT_TRUE(reader.reload(locked));
    EXPECT_TRUE(reader.isLocked());
    // The expected model is the full one with only the lock flag changed, so the locked copy must
    // carry all the other settings unaltered.
    expectSameSettings(reader.model, [&] { SettingsModel m = fullModel(); m.base.isLocked = true; return m; }());
    ASSERT_TRUE(reader.reload(unlocked));
    EXPECT_FALSE(reader.isLocked());
    ASSERT_TRUE(reader.reload(config.path));  // lockSettings saved the application's file
    EXPECT_TRUE(reader.isLocked());
}

TEST_F(SettingFile, ReadingRulesForHandWrittenDocuments)
{
    const QString file = appFolder.filePath("hand.kvnmfg");
    // Sections are recognised by name, but inside OTP the reader goes by position and attributes:
    // Run and Word count just like Address and Item. A section that appears twice adds to the
    // first, and unknown sections or stages are passed over with everything in them.
    ASSERT_TRUE(soctest::writeAll(file, scramble(settingsXml(
        "<Unknown><SocType>ignored</SocType></Unknown>"
        "<Base><SocType>KVN3A00</SocType><Other>1</Other></Base>"
        "<ImgProg><FlashWordAddress>0x300</FlashWordAddress><ImagePath>/abs/x.bin</ImagePath></ImgProg>"
        "<OTP isOrder=\"1\"><Address start=\"8\"><Item value=\"7\" isRandom=\"1\"/><Item value=\"x\" isRandom=\"true\"/></Address>"
        "<Run start=\"2\"><Word value=\"3\"/></Run><Address start=\"8\"><Item value=\"9\"/></Address><Address/></OTP>"
        "<BatchProd><Open><cmd nameId=\"4\" name=\"reset\"><param key=\"k\" value=\"1\"/><p key=\"k\" value=\"2\"/></cmd>"
        "<anything name=\"reset\"/></Open><Close><cmd nameId=\"9\"/></Close><Neither><cmd nameId=\"1\"/></Neither></BatchProd>"
        "<Base><ProductionPackagePath>p.zip</ProductionPackagePath></Base>"
        "<BatchProd><Close><cmd nameId=\"11\"/></Close></BatchProd>"
        "<CustomSoc><x name=\"C\" vid=\"12\" pid=\"0x5\" ref=\"KVN3A00\"/></CustomSoc>"))));
    SettingConfig config(app());
    ASSERT_TRUE(config.reload(file));
    const SettingsModel &m = config.model;
    // The second Base section sets only the package path, and the SoC from the first one must
    // survive it. A reader that started the section afresh each time would lose it.
    EXPECT_EQ(m.base.socType, "KVN3A00");
    EXPECT_EQ(m.base.productionPackagePath, "p.zip");
    // The reader accepts this element although a save does not write it, so the value lasts only
    // until the file is saved and read again.
    EXPECT_EQ(m.imgProg.flashWordAddress, "0x300");
    EXPECT_EQ(m.imgProg.imagePath, "/abs/x.bin");
    // Runs of the same start replace each other; the order keeps every start.
    EXPECT_EQ(describeOtp(m), QStringList({"0:", "2:3", "8:9"}));
    // The second run at 8 replaces the words 7 and x by 9, yet both mentions of 8 stay in the
    // order. The last Address has no start and counts as 0 without words. The order can thus name
    // a start more than once, and code walking it must allow for that.
    EXPECT_EQ(m.otpWordOrder, QVector<unsigned int>({8, 2, 8, 0}));
    // Only nameId counts; a later parameter of the same key wins.
    EXPECT_EQ(describe(m.openCommands), QStringList({"4(k=2)", "0()"}));
    // The two Close stages come from separate sections and are joined in document order, not
    // replaced like OTP runs. The command in the unknown stage does not show up in either list.
    EXPECT_EQ(describe(m.closeCommands), QStringList({"9()", "11()"}));
    ASSERT_EQ(m.customSocs.size(), 1);
    EXPECT_EQ(m.customSocs.first().vid, 12);
    EXPECT_EQ(m.customSocs.first().pid, 0);  // numbers are decimal

    // The next save drops the address of the configuration words again.
    ASSERT_TRUE(config.save());
    SettingConfig next(app());
    next.init();
    EXPECT_EQ(next.model.imgProg.flashWordAddress, "0x200");
}

TEST_F(SettingFile, OtpRunsKeepTheUsersOrderOnlyWhenOrdered)
{
    SettingConfig config(app());
    config.model.otpWordMap.insert(8, {{1u, false}});
    config.model.otpWordMap.insert(2, {{2u, true}});
    config.model.otpWordOrder = {8, 2, 20};  // 20 has no words yet
    ASSERT_TRUE(config.save());
    // Saving is not read-only here: it adds an empty run for each start that the order names but
    // the map lacks. Without this, the model and the file just written would differ.
    EXPECT_TRUE(config.model.otpWordMap.contains(20));  // the model holds what the file holds
    QString xml = unscramble(config.path);
    EXPECT_LT(xml.indexOf("start=\"8\""), xml.indexOf("start=\"2\""));
    EXPECT_LT(xml.indexOf("start=\"2\""), xml.indexOf("start=\"20\""));
    SettingConfig reader(app());
    reader.init();
    EXPECT_EQ(reader.model.otpWordOrder, QVector<unsigned int>({8, 2, 20}));
    EXPECT_EQ(describeOtp(reader.model), QStringList({"2:2r", "8:1", "20:"}));

    // Without an order the runs are written by ascending start and the file carries no mark, so 2
    // now comes before 8.
    config.model.otpWordOrder.clear();
    ASSERT_TRUE(config.save());
    xml = unscramble(config.path);
    EXPECT_FALSE(xml.contains("isOrder"));
    EXPECT_LT(xml.indexOf("start=\"2\""), xml.indexOf("start=\"8\""));
    // This reader still holds the order 8, 2, 20 from its first read. Finding it empty shows that
    // a read replaces the whole model and does not merge into what was there.
    reader.init();
    EXPECT_TRUE(reader.model.otpWordOrder.isEmpty());
}

TEST_F(SettingFile, NoFileMeansDefaultsAndNothingWritten)
{
    SettingConfig config(app());
    config.model.base.socType = "kept";
    config.init();
    // A missing file differs from a broken one: here the model is left as it is, while a file that
    // fails to read clears it.
    EXPECT_EQ(config.model.base.socType, "kept");  // init without a file leaves the model
    EXPECT_FALSE(config.exists());
    EXPECT_TRUE(QDir(app()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    SettingsModel defaults;
    EXPECT_EQ(defaults.imgProg.flashWordAddress, "0x200");
    EXPECT_TRUE(defaults.imgProg.isBootImage);
    EXPECT_FALSE(defaults.base.isLocked);
    EXPECT_TRUE(defaults.base.socType.isEmpty());

    config.model.imgProg.isBootImage = false;
    // Unlike init, reset writes the defaults to disk at once, which creates the file when there
    // was none.
    config.reset();
    EXPECT_TRUE(config.exists());
    EXPECT_TRUE(config.model.imgProg.isBootImage);
    EXPECT_TRUE(config.model.base.socType.isEmpty());
}

TEST_F(SettingFile, DamagedFilesAreReportedAndLeftOnDisk)
{
    SettingConfig good(app());
    good.model = fullModel();
    ASSERT_TRUE(good.save());
    const QByteArray valid = soctest::readAll(good.path);

    struct Row { const char *what; QByteArray bytes; };
    // The rows fail at different steps: some are no valid scrambled text, one decodes with the
    // wrong key, and one is proper XML that was never scrambled. All must end in the same report
    // and an empty model.
    const Row rows[] = {
        {"empty", QByteArray()},
        {"truncated", valid.left(valid.size() / 2)},
        {"garbage", QByteArray("\x01\x02garbage\xff\xfe not base64 at all", 30)},
        {"nul at start", QByteArray(1, '\0') + valid},
        {"another key", scramble(unscramble(good.path), "0123456789abcdef")},
        {"not scrambled", settingsXml("<Base><SocType>KVN3A00</SocType></Base>").toUtf8()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir installation;
        ASSERT_TRUE(installation.isValid());
        SettingConfig config(installation.path());
        ASSERT_TRUE(soctest::writeAll(config.path, row.bytes));

        soctest::LogCapture log;
        config.init();
        EXPECT_TRUE(config.model.base.socType.isEmpty());
        EXPECT_TRUE(config.model.openCommands.isEmpty());
        const QStringList warnings = log.lines(QtWarningMsg);
        ASSERT_EQ(warnings.size(), 1);
        // Errors of the XML parser put the file name in quotes and add a line and column. Refusals
        // by a bound, as in the tests further down, use the bare name and a plain reason, so the
        // two forms must not be mixed up when matching messages.
        EXPECT_TRUE(warnings.first().startsWith("\"settingconfig.kvnmfg\" read failed:")) << warnings.first().toStdString();
        EXPECT_TRUE(warnings.first().contains(" line: ") && warnings.first().contains(" col: "));

        config.model.base.socType = "before";
        // A failed reload clears the model, so a caller that wants to keep the current settings
        // must not use it to try out a file. The import below is the call that keeps them.
        EXPECT_FALSE(config.reload(config.path));
        EXPECT_TRUE(config.model.base.socType.isEmpty());

        config.model = fullModel();
        // The import gives 0 for a file it cannot read and leaves the model as it was, in contrast
        // to reload.
        EXPECT_EQ(config.reloadInDevelopMode(config.path), 0);
        expectSameSettings(config.model, fullModel());

        EXPECT_EQ(soctest::readAll(config.path), row.bytes);  // nothing lost on disk
        // No copy has been set aside either, because that happens on the first save after a
        // refusal and nothing here saves.
        EXPECT_EQ(QDir(installation.path()).entryList(QDir::Files), QStringList(SettingConfig::xml_name));
    }
}

// The tree parser takes time growing with the square of a document type's
// declarations and of one element's attributes: a few megabytes of either
// kept both builds busy for minutes at every start. A file beyond the bounds
// is refused before the tree parser sees it; one at them still reads.
TEST_F(SettingFile, DeclarationsAndAttributesBeyondTheirBoundsAreRefused)
{
    const QString base = "<Base><SocType>KVN3A00</SocType></Base>";
    // Fills the running number into the form, so each declaration has a name of its own: form a%1
    // gives a0, a1 and so on. The Base section behind them is valid, so a refused row can only
    // fail because of the declarations.
    const auto declarations = [&base](int count, const char *form) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QString::fromLatin1(form).arg(i);
        return "<!DOCTYPE Settings [" + text + "]><Settings>" + base + "</Settings>";
    };
    // Distinct names are needed because XML forbids the same attribute twice in one element;
    // repeating one would be refused for that reason and not for the count.
    const auto attributes = [](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral(" a%1=\"\"").arg(i);
        return text;
    };
    const QString tooManyDeclarations = "settingconfig.kvnmfg read failed: more than 64 declarations in the document type";
    const QString tooManyAttributes = "settingconfig.kvnmfg read failed: an element with more than 64 attributes";
    struct Row {
        const char *what;
        QString text;
        QString warning;  // empty: the file reads
    };
    // The pairs of 64 and 65 pin the bound as inclusive. Attribute lists and notations are both
    // tried because either kind counts as a declaration.
    const Row rows[] = {
        {"64 attribute-list declarations", declarations(64, "<!ATTLIST Settings a%1 CDATA \"v\">"), ""},
        {"65 attribute-list declarations", declarations(65, "<!ATTLIST Settings a%1 CDATA \"v\">"),
         tooManyDeclarations},
        {"100,000 attribute-list declarations", declarations(100000, "<!ATTLIST Settings a%1 CDATA \"v\">"),
         tooManyDeclarations},
        {"64 notation declarations", declarations(64, "<!NOTATION n%1 SYSTEM \"x\">"), ""},
        {"65 notation declarations", declarations(65, "<!NOTATION n%1 SYSTEM \"x\">"),
         tooManyDeclarations},
        {"an element with 64 attributes", settingsXml("<Base" + attributes(64) + "><SocType>KVN3A00</SocType></Base>"),
         ""},
        {"an element with 65 attributes", settingsXml("<Base" + attributes(65) + "><SocType>KVN3A00</SocType></Base>"),
         tooManyAttributes},
        {"an element with 100,000 attributes",
         settingsXml("<Base" + attributes(100000) + "><SocType>KVN3A00</SocType></Base>"), tooManyAttributes},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        SettingConfig config(app());
        ASSERT_TRUE(soctest::writeAll(config.path, scramble(row.text)));
        soctest::LogCapture log;
        // An empty warning in the row stands for a file that reads, so one field gives the
        // expected result, the expected log and the expected SoC.
        EXPECT_EQ(config.reload(config.path), row.warning.isEmpty());
        EXPECT_EQ(log.lines(QtWarningMsg), row.warning.isEmpty() ? QStringList() : QStringList(row.warning));
        EXPECT_EQ(config.model.base.socType, row.warning.isEmpty() ? QString("KVN3A00") : QString());
    }
}

// The develop view builds a row per command on the GUI thread: a small file
// of a hundred thousand commands froze it for minutes and took gigabytes. A
// stage beyond the bound is refused as a broken file, whichever way it gets
// there; both stages at the bound still read.
TEST_F(SettingFile, StagesBeyondTheCommandBoundAreRefused)
{
    const int bound = SettingConfig::kMaxStageCommands;
    // Every command is the same minimal element, so a row is about the count alone. The tag fills
    // both places of %1, the start and the end tag.
    const auto stage = [](const char *tag, int count) {
        return QStringLiteral("<%1>%2</%1>").arg(tag, QString("<cmd nameId=\"9\"/>").repeated(count));
    };
    const auto batch = [](const QString &stages) { return "<BatchProd>" + stages + "</BatchProd>"; };
    const QString base = "<Base><SocType>KVN3A00</SocType></Base>";
    const QString refusal = "settingconfig.kvnmfg read failed: more than %1 commands in stage %2";
    struct Row {
        const char *what;
        QString body;
        QString warning;  // empty: the file reads
    };
    // The count belongs to the stage and not to the element: with a bound of 4,096, two Open
    // elements of 2,049 and 2,048 commands make 4,097 and are refused, as are two sections adding
    // up to more. Since repeated stages are joined, counting each element by itself would let a
    // file pass any bound in pieces.
    const Row rows[] = {
        {"both stages at the bound", batch(stage("Open", bound) + stage("Close", bound)), ""},
        {"one command too many in Open", batch(stage("Open", bound + 1)), refusal.arg(bound).arg("Open")},
        {"one command too many in Close", batch(stage("Open", 1) + stage("Close", bound + 1)),
         refusal.arg(bound).arg("Close")},
        {"Open over two sections", batch(stage("Open", bound)) + batch(stage("Open", 1)),
         refusal.arg(bound).arg("Open")},
        {"Open twice in one section", batch(stage("Open", bound / 2 + 1) + stage("Open", bound / 2)),
         refusal.arg(bound).arg("Open")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir installation;
        ASSERT_TRUE(installation.isValid());
        SettingConfig config(installation.path());
        const QByteArray bytes = scramble(settingsXml(base + row.body));
        ASSERT_TRUE(soctest::writeAll(config.path, bytes));
        const bool reads = row.warning.isEmpty();

        soctest::LogCapture log;
        config.init();
        EXPECT_EQ(log.lines(QtWarningMsg), reads ? QStringList() : QStringList(row.warning));
        EXPECT_EQ(config.model.base.socType, reads ? QString("KVN3A00") : QString());
        EXPECT_EQ(config.model.openCommands.size() + config.model.closeCommands.size(), reads ? 2 * bound : 0);
        EXPECT_EQ(config.reload(config.path), reads);

        config.model = fullModel();
        // Gives 2 because the file names KVN3A00 while the full model holds KVN8A00. A successful
        // import also saves, so from here on the file on disk is one the program wrote itself.
        EXPECT_EQ(config.reloadInDevelopMode(config.path), reads ? 2 : 0);
        if (!reads)
            expectSameSettings(config.model, fullModel());
        SettingsModel imported;
        // Reads into a separate model and applies the same bounds as the other ways in. In the row
        // that reads, this is also a check that a saved file with both stages full can be read
        // again.
        EXPECT_EQ(config.trialParse(config.path, imported), reads);
        if (!reads) {
            // Checked for refused rows only, because the import has rewritten the file in the
            // others.
            EXPECT_EQ(soctest::readAll(config.path), bytes);  // nothing lost on disk
        }
    }
}

// One entity of 4,000 characters referred to a million times made the
// parse gigabytes of text from a file of 8 MB: both builds ended with
// std::bad_alloc at every start. A document type that declares an entity is
// refused as a broken file, before anything is expanded; the predefined
// entities and the character references that the writer itself produces read
// as before.
TEST_F(SettingFile, EntitiesAreRefusedWhileWhatTheWriterProducesReads)
{
    for (const kvntest::HostileSettingFile &file : kvntest::expandingSettingFiles()) {
        SCOPED_TRACE(file.name);
        const QByteArray scrambled = kvntest::scrambledSettingFile(file.clear);
        // Keeps the file below the size limit, so the refusal must come from the entity
        // declaration and not from the length of the file.
        ASSERT_LT(scrambled.size(), SettingConfig::kMaxFileBytes);
        ASSERT_TRUE(soctest::writeAll(appFolder.filePath(SettingConfig::xml_name), scrambled));
        // The whole sequence sits in one lambda so that the start, the import and the checks all
        // run under the memory limit, and each way of reading has to refuse before expanding.
        const auto readIt = [&] {
            SettingConfig config(app());
            soctest::LogCapture log;
            config.init();
            EXPECT_EQ(log.lines(QtWarningMsg),
                      QStringList(QStringLiteral("settingconfig.kvnmfg read failed: ") + file.refusal));
            EXPECT_TRUE(config.model.openCommands.isEmpty());
            config.model.base.socType = "before";
            EXPECT_EQ(config.reloadInDevelopMode(config.path), 0);
            EXPECT_EQ(config.model.base.socType, "before");
            EXPECT_EQ(soctest::readAll(config.path), scrambled);
        };
        KVN_EXPECT_WITHIN_MEMORY(readIt());
    }

    // A document type without entities, and every reference a writer makes.
    const QString characters = "<&>\"' \t\u4e2d";
    // Spells the text above in references: &#x9; is the tab and &#20013; the character 4E2D in
    // decimal. In an attribute a literal tab would be turned into a space by the parser, so only
    // the reference can bring it back.
    const QString references = "&lt;&amp;&gt;&quot;&apos; &#x9;&#20013;";
    struct Row {
        const char *what;
        QString text;
        bool inAttribute;  // read into a custom SoC's name, else into SocType
    };
    const Row rows[] = {
        {"predefined entities and character references", settingsXml("<Base><SocType>" + references + "</SocType></Base>"),
         false},
        {"the same in an attribute value", settingsXml("<CustomSoc><soc name=\"" + references + "\"/></CustomSoc>"), true},
        {"a document type that declares no entity",
         "<!DOCTYPE Settings [<!ATTLIST Base a CDATA \"v\"><!NOTATION n SYSTEM \"x\">]><Settings><Base><SocType>"
             + references + "</SocType></Base></Settings>",
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        SettingConfig config(app());
        ASSERT_TRUE(soctest::writeAll(config.path, scramble(row.text)));
        soctest::LogCapture log;
        EXPECT_TRUE(config.reload(config.path));
        // value(0) gives an empty entry when no custom SoC was read, so a missing one fails the
        // comparison instead of indexing an empty list.
        EXPECT_EQ(row.inAttribute ? config.model.customSocs.value(0).name : config.model.base.socType, characters);
        EXPECT_TRUE(log.lines(QtWarningMsg).isEmpty());
    }
    // What the writer makes of such characters, a control character and one
    // beyond the basic plane too, reads back unchanged.
    const QString written = characters + "\x01\U0001F600";
    SettingConfig writer(app());
    writer.model.base.socType = written;
    writer.model.customSocs = {{written, 1, 2, written}};
    // The text is both key and value here, and stands in element text and in attributes through
    // the fields above. Each of these places has its own escaping rules, so all of them must keep
    // it.
    writer.model.openCommands = {command(CmdWriteMemory, {{written, written}})};
    ASSERT_TRUE(writer.save());
    SettingConfig reader(app());
    EXPECT_TRUE(reader.reload(reader.path));
    expectSameSettings(reader.model, writer.model);
}

TEST_F(SettingFile, FilesThatCannotBeOpenedAreReported)
{
    const QString missing = appFolder.filePath("missing/settings.kvnmfg");
    SettingConfig config(app());
    soctest::LogCapture log;
    EXPECT_FALSE(config.reload(missing));
    EXPECT_EQ(config.reloadInDevelopMode(missing), 0);
    config.model.base.socType = "unsaved";
    EXPECT_FALSE(config.saveAs(missing, false));
    // Making an instance on a folder that does not exist is allowed. The save does not create the
    // folder but fails and reports it.
    SettingConfig nowhere(appFolder.filePath("no/such/folder"));
    EXPECT_FALSE(nowhere.save());
    // One line for each failed call, in the order reload, import, saveAs and save. A file that
    // cannot be opened is logged as critical, while one that opens but cannot be parsed gives a
    // warning.
    EXPECT_EQ(log.lines(QtCriticalMsg),
              QStringList({"Cannot open configure file: " + missing, "Cannot open configure file: " + missing,
                           "Cannot open configure file: " + missing,
                           "Cannot open configure file: " + appFolder.filePath("no/such/folder/settingconfig.kvnmfg")}));
    EXPECT_EQ(config.model.base.socType, "unsaved");

    // No application folder known: no file anywhere, certainly not in "/".
    SettingConfig homeless{QString()};
    // An empty folder must give an empty path. Simply joining folder and name would yield a file
    // in the root of the file system.
    EXPECT_TRUE(homeless.path.isEmpty());
    EXPECT_FALSE(homeless.exists());
    EXPECT_FALSE(homeless.save());
}

// Goes through the results of an import one after another on the same instance, so each step
// starts from the settings the last successful one left. The result is 1 for a locked file, 3 for
// the same SoC, 2 for another SoC and 4 when the settings cannot be saved.
TEST_F(SettingFile, DevelopModeImport)
{
    SettingConfig source(app());
    source.model = fullModel();
    const QString sameSoc = appFolder.filePath("same.kvnmfg");
    const QString otherSoc = appFolder.filePath("other.kvnmfg");
    const QString lockedFile = appFolder.filePath("locked.kvnmfg");
    ASSERT_TRUE(source.saveAs(sameSoc, false));
    ASSERT_TRUE(source.saveAs(lockedFile, true));
    source.model.base.socType = "KVN3A00";
    // Stored as false so that the import at the end can show the tips being switched on because of
    // the OTP words, not because the file says so.
    source.model.base.showOTPWriteViewTips = false;
    ASSERT_TRUE(source.saveAs(otherSoc, false));

    QTemporaryDir installation;
    ASSERT_TRUE(installation.isValid());
    SettingConfig config(installation.path());
    config.model.base.socType = "KVN8A00";
    config.model.closeCommands = {command(CmdReset, {})};
    ASSERT_TRUE(config.save());
    const QByteArray before = soctest::readAll(config.path);

    EXPECT_EQ(config.reloadInDevelopMode(lockedFile), 1);
    EXPECT_EQ(describe(config.model.closeCommands), QStringList("9()"));
    EXPECT_EQ(soctest::readAll(config.path), before);

    // Images of the exporting installation's folder resolve into this one.
    const QStringList imported = describe(fullModel().openCommands).replaceInStrings(app(), installation.path());
    EXPECT_EQ(config.reloadInDevelopMode(sameSoc), 3);
    EXPECT_EQ(describe(config.model.openCommands), imported);
    // A new instance shows that the import has already written the settings to disk; the caller
    // need not save them.
    SettingConfig saved(installation.path());
    saved.init();
    EXPECT_EQ(describe(saved.model.openCommands), imported);

    EXPECT_EQ(config.reloadInDevelopMode(otherSoc), 2);
    EXPECT_EQ(config.model.base.socType, "KVN3A00");
    EXPECT_TRUE(config.isOTPWriteViewShowTips());  // the file has OTP words

    // Settings the setting file cannot take are not taken (4): a folder
    // stands where the file is.
    ASSERT_TRUE(QFile::remove(config.path));
    // A folder under the file's name makes the save fail whatever rights the tests run with, which
    // taking away write permission would not do for a privileged user.
    ASSERT_TRUE(QDir().mkpath(config.path));
    soctest::LogCapture log;
    EXPECT_EQ(config.reloadInDevelopMode(sameSoc), 4);
    // The refused import was of a KVN8A00 file. The SoC of the import before is still there, so
    // the model changes only if the save succeeds, and memory and disk do not drift apart.
    EXPECT_EQ(config.model.base.socType, "KVN3A00");
    EXPECT_FALSE(log.lines(QtCriticalMsg).isEmpty());
    EXPECT_TRUE(QFileInfo(config.path).isDir());
}

TEST_F(SettingFile, PackageCopyCarriesImagesIntoItsBinFolder)
{
    QDir(app()).mkpath("bin");
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    ASSERT_TRUE(soctest::writeAll(appFolder.filePath("bin/a.bin"), "AAAA"));
    ASSERT_TRUE(soctest::writeAll(outside.filePath("b.bin"), "BBBB"));
    QDir(outside.path()).mkpath("folder");

    SettingConfig config(app());
    // Covers an image already inside the application folder, one outside it, a command that works
    // on a folder, and one with no image at all. The outside image is also used in the closing
    // stage.
    config.model.openCommands = {
        command(CmdWriteMemory, {{"imagePath", appFolder.filePath("bin/a.bin")}}),
        command(CmdWriteMemory, {{"imageFolder", outside.filePath("folder")}, {"imagePath", outside.filePath("b.bin")}}),
        command(CmdReset, {}),
    };
    config.model.closeCommands = {command(CmdVerifyChecksum, {{"imagePath", outside.filePath("b.bin")}})};
    const SettingsModel before = config.model;

    QTemporaryDir package;
    ASSERT_TRUE(package.isValid());
    // Copies the images into bin below the target and writes a locked setting file there. The work
    // must be done on a copy of the commands, since the application's own paths may not change.
    ASSERT_TRUE(config.buildZipConfig(package.path()));
    expectSameSettings(config.model, before);  // the application's settings stay as they were
    EXPECT_FALSE(config.exists());
    EXPECT_EQ(soctest::readAll(package.filePath("bin/a.bin")), "AAAA");
    EXPECT_EQ(soctest::readAll(package.filePath("bin/b.bin")), "BBBB");

    SettingConfig packaged(package.path());
    packaged.init();
    EXPECT_TRUE(packaged.isLocked());
    // The package's file holds bin/a.bin, which resolves against the folder it is read in. The
    // package therefore keeps working wherever it is unpacked.
    EXPECT_EQ(packaged.model.openCommands.at(0).params.value("imagePath"), package.path() + "/bin/a.bin");
    // An image-folder command is left as it is.
    EXPECT_EQ(packaged.model.openCommands.at(1).params.value("imagePath"), outside.filePath("b.bin"));
    EXPECT_EQ(packaged.model.closeCommands.at(0).params.value("imagePath"), package.path() + "/bin/b.bin");

    // Building into the application folder itself must not destroy its images.
    ASSERT_TRUE(config.buildZipConfig(app()));
    // Here the source and the target of the copy are the same file. Removing the target before
    // copying would destroy the only image.
    EXPECT_EQ(soctest::readAll(appFolder.filePath("bin/a.bin")), "AAAA");

    EXPECT_FALSE(config.buildZipConfig(QString()));
}

TEST_F(SettingFile, ImageRelocationRefusals)
{
    QTemporaryDir images;
    ASSERT_TRUE(images.isValid());
    QDir(images.path()).mkpath("x");
    QDir(images.path()).mkpath("y");
    ASSERT_TRUE(soctest::writeAll(images.filePath("x/same.bin"), "X"));
    ASSERT_TRUE(soctest::writeAll(images.filePath("y/same.bin"), "Y"));
    ASSERT_TRUE(soctest::writeAll(images.filePath("ok.bin"), "OK"));

    struct Row { const char *what; QList<DownloadCommand> list; bool ok; QStringList paths; };
    // The list is changed in place up to the command that fails: with ok.bin first and a missing
    // image second, the first path is already bin/ok.bin and the second is untouched. A caller
    // that must keep its list on failure has to pass a copy. The same image used twice is no
    // clash, and both commands share one copy.
    const QList<Row> rows = {
        {"missing image", {command(4, {{"imagePath", images.filePath("ok.bin")}}), command(4, {{"imagePath", images.filePath("none.bin")}})},
         false, {"bin/ok.bin", images.filePath("none.bin")}},
        {"missing folder", {command(4, {{"imageFolder", images.filePath("none")}, {"imagePath", images.filePath("ok.bin")}})},
         false, {images.filePath("ok.bin")}},
        {"two images, one name", {command(4, {{"imagePath", images.filePath("x/same.bin")}}),
                                   command(4, {{"imagePath", images.filePath("y/same.bin")}})},
         false, {"bin/same.bin", images.filePath("y/same.bin")}},
        {"one image twice", {command(4, {{"imagePath", images.filePath("x/same.bin")}}),
                             command(11, {{"imagePath", images.filePath("x/same.bin")}})},
         true, {"bin/same.bin", "bin/same.bin"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir target;
        ASSERT_TRUE(target.isValid());
        SettingConfig config(app());
        // A copy, because the call rewrites the paths in the list it is given and the rows are
        // read again further down.
        QList<DownloadCommand> list = row.list;
        EXPECT_EQ(config.changeBinPath2Zip(list, target.path(), "bin"), row.ok);
        QStringList paths;
        for (const DownloadCommand &cmd : list)
            paths << cmd.params.value("imagePath");
        EXPECT_EQ(paths, row.paths);
    }
    QTemporaryDir target;
    SettingConfig config(app());
    // Picks the row with two images of one name by its position, so rows added before it or
    // reordered would change what is tested here.
    QList<DownloadCommand> clash = rows.at(2).list;
    EXPECT_FALSE(config.changeBinPath2Zip(clash, target.path(), "bin"));
    EXPECT_EQ(soctest::readAll(target.filePath("bin/same.bin")), "X");  // the first one is not replaced
}

TEST_F(SettingFile, ImageEditorDescriptorIsRemoved)
{
    SettingConfig config(app());
    config.removeImageHelperConfig();  // nothing there: nothing happens
    ASSERT_TRUE(soctest::writeAll(appFolder.filePath("imageutil.json"), "{}"));
    // A name that begins alike but belongs to something else; the removal must go by the exact
    // name and not by a pattern.
    ASSERT_TRUE(soctest::writeAll(appFolder.filePath("imageutil_blfw_sign.json"), "{}"));
    config.removeImageHelperConfig();
    EXPECT_FALSE(QFileInfo::exists(appFolder.filePath("imageutil.json")));
    EXPECT_TRUE(QFileInfo::exists(appFolder.filePath("imageutil_blfw_sign.json")));
}
