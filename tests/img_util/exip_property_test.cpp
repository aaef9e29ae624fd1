// Encryption depends on addresses only: encrypting an image in one run gives
// the same bytes as encrypting its parts at their own addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "cli_test_support.h"
#include "exip.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Up to four random 1 KB aligned regions around `base`, some overlapping.
ExipConfig randomConfig(std::mt19937& rng, uint32_t base) {
    // A region that exip_set_region refuses keeps its slot and still counts towards regionCount;
    // only its key and nonce are not drawn.
    ExipConfig config;
    const int regions = int(rng() % 5);
    for (int i = 0; i < regions; ++i) {
        ExipContext& c = config.contexts[i];
        // The start lies at most 0x7FFF past the base and the length is at most 0x3000. With base
        // 0xFFFF8000 the start cannot wrap, but start plus length can: 0xFFFFF000 + 0x3000 passes
        // 2^32.
        const uint32_t start = base + uint32_t(rng() % 0x8000);
        const uint32_t length = 1 + uint32_t(rng() % 0x3000);
        if (!exip_set_region(c, start, length)) continue;  // past the end of the address space
        for (auto& b : c.key) b = uint8_t(rng());
        for (auto& b : c.nonce) b = uint8_t(rng());
    }
    config.regionCount = uint32_t(regions);
    return config;
}

// Sorted, distinct offsets from 0 to `length`, so neighbouring pairs cover the data without gaps
// or empty parts. Inner cuts are rounded down: 57 with granularity 16 becomes 48. `length` itself
// goes in unrounded.
std::vector<size_t> randomCuts(std::mt19937& rng, size_t length, size_t granularity) {
    std::vector<size_t> cuts{0, length};
    const int extra = int(rng() % 6);
    for (int i = 0; i < extra; ++i) cuts.push_back((rng() % (length + 1)) / granularity * granularity);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

TEST(ExipProperty, PartsAtTheirAddressesEqualOneRun) {
    // The fixed seed makes a failing round repeatable. One generator feeds all rounds, so an added
    // or moved draw changes all data after it.
    std::mt19937 rng(424242);
    // Bases include ones near the alias threshold and the end of the
    // address space.
    const uint32_t bases[] = {0x80000000u, 0x80000003u, 0xAFFFC000u, 0xFFFF8000u};
    for (int round = 0; round < 200; ++round) {
        // The image starts up to 63 bytes past the base the regions are drawn around, so it often
        // begins in the middle of a cipher block.
        const uint32_t base = bases[round % 4] + uint32_t(rng() % 64);
        const ExipConfig config = randomConfig(rng, bases[round % 4]);
        ExipEncryptor encryptor(config);
        ASSERT_TRUE(encryptor.ok());

        Bytes plain(1 + rng() % 0x9000);
        for (auto& b : plain) b = uint8_t(rng());
        // apply() works in place, so each of the two runs needs its own copy of the plaintext.
        Bytes whole = plain;
        ASSERT_TRUE(encryptor.apply(whole.data(), base, whole.size()));

        Bytes pieces = plain;
        // Granularity 1 lets a cut fall inside a 16-byte block, whose two halves are then
        // encrypted by separate calls.
        const std::vector<size_t> cuts = randomCuts(rng, plain.size(), 1);
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            ASSERT_TRUE(encryptor.apply(pieces.data() + cuts[i], base + uint32_t(cuts[i]), cuts[i + 1] - cuts[i]));
        }
        ASSERT_EQ(pieces, whole) << "round " << round;

        // Every byte outside all regions is left alone.
        for (size_t i = 0; i < plain.size(); ++i) {
            if (encryptor.contextFor(base + uint32_t(i)) < 0) {
                ASSERT_EQ(whole[i], plain[i]) << round << " " << i;
            }
        }
    }
}

TEST(ExipProperty, UserDataFilesSplitAtBlockBoundariesConcatenate) {
    std::mt19937 rng(777);
    imgtest::TempDir dir;
    for (int round = 0; round < 6; ++round) {
        ExipConfig config = randomConfig(rng, 0x80000000u);
        config.memBaseAddr = 0x80000000u;
        config.hasExplicitOffset = true;
        // A multiple of 16, from 0 to 0xFF0, so that each part below also starts on a block
        // boundary.
        config.offset = uint32_t(rng() % 0x100) * 16;
        // One round crosses the writer's internal buffer size several times.
        const size_t length = round == 0 ? (5u << 19) + 16 * (rng() % 100) : 16 * (1 + rng() % 0x900);
        if (round == 0) {
            // The first round's file has at least 0x280000 bytes, more than this region's
            // 0x200000, so the region alone cannot cover it.
            ASSERT_TRUE(exip_set_region(config.contexts[0], 0x80000000u, 0x200000));
            config.contexts[0].key[0] ^= 1;
        }
        const Bytes plain = imgtest::patternBytes(length, uint32_t(round + 1));
        imgtest::writeBytes(dir.file("whole.bin"), plain);
        config.inputPath = dir.file("whole.bin");
        config.outputPath = dir.file("whole.exip");
        testing::internal::CaptureStdout();
        ASSERT_EQ(generate_exip_image(config), EXIP_OK);

        Bytes joined;
        const std::vector<size_t> cuts = randomCuts(rng, length, 16);
        // config.offset is overwritten for each part, so the starting value is kept here. With
        // offset 0x40, the part cut at 0x30 is encrypted at offset 0x70.
        const uint32_t offset = config.offset;
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            imgtest::writeBytes(dir.file("part.bin"), Bytes(plain.begin() + long(cuts[i]), plain.begin() + long(cuts[i + 1])));
            config.inputPath = dir.file("part.bin");
            config.outputPath = dir.file("part.exip");
            config.offset = offset + uint32_t(cuts[i]);
            ASSERT_EQ(generate_exip_image(config), EXIP_OK);
            const Bytes part = imgtest::readBytes(config.outputPath);
            joined.insert(joined.end(), part.begin(), part.end());
        }
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(joined, imgtest::readBytes(dir.file("whole.exip"))) << "round " << round;
    }
}

TEST(ExipProperty, EncryptChunkPadsOnlyAnEncryptedLastBlock) {
    ExipConfig config;
    // The region covers 0x80001000 up to, not including, 0x80001400. The third case ends at
    // 0x80001424, outside it. The last case ends at 0x80001011, one byte into a block, and is
    // completed to 0x80001020: 30 bytes from its start.
    ASSERT_TRUE(exip_set_region(config.contexts[0], 0x80001000u, 0x400));
    config.contexts[0].key[0] = 1;
    struct Case {
        uint32_t address;
        size_t length;
        size_t written;
    } cases[] = {
        {0x80001000u, 100, 112},  // inside: completed to a whole block
        {0x80001000u, 256, 256},
        {0x800013C0u, 100, 100},  // runs out of the region: last block plain
        {0x80000f00u, 100, 100},  // before the region
        {0x80001002u, 14, 14},    // ends on a block boundary
        {0x80001002u, 15, 30},
    };
    for (const Case& c : cases) {
        // The spare 16 bytes leave room for completing a last block.
        uint8_t chunk[256 + 16];
        std::fill(std::begin(chunk), std::end(chunk), 0xEE);
        // The length goes in as the chunk's size and comes back as the number of bytes to write,
        // so the case is copied first.
        size_t length = c.length;
        ASSERT_TRUE(exip_encrypt_chunk(config, chunk, c.address, length));
        EXPECT_EQ(length, c.written) << std::hex << c.address << " " << c.length;
    }
}

}  // namespace
