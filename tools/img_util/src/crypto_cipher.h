#pragma once
// AES and SM4 block ciphers in CBC (and ECB) mode on a CryptoContext.

#include "crypto_digest.h"

// Record the key for the next cipher calls. The key is borrowed, not copied.
// SM4 always uses 16 key bytes; AES takes 128 or 256 bits (any other length
// is recorded but makes every AES call fail).
void sm4_set_key(CryptoContext *ctx, const uint8_t *key);
void aes_set_key(CryptoContext *ctx, const uint8_t *key, int keyBits);

// CBC over whole 16-byte blocks: the output has exactly the input's length
// and no padding is added. `in` and `out` may be the same buffer. Returns 1,
// or 0 (nothing written) for a missing key or argument, an AES key that is
// neither 128 nor 256 bits, or a length that is not a multiple of 16.
int sm4_cbc_crypt(CryptoContext *ctx, bool encrypt, size_t length, const uint8_t iv[16], const uint8_t *in, uint8_t *out);
int aes_cbc_crypt(CryptoContext *ctx, bool encrypt, size_t length, const uint8_t iv[16], const uint8_t *in, uint8_t *out);

// ECB counterparts with the same rules.
int sm4_ecb_crypt(CryptoContext *ctx, bool encrypt, size_t length, const uint8_t *in, uint8_t *out);
int aes_ecb_crypt(CryptoContext *ctx, bool encrypt, size_t length, const uint8_t *in, uint8_t *out);
