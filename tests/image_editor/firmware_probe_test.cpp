// The firmware file probe and the checks of the texts the pages hand to the
// builder.
#include "boot_image.h"
#include "descriptorfieldcheck.h"
#include "firmwareprobe.h"
#include "messagecapture.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// Builds small firmware images in memory and checks what FirmwareProbe reports for them, then
// checks which texts DescriptorFieldCheck accepts. The image helpers build on each other: putWord
// and putHeader write at an offset, flashImage combines the two, and encrypted and headerCutShort
// alter its result. A table pairs the images with the expected status, words and offsets, and the
// later probe tests reuse some of them for header fields, log lines and a file on disk. The
// helpers return fresh arrays, so a test can patch its image without touching another's.
void putWord(QByteArray &data, int offset, uint32_t word)
{
    // Only ever grows the array: a word that ends inside it leaves the size alone, while one at
    // 0x400 in an empty array makes it 0x404 bytes long. The cut-short images depend on that exact
    // end.
    if (data.size() < offset + 4)
        data.resize(offset + 4);
    BootImage::putLe32(reinterpret_cast<uint8_t *>(data.data()) + offset, word);
}

// A boot header with its first firmware entry at `offset`.
void putHeader(QByteArray &data, int offset, uint16_t swVersion, uint8_t fuseVersion, uint32_t fwOffset,
               uint32_t loadAddress, uint8_t hashType)
{
    boot_image_hdr_t header;
    header.software_version = swVersion;
    header.fuse_version = fuseVersion;
    // One entry is announced, and the one serialized right behind the header below is it.
    header.fw_count = 1;
    firmware_info_t entry;
    entry.offset = fwOffset;
    entry.load_addr = loadAddress;
    // Entry point and load address are the same, which is why the log test looks for one number
    // under both labels.
    entry.entry_point = loadAddress;
    entry.hash_type = hashType;
    const int end = offset + int(BootImage::kBootHeaderSize + BootImage::kFirmwareInfoSize);
    if (data.size() < end)
        data.resize(end);
    // Taken after the resize, which may move the buffer and leave an earlier pointer dangling.
    auto *bytes = reinterpret_cast<uint8_t *>(data.data()) + offset;
    BootImage::serialize(header, bytes);
    BootImage::serialize(entry, bytes + BootImage::kBootHeaderSize);
}

// A block of four words at `blockOffset`: the low half of the tag, 3, counts the words after it.
// The boot header stays at 0x1000 wherever the block goes, so both flash rows of the table expect
// the same header offset.
QByteArray flashImage(int blockOffset)
{
    QByteArray data(0x3000, '\0');
    putWord(data, blockOffset, 0xFCF90003);
    putWord(data, blockOffset + 4, 0x70000007);
    putWord(data, blockOffset + 8, 0x00000100);
    putWord(data, blockOffset + 12, 0x00000002);
    putHeader(data, 0x1000, 3, 2, 0x2000, 0x80003000, BootImage::kHashSha256);
    return data;
}

// One row of the table. `flashOffset` and `words` count only when `flash` is set, and
// `headerOffset` only when `header` is; for a status other than Ok or ReadFailed just the status
// is compared.
struct ProbeCase {
    const char *name;
    QByteArray data;
    EFirmwareProbeStatus status;
    bool flash;
    uint32_t flashOffset;
    QStringList words;
    bool header;
    uint32_t headerOffset;
};

// The flash block at 0x400 and the header at 0x1000 stay in place; only the first 256 bytes differ
// from the plain image, so they alone must turn the status into Encrypted.
QByteArray encrypted()
{
    QByteArray data = flashImage(0x400);
    // The values run from 0x11 to 0xD8 (17 + 199) and start again at i = 200, so the whole range
    // stays clear of both blank values.
    for (int i = 0; i < 256; ++i)
        data[i] = char(0x11 + i % 200);  // a key blob: neither 0x00 nor 0xFF
    return data;
}

// The header sits at offset 0 and there is no configuration block, so the probe has to report a
// header without flash words.
QByteArray ramImage()
{
    QByteArray data(0x800, '\0');
    putHeader(data, 0, 7, 1, 0x100, 0x20000000, BootImage::kHashSm3);
    return data;
}

// The count goes into the low half of the tag and the rest of the file is zero. claim(4) makes
// five words with the tag and is accepted with four zero words; claim(5) would make six and is
// expected to give TooManyWords.
QByteArray claim(uint16_t count)
{
    QByteArray data(0x2000, '\0');
    putWord(data, 0x400, 0xFCF90000u | count);
    return data;
}

// The tag is well formed and the file is long enough for the one word it claims, so only its
// position can be the reason for finding no block.
QByteArray tagAt0x800()
{
    QByteArray data(0x2000, '\0');
    putWord(data, 0x800, 0xFCF90001);
    return data;
}

// Sixteen bytes remain from 0x1000 on, which ends the file just where the first entry would begin
// (0x1010). The flash block lies before the cut and must still be found.
QByteArray headerCutShort()
{
    QByteArray data = flashImage(0x400);
    data.truncate(0x1000 + 16);
    return data;
}

// A configuration block at `offset` claiming three more words, cut by the
// end of the file after its tag word.
QByteArray blockCutShort(int offset)
{
    QByteArray data;
    putWord(data, offset, 0xFCF90003);
    return data;
}

// The file ends at 0x408, while the tag at 0x400 claims words up to 0x410. The read therefore
// fails after the header at 0 has been found, and the result must keep that header.
QByteArray ramHeaderThenBlockCutShort()
{
    QByteArray data = ramImage();
    data.truncate(0x400);
    putWord(data, 0x400, 0xFCF90003);
    putWord(data, 0x404, 0x7);
    return data;
}

const QStringList flashWords = {"0xfcf90003", "0x70000007", "0x00000100", "0x00000002"};

TEST(FirmwareProbe, FindsWhatTheFileHolds)
{
    const QList<ProbeCase> cases = {
        {"flash image, block at 0x400", flashImage(0x400), EFirmwareProbeStatus::Ok, true, 0x400, flashWords, true,
         0x1000},
        {"flash image, block at 0", flashImage(0), EFirmwareProbeStatus::Ok, true, 0, flashWords, true, 0x1000},
        {"encrypted flash image", encrypted(), EFirmwareProbeStatus::Encrypted, true, 0x400, flashWords, false, 0},
        {"RAM image", ramImage(), EFirmwareProbeStatus::Ok, false, 0, {}, true, 0},
        {"raw 4100 bytes", QByteArray(4100, '\x5a'), EFirmwareProbeStatus::Ok, false, 0, {}, false, 0},
        {"raw 100 bytes", QByteArray(100, '\x5a'), EFirmwareProbeStatus::Ok, false, 0, {}, false, 0},
        {"exactly 0x400 bytes", QByteArray(0x400, '\0'), EFirmwareProbeStatus::Ok, false, 0, {}, false, 0},
        {"empty file", QByteArray(), EFirmwareProbeStatus::EmptyFile, false, 0, {}, false, 0},
        {"block claiming 0xFFFF words", claim(0xFFFF), EFirmwareProbeStatus::TooManyWords, false, 0, {}, false, 0},
        {"block claiming 5 more words", claim(5), EFirmwareProbeStatus::TooManyWords, false, 0, {}, false, 0},
        {"block of 5 words", claim(4), EFirmwareProbeStatus::Ok, true, 0x400,
         {"0xfcf90004", "0x00000000", "0x00000000", "0x00000000", "0x00000000"}, false, 0},
        {"block tag at 0x800 is no block", tagAt0x800(), EFirmwareProbeStatus::Ok, false, 0, {}, false, 0},
        {"header cut short by the end of the file", headerCutShort(), EFirmwareProbeStatus::Ok, true, 0x400,
         flashWords, false, 0},
        // What the block claims but the file does not hold is not invented.
        {"block at 0x400 cut short", blockCutShort(0x400), EFirmwareProbeStatus::ReadFailed, false, 0, {}, false, 0},
        {"block at 0 cut short", blockCutShort(0), EFirmwareProbeStatus::ReadFailed, false, 0, {}, false, 0},
        {"header at 0 kept before a block cut short", ramHeaderThenBlockCutShort(), EFirmwareProbeStatus::ReadFailed,
         false, 0, {}, true, 0},
    };
    for (const ProbeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const FirmwareProbeResult r = FirmwareProbe::probeData(c.data);
        EXPECT_EQ(r.status, c.status);
        // ReadFailed goes on to the comparisons below, because a failed read must still report
        // what was found before it and must not report the incomplete block.
        if (c.status != EFirmwareProbeStatus::Ok && c.status != EFirmwareProbeStatus::ReadFailed)
            continue;
        EXPECT_EQ(r.hasFlashConfig, c.flash);
        if (c.flash) {
            EXPECT_EQ(r.flashConfigOffset, c.flashOffset);
            EXPECT_EQ(r.flashWords, c.words);
        }
        EXPECT_EQ(r.hasBootHeader, c.header);
        if (c.header) {
            EXPECT_EQ(r.bootHeaderOffset, c.headerOffset);
        }
    }
}

// Software version 3 and fuse version 2 differ on purpose here, as do offset and load address, so
// fields read from each other's place would show.
TEST(FirmwareProbe, ReadsHeaderAndFirstEntry)
{
    const FirmwareProbeResult flash = FirmwareProbe::probeData(flashImage(0x400));
    EXPECT_EQ(flash.header.software_version, 3);
    EXPECT_EQ(flash.header.fuse_version, 2);
    EXPECT_EQ(flash.firmware0.offset, 0x2000u);
    EXPECT_EQ(flash.firmware0.load_addr, 0x80003000u);
    EXPECT_EQ(flash.firmware0.hash_type, BootImage::kHashSha256);

    const FirmwareProbeResult ram = FirmwareProbe::probeData(ramImage());
    EXPECT_EQ(ram.header.software_version, 7);
    EXPECT_EQ(ram.firmware0.hash_type, BootImage::kHashSm3);
}

TEST(FirmwareProbe, LogsWhatItFindsAndWhatItCannotRead)
{
    {
        kvntest::MessageCapture capture;
        QByteArray data = flashImage(0x400);
        // The entry's flags word at its offset 8, upper bytes included.
        const uint32_t flags = 0xA5001121;
        // 0x1010 is the header's offset 0x1000 plus its 16 bytes. The top bit of the value is set,
        // so the log shows 2768245025 only if the word is printed as unsigned.
        putWord(data, 0x1010 + 8, flags);
        FirmwareProbe::probeData(data);
        EXPECT_TRUE(capture.info().contains("firmware0 offset: 8192")) << capture.info().join('|').toStdString();
        EXPECT_TRUE(capture.info().contains("firmware0 entry: " + QString::number(0x80003000u)));
        EXPECT_TRUE(capture.info().contains("firmware0 load address: " + QString::number(0x80003000u)));
        EXPECT_TRUE(capture.info().contains("firmware0 flags: " + QString::number(flags)))
            << capture.info().join('|').toStdString();
        EXPECT_TRUE(capture.warning().isEmpty());
    }
    for (int offset : {0, 0x400}) {
        SCOPED_TRACE(offset);
        kvntest::MessageCapture capture;
        FirmwareProbe::probeData(blockCutShort(offset));
        // The offset is expected as eight hex digits, 00000400 for 0x400. Comparing with a list of
        // one also rules out a second warning.
        EXPECT_EQ(capture.warning(), QStringList{"Read address length error! Address offset: " +
                                                 QStringLiteral("%1").arg(offset, 8, 16, QLatin1Char('0'))});
        for (const QString &line : capture.info())
            EXPECT_FALSE(line.startsWith("Detect flash configuration: ")) << line.toStdString();
    }
}

TEST(FirmwareProbe, FilesOnDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(FirmwareProbe::probeFile(dir.filePath("absent.bin")).status, EFirmwareProbeStatus::OpenFailed);
    // A directory exists but cannot be opened as a file, so it has to end like the absent one.
    EXPECT_EQ(FirmwareProbe::probeFile(dir.path()).status, EFirmwareProbeStatus::OpenFailed);
    QFile file(dir.filePath("flash.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(flashImage(0x400));
    // Closing flushes the buffered bytes; the probe opens the file by name and could otherwise see
    // it incomplete.
    file.close();
    const FirmwareProbeResult r = FirmwareProbe::probeFile(file.fileName());
    EXPECT_EQ(r.status, EFirmwareProbeStatus::Ok);
    EXPECT_TRUE(r.hasFlashConfig);
    EXPECT_TRUE(r.hasBootHeader);
}

// Apart from a plain "0", the accepted texts all carry the 0x prefix and at least one hex digit.
// "10" and "010" are refused, so no number is silently taken as decimal or octal.
TEST(DescriptorFieldCheck, AddressTexts)
{
    const QList<QPair<QString, bool>> cases = {
        {"0", true},      {"0x0", true},   {"0x80003000", true}, {"0xABCdef", true}, {"", false},
        {"0x", false},    {"010", false},  {"10", false},        {"00", false},      {"0x12g", false},
        {"auto", false},  {"-1", false},   {" 0x10", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DescriptorFieldCheck::isAddressText(c.first), c.second) << c.first.toStdString();
}

// The second argument is the highest value still accepted: 255 passes against 255 and 256 does
// not. The long row of nines exceeds 64 bits and must be refused, not wrapped into range.
TEST(DescriptorFieldCheck, VersionTexts)
{
    EXPECT_TRUE(DescriptorFieldCheck::isVersionText("0", 255));
    EXPECT_TRUE(DescriptorFieldCheck::isVersionText("255", 255));
    EXPECT_FALSE(DescriptorFieldCheck::isVersionText("256", 255));
    EXPECT_TRUE(DescriptorFieldCheck::isVersionText("65535", 65535));
    EXPECT_FALSE(DescriptorFieldCheck::isVersionText("65536", 65535));
    EXPECT_FALSE(DescriptorFieldCheck::isVersionText("-5", 255));
    EXPECT_FALSE(DescriptorFieldCheck::isVersionText("99999999999999999999999", 65535));
    EXPECT_FALSE(DescriptorFieldCheck::isVersionText("", 255));
}

TEST(DescriptorFieldCheck, FlashWords)
{
    struct Case {
        QString text;
        bool accepted;
        QString messagePart;
    };
    const QList<Case> cases = {
        {"0xfcf90001,0x7,0,0", true, {}},
        {"0xfcf90004,0x1,0x2,0x3,0x4", true, {}},
        {"0xfcf90005,0x1,0x2,0x3,0x4,0x5", false, "at most 5"},
        {",,", false, "word 0 is empty"},
        {"0xfcf90001,", false, "word 1 is empty"},
        {"0xfcf90001,0xfc zz", false, "word 1"},
        {"0xfcf90001,010", false, "\"010\""},
        {"0xfcf90001,0x", false, "\"0x\""},
        {"0x123456789", false, "word 0"},
    };
    for (const Case &c : cases) {
        QStringList words;
        // The limit of 5 includes the tag word, so a tag with four words passes and one with five
        // does not. Positions in the messages count from 0.
        const QString message = DescriptorFieldCheck::checkFlashWords(c.text, 5, &words);
        EXPECT_EQ(message.isEmpty(), c.accepted) << c.text.toStdString();
        if (!c.accepted) {
            EXPECT_TRUE(message.contains("Flash Word")) << message.toStdString();
            EXPECT_TRUE(message.contains(c.messagePart)) << message.toStdString();
        } else {
            // Accepted words come back as typed: "0x7" is not padded to eight digits here.
            EXPECT_EQ(words, c.text.split(','));
        }
    }
}

}  // namespace
