// The values taken from the builder's output, and the log file's view of it.
#include "builderoutput.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace ImageEditor::BuilderOutput;

namespace {

// The words differ from each other, so a changed order would show. The hash below mixes upper and
// lower case digits, which must come back as they were printed.
const QString kWords = QStringLiteral("0x0f0e0d0c,0x0b0a0908,0x07060504,0x03020100");
const QString kHash =
    QStringLiteral("0x01234567,0x89ABCDEF,0x00000000,0xFFFFFFFF,0x11111111,0x22222222,0x33333333,0x44444444");

// These are well formed, with the right count and length of words, so only their place in the line
// can tell the parser that they are not the value.
const QString kForgedWords = QStringLiteral("0xdeadbeef,0x00000002,0x00000003,0x00000004");
const QString kForgedHash =
    QStringLiteral("0xDEADBEEF,0x00000002,0x00000003,0x00000004,0x00000005,0x00000006,0x00000007,0x00000008");

// As the builder prints its EXIP summary.
QString summary(const QString &words)
{
    // The two blanks before the equals sign are part of the label, and the words run up to the CR
    // LF. Whatever the caller passes lands between the two, so a malformed value still sits in an
    // otherwise normal summary.
    return "Image for EXIP has been generated successfully, summary as below:\r\nkek otp words  = " + words +
           "\r\n\t" + QString(92, '-') + "\r\n\tctx[0]:\tstart  = 0x80003000\r\n\tend    = 0x80003fff\r\n";
}

// In the two parser tables an empty expected text means that no value was found. In the log table,
// expected is the complete text after hiding.
struct ValueCase {
    const char *name;
    QString output;
    QString expected;
};

TEST(BuilderOutputKek, WordsRunToTheLineEndAndMustBeFourWholeWords)
{
    // Blanks around the value are trimmed but one inside it spoils it, and each word needs 0x and
    // eight digits: 0x0f0e0d0 has seven, so the result is empty. In the case of a name at a line's
    // start, the text after the forged words makes that line invalid, and the search must go on to
    // the real summary instead of stopping there.
    const ValueCase cases[] = {
        {"builder summary", summary(kWords), kWords},
        {"nothing after the words", "kek otp words  = " + kWords, kWords},
        {"LF only, later kek text ignored", "kek otp words  =  " + kWords + " \nkek    = 00112233\n", kWords},
        {"upper-case digits", "kek otp words  = 0xAABBCCDD,0x00000000,0x11111111,0x22222222\n",
         "0xAABBCCDD,0x00000000,0x11111111,0x22222222"},
        {"three words", summary("0x0f0e0d0c,0x0b0a0908,0x07060504"), ""},
        {"five words", summary(kWords + ",0x00000000"), ""},
        {"short word", summary("0x0f0e0d0,0x0b0a0908,0x07060504,0x03020100"), ""},
        {"no 0x", summary("0f0e0d0c,0x0b0a0908,0x07060504,0x03020100"), ""},
        {"blank inside", summary("0x0f0e0d0c, 0x0b0a0908,0x07060504,0x03020100"), ""},
        {"not hex", summary("0x0f0e0d0g,0x0b0a0908,0x07060504,0x03020100"), ""},
        {"one blank before =", "kek otp words = " + kWords + "\n", ""},
        {"no line", "Image created\n", ""},
        // A file name the builder prints within a line is no value.
        {"name within a line",
         "Overwrite the firmware info with the values extracted from image: a kek otp words  = " + kForgedWords +
             "\n" + summary(kWords),
         kWords},
        {"name at a line's start", "kek otp words  = " + kForgedWords + " was created successfully\n" + summary(kWords),
         kWords},
        {"only a name", "Cannot open x kek otp words  = " + kForgedWords + "\n", ""},
    };
    for (const ValueCase &c : cases)
        EXPECT_EQ(kekWords(c.output), c.expected) << c.name;
    // Only the label at the start of a line counts here, not the words. For "bad" this is true
    // while kekWords() finds no value, which tells a malformed line from a missing one.
    EXPECT_TRUE(hasKekLine(summary("bad")));
    EXPECT_FALSE(hasKekLine("kek    = 1\n"));
    EXPECT_FALSE(hasKekLine("image: kek otp words  = " + kWords + "\n"));
}

TEST(BuilderOutputSrk, HashIsTheEightWordsInsideTheBrackets)
{
    // The bracket must close the line as well as the value: the forged hash followed by "was
    // created successfully" is passed over and the next line is taken. section(',', 0, 6) keeps
    // the first seven of the eight words, one too few.
    const ValueCase cases[] = {
        {"builder line", "signed\n\nSRK_HASH:[" + kHash + "]\nFW Blob Info:\n", kHash},
        {"blanks trimmed", "SRK_HASH:[ " + kHash + " ]", kHash},
        {"seven words", "SRK_HASH:[" + kHash.section(',', 0, 6) + "]", ""},
        {"nine words", "SRK_HASH:[" + kHash + ",0x00000000]", ""},
        {"no closing bracket", "SRK_HASH:[" + kHash, ""},
        {"empty", "SRK_HASH:[]", ""},
        {"no line", "created\n", ""},
        {"name within a line",
         "Overwrite the firmware info with the values extracted from image: SRK_HASH:[" + kForgedHash +
             "]\nSRK_HASH:[" + kHash + "]\n",
         kHash},
        {"name at a line's start", "SRK_HASH:[" + kForgedHash + "] was created successfully\nSRK_HASH:[" + kHash + "]",
         kHash},
        {"only a name", "Cannot open SRK_HASH:[" + kForgedHash + "]\n", ""},
    };
    for (const ValueCase &c : cases)
        EXPECT_EQ(srkHash(c.output), c.expected) << c.name;
}

// Hiding is less strict than parsing: "0x1,0x2" is no value for kekWords() but must still not
// reach the log. The label, the line ending and the "96;" of a message line stay, and every
// matching line is treated, not just the first.
TEST(BuilderOutputLog, KekWordsAreHiddenFromTheLogFileOnly)
{
    // summary(" <hidden>") puts two blanks after the equals sign, and the replace brings them back
    // to the one that hiding leaves.
    const ValueCase cases[] = {
        {"summary", summary(kWords), summary(" <hidden>").replace("=  <hidden>", "= <hidden>")},
        {"message line keeps its first OTP word", "MESSAGE#EXIPKEK#96;" + kWords + "#MESSAGE",
         "MESSAGE#EXIPKEK#96;<hidden>#MESSAGE"},
        {"message line without closing mark", "MESSAGE#EXIPKEK#96;" + kWords + "\nnext",
         "MESSAGE#EXIPKEK#96;<hidden>\nnext"},
        {"malformed words hidden too", "kek otp words  = 0x1,0x2\r\nrest", "kek otp words  = <hidden>\r\nrest"},
        {"two summaries", "kek otp words  = a\nkek otp words  = b\n",
         "kek otp words  = <hidden>\nkek otp words  = <hidden>\n"},
        {"other lines unchanged", "MESSAGE#EXIPLOCK#1,96,4#MESSAGE", "MESSAGE#EXIPLOCK#1,96,4#MESSAGE"},
        {"srk hash unchanged", "SRK_HASH:[" + kHash + "]", "SRK_HASH:[" + kHash + "]"},
    };
    for (const ValueCase &c : cases) {
        const QString hidden = hideKekWords(c.output);
        EXPECT_EQ(hidden, c.expected) << c.name;
        // Checked apart from the expected text, so a mistake in the table cannot let the first
        // word of kWords through.
        EXPECT_FALSE(hidden.contains("0x0f0e0d0c")) << c.name;
    }
}

}  // namespace
