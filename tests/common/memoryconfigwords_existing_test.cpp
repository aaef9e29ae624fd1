// The word builder started from words that already hold bits (found in an
// image or loaded from the setting file), and a field's value read back.

#include "memoryconfigwords.h"

#include "utils.h"

#include <gtest/gtest.h>

namespace {

// Word 0 has a fixed tag in bits 16..31 and word 1 has no fields of its own.
MemoryConfigInfo twoWords()
{
    MemoryConfigOptionParam tag;
    tag.type = ConfigParamValue;
    tag.minBit = 16;
    tag.maxBit = 31;
    tag.text = "0xfcf9";
    MemoryConfigOption first;
    first.index = 0;
    first.bits = 32;
    first.params = {tag};
    MemoryConfigOption second;
    second.index = 1;
    second.bits = 32;
    MemoryConfigInfo config;
    config.optionCount = 2;
    config.options = {first, second};
    return config;
}

TEST(MemoryConfigWordsExisting, FieldsChangeOnlyTheirBitsOfExistingWords)
{
    // Setting bits 0..3 of word 1 to 3 turns 0x507 into 0x503 and leaves the 5 in bits 8..11
    // alone. The low digit of word 0 stays 1, because one word after it is not zero.
    const QVector<QBitArray> words = {Utils::converHexStr2Binary("0xfcf90001"), Utils::converHexStr2Binary("0x00000507")};
    MemoryConfigWords builder(twoWords(), words);
    EXPECT_TRUE(builder.setField({1, 0, 3, 3}));
    EXPECT_EQ(builder.wordsText(), "0xfcf90001,0x00000503");
}

TEST(MemoryConfigWordsExisting, ShortWordsAreWidenedAndTooManyAreCut)
{
    // Even an empty bit array is filled up to the 32 bits its option asks for.
    MemoryConfigWords narrow(twoWords(), {Utils::converHexStr2Binary("0x1"), QBitArray()});
    EXPECT_EQ(narrow.words().at(0).size(), 32);
    EXPECT_EQ(narrow.words().at(1).size(), 32);

    // The configuration has only two options, so the length of the result here comes from the
    // words handed in, cut at MaxWordCount with a message.
    QVector<QBitArray> many(MemoryConfigWords::MaxWordCount + 2, QBitArray(32));
    MemoryConfigWords cut(twoWords(), many);
    EXPECT_EQ(cut.words().size(), MemoryConfigWords::MaxWordCount);
    EXPECT_FALSE(cut.messages().isEmpty());
}

TEST(MemoryConfigWordsExisting, FieldValueReadsTheBitsOrNothingOutsideTheWord)
{
    // Both bounds are inclusive: in 0xa57, bits 0..3 are 7, 4..7 are 5 and 8..15 are 0x0a. Bit 32
    // lies one past the end, 5..4 is reversed and an empty word has no bit 0, so these give no
    // value, not a 0 that could pass for a real one.
    const QBitArray word = Utils::converHexStr2Binary("0x00000a57");
    EXPECT_EQ(MemoryConfigWords::fieldValue(word, 0, 3), 7);
    EXPECT_EQ(MemoryConfigWords::fieldValue(word, 4, 7), 5);
    EXPECT_EQ(MemoryConfigWords::fieldValue(word, 8, 15), 0xa);
    EXPECT_EQ(MemoryConfigWords::fieldValue(word, 0, 31), 0xa57);
    EXPECT_EQ(MemoryConfigWords::fieldValue(word, 28, 32), std::nullopt);
    EXPECT_EQ(MemoryConfigWords::fieldValue(word, 5, 4), std::nullopt);
    EXPECT_EQ(MemoryConfigWords::fieldValue(QBitArray(), 0, 0), std::nullopt);
}

}  // namespace
