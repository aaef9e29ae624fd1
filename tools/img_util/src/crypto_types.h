#pragma once
// Common vocabulary of the image builder's crypto helpers: status codes,
// digest ids, signature kinds and the buffer type the helpers hand out.

#include <cstddef>
#include <cstdint>
#include <vector>

// A buffer allocated by a helper and owned (and freed) by its caller; its
// size() is the length the helper reports.
using CryptoBuffer = std::vector<uint8_t>;

// Status codes of the helpers. 1 is success everywhere.
enum ECryptoStatus : int {
    CRYPTO_FAILURE = 0,         // no more specific code (key unreadable, retrieval failed)
    CRYPTO_SUCCESS = 1,
    CRYPTO_ERR_ARGUMENT = 2,    // missing argument, unopenable file, range outside the file, wrong SRK count, unknown digest
    CRYPTO_ERR_CERTIFICATE = 3, // certificate or public key unreadable, signature not produced or decoded
    CRYPTO_ERR_KEY_TYPE = 4,    // public key is not an EC key
    CRYPTO_ERR_SRK_MIX = 5,     // SRK certificates mix CA and user certificates
    CRYPTO_ERR_MEMORY = 6,      // out of memory, buffer too small
    CRYPTO_ERR_READ = 7,        // short read, data file unreadable, temporary file not deleted
    CRYPTO_ERR_SIGNATURE = 9,   // signature missing or of unexpected length
};

// The builder's digest ids.
enum EDigestId : int {
    DIGEST_ID_SHA1 = 17,
    DIGEST_ID_SHA256 = 23,
    DIGEST_ID_SHA384 = 24,
    DIGEST_ID_SHA512 = 27,
    DIGEST_ID_SM3 = 28,
    DIGEST_ID_INVALID = 255,
};

// Signature kinds, the values of the boot header's signature type.
enum ESignKind : int {
    SIGN_KIND_NONE = 0,
    SIGN_KIND_ECDSA = 1,
    SIGN_KIND_SM2 = 4,
};

// Largest digest any id produces; digest buffers are always this long.
constexpr size_t CRYPTO_MAX_DIGEST_SIZE = 64;
// Block size of AES and SM4.
constexpr size_t CRYPTO_BLOCK_SIZE = 16;
