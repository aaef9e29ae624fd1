/*
 * Runs AES and SM4 in CBC or ECB mode over whole blocks, using the cipher context and key held in
 * a CryptoContext. A caller initializes the context, sets a key, then calls the matching crypt
 * function, which picks the library cipher and hands over to run_cipher. The cipher is set up
 * again on each call, so CBC chaining does not carry over from one call to the next.
 */
#include "crypto_cipher.h"

#include <openssl/evp.h>

#include <climits>

namespace {

const EVP_CIPHER *aes_cipher(int keyBits, bool cbc)
{
    switch (keyBits) {
    case 128: return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 256: return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    default: return nullptr;
    }
}

// Runs the cipher without padding over whole blocks, in slices the library's
// int lengths can take.
int run_cipher(CryptoContext *ctx, const EVP_CIPHER *cipher, bool encrypt, size_t length, const uint8_t *iv,
               const uint8_t *in, uint8_t *out)
{
    // ECB has an IV length of 0, so its null iv passes. A null cipher is caught before its IV
    // length is queried.
    if (!ctx || !ctx->cipherCtx || !ctx->keyReady || !ctx->key || !cipher || (length > 0 && (!in || !out))
        || length % CRYPTO_BLOCK_SIZE != 0 || (EVP_CIPHER_get_iv_length(cipher) > 0 && !iv)) {
        return CRYPTO_FAILURE;
    }
    if (EVP_CipherInit_ex(ctx->cipherCtx, cipher, nullptr, ctx->key, iv, encrypt ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(ctx->cipherCtx, 0) != 1) {
        return CRYPTO_FAILURE;
    }
    // A multiple of 16 that fits in an int, so no partial block is held back between slices and
    // each update must write exactly its slice.
    constexpr size_t kSlice = size_t(1) << 30;
    size_t done = 0;
    while (done < length) {
        const size_t slice = (length - done < kSlice) ? length - done : kSlice;
        int written = 0;
        if (EVP_CipherUpdate(ctx->cipherCtx, out + done, &written, in + done, static_cast<int>(slice)) != 1
            || static_cast<size_t>(written) != slice) {
            return CRYPTO_FAILURE;
        }
        done += slice;
    }
    uint8_t tail[CRYPTO_BLOCK_SIZE];
    int tailLength = 0;
    if (EVP_CipherFinal_ex(ctx->cipherCtx, tail, &tailLength) != 1 || tailLength != 0) {
        return CRYPTO_FAILURE;
    }
    return CRYPTO_SUCCESS;
}

} // namespace

// Both key setters fill the same fields, so the later call replaces the earlier key. A null key
// makes later cipher calls fail.
void sm4_set_key(CryptoContext *ctx, const uint8_t *key)
{
    if (!ctx) {
        return;
    }
    ctx->key = key;
    ctx->keyBits = 128;
    ctx->keyReady = key != nullptr;
}

void aes_set_key(CryptoContext *ctx, const uint8_t *key, int keyBits)
{
    if (!ctx) {
        return;
    }
    ctx->key = key;
    ctx->keyBits = keyBits;
    ctx->keyReady = key != nullptr;
}

int sm4_cbc_crypt(CryptoContext *ctx, bool encrypt, size_t length, const uint8_t iv[16], const uint8_t *in, uint8_t *out)
{
    return run_cipher(ctx, EVP_sm4_cbc(), encrypt, length, iv, in, out);
}

int aes_cbc_crypt(CryptoContext *ctx, bool encrypt, size_t length, const uint8_t iv[16], const uint8_t *in, uint8_t *out)
{
    // The argument is evaluated before run_cipher can reject a null ctx, hence the test here.
    return run_cipher(ctx, ctx ? aes_cipher(ctx->keyBits, true) : nullptr, encrypt, length, iv, in, out);
}

int sm4_ecb_crypt(CryptoContext *ctx, bool encrypt, size_t length, const uint8_t *in, uint8_t *out)
{
    return run_cipher(ctx, EVP_sm4_ecb(), encrypt, length, nullptr, in, out);
}

int aes_ecb_crypt(CryptoContext *ctx, bool encrypt, size_t length, const uint8_t *in, uint8_t *out)
{
    return run_cipher(ctx, ctx ? aes_cipher(ctx->keyBits, false) : nullptr, encrypt, length, nullptr, in, out);
}
