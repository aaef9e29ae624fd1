/*
 * Computes digests in two ways: one-shot functions for buffers and files that return a result
 * code, and init, update and final steps that work on the digest context of a CryptoContext.
 * Numeric ids are mapped to library digests in digest_md_for_id, while digest_ops_for_id offers
 * the stepwise form for SHA-256 and SM3. The file functions use a digest context of their own, so
 * they do not disturb a stepwise digest in progress. The life cycle of CryptoContext, shared with
 * the cipher helpers, is also handled here.
 */
#include "crypto_digest.h"

#include "input_file.h"
#include "output_file.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

CryptoContext::~CryptoContext()
{
    crypto_ctx_free(this);
}

bool crypto_ctx_init(CryptoContext *ctx)
{
    if (!ctx) {
        return false;
    }
    // Releases earlier contexts so a repeated init does not leak them. This also forgets the key,
    // so a key must be set after init, not before.
    crypto_ctx_free(ctx);
    ctx->digestCtx = EVP_MD_CTX_new();
    ctx->cipherCtx = EVP_CIPHER_CTX_new();
    if (!ctx->digestCtx || !ctx->cipherCtx) {
        crypto_ctx_free(ctx);
        return false;
    }
    return true;
}

void crypto_ctx_free(CryptoContext *ctx)
{
    if (!ctx) {
        return;
    }
    // The library's free functions accept null, so a half-built or already freed context can pass
    // through here. Resetting the pointers prevents a second free from the destructor.
    EVP_MD_CTX_free(ctx->digestCtx);
    EVP_CIPHER_CTX_free(ctx->cipherCtx);
    ctx->digestCtx = nullptr;
    ctx->cipherCtx = nullptr;
    ctx->key = nullptr;
    ctx->keyBits = 0;
    ctx->keyReady = false;
}

const char *digest_name(int digestId)
{
    switch (digestId) {
    case DIGEST_ID_SHA1: return "sha1";
    case DIGEST_ID_SHA256: return "sha256";
    case DIGEST_ID_SHA384: return "sha384";
    case DIGEST_ID_SHA512: return "sha512";
    case DIGEST_ID_SM3: return "sm3";
    default: return "unknown";
    }
}

const EVP_MD *digest_md_for_id(int digestId)
{
    switch (digestId) {
    case DIGEST_ID_SHA1: return EVP_sha1();
    case DIGEST_ID_SHA256: return EVP_sha256();
    case DIGEST_ID_SHA384: return EVP_sha384();
    case DIGEST_ID_SHA512: return EVP_sha512();
    case DIGEST_ID_SM3: return EVP_sm3();
    default: return nullptr;
    }
}

size_t digest_size_for_id(int digestId)
{
    const EVP_MD *md = digest_md_for_id(digestId);
    return md ? static_cast<size_t>(EVP_MD_get_size(md)) : 0;
}

// The output is emptied before the data is read, so data must not point into it. Because a
// successful result keeps its full padded size, callers take the digest's length from
// digestLength, not from out.size(). A null data with length 0 digests the empty message.
int compute_digest(const uint8_t *data, size_t length, int digestId, CryptoBuffer &out, size_t &digestLength)
{
    out.clear();
    digestLength = 0;
    const EVP_MD *md = digest_md_for_id(digestId);
    if (!md || (!data && length > 0)) {
        return CRYPTO_ERR_ARGUMENT;
    }
    CryptoBuffer digest(CRYPTO_MAX_DIGEST_SIZE, 0);
    unsigned int written = 0;
    if (EVP_Digest(data, length, digest.data(), &written, md, nullptr) != 1) {
        return CRYPTO_FAILURE;
    }
    out.swap(digest);
    digestLength = written;
    return CRYPTO_SUCCESS;
}

int digest_file(const std::string &path, int digestId, CryptoBuffer &out)
{
    return digest_file_with_prefix(path, digestId, nullptr, 0, out);
}

int digest_file_with_prefix(const std::string &path, int digestId, const uint8_t *prefix, size_t prefixLength,
                            CryptoBuffer &out)
{
    out.clear();
    const EVP_MD *md = digest_md_for_id(digestId);
    if (!md || path.empty() || (!prefix && prefixLength > 0)) {
        return CRYPTO_ERR_ARGUMENT;
    }
    int fd = -1;
    if (openRegularFile(path, &fd, nullptr) != EInputOpen::Opened) {
        return CRYPTO_ERR_ARGUMENT;
    }
    FdCloser closer(fd);
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX *)> mdCtx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!mdCtx || EVP_DigestInit_ex(mdCtx.get(), md, nullptr) != 1
        || (prefixLength > 0 && EVP_DigestUpdate(mdCtx.get(), prefix, prefixLength) != 1)) {
        return CRYPTO_FAILURE;
    }
    // Streamed: a regular file has an end, whatever its size.
    std::vector<uint8_t> chunk(1 << 20);
    long long got = 0;
    while ((got = readFully(fd, chunk.data(), chunk.size())) > 0) {
        if (EVP_DigestUpdate(mdCtx.get(), chunk.data(), static_cast<size_t>(got)) != 1) {
            return CRYPTO_FAILURE;
        }
    }
    // The loop ends both at the end of the file and on a read error. Without this check, a digest
    // of only part of the file would be returned as success.
    if (got < 0) {
        return CRYPTO_ERR_READ;
    }
    CryptoBuffer digest(static_cast<size_t>(EVP_MD_get_size(md)));
    unsigned int written = 0;
    if (EVP_DigestFinal_ex(mdCtx.get(), digest.data(), &written) != 1) {
        return CRYPTO_FAILURE;
    }
    // Unlike compute_digest, the result is cut to the digest itself, 32 bytes for SHA-256. The
    // output is swapped in last, so it stays empty on failure.
    digest.resize(written);
    out.swap(digest);
    return CRYPTO_SUCCESS;
}

namespace {

// Starting again on the same context drops whatever an unfinished digest had absorbed.
bool digest_init_with(CryptoContext *ctx, const EVP_MD *md)
{
    return ctx && ctx->digestCtx && EVP_DigestInit_ex(ctx->digestCtx, md, nullptr) == 1;
}

bool digest_update(CryptoContext *ctx, const uint8_t *data, size_t length)
{
    if (!ctx || !ctx->digestCtx || (!data && length > 0)) {
        return false;
    }
    return EVP_DigestUpdate(ctx->digestCtx, data, length) == 1;
}

// Finishes the digest; the context needs another init before it can take more data. A null
// outLength is accepted.
bool digest_final(CryptoContext *ctx, uint8_t *out, size_t *outLength)
{
    if (!ctx || !ctx->digestCtx || !out) {
        return false;
    }
    unsigned int written = 0;
    if (EVP_DigestFinal_ex(ctx->digestCtx, out, &written) != 1) {
        return false;
    }
    if (outLength) {
        *outLength = written;
    }
    return true;
}

} // namespace

// The algorithm is chosen by init alone, as the SHA-256 and SM3 versions of update and final do
// the same work. Both families use the one digest context, so two digests cannot be interleaved on
// a CryptoContext.
bool sha256_init(CryptoContext *ctx) { return digest_init_with(ctx, EVP_sha256()); }
bool sha256_update(CryptoContext *ctx, const uint8_t *data, size_t length) { return digest_update(ctx, data, length); }
bool sha256_final(CryptoContext *ctx, uint8_t *out, size_t *outLength) { return digest_final(ctx, out, outLength); }
bool sm3_init(CryptoContext *ctx) { return digest_init_with(ctx, EVP_sm3()); }
bool sm3_update(CryptoContext *ctx, const uint8_t *data, size_t length) { return digest_update(ctx, data, length); }
bool sm3_final(CryptoContext *ctx, uint8_t *out, size_t *outLength) { return digest_final(ctx, out, outLength); }

// Const objects at namespace scope are local to their file by default; the extern declarations in
// the header make these tables visible elsewhere.
const DigestOps kSha256DigestOps = {sha256_init, sha256_update, sha256_final};
const DigestOps kSm3DigestOps = {sm3_init, sm3_update, sm3_final};

// SHA-1, SHA-384 and SHA-512 have no table even though digest_md_for_id knows them, so callers
// must handle nullptr. Both tables offered produce 32 bytes.
const DigestOps *digest_ops_for_id(int digestId)
{
    switch (digestId) {
    case DIGEST_ID_SHA256: return &kSha256DigestOps;
    case DIGEST_ID_SM3: return &kSm3DigestOps;
    default: return nullptr;
    }
}
