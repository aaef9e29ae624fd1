/*
 * Checks how application settings are read from config.ini, kept in memory and written back. Most
 * tests write INI text into a temporary application folder, call loaded() to read it into the
 * process-wide AppConfigInfo object, and then ask that object. As the object outlives each test,
 * loaded() has to run before its values are checked, or those of an earlier test would still be in
 * force. Saved values are checked twice, through a separate QSettings on the same file and by
 * loading again. The grammar of the secret word list is tested directly on the static parser, with
 * no file involved.
 */
#include "appconfiginfo.h"
#include "messagecapture.h"
#include "tempappfolder.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

class AppConfigTest : public kvntest::TempAppFolderTest
{
protected:
    // Writes the bytes as given, so a test controls line ends, quoting and encoding itself.
    // Truncating lets a loop call this once per row without remains of a longer earlier text. The
    // file is closed on return, before anything reads it.
    void writeConfig(const QByteArray &text)
    {
        QFile file(appFolder.filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // A file that cannot be opened gives an empty array, so a check for some content fails instead
    // of passing by accident.
    QByteArray readConfig() const
    {
        QFile file(appFolder.filePath(QStringLiteral("config.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each call reads the file again into the one shared object. References returned earlier point
    // to that same object, so they show the new values too.
    static AppConfigInfo &loaded()
    {
        AppConfigInfo::instance().init();
        return AppConfigInfo::instance();
    }
};

TEST_F(AppConfigTest, MissingFileGivesTheDefaults)
{
    const AppConfigInfo &config = loaded();
    EXPECT_EQ(config.getLanguage(), 0);
    EXPECT_EQ(config.fwLoadType, AppConfigInfo::FwLoadByLifeCycle);
    EXPECT_FALSE(config.fwLoadUseCustomBaudRate);
    EXPECT_EQ(config.cmdTimeout, 0);
    EXPECT_FALSE(config.isAutoAddPort());
    EXPECT_FALSE(config.isEnableAllSoCs());
    EXPECT_FALSE(config.isDownloadAllStateDevices());
    EXPECT_FALSE(config.isOTPSupportExcel());
    EXPECT_FALSE(config.getAppConfigInfo().onlyOTP);
    // The default is word 0, not an empty set. It matches what the parser makes of an empty text.
    EXPECT_EQ(config.getOTPSecretWords(), QSet<uint>({0}));
    EXPECT_FALSE(config.isSocCanbeShow(QStringLiteral("KVN7A00")));
    EXPECT_FALSE(QFile::exists(appFolder.filePath(QStringLiteral("config.ini"))));  // reading creates nothing
}

TEST_F(AppConfigTest, ReadsEveryBaseKey)
{
    // The only text here with CRLF line ends. The word list is quoted because it contains a comma;
    // it stands for word 8 and the words 12 to 15.
    writeConfig("[Base]\r\nLanguage=1\r\nFwLoadType=2\r\nFwLoadUseCustomBaudRate=1\r\nCmdTimeout=30000\r\n"
                "AutoAddPort=1\r\nEnableAllSoCs=1\r\nDownloadAllStateDevices=1\r\nOnlyOTP=1\r\nOTPExcel=1\r\n"
                "OTPSecretWords=\"8,12-15\"\r\n");
    const AppConfigInfo &config = loaded();
    EXPECT_EQ(config.getLanguage(), 1);
    EXPECT_EQ(config.fwLoadType, AppConfigInfo::FwLoadSigned);
    EXPECT_TRUE(config.fwLoadUseCustomBaudRate);
    EXPECT_EQ(config.cmdTimeout, 30000);
    EXPECT_TRUE(config.isAutoAddPort());
    EXPECT_TRUE(config.isEnableAllSoCs());
    EXPECT_TRUE(config.isDownloadAllStateDevices());
    EXPECT_TRUE(config.isOTPSupportExcel());
    EXPECT_TRUE(config.getAppConfigInfo().onlyOTP);
    EXPECT_EQ(config.getOTPSecretWords(), QSet<uint>({8, 12, 13, 14, 15}));
    EXPECT_TRUE(config.isOTPWordSecret(13));
    // 11 lies just below the range 12-15, so this checks that its lower end is exact.
    EXPECT_FALSE(config.isOTPWordSecret(11));
}

TEST_F(AppConfigTest, ValueReadingRules)
{
    // Each row writes a single key, and the other columns hold the defaults expected for the keys
    // it leaves out.
    const struct {
        const char *line;
        int language;
        int cmdTimeout;
        bool autoAddPort;
    } cases[] = {
        {"Language=2", 2, 0, false},         // any value but 1 is Chinese; kept as read
        {"CmdTimeout=-1", 0, 0, false},      // the dialog's "default" reads back as no custom time-out
        {"CmdTimeout=0", 0, 0, false},
        {"CmdTimeout=abc", 0, 0, false},
        {"AutoAddPort=2", 0, 0, false},      // flags are true only for exactly 1
        {"AutoAddPort=true", 0, 0, false},
        {"AutoAddPort=1", 0, 0, true},
    };
    // All rows load into the same object, so this also shows that loading resets what the file no
    // longer names: after Language=2, the next row expects language 0 again.
    for (const auto &c : cases) {
        writeConfig(QByteArray("[Base]\n") + c.line + "\n");
        const AppConfigInfo &config = loaded();
        EXPECT_EQ(config.getLanguage(), c.language) << c.line;
        EXPECT_EQ(config.cmdTimeout, c.cmdTimeout) << c.line;
        EXPECT_EQ(config.isAutoAddPort(), c.autoAddPort) << c.line;
    }
}

TEST_F(AppConfigTest, SocGroupDecidesWhichInternalEntriesShow)
{
    // An entry shows only for the value 1: "0", "yes" and a missing key, as for KVN5A00, all count
    // as hidden.
    writeConfig("[SoC]\nKVN9A00=1\nKVN9B00=0\nKVN3B00=yes\nOnlyOTP=1\n");
    const AppConfigInfo &config = loaded();
    EXPECT_TRUE(config.isSocCanbeShow(QStringLiteral("KVN9A00")));
    EXPECT_FALSE(config.isSocCanbeShow(QStringLiteral("KVN9B00")));
    EXPECT_FALSE(config.isSocCanbeShow(QStringLiteral("KVN3B00")));
    EXPECT_FALSE(config.isSocCanbeShow(QStringLiteral("OnlyOTP")));  // never offered, whatever the file says
    EXPECT_FALSE(config.isSocCanbeShow(QStringLiteral("KVN5A00")));
}

TEST_F(AppConfigTest, SecretWordGrammar)
{
    QSet<uint> range96to103;
    for (uint i = 96; i <= 103; ++i)
        range96to103.insert(i);
    // A range needs exactly two parts with the lower below the upper, so "5-5", "7-3" and "1-2-3"
    // add nothing at all. A single item that is not a number still counts, as word 0: "a,4" gives
    // 0 and 4, and the gap in "3,,4" gives 0 as well.
    const struct {
        const char *text;
        QSet<uint> words;
    } cases[] = {
        {"8,12-15,96-103", QSet<uint>({8, 12, 13, 14, 15}) + range96to103},
        {"5-5", {}},
        {"7-3", {}},
        {"1-2-3", {}},
        {"a,4", {0, 4}},
        {" 3", {0}},      // blanks are not removed
        {"3,,4", {3, 0, 4}},
        {"", {0}},
        {"-4", {0, 1, 2, 3, 4}},  // the empty lower bound reads as 0
    };
    for (const auto &c : cases) {
        // A new set for each row, so that words left by an earlier row cannot make a later one
        // pass.
        QSet<uint> words;
        AppConfigInfo::parseOTPSecretWords(QLatin1String(c.text), words);
        EXPECT_EQ(words, c.words) << c.text;
    }
}

// No OTP has a word at 4096 or above: such indices are dropped with one
// warning naming the first item that held one, and ranges are clamped before
// they are walked, so the set never outgrows the largest OTP.
TEST_F(AppConfigTest, SecretWordsStayBelowTheLargestOtp)
{
    // Both partial sets end at 4095 and differ in where they start: upTo4095 holds 4090 to 4095,
    // upFrom4000 holds 4000 to 4095. The third holds all 4096 indices.
    QSet<uint> upTo4095, upFrom4000, all;
    for (uint i = 0; i <= 4095; ++i) {
        all.insert(i);
        if (i >= 4000)
            upFrom4000.insert(i);
        if (i >= 4090)
            upTo4095.insert(i);
    }
    // In "7,4090-5000,9000,1" the words 7 and 1 are kept, the range is cut to 4090 to 4095 and
    // 9000 is dropped, yet the warning names only "4090-5000", the first item over the limit. The
    // rows with 4294967295 use the largest 32-bit value: a loop up to and including it would never
    // end, so the upper bound must be cut first.
    const struct {
        const char *text;
        QSet<uint> words;
        const char *ignored;  // the item the warning names; null: no warning
    } cases[] = {
        {"4095", {4095}, nullptr},
        {"4090-4095", upTo4095, nullptr},
        {"4096", {}, "4096"},
        {"4294967295", {}, "4294967295"},
        {"7,4090-5000,9000,1", upTo4095 + QSet<uint>({7, 1}), "4090-5000"},
        {"4096-4100,3", {3}, "4096-4100"},
        {"4294967290-4294967295", {}, "4294967290-4294967295"},
        // However wide, a range is clamped, never dropped without a word.
        {"4000-99999", upFrom4000, "4000-99999"},
        {"4000-65535", upFrom4000, "4000-65535"},
        {"0-4294967295", all, "0-4294967295"},
    };
    for (const auto &c : cases) {
        // Created before the parser runs and anew for each row, so that the messages belong to
        // this text alone.
        kvntest::MessageCapture capture;
        QSet<uint> words;
        AppConfigInfo::parseOTPSecretWords(QLatin1String(c.text), words);
        EXPECT_EQ(words, c.words) << c.text;
        if (c.ignored == nullptr) {
            EXPECT_TRUE(capture.warning().isEmpty()) << c.text;
        } else {
            EXPECT_EQ(capture.warning(),
                      QStringList("OTPSecretWords names word indices at or above 4096, which are ignored: "
                                  + QLatin1String(c.ignored)))
                << c.text;
        }
    }
}

TEST_F(AppConfigTest, ThousandsOfWideRangesGiveAtMostOneOtpOfWords)
{
    // 56 KB of ranges 65535 wide, each starting one higher: before, the set
    // held every index up to hundreds of millions.
    QStringList ranges;
    // Gives "0-65535", "1-65536" and so on, until the joined text reaches 56 KB.
    for (uint first = 0; ranges.join(',').size() < 56 * 1024; ++first)
        ranges << QStringLiteral("%1-%2").arg(first).arg(first + 65535);
    writeConfig("[Base]\nOTPSecretWords=\"" + ranges.join(',').toLatin1() + "\"\n");
    kvntest::MessageCapture capture;
    const QSet<uint> words = loaded().getOTPSecretWords();
    // The first range alone covers every allowed word, 0 to 4095; the thousands that follow may
    // add nothing.
    EXPECT_EQ(words.size(), 4096);
    EXPECT_TRUE(words.contains(0));
    EXPECT_TRUE(words.contains(4095));
    // Each range passes the limit, but the whole list gives one warning, not one per range.
    EXPECT_EQ(capture.warning().size(), 1);
}

TEST_F(AppConfigTest, UnquotedSecretWordListReadsAsEmptyText)
{
    // The INI reader turns an unquoted comma list into a list, not one text.
    writeConfig("[Base]\nOTPSecretWords=8,12-15\n");
    // The user's words are lost: word 0 is marked secret, and 8 and 12 to 15 are not.
    EXPECT_EQ(loaded().getOTPSecretWords(), QSet<uint>({0}));
}

TEST_F(AppConfigTest, DialogValuesSurviveARestartAndUnknownKeysStay)
{
    // The text mixes keys the dialog saves, keys it must not write, a key unknown to the tool and
    // a foreign group, so one save shows what happens to each kind.
    writeConfig("[Base]\nLanguage=0\nOnlyOTP=1\nOTPExcel=1\nOTPSecretWords=\"7\"\nFutureKey=keep me\n"
                "[SoC]\nKVN9A00=1\n[Extra]\nNote=untouched\n");
    AppConfigInfo &config = loaded();
    // A copy: changing it has no effect until it is handed to setAppConfigInfo.
    IniBaseInfo info = config.getAppConfigInfo();
    info.language = 1;
    info.fwLoadType = 1;
    info.fwLoadUseCustomBaudRate = true;
    info.cmdTimeout = -1;
    info.autoAddPort = true;
    info.enableAllSoCs = true;
    info.downloadAllStateDevices = true;
    // These three are set to differ from the file, so that the reload below can tell a value kept
    // in memory from one that was written.
    info.onlyOTP = false;
    info.otpSupportExcel = false;
    info.otpSecretWords = {1, 2};
    config.setAppConfigInfo(info);
    // The new values are in force at once, also those kept in memory only.
    EXPECT_EQ(config.getLanguage(), 1);
    EXPECT_FALSE(config.isOTPSupportExcel());
    EXPECT_EQ(config.getOTPSecretWords(), QSet<uint>({1, 2}));

    // A second reader sees only what has reached the file, so the save must be complete when
    // setAppConfigInfo returns.
    QSettings file(appFolder.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Base/CmdTimeout")).toString(), QStringLiteral("-1"));
    EXPECT_EQ(file.value(QStringLiteral("Base/FwLoadUseCustomBaudRate")).toString(), QStringLiteral("1"));
    EXPECT_EQ(file.value(QStringLiteral("Base/FutureKey")).toString(), QStringLiteral("keep me"));
    EXPECT_EQ(file.value(QStringLiteral("Extra/Note")).toString(), QStringLiteral("untouched"));

    // This is the same object as config, loaded again, which stands for a restart: values that
    // were only in memory are replaced by those of the file.
    const AppConfigInfo &reloaded = loaded();
    EXPECT_EQ(reloaded.getLanguage(), 1);
    EXPECT_EQ(reloaded.fwLoadType, AppConfigInfo::FwLoadUnsigned);
    EXPECT_TRUE(reloaded.fwLoadUseCustomBaudRate);
    // The -1 that was saved is in the file as such, but reads back as 0.
    EXPECT_EQ(reloaded.cmdTimeout, 0);
    EXPECT_TRUE(reloaded.isAutoAddPort());
    EXPECT_TRUE(reloaded.isEnableAllSoCs());
    EXPECT_TRUE(reloaded.isDownloadAllStateDevices());
    EXPECT_TRUE(reloaded.isSocCanbeShow(QStringLiteral("KVN9A00")));
    // OnlyOTP, OTPExcel and OTPSecretWords are never written by the tool.
    EXPECT_TRUE(reloaded.getAppConfigInfo().onlyOTP);
    EXPECT_TRUE(reloaded.isOTPSupportExcel());
    // The file's 7 is back and the {1, 2} from memory is gone.
    EXPECT_EQ(reloaded.getOTPSecretWords(), QSet<uint>({7}));
}

TEST_F(AppConfigTest, SingleOptionSettersWriteAtOnce)
{
    loaded().setLanguage(1);
    // Goes through instance(), not loaded(), so the second setter works on the state the first one
    // left, without reading the file in between.
    AppConfigInfo::instance().setAutoAddPort(true);
    QSettings file(appFolder.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Base/Language")).toInt(), 1);
    EXPECT_EQ(file.value(QStringLiteral("Base/AutoAddPort")).toString(), QStringLiteral("1"));
    EXPECT_EQ(loaded().getLanguage(), 1);
    EXPECT_TRUE(AppConfigInfo::instance().isAutoAddPort());
}

TEST_F(AppConfigTest, NonAsciiValuesUseUtf8)
{
    // The value is two characters of three UTF-8 bytes each, under a key the tool does not know.
    writeConfig("[Base]\nFutureKey=\xe4\xb8\xad\xe6\x96\x87\n");
    loaded().setLanguage(1);
    // Compares raw bytes: changing the language rewrites the file, and the foreign value must come
    // back unchanged, neither escaped nor in another encoding.
    EXPECT_TRUE(readConfig().contains("FutureKey=\xe4\xb8\xad\xe6\x96\x87"));
}

TEST(AppBuildMode, TestsUseTheDevelopBuildConstants)
{
    EXPECT_TRUE(AppConfigInfo::isDevelopMode());
    EXPECT_FALSE(AppConfigInfo::isOTPOnly());
}

}  // namespace

TEST_F(AppConfigTest, SavingReportsAFileThatCannotBeWrittenAndRecoversLater)
{
    // A folder in the file's place cannot be written, also not by root.
    ASSERT_TRUE(QDir(appFolder.path()).mkdir(QStringLiteral("config.ini")));
    // Loading also has to cope with a folder in the file's place; the values are read from it as
    // from a missing file before the save is tried.
    AppConfigInfo &config = loaded();
    IniBaseInfo info = config.getAppConfigInfo();
    info.cmdTimeout = 3000;
    EXPECT_FALSE(config.setAppConfigInfo(info));
    EXPECT_EQ(config.cmdTimeout, 3000);  // in force for this run all the same
    // The same values are already in force now, yet the call must try again and fail again.
    // Reporting success because nothing differs from memory would hide that the file was never
    // written.
    EXPECT_FALSE(config.setAppConfigInfo(info));

    ASSERT_TRUE(QDir(appFolder.path()).rmdir(QStringLiteral("config.ini")));
    // Still the same values: once the path is free they must be written, although memory already
    // holds them.
    EXPECT_TRUE(config.setAppConfigInfo(info));
    QSettings file(appFolder.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Base/CmdTimeout")).toInt(), 3000);
}
