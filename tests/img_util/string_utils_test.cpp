// Text helpers shared by the commands.
#include <gtest/gtest.h>

#include "string_utils.h"

namespace {

// Checks the text helpers one by one with tables of inputs and expected results: splitting, number
// parsing, line-break escaping, size formatting and UTF-8 conversion. The tests share no state,
// and the tables concentrate on limits such as empty text, the 32-bit edges and cut-off sequences.
// Where a helper reports success separately from its value, both are checked.
TEST(StringUtils, SplitStringDropsOnlyATrailingEmptyPiece) {
    using V = std::vector<std::string>;
    // The piece after the last comma is dropped if empty, but the one before it stays, so ","
    // gives one empty piece.
    const std::pair<std::string, V> cases[] = {
        {"", V{}},          {"a", V{"a"}},           {"a,b", V{"a", "b"}}, {"a,b,", V{"a", "b"}},
        {",a", V{"", "a"}}, {"a,,b", V{"a", "", "b"}}, {",", V{""}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitString(c.first, ','), c.second) << '"' << c.first << '"';
    V into{"x"};
    // splitInto appends, so the "x" already there stays in front.
    EXPECT_EQ(splitInto("1;2", ';', into), (V{"x", "1", "2"}));
}

TEST(StringUtils, IntegerParsingWithAutomaticBase) {
    struct Case {
        const char* text;
        bool okSigned;
        int32_t valueSigned;
        bool okUnsigned;
        uint32_t valueUnsigned;
    };
    // A 0x prefix selects hex and a leading 0 octal, so "010" is 8 and "08" fails. The unsigned
    // parser refuses a minus sign instead of wrapping the number.
    const Case cases[] = {
        {"0x10", true, 16, true, 16},
        {"010", true, 8, true, 8},
        {"10", true, 10, true, 10},
        {"-5", true, -5, false, 0},
        {"2147483647", true, INT32_MAX, true, 2147483647u},
        {"2147483648", false, 0, true, 2147483648u},
        {"-2147483648", true, INT32_MIN, false, 0},
        {"0xFFFFFFFF", false, 0, true, 0xFFFFFFFFu},
        {"0x100000000", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"12abc", false, 0, false, 0},
        {"08", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        int32_t s = 0;
        uint32_t u = 0;
        EXPECT_EQ(toInt32(c.text, s), c.okSigned) << c.text;
        // The value is compared only after success; what a failed parse leaves behind is not fixed
        // here.
        if (c.okSigned) {
            EXPECT_EQ(s, c.valueSigned) << c.text;
        }
        EXPECT_EQ(toUInt32(c.text, u), c.okUnsigned) << c.text;
        if (c.okUnsigned) {
            EXPECT_EQ(u, c.valueUnsigned) << c.text;
        }
    }
}

TEST(StringUtils, HexPrefixReadingStopsAtJunkAndRefusesMoreThan32Bits) {
    // Text without hex digits counts as success with 0, and leading zeros don't use up the 32
    // bits.
    const std::pair<const char*, uint32_t> cases[] = {
        {"0x80003000", 0x80003000u}, {"80003000", 0x80003000u}, {"0X1f", 0x1F},  {"12g4", 0x12},
        {"xyz", 0},                  {"", 0},                   {"0x", 0},       {"0xFFFFFFFF", 0xFFFFFFFFu},
        {"0x00000000000090", 0x90},  {"000FFFFFFFFzz", 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        // A nonzero start value shows that a result of 0 was really written.
        uint32_t value = 12345;
        EXPECT_TRUE(parseHexPrefix(c.first, value)) << c.first;
        EXPECT_EQ(value, c.second) << c.first;
    }
    // Nine significant digits are too many even if junk follows, and a refusal leaves the caller's
    // value untouched.
    for (const char* tooLarge : {"123456789", "0x100000000", "0x100000090zz", "FFFFFFFFFFFFFFFFFFFFFFFF"}) {
        uint32_t value = 12345;
        EXPECT_FALSE(parseHexPrefix(tooLarge, value)) << tooLarge;
        EXPECT_EQ(value, 12345u) << tooLarge;
    }
    // Unlike the prefix reader, this one carries on past junk and keeps the 0 of "0x".
    EXPECT_EQ(keepHexDigits("0x1F-zz:a9"), "01Fa9");
}

TEST(StringUtils, OneLineEscapesOnlyLineBreaks) {
    // Backslashes pass unescaped, so a real line break and a typed \n come out alike. The explicit
    // length of 5 keeps the text after the embedded null.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"/tmp/a b.bin", "/tmp/a b.bin"},
        {"a\nb", "a\\nb"},
        {"a\r\nb\r", "a\\r\\nb\\r"},
        {"esc\x1b[31m\\n\t", "esc\x1b[31m\\n\t"},  // an escape, a backslash and a tab pass as they are
        {std::string("nul\0x", 5), std::string("nul\0x", 5)},
    };
    for (const auto& c : cases) EXPECT_EQ(oneLine(c.first), c.second) << '"' << c.first << '"';
}

TEST(StringUtils, FormatSizeUnits) {
    // Whole multiples print without decimals, others with three: 1536 / 1024 gives 1.500 KB.
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0 bytes"},           {1023, "1023 bytes"},         {1024, "1 KB"},
        {1536, "1.500 KB"},       {1048576, "1 MB"},            {1048576 + 1024 * 256, "1.250 MB"},
        {1ull << 30, "1 GB"},     {(1ull << 30) * 3 / 2, "1.500 GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatSize(c.first), c.second) << c.first;
    EXPECT_EQ(formatString("%s-%04x", "a", 0x1F), "a-001f");
}

TEST(StringUtils, Utf8RoundTripKeepsValidTextAndEmptiesInvalid) {
    const std::string valid[] = {"", "plain/path.bin", "gr\xc3\xbc\xc3\x9f/\xe4\xb8\xad\xe6\x96\x87", "\xf0\x9f\x98\x80"};
    for (const std::string& text : valid) EXPECT_EQ(normalizeUtf8(text), text);
    // In order: a byte UTF-8 never uses, a cut two-byte sequence, an overlong slash, an encoded
    // surrogate and a cut three-byte sequence.
    const std::string invalid[] = {"\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xe4\xb8"};
    testing::internal::CaptureStdout();
    for (const std::string& text : invalid) EXPECT_EQ(normalizeUtf8(text), "") << text.size();
    const std::string messages = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix of
    // the captured output.
    EXPECT_EQ(messages.rfind("converter exception: ", 0), 0u);
    EXPECT_EQ(utf8ToWide("\xc3\xbc"), std::wstring(1, wchar_t(0xFC)));
    // A lone surrogate is no character, so the conversion gives empty text.
    EXPECT_EQ(wideToUtf8Safe(std::wstring(1, wchar_t(0xD800))), "");
}

}  // namespace
