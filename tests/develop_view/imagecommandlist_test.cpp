/*
 * Checks the two steps that turn an image programming request into device commands. The first
 * group of tests writes small images to a temporary folder and compares the verdict, the
 * word-reset flag and the last log line of checkRequest. The second feeds prepared parts to
 * buildCommands and compares each command's type and whole parameter map, in order. The two steps
 * share no state here, so the second runs without a checked request. A last test covers how a
 * setting value is read as true or false.
 */
#include "imagecommandlist.h"

#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <QSet>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using ImageCommandList::Request;

// The configuration words are little-endian at offset 0: bytes 01 00 f9 fc read as 0xfcf90001,
// then 07 00 00 00 as 7. The header bytes BF 10 sit at 0xC00, so both offsets appear in the
// expected summary line.
QByteArray bootImage()
{
    QByteArray image(0x2000, '\0');
    const char cfg[] = {'\x01', '\x00', '\xf9', '\xfc', '\x07', '\x00', '\x00', '\x00'};
    // The length is passed explicitly because the array holds zero bytes and has no terminator.
    // Replacing 8 bytes with 8 keeps the header offsets unchanged.
    image.replace(0, sizeof cfg, QByteArray(cfg, sizeof cfg));
    image[0xC00] = char(0xBF);
    image[0xC01] = char(0x10);
    return image;
}

// A header at 0x1000 with no configuration words before it, which separates a missing flash
// configuration from a missing header.
QByteArray headerOnlyImage()
{
    QByteArray image(0x2000, '\0');
    image[0x1000] = char(0xBF);
    image[0x1001] = char(0x10);
    return image;
}

// The guard is needed because last() must not be called on an empty list; a check without logs
// gives an empty string.
QString lastLine(const ImageCommandList::Check &check)
{
    return check.logs.isEmpty() ? QString() : check.logs.last().first;
}

struct CheckCase {
    const char *name;
    QByteArray (*image)();  // nullptr: no file
    bool bootImageType;
    EMemoryType memory;
    bool custom;
    // Kept as text because the request carries it unparsed; an empty string is the refused case.
    QString address;
    bool ok;
    bool resetWords;
    // May hold %PATH%, since the temporary folder is known only once the test runs.
    QString lastLine;
};

// Filled with 0x33 throughout, so neither the configuration tag nor the header bytes occur at any
// offset.
QByteArray raw()
{
    return QByteArray(0x1800, '\x33');
}

const QString kNotDetected =
    QStringLiteral("Flash option is not detected! Plase edit the image or use custom flash configuration.");
const QString kBootFailed = QStringLiteral("Check boot image failed! Plase edit the image or swith to user data.");

// Each case gets a fresh fixture and so its own folder, which keeps an image of one case from
// being found by VanishedFile.
class CheckTable : public ::testing::TestWithParam<CheckCase>
{
protected:
    QTemporaryDir dir;
};

TEST_P(CheckTable, RefusesOrAcceptsTheRequest)
{
    const CheckCase &c = GetParam();
    const QString path = dir.filePath("image.bin");
    // Without a builder the path stays set but names no file, so the request gets past the
    // empty-path refusal.
    if (c.image)
        kvntest::writeFile(path, c.image());
    Request request;
    request.imagePath = path;
    request.bootImage = c.bootImageType;
    request.memoryType = c.memory;
    request.customWords = c.custom;
    request.programAddress = c.address;
    const auto check = ImageCommandList::checkRequest(request);
    EXPECT_EQ(check.ok, c.ok);
    EXPECT_EQ(check.resetWordsToDefaults, c.resetWords);
    QString expected = c.lastLine;
    expected.replace("%PATH%", path);
    EXPECT_EQ(lastLine(check), expected);
}

const QString kBothSummary =
    QStringLiteral("Check boot image finished!  Flash config address: 0x00000000. Boot Header address: 0x00000c00");
const QString kNeither =
    QStringLiteral("Check boot image finished!  Boot Header address and flash config can not be located!");
const QString kCustomEmmc =
    QStringLiteral("Custom EMMC configuration! The configuration will not be replaced by which in boot image.");

// The raw image shows the rule: as a boot image it is refused even with custom words, as user data
// it passes only when custom words replace the configuration it lacks. For EMMC no custom words
// are needed, but then the words are reset to defaults.
INSTANTIATE_TEST_SUITE_P(
    Requests, CheckTable,
    ::testing::Values(
        CheckCase{"BootImage", bootImage, true, MemoryTypeFlash, false, "0x80000400", true, false, kBothSummary},
        CheckCase{"RawAsBootImage", raw, true, MemoryTypeFlash, true, "0x80000000", false, false, kBootFailed},
        CheckCase{"RawAsUserDataCustom", raw, false, MemoryTypeFlash, true, "0x80000000", true, false, kNeither},
        CheckCase{"RawAsUserDataNoCustom", raw, false, MemoryTypeFlash, false, "0x80000000", false, false,
                  kNotDetected},
        CheckCase{"HeaderOnlyNoCustom", headerOnlyImage, true, MemoryTypeFlash, false, "0x80000000", false, false,
                  kNotDetected},
        CheckCase{"EmmcDefaults", raw, false, MemoryTypeEmmc, false, "0x0", true, true, kNeither},
        CheckCase{"EmmcCustom", raw, false, MemoryTypeEmmc, true, "0x0", true, false, kCustomEmmc},
        CheckCase{"NoAddress", bootImage, true, MemoryTypeFlash, false, "", false, false, "Program address is empty!"},
        CheckCase{"VanishedFile", nullptr, false, MemoryTypeFlash, true, "0x0", false, false,
                  "File not found! Path: %PATH%"}),
    [](const ::testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

TEST(ImageCommandListTest, EmptyPathIsRefused)
{
    const auto check = ImageCommandList::checkRequest(Request{});
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(lastLine(check), QStringLiteral("Image file path is empty!"));
}

TEST(ImageCommandListTest, UnreadableImageGivesNoListEvenAsUserData)
{
    // Permission bits do not stop the superuser, so the open would succeed and the expected
    // failure could not occur.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    QTemporaryDir dir;
    // Owner write permission alone lets the file exist while opening it for reading fails.
    const QString path = kvntest::writeFile(dir.filePath("locked.bin"), raw(), QFile::WriteOwner);
    Request request;
    request.imagePath = path;
    request.bootImage = false;
    request.customWords = true;
    request.programAddress = "0x0";
    const auto check = ImageCommandList::checkRequest(request);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(lastLine(check), QStringLiteral("Open file failed: ") + path);
}

struct BuildCase {
    const char *name;
    bool loadDummy;
    bool dummyExists;
    bool verify;
};

class BuildTable : public ::testing::TestWithParam<BuildCase>
{
protected:
    QTemporaryDir dir;
};

// Expects three commands, or five when the dummy file is both wanted and present, because it adds
// its own write and configure pair in front.
TEST_P(BuildTable, StagesConfiguresAndWrites)
{
    const BuildCase &c = GetParam();
    ImageCommandList::Parts parts;
    parts.flashWordAddress = "0x200";
    parts.memoryId = "0x10000";
    parts.programAddress = "0x80000400";
    parts.imagePath = "/images/boot.bin";
    parts.flashWords = "0xfcf90001,0x00000007,0x00000000,0x00000000";
    parts.verifyChecksum = c.verify;
    parts.loadDummyCfgBin = c.loadDummy;
    parts.dummyCfgPath = dir.filePath("dummy_cfg.bin");
    // The commands carry only the path of this file, so its presence matters to the test and its
    // content does not.
    if (c.dummyExists)
        kvntest::writeFile(parts.dummyCfgPath, QByteArray(16, '\0'));

    QList<BootImageProbe::LogLine> logs;
    const QList<DownloadCommand> list = ImageCommandList::buildCommands(parts, &logs);

    using Params = QMap<QString, QString>;
    QList<QPair<int, Params>> expected;
    if (c.loadDummy && c.dummyExists) {
        expected << qMakePair(int(CmdWriteMemory),
                              Params{{"memoryId", "0x0"}, {"address", "0x200"}, {"imagePath", parts.dummyCfgPath}});
        expected << qMakePair(int(CmdConfigMemory), Params{{"memoryId", "0x10000"}, {"address", "0x200"}});
    }
    expected << qMakePair(int(CmdWriteMemory),
                          Params{{"memoryId", "0x0"}, {"address", "0x200"}, {"word", parts.flashWords}});
    // Configuring must follow the write of the words, as it reads them from the same address,
    // 0x200.
    expected << qMakePair(int(CmdConfigMemory), Params{{"memoryId", "0x10000"}, {"address", "0x200"}});
    Params image{{"memoryId", "0x10000"}, {"address", "0x80000400"}, {"imagePath", "/images/boot.bin"}};
    // The key is absent otherwise, not "0"; comparing whole maps catches either difference.
    if (c.verify)
        image.insert("verifyChecksum", "1");
    expected << qMakePair(int(CmdWriteMemory), image);

    // Stops here on a size mismatch, since the loop indexes both lists with one counter.
    ASSERT_EQ(list.size(), expected.size());
    QSet<QString> ids;
    for (int i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].type, expected[i].first) << i;
        EXPECT_EQ(list[i].params, expected[i].second) << i;
        // 36 characters is the length of a UUID without braces: 32 hex digits and 4 hyphens.
        EXPECT_EQ(list[i].id.size(), 36);
        ids.insert(list[i].id);
    }
    EXPECT_EQ(ids.size(), list.size());
    // A missing dummy file drops its two commands and leaves one warning, but the rest of the list
    // is still built.
    if (c.loadDummy && !c.dummyExists) {
        ASSERT_EQ(logs.size(), 1);
        EXPECT_EQ(logs[0].first, QStringLiteral("Cannot find dummy config which may cause some uncertain error!"));
        EXPECT_EQ(logs[0].second, LogWarning);
    } else {
        EXPECT_TRUE(logs.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, BuildTable,
                         ::testing::Values(BuildCase{"Plain", false, false, false},
                                           BuildCase{"Checksum", false, false, true},
                                           BuildCase{"DummyConfig", true, true, true},
                                           BuildCase{"DummyConfigMissing", true, false, false}),
                         [](const ::testing::TestParamInfo<BuildCase> &info) { return std::string(info.param.name); });

TEST(ImageCommandListTest, DummyConfigSettingReadsTrueUnlessEmptyZeroOrFalse)
{
    for (const char *t : {"1", "true", "TRUE", "yes", "2"})
        EXPECT_TRUE(ImageCommandList::isTrueSetting(QVariant(QString(t)))) << t;
    for (const char *f : {"", "0", "false", "False", "FALSE"})
        EXPECT_FALSE(ImageCommandList::isTrueSetting(QVariant(QString(f)))) << f;
    // An invalid variant converts to an empty string and counts as false too.
    EXPECT_FALSE(ImageCommandList::isTrueSetting(QVariant()));
}

}  // namespace
