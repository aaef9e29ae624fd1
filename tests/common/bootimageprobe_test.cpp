/*
 * Builds small boot images in memory, writes them to a temporary folder and checks what
 * BootImageProbe::checkBootImage reports about them. A table of ProbeCase values pairs images with
 * the expected offsets, words, address and summary, and one parameterized test runs the same
 * checks over that table. It also passes the result on to programAddress, so both steps are
 * checked together. Separate tests cover log order, custom words, a truncated configuration and
 * paths that cannot be opened.
 */
#include "bootimageprobe.h"

#include "testfiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using BootImageProbe::EStop;

// Little-endian word at offset, growing the image as needed.
void putWord(QByteArray &image, int offset, uint32_t word)
{
    // Zero bytes fill the gap, which makes the image longer than the size the caller chose. A case
    // that depends on where the file ends must therefore pass a size that already holds its words.
    if (image.size() < offset + 4)
        image.append(QByteArray(offset + 4 - image.size(), '\0'));
    for (int i = 0; i < 4; ++i)
        image[offset + i] = char((word >> (8 * i)) & 0xFF);
}

QByteArray sized(int size)
{
    return QByteArray(size, '\0');
}

// A boot header's first bytes: tag 0xBF, version 0x10.
void putHeader(QByteArray &image, int offset)
{
    // The low byte is stored first, so the image holds BF 10 20 00 and the tag comes before the
    // version.
    putWord(image, offset, 0x002010BFu);
}

struct ProbeCase {
    const char *name;
    QByteArray image;
    std::optional<uint32_t> flashCfg;
    std::optional<uint32_t> header;
    QStringList words;
    bool usable;
    // An unset value and an empty string are different expectations: a configuration without a
    // header gives no address at all, while an image with neither record gives an empty string.
    std::optional<QString> address;  // for a flash window at 0x80000000
    QString summary;                 // empty: no summary line
};

// Places word0 at cfgAt and the following words directly behind it, four bytes apart. A negative
// headerAt leaves the header out and makes the case expect an unusable image. The summary stays
// empty, so the test skips that check unless the caller fills it in.
ProbeCase withConfig(const char *name, int cfgAt, uint32_t word0, QList<uint32_t> following, int headerAt,
                     int size, QStringList words, std::optional<QString> address)
{
    QByteArray image = sized(size);
    putWord(image, cfgAt, word0);
    for (int i = 0; i < following.size(); ++i)
        putWord(image, cfgAt + 4 + 4 * i, following[i]);
    if (headerAt >= 0)
        putHeader(image, headerAt);
    return {name,  image, uint32_t(cfgAt), headerAt >= 0 ? std::optional<uint32_t>(headerAt) : std::nullopt,
            words, headerAt >= 0, address, QString()};
}

// The offset is expected as eight hex digits padded with zeros, so 0xC00 appears as 0x00000c00.
ProbeCase headerOnly(const char *name, int headerAt, int size, QString address)
{
    QByteArray image = sized(size);
    putHeader(image, headerAt);
    return {name, image, std::nullopt, uint32_t(headerAt), {}, true, address,
            QStringLiteral("Check boot image finished!  Boot Header address: 0x%1. Flash config can not be located!")
                .arg(headerAt, 8, 16, QLatin1Char('0'))};
}

const QString kNeither =
    QStringLiteral("Check boot image finished!  Boot Header address and flash config can not be located!");

std::vector<ProbeCase> probeCases()
{
    std::vector<ProbeCase> cases;
    // The low part, 0x0001, promises one word, so 0x7 is expected and zeros fill the list up to
    // four entries. With the configuration at 0, a header at 0xC00 leads to 0x80000400; the same
    // header offset without a configuration, in HeaderAtC00, leads to 0x80000000.
    cases.push_back(withConfig("ConfigAt0HeaderAtC00", 0, 0xFCF90001u, {0x7}, 0xC00, 0x2000,
                               {"0xfcf90001", "0x00000007", "0x00000000", "0x00000000"},
                               QStringLiteral("0x80000400")));
    cases.push_back(withConfig("ConfigAt400HeaderAt1000", 0x400, 0xFCF90002u, {0x7, 0x1234}, 0x1000, 0x1010,
                               {"0xfcf90002", "0x00000007", "0x00001234", "0x00000000"},
                               QStringLiteral("0x80000000")));
    // 0x0102 counts as many words as the block can carry: three.
    cases.push_back(withConfig("CountCappedAtThree", 0, 0xFCF90102u, {1, 2, 3, 4}, 0xC00, 0x1000,
                               {"0xfcf90102", "0x00000001", "0x00000002", "0x00000003"},
                               QStringLiteral("0x80000400")));
    // The 0x55 behind a count of zero must not show up in the words.
    cases.push_back(withConfig("CountZeroPaddedToFour", 0x400, 0xFCF90000u, {0x55}, 0x1000, 0x1004,
                               {"0xfcf90000", "0x00000000", "0x00000000", "0x00000000"},
                               QStringLiteral("0x80000000")));
    {
        ProbeCase c = withConfig("ConfigWithoutHeader", 0, 0xFCF90001u, {0x7}, -1, 0x800,
                                 {"0xfcf90001", "0x00000007", "0x00000000", "0x00000000"}, std::nullopt);
        c.summary = QStringLiteral(
            "Check boot image finished!  Flash config address: 0x00000000. Boot Header can not be located!");
        cases.push_back(c);
    }
    cases.push_back(headerOnly("HeaderAt0", 0, 0x2000, QStringLiteral("0x80001000")));
    cases.push_back(headerOnly("HeaderAt400", 0x400, 0x2000, QStringLiteral("0x80000000")));
    cases.push_back(headerOnly("HeaderAt800", 0x800, 0x2000, QStringLiteral("0x80000000")));
    cases.push_back(headerOnly("HeaderAtC00", 0xC00, 0x1000, QStringLiteral("0x80000000")));
    // The file ends right after the header's four bytes, the shortest size that can hold a header
    // here. One byte less, 0x1003, is among the short files below.
    cases.push_back(headerOnly("HeaderAt1000", 0x1000, 0x1004, QStringLiteral("0x80000000")));
    cases.push_back({"RawBinary", QByteArray(0x3000, '\x5a'), {}, {}, {}, false, QString(), kNeither});
    // Files that end at (or within four bytes of) an offset: nothing there.
    for (int size : {3, 0x400, 0x403, 0x800, 0xC02, 0x1000, 0x1003})
        cases.push_back({"Short", sized(size), {}, {}, {}, false, QString(), kNeither});
    {
        // Only three bytes lie beyond 0x400, too few for a word, yet the header at 0 must still be
        // reported without an error stop.
        ProbeCase c = headerOnly("HeaderInFileOf0x403Bytes", 0, 0x403, QStringLiteral("0x80001000"));
        cases.push_back(c);
    }
    {
        // A configuration word counts only at 0 and 0x400; version 0x11 is no header.
        QByteArray image = sized(0x1100);
        putWord(image, 0x800, 0xFCF90001u);
        putWord(image, 0xC00, 0x000011BFu);
        cases.push_back({"NoRecordsAtOtherOffsets", image, {}, {}, {}, false, QString(), kNeither});
    }
    {
        // A later header replaces an earlier one.
        QByteArray image = sized(0x1010);
        putHeader(image, 0x400);
        putHeader(image, 0x1000);
        cases.push_back({"LaterHeaderWins", image, {}, 0x1000u, {}, true, QStringLiteral("0x80000000"), QString()});
    }
    return cases;
}

class ProbeTable : public ::testing::TestWithParam<ProbeCase>
{
protected:
    QTemporaryDir dir;
};

TEST_P(ProbeTable, FindsTheRecordsAndTheAddress)
{
    const ProbeCase &c = GetParam();
    const QString path = kvntest::writeFile(dir.filePath("image.bin"), c.image);
    const BootImageProbe::Result r = BootImageProbe::checkBootImage(path, false);
    // Finding no record is still a completed check, so even the short and raw images must end with
    // None.
    EXPECT_EQ(r.stop, EStop::None);
    EXPECT_EQ(r.flashCfgOffset, c.flashCfg);
    EXPECT_EQ(r.bootHeaderOffset, c.header);
    EXPECT_EQ(r.flashWords, c.words);
    EXPECT_EQ(r.usable(), c.usable);
    EXPECT_EQ(BootImageProbe::programAddress(r, QStringLiteral("0x80000000")), c.address);
    ASSERT_FALSE(r.logs.isEmpty());
    EXPECT_EQ(r.logs.first().first, QStringLiteral("Check boot image whether it is valid: ") + path);
    if (!c.summary.isEmpty()) {
        EXPECT_EQ(r.logs.last().first, c.summary);
    }
}

INSTANTIATE_TEST_SUITE_P(Images, ProbeTable, ::testing::ValuesIn(probeCases()),
                         [](const ::testing::TestParamInfo<ProbeCase> &info) {
                             // Test names must be unique, and seven cases are called Short. The
                             // index tells them apart, as Short_11 to Short_17.
                             return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

class ProbeTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
};

TEST_F(ProbeTest, BothRecordsAreSummarisedWithTheirOffsets)
{
    QByteArray image = sized(0x2000);
    putWord(image, 0, 0xFCF90001u);
    putHeader(image, 0xC00);
    const auto r = BootImageProbe::checkBootImage(kvntest::writeFile(dir.filePath("a.bin"), image), false);
    kvntest::expectInOrder(
        [&] {
            QStringList lines;
            for (const auto &l : r.logs)
                lines << l.first;
            return lines;
        }(),
        {"Has detected XIP Flash configuration! address: 0x00000000 word number: 1",
         "Detect flash configuration: 0xfcf90001,0x00000000,0x00000000,0x00000000. The configuration will be "
         "replaced by this!",
         "Has detected Boot Header! address: 0x00000c00",
         "Check boot image finished!  Flash config address: 0x00000000. Boot Header address: 0x00000c00"});
    EXPECT_EQ(r.logs.last().second, LogInfo);
}

TEST_F(ProbeTest, CustomWordsAreKept)
{
    QByteArray image = sized(0x2000);
    putWord(image, 0, 0xFCF90001u);
    putHeader(image, 0xC00);
    const auto r = BootImageProbe::checkBootImage(kvntest::writeFile(dir.filePath("a.bin"), image), true);
    EXPECT_TRUE(r.usable());
    // The configuration is still located and reported; only its words are left out of the result.
    EXPECT_EQ(r.flashCfgOffset, 0u);
    EXPECT_TRUE(r.flashWords.isEmpty());
    EXPECT_EQ(r.logs.at(2).first, QStringLiteral("Custom flash configuration! The configuration will not be "
                                                 "replaced by which in boot image."));
    EXPECT_EQ(r.logs.at(2).second, LogWarning);
}

TEST_F(ProbeTest, ConfigurationCutShortStopsWithoutSummary)
{
    QByteArray image = sized(0x404);
    // The word occupies 0x400 to 0x403 and the file ends at 0x404, so the first promised word is
    // already missing. Unlike a file that ends before an offset, this counts as a read failure,
    // and the error names the offset of the configuration word, not the place where the data ran
    // out.
    putWord(image, 0x400, 0xFCF90002u);  // two words promised, none there
    const auto r = BootImageProbe::checkBootImage(kvntest::writeFile(dir.filePath("a.bin"), image), false);
    EXPECT_EQ(r.stop, EStop::ReadFailed);
    EXPECT_FALSE(r.usable());
    EXPECT_EQ(r.logs.last().first, QStringLiteral("Read address length error! Address offset: 00000400"));
    EXPECT_EQ(BootImageProbe::programAddress(r, "0x80000000"), std::nullopt);
}

TEST_F(ProbeTest, MissingOrEmptyPath)
{
    const auto missing = BootImageProbe::checkBootImage(dir.filePath("gone.bin"), false);
    EXPECT_EQ(missing.stop, EStop::OpenFailed);
    EXPECT_FALSE(missing.opened());
    EXPECT_EQ(missing.logs.last().first, QStringLiteral("Open file failed: ") + dir.filePath("gone.bin"));
    EXPECT_EQ(missing.logs.last().second, LogError);

    // An empty path stops before anything is logged, so first() or last() must not be called on
    // these logs.
    const auto empty = BootImageProbe::checkBootImage(QString(), false);
    EXPECT_EQ(empty.stop, EStop::Empty);
    EXPECT_TRUE(empty.logs.isEmpty());
}

}  // namespace
