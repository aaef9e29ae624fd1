// Digests by id and the AES/SM4 CBC helpers.

#include "crypto_test_support.h"

using namespace crypto_test;

namespace {

// One digest id with the name and the upper-case hex digest of "abc" that belong to it. The hex
// has two digits a byte, so its length also fixes the expected digest length.
struct DigestCase {
    int id;
    const char *name;
    const char *abcDigest;
};

const DigestCase kDigestCases[] = {
    {DIGEST_ID_SHA1, "sha1", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
    {DIGEST_ID_SHA256, "sha256", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
    {DIGEST_ID_SHA384, "sha384",
     "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA134C825A7"},
    {DIGEST_ID_SHA512, "sha512",
     "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE8"
     "0E2A9AC94FA54CA49F"},
    {DIGEST_ID_SM3, "sm3", "66C7F0F462EEEDD9D1F2D46BDC10E4E24167C4875CF2F7A2297DA02B8F4BA8E0"},
};

} // namespace

// compute_digest gives a buffer of CRYPTO_MAX_DIGEST_SIZE bytes whatever the id, and reports the
// real digest length apart from it. SHA-1 of "abc" sets length to 20, matching 40 hex digits, and
// zeros fill the rest.
TEST(CryptoDigest, KnownDigestsByIdInA64ByteBuffer)
{
    const uint8_t abc[] = {'a', 'b', 'c'};
    for (const DigestCase &c : kDigestCases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(digest_name(c.id), c.name);
        CryptoBuffer out;
        size_t length = 0;
        ASSERT_EQ(compute_digest(abc, sizeof abc, c.id, out, length), CRYPTO_SUCCESS);
        ASSERT_EQ(out.size(), CRYPTO_MAX_DIGEST_SIZE);
        ASSERT_EQ(length * 2, std::string(c.abcDigest).size());
        EXPECT_EQ(hex(out.data(), length), c.abcDigest);
        // The tail has to be zero, so that a caller who keeps the whole buffer gets the same bytes
        // on each run.
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + static_cast<long>(length), out.end()),
                  std::vector<uint8_t>(CRYPTO_MAX_DIGEST_SIZE - length, 0));
    }
}

// A refused id leaves no half result: the buffer stays empty, the length is set to 0 and there is
// no operation table for it.
TEST(CryptoDigest, UnknownIdsHaveNoDigest)
{
    for (int id : {0, 1, 18, 25, 26, 29, 255}) {
        SCOPED_TRACE(id);
        EXPECT_STREQ(digest_name(id), "unknown");
        CryptoBuffer out;
        // Starts non-zero, so the check below shows that compute_digest resets the length on
        // failure instead of leaving it alone.
        size_t length = 7;
        EXPECT_EQ(compute_digest(reinterpret_cast<const uint8_t *>("x"), 1, id, out, length), CRYPTO_ERR_ARGUMENT);
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(digest_ops_for_id(id), nullptr);
    }
}

class CryptoDigestFile : public TempFolderTest {};

// Three ways to one digest have to agree: the whole buffer at once, the file, and
// init/update/final on a context. The buffer digest is the reference, and the data is 3145728 + 17
// bytes long so that it ends in a short piece.
TEST_F(CryptoDigestFile, FileAndOperationTablesMatchTheBufferDigest)
{
    // Larger than the file reader's chunk, so several chunks are digested.
    const std::vector<uint8_t> data = randomData((3u << 20) + 17);
    const std::string file = path("data.bin");
    writeAll(file, data);
    CryptoContext ctx;
    ASSERT_TRUE(crypto_ctx_init(&ctx));
    for (int id : {DIGEST_ID_SHA256, DIGEST_ID_SM3, DIGEST_ID_SHA512}) {
        SCOPED_TRACE(id);
        CryptoBuffer expected;
        size_t length = 0;
        ASSERT_EQ(compute_digest(data.data(), data.size(), id, expected, length), CRYPTO_SUCCESS);
        // compute_digest returns the zero-filled full-size buffer while digest_file returns the
        // digest bytes alone, so the fill is cut off before the two are compared.
        expected.resize(length);

        CryptoBuffer fromFile;
        ASSERT_EQ(digest_file(file, id, fromFile), CRYPTO_SUCCESS);
        EXPECT_EQ(fromFile, expected);

        const DigestOps *ops = digest_ops_for_id(id);
        // SHA-512 can be digested from a buffer or a file but has no operation table, so the
        // streaming part below must be skipped for it.
        if (id == DIGEST_ID_SHA512) {
            EXPECT_EQ(ops, nullptr);
            continue;
        }
        ASSERT_NE(ops, nullptr);
        // Large enough because only SHA-256 and SM3 get this far, both with 32-byte digests. An id
        // with a longer digest and a table of its own would need a larger array.
        uint8_t out[32];
        size_t outLength = 0;
        // The same context serves each id in turn, so init has to start a new digest whatever the
        // round before left in it.
        ASSERT_TRUE(ops->init(&ctx));
        // The split at 1000 is not on a 64-byte block edge (15 blocks and 40 bytes), so the
        // context must carry a part block over to the next update.
        ASSERT_TRUE(ops->update(&ctx, data.data(), 1000));
        ASSERT_TRUE(ops->update(&ctx, data.data() + 1000, data.size() - 1000));
        ASSERT_TRUE(ops->final(&ctx, out, &outLength));
        EXPECT_EQ(std::vector<uint8_t>(out, out + outLength), expected);
    }
    // Compares addresses: the lookup hands out the shared tables themselves, not copies.
    EXPECT_EQ(digest_ops_for_id(DIGEST_ID_SHA256), &kSha256DigestOps);
    EXPECT_EQ(digest_ops_for_id(DIGEST_ID_SM3), &kSm3DigestOps);
}

TEST_F(CryptoDigestFile, MissingFileOrUnknownIdFails)
{
    CryptoBuffer out;
    EXPECT_EQ(digest_file(path("absent.bin"), DIGEST_ID_SHA256, out), CRYPTO_ERR_ARGUMENT);
    writeAll(path("a.bin"), {1, 2, 3});
    EXPECT_EQ(digest_file(path("a.bin"), 99, out), CRYPTO_ERR_ARGUMENT);
    EXPECT_TRUE(out.empty());
}

namespace {

// One known CBC result, with key, IV, plain and cipher text in hex. The aes flag picks both the
// key setter and the cipher.
struct CbcVector {
    const char *name;
    bool aes;
    // Read for AES only, since sm4_set_key takes no key length.
    int keyBits;
    const char *key;
    const char *iv;
    const char *plain;
    const char *cipher;
};

// Published vectors: two blocks of the AES CBC examples; SM4 as a single
// block (CBC with a zero IV is the plain block cipher).
const CbcVector kCbcVectors[] = {
    {"aes128", true, 128, "2B7E151628AED2A6ABF7158809CF4F3C", "000102030405060708090A0B0C0D0E0F",
     "6BC1BEE22E409F96E93D7E117393172AAE2D8A571E03AC9C9EB76FAC45AF8E51",
     "7649ABAC8119B246CEE98E9B12E9197D5086CB9B507219EE95DB113A917678B2"},
    {"aes256", true, 256, "603DEB1015CA71BE2B73AEF0857D77811F352C073B6108D72D9810A30914DFF4",
     "000102030405060708090A0B0C0D0E0F", "6BC1BEE22E409F96E93D7E117393172AAE2D8A571E03AC9C9EB76FAC45AF8E51",
     "F58C4C04D6E5F1BA779EABFB5F7BFBD69CFC4E967EDB808D679F777BC6702C7D"},
    {"sm4", false, 128, "0123456789ABCDEFFEDCBA9876543210", "00000000000000000000000000000000",
     "0123456789ABCDEFFEDCBA9876543210", "681EDF34D206965E86B3E94F536E4246"},
};

// Lets one loop drive both ciphers. The key must already have been set on ctx with the setter of
// the same cipher.
int cbc(CryptoContext *ctx, bool aes, bool encrypt, size_t length, const uint8_t *iv, const uint8_t *in, uint8_t *out)
{
    return aes ? aes_cbc_crypt(ctx, encrypt, length, iv, in, out) : sm4_cbc_crypt(ctx, encrypt, length, iv, in, out);
}

} // namespace

// One context runs through all vectors, so each key setter has to replace the key and cipher of
// the vector before. Encryption goes to a separate buffer, decryption back into its own input.
TEST(CryptoCbc, PublishedVectorsBothWaysAndInPlace)
{
    CryptoContext ctx;
    ASSERT_TRUE(crypto_ctx_init(&ctx));
    for (const CbcVector &v : kCbcVectors) {
        SCOPED_TRACE(v.name);
        const auto key = unhex(v.key);
        const auto iv = unhex(v.iv);
        const auto plain = unhex(v.plain);
        if (v.aes) {
            aes_set_key(&ctx, key.data(), v.keyBits);
        } else {
            sm4_set_key(&ctx, key.data());
        }
        // The 0xEE fill makes bytes that the cipher leaves unwritten show up in the comparison.
        std::vector<uint8_t> out(plain.size(), 0xEE);
        ASSERT_EQ(cbc(&ctx, v.aes, true, plain.size(), iv.data(), plain.data(), out.data()), CRYPTO_SUCCESS);
        EXPECT_EQ(hex(out), v.cipher);

        std::vector<uint8_t> buffer = out;
        // Input and output are the same buffer. CBC decryption needs each cipher block again for
        // the block after it, so the helper must not lose it when it stores the plain block.
        ASSERT_EQ(cbc(&ctx, v.aes, false, buffer.size(), iv.data(), buffer.data(), buffer.data()), CRYPTO_SUCCESS);
        EXPECT_EQ(buffer, plain);
    }
}

// Rebuilds the CBC output of four blocks from single ECB calls, which ties the two SM4 helpers
// together under one key.
TEST(CryptoCbc, Sm4ChainsBlocksThroughTheIv)
{
    CryptoContext ctx;
    ASSERT_TRUE(crypto_ctx_init(&ctx));
    const auto key = randomData(16);
    const auto iv = randomData(16);
    const auto plain = randomData(64);
    sm4_set_key(&ctx, key.data());
    std::vector<uint8_t> cbcOut(64);
    ASSERT_EQ(sm4_cbc_crypt(&ctx, true, 64, iv.data(), plain.data(), cbcOut.data()), CRYPTO_SUCCESS);
    // Each cipher block is the block cipher of the plain block xor the previous cipher block.
    std::vector<uint8_t> previous = iv;
    for (size_t b = 0; b < 4; ++b) {
        std::vector<uint8_t> block(16);
        for (size_t i = 0; i < 16; ++i) {
            // For block 0 the xor partner is the IV; for block 1 it is the first cipher block, and
            // so on.
            block[i] = plain[b * 16 + i] ^ previous[i];
        }
        std::vector<uint8_t> expected(16);
        ASSERT_EQ(sm4_ecb_crypt(&ctx, true, 16, block.data(), expected.data()), CRYPTO_SUCCESS);
        EXPECT_EQ(std::vector<uint8_t>(cbcOut.begin() + b * 16, cbcOut.begin() + b * 16 + 16), expected);
        previous = expected;
    }
}

// Each refused call has to return CRYPTO_FAILURE and leave the output alone; the one shared buffer
// is checked once, after the last refusal.
TEST(CryptoCbc, RefusesWhatItCannotDoAndWritesNothing)
{
    CryptoContext ctx;
    ASSERT_TRUE(crypto_ctx_init(&ctx));
    const auto key = randomData(32);
    const auto iv = randomData(16);
    const auto plain = randomData(48);
    std::vector<uint8_t> out(48, 0xEE);

    // No key yet.
    EXPECT_EQ(aes_cbc_crypt(&ctx, true, 16, iv.data(), plain.data(), out.data()), CRYPTO_FAILURE);
    // AES-192 and other lengths are not offered.
    for (int bits : {0, 64, 192, 512}) {
        // The setter's outcome is not looked at here: a bad length shows in the next crypt call.
        // The key holds 32 bytes, so 512 bits has to be turned down by its number, before 64 bytes
        // are read.
        aes_set_key(&ctx, key.data(), bits);
        EXPECT_EQ(aes_cbc_crypt(&ctx, true, 16, iv.data(), plain.data(), out.data()), CRYPTO_FAILURE) << bits;
        EXPECT_EQ(aes_ecb_crypt(&ctx, true, 16, plain.data(), out.data()), CRYPTO_FAILURE) << bits;
    }
    // Lengths that are not whole blocks.
    aes_set_key(&ctx, key.data(), 256);
    // With an SM4 key in place, the failures below can only come from the length.
    sm4_set_key(&ctx, key.data());
    for (size_t length : {1u, 15u, 17u, 47u}) {
        EXPECT_EQ(sm4_cbc_crypt(&ctx, true, length, iv.data(), plain.data(), out.data()), CRYPTO_FAILURE) << length;
    }
    EXPECT_EQ(out, std::vector<uint8_t>(48, 0xEE));
    // Zero length is a valid empty run.
    EXPECT_EQ(sm4_cbc_crypt(&ctx, true, 0, iv.data(), plain.data(), out.data()), CRYPTO_SUCCESS);
}

// Freeing must clear the pointers and the key flag, because a second free that still saw the old
// pointer would release it again. After that the same object can be initialised anew.
TEST(CryptoCbc, ContextCanBeFreedTwiceAndReinitialised)
{
    CryptoContext ctx;
    ASSERT_TRUE(crypto_ctx_init(&ctx));
    crypto_ctx_free(&ctx);
    crypto_ctx_free(&ctx);
    EXPECT_EQ(ctx.cipherCtx, nullptr);
    EXPECT_FALSE(ctx.keyReady);
    ASSERT_TRUE(crypto_ctx_init(&ctx));
    EXPECT_NE(ctx.digestCtx, nullptr);
    EXPECT_NE(ctx.cipherCtx, nullptr);
}
