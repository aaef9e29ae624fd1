// The memory view's range check, length conversion and image comparison.
#include "memoryviewlogic.h"

#include "testfiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DevelopViews::MemoryViewLogic;

namespace {

// One row of the range table. The address and length stay as text because that is how a
// DownloadCommand carries its parameters, so the check under test also has to parse them.
struct RangeCase {
    const char *name;
    const char *memoryId;
    const char *address;
    const char *length;
    int type;
    // Both ends belong to the range, in bytes, even where the command's address counts sectors.
    MemoryRange range;
    bool passes;
};

class RangeCheck : public ::testing::TestWithParam<RangeCase>
{
};

// Each row becomes a list holding a single command, so the verdict depends on that command alone.
TEST_P(RangeCheck, Table)
{
    const RangeCase &c = GetParam();
    const QList<DownloadCommand> list{DownloadCommand(
        c.type, {{"memoryId", c.memoryId}, {"address", c.address}, {"length", c.length}})};
    EXPECT_EQ(checkCmdListMemoryRangeCorrect(list, c.range), c.passes);
}

// The end is inclusive: 16 bytes from 0x1F0 finish at 0x1F0 + 16 - 1 = 0x1FF and pass, while 17
// reach 0x200 and fail.
constexpr MemoryRange kSmall{0x100, 0x1FF};
// 8 GiB of 512-byte sectors, reported as unit 512 x 16 Mi units.
const MemoryRange kEmmc8G = memoryRange(0, 0xFFFFFFFF, 512, 16u << 20);

// AboveEnd has length 0, so a start outside the range is refused even when no byte is touched. For
// the 8 GiB rows, sector 0xFFFFFF starts at byte 0x1FFFFFE00; 512 bytes end exactly on 0x1FFFFFFFF
// and a 513th lies past it. TopOfTheAddressSpace has an exclusive end of 0x100000000, which 32
// bits cannot hold. In the last row, sector times 512 exceeds even 64 bits, and the command must
// still be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeCheck,
    ::testing::Values(
        RangeCase{"LastSixteen", "0x10000", "0x1F0", "16", CmdReadMemory, kSmall, true},
        RangeCase{"OneBeyond", "0x10000", "0x1F0", "17", CmdReadMemory, kSmall, false},
        RangeCase{"BelowStart", "0x10000", "0xF0", "16", CmdReadMemory, kSmall, false},
        RangeCase{"AboveEnd", "0x10000", "0x200", "0", CmdEraseRegion, kSmall, false},
        RangeCase{"WholeRangeHexLength", "0x10000", "0x100", "0x100", CmdEraseRegion, kSmall, true},
        RangeCase{"OtherCommandsUnchecked", "0x10000", "0x0", "99999", CmdVerifyChecksum, kSmall, true},
        // eMMC addresses are sectors: 0x10 is byte 0x2000.
        RangeCase{"EmmcSectorInside", "0x30000", "0x10", "512", CmdReadMemory, MemoryRange{0x2000, 0x21FF}, true},
        RangeCase{"EmmcSectorIsNotAByte", "0x30000", "0x10", "512", CmdReadMemory, MemoryRange{0x10, 0x20F}, false},
        RangeCase{"EmmcSecondController", "0x30001", "0x1", "1", CmdReadMemory, MemoryRange{0x200, 0x200}, true},
        RangeCase{"EightGigLastSector", "0x30000", "0xFFFFFF", "512", CmdReadMemory, kEmmc8G, true},
        RangeCase{"EightGigPastTheEnd", "0x30000", "0xFFFFFF", "513", CmdReadMemory, kEmmc8G, false},
        RangeCase{"TopOfTheAddressSpace", "0x10000", "0xFFFFFFF0", "16", CmdReadMemory,
                  MemoryRange{0x80000000, 0xFFFFFFFF}, true},
        RangeCase{"HugeSectorDoesNotWrap", "0x30000", "0xFFFFFFFFFFFFFFF", "1", CmdReadMemory, kEmmc8G, false}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST(MemoryViewLogicTest, RangeFromTheAttributeAnswer)
{
    // The size wins over the reported end: 512 x 16 Mi is 0x200000000 bytes, so the last one is
    // 0x1FFFFFFFF although the device reported 0xFFFFFFFF.
    EXPECT_EQ(kEmmc8G.end, 0x1FFFFFFFFull);
    const MemoryRange flash = memoryRange(0x80000000, 0x80FFFFFF, 1, 16u << 20);
    EXPECT_EQ(flash.start, 0x80000000u);
    EXPECT_EQ(flash.end, 0x80FFFFFFu);
    EXPECT_EQ(memoryRange(0x100, 0x1FF, 1, 0).end, 0x1FFu);  // no size: the reported end
    EXPECT_EQ(rangeErrorText(kSmall), QStringLiteral("Address range is error! Range: 0x00000100:0x000001ff"));
}

TEST(MemoryViewLogicTest, LengthConversion)
{
    // Digits alone are read as decimal, so "100" is 100 and not 0x100, while "ff" and "1A" count
    // as hex without a prefix. Empty, unreadable and negative text all give 0, so a caller cannot
    // tell them from a typed zero. 4294967296 is 2^32 and needs the 64-bit result.
    const QList<QPair<QString, uint64_t>> cases{{"256", 256},       {"0x100", 256}, {"100", 100},
                                                {"ff", 255},        {"1A", 26},     {"", 0},
                                                {"xyz", 0},         {"-1", 0},      {"4294967296", 4294967296ull},
                                                {"0xFFFFFFFF", 0xFFFFFFFFull}};
    for (const auto &c : cases)
        EXPECT_EQ(convertLength2Num(c.first), c.second) << c.first.toStdString();
}

class ComparisonTest : public ::testing::Test
{
protected:
    // Every call rewrites the same image.bin, so a test should hold one image at a time. The check
    // on open is EXPECT because ASSERT cannot be used in a function that returns a value.
    QSharedPointer<QFile> imageOf(const QByteArray &bytes)
    {
        const QString path = dir.filePath("image.bin");
        kvntest::writeFile(path, bytes);
        QSharedPointer<QFile> file(new QFile(path));
        EXPECT_TRUE(file->open(QIODevice::ReadOnly));
        return file;
    }
    // Being a fixture member, the folder is removed only after the test body's comparison, and the
    // file it was given, are gone.
    QTemporaryDir dir;
};

TEST_F(ComparisonTest, MarksEveryDifferenceFromTheImageStartAndLogsAtMostAHundred)
{
    QByteArray image(1024, '\x11');
    ImageComparison comparison(imageOf(image), 1024);
    QVector<uint8_t> memory(512, 0x11);
    // 300 differences exceed the log limit, which shows that the marks are not cut off with the
    // log lines.
    for (int i = 0; i < 300; ++i)
        memory[i] = 0x22;
    ImageComparison::ChunkResult first = comparison.compareChunk(memory);
    ASSERT_EQ(first.marks.size(), 300);
    EXPECT_EQ(first.marks.first(), 0u);
    EXPECT_EQ(first.logText.count("Compare error!"), ImageComparison::MaxLoggedErrors);
    EXPECT_TRUE(first.logText.startsWith(
        "Compare error! address offset: 0x00000000, memory value: 0x22, file value: 0x11\r\n"));

    // The second chunk differs at index 5 only. Its mark is 512 + 5 = 517 because the comparison
    // remembers how much it has already compared, so chunks must be passed in order.
    memory.fill(0x11);
    memory[5] = 0;
    ImageComparison::ChunkResult second = comparison.compareChunk(memory);
    EXPECT_EQ(second.marks, QVector<unsigned int>{512 + 5});
    EXPECT_TRUE(second.logText.isEmpty());  // the hundred lines are used up
    // The count runs across chunks and ignores the log limit: 300 + 1.
    EXPECT_EQ(comparison.errorCount(), 301);
    EXPECT_TRUE(comparison.isComplete());
    EXPECT_EQ(comparison.summary(true),
              qMakePair(QStringLiteral("There are 301 compared errors! Please review the errors in the memory view!"),
                        LogError));
}

TEST_F(ComparisonTest, MatchIsASuccessAndAShortReadIsNot)
{
    ImageComparison comparison(imageOf(QByteArray(100, 'a')), 100);
    EXPECT_TRUE(comparison.compareChunk(QVector<uint8_t>(60, 'a')).marks.isEmpty());
    EXPECT_FALSE(comparison.isComplete());
    // No byte differed so far, but 60 of 100 bytes is not a finished comparison, so the summary is
    // an error even though the run itself is passed as successful.
    EXPECT_EQ(comparison.summary(true).second, LogError);
    EXPECT_TRUE(comparison.summary(true).first.contains("did not run to its end! Compared 60 of 100 bytes"));
    comparison.compareChunk(QVector<uint8_t>(40, 'a'));
    EXPECT_EQ(comparison.summary(true),
              qMakePair(QStringLiteral("There are 0 compared errors! The comparison between image and memory is "
                                       "success!"),
                        LogInfo));
    // A link that failed after the read (or a refused range) is no success.
    EXPECT_EQ(comparison.summary(false).second, LogError);
}

}  // namespace
