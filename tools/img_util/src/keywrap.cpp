/*
 * Implements RFC 3394 key wrapping with AES-128 from mbedTLS. Six passes encrypt each block
 * together with a running integrity value, and the result is copied out only when every cipher
 * call succeeded.
 */
#include "keywrap.h"

#include <cstring>

#include <mbedtls/aes.h>
#include <mbedtls/platform_util.h>

namespace {

constexpr uint8_t kDefaultIv = 0xA6;
constexpr size_t kMaxBlocks = 64;  // far above any use; bounds the work buffer

}  // namespace

bool aes_key_wrap_blocks(const uint8_t* in, size_t blocks, uint8_t* out, const uint8_t kek[16]) {
    if (blocks < 2 || blocks > kMaxBlocks || !in || !out || !kek) return false;

    mbedtls_aes_context aes;
    mbedtls_aes_init(&aes);
    if (mbedtls_aes_setkey_enc(&aes, kek, 128) != 0) {
        mbedtls_aes_free(&aes);
        return false;
    }

    // Work in a private buffer so `in` and `out` may overlap.
    uint8_t r[kMaxBlocks * 8];
    std::memcpy(r, in, blocks * 8);
    uint8_t a[8];
    std::memset(a, kDefaultIv, sizeof a);

    uint8_t b[16];
    bool ok = true;
    for (uint64_t j = 0; j < 6 && ok; ++j) {
        for (size_t i = 0; i < blocks; ++i) {
            std::memcpy(b, a, 8);
            std::memcpy(b + 8, r + 8 * i, 8);
            if (mbedtls_aes_crypt_ecb(&aes, MBEDTLS_AES_ENCRYPT, b, b) != 0) {
                ok = false;
                break;
            }
            // A = MSB64(B) ^ t with t = n*j + i (i counted from 1), big-endian.
            const uint64_t t = blocks * j + i + 1;
            // With five blocks, the first block of the second pass has t = 5 * 1 + 0 + 1 = 6, so
            // the XOR alters only the last byte of A.
            for (int k = 0; k < 8; ++k) a[k] = uint8_t(b[k] ^ uint8_t(t >> (56 - 8 * k)));
            std::memcpy(r + 8 * i, b + 8, 8);
        }
    }
    if (ok) {
        std::memcpy(out, a, 8);
        std::memcpy(out + 8, r, blocks * 8);
    }
    // Runs on the cipher failure path too. A plain memset of buffers about to go out of scope
    // could be optimized away; this call is not.
    mbedtls_platform_zeroize(r, sizeof r);
    mbedtls_platform_zeroize(b, sizeof b);
    mbedtls_aes_free(&aes);
    return ok;
}

bool aes_key_wrap(const uint8_t in[40], uint8_t out[48], const uint8_t kek[16]) {
    return aes_key_wrap_blocks(in, 5, out, kek);
}
