/*
 * Checks AES key wrapping against a fixed vector, against OpenSSL in both directions on
 * pseudo-random keys and data, and on an input too short to wrap.
 */
#include <gtest/gtest.h>

#include <random>

#include "exip_test_support.h"
#include "keywrap.h"

namespace {

using exiptest::Bytes;

Bytes fromHex(const std::string& hex) {
    Bytes out;
    // Takes two digits at a time; an odd last digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(KeyWrap, MatchesPublishedVector) {
    const Bytes kek = fromHex("000102030405060708090A0B0C0D0E0F");
    const Bytes data = fromHex("00112233445566778899AABBCCDDEEFF");
    Bytes out(24);
    ASSERT_TRUE(aes_key_wrap_blocks(data.data(), 2, out.data(), kek.data()));
    EXPECT_EQ(out, fromHex("1FA68B0A8112B447AEF34BD8FB5A7B829D3E862371D2CFE5"));
}

TEST(KeyWrap, AgreesWithOpenSslOnRandomInputs) {
    // The fixed seed gives the same inputs on each run, so a reported round can be repeated.
    std::mt19937 rng(20261217);
    for (int round = 0; round < 50; ++round) {
        uint8_t kek[16];
        for (auto& b : kek) b = uint8_t(rng());
        // The EXIP entry size and a few other block counts.
        const size_t blocks = round % 5 == 0 ? 2 + size_t(rng() % 8) : 5;
        Bytes plain(blocks * 8);
        for (auto& b : plain) b = uint8_t(rng());
        Bytes ours(plain.size() + 8);
        // The fixed-size call takes no block count. Rounds divisible by 5 draw 2 to 9 blocks, so a
        // drawn 5 comes here too.
        if (blocks == 5) {
            ASSERT_TRUE(aes_key_wrap(plain.data(), ours.data(), kek));
        } else {
            ASSERT_TRUE(aes_key_wrap_blocks(plain.data(), blocks, ours.data(), kek));
        }
        EXPECT_EQ(ours, exiptest::opensslWrap(kek, plain, true)) << "round " << round;
        EXPECT_EQ(exiptest::opensslWrap(kek, ours, false), plain);
    }
}

TEST(KeyWrap, RefusesTooFewBlocks) {
    // One block is refused although out has room for the 16 bytes.
    uint8_t kek[16] = {}, in[8] = {}, out[16];
    EXPECT_FALSE(aes_key_wrap_blocks(in, 1, out, kek));
}

}  // namespace
