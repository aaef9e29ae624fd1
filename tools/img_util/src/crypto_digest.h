#pragma once
// Digests by the builder's numeric ids, the digest operation tables and the
// context the digest and cipher helpers share.

#include "crypto_types.h"

#include <openssl/types.h>

#include <string>

// Digest and cipher state of one builder run. The key is borrowed from the
// caller (not copied) and must outlive the cipher calls that use it.
struct CryptoContext {
    EVP_MD_CTX *digestCtx = nullptr;
    EVP_CIPHER_CTX *cipherCtx = nullptr;
    const uint8_t *key = nullptr;
    int keyBits = 0;
    bool keyReady = false;

    CryptoContext() = default;
    ~CryptoContext();
    CryptoContext(const CryptoContext &) = delete;
    CryptoContext &operator=(const CryptoContext &) = delete;
};

// Creates both library contexts; false when either cannot be made.
bool crypto_ctx_init(CryptoContext *ctx);
// Frees both contexts and forgets the key; safe to call twice.
void crypto_ctx_free(CryptoContext *ctx);

// "sha1", "sha256", "sha384", "sha512", "sm3", or "unknown" for any other id.
const char *digest_name(int digestId);
// Digest length in bytes for an id, 0 for an unknown id.
size_t digest_size_for_id(int digestId);
// The library's digest for an id, nullptr for an unknown id.
const EVP_MD *digest_md_for_id(int digestId);

// Digests a buffer. On success `out` holds CRYPTO_MAX_DIGEST_SIZE bytes (the
// digest first, zeros behind it) and `digestLength` the digest's length.
// CRYPTO_ERR_ARGUMENT for an unknown id.
int compute_digest(const uint8_t *data, size_t length, int digestId, CryptoBuffer &out, size_t &digestLength);

// Digests a whole file, streaming it. `out` receives the digest itself
// (digest length bytes). CRYPTO_ERR_ARGUMENT for an unknown id or a file
// that cannot be opened or is not a regular file (opened through
// openRegularFile, which names it), CRYPTO_ERR_READ when reading fails midway.
int digest_file(const std::string &path, int digestId, CryptoBuffer &out);

// As digest_file, with `prefix` digested before the file's content.
int digest_file_with_prefix(const std::string &path, int digestId, const uint8_t *prefix, size_t prefixLength,
                            CryptoBuffer &out);

// A table of digest operations on a CryptoContext's digest context.
struct DigestOps {
    bool (*init)(CryptoContext *ctx);
    bool (*update)(CryptoContext *ctx, const uint8_t *data, size_t length);
    // `out` must hold at least 32 bytes; `outLength` receives the digest length.
    bool (*final)(CryptoContext *ctx, uint8_t *out, size_t *outLength);
};

bool sha256_init(CryptoContext *ctx);
bool sha256_update(CryptoContext *ctx, const uint8_t *data, size_t length);
bool sha256_final(CryptoContext *ctx, uint8_t *out, size_t *outLength);
bool sm3_init(CryptoContext *ctx);
bool sm3_update(CryptoContext *ctx, const uint8_t *data, size_t length);
bool sm3_final(CryptoContext *ctx, uint8_t *out, size_t *outLength);

extern const DigestOps kSha256DigestOps;
extern const DigestOps kSm3DigestOps;

// The SHA-256 table for id 23, the SM3 table for id 28, nullptr otherwise.
const DigestOps *digest_ops_for_id(int digestId);
