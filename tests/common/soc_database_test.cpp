// The delivered SoC database as the programming tools read it.
#include "commoninfo.h"
#include "settingconfig.h"
#include "tempappfolder.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Loads the delivered SoC database through CommonInfo and compares what comes out with literal
// expectations. GoogleTest builds a new fixture for each test, so every test starts from its own
// parse done in SetUp. Tests then read info.socInfoList, either by position, where document order
// matters, or through soc() by name. Entry 0 has neither configuration words nor a fuse map, which
// is why the detailed loops start at 1. The free helpers below turn parsed structures into text or
// find one field in them, so expected values can stay in short tables.
class DeliveredDatabase : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        // The exclusion list goes in before the entries are parsed, the same order the exclusion
        // test uses.
        info.parseExcludeSocList(QByteArray());  // the delivered list is empty
        info.parseCommonInfo();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so at(1) and the loops
        // over the list don't run on a list of the wrong length.
        ASSERT_EQ(info.socInfoList.size(), 9);
    }

    // Matches the full name, so "KVN7A00" alone doesn't find "KVN7A00/KVN7B00". An unknown name
    // records a failure without stopping the test and yields the empty entry, so callers still
    // have to check sizes before indexing. The reference points into info and must not outlive a
    // new parse.
    const CommonSocInfo &soc(const QString &name) const
    {
        for (const CommonSocInfo &s : info.socInfoList) {
            if (s.name == name)
                return s;
        }
        ADD_FAILURE() << "no entry " << name.toStdString();
        return info.emptySocInfo;
    }

    // Declared before info, which receives its address: members are built in declaration order and
    // destroyed in reverse.
    SettingConfig settings{appFolder.path()};
    CommonInfo info{&settings};
};

// Gives one string per item, such as "XPI0 NOR=0x10000 erasable", so a single list comparison
// checks names, values, erasability, count and order together.
QStringList memoryViewText(const CommonSocInfo &soc)
{
    QStringList out;
    for (const MemoryViewItemInfo &m : soc.memoryView)
        out << m.name + "=" + m.value + (m.erasable ? " erasable" : "");
    return out;
}

QStringList memoriesText(const MemoryInfo &memories)
{
    QStringList out;
    // The type is filled in by its own call, then the four strings replace %2 to %5 in one pass,
    // so a percent sign inside a value is not taken for a placeholder. Empty parts keep their
    // marker: no sector index leaves a trailing "#", no address leaves "@ ".
    for (const MemoryItemInfo &m : memories)
        out << QString("%1 %2=%3 @%4 #%5").arg(m.type).arg(m.name, m.value, m.address, m.sectorIndex);
    return out;
}

// Selects the word by its stored index, not its list position, and returns the first parameter
// with that name. The pointer refers into config, and null means not found, so tests assert on it
// before reading through it.
const MemoryConfigOptionParam *findParam(const MemoryConfigInfo &config, uint32_t word, const QString &name)
{
    for (const MemoryConfigOption &o : config.options) {
        if (o.index != word)
            continue;
        for (const MemoryConfigOptionParam &p : o.params) {
            if (p.name == name)
                return &p;
        }
    }
    return nullptr;
}

const FuseWordFieldInfo *findField(const CommonSocInfo &soc, int word, const QString &name)
{
    for (const FuseWordInfo &w : soc.fuseMap) {
        if (w.index != word)
            continue;
        for (const FuseWordFieldInfo &f : w.fields) {
            if (f.name == name)
                return &f;
        }
    }
    return nullptr;
}

// Expected memoryViewText() output with both XPI NOR entries; kXpi1 is the same list without XPI1
// NOR.
const QStringList kXpi2 = {"ILM=0x0", "DLM=0x1", "XPI0 NOR=0x10000 erasable", "XPI1 NOR=0x10001 erasable", "OTP=0x20000"};
const QStringList kXpi1 = {"ILM=0x0", "DLM=0x1", "XPI0 NOR=0x10000 erasable", "OTP=0x20000"};
const QStringList kFlash2 = {"0 XPI0 NOR=0x10000 @0x80000000 #", "0 XPI1 NOR=0x10001 @0x90000000 #"};
const QStringList kFlash1 = {"0 XPI0 NOR=0x10000 @0x80000000 #"};

// One expected database entry. The two lists hold text in the form made by memoryViewText() and
// memoriesText().
struct SocRow {
    const char *name;
    uint32_t pid;
    const char *minRevision;
    bool internal;
    const char *loadDummyCfgBin;  // nullptr: no baseInfo
    QStringList memoryView;
    QStringList flashMemory;
};

}  // namespace

TEST_F(DeliveredDatabase, EntriesInDocumentOrderWithTheirIdentifiersAndMemories)
{
    // Rows are compared by position, so a new database entry needs its row at the same place, and
    // the count in SetUp has to follow.
    const QList<SocRow> rows = {
        {"OnlyOTP", 0x0000, "0.0.0", true, nullptr, {"OTP=0x20000"}, {}},
        {"KVN7A00/KVN7B00", 0x0001, "1.1.0", false, "true", kXpi2, kFlash2},
        {"KVN5A00", 0x0002, "0.0.0", false, "true", kXpi2, kFlash2},
        {"KVN5B00", 0x0003, "0.0.0", false, "false", kXpi1, kFlash1},
        {"KVN8A00", 0x0004, "0.0.0", false, "false",
         kXpi1 + QStringList{"SDXC0=0x30000 erasable", "SDXC1=0x30001 erasable"}, kFlash1},
        {"KVN3A00", 0x0005, "0.0.0", false, "false", kXpi1, kFlash1},
        {"KVN9A00", 0x0006, "0.0.0", false, "false", kXpi1, kFlash1},
        {"KVN9B00", 0x0007, "0.0.0", false, "false", kXpi1, kFlash1},
        {"KVN3B00", 0x0008, "0.0.0", false, "false", kXpi1, kFlash1},
    };
    ASSERT_EQ(info.socInfoList.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const SocRow &row = rows.at(i);
        const CommonSocInfo &s = info.socInfoList.at(i);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(s.name, row.name);
        EXPECT_EQ(s.vid, 0x5A17u);
        EXPECT_EQ(s.pid, row.pid);
        EXPECT_EQ(s.minSocRevision, row.minRevision);
        EXPECT_EQ(s.isInternal, row.internal);
        // A null expectation demands a wholly empty baseInfo. This differs from "false", which
        // must be present as that text.
        if (row.loadDummyCfgBin)
            EXPECT_EQ(s.baseInfo.value("loadDummyCfgBin").toString(), row.loadDummyCfgBin);
        else
            EXPECT_TRUE(s.baseInfo.isEmpty());
        EXPECT_EQ(memoryViewText(s), row.memoryView);
        EXPECT_EQ(memoriesText(s.flashMemory), row.flashMemory);
        // The OTP memory is found by its view name.
        const bool hasOtp = std::any_of(s.memoryView.cbegin(), s.memoryView.cend(), [](const MemoryViewItemInfo &m) {
            // The list comparison above already requires the text "OTP", so this check ties the
            // constant used for lookups to the name in the data.
            return m.name == CommonInfo::MEMORYVIEW_OTP_KEY_NAME && m.value == "0x20000";
        });
        EXPECT_TRUE(hasOtp);
        // Only the first row, OnlyOTP, lacks configuration words and fuses; the others need four
        // option words and fuse words 0 to 127.
        const bool full = i > 0;
        EXPECT_EQ(s.flashConfig.optionCount, full ? 4 : 0);
        EXPECT_EQ(s.fuseMap.size(), full ? 128 : 0);
    }
    EXPECT_EQ(memoriesText(soc("KVN8A00").emmcMemory),
              QStringList({"1 SDXC0=0x30000 @ #0x8", "1 SDXC1=0x30001 @ #0x8"}));
}

TEST_F(DeliveredDatabase, FlashConfigurationWords)
{
    for (int i = 1; i < info.socInfoList.size(); ++i) {
        const CommonSocInfo &s = info.socInfoList.at(i);
        SCOPED_TRACE(s.name.toStdString());
        const MemoryConfigInfo &config = s.flashConfig;
        EXPECT_EQ(config.name, "Flash Configure Words");
        // Fatal because the code below indexes words 0 to 3 directly.
        ASSERT_EQ(config.options.size(), 4);
        for (int w = 0; w < 4; ++w) {
            EXPECT_EQ(config.options.at(w).index, uint32_t(w));
            EXPECT_EQ(config.options.at(w).bits, 32u);
        }
        // Word 0 is the fixed tag: a value field with no items.
        ASSERT_EQ(config.options.at(0).params.size(), 1);
        const MemoryConfigOptionParam &tag = config.options.at(0).params.at(0);
        EXPECT_EQ(tag.type, ConfigParamValue);
        // Four hex digits are 16 bits, exactly the width of bits 16 to 31.
        EXPECT_EQ(tag.text, "0xfcf9");
        EXPECT_EQ(tag.minBit, 16);
        EXPECT_EQ(tag.maxBit, 31);
        EXPECT_TRUE(tag.items.isEmpty());

        const MemoryConfigOptionParam *probe = findParam(config, 1, "Flash Probe Type");
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->type, ConfigParamSelect);
        // The keys are strings and come back in text order, hence "10" between "1" and "2".
        EXPECT_EQ(probe->items.keys(), QStringList({"0", "1", "10", "2", "3", "4", "5", "6", "8"}));
        // This flag also decides the number of pin groups further down. It names a different set
        // from slowDefaults: KVN9A00 is only in this one, KVN3A00 only in the other.
        const bool hyperBus = s.name == "KVN9A00" || s.name == "KVN9B00" || s.name == "KVN3B00";
        EXPECT_EQ(probe->items.value("4").first, hyperBus ? "HyperBus 1V8" : "HyperFLASH 1.8V");
        EXPECT_EQ(probe->items.value("5").first, hyperBus ? "HyperBus 3V0" : "HyperFLASH 3V");
        EXPECT_EQ(probe->desc, "Flash Probe Type");  // no desc attribute: the name

        const MemoryConfigOptionParam *dummy = findParam(config, 1, "Dummy Cycles");
        ASSERT_NE(dummy, nullptr);
        EXPECT_EQ(dummy->type, ConfigParamInput);
        EXPECT_EQ(dummy->placeholder, "auto");
        EXPECT_EQ(dummy->placeholderValue, "0");
        EXPECT_EQ(dummy->minBit, 8);
        EXPECT_EQ(dummy->maxBit, 15);

        const bool slowDefaults = s.name == "KVN3A00" || s.name == "KVN9B00" || s.name == "KVN3B00";
        const MemoryConfigOptionParam *freq = findParam(config, 1, "Frequency option");
        ASSERT_NE(freq, nullptr);
        EXPECT_EQ(freq->defaultItem, slowDefaults ? "5" : "7");
        EXPECT_EQ(freq->items.size(), 8);
        // A default that is not among the item keys would select nothing.
        EXPECT_TRUE(freq->items.contains(freq->defaultItem));

        const MemoryConfigOptionParam *pins = findParam(config, 2, "Pin group");
        ASSERT_NE(pins, nullptr);
        EXPECT_EQ(pins->defaultItem, slowDefaults ? "1" : "");
        EXPECT_EQ(pins->items.size(), hyperBus ? 3 : 2);

        // KVN8A00 shares the PORTA naming and the five connections with the hyperBus entries, but
        // keeps their alternatives for probe names and pin groups.
        const bool ports = hyperBus || s.name == "KVN8A00";
        const MemoryConfigOptionParam *conn = findParam(config, 2, "Connection selection");
        ASSERT_NE(conn, nullptr);
        EXPECT_EQ(conn->items.value("0").first, ports ? "PORTA_CS0" : "CA_CS0");
        EXPECT_EQ(conn->items.size(), ports ? 5 : 3);

        const MemoryConfigOptionParam *size = findParam(config, 3, "Flash Size Option");
        ASSERT_NE(size, nullptr);
        EXPECT_TRUE(size->hide);
        EXPECT_EQ(size->minBit, 0);
        EXPECT_EQ(size->maxBit, 7);

        // Every field fits its word and no two fields of a word overlap.
        for (const MemoryConfigOption &o : config.options) {
            // Collects the bits taken so far in this word; it restarts for every word because
            // fields of different words may use the same positions.
            uint32_t used = 0;
            for (const MemoryConfigOptionParam &p : o.params) {
                // These three limits are fatal since the shifts below are only defined for bit
                // numbers in range.
                ASSERT_LE(0, p.minBit);
                ASSERT_LE(p.minBit, p.maxBit);
                ASSERT_LT(p.maxBit, 32);
                // Sets bits minBit to maxBit: 8 to 15 gives 0x10000 - 0x100 = 0xFF00. The 64-bit
                // arithmetic is needed for maxBit 31, where the shift is by 32, which a 32-bit
                // type can't do.
                const uint32_t mask = uint32_t((uint64_t(1) << (p.maxBit + 1)) - (uint64_t(1) << p.minBit));
                EXPECT_EQ(used & mask, 0u) << p.name.toStdString();
                used |= mask;
            }
        }
    }
}

TEST_F(DeliveredDatabase, EmmcConfigurationWordsOfTheEmmcSoc)
{
    const MemoryConfigInfo &config = soc("KVN8A00").emmcConfig;
    EXPECT_EQ(config.name, "EMMC Configure Words");
    EXPECT_EQ(config.optionCount, 2);
    // Also stops the test when soc() returned the empty entry, before at(0) is reached.
    ASSERT_EQ(config.options.size(), 2);
    const MemoryConfigOptionParam &tag = config.options.at(0).params.at(0);
    EXPECT_EQ(tag.type, ConfigParamValue);
    // Five hex digits take 20 bits, so starting at bit 12 the tag reaches up to bit 31.
    EXPECT_EQ(tag.text, "0xeccf9");
    EXPECT_EQ(tag.minBit, 12);

    // An empty defaultItem means that no default is expected, and items is the number of choices.
    struct Row { const char *name; int minBit; int maxBit; const char *defaultItem; int items; };
    const Row rows[] = {{"Pin group", 28, 31, "", 2}, {"IO voltage", 8, 11, "", 2},
                        {"Data Pin Width", 4, 7, "1", 2}, {"Speed Mode", 0, 3, "1", 3}};
    for (const Row &row : rows) {
        const MemoryConfigOptionParam *p = findParam(config, 1, row.name);
        ASSERT_NE(p, nullptr) << row.name;
        EXPECT_EQ(p->minBit, row.minBit) << row.name;
        EXPECT_EQ(p->maxBit, row.maxBit) << row.name;
        EXPECT_EQ(p->defaultItem, row.defaultItem) << row.name;
        EXPECT_EQ(p->items.size(), row.items) << row.name;
    }
    // The lookup can't be null here, as the loop above has already asserted this name.
    EXPECT_EQ(findParam(config, 1, "Speed Mode")->items.value("2").first, "HS200");
    for (const CommonSocInfo &s : info.socInfoList) {
        if (s.name != "KVN8A00") {
            EXPECT_TRUE(s.emmcConfig.options.isEmpty()) << s.name.toStdString();
        }
    }
}

TEST_F(DeliveredDatabase, FuseMapGroupsAndNamedFields)
{
    // Word ranges include both ends and together cover 0 to 127 without gaps. The description is
    // not a unique key: TRIM and SW_INFO each appear for two separate ranges.
    struct Group { int first; int last; int type; const char *desc; };
    const Group groups[] = {
        {0, 3, FuseWordSecure, "SECURITY"}, {4, 7, FuseWordGeneral, "TRIM"}, {8, 11, FuseWordIdentify, "UID"},
        {12, 15, FuseWordSecret, "DKEY"}, {16, 19, FuseWordSecure, "FEATURE"}, {20, 23, FuseWordGeneral, "TRIM"},
        {24, 27, FuseWordGeneral, "BOOT"}, {28, 31, FuseWordGeneral, "SW_INFO"}, {32, 63, FuseWordSecret, "PATCH"},
        {64, 79, FuseWordGeneral, "SW_INFO"}, {80, 87, FuseWordIdentify, "SRK"}, {88, 91, FuseWordIdentify, "UUID"},
        {92, 95, FuseWordSecret, "SECRET"}, {96, 103, FuseWordSecret, "K0"}, {104, 111, FuseWordSecret, "K1"},
        {112, 119, FuseWordSecret, "MK"}, {120, 127, FuseWordSecret, "PK"}};
    for (int i = 1; i < info.socInfoList.size(); ++i) {
        const CommonSocInfo &s = info.socInfoList.at(i);
        SCOPED_TRACE(s.name.toStdString());
        for (const Group &g : groups) {
            for (int w = g.first; w <= g.last; ++w) {
                // Position and stored index must agree, otherwise the type and description checks
                // would look at the wrong word.
                ASSERT_EQ(s.fuseMap.at(w).index, w);
                EXPECT_EQ(s.fuseMap.at(w).type, g.type) << w;
                EXPECT_EQ(s.fuseMap.at(w).desc, g.desc) << w;
            }
        }
        // Field names have to be unique across the whole fuse map of an entry, not just within one
        // word.
        QSet<QString> names;
        for (const FuseWordInfo &w : s.fuseMap) {
            for (const FuseWordFieldInfo &f : w.fields) {
                EXPECT_FALSE(names.contains(f.name)) << f.name.toStdString();
                names.insert(f.name);
                // An offset can be a comma-separated list, and the first part is used here: "0,28"
                // gives 0, and with width 4 the field ends at bit 4.
                const int low = f.offset.split(',').first().toInt();
                EXPECT_LE(low + int(f.width), 32) << f.name.toStdString();
            }
        }
    }

    // The detailed field table is checked against KVN7A00/KVN7B00 only.
    const CommonSocInfo &first = info.socInfoList.at(1);
    struct FieldRow { int word; const char *name; const char *offset; uint32_t width; int type; QStringList items; };
    // Long values are split into 32-bit words, lowest bits first: SRK_HASH starts at word 80, so
    // bits 255:224 lie in word 80 + 224 / 32 = 87. Item keys are listed in text order, and an
    // empty list requires that the field has no items.
    const FieldRow rows[] = {
        {0, "HARD_LOCK", "0", 32, FuseFieldNone, {}},
        {1, "LIFE_CYCLE", "0,28", 4, FuseFieldSelect, {"1", "11", "15", "3", "7"}},
        {1, "PUBK_REVOKE", "8", 8, FuseFieldSelect, {"1", "2", "4", "8"}},
        {1, "JTAG_DISABLE", "16", 1, FuseFieldCheck, {}},
        {1, "DEBUG_DISABLE", "17", 1, FuseFieldCheck, {}},
        {3, "SW_VER", "0", 32, FuseFieldInput, {}},
        {24, "ENCRYPT_XIP", "12", 1, FuseFieldCheck, {}},
        {80, "SRK_HASH[31:0]", "0", 32, FuseFieldNone, {}},
        {87, "SRK_HASH[255:224]", "0", 32, FuseFieldNone, {}},
        {96, "EXIP0_KEK[31:0]", "0", 32, FuseFieldInput, {}},
        {99, "EXIP0_KEK[127:96]", "0", 32, FuseFieldInput, {}},
        {104, "EXIP1_KEK[31:0]", "0", 32, FuseFieldInput, {}},
        {107, "EXIP1_KEK[127:96]", "0", 32, FuseFieldInput, {}},
        {112, "MASTER_KEY[31:0]", "0", 32, FuseFieldInput, {}},
        {119, "MASTER_KEY[255:224]", "0", 32, FuseFieldInput, {}},
    };
    for (const FieldRow &row : rows) {
        const FuseWordFieldInfo *f = findField(first, row.word, row.name);
        ASSERT_NE(f, nullptr) << row.name;
        EXPECT_EQ(f->offset, row.offset) << row.name;
        EXPECT_EQ(f->width, row.width) << row.name;
        EXPECT_EQ(f->type, row.type) << row.name;
        EXPECT_EQ(f->items.keys(), row.items) << row.name;
    }
    EXPECT_EQ(findField(first, 1, "LIFE_CYCLE")->items.value("15"), "SCRIBE");
    EXPECT_EQ(findField(first, 24, "DRIVE_STRENGTH")->defaultValue, "0");
}

TEST_F(DeliveredDatabase, ExcludedEntriesAreLeftOut)
{
    // A second instance leaves the fixture's full list untouched while sharing its settings.
    CommonInfo other(&settings);
    other.parseExcludeSocList(QByteArray("KVN5A00, KVN5B00"));
    // The blank after the comma must not become part of the second name, or that entry would not
    // match.
    EXPECT_EQ(other.excludeSocList, QStringList({"KVN5A00", "KVN5B00"}));
    other.parseCommonInfo();
    QStringList names;
    for (const CommonSocInfo &s : other.socInfoList)
        names << s.name;
    // Nine entries less the two excluded leave seven, still in document order.
    EXPECT_EQ(names, QStringList({"OnlyOTP", "KVN7A00/KVN7B00", "KVN8A00", "KVN3A00", "KVN9A00", "KVN9B00", "KVN3B00"}));
}
