// The OTP tab's logic: merge, programming order, write commands, read chain
// checks, compare, image-editor payloads, words-dialog rules and tool tips.
#include "otptabmodel.h"

#include "apptranslation.h"
#include "qtprinters.h"
#include "windowtexts.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace DevelopViews;
using namespace DevelopViews::OtpModel;

namespace {

// Sets the value alone; isRandom keeps its default, and tests that need a random word set it
// afterwards.
QVector<OTPWordModel> words(std::initializer_list<uint32_t> values)
{
    QVector<OTPWordModel> out;
    for (uint32_t v : values) {
        OTPWordModel w;
        w.value = v;
        out.append(w);
    }
    return out;
}

// Reduces a group to its values, so that groups can be compared with a plain list.
QVector<uint32_t> values(const QVector<OTPWordModel> &group)
{
    QVector<uint32_t> out;
    for (const OTPWordModel &w : group)
        out.append(w.value);
    return out;
}

// Marks words 12 to 15 as SECRET, the group whose lock is bit 3 of word 0.
const SecretTest secret12 = [](uint32_t index) { return index >= 12 && index < 16; };

}  // namespace

// A single zero means that there is nothing to write: it changes nothing when the group is absent
// and removes the group when it is there. Two zeros are a list like any other and are stored.
TEST(OtpModelMerge, OneZeroWordRemovesAGroupOtherListsReplaceIt)
{
    OtpWriteMap map;
    EXPECT_EQ(mergeGroup(map, 8, words({0})), EMergeResult::Unchanged);
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(mergeGroup(map, 8, words({1, 2})), EMergeResult::Stored);
    EXPECT_EQ(mergeGroup(map, 8, words({0, 0})), EMergeResult::Stored);  // two words: a group of zeros
    EXPECT_EQ(values(map.value(8)), QVector<uint32_t>({0, 0}));
    // The new list replaces the group as a whole: after {0, 0}, storing {5} leaves one word and
    // not {5, 0}.
    EXPECT_EQ(mergeGroup(map, 8, words({5})), EMergeResult::Stored);
    EXPECT_EQ(values(map.value(8)), QVector<uint32_t>({5}));
    EXPECT_EQ(mergeGroup(map, 8, words({0})), EMergeResult::Removed);
    EXPECT_FALSE(map.contains(8));
}

// Word 0 holds the lock bits of the other groups, so it has to be programmed after the words they
// guard.
TEST(OtpModelOrder, GroupZeroIsAlwaysLastAndMissingStartsAreSkipped)
{
    OtpWriteMap map;
    map.insert(0, words({1}));
    map.insert(96, words({1, 2, 3, 4}));
    map.insert(24, words({4}));
    struct Case { QVector<uint32_t> order; QVector<uint32_t> expected; };
    // An empty order gives the starts in ascending order with 0 moved to the end. Otherwise the
    // given order is kept: the third row drops 50, which is not in the map, and the second 96. The
    // last two rows do not name 0 and still get it, while {50} shows that groups 24 and 96 are
    // left out when a given order does not name them.
    const Case cases[] = {
        {{}, {24, 96, 0}},
        {{0, 96, 24}, {96, 24, 0}},
        {{96, 50, 24, 96}, {96, 24, 0}},
        {{50}, {0}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(programmingOrder(map, c.order), c.expected);
    }
}

TEST(OtpModelCommands, OneWriteCommandPerWordAndRandomWordsStoreTheirDraw)
{
    OtpWriteMap map;
    map.insert(0, words({0x100}));
    map.insert(4, words({0xa, 0}));
    map[4][1].isRandom = true;
    // Makes the draws predictable: the callback returns eight hex digits without a prefix,
    // 00001111 at the first call and 00002222 at the second.
    int draws = 0;
    OtpLogLines lines;
    const QList<DownloadCommand> list =
        buildCommandList(map, {}, QStringLiteral("0x20000"), [&] { return QStringLiteral("%1").arg(++draws * 0x1111, 8, 16, QLatin1Char('0')); }, &lines);
    ASSERT_EQ(list.size(), 3);
    // Address and word of each command, in the order 4, 5, 0. The random word 5 carries the first
    // draw, with the 0x prefix added to the callback's text.
    const QStringList expected[] = {{"0x00000004", "0x0000000a"}, {"0x00000005", "0x00001111"}, {"0x00000000", "0x00000100"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i].type, CmdWriteMemory);
        EXPECT_EQ(list[i].params.value("memoryId"), "0x20000");
        EXPECT_EQ(list[i].params.value("address"), expected[i][0]);
        EXPECT_EQ(list[i].params.value("word"), expected[i][1]);
    }
    // Two commands of one list must not share an id, even though they differ just in address and
    // word.
    EXPECT_NE(list[0].id, list[1].id);
    // The draw is stored next to isRandom, which stays set. The compare can then use the value,
    // and the next build still knows that it has to draw again.
    EXPECT_EQ(map[4][1].value, 0x1111u);
    EXPECT_TRUE(map[4][1].isRandom);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].text, "Word 5 is random to 0x00001111");

    // The next build draws again.
    lines.clear();
    // The callback is at its second call now, so the stored 0x1111 is replaced by 0x2222.
    buildCommandList(map, {}, QString(), [&] { return QStringLiteral("%1").arg(++draws * 0x1111, 8, 16, QLatin1Char('0')); }, &lines);
    EXPECT_EQ(map[4][1].value, 0x2222u);
}

TEST(OtpModelRead, MemoryAttributesAreChecked)
{
    struct Case { uint32_t start, end, size; int fuse; QString error; };
    // The size has to equal end - start + 1, so 0 to 127 allows 128 and not 129. A fuse count of
    // -1 switches off the comparison with the SoC but not the bound of 4096 words. In the last row
    // the count for 0 to 0xffffffff wraps to 0 in 32 bits, which agrees with the size of 0.
    const Case cases[] = {
        {0, 127, 128, 128, ""},
        {0, 127, 128, -1, ""},
        {0, 127, 129, 128, "MemorySize is not match with the address!"},
        {0, 63, 64, 128, "MemorySize is not match with the soc info!"},
        {0, 4096, 4097, -1, "MemorySize is too large! Words: 4097, at most 4096"},
        {0, 0xffffffffu, 0, -1, ""},  // no words: nothing to read, a legal empty answer
    };
    for (const Case &c : cases) {
        EXPECT_EQ(checkMemoryAttributes(c.start, c.end, c.size, c.fuse), c.error) << c.size;
    }
}

TEST(OtpModelRead, NextGroupSkipsOnlyLockedSecretGroups)
{
    const uint32_t bit3 = 1u << 3;
    QVector<uint32_t> skipped;
    // The lock bit of a group is its start divided by 4, so bit 3 locks group 12. The search moves
    // on to 16, the next group to read, and reports the start it passed over.
    EXPECT_EQ(nextReadGroup(12, 128, bit3, secret12, &skipped), 16u);
    EXPECT_EQ(skipped, QVector<uint32_t>({12}));
    EXPECT_EQ(nextReadGroup(12, 128, 0, secret12, nullptr), 12u);           // not locked
    EXPECT_EQ(nextReadGroup(8, 128, 1u << 2, secret12, nullptr), 8u);       // locked, not secret
    // When the last group is skipped, the result is the end itself, which tells the caller that
    // nothing is left to read.
    EXPECT_EQ(nextReadGroup(12, 16, bit3, secret12, nullptr), 16u);         // end reached
    // Groups beyond word 127 have no lock bit: never shifted past word 0's bits.
    const SecretTest all = [](uint32_t) { return true; };
    EXPECT_EQ(nextReadGroup(128, 256, 0xffffffffu, all, nullptr), 128u);
    // Word 124 has the last lock bit, 124 / 4 = 31. Words 128 and 4000 would need bits 32 and
    // 1000, which a 32-bit word does not have, so they count as not locked even when word 0 is all
    // ones.
    EXPECT_TRUE(isGroupLocked(0x80000000u, 124));
    EXPECT_FALSE(isGroupLocked(0xffffffffu, 128));
    EXPECT_FALSE(isGroupLocked(0xffffffffu, 4000));
}

TEST(OtpModelRead, ReadBlocksAreBoundsChecked)
{
    ReadWords read(8);
    QString error;
    // The bytes of a word come lowest first, so 78 56 34 12 is 0x12345678. The block is stored
    // from address 4 on, which fills words 4 to 7 and leaves 0 to 3 without a value.
    const QVector<uint8_t> block = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0x78, 0x56, 0x34, 0x12};
    EXPECT_TRUE(storeReadBlock(read, 0, 4, block, &error));
    EXPECT_EQ(read[4], 1u);
    EXPECT_EQ(read[7], 0x12345678u);
    EXPECT_FALSE(read[0].has_value());

    struct Case { uint32_t start, address; int bytes; QString error; };
    // With eight words, address 8 is one past the end, and a block at 6 would run on to word 9.
    // Address 0 lies before a range that starts at 4. For 0xfffffffe, adding the four words wraps
    // to 2 in 32 bits, so a check that adds first and compares afterwards would let the block
    // through.
    const Case cases[] = {
        {0, 0, 12, "The length of obtained data is not match with the word length!"},
        {0, 8, 16, "Read data is out of the OTP range! Address: 8"},
        {0, 6, 16, "Read data is out of the OTP range! Address: 6"},
        {4, 0, 16, "Read data is out of the OTP range! Address: 0"},
        {0, 0xfffffffeu, 16, "Read data is out of the OTP range! Address: 4294967294"},
    };
    for (const Case &c : cases) {
        ReadWords words(8);
        EXPECT_FALSE(storeReadBlock(words, c.start, c.address, QVector<uint8_t>(c.bytes, 0xff), &error));
        EXPECT_EQ(error, c.error);
        // A refused block stores no part of itself: at address 6, words 6 and 7 would have fitted
        // and must still be without a value.
        EXPECT_EQ(words, ReadWords(8));
    }
}

TEST(OtpModelRead, FirstWordLineListsBitsFromBitZero)
{
    // The two texts run in opposite directions. The log line starts with bit 0, so bits 0 and 3 of
    // 0x9 stand in its first four places; lockWordBits starts with bit 31, which puts them in the
    // last four.
    EXPECT_EQ(firstWordLogLine(0x9), "OTP first word[0-31]: 1001 0000 0000 0000 0000 0000 0000 0000 ");
    EXPECT_EQ(lockWordBits(0x9), QString(28, '0') + "1001");
}

TEST(OtpModelCompare, ExtraBitsPassMissingBitsAndUnreadWordsFail)
{
    OtpWriteMap map;
    map.insert(4, words({0x5, 0x1}));
    map.insert(12, words({0xff}));
    ReadWords read(16);
    // Word 4 reads 0x7 where 0x5 is to be written: 0x7 & 0x5 is 0x5, so all wanted bits are there
    // and the extra bit 1 is accepted. Word 12 is left without a value on purpose.
    read[4] = 0x7;
    read[5] = 0x1;
    OtpLogLines lines;
    // Group 12 is locked (bit 3) and secret: skipped.
    EXPECT_TRUE(compareReadWithWrite(map, read, 0, 1u << 3, secret12, &lines));
    EXPECT_EQ(lines.last().text, "Check word value finished! Result: Success");
    EXPECT_EQ(lines.last().level, LogInfo);

    // Not locked: unread word 12 fails (the chain stopped early).
    lines.clear();
    EXPECT_FALSE(compareReadWithWrite(map, read, 0, 0, secret12, &lines));
    EXPECT_EQ(lines.first().text, "Check word value failed! Word was not read! Address: 12");
    EXPECT_EQ(lines.last().text, "Check word value finished! Result: Failure");
    EXPECT_EQ(lines.last().level, LogError);

    lines.clear();
    // 0x4 lacks bit 0 of the 0x5 that was to be written, so word 4 fails although its bit 2
    // matches. Word 12 now has its value, which leaves the mismatch as the first line.
    read[4] = 0x4;
    read[12] = 0xff;
    EXPECT_FALSE(compareReadWithWrite(map, read, 0, 0, secret12, &lines));
    EXPECT_EQ(lines.first().text, "Check word value failed! Address: 4 Read value: 0x00000004 Write value: 0x00000005");

    lines.clear();
    // The read list ends at word 15, so group 16 lies outside it. That gets another message than a
    // word inside the list that was not read. Word 4 is set to exactly 0x5 so that its error does
    // not come first.
    map.insert(16, words({1}));
    read[4] = 0x5;
    EXPECT_FALSE(compareReadWithWrite(map, read, 0, 0, secret12, &lines));
    EXPECT_EQ(lines.first().text, "Check word value failed! Address is not exist! Address: 16");
}

TEST(OtpModelPayloads, WordPayloadsRefuseAnythingUnclear)
{
    struct Case { const char *payload; int count; bool ok; uint32_t start; QVector<uint32_t> values; };
    // A count of 0 accepts a list of any length, while 8 wants exactly eight words. The start has
    // to be plain decimal, so 0x60 and 9a are refused. Words may have a prefix in either case, or
    // leading zeros, but an empty item refuses the whole payload, and so does 0x100000000, which
    // needs 33 bits.
    const Case cases[] = {
        {"96;0x1,2,0XaBcD,00000004", 0, true, 96, {1, 2, 0xabcd, 4}},
        {"40;1,2,3,4,5,6,7,8", 8, true, 40, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"40;1,2,3,4,5,6,7", 8, false, 0, {}},
        {"40;1,2,3,4,5,6,7,8,9", 8, false, 0, {}},
        {"0x60;1,2", 0, false, 0, {}},
        {"9a;1", 0, false, 0, {}},
        {";1", 0, false, 0, {}},
        {"96;", 0, false, 0, {}},
        {"96", 0, false, 0, {}},
        {"96;1,zz,3", 0, false, 0, {}},
        {"96;1,,3", 0, false, 0, {}},
        {"96;1,0x100000000", 0, false, 0, {}},
        {"96;1;2", 0, false, 0, {}},
    };
    for (const Case &c : cases) {
        // Filled with values that no accepted case returns, so a refused payload that writes to
        // the word list anyway is noticed: the list must still hold the 9.
        uint32_t start = 7;
        QVector<OTPWordModel> parsed = words({9});
        QString error;
        EXPECT_EQ(parseWordsPayload(c.payload, c.count, &start, &parsed, &error), c.ok) << c.payload;
        if (c.ok) {
            EXPECT_EQ(start, c.start);
            EXPECT_EQ(values(parsed), c.values);
        } else {
            EXPECT_FALSE(error.isEmpty()) << c.payload;
            EXPECT_EQ(values(parsed), QVector<uint32_t>({9})) << c.payload;
        }
    }
}

TEST(OtpModelPayloads, EnableAndLockBitsStayInsideWordZero)
{
    struct EnableCase { const char *payload; EPayloadResult result; bool set; uint32_t word; uint32_t mask; };
    // The first field sets or clears, the second is the word and the third the bit. A payload with
    // the wrong number of fields is ignored without a message, while the right number with a bad
    // value is refused. Bits 32 and 44 do not exist in a 32-bit word and must not end up in a
    // shift.
    const EnableCase enables[] = {
        {"1,24,12,1", EPayloadResult::Ok, true, 24, 1u << 12},
        {"0,24,31,1", EPayloadResult::Ok, false, 24, 1u << 31},
        {"1,24,12", EPayloadResult::Ignored, false, 0, 0},
        {"1,24,12,1,5", EPayloadResult::Ignored, false, 0, 0},
        {"1,24,32,1", EPayloadResult::Refused, false, 0, 0},
        {"1,24,44,1", EPayloadResult::Refused, false, 0, 0},
        {"1,x,3,1", EPayloadResult::Refused, false, 0, 0},
    };
    for (const EnableCase &c : enables) {
        bool set = false;
        uint32_t word = 0, mask = 0;
        QString error;
        EXPECT_EQ(parseEnablePayload(c.payload, &set, &word, &mask, &error), c.result) << c.payload;
        if (c.result == EPayloadResult::Ok) {
            EXPECT_EQ(set, c.set);
            EXPECT_EQ(word, c.word);
            EXPECT_EQ(mask, c.mask);
        }
        // The error text is tied to Refused alone, which is why the tab logs nothing for an
        // ignored payload.
        EXPECT_EQ(error.isEmpty(), c.result != EPayloadResult::Refused) << c.payload;
    }

    struct LockCase { const char *payload; EPayloadResult result; bool set; uint32_t mask; };
    // Start 96 with eight words gives bits 24 and 25, so the mask is 3 << 24. Start 124 with four
    // words reaches bit 31, the last one; with eight words it would need bit 32 and is refused
    // rather than cut short. A count of 0 covers no group and a negative start no word, so both
    // are refused.
    const LockCase locks[] = {
        {"1,96,4", EPayloadResult::Ok, true, 1u << 24},
        {"0,96,4", EPayloadResult::Ok, false, 1u << 24},
        {"1,96,8", EPayloadResult::Ok, true, 3u << 24},
        {"1,98,4", EPayloadResult::Ok, true, 1u << 24},  // S/4 up to S/4 + ceil(N/4) - 1
        {"1,124,4", EPayloadResult::Ok, true, 1u << 31},
        {"1,124,8", EPayloadResult::Refused, false, 0},
        {"1,128,4", EPayloadResult::Refused, false, 0},
        {"1,96,0", EPayloadResult::Refused, false, 0},
        {"1,96", EPayloadResult::Ignored, false, 0},
        {"1,-4,4", EPayloadResult::Refused, false, 0},
    };
    for (const LockCase &c : locks) {
        bool set = false;
        uint32_t mask = 0;
        QString error;
        EXPECT_EQ(parseLockPayload(c.payload, &set, &mask, &error), c.result) << c.payload;
        if (c.result == EPayloadResult::Ok) {
            EXPECT_EQ(set, c.set) << c.payload;
            EXPECT_EQ(mask, c.mask) << c.payload;
        }
    }
}

TEST(OtpModelPayloads, MasksChangeTheFirstWordOrAddAGroup)
{
    OtpWriteMap map;
    // Clearing a bit in a group that is not in the map has nothing to change, so there is no
    // result and no group of zeros is created. Setting a bit does create a one-word group.
    EXPECT_FALSE(applyMask(map, 24, 1u << 12, false).has_value());
    auto added = applyMask(map, 0, 1u << 24, true);
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(values(*added), QVector<uint32_t>({1u << 24}));
    mergeGroup(map, 0, *added);
    auto cleared = applyMask(map, 0, 1u << 24, false);
    ASSERT_TRUE(cleared.has_value());
    EXPECT_EQ(mergeGroup(map, 0, *cleared), EMergeResult::Removed);  // its only bit gone

    map.insert(24, words({0x3, 0x7}));
    auto changed = applyMask(map, 24, 0x1, false);
    // The mask works on the first word alone: 0x3 without bit 0 is 0x2, while the second word
    // keeps its bit 0 and stays 0x7.
    EXPECT_EQ(values(*changed), QVector<uint32_t>({0x2, 0x7}));
}

TEST(OtpModelDialog, TemplateFieldsComposeWordsAndRefuseBitsPast31)
{
    QMap<uint32_t, uint32_t> out;
    QString error;
    // A field's value is placed at each of its offsets: LIFE_CYCLE puts 3 at bit 0 and at bit 28,
    // and JTAG_DISABLE adds 1 << 8, which makes 0x30000103. OTHER goes into word 2 as 0xff << 4 =
    // 0xff0.
    const QList<TemplateField> fields = {
        {"LIFE_CYCLE", 1, "0,28", 4, 3},
        {"JTAG_DISABLE", 1, "8", 1, 1},
        {"OTHER", 2, "4", 8, 0xff},
    };
    ASSERT_TRUE(composeTemplateWords(fields, &out, &error));
    EXPECT_EQ(out.value(1), 0x30000103u);
    EXPECT_EQ(out.value(2), 0xff0u);
    EXPECT_EQ(out.keys(), QList<uint32_t>({1, 2}));

    // Eight bits from 28 would end at bit 35, and four bits from 30 at bit 33. The second case has
    // a valid offset 0 as well, yet one bad offset refuses the field, and the output stays empty.
    const QList<TemplateField> bad[] = {
        {{"WIDE", 1, "28", 8, 1}},
        {{"WIDE", 1, "0,30", 4, 1}},
        {{"ODD", 1, "x", 1, 1}},
        {{"ZERO", 1, "3", 0, 0}},
    };
    for (const QList<TemplateField> &list : bad) {
        out.clear();
        EXPECT_FALSE(composeTemplateWords(list, &out, &error)) << list[0].offsets.toStdString();
        EXPECT_TRUE(out.isEmpty());
    }
}

TEST(OtpModelDialog, CustomWordsFollowTheListRules)
{
    OtpWriteMap existing;
    // Four words from 20 on, so the range 20 to 23 is taken.
    existing.insert(20, words({1, 2, 3, 4}));
    struct Case { const char *start, *count, *list; bool ok; uint32_t begin; QString error; };
    // A start of digits alone is decimal, while a prefix or a letter makes it hexadecimal: 10 is
    // 10, 1A is 26. A trailing comma counts as one more, empty item, and the count is checked
    // before the format: the same list fails on its format with count 2 and on the count with 1.
    // Each word needs 0x and eight digits, without blanks. Starting at 18, three words reach 20
    // and hit the existing group; 23 lies inside it.
    const Case cases[] = {
        {"10", "1", "0x00000001", true, 10, ""},
        {"0x10", "1", "0x00000001", true, 16, ""},
        {"1A", "2", "0x00000001,0xFFFFFFFF", true, 26, ""},
        {"20", "5", "0x00000001,0x00000001,0x00000001,0x00000001,0x00000001", true, 20, ""},  // same start replaces
        {"", "1", "0x00000001", false, 0, "Start address is empty!"},
        {"1", "", "0x00000001", false, 0, "Word count is empty!"},
        {"zz", "1", "0x00000001", false, 0, "Start address format error! Please input decimal or hexadecimal number"},
        {"1", "2", "0x00000001", false, 0, "Word count is not match with the input words!"},
        {"1", "2", "0x00000001,", false, 0, "Word number format is error! Word: "},
        {"1", "1", "0x00000001,", false, 0, "Word count is not match with the input words!"},
        {"1", "1", "", false, 0, "Word count is not match with the input words!"},
        {"1", "2", "0x00000001, 0x00000002", false, 0, "Word number format is error! Word:  0x00000002"},
        {"1", "1", "0x0001", false, 0, "Word number format is error! Word: 0x0001"},
        {"18", "3", "0x00000001,0x00000001,0x00000001", false, 0, "The range is duplicated with start address: 20"},
        {"23", "1", "0x00000001", false, 0, "The range is duplicated with start address: 20"},
    };
    for (const Case &c : cases) {
        const CustomWordsResult r = parseCustomWords(c.start, c.count, c.list, existing);
        EXPECT_EQ(r.ok, c.ok) << c.start << " " << c.list;
        EXPECT_EQ(r.error, c.error) << c.start << " " << c.list;
        if (c.ok) {
            EXPECT_EQ(r.start, c.begin);
        }
    }
}

TEST(OtpModelTooltip, FieldsShowTheirBitsAndUnreadWordsShowDashes)
{
    FuseWordFieldInfo life;
    life.name = "LIFE_CYCLE";
    life.offset = "0,28";
    life.width = 4;
    FuseWordFieldInfo high;
    high.name = "HIGH";
    high.offset = "30";
    high.width = 4;
    // The text shows the bits at the first offset, highest first: bits 0 to 3 of 0x3000000a are
    // 1010, and the 3 at offset 28 does not appear. HIGH would cover bits 30 to 33; bits 30 and 31
    // are set and the two missing ones read 0, which gives 0011.
    EXPECT_EQ(fieldBits(0x3000000a, life), "1010");
    EXPECT_EQ(fieldBits(0xc0000000, high), "0011");  // bits past 31 read 0

    const QString tip = readTableItemTooltip(5, 0x0000000a, {life});
    // Unlike the log line for word 0, the binary text starts with bit 31, in fours with a blank
    // before each, the first included.
    EXPECT_TRUE(tip.startsWith("<div>Word Index: <font color=\"#ffffff\">5</font></div><div>Hex: <font color=\"#ffffff\">"
                               "0x0000000a</font></div><div style='white-space:pre'>Binary: <font color=\"#ffffff\">"
                               " 0000 0000 0000 0000 0000 0000 0000 1010</font></div>"));
    EXPECT_TRUE(tip.contains("<tr><td style='text-align:left; padding-right:10px;'>LIFE_CYCLE</td>"
                             "<td style='text-align:left; padding-right:10px;'>0,28</td>"
                             "<td style='text-align:left; padding-right:10px;'>4</td>"
                             "<td style='text-align:left; padding-right:10px;'>(1010)</td></tr>\n"));
    EXPECT_TRUE(tip.contains("<th style='text-align:left; padding-right:10px;'>Field</th>"));

    // A word without a value shows dashes for its hex, its binary and its fields alike, so it
    // cannot be mistaken for a word that reads 0.
    const QString unread = readTableItemTooltip(5, std::nullopt, {life});
    EXPECT_TRUE(unread.contains("Hex: <font color=\"#ffffff\">0x--</font>"));
    EXPECT_TRUE(unread.contains("Binary: <font color=\"#ffffff\">--</font>"));
    EXPECT_TRUE(unread.contains(">--</td></tr>"));
    // A word with no fields gets no table, not even the header row.
    EXPECT_FALSE(readTableItemTooltip(5, 1, {}).contains("<table"));
}

// The tip's names are the window's language, like every other text of the tab.
TEST(OtpModelTooltip, NamesReadInTheWindowsLanguage)
{
    AppTranslation::apply(new QTranslator(qApp), new QTranslator(qApp), AppTranslation::chinese);
    FuseWordFieldInfo life;
    life.name = "LIFE_CYCLE";
    life.offset = "0";
    life.width = 4;
    const QString tip = readTableItemTooltip(5, 0x0000000a, {life});
    // The tip is already built, so the translators can go before the checks. They are installed
    // for the whole application, and the other tests in this program expect English texts.
    kvntest::removeTranslators();
    // The angle brackets tie a header name to a complete table cell, so the same letters elsewhere
    // in the tip do not count.
    for (const char *english : {"Word Index", "Hex:", "Binary", ">Field<", ">Offset<", ">Width<", ">Value<"})
        EXPECT_FALSE(tip.contains(QLatin1String(english))) << english << "\n" << tip.toStdString();
    // The literals are UTF-8, and QLatin1String would turn each of their bytes into a character of
    // its own, so they are converted with fromUtf8.
    for (const char *chinese : {"字索引：", "十六进制：", "二进制：", ">字段<", ">偏移<", ">宽度<", ">值<"})
        EXPECT_TRUE(tip.contains(QString::fromUtf8(chinese))) << chinese << "\n" << tip.toStdString();
}
