#pragma once
// Counter with CBC-MAC (CCM) over any 128-bit block cipher. The library we
// link offers CCM for AES only; the FW blob needs it for SM4 as well, so the
// mode is written once over a block-encrypt function.

#include "crypto_types.h"

#include <functional>

// Encrypts `blockCount` consecutive 16-byte blocks of `in` into `out` with the
// forward cipher (ECB). CCM never needs the inverse cipher.
using CcmBlockEncrypt = std::function<bool(const uint8_t *in, uint8_t *out, size_t blockCount)>;

enum ECcmCipher : int {
    CCM_CIPHER_AES = 0,
    CCM_CIPHER_SM4 = 1,
};

// A block-encrypt function for AES (16 or 32 key bytes) or SM4 (16 key bytes);
// an empty function for any other key length. The key is copied.
CcmBlockEncrypt ccm_block_encrypt_for(ECcmCipher cipher, const uint8_t *key, size_t keyLength);

struct CcmParams {
    const uint8_t *nonce = nullptr;
    size_t nonceLength = 13;  // 7 to 13 bytes
    const uint8_t *aad = nullptr;
    size_t aadLength = 0;
    size_t tagLength = 16;    // 4, 6, 8, 10, 12, 14 or 16 bytes
};

// Encrypts `length` bytes of `in` into `out` (same length; may be the same
// buffer) and writes the tag (params.tagLength bytes). False for invalid
// parameters, a message too long for the nonce's length field, or a cipher
// failure.
bool ccm_encrypt(const CcmBlockEncrypt &blockEncrypt, const CcmParams &params, const uint8_t *in, size_t length,
                 uint8_t *out, uint8_t *tag);

// Decrypts and checks the tag. On a tag mismatch (or any failure) the output
// is wiped and false is returned.
bool ccm_decrypt(const CcmBlockEncrypt &blockEncrypt, const CcmParams &params, const uint8_t *in, size_t length,
                 uint8_t *out, const uint8_t *tag);
