// The CRC-32 of boot images and text dumps: the folding path and the table
// path each against the definition, at every alignment and at the lengths
// where the folding loops hand over to one another and to the tables.
#include "cli_test_support.h"
#include "crc32.h"

#include <gtest/gtest.h>

#include <algorithm>

using imgtest::Bytes;

namespace {

struct CrcPath {
    const char *name;
    uint32_t (*update)(uint32_t, const uint8_t *, size_t);
    bool (*available)();
};

bool always() { return true; }

class Crc32PathTest : public ::testing::TestWithParam<CrcPath> {};

TEST_P(Crc32PathTest, MatchesTheDefinitionAtEveryAlignmentAndLength)
{
    if (!GetParam().available()) {
        GTEST_SKIP() << "this processor has no carry-less multiplication";
    }
    const Bytes data = imgtest::patternBytes(70000, 11);
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 200; ++n) lengths.push_back(n);
    for (size_t n : {255, 256, 257, 1023, 4096 + 13, 65536 + 7}) lengths.push_back(n);
    uint32_t state = 0xFFFFFFFFu;
    for (size_t offset = 0; offset < 16; ++offset) {
        for (size_t length : lengths) {
            // A running register as a split update leaves it, not only the start value.
            state = state * 2654435761u + 1;
            EXPECT_EQ(GetParam().update(state, data.data() + offset, length),
                      imgtest::crc32Register(state, data.data() + offset, length))
                << "offset " << offset << ", length " << length;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, Crc32PathTest,
                         ::testing::Values(CrcPath{"Tables", Crc32Paths::tables, always},
                                           CrcPath{"Folded", Crc32Paths::folded, Crc32Paths::foldingAvailable}),
                         [](const ::testing::TestParamInfo<CrcPath> &info) { return std::string(info.param.name); });

TEST(Crc32, UpdatesInPiecesOfAnySizeGiveTheWholeCrc)
{
    const Bytes data = imgtest::patternBytes(300000, 12);
    const uint32_t whole = imgtest::crc32Of(data);
    EXPECT_EQ(Crc32::of(data.data(), data.size()), whole);
    for (size_t piece : {size_t(64), size_t(100), size_t(4099), size_t(65536)}) {
        Crc32 crc;
        for (size_t at = 0; at < data.size(); at += piece) {
            crc.update(data.data() + at, std::min(piece, data.size() - at));
        }
        EXPECT_EQ(crc.final(), whole) << "pieces of " << piece;
    }
}

}  // namespace
