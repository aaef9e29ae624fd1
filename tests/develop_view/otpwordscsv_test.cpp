// The OTP word text list: export, template, suffix rule and the import's
// line-by-line rules.
#include "otpfilewriter.h"
#include "otpwordscsv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DevelopViews;

namespace {

// Drops each line's level, so the cases below compare only wording and order;
// PerLineWarningsStopAfterAHundred compares whole lines, levels included.
QStringList texts(const OtpLogLines &lines)
{
    QStringList out;
    for (const OtpLogLine &line : lines)
        out << line.text;
    return out;
}

}  // namespace

// Strict means that the whole text must be one unsigned number. Blanks and a carriage return at
// the ends are ignored, while a sign, a blank inside, a stray letter or a missing digit refuses
// the text.
TEST(OtpWords, HexAndDecimalWordsParseStrictly)
{
    struct Case { const char *text; bool ok; uint32_t value; };
    // The limit is on the value, not on the number of digits: 0x000000001 has nine digits and
    // still reads as 1, while 0x100000000 is one more than 32 bits can hold.
    const Case hexCases[] = {
        {"0x0000001f", true, 0x1f}, {" 0XFF ", true, 0xff}, {"ff", true, 0xff}, {"0x", false, 0},
        {"", false, 0}, {"0x1g", false, 0}, {"0x100000000", false, 0}, {"0x000000001", true, 1},
        {"-1", false, 0}, {"0x 1", false, 0},
    };
    for (const Case &c : hexCases) {
        uint32_t value = 0;
        EXPECT_EQ(OtpFiles::parseHexWord(QString::fromUtf8(c.text), &value), c.ok) << c.text;
        // The value is compared only after a successful parse, so what a refused one leaves in it
        // is not fixed here.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // 4294967295 is the largest 32-bit value, and the next number must fail rather than wrap to 0.
    // A hexadecimal prefix is refused, so 0x10 is never taken for an index.
    const Case decimalCases[] = {
        {"12", true, 12}, {" 7\r", true, 7}, {"4294967295", true, 0xffffffffu}, {"4294967296", false, 0},
        {"0x10", false, 0}, {"+1", false, 0}, {"", false, 0},
    };
    for (const Case &c : decimalCases) {
        uint32_t value = 0;
        EXPECT_EQ(OtpFiles::parseDecimalWord(QString::fromUtf8(c.text), &value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(OtpWordsCsv, ExportWritesEveryWordAndUnreadOnesWithoutValue)
{
    // Word 1 is unread and word 2 was read as zero. The export must keep them apart: an empty
    // value for the first, eight zero digits for the second.
    const OtpWordsCsv::ReadWords words{0x1234abcdu, std::nullopt, 0u};
    EXPECT_EQ(OtpWordsCsv::exportText(words), QByteArray("word,value\n0,0x1234abcd\n1,\n2,0x00000000\n"));
    // The argument is the number of words, numbered from 0; with none, the header line still
    // stands.
    EXPECT_EQ(OtpWordsCsv::templateText(2), QByteArray("word,value\n0,0x00000000\n1,0x00000000\n"));
    EXPECT_EQ(OtpWordsCsv::templateText(0), QByteArray("word,value\n"));
}

TEST(OtpWordsCsv, ExportedFileImportsBackSkippingUnreadAndZeroWords)
{
    const OtpWordsCsv::ReadWords words{0x11u, std::nullopt, 0u, 0xdeadbeefu};
    const OtpImportResult result = OtpWordsCsv::parse(OtpWordsCsv::exportText(words), "/x.csv", 128);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.map.keys(), (QList<unsigned int>{0, 3}));
    // The map goes from a start index to the words of that group; each CSV line makes a group of
    // one, hence value(0).
    EXPECT_EQ(result.map.value(3).value(0).value, 0xdeadbeefu);
    EXPECT_FALSE(result.map.value(3).value(0).isRandom);
    // The CSV carries no programming order, so the result must not claim one.
    EXPECT_TRUE(result.order.isEmpty());
    EXPECT_EQ(texts(result.lines), (QStringList{"Import configuration value is empty and will be passed. Line: 2",
                                                "Import configuration value is 0 and will be passed. Line: 3"}));
}

TEST(OtpWordsCsv, ImportRulesLineByLine)
{
    const QString headerError = "File format is error! The first line must be word,value, and each line only has "
                                "'word' and 'value' two values.";
    const QString nulEnds = "A NUL byte ends the text here; the rest of the file is not imported. Line: ";
    struct Case
    {
        const char *name;
        // A QByteArray built with an explicit length can hold a NUL byte, where a plain literal
        // would end at it.
        QByteArray data;
        bool ok;
        // In ascending order, as QMap returns its keys, whatever the order of the lines.
        QList<unsigned int> keys;
        QStringList lines;
    };
    const QList<Case> cases = {
        {"empty file", "", false, {}, {headerError}},
        {"capitalised header", "Word,value\n1,0x1\n", false, {}, {headerError}},
        {"blanks around header words", " word , value \n1,0x1\n", true, {1}, {}},
        {"CR LF lines", "word,value\r\n1,0x00000005\r\n2,0x6\r\n", true, {1, 2}, {}},
        {"blank-only line is a format error", "word,value\n   \n1,0x1\n", true, {1},
         {"Import configuration format error! Line: 1"}},
        {"empty line skipped silently", "word,value\n\n1,0x1\n", true, {1}, {}},
        {"index not decimal", "word,value\n0x1,0x1\n", true, {}, {"Import configuration index parses error and will be passed. Line: 1"}},
        {"index equal to the word count stops before the value test", "word,value\n1,0x1\n128,\n", false, {},
         {"Import configuration index exceed range. Line: 2", "/f.csv import failed!"}},
        {"value of the prefix alone stops", "word,value\n1,0x1\n2,0x\n", false, {},
         {"Import configuration value parses error! Line: 2", "/f.csv import failed!"}},
        {"two digits without prefix accepted", "word,value\n5,ff\n", true, {5}, {}},
        {"later line wins", "word,value\n5,0x1\n5,0x2\n", true, {5}, {}},
        {"three fields", "word,value\n5,0x1,\n", true, {}, {"Import configuration format error! Line: 1"}},
        // A NUL byte ends the text, and says on which line.
        {"NUL ends the text", QByteArray("word,value\n5,0x1\n", 17) + QByteArray(1, '\0') + "6,0x2\n", true, {5},
         {nulEnds + "2"}},
        {"NUL within a word line", QByteArray("word,value\n5,0x1", 16) + QByteArray(1, '\0') + "2\n6,0x2\n", true, {5},
         {nulEnds + "1"}},
        {"NUL within the header", QByteArray("word,va", 7) + QByteArray(1, '\0') + "lue\n5,0x1\n", false, {},
         {nulEnds + "0", headerError}},
    };
    for (const Case &c : cases) {
        // The text is passed in directly, and the path only serves the messages.
        const OtpImportResult result = OtpWordsCsv::parse(c.data, "/f.csv", 128);
        EXPECT_EQ(result.ok, c.ok) << c.name;
        EXPECT_EQ(result.map.keys(), c.keys) << c.name;
        EXPECT_EQ(texts(result.lines), c.lines) << c.name;
    }
    // The table compares keys only, so the value that wins for a repeated index is checked here.
    EXPECT_EQ(OtpWordsCsv::parse("word,value\n5,0x1\n5,0x2\n", "/f", 128).map.value(5).value(0).value, 2u);
}

TEST(OtpWordsCsv, SaveNameGetsTheSuffixOnlyWhenItLacksIt)
{
    struct Case { const char *chosen; QString filter; const char *expected; };
    // The filter decides the suffix, and letter case is ignored when looking for it. Another
    // suffix does not count, so x.txt under the CSV filter becomes x.txt.csv. An empty name, as Qt
    // returns for a cancelled dialog, must stay empty and not turn into ".csv".
    const Case cases[] = {
        {"/d/x", OtpWordsCsv::csvFilter, "/d/x.csv"},
        {"/d/x.csv", OtpWordsCsv::csvFilter, "/d/x.csv"},
        {"/d/x.CSV", OtpWordsCsv::csvFilter, "/d/x.CSV"},
        {"/d/x", OtpWordsCsv::textFilter, "/d/x.txt"},
        {"/d/x.txt", OtpWordsCsv::csvFilter, "/d/x.txt.csv"},
        {"", OtpWordsCsv::csvFilter, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OtpWordsCsv::pathWithSuffix(c.chosen, c.filter), QString(c.expected)) << c.chosen;
}

TEST(OtpFileWriter, WritesWholeFilesReadableByEveryoneAndLeavesNothingOnFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("words.csv");
    QString error;
    ASSERT_TRUE(OtpFiles::writeFileAtomically(path, "word,value\n", &error)) << qPrintable(error);
    // Used as a mask, so that other permission bits the platform reports do not matter.
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                   | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFile::permissions(path) & all, all);

    // The parent folders do not exist, so the write has to fail at opening and name the path.
    const QString missing = dir.filePath("no/such/folder/words.csv");
    EXPECT_FALSE(OtpFiles::writeFileAtomically(missing, "x", &error));
    EXPECT_EQ(error, "Open file failed! Path: " + missing);
    // The folder lists just the file of the first call: the failed write added nothing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"words.csv"});
}

namespace {

// One import's per-line warnings stop after the first hundred, followed by
// one line counting the rest; what the import yields stays as it was.
TEST(OtpWordsCsv, PerLineWarningsStopAfterAHundred)
{
    // 100 and 101 sit on both sides of the limit; the last case checks that the messages of a
    // stopping error are still shown once warnings are being left out.
    const struct {
        const char *name;
        int badLines;
        bool failAtTheEnd;
    } cases[] = {
        {"a hundred", 100, false},
        {"one more", 101, false},
        {"two million", 2000000, false},
        {"two hundred, then a value that stops the import", 200, true},
    };
    for (const auto &c : cases) {
        QByteArray text = "word,value\n";
        // Two bytes for each "x\n" and room for the closing lines, so the largest case does not
        // keep reallocating.
        text.reserve(text.size() + c.badLines * 2 + 64);
        for (int i = 0; i < c.badLines; ++i)
            text += "x\n";
        // A good line after all the bad ones: leaving out warnings must not end the parsing.
        text += "8,0x12345678\n";
        if (c.failAtTheEnd)
            text += "9,0xzz\n";
        const OtpImportResult result = OtpWordsCsv::parse(text, "list.csv", 4096);
        const int shown = qMin(c.badLines, 100);
        // The failing case gives 100 warnings, 1 counting line and 2 error lines, 103 in all; 101
        // bad lines give 101.
        const int expectedLines = shown + (c.badLines > 100 ? 1 : 0) + (c.failAtTheEnd ? 2 : 0);
        // Must stop the test on a mismatch, since the checks below index into the lines.
        ASSERT_EQ(result.lines.size(), expectedLines) << c.name;
        for (int i = 0; i < shown; ++i) {
            EXPECT_EQ(result.lines.at(i),
                      (OtpLogLine{"Import configuration format error! Line: " + QString::number(i + 1), LogWarning}))
                << c.name;
        }
        if (c.badLines > 100) {
            // The counting line follows the hundredth warning directly; with 101 bad lines it says
            // 1, with two million 1999900.
            EXPECT_EQ(result.lines.at(100),
                      (OtpLogLine{QString::number(c.badLines - 100) + " more warnings of this import were left out.",
                                  LogWarning}))
                << c.name;
        }
        EXPECT_EQ(result.ok, !c.failAtTheEnd) << c.name;
        if (c.failAtTheEnd) {
            EXPECT_EQ(result.lines.last(), (OtpLogLine{"list.csv import failed!", LogError})) << c.name;
        } else {
            EXPECT_EQ(result.map.value(8).value(0).value, 0x12345678u) << c.name;
        }
    }
}

}  // namespace
