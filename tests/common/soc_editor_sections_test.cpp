// The sections of the SoC database that only the image editor reads: core
// count, typical flash word sets, register blocks, other options and the
// command-container flag of the memory view.
#include "commoninfo.h"
#include "settingconfig.h"
#include "tempappfolder.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Runs a single soc element through the real parser and hands back the record it produced. The
// temporary application folder comes from the base class, so the setting file path does not point
// at a user's own settings.
class EditorSections : public kvntest::TempAppFolderTest
{
protected:
    // The returned reference points into info.socInfoList. The next call parses again and replaces
    // that list, so a record from an earlier call must not be read afterwards. The checks are
    // EXPECT because the ASSERT macros of gtest need a function that returns void.
    const CommonSocInfo &parseOne(const QByteArray &soc)
    {
        QBuffer buffer;
        buffer.setData("<configuration><socs>" + soc + "</socs></configuration>");
        EXPECT_TRUE(info.parseCommonInfo(buffer));
        EXPECT_EQ(info.socInfoList.size(), 1);
        return info.socInfoList.first();
    }

    // The order of these two members matters: settings is built from the folder of the base class,
    // and info keeps working with the address of settings, so settings has to be declared first.
    SettingConfig settings{appFolder.path()};
    CommonInfo info{&settings};
};

}  // namespace

TEST_F(EditorSections, CoreCountIsHexadecimalAndOneWhenAbsent)
{
    struct Row { const char *soc; int32_t cores; };
    // The text is read as hexadecimal with or without a prefix, so '10' is 16 cores and '0x1f' is
    // 31. A missing attribute gives 1, whereas one that cannot be read gives 0.
    const Row rows[] = {
        {"<soc name='A'/>", 1},
        {"<soc name='A' core-num='2'/>", 2},
        {"<soc name='A' core-num='10'/>", 16},
        {"<soc name='A' core-num='0x1f'/>", 31},
        {"<soc name='A' core-num='two'/>", 0},  // present but unreadable
        {"<soc name='A' core-num=''/>", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.soc);
        EXPECT_EQ(parseOne(row.soc).coreNum, row.cores);
    }
    // The shared empty record keeps its defaults whatever the rows above parsed: one core, and -1
    // for no default flash word set.
    EXPECT_EQ(info.emptySocInfo.coreNum, 1);
    EXPECT_EQ(info.emptySocInfo.flashWordsDemoDefaultItem, -1);
}

TEST_F(EditorSections, TypicalFlashWordSetsInOrderWithTheirDefault)
{
    // The XML comment and the foreign element between the two options are skipped without taking
    // up an index, so Channel B is entry 1.
    const CommonSocInfo &plain = parseOne("<soc name='A'><flashWordsDemo>"
                                          "<option name='Channel A' value='0xfcf90001,0x7,0,0'/>"
                                          "<!-- a comment --><other name='x' value='y'/>"
                                          "<option name='Channel B' value='0xfcf90002,0x7,0x100,0'/>"
                                          "</flashWordsDemo></soc>");
    EXPECT_EQ(plain.flashWordsDemoDefaultItem, -1);
    ASSERT_EQ(plain.flashWordsDemo.size(), 2);
    EXPECT_EQ(plain.flashWordsDemo.at(0).name, "Channel A");
    EXPECT_EQ(plain.flashWordsDemo.at(0).value, "0xfcf90001,0x7,0,0");
    EXPECT_EQ(plain.flashWordsDemo.at(1).name, "Channel B");

    // This second parse invalidates the reference plain, so it comes last. The section has no
    // options at all, yet defaultItem 2 is kept: the index is not checked against the list size.
    EXPECT_EQ(parseOne("<soc name='A'><flashWordsDemo defaultItem='2'/></soc>").flashWordsDemoDefaultItem, 2);
}

TEST_F(EditorSections, RegisterBlocksHoldAbsoluteAddresses)
{
    // An item's address is written as an offset and stored with the block's base added: 0xF3010000
    // + 0x0004 gives 0xF3010004 for STAT. The second block leaves out the 0x prefix and is still
    // read as hexadecimal; having no items, it stays in the list with an empty item list.
    const CommonSocInfo &soc = parseOne("<soc name='A'><registerAddress>"
                                        "<ip name='DDRCTL' address='0xF3010000'>"
                                        "<item name='MSTR' address='0x0000' desc='Master Register'/>"
                                        "<item name='STAT' address='0x0004' desc='Status'/>"
                                        "</ip><ip name='EMPTY' address='F4000000'/>"
                                        "</registerAddress></soc>");
    ASSERT_EQ(soc.registerAddress.size(), 2);
    const RegisterIPInfo &ddr = soc.registerAddress.at(0);
    EXPECT_EQ(ddr.name, "DDRCTL");
    EXPECT_EQ(ddr.address, 0xF3010000u);
    ASSERT_EQ(ddr.items.size(), 2);
    EXPECT_EQ(ddr.items.at(1).name, "STAT");
    EXPECT_EQ(ddr.items.at(1).address, 0xF3010004u);
    EXPECT_EQ(ddr.items.at(1).desc, "Status");
    EXPECT_EQ(soc.registerAddress.at(1).address, 0xF4000000u);
    EXPECT_TRUE(soc.registerAddress.at(1).items.isEmpty());
}

TEST_F(EditorSections, OtherOptionsKeepSelectItemsOnly)
{
    // Item children are collected for the select type alone, so the one inside exipEnable is
    // dropped. An option of unknown type is kept as OtherOptionNone, which is why all four are
    // counted.
    const CommonSocInfo &soc = parseOne("<soc name='A'><otherOptions>"
                                        "<option name='exipKek' type='select'>"
                                        "<item value='96'>EXIP0_KEK</item><item value='104'>EXIP1_KEK</item></option>"
                                        "<option name='exipEnable' type='value' value='24,12,1'><item value='1'>x</item></option>"
                                        "<option name='srkHash' type='check' value='80'/>"
                                        "<option name='odd' type='other'/>"
                                        "</otherOptions></soc>");
    ASSERT_EQ(soc.otherOptions.size(), 4);
    const OtherOptionItem &kek = soc.otherOptions.at(0);
    EXPECT_EQ(kek.type, OtherOptionSelect);
    // Each pair is the value first and the shown text second, in document order. Sorting by value
    // text would put 104 before 96.
    const QList<QPair<QString, QString>> items = {qMakePair(QStringLiteral("96"), QStringLiteral("EXIP0_KEK")),
                                                  qMakePair(QStringLiteral("104"), QStringLiteral("EXIP1_KEK"))};
    EXPECT_EQ(kek.items, items);
    EXPECT_EQ(soc.otherOptions.at(1).type, OtherOptionValue);
    EXPECT_EQ(soc.otherOptions.at(1).value, "24,12,1");
    EXPECT_TRUE(soc.otherOptions.at(1).items.isEmpty());
    EXPECT_EQ(soc.otherOptions.at(2).type, OtherOptionCheck);
    EXPECT_EQ(soc.otherOptions.at(2).value, "80");
    EXPECT_EQ(soc.otherOptions.at(3).type, OtherOptionNone);
}

TEST_F(EditorSections, ContainerCommandFlagOfTheMemoryView)
{
    const CommonSocInfo &soc = parseOne("<soc name='A'><memoryView>"
                                        "<memory name='XPI0' value='0x10000' erasable='1' containerCmd='1'/>"
                                        "<memory name='ILM' value='0x0' containerCmd='true'/>"
                                        "<memory name='OTP' value='0x20000'/>"
                                        "</memoryView></soc>");
    ASSERT_EQ(soc.memoryView.size(), 3);
    EXPECT_TRUE(soc.memoryView.at(0).containerCmd);
    EXPECT_FALSE(soc.memoryView.at(1).containerCmd);  // only "1" counts
    EXPECT_FALSE(soc.memoryView.at(2).containerCmd);
}
