// Reading SoC database documents: defaults, exclusions, malformed input, and
// resolving the selected SoC through custom entries of the setting file.
#include "appconfiginfo.h"
#include "commoninfo.h"
#include "settingconfig.h"
#include "soc_test_support.h"
#include "tempappfolder.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Gives each test a CommonInfo of its own, with a setting object in a temporary folder, so parsed
// lists and selections do not leak from one test into the next.
class SocReader : public kvntest::TempAppFolderTest
{
protected:
    // Returns what the parser returns. A null exclude means that no exclude list is read, while an
    // empty but non-null one, such as "", does go through parseExcludeSocList.
    bool parse(const QByteArray &xml, const QByteArray &exclude = QByteArray())
    {
        // Tests call this repeatedly on the same info, so names excluded by an earlier call have
        // to be dropped first or they would filter this document too.
        info.excludeSocList.clear();
        if (!exclude.isNull())
            info.parseExcludeSocList(exclude);
        QBuffer buffer;
        buffer.setData(xml);
        return info.parseCommonInfo(buffer);
    }

    SettingConfig settings{appFolder.path()};
    CommonInfo info{&settings};
};

QByteArray doc(const QByteArray &socs)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><configuration><socs>" + socs + "</socs></configuration>";
}

}  // namespace

TEST_F(SocReader, AttributesAndTheirDefaults)
{
    struct Row {
        const char *element;
        uint32_t vid;
        uint32_t pid;
        const char *revision;
        bool internal;
    };
    // Ids are hexadecimal with either prefix case or none. An absent revision becomes "0.0.0", but
    // an empty one stays empty. Only the text 1 sets isInternal; 'true' does not.
    const Row rows[] = {
        {"<soc name='A'/>", 0, 0, "0.0.0", false},                      // missing ids read as 0
        {"<soc name='A' vid='0x5a17' pid='0X00ff'/>", 0x5A17, 0xFF, "0.0.0", false},
        {"<soc name='A' vid='5A17' pid='zz'/>", 0x5A17, 0, "0.0.0", false},  // malformed: 0
        {"<soc name='A' minSocRevision='2.0.1' isInternal='1'/>", 0, 0, "2.0.1", true},
        {"<soc name='A' minSocRevision='' isInternal='true'/>", 0, 0, "", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.element);
        // ASSERT rather than EXPECT, here and for the size, because first() must not be called on
        // an empty list.
        ASSERT_TRUE(parse(doc(row.element)));
        ASSERT_EQ(info.socInfoList.size(), 1);
        const CommonSocInfo &s = info.socInfoList.first();
        EXPECT_EQ(s.name, "A");
        EXPECT_EQ(s.vid, row.vid);
        EXPECT_EQ(s.pid, row.pid);
        EXPECT_EQ(s.minSocRevision, row.revision);
        EXPECT_EQ(s.isInternal, row.internal);
    }
    // The record handed out when nothing is selected matches no device.
    EXPECT_EQ(info.emptySocInfo.vid, 0xFFFFFFFFu);
    EXPECT_EQ(info.emptySocInfo.pid, 0xFFFFFFFFu);
}

// A second read replaces the list; a document that cannot be read leaves it.
TEST_F(SocReader, ASecondReadReplacesTheList)
{
    ASSERT_TRUE(parse(doc("<soc name='A'/><soc name='B'/>")));
    ASSERT_TRUE(parse(doc("<soc name='C'/>")));
    ASSERT_EQ(info.socInfoList.size(), 1);
    EXPECT_EQ(info.socInfoList.first().name, "C");
    EXPECT_FALSE(parse("<configuration><socs>"));
    ASSERT_EQ(info.socInfoList.size(), 1);
    EXPECT_EQ(info.socInfoList.first().name, "C");
}

TEST_F(SocReader, ExcludeListMatchesWholeNamesExactly)
{
    // The last two names are near misses of KVN5A00: one differs only in case, the other is its
    // beginning. Both have to survive when KVN5A00 is excluded.
    const QByteArray socs = doc("<soc name='KVN5A00'/><soc name='KVN5B00'/><soc name='kvn5a00'/><soc name='KVN5A0'/>");
    struct Row { QByteArray list; QStringList kept; };
    // Names are separated by commas, and blanks and line ends around them are dropped. The lengths
    // 11 and 15 count the bytes of the literals; for the row with a NUL the length is essential,
    // since the constructor would otherwise stop after the first name and the test would not reach
    // the NUL.
    const Row rows[] = {
        {"KVN5A00, KVN5B00", {"kvn5a00", "KVN5A0"}},
        {QByteArray("  KVN5B00 \n", 11), {"KVN5A00", "kvn5a00", "KVN5A0"}},
        {QByteArray("KVN5A00\0KVN5B00", 15), {"KVN5B00", "kvn5a00", "KVN5A0"}},  // text ends at NUL
        {"", {"KVN5A00", "KVN5B00", "kvn5a00", "KVN5A0"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.list.toStdString());
        ASSERT_TRUE(parse(socs, row.list));
        QStringList names;
        for (const CommonSocInfo &s : info.socInfoList)
            names << s.name;
        EXPECT_EQ(names, row.kept);
    }
}

TEST_F(SocReader, ExcludeListIsLoggedAndIgnoredWhenAllSocsAreEnabled)
{
    {
        // The capture sits in a block of its own so that it ends before the rest of the test runs.
        soctest::LogCapture log;
        info.parseExcludeSocList(QByteArray("KVN5A00, KVN5B00"));
        EXPECT_EQ(log.lines(QtInfoMsg), QStringList("Exclude Soc Name List: KVN5A00, KVN5B00"));
    }

    // AppConfigInfo is one instance for the whole process, so the file has to be written before
    // init() reads it, and both must precede the parsing that depends on the flag.
    ASSERT_TRUE(soctest::writeAll(appFolder.filePath("config.ini"), "[Base]\nEnableAllSoCs=1\n"));
    AppConfigInfo::instance().init();
    ASSERT_TRUE(AppConfigInfo::instance().isEnableAllSoCs());
    CommonInfo all(&settings);
    all.parseExcludeSocList();
    all.parseCommonInfo();
    EXPECT_TRUE(all.excludeSocList.isEmpty());
    EXPECT_EQ(all.socInfoList.size(), 9);

    ASSERT_TRUE(soctest::writeAll(appFolder.filePath("config.ini"), "[Base]\nEnableAllSoCs=0\n"));
    AppConfigInfo::instance().init();
    // A new object is used for the second setting, so nothing read under the first one can
    // influence the result.
    CommonInfo some(&settings);
    some.parseExcludeSocList();  // the delivered list: empty
    some.parseCommonInfo();
    // An empty list text yields one empty name rather than no names. It matches no SoC, so the
    // count stays at nine; only the content of excludeSocList tells this case from the one above.
    EXPECT_EQ(some.excludeSocList, QStringList(""));
    EXPECT_EQ(some.socInfoList.size(), 9);

    // The file has to go before init() runs again, or the instance would read the setting of this
    // test once more.
    QFile::remove(appFolder.filePath("config.ini"));
    AppConfigInfo::instance().init();  // defaults again for whatever runs next
}

TEST_F(SocReader, SelectItemsAndDescriptions)
{
    // Four params cover the select, input, value and an unknown type. The elements named unknown
    // and surprise show that foreign elements are skipped without failing the parse.
    const QByteArray xml = doc(
        "<soc name='A'><flashConfig name='W' option-count='1'><option index='0' bits='32'>"
        "<param name='P' type='select' min-bit='4' max-bit='7' defaultItem='2'>"
        "<item value='2'>two</item><item value='10' desc='ten, long'>ten</item><item value='1'>one</item>"
        "<item value='2'>second two</item></param>"
        "<param name='Q' desc='the q' type='input' default='5'/>"
        "<param name='V' type='value' min-bit='0' max-bit='3'>0x5<item value='1'>ignored</item></param>"
        "<param name='U' type='choice'><item value='1'>ignored</item></param>"
        "<unknown/></option></flashConfig><surprise/></soc>");
    ASSERT_TRUE(parse(xml));
    const MemoryConfigOption &option = info.socInfoList.first().flashConfig.options.first();
    ASSERT_EQ(option.params.size(), 4);

    const MemoryConfigOptionParam &p = option.params.at(0);
    // Without a desc attribute the param's name serves as its description.
    EXPECT_EQ(p.desc, "P");
    EXPECT_EQ(p.type, ConfigParamSelect);
    EXPECT_EQ(p.items.keys(), QStringList({"1", "10", "2"}));  // by value text; a repeated value replaces
    // Each item is stored as its text and its description, and the text fills both places when
    // there is no desc.
    EXPECT_EQ(p.items.value("2"), qMakePair(QString("second two"), QString("second two")));
    EXPECT_EQ(p.items.value("10"), qMakePair(QString("ten"), QString("ten, long")));

    EXPECT_EQ(option.params.at(1).desc, "the q");
    EXPECT_EQ(option.params.at(1).defaultValue, "5");
    EXPECT_EQ(option.params.at(1).type, ConfigParamInput);

    EXPECT_EQ(option.params.at(2).type, ConfigParamValue);
    EXPECT_EQ(option.params.at(2).text, "0x5ignored");  // the element's whole text
    EXPECT_TRUE(option.params.at(2).items.isEmpty());

    // An unknown type keeps the param in the list, so later params do not move up, but its items
    // are not read.
    EXPECT_EQ(option.params.at(3).type, ConfigParamNone);
    EXPECT_TRUE(option.params.at(3).items.isEmpty());
}

TEST_F(SocReader, FuseWordsOfUnknownTypeAreKeptAndLogged)
{
    const QByteArray xml = doc(
        "<soc name='A'><fuseMap>"
        "<word index='5' type='secure' desc='X'><field name='F' offset='3' width='2' type='select'>"
        "<item value='2'>b</item><item value='10'>a</item></field></word>"
        "<word index='6' type='GENERAL'><field name='G' type='toggle'><item value='1'>x</item></field></word>"
        "</fuseMap></soc>");
    // The capture has to exist before parsing starts, because the message is written during the
    // parse.
    soctest::LogCapture log;
    ASSERT_TRUE(parse(xml));
    const FuseInfo &words = info.socInfoList.first().fuseMap;
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words.at(0).type, FuseWordUnknown);
    EXPECT_EQ(words.at(0).index, 5);
    ASSERT_EQ(words.at(0).fields.size(), 1);
    EXPECT_EQ(words.at(0).fields.at(0).items.keys(), QStringList({"10", "2"}));
    // The word type is matched without regard to case, so GENERAL is a known type.
    EXPECT_EQ(words.at(1).type, FuseWordGeneral);
    EXPECT_EQ(words.at(1).fields.at(0).type, FuseFieldNone);
    EXPECT_TRUE(words.at(1).fields.at(0).items.isEmpty());
    // Exactly one critical line is expected: the unknown field type toggle falls back to
    // FuseFieldNone without a message.
    EXPECT_EQ(log.lines(QtCriticalMsg), QStringList("Parse word type error! index: 5 type: secure"));
}

TEST_F(SocReader, RepeatedSectionsAddToTheSameLists)
{
    // A second memoryView appends to the list, while baseInfo is keyed by name, so the later k
    // replaces the value 1 by 2. The notasoc element adds no record.
    const QByteArray xml = doc(
        "<soc name='A'><memoryView><memory name='M1' value='0x0'/></memoryView>"
        "<baseInfo><info name='k' value='1'/></baseInfo>"
        "<memoryView><memory name='M2' value='0x1' erasable='1'/></memoryView>"
        "<baseInfo><info name='k' value='2'/></baseInfo></soc>"
        "<notasoc name='B'/>");
    ASSERT_TRUE(parse(xml));
    ASSERT_EQ(info.socInfoList.size(), 1);
    const CommonSocInfo &s = info.socInfoList.first();
    ASSERT_EQ(s.memoryView.size(), 2);
    EXPECT_FALSE(s.memoryView.at(0).erasable);
    EXPECT_TRUE(s.memoryView.at(1).erasable);
    EXPECT_EQ(s.baseInfo.value("k").toString(), "2");
}

TEST_F(SocReader, BrokenDocumentGivesAnEmptyListAndALogLine)
{
    // The second input breaks off inside an open soc element. The list must still be empty
    // afterwards, so a record that was begun is not published.
    const QByteArray inputs[] = {QByteArray(), "<configuration><socs><soc name='A'>", "not xml at all"};
    for (const QByteArray &input : inputs) {
        // A new capture for each input makes the count of one line apply to that input alone.
        soctest::LogCapture log;
        EXPECT_FALSE(parse(input));
        EXPECT_TRUE(info.socInfoList.isEmpty());
        const QStringList critical = log.lines(QtCriticalMsg);
        ASSERT_EQ(critical.size(), 1);
        EXPECT_TRUE(critical.first().startsWith("read common.xml failed:")) << critical.first().toStdString();
        EXPECT_TRUE(critical.first().contains(" line: ")) << critical.first().toStdString();
        EXPECT_TRUE(critical.first().contains(" col: ")) << critical.first().toStdString();
    }
    EXPECT_TRUE(info.currentSocInfo().name.isEmpty());
}

TEST_F(SocReader, CurrentSocResolvesCustomEntries)
{
    // KVN8A00 occurs twice with different ids, and the lookup has to take the first record.
    ASSERT_TRUE(parse(doc("<soc name='KVN8A00' vid='0x5A17' pid='0x4'/><soc name='KVN3A00' vid='0x5A17' pid='0x5'/>"
                          "<soc name='KVN8A00' vid='0x1' pid='0x1'/>")));
    // Each entry holds the custom name, vid, pid and the standard SoC it is based on.
    settings.model.customSocs = {
        {"Board X", 0x1234, 0x5678, "KVN8A00"},
        {"Ghost", 1, 2, "KVN0000"},
        {"Board X", 9, 9, "KVN3A00"},  // a later entry of the same name is not used
        {"KVN3A00", 7, 7, "KVN8A00"},  // a standard name wins over a custom one
    };
    struct Row {
        const char *selected;
        const char *type;
        const char *standard;
        const char *infoName;
        uint32_t vid;
        uint32_t pid;
    };
    // Board X takes its record from KVN8A00 and replaces only the ids, so the record's name stays
    // KVN8A00 with vid 0x1234 and pid 0x5678. Ghost is found as a custom entry, so both type texts
    // are filled, but its standard SoC is not in the database and the empty record comes back. An
    // unknown selection gives empty texts as well.
    const Row rows[] = {
        {"KVN8A00", "KVN8A00", "KVN8A00", "KVN8A00", 0x5A17, 0x4},
        {"Board X", "Board X", "KVN8A00", "KVN8A00", 0x1234, 0x5678},
        {"Ghost", "Ghost", "KVN0000", "", 0xFFFFFFFF, 0xFFFFFFFF},
        {"KVN3A00", "KVN3A00", "KVN3A00", "KVN3A00", 0x5A17, 0x5},
        {"Unknown", "", "", "", 0xFFFFFFFF, 0xFFFFFFFF},
        {"", "", "", "", 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.selected);
        // Changing the model is enough: info looks the selection up through the settings on every
        // call, without another parse.
        settings.model.base.socType = row.selected;
        EXPECT_EQ(info.currentSocType(), row.type);
        EXPECT_EQ(info.currentStandardSocType(), row.standard);
        const CommonSocInfo soc = info.currentSocInfo();
        EXPECT_EQ(soc.name, row.infoName);
        EXPECT_EQ(soc.vid, row.vid);
        EXPECT_EQ(soc.pid, row.pid);
    }
    // The custom SoC's copy leaves the database record alone.
    EXPECT_EQ(info.socInfoList.first().vid, 0x5A17u);
}

TEST(SocMemoryIds, OnlyTheFirstEmmcTakesSectorIndices)
{
    // The id is compared as a hexadecimal number and not as text, so a missing prefix or a leading
    // zero makes no difference. Empty and unreadable texts are false.
    const std::pair<const char *, bool> rows[] = {
        {"0x30000", true}, {"30000", true}, {"0X30000", true}, {"0x030000", true},
        {"0x30001", false}, {"0x10000", false}, {"", false}, {"0x3000g", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(CommonInfo::isMemoryIdeMMC(row.first), row.second) << row.first;
}
