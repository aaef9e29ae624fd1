// The placeholder flash configuration block that the build puts beside both
// builds of the programming tool: read back through the SoC database, field
// by field, for every SoC that sends it before the engineer's words.

#include "commoninfo.h"
#include "imagecommandlist.h"
#include "settingconfig.h"
#include "testfiles.h"

#include <QMap>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The item each select field of the flash option words must hold: the most
// cautious one, which any serial NOR flash follows. The frequency field is
// not named here: it must hold the lowest frequency item the SoC offers.
const QMap<QString, QString> kCautiousItem = {
    {"Flash Probe Type", "SFDP SDR"},
    {"Command Pads after Power-on Reset", "SPI"},
    {"Command Pads after Configuring FLASH", "SPI"},
    {"Quad Enable Sequence", "Not needed"},
    {"Misc", "Not used"},
    {"IO voltage", "3V"},
    {"Pin group", "1st group"},
    {"Connection selection", "CA_CS0"},
    {"Flash Size Option", "4MB"},
};
const QString kFrequency = QStringLiteral("Frequency option");

uint32_t wordAt(const QByteArray &block, int index)
{
    uint32_t word = 0;
    for (int b = 3; b >= 0; --b)
        word = (word << 8) | uint8_t(block.at(4 * index + b));
    return word;
}

uint32_t fieldMask(const MemoryConfigOptionParam &param)
{
    const int width = param.maxBit - param.minBit + 1;
    return (width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u) << param.minBit;
}

// The value a field of the block must hold, or a failure naming the field.
uint32_t expectedValue(const MemoryConfigOptionParam &param)
{
    switch (param.type) {
    case ConfigParamValue:
        return param.text.toUInt(nullptr, 16);
    case ConfigParamInput:
        return param.placeholderValue.toUInt();  // "auto"
    case ConfigParamSelect: {
        QList<uint32_t> values;
        for (const QString &key : param.items.keys())
            values << key.toUInt();
        if (param.name == kFrequency)
            return *std::min_element(values.begin(), values.end());
        for (auto it = param.items.cbegin(); it != param.items.cend(); ++it) {
            if (kCautiousItem.contains(param.name) && it.value().first == kCautiousItem.value(param.name))
                return it.key().toUInt();
        }
        ADD_FAILURE() << "no cautious item chosen for the field " << param.name.toStdString();
        return 0;
    }
    default:
        ADD_FAILURE() << "unknown field type of " << param.name.toStdString();
        return 0;
    }
}

class PlaceholderConfigFile : public ::testing::TestWithParam<const char *>
{
};

TEST_P(PlaceholderConfigFile, IsATaggedBlockOfTheMostCautiousOptions)
{
    const QByteArray block = kvntest::readFile(QStringLiteral(KVN_APP_DIR) + "/" + GetParam());
    ASSERT_EQ(block.size(), 256);
    EXPECT_EQ(block.mid(16), QByteArray(256 - 16, '\0'));  // nothing behind the four words
    const uint32_t first = wordAt(block, 0);
    EXPECT_EQ(first >> 16, 0xFCF9u);
    // The count names the words up to the last one that is not 0.
    int lastNonZero = 0;
    for (int i = 1; i < 4; ++i) {
        if (wordAt(block, i) != 0)
            lastNonZero = i;
    }
    EXPECT_EQ(first & 0xFFFFu, uint32_t(lastNonZero));

    CommonInfo database(SettingConfig::instance());
    database.parseCommonInfo();
    QStringList checked;
    for (const CommonSocInfo &soc : database.socInfoList) {
        if (!ImageCommandList::isTrueSetting(soc.baseInfo.value(QStringLiteral("loadDummyCfgBin"))))
            continue;
        checked << soc.name;
        SCOPED_TRACE(soc.name.toStdString());
        ASSERT_EQ(soc.flashConfig.optionCount, 4);
        QVector<uint32_t> covered(4, 0);
        covered[0] = 0xFFFFu;  // the count
        for (const MemoryConfigOption &option : soc.flashConfig.options) {
            for (const MemoryConfigOptionParam &param : option.params) {
                const uint32_t mask = fieldMask(param);
                covered[int(option.index)] |= mask;
                EXPECT_EQ((wordAt(block, int(option.index)) & mask) >> param.minBit, expectedValue(param))
                    << "word " << option.index << " field " << param.name.toStdString();
            }
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(wordAt(block, i) & ~covered[i], 0u) << "bits of word " << i << " that no field names";
    }
    EXPECT_TRUE(checked.contains("KVN7A00/KVN7B00")) << checked.join(", ").toStdString();
    EXPECT_TRUE(checked.contains("KVN5A00")) << checked.join(", ").toStdString();
}

// The develop build and the production build beside it in tools/ both send it.
INSTANTIATE_TEST_SUITE_P(BothBuilds, PlaceholderConfigFile, ::testing::Values("dummy_cfg.bin", "tools/dummy_cfg.bin"),
                         [](const auto &info) { return std::string(info.index == 0 ? "Develop" : "Production"); });

}  // namespace
