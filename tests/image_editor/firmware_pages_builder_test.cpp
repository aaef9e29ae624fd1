// The firmware pages against the real builder: the descriptor they collect
// makes an image, the image reads back with the builder's own parsers, and
// the firmware 0 page probing that image refills the same values.
#include "appinfo.h"
#include "boot_image.h"
#include "builderrun.h"
#include "firmwareeditorstart.h"
#include "fwinfotablewidget.h"
#include "imgbootheaderwidget.h"
#include "imgfirmware0widget.h"
#include "imgfirmware1widget.h"
#include "imgflashwidget.h"
#include "scripteddialogs.h"
#include "testfiles.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// Takes firmware through the editor's pages, through the builder program and back. A test fills
// the pages, they add to one descriptor object, buildImage runs the builder on it, and the
// resulting image is checked field by field. The first suite then lets a new page probe that image
// and compares the refilled values; the second looks at the flash block at 0x400. SetUp starts the
// editor for the SoC before a page is built, and ScriptedDialogs answers and records the message
// boxes.
QLineEdit *edit(QWidget *parent, const char *name)
{
    return parent->findChild<QLineEdit *>(QLatin1String(name));
}

// Base 0 takes 0x80003000 as hexadecimal and 513 as decimal, so texts with different padding
// compare equal. Text that is no number gives 0, just like a real zero.
uint32_t number(const QString &text)
{
    return text.toUInt(nullptr, 0);
}

// Writes the descriptor as "imageutil.json" into the folder and runs the real
// builder on it: the image it wrote to the descriptor's "output_path", or
// nothing with what the builder said in *log.
QByteArray buildImage(const QTemporaryDir &dir, const QJsonObject &info, QString *log)
{
    const QString descriptor = kvntest::writeFile(dir.filePath("imageutil.json"), QJsonDocument(info).toJson());
    const kvntest::BuilderRun run = kvntest::runImageBuilder(descriptor);
    *log = QString::fromLocal8Bit(run.output);
    // The log is filled before this check, so a caller that gets an empty array can still print
    // what the builder said. A crash and a non-zero exit code both count as failure, even if an
    // output file was written.
    if (!run.finished || !run.normalExit || run.exitCode != 0)
        return QByteArray();
    return kvntest::readFile(info.value("output_path").toString());
}

struct BuildCase {
    const char *soc;
    EImageType type;
    bool secondCore;
};

class FirmwarePagesBuilder : public ::testing::TestWithParam<BuildCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        kvntest::startFirmwareEditor(QLatin1String(GetParam().soc), GetParam().type);
    }

    QString writeFile(const QString &name, int size, char fill)
    {
        return kvntest::writeFile(dir.filePath(name), QByteArray(size, fill));
    }

    QTemporaryDir dir;
};

TEST_P(FirmwarePagesBuilder, ImageReadsBackAndRefillsThePage)
{
    const BuildCase c = GetParam();
    const bool flash = c.type == FlashImage;
    // No answers are scripted, because valid input must raise no message box; the collecting and
    // the later probing are both checked against this one record.
    kvntest::ScriptedDialogs dialogs;

    ImgFirmware0Widget page0;
    page0.slotImageTypeUpdated();
    page0.setFirmwarePath(writeFile("app.bin", 5000, '\x5a'));
    FWInfoTableWidget *table = page0.firmwareTable();
    edit(table, "LoadAddressEdit")->setText("0x80003000");
    edit(table, "EntryPointEdit")->setText("0x80003004");
    table->findChild<QComboBox *>("HashTypeComboBox")->setCurrentIndex(1);  // SHA256
    // 513 is 0x0201, so swapped bytes would read back as 258.
    edit(page0.headerForm(), "SoftwareVersionEdit")->setText("513");
    edit(page0.headerForm(), "FuseVersionEdit")->setText("7");

    ImgFirmware1Widget page1;
    // Left unticked, the page still succeeds in getImageInfo and adds no entry, which is why the
    // one-core cases can call it too.
    if (c.secondCore) {
        page1.setChecked(true);
        page1.setFirmwarePath(writeFile("core1.bin", 300, '\x11'));
        edit(page1.firmwareTable(), "LoadAddressEdit")->setText("0x20000000");
        edit(page1.firmwareTable(), "EntryPointEdit")->setText("0x20000000");
    }

    QJsonObject info{{"output_path", dir.filePath("out.bin")}};
    // Both pages write into the same object and page 0 goes first: page 1 appends to the list that
    // page 0 made, which fixes the order of the entries in the image.
    ASSERT_TRUE(page0.getImageInfo(info));
    ASSERT_TRUE(page1.getImageInfo(info));
    ASSERT_TRUE(dialogs.requests().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(info.contains("flash_cfg"), flash);

    QString log;
    const QByteArray image = buildImage(dir, info, &log);
    ASSERT_FALSE(image.isEmpty()) << log.toStdString();
    const auto *bytes = reinterpret_cast<const uint8_t *>(image.constData());
    // A flash image has its flash block at 0x400 and its boot header at 0x1000; a RAM image begins
    // with the header.
    const uint32_t headerOffset = flash ? 0x1000 : 0;
    // Room for the 16-byte header and two entries of 128 bytes, so the parsers below stay inside
    // the array: a flash image must exceed 4096 + 272 = 4368 bytes.
    ASSERT_GT(image.size(), int(headerOffset + 16 + 256));
    boot_image_hdr_t header;
    ASSERT_TRUE(BootImage::parse(bytes + headerOffset, 16, header));
    EXPECT_EQ(header.software_version, 513);
    EXPECT_EQ(header.fuse_version, 7);
    EXPECT_EQ(header.fw_count, c.secondCore ? 2 : 1);
    firmware_info_t entry0;
    ASSERT_TRUE(BootImage::parse(bytes + headerOffset + 16, 128, entry0));
    EXPECT_EQ(entry0.load_addr, 0x80003000u);
    EXPECT_EQ(entry0.entry_point, 0x80003004u);
    EXPECT_EQ(entry0.hash_type, BootImage::kHashSha256);
    if (c.secondCore) {
        firmware_info_t entry1;
        // The second entry starts 16 + 128 = 144 bytes after the header does, at 0x1090 in a flash
        // image.
        ASSERT_TRUE(BootImage::parse(bytes + headerOffset + 16 + 128, 128, entry1));
        EXPECT_EQ(entry1.load_addr, 0x20000000u);
        EXPECT_EQ(entry1.hash_type, BootImage::kHashNone);
    }
    QStringList writtenWords;
    if (flash) {
        for (const QJsonValue &word : info["flash_cfg"].toObject()["cfg_option"].toArray())
            writtenWords << word.toString();
        for (int i = 0; i < writtenWords.size(); ++i)
            EXPECT_EQ(BootImage::getLe32(bytes + 0x400 + 4 * i), number(writtenWords.at(i))) << i;
    }

    // Probing the image refills the same values.
    ImgFirmware0Widget again;
    again.slotImageTypeUpdated();
    again.setFirmwarePath(dir.filePath("out.bin"));
    ASSERT_TRUE(dialogs.requests().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(number(edit(again.firmwareTable(), "LoadAddressEdit")->text()), 0x80003000u);
    EXPECT_EQ(number(edit(again.firmwareTable(), "EntryPointEdit")->text()), 0x80003004u);
    EXPECT_EQ(again.firmwareTable()->findChild<QComboBox *>("HashTypeComboBox")->currentText(), "SHA256");
    // The offset was not typed in this test, so the value read from the built image is the one to
    // compare with.
    EXPECT_EQ(number(edit(again.firmwareTable(), "FirmwareOffsetEdit")->text()), entry0.offset);
    EXPECT_EQ(edit(again.headerForm(), "SoftwareVersionEdit")->text(), "513");
    EXPECT_EQ(edit(again.headerForm(), "FuseVersionEdit")->text(), "7");
    EXPECT_EQ(number(edit(again.headerForm(), "HeaderOffsetEdit")->text()), headerOffset);
    EXPECT_EQ(AppInfo::instance()->getIsFirmware0Flash(), flash);
    if (flash) {
        const QStringList probed = again.flashForm()->flashwords().split(',');
        ASSERT_GE(probed.size(), writtenWords.size());
        // The page may show more words than the descriptor held, and each extra one must be zero.
        // With two written words and four probed ones, words 2 and 3 are compared with 0.
        for (int i = 0; i < probed.size(); ++i)
            EXPECT_EQ(number(probed.at(i)), number(writtenWords.value(i, "0"))) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Images, FirmwarePagesBuilder,
                         ::testing::Values(BuildCase{"KVN5A00", FlashImage, false},
                                           BuildCase{"KVN5A00", SerialBootImage, false},
                                           BuildCase{"KVN7A00/KVN7B00", FlashImage, true},
                                           BuildCase{"KVN7A00/KVN7B00", SerialBootImage, true}),
                         [](const ::testing::TestParamInfo<BuildCase> &info) {
                             // Test names may hold only letters, digits and underscores, which
                             // rules out an SoC name with a slash. The fourth character tells the
                             // SoCs apart and gives names such as OneCoreFlash.
                             return std::string(info.param.soc[3] == '5' ? "OneCore" : "TwoCores") +
                                    (info.param.type == FlashImage ? "Flash" : "Ram");
                         });

// The flash configuration words from the flash form through the descriptor
// into a flash image the real builder makes: the block read back at 0x400.
struct FlashWordsCase {
    const char *name;
    const char *soc;
    QByteArray firmware;
    bool throughDialog;  // "CUSTOM" or the words button, answered with Ok
    // Read only if throughDialog is set: true picks the last flash type, false presses the words
    // button.
    bool chooseCustom;
    QList<uint32_t> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FlashWordsCase; without it a failure would print the struct's raw bytes.
void PrintTo(const FlashWordsCase &c, std::ostream *os)
{
    *os << c.name;
}

// The size must cover 0x400 plus four bytes for each word. One word in 0x404 bytes fits exactly,
// so that file ends right behind its first word, whatever count the word claims.
QByteArray firmwareWithBlock(const QList<uint32_t> &words, int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < words.size(); ++i)
        BootImage::putLe32(reinterpret_cast<uint8_t *>(data.data()) + 0x400 + 4 * i, words.at(i));
    return data;
}

class FlashWordsBuilder : public ::testing::TestWithParam<FlashWordsCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        kvntest::startFirmwareEditor(QLatin1String(GetParam().soc), FlashImage);
    }

    QTemporaryDir dir;
};

TEST_P(FlashWordsBuilder, BlockAt0x400HoldsTheWordsAndTheirCount)
{
    const FlashWordsCase c = GetParam();
    ImgFirmware0Widget page;
    page.slotImageTypeUpdated();
    const QString firmware = kvntest::writeFile(dir.filePath("firmware.bin"), c.firmware);
    {
        // Probing the file asks nothing, also when its block cannot be read.
        kvntest::ScriptedDialogs none;
        page.setFirmwarePath(firmware);
        EXPECT_TRUE(none.requests().isEmpty()) << none.texts().join('|').toStdString();
    }
    ASSERT_EQ(page.firmwarePath(), firmware);
    if (c.throughDialog) {
        kvntest::ScriptedDialogs ok({"Ok"});
        if (c.chooseCustom) {
            auto *types = page.flashForm()->findChild<QComboBox *>("FlashTypeComboBox");
            types->setCurrentIndex(types->count() - 1);
        } else {
            page.flashForm()->slotWordBtnClicked();
        }
        ASSERT_EQ(ok.requests().size(), 1);
    }
    edit(page.firmwareTable(), "LoadAddressEdit")->setText("0x80003000");
    edit(page.firmwareTable(), "EntryPointEdit")->setText("0x80003000");

    QJsonObject info{{"output_path", dir.filePath("out.bin")}};
    kvntest::ScriptedDialogs refusals;
    ASSERT_TRUE(page.getImageInfo(info)) << refusals.texts().join('|').toStdString();
    QString log;
    const QByteArray image = buildImage(dir, info, &log);
    ASSERT_GE(image.size(), 0x400 + int(BootImage::kFlashConfigSize)) << log.toStdString();

    QList<uint32_t> block;
    for (size_t i = 0; i < BootImage::kFlashConfigWordCount; ++i)
        block << BootImage::getLe32(reinterpret_cast<const uint8_t *>(image.constData()) + 0x400 + 4 * i);
    QList<uint32_t> expected = c.expected;
    while (expected.size() < block.size())
        expected << 0u;
    EXPECT_EQ(block, expected);
    const int nonZero = int(std::count_if(block.begin() + 1, block.end(), [](uint32_t w) { return w != 0; }));
    // The low four bits of the first word count the words after it: 0xfcf90002 goes with 0x5 and
    // 0x1000. The check holds because the counted words of these cases are non-zero; a case with
    // 0xfcf90002, 0x7, 0x0 would count two and find one.
    EXPECT_EQ(int(block.first() & 0xF), nonZero);
}

// The words come from the SoC's defaults, from the file, and from a form whose file could not fill
// it. In the last case the first word claims three more, but the file stops there, and the form's
// own 0xfcf90001 and 0x7 reach the image.
INSTANTIATE_TEST_SUITE_P(
    Words, FlashWordsBuilder,
    ::testing::Values(
        // "CUSTOM" starts from the SoC's defaults: frequency 5, pin group 1.
        FlashWordsCase{"CustomOnKvn3a00", "KVN3A00", QByteArray(5000, '\x5a'), true, true,
                       {0xfcf90002, 0x00000005, 0x00001000, 0x00000000}},
        // A probed five-word block passed through the dialog unchanged keeps
        // its count of four.
        FlashWordsCase{"ProbedFiveWords", "KVN7A00/KVN7B00",
                       firmwareWithBlock({0xfcf90004, 0x7, 0x1000, 0x1, 0x5}, 5000), true, false,
                       {0xfcf90004, 0x7, 0x1000, 0x1, 0x5}},
        // A block cut by the end of the file fills nothing: the form keeps
        // the SoC's default typical set.
        FlashWordsCase{"BlockCutShort", "KVN7A00/KVN7B00", firmwareWithBlock({0xfcf90003}, 0x404), false, false,
                       {0xfcf90001, 0x7, 0x0, 0x0}}),
    [](const ::testing::TestParamInfo<FlashWordsCase> &info) { return std::string(info.param.name); });

}  // namespace
