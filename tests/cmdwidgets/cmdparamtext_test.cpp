// The text rules of the panels: stored address form, word lists, file names.
#include "cmdparamtext.h"

#include <QRegExp>
#include <QRegExpValidator>

#include <gtest/gtest.h>

namespace {

// Only text made up purely of digits is read as decimal: "100" is 0x64 and is padded to
// 0x00000064. 4294967295 is the largest value converted; one more no longer fits eight hex digits
// and comes back as typed. A sign, a leading blank or a hex letter also leaves the text untouched,
// with its case kept.
TEST(CmdParamText, DecimalAddressesBecomeEightHexDigitsOthersStayAsTyped)
{
    const QList<QPair<QString, QString>> cases{
        {"100", "0x00000064"},
        {"4294967295", "0xffffffff"},
        {"0", "0x00000000"},
        {"10", "0x0000000a"},
        {"4294967296", "4294967296"},  // beyond 32 bits
        {"0x100", "0x100"},
        {"0x64", "0x64"},
        {"1f", "1f"},
        {"1A", "1A"},
        {"0x", "0x"},
        {"", ""},
        {"+5", "+5"},
        {" 5", " 5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CmdParamText::normaliseAddress(c.first), c.second) << c.first.toStdString();
}

// This is the check for finished text: each word needs a lower-case 0x and one to eight hex digits
// of either case, and an empty list does not pass.
TEST(CmdParamText, WordListsAreWordsJoinedBySingleCommas)
{
    const QList<QPair<QString, bool>> cases{
        {"0x1", true},
        {"0xfcf90001,0x00000007", true},
        {"0xABCDEF01,0x0,0x0", true},
        {"", false},
        {"0x", false},
        {"0x1, 0x2", false},        // blank after the comma
        {"0x1,0x2,", false},        // trailing comma
        {"0x123456789", false},     // nine digits
        {"0X1", false},             // upper-case prefix
        {"1", false},
        {"0x1,,0x2", false},
        {"0xg", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CmdParamText::isWordList(c.first), c.second) << c.first.toStdString();
}

TEST(CmdParamText, TypingPatternsLetUnfinishedTextStandAndRefuseTheRest)
{
    struct Case {
        QString pattern;
        QString text;
        // False covers both Intermediate and Acceptable, so a row does not tell unfinished text
        // from complete text.
        bool refused;
    };
    // "0x1," may stand while typing although isWordList rejects a trailing comma, so passing the
    // typing pattern does not make a list complete. The OTP pattern takes ten hex digits where the
    // address pattern stops at eight.
    const QList<Case> cases{
        {CmdParamText::hexAddressPattern, "", false},
        {CmdParamText::hexAddressPattern, "0", false},
        {CmdParamText::hexAddressPattern, "0x", false},
        {CmdParamText::hexAddressPattern, "0xFFff0000", false},
        {CmdParamText::hexAddressPattern, "0xFFff00001", true},
        {CmdParamText::hexAddressPattern, "100", true},
        {CmdParamText::hexAddressPattern, "0X1", true},
        {CmdParamText::lengthPattern, "1f", false},
        {CmdParamText::lengthPattern, "0x1f", false},
        {CmdParamText::lengthPattern, "123456789", true},
        {CmdParamText::otpAddressPattern, "10", false},
        {CmdParamText::otpAddressPattern, "0x1234567890", false},
        {CmdParamText::otpAddressPattern, "1z", true},
        {CmdParamText::wordListTypingPattern, "0x1,", false},
        {CmdParamText::wordListTypingPattern, "0x1,0x", false},
        {CmdParamText::wordListTypingPattern, "0x1, ", true},
        {CmdParamText::wordListTypingPattern, "0x123456789", true},
    };
    for (const Case &c : cases) {
        QRegExpValidator validator(QRegExp(c.pattern, Qt::CaseSensitive, QRegExp::RegExp));
        // validate() takes its text and position by non-const reference, so the const row needs a
        // copy.
        QString text = c.text;
        int pos = 0;
        EXPECT_EQ(validator.validate(text, pos) == QValidator::Invalid, c.refused)
            << c.pattern.toStdString() << " " << c.text.toStdString();
    }
}

// The suffix is matched case-sensitively and only at the end. Another extension is kept and added
// to, not replaced, while a name already ending in .bin stays the same.
TEST(CmdParamText, SavedReadsEndWithBin)
{
    const QList<QPair<QString, QString>> cases{
        {"/d/out", "/d/out.bin"},
        {"/d/out.bin", "/d/out.bin"},
        {"/d/out.BIN", "/d/out.BIN.bin"},
        {"/d/out.bin.txt", "/d/out.bin.txt.bin"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CmdParamText::binFileName(c.first), c.second) << c.first.toStdString();
}

}  // namespace
