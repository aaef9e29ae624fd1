// Configuration words from bit fields: the delivered database's flash and
// eMMC sections at their defaults and with changed fields, and the faults a
// database entry or a typed number can bring.
#include "commoninfo.h"
#include "memoryconfigwords.h"
#include "settingconfig.h"
#include "tempappfolder.h"

#include <gtest/gtest.h>

namespace {

// Loads the database anew for each test from the temporary application folder that the base class
// provides.
class DeliveredConfigurations : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        info.parseExcludeSocList(QByteArray());
        info.parseCommonInfo();
    }
    // The reference points into info and is good as long as the fixture lives. An unknown name is
    // recorded as a failure, but the test goes on with the empty entry, since a fatal assertion
    // cannot be used in a function that returns a value.
    const CommonSocInfo &soc(const QString &name) const
    {
        for (const CommonSocInfo &s : info.socInfoList) {
            if (s.name == name)
                return s;
        }
        ADD_FAILURE() << "no entry " << name.toStdString();
        return info.emptySocInfo;
    }
    // The default fields with one field's value replaced.
    static QList<MemoryConfigFieldValue> withField(const MemoryConfigInfo &config, int option, int minBit,
                                                   int64_t value)
    {
        // A field is found by its word and its lowest bit. If none matches, the defaults come back
        // unchanged.
        QList<MemoryConfigFieldValue> fields = MemoryConfigWords::defaultFieldValues(config);
        for (MemoryConfigFieldValue &field : fields) {
            if (field.optionIndex == option && field.minBit == minBit)
                field.value = value;
        }
        return fields;
    }

    // Must stay declared before info, which is given its address, so that it is constructed first
    // and destroyed last.
    SettingConfig settings{appFolder.path()};
    CommonInfo info{&settings};
};

TEST_F(DeliveredConfigurations, DefaultsGiveTheWorkedExamples)
{
    // The low digit of word 0 is not a field value but the number of later words that are not
    // zero. Here only word 1 is set, to 7, so 0xfcf90000 becomes 0xfcf90001.
    const MemoryConfigInfo &flash = soc("KVN7A00/KVN7B00").flashConfig;
    QStringList messages;
    EXPECT_EQ(MemoryConfigWords::build(flash, MemoryConfigWords::defaultFieldValues(flash), &messages),
              "0xfcf90001,0x00000007,0x00000000,0x00000000");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // The same rule gives the last digit of 0xeccf9001, as 0x00000011 is the one further word.
    const MemoryConfigInfo &emmc = soc("KVN8A00").emmcConfig;
    EXPECT_EQ(MemoryConfigWords::build(emmc, MemoryConfigWords::defaultFieldValues(emmc), &messages),
              "0xeccf9001,0x00000011");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DeliveredConfigurations, HiddenFieldIsNotWrittenAndInputsComeLast)
{
    // The order matters to the builder, where a later write into the same bits replaces an earlier
    // one.
    const QList<MemoryConfigFieldValue> fields =
        MemoryConfigWords::defaultFieldValues(soc("KVN7A00/KVN7B00").flashConfig);
    for (const MemoryConfigFieldValue &field : fields)
        EXPECT_NE(field.optionIndex, 3) << "the flash-size field of word 3 is hidden";
    ASSERT_FALSE(fields.isEmpty());
    EXPECT_EQ(fields.first().minBit, 16);                                    // the fixed 0xfcf9
    EXPECT_EQ(fields.last().minBit, 8);                                      // dummy cycles, the one input
    EXPECT_EQ(fields.last().value, 0);                                       // empty, hint "auto", 0
}

// The value goes into bits 8..15 of word 1, whose default content is 7. The words are the whole
// expected text, also when the value is refused.
struct DummyCyclesCase {
    const char *name;
    int64_t value;
    const char *words;
    bool refused;
};

class DummyCycles : public DeliveredConfigurations, public ::testing::WithParamInterface<DummyCyclesCase>
{
};

TEST_P(DummyCycles, EightBitField)
{
    // A value of 8 moved up by eight bits is 0x800, which with the default 7 gives 0x00000807. The
    // widest value, 255, gives 0x0000ff07. 300 is 0x12c and needs nine bits; it is refused as a
    // whole, not cut to 0x2c, and so is -1. The word then keeps its 7, and the count in word 0
    // stays 1.
    const DummyCyclesCase &c = GetParam();
    const MemoryConfigInfo &flash = soc("KVN7A00/KVN7B00").flashConfig;
    QStringList messages;
    EXPECT_EQ(MemoryConfigWords::build(flash, withField(flash, 1, 8, c.value), &messages), c.words);
    if (c.refused) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages.first(), QStringLiteral("Value's bit is greater than setting! option index: 1 "
                                                   "minBit: 8 maxBit: 15 value: %1")
                                        .arg(c.value));
    } else {
        EXPECT_TRUE(messages.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, DummyCycles,
    ::testing::Values(DummyCyclesCase{"Eight", 8, "0xfcf90001,0x00000807,0x00000000,0x00000000", false},
                      DummyCyclesCase{"Widest", 255, "0xfcf90001,0x0000ff07,0x00000000,0x00000000", false},
                      DummyCyclesCase{"TooWide", 300, "0xfcf90001,0x00000007,0x00000000,0x00000000", true},
                      DummyCyclesCase{"Negative", -1, "0xfcf90001,0x00000007,0x00000000,0x00000000", true}),
    [](const ::testing::TestParamInfo<DummyCyclesCase> &info) { return std::string(info.param.name); });

// A small configuration written field by field.
MemoryConfigInfo twoWordConfig(int optionCount = 3)
{
    // Makes optionCount words of 32 bits, three unless told otherwise, with no fixed fields, so
    // that a bit in the result comes from a test's own values or from the count.
    MemoryConfigInfo config;
    config.optionCount = optionCount;
    for (uint32_t index = 0; index < uint32_t(optionCount); ++index) {
        MemoryConfigOption option;
        option.index = index;
        option.bits = 32;
        config.options << option;
    }
    return config;
}

TEST(MemoryConfigWordsTest, CountNibbleCountsNonZeroWordsAfterTheFirst)
{
    // With no word set the count is 0, so word 0 stays zero as well.
    const MemoryConfigInfo config = twoWordConfig();
    EXPECT_EQ(MemoryConfigWords::build(config, {}), "0x00000000,0x00000000,0x00000000");
    // Only word 2 set: the count is 1, not 2.
    EXPECT_EQ(MemoryConfigWords::build(config, {{2, 0, 3, 5}}), "0x00000001,0x00000000,0x00000005");
    // Two later words are set, so the count is 2. Bit 31 alone gives 0x80000000, and a 1 in bits
    // 4..7 gives 0x10.
    EXPECT_EQ(MemoryConfigWords::build(config, {{1, 31, 31, 1}, {2, 4, 7, 1}}),
              "0x00000002,0x80000000,0x00000010");
    // A later write into the same field replaces all of its bits.
    EXPECT_EQ(MemoryConfigWords::build(config, {{0, 8, 15, 0xff}, {0, 8, 15, 0x1}}), "0x00000100,0x00000000,0x00000000");
}

TEST(MemoryConfigWordsTest, OptionCountGivesTheNumberOfWords)
{
    // The value 0xeccf fills the upper half of word 0. The count below it is 0 because word 1 is
    // empty.
    EXPECT_EQ(MemoryConfigWords::build(twoWordConfig(2), {{0, 16, 31, 0xeccf}}), "0xeccf0000,0x00000000");
}

// A field that does not fit the two-word configuration, with the exact line it must produce.
struct BrokenFieldCase {
    const char *name;
    MemoryConfigFieldValue field;
    const char *message;
};

class BrokenField : public ::testing::TestWithParam<BrokenFieldCase>
{
};

TEST_P(BrokenField, IsSkippedWithALineAndWritesNothing)
{
    const BrokenFieldCase &c = GetParam();
    QStringList messages;
    // A valid field follows the broken one to show that building goes on: it sets bit 0 of word 1,
    // which also makes the count 1. Any other set bit would have come from the broken field.
    EXPECT_EQ(MemoryConfigWords::build(twoWordConfig(2), {c.field, {1, 0, 0, 1}}, &messages), "0x00000001,0x00000001");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), QString::fromLatin1(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenField,
    ::testing::Values(
        BrokenFieldCase{"IndexAtCount", {2, 0, 3, 1}, "Option index 2 is out of the option count 2, field skipped!"},
        BrokenFieldCase{"NegativeIndex", {-1, 0, 3, 1}, "Option index -1 is out of the option count 2, field skipped!"},
        BrokenFieldCase{"BeyondTheWord", {1, 30, 33, 1},
                        "Field bits 30..33 are outside the 32 bits of option index 1, field skipped!"},
        BrokenFieldCase{"Reversed", {1, 5, 4, 1},
                        "Field bits 5..4 are outside the 32 bits of option index 1, field skipped!"}),
    [](const ::testing::TestParamInfo<BrokenFieldCase> &info) { return std::string(info.param.name); });

TEST(MemoryConfigWordsTest, OptionOutsideTheCountIsSkipped)
{
    MemoryConfigInfo config = twoWordConfig(3);
    config.optionCount = 2;  // options 0, 1 and 2
    // The constructor already checks the options against the count, before a field is set. Its
    // line ends in "skipped!" where the one for a field ends in "field skipped!".
    MemoryConfigWords words(config);
    EXPECT_EQ(words.words().size(), 2);
    EXPECT_EQ(words.messages(), QStringList{"Option index 2 is out of the option count 2, skipped!"});
}

TEST(MemoryConfigWordsTest, OversizedOptionCountStopsAtSixteenWords)
{
    MemoryConfigInfo config;
    // The count comes from the database, so it is capped before it can decide how much is
    // allocated. One message stands for the whole cut, not one for each word left out.
    config.optionCount = 1000000;
    MemoryConfigWords words(config);
    EXPECT_EQ(words.words().size(), 16);
    EXPECT_EQ(words.messages().size(), 1);
}

TEST(MemoryConfigWordsTest, WordZeroWithoutAnOptionTakesNoCount)
{
    MemoryConfigInfo config;
    config.optionCount = 2;
    MemoryConfigOption second;
    // Index 0 gets no option, so word 0 has no bits. Its text is a bare "0x", and the count that
    // word 1 would cause has no place to go. Word 1 has 8 bits and is therefore written with two
    // digits.
    second.index = 1;
    second.bits = 8;
    config.options << second;
    EXPECT_EQ(MemoryConfigWords::build(config, {{1, 0, 7, 0x5a}}), "0x,0x5a");
}

TEST(MemoryConfigWordsTest, FieldValuesFromTheirTexts)
{
    // A typed number wins over the default, and a lone "-" counts as 0. A negative number is
    // passed on as it is; refusing it is left to the builder. For an empty text the third argument
    // is used only if there is a hint, so 12 comes back with "auto" and 0 without it.
    EXPECT_EQ(MemoryConfigWords::inputFieldValue("8", "auto", "0"), 8);
    EXPECT_EQ(MemoryConfigWords::inputFieldValue("-", "auto", "0"), 0);
    EXPECT_EQ(MemoryConfigWords::inputFieldValue("-3", "", ""), -3);
    EXPECT_EQ(MemoryConfigWords::inputFieldValue("", "auto", "12"), 12);
    EXPECT_EQ(MemoryConfigWords::inputFieldValue("", "", "12"), 0);  // no hint: 0
    EXPECT_EQ(MemoryConfigWords::fixedFieldValue("0xfcf9"), 0xfcf9);
    // Read as hexadecimal without the 0x prefix too.
    EXPECT_EQ(MemoryConfigWords::fixedFieldValue("eccf9"), 0xeccf9);
    MemoryConfigOptionParam param;
    // Without items there is nothing to choose, and the null string says so.
    EXPECT_TRUE(MemoryConfigWords::initialItem(param).isNull());
    param.items.insert("2", {"b", ""});
    param.items.insert("10", {"a", ""});
    EXPECT_EQ(MemoryConfigWords::initialItem(param), "10");  // key order is text order
    param.defaultItem = "2";
    EXPECT_EQ(MemoryConfigWords::initialItem(param), "2");
    // A default that names no existing item is ignored, and the first key, "10", is taken as if no
    // default were set.
    param.defaultItem = "7";
    EXPECT_EQ(MemoryConfigWords::initialItem(param), "10");
}

}  // namespace
