// CCM over a block-encrypt function: with the AES block against the
// library's own AES-CCM, with the SM4 block against published vectors.

#include "crypto_test_support.h"

#include <openssl/rand.h>

using namespace crypto_test;

namespace {

// The cipher and tag buffers are sized before the library runs, so their contents count only when
// ok is true.
struct LibraryCcmResult {
    bool ok = false;
    std::vector<uint8_t> cipher;
    std::vector<uint8_t> tag;
};

LibraryCcmResult libraryAesCcm(const std::vector<uint8_t> &key, const std::vector<uint8_t> &nonce,
                               const std::vector<uint8_t> &aad, const std::vector<uint8_t> &plain, size_t tagLength)
{
    LibraryCcmResult r;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // Any key length other than 16 is treated as AES-256, so callers pass 16 or 32.
    const EVP_CIPHER *cipher = key.size() == 16 ? EVP_aes_128_ccm() : EVP_aes_256_ccm();
    int outLength = 0;
    r.cipher.resize(plain.size());
    r.tag.resize(tagLength);
    // The order matters: the cipher is chosen first, then nonce and tag lengths are set, and only
    // then key and nonce. The text length is announced before the associated data because CCM puts
    // it in the first authenticated block, and the text goes in with a single update. The chain
    // stops at the first failing call and leaves ok false.
    r.ok = EVP_EncryptInit_ex(ctx, cipher, nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_SET_TAG, static_cast<int>(tagLength), nullptr) == 1
        && EVP_EncryptInit_ex(ctx, nullptr, nullptr, key.data(), nonce.data()) == 1
        && EVP_EncryptUpdate(ctx, nullptr, &outLength, nullptr, static_cast<int>(plain.size())) == 1
        && (aad.empty()
            || EVP_EncryptUpdate(ctx, nullptr, &outLength, aad.data(), static_cast<int>(aad.size())) == 1)
        && EVP_EncryptUpdate(ctx, r.cipher.data(), &outLength, plain.data(), static_cast<int>(plain.size())) == 1
        && EVP_EncryptFinal_ex(ctx, r.cipher.data() + outLength, &outLength) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_GET_TAG, static_cast<int>(tagLength), r.tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return r;
}

size_t randomBelow(size_t bound)
{
    uint32_t value = 0;
    RAND_bytes(reinterpret_cast<unsigned char *>(&value), sizeof value);
    // Gives 0 to bound - 1; bound must not be zero. The slight bias of the remainder doesn't
    // matter for choosing test lengths.
    return value % bound;
}

} // namespace

TEST(CryptoCcm, AesBlockMatchesTheLibraryAesCcmOnRandomInputs)
{
    // Each round draws new lengths and contents, and the library's result is the reference for
    // both cipher text and tag.
    for (int round = 0; round < 400; ++round) {
        const size_t keyLength = randomBelow(2) ? 32 : 16;
        // 7 to 13 bytes, the full range CCM allows. The nonce and the length field share 15 bytes,
        // so a longer nonce leaves less room for the text length.
        const size_t nonceLength = 7 + randomBelow(7);
        // Even lengths from 4 to 16, the ones CCM defines.
        const size_t tagLength = 4 + 2 * randomBelow(7);
        // Mostly short associated data; now and then long enough for the
        // six-byte length encoding.
        size_t aadLength = randomBelow(3) == 0 ? 0 : randomBelow(70);
        // Eight of the 400 rounds, 7, 57 and so on up to 357, come here. The lengths run from
        // 65280 to 65579; the short two-byte encoding ends just below 65280, so all of them need
        // the longer one, and some also exceed 16 bits.
        if (round % 50 == 7) {
            aadLength = 0xFF00 + randomBelow(300);
        }
        // At least 1 and at most 5000 bytes, so even a 13-byte nonce with its two-byte length
        // field can take every text.
        const size_t plainLength = 1 + (randomBelow(5) == 0 ? randomBelow(5000) : randomBelow(100));
        const auto key = randomData(keyLength);
        const auto nonce = randomData(nonceLength);
        const auto aad = randomData(aadLength);
        const auto plain = randomData(plainLength);
        // The inputs are random, so a failure names the lengths that led to it.
        SCOPED_TRACE(testing::Message() << "key " << keyLength << " nonce " << nonceLength << " tag " << tagLength
                                        << " aad " << aadLength << " plain " << plainLength);

        const LibraryCcmResult expected = libraryAesCcm(key, nonce, aad, plain, tagLength);
        // A failed reference run would leave nothing valid to compare with, so the round ends
        // here.
        ASSERT_TRUE(expected.ok);

        const CcmBlockEncrypt block = ccm_block_encrypt_for(CCM_CIPHER_AES, key.data(), keyLength);
        ASSERT_TRUE(block);
        CcmParams params;
        params.nonce = nonce.data();
        params.nonceLength = nonceLength;
        params.aad = aad.data();
        params.aadLength = aadLength;
        params.tagLength = tagLength;
        std::vector<uint8_t> cipher(plainLength);
        std::vector<uint8_t> tag(tagLength);
        ASSERT_TRUE(ccm_encrypt(block, params, plain.data(), plainLength, cipher.data(), tag.data()));
        ASSERT_EQ(cipher, expected.cipher);
        ASSERT_EQ(tag, expected.tag);

        // In place, both ways.
        std::vector<uint8_t> buffer = plain;
        // Source and destination are the same buffer, so each input byte must be used before it is
        // overwritten. The tag written here is the one the decryption below has to accept.
        ASSERT_TRUE(ccm_encrypt(block, params, buffer.data(), plainLength, buffer.data(), tag.data()));
        ASSERT_EQ(buffer, expected.cipher);
        ASSERT_TRUE(ccm_decrypt(block, params, buffer.data(), plainLength, buffer.data(), tag.data()));
        ASSERT_EQ(buffer, plain);
    }
}

namespace {

// All values are hexadecimal text. The cipher text and tag are compared as strings with the output
// of hex(), so they must be in its upper-case form.
struct Sm4CcmVector {
    const char *name;
    const char *key;
    const char *nonce;
    const char *aad;
    const char *plain;
    const char *cipher;
    const char *tag;
};

// The two entries differ in nonce length, and so in the width of the length field. The second text
// is 40 bytes long and ends in half a block.
const Sm4CcmVector kSm4Vectors[] = {
    {"12-byte nonce with associated data", "0123456789ABCDEFFEDCBA9876543210", "00001234567800000000ABCD",
     "FEEDFACEDEADBEEFFEEDFACEDEADBEEFABADDAD2",
     "AAAAAAAAAAAAAAAABBBBBBBBBBBBBBBBCCCCCCCCCCCCCCCCDDDDDDDDDDDDDDDDEEEEEEEEEEEEEEEEFFFFFFFFFFFFFFFFEEEEEEEEEEEEEEEE"
     "AAAAAAAAAAAAAAAA",
     "48AF93501FA62ADBCD414CCE6034D895DDA1BF8F132F042098661572E7483094FD12E518CE062C98ACEE28D95DF4416BED31A2F04476C18B"
     "B40C84A74B97DC5B",
     "16842D4FA186F56AB33256971FA110F4"},
    {"13-byte nonce without associated data", "000102030405060708090A0B0C0D0E0F", "101112131415161718191A1B1C", "",
     "202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F4041424344454647",
     "43DCBF0487A1DF0218B349785F9F94D3893C250A3ACC69D35D7B422C7B14550BD820D9330DEA58D5",
     "8A9DE89BA92C64C168C68BF22C579537"},
};

} // namespace

TEST(CryptoCcm, Sm4BlockReproducesPublishedVectorsAndRejectsTampering)
{
    for (const Sm4CcmVector &v : kSm4Vectors) {
        SCOPED_TRACE(v.name);
        const auto key = unhex(v.key);
        const auto nonce = unhex(v.nonce);
        const auto aad = unhex(v.aad);
        const auto plain = unhex(v.plain);
        const CcmBlockEncrypt block = ccm_block_encrypt_for(CCM_CIPHER_SM4, key.data(), key.size());
        ASSERT_TRUE(block);
        CcmParams params;
        params.nonce = nonce.data();
        params.nonceLength = nonce.size();
        params.aad = aad.data();
        params.aadLength = aad.size();
        // Matches the 16-byte tag array below; a different length needs that array changed too.
        params.tagLength = 16;
        std::vector<uint8_t> cipher(plain.size());
        uint8_t tag[16];
        ASSERT_TRUE(ccm_encrypt(block, params, plain.data(), plain.size(), cipher.data(), tag));
        EXPECT_EQ(hex(cipher), v.cipher);
        EXPECT_EQ(hex(tag, 16), v.tag);

        std::vector<uint8_t> decrypted(cipher.size());
        ASSERT_TRUE(ccm_decrypt(block, params, cipher.data(), cipher.size(), decrypted.data(), tag));
        EXPECT_EQ(decrypted, plain);

        // A flipped bit in the text or the tag is caught, and nothing of the
        // forged plain text is handed out.
        std::vector<uint8_t> forged = cipher;
        // The decrypted buffer still holds the right plain text from the successful call, so
        // finding zeros afterwards shows that the failed call cleared it.
        forged[5] ^= 0x01;
        EXPECT_FALSE(ccm_decrypt(block, params, forged.data(), forged.size(), decrypted.data(), tag));
        EXPECT_EQ(decrypted, std::vector<uint8_t>(plain.size(), 0));
        // The tag is changed only after the forged text was tried with the right one, so each
        // rejection has a single cause.
        tag[15] ^= 0x80;
        EXPECT_FALSE(ccm_decrypt(block, params, cipher.data(), cipher.size(), decrypted.data(), tag));
    }
}

TEST(CryptoCcm, RefusesInvalidParameters)
{
    const auto key = randomData(16);
    const auto nonce = randomData(13);
    const auto plain = randomData(32);
    std::vector<uint8_t> out(32);
    uint8_t tag[16];
    const CcmBlockEncrypt block = ccm_block_encrypt_for(CCM_CIPHER_AES, key.data(), 16);

    struct Case {
        const char *name;
        size_t nonceLength;
        size_t tagLength;
    };
    // Each case breaks one value and keeps the other valid, 13 for the nonce or 16 for the tag, so
    // a refusal can be traced to it. The nonce buffer has 13 bytes, so a length of 14 must be
    // refused before it is read.
    const Case cases[] = {{"nonce too short", 6, 16}, {"nonce too long", 14, 16}, {"odd tag", 13, 5},
                          {"tag too short", 13, 2}, {"tag too long", 13, 18}};
    for (const Case &c : cases) {
        CcmParams params;
        params.nonce = nonce.data();
        params.nonceLength = c.nonceLength;
        params.tagLength = c.tagLength;
        EXPECT_FALSE(ccm_encrypt(block, params, plain.data(), plain.size(), out.data(), tag)) << c.name;
    }
    // A 13-byte nonce leaves two bytes for the length: 65535 bytes at most.
    CcmParams params;
    // The other fields keep their defaults, which the accepted call below shows to be valid.
    params.nonce = nonce.data();
    // 0x10000 is one more than two bytes can hold, so the pair of calls checks both sides of the
    // limit. Working in place saves a second buffer.
    std::vector<uint8_t> big(0x10000);
    EXPECT_FALSE(ccm_encrypt(block, params, big.data(), big.size(), big.data(), tag));
    EXPECT_TRUE(ccm_encrypt(block, params, big.data(), big.size() - 1, big.data(), tag));

    // Key lengths the ciphers do not take.
    EXPECT_FALSE(ccm_block_encrypt_for(CCM_CIPHER_SM4, key.data(), 32));
    // 24 bytes is a regular AES key size, but this function takes only 16 and 32. The key buffer
    // has just 16 bytes, so the length has to be refused before the key is read.
    EXPECT_FALSE(ccm_block_encrypt_for(CCM_CIPHER_AES, key.data(), 24));
    // Everything else is valid here, so the refusal comes from the empty block function, which
    // must be noticed before it is called.
    EXPECT_FALSE(ccm_encrypt(CcmBlockEncrypt(), params, plain.data(), plain.size(), out.data(), tag));
}
