// The firmware reader of create_image: the pieces of a walk cover the range
// padded to whole cipher blocks, and a file that changes between two walks,
// or shrinks under one, fails the walk that finds out.
#include "cli_test_support.h"
#include "firmware_source.h"

#include <gtest/gtest.h>

#include <cstdio>

using imgtest::Bytes;
using imgtest::TempDir;

namespace {

// The cases are sized in pieces, so they keep meeting the piece boundaries if kPieceSize changes.
constexpr size_t kPiece = FirmwareSource::kPieceSize;

// Every byte of one walk, checking the piece sizes on the way.
bool walk(FirmwareSource &source, Bytes &seen)
{
    // Callers reuse one vector for several walks; without the clear, a second walk would append to
    // the first one's bytes.
    seen.clear();
    return source.forEachPiece([&](uint8_t *data, size_t length) {
        EXPECT_GT(length, 0u);
        EXPECT_LE(length, kPiece);
        seen.insert(seen.end(), data, data + length);
        return true;
    });
}

// Returns what the action wrote to standard output. The action returns nothing, so callers bring
// its result out through a variable captured by reference.
std::string captured(const std::function<void()> &action)
{
    testing::internal::CaptureStdout();
    action();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Offset and length count bytes of the file, before any padding. The SIZE_MAX cases keep offset 0,
// because the expected bytes are cut from the file at that offset.
struct RangeCase {
    const char *name;
    size_t fileSize;
    size_t offset;
    size_t length;  // SIZE_MAX: the whole file through openFile
};

// Each case runs as its own test with its own temporary directory and source.
class FirmwareSourceRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FirmwareSourceRange, PiecesHoldTheRangeThenZerosToWholeBlocks)
{
    const RangeCase &tc = GetParam();
    TempDir dir;
    const Bytes file = imgtest::patternBytes(tc.fileSize, 21);
    imgtest::writeBytes(dir.file("fw.bin"), file);
    FirmwareSource source;
    const bool whole = tc.length == SIZE_MAX;
    ASSERT_TRUE(whole ? source.openFile(dir.file("fw.bin")) : source.openRange(dir.file("fw.bin"), tc.offset, tc.length));
    const size_t length = whole ? tc.fileSize : tc.length;
    Bytes expected(file.begin() + long(tc.offset), file.begin() + long(tc.offset + length));
    // The length is rounded up to a multiple of 16 and the added bytes are zero: 1 byte gives 16,
    // 1000 bytes give 1008, and an empty file stays empty.
    expected.resize((length + 15) / 16 * 16, 0);
    // size() must report the padded length, not the length of the file or range.
    EXPECT_EQ(source.size(), expected.size());
    Bytes seen;
    // For the empty file the walk still has to succeed, without handing out an empty piece, which
    // walk() would report.
    ASSERT_TRUE(walk(source, seen));
    EXPECT_EQ(seen, expected);
    // A second walk reads the same bytes again.
    ASSERT_TRUE(walk(source, seen));
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, FirmwareSourceRange,
    ::testing::Values(RangeCase{"EmptyFile", 0, 0, SIZE_MAX}, RangeCase{"OneByte", 1, 0, SIZE_MAX},
                      RangeCase{"WholeBlocks", 4096, 0, SIZE_MAX}, RangeCase{"ExactlyOnePiece", kPiece, 0, SIZE_MAX},
                      RangeCase{"OnePieceAndAByte", kPiece + 1, 0, SIZE_MAX},
                      RangeCase{"SeveralPiecesAndATail", 2 * kPiece + 37, 0, SIZE_MAX},
                      RangeCase{"RangeInsideAcrossPieces", 3 * kPiece, 0x3005, kPiece + 3},
                      RangeCase{"RangeToTheEnd", 5000, 4000, 1000}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST(FirmwareSource, ChangeBetweenWalksFailsTheSecondWalk)
{
    TempDir dir;
    // More than two pieces long, so the byte changed below lies beyond the first kPiece bytes.
    Bytes file = imgtest::patternBytes(2 * kPiece + 100, 22);
    imgtest::writeBytes(dir.file("fw.bin"), file);
    FirmwareSource source;
    ASSERT_TRUE(source.openFile(dir.file("fw.bin")));
    Bytes seen;
    ASSERT_TRUE(walk(source, seen));
    // Same size, one byte different: nothing but the content tells.
    file[kPiece + 7] ^= 0x40;
    imgtest::writeBytes(dir.file("fw.bin"), file);
    // Starts as true, so the check for false proves that the walk itself returned the failure.
    bool ok = true;
    EXPECT_EQ(captured([&] { ok = walk(source, seen); }),
              dir.file("fw.bin") + " changed while the image was being built\n");
    EXPECT_FALSE(ok);
}

TEST(FirmwareSource, FileCutShortFailsTheWalk)
{
    TempDir dir;
    const Bytes file = imgtest::patternBytes(kPiece + 100, 23);
    imgtest::writeBytes(dir.file("fw.bin"), file);
    FirmwareSource source;
    ASSERT_TRUE(source.openFile(dir.file("fw.bin")));
    // The file was opened with kPiece + 100 bytes and now holds 100, so the walk runs out of data
    // before the end it expects.
    imgtest::writeBytes(dir.file("fw.bin"), Bytes(file.begin(), file.begin() + 100));
    Bytes seen;
    bool ok = true;
    EXPECT_EQ(captured([&] { ok = walk(source, seen); }), "Unexpected read termination of " + dir.file("fw.bin") + "\n");
    EXPECT_FALSE(ok);
}

TEST(FirmwareSource, ConsumerThatRefusesEndsTheWalk)
{
    TempDir dir;
    imgtest::writeBytes(dir.file("fw.bin"), imgtest::patternBytes(3 * kPiece, 24));
    FirmwareSource source;
    ASSERT_TRUE(source.openFile(dir.file("fw.bin")));
    int calls = 0;
    // The consumer accepts the first piece and refuses the second. The file has at least three
    // pieces, so a count of exactly 2 shows that no piece follows a refusal, and the refusal
    // becomes the result of forEachPiece.
    EXPECT_FALSE(source.forEachPiece([&](uint8_t *, size_t) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

TEST(FirmwareSource, UnreadableInputsAreRefusedWithTheirName)
{
    TempDir dir;
    imgtest::writeBytes(dir.file("fw.bin"), Bytes(100, 1));
    FirmwareSource source;
    bool ok = true;
    // The comparisons are exact: this message ends without a newline, the two below end with one.
    EXPECT_EQ(captured([&] { ok = source.openFile(dir.file("absent.bin")); }), "Cannot open " + dir.file("absent.bin"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(captured([&] { ok = source.openFile(dir.path()); }), dir.path() + " is not a regular file\n");
    EXPECT_FALSE(ok);
    // Bytes 90 to 100 are asked for, but the last byte of the 100-byte file is number 99, so the
    // range is one byte too long. The message shows both numbers in hex: 90 is 0x5a and 11 is 0xb.
    EXPECT_EQ(captured([&] { ok = source.openRange(dir.file("fw.bin"), 90, 11); }),
              "The range 0x5a+0xb lies outside " + dir.file("fw.bin") + "\n");
    EXPECT_FALSE(ok);
    // After a refused open there is nothing to walk, and the walk must fail rather than succeed
    // with no pieces.
    EXPECT_FALSE(source.forEachPiece([](uint8_t *, size_t) { return true; }));
}

}  // namespace
