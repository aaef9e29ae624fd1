// The editor's SoC database reader: lookups on a small fixture, the decision
// on the default flash word set, and the delivered database.
#include "editorcommoninfo.h"

#include "messagecapture.h"

#include <QBuffer>

#include <algorithm>

#include <gtest/gtest.h>

using ImageEditor::CommonInfo;

namespace {

// A small database in which the entries are shaped for single rules: a core count that reads
// differently in decimal and hexadecimal, item values whose text order is not their numeric order,
// registers out of address order, and two blocks with the same upper half 0xF301. KVNY has no
// content and shows the defaults. Changing a value here changes the numbers expected in the tests.
const QByteArray kFixture = R"(<?xml version="1.0" encoding="utf-8"?>
<configuration><socs>
  <soc name="OnlyOTP"/>
  <soc name="KVNX" core-num="10">
    <flashConfig name="words" option-count="2">
      <option index="0" bits="32">
        <param name="size" type="select" min-bit="0" max-bit="3" defaultItem="1">
          <item value="0">zero</item><item value="1">one</item>
          <item value="10">ten</item><item value="2">two</item>
        </param>
      </option>
    </flashConfig>
    <flashWordsDemo defaultItem="1">
      <option name="first" value="0xfcf90001,0x7,0,0"/>
      <option name="second" value="0xfcf90002,0x7,0x100,0"/>
    </flashWordsDemo>
    <registerAddress>
      <ip name="DDRCTL" address="0xF3010000">
        <item name="MSTR" address="0x0000" desc="Master"/>
        <item name="STAT" address="0x0004" desc="Status"/>
        <item name="PWRCTL" address="0x0030" desc="Power"/>
      </ip>
      <ip name="DDRCTL2" address="0xF3018000">
        <item name="LATE" address="0x0000" desc="never reached: DDRCTL decides"/>
      </ip>
      <ip name="IOC" address="0xF4040000">
        <item name="PAD_CTL" address="0x0004"/>
        <item name="FUNC_CTL" address="0x0000"/>
      </ip>
    </registerAddress>
  </soc>
  <soc name="KVNY"/>
</socs></configuration>)";

// Gives each test a reader of its own, filled from the fixture and with KVNX selected, so a test
// may select another SoC without touching the others.
class EditorReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The buffer ends with this method, so the reader has to take in all it needs before init
        // returns.
        QBuffer buffer;
        buffer.setData(kFixture);
        ASSERT_TRUE(reader.init(buffer));
        reader.setCurrentSocName(QStringLiteral("KVNX"));
    }

    CommonInfo reader;
};

}  // namespace

// The name list leaves out OnlyOTP, which is no real chip to choose, while a lookup by name still
// has to find it.
TEST_F(EditorReader, ListsSocsWithoutTheOtpPseudoSocButFindsIt)
{
    EXPECT_EQ(reader.socNameList(), QStringList({"KVNX", "KVNY"}));
    EXPECT_EQ(reader.commonSocInfo(QStringLiteral("OnlyOTP")).name, "OnlyOTP");
    EXPECT_EQ(reader.currentCommonSocInfo().name, "KVNX");
    // Names are case-sensitive; an unknown one gives the default record.
    const CommonSocInfo &unknown = reader.commonSocInfo(QStringLiteral("kvnx"));
    EXPECT_TRUE(unknown.name.isEmpty());
    // An unknown name yields a usable record and no error: a vendor id with all bits set, one core
    // and no default word set. A caller recognises it by its empty name.
    EXPECT_EQ(unknown.vid, 0xFFFFFFFFu);
    EXPECT_EQ(unknown.coreNum, 1);
    EXPECT_EQ(unknown.flashWordsDemoDefaultItem, -1);
}

// Covers two readings that are easy to get wrong, the base of core-num and the sorting of the
// items of a select field.
TEST_F(EditorReader, CoreCountAndSelectItemOrder)
{
    const CommonSocInfo &soc = reader.currentCommonSocInfo();
    EXPECT_EQ(soc.coreNum, 16);  // "10" is hexadecimal
    // KVNY gives no core-num and therefore counts as having one core.
    EXPECT_EQ(reader.commonSocInfo(QStringLiteral("KVNY")).coreNum, 1);
    ASSERT_EQ(soc.flashConfig.options.size(), 1);
    const MemoryConfigOptionParam &param = soc.flashConfig.options.first().params.first();
    // The keys are sorted as text, so "10" comes before "2". A position in this order is therefore
    // not the item's value: position 2 holds value 10.
    EXPECT_EQ(param.items.keys(), QStringList({"0", "1", "10", "2"}));
    EXPECT_EQ(param.items.value(QStringLiteral("10")).first, "ten");
}

// Checks the two lookups side by side. getIPRegDesc names a register or gives block and offset,
// while getIPRegAddressPair gives the addresses of the block and the register, the second one
// empty when no register lies there.
TEST_F(EditorReader, RegisterDescriptionsAndAddressPairs)
{
    struct Row {
        const char *address;
        const char *desc;
        const char *base;
        const char *reg;
    };
    // An address is accepted with or without 0x and in either case. One that hits no register is
    // described by its distance from the block: 0xF3018000 - 0xF3010000 = 0x8000, although DDRCTL2
    // begins exactly there.
    const Row rows[] = {
        {"F3010000", "DDRCTL.MSTR", "0xF3010000", "0xF3010000"},
        {"0xf3010004", "DDRCTL.STAT", "0xF3010000", "0xF3010004"},
        {"0xF3010030", "DDRCTL.PWRCTL", "0xF3010000", "0xF3010030"},
        {"0xF3010FFC", "DDRCTL + 0x0FFC", "0xF3010000", ""},  // in the block, no register
        // The first block sharing the upper 16 bits decides, even when a
        // later block holds the register.
        {"0xF3018000", "DDRCTL + 0x8000", "0xF3010000", ""},
        // Registers listed out of address order are found all the same.
        {"0xF4040004", "IOC.PAD_CTL", "0xF4040000", "0xF4040004"},
        {"0xF4040000", "IOC.FUNC_CTL", "0xF4040000", "0xF4040000"},
        {"0x12345678", "", "", ""},  // in no block
        {"not hex", "", "", ""},
        {"", "", "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.address);
        EXPECT_EQ(reader.getIPRegDesc(QLatin1String(row.address)), QLatin1String(row.desc));
        const QPair<QString, QString> pair = reader.getIPRegAddressPair(QLatin1String(row.address));
        EXPECT_EQ(pair.first, QLatin1String(row.base));
        EXPECT_EQ(pair.second, QLatin1String(row.reg));
    }
}

// A known SoC without registers and a name that is not in the database behave alike: both lookups
// give empty strings.
TEST_F(EditorReader, LookupsOfASocWithoutRegistersAreEmpty)
{
    reader.setCurrentSocName(QStringLiteral("KVNY"));
    EXPECT_EQ(reader.getIPRegDesc(QStringLiteral("F3010000")), QString());
    reader.setCurrentSocName(QStringLiteral("absent"));
    EXPECT_EQ(reader.getIPRegAddressPair(QStringLiteral("F3010000")), qMakePair(QString(), QString()));
}

// A configured default counts only if it is a valid index into the list, and -1 is kept for a SoC
// that has no sets.
TEST(EditorReaderDefaultWordSet, DefaultOutsideTheListSelectsTheFirstSet)
{
    CommonSocInfo soc;
    EXPECT_EQ(CommonInfo::flashWordsDemoDefaultIndex(soc), -1);  // no sets at all
    soc.flashWordsDemo = {{"a", "1"}, {"b", "2"}, {"c", "3"}};
    // With three sets 0 to 2 are valid. 2 is kept, 3 is one past the end and falls back to 0, as
    // do the negative values.
    const struct {
        int defaultItem;
        int index;
    } rows[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 0}, {100, 0}, {-5, 0}};
    for (const auto &row : rows) {
        soc.flashWordsDemoDefaultItem = row.defaultItem;
        EXPECT_EQ(CommonInfo::flashWordsDemoDefaultIndex(soc), row.index) << row.defaultItem;
    }
}

// The soc element is never closed, so the error comes after SoC A has begun. Nothing of it may
// remain, neither in the list nor in a lookup by name.
TEST(EditorReaderInput, BrokenDocumentLogsACriticalLineAndLeavesTheListEmpty)
{
    CommonInfo reader;
    // Has to exist before init, otherwise the critical line would be written before anyone
    // collects it.
    kvntest::MessageCapture log;
    QBuffer buffer;
    buffer.setData("<configuration><socs><soc name='A'></socs>");
    EXPECT_FALSE(reader.init(buffer));
    EXPECT_TRUE(reader.socNameList().isEmpty());
    EXPECT_FALSE(reader.isInitialised());
    ASSERT_EQ(log.critical().size(), 1);
    EXPECT_TRUE(log.critical().first().startsWith(QStringLiteral("read common.xml failed:")));
    EXPECT_TRUE(reader.commonSocInfo(QStringLiteral("A")).name.isEmpty());
}

// init without a device reads the delivered database. The second call must not read it again, or
// each SoC would be listed twice.
TEST(EditorReaderDatabase, DeliveredDatabaseIsReadOnceWithEverySocListedOnce)
{
    CommonInfo reader;
    reader.init();
    reader.init();  // main and the main window both ask
    const QStringList expected = {"KVN7A00/KVN7B00", "KVN5A00", "KVN5B00", "KVN8A00", "KVN3A00",
                                  "KVN9A00",         "KVN9B00", "KVN3B00"};
    EXPECT_EQ(reader.socNameList(), expected);
    // Eight names are shown, and socList holds nine records because the OTP entry is stored but
    // not listed.
    EXPECT_EQ(reader.socList.size(), expected.size() + 1);  // with OnlyOTP

    reader.setCurrentSocName(QStringLiteral("KVN8A00"));
    EXPECT_EQ(reader.getIPRegDesc(QStringLiteral("F3010000")), "DDRCTL.MSTR");
    EXPECT_EQ(reader.getIPRegAddressPair(QStringLiteral("0xF3010004")),
              qMakePair(QStringLiteral("0xF3010000"), QStringLiteral("0xF3010004")));
    EXPECT_EQ(reader.getIPRegDesc(QStringLiteral("0xF3010FFC")), "DDRCTL + 0x0FFC");
    EXPECT_EQ(reader.getIPRegDesc(QStringLiteral("0x12345678")), "");

    const CommonSocInfo &kvn9b = reader.commonSocInfo(QStringLiteral("KVN9B00"));
    EXPECT_EQ(kvn9b.coreNum, 2);
    EXPECT_EQ(kvn9b.flashWordsDemoDefaultItem, 2);
    // The default of 2 comes back unchanged, which also shows that this SoC has at least three
    // word sets; with fewer the result would be 0.
    EXPECT_EQ(CommonInfo::flashWordsDemoDefaultIndex(kvn9b), 2);
    const CommonSocInfo &kvn5a = reader.commonSocInfo(QStringLiteral("KVN5A00"));
    EXPECT_EQ(kvn5a.coreNum, 1);
    ASSERT_FALSE(kvn5a.otherOptions.isEmpty());
    EXPECT_EQ(kvn5a.otherOptions.first().name, "exipKek");
    bool anyContainerTarget = false;
    for (const MemoryViewItemInfo &memory : kvn5a.memoryView)
        anyContainerTarget = anyContainerTarget || memory.containerCmd;
    // The flag has to be read for at least one memory of this SoC. Which one carries it is left
    // open.
    EXPECT_TRUE(anyContainerTarget);
}

// Walks the whole database and looks up each register that a lookup can reach, so an entry added
// later is checked without a change here. A few fixed addresses follow, because the walk takes its
// expectations from the same data that it tests.
TEST(EditorReaderDatabase, EveryRegisterOfTheDatabaseIsFound)
{
    CommonInfo reader;
    reader.init();
    int walked = 0;
    for (const CommonSocInfo &soc : reader.socList) {
        reader.setCurrentSocName(soc.name);
        // A lookup stops at the first block with a matching upper half. After 0xF3010000 a block
        // at 0xF3018000 has the same 0xF301 and is skipped, as its registers could not be found.
        // The list starts anew for each SoC.
        QList<uint32_t> decidingBases;  // the first block of each upper half decides
        for (const RegisterIPInfo &block : soc.registerAddress) {
            if (decidingBases.contains(block.address >> 16))
                continue;
            decidingBases << (block.address >> 16);
            for (const RegisterIPItemInfo &reg : block.items) {
                // Eight digits with leading zeros. toUpper also turns the prefix into 0X, which
                // the lookups have to accept.
                const QString address = QStringLiteral("0x%1").arg(reg.address, 8, 16, QLatin1Char('0')).toUpper();
                SCOPED_TRACE((soc.name + " " + block.name + "." + reg.name + " " + address).toStdString());
                const QPair<QString, QString> pair = reader.getIPRegAddressPair(address);
                // Compared as numbers, so the spelling of the returned address does not matter.
                EXPECT_EQ(pair.second.toUInt(nullptr, 16), reg.address);
                // Registers sharing an address are named by one of them.
                const QString desc = reader.getIPRegDesc(address);
                // With several registers at one address the description may name whichever the
                // lookup meets, so it is enough that one of them fits.
                const bool named = std::any_of(block.items.begin(), block.items.end(), [&](const RegisterIPItemInfo &r) {
                    return r.address == reg.address && desc == block.name + "." + r.name;
                });
                EXPECT_TRUE(named) << desc.toStdString();
                ++walked;
            }
        }
    }
    // A database without registers would pass the loops without a single check; this count
    // prevents that.
    EXPECT_GT(walked, 0);

    reader.setCurrentSocName(QStringLiteral("KVN8A00"));
    EXPECT_EQ(reader.getIPRegDesc(QStringLiteral("0xF4040000")), "IOC.FUNC_CTL");
    // The three blocks differ in their upper halves, 0xF404, 0xF421 and 0xF411, so registers of
    // the same name are told apart by the block.
    EXPECT_EQ(reader.getIPRegDesc(QStringLiteral("0xF4210000")), "BIOC.FUNC_CTL");
    EXPECT_EQ(reader.getIPRegDesc(QStringLiteral("0xF4118000")), "PIOC.FUNC_CTL");
    EXPECT_EQ(reader.getIPRegDesc(QStringLiteral("0xF4118004")), "PIOC.PAD_CTL");
}

// The labels of a select field of the flash words, in item order, with the
// item values and the default.
QString flashField(const CommonSocInfo &soc, const QString &name)
{
    // The first parameter with the name wins, whichever option holds it. A name that is not found
    // gives an empty string, which matches none of the expected texts.
    for (const MemoryConfigOption &option : soc.flashConfig.options) {
        for (const MemoryConfigOptionParam &param : option.params) {
            if (param.name != name)
                continue;
            QStringList items;
            for (auto it = param.items.constBegin(); it != param.items.constEnd(); ++it)
                items << it.key() + "=" + it.value().first;
            // A field without a default leaves the text ending in "default " with the blank, and
            // the expected strings end the same way.
            return items.join('|') + " default " + param.defaultItem;
        }
    }
    return QString();
}

// Compares whole label lists as one text, so a changed value, label, order or default each breaks
// the test.
TEST(EditorReaderDatabase, FlashWordLabelsOfEachSoc)
{
    CommonInfo reader;
    reader.init();
    const QString quadEnable7 = "0=Not needed|1=At bit6 in Status Register1|2=At bit1 in Status Register2|"
                                "3=At bit7 in Status Register2|4=At bit1 in Status Register2 with 0x31 default ";
    const QString frequency7 = "1=31MHz|2=50MHz|3=66MHz|4=80MHz|5=102MHz|6=120MHz/(SDR)118MHz/(DTR/DDR)125MHz|"
                               "7=133MHz|8=166MHz default 7";
    const CommonSocInfo &kvn7 = reader.commonSocInfo(QStringLiteral("KVN7A00/KVN7B00"));
    EXPECT_EQ(flashField(kvn7, "Quad Enable Sequence"), quadEnable7);
    EXPECT_EQ(flashField(kvn7, "Frequency option"), frequency7);
    // The other SoCs keep labels of their own.
    const CommonSocInfo &kvn5 = reader.commonSocInfo(QStringLiteral("KVN5A00"));
    // The values 0 to 4 are the same as for the other SoC and just the wording differs, so labels
    // mixed up between SoCs would be noticed.
    EXPECT_EQ(flashField(kvn5, "Quad Enable Sequence"),
              "0=Not needed|1=QE bit is bit6 in Status Register 1|2=QE bit is bit1 in Status Register 2|"
              "3=QE bit is bit7 in Status Register 2|4=QE bit is bit1 in Status Register 2, written with 0x31 default ");
    EXPECT_EQ(flashField(kvn5, "Frequency option"),
              "1=30MHz|2=50MHz|3=66MHz|4=80MHz|5=104MHz|6=120MHz|7=133MHz|8=166MHz default 7");
}
