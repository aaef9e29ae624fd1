#pragma once
// ECDSA and SM2 signatures in the fixed-width r || s form of the boot image
// records. Messages go to standard output.

#include "crypto_keys.h"

#include <string>

// The default user identity for SM2 signatures (16 bytes).
constexpr char SM2_DEFAULT_USER_ID[] = "1234567812345678";
constexpr size_t SM2_DEFAULT_USER_ID_LENGTH = 16;

// Writes a non-negative number big-endian, left-padded with zeros to exactly
// `width` bytes: 1, or 0 when it does not fit or an argument is missing.
int bignum_to_bytes(const BIGNUM *number, uint8_t *out, size_t width);

// Z = SM3(ENTL || ID || a || b || Gx || Gy || X || Y) over the SM2 curve.
// The identity's length in bits must be 1 to 65535, else CRYPTO_ERR_ARGUMENT.
int sm2_compute_z(const uint8_t *userId, size_t idLength, const uint8_t x[32], const uint8_t y[32], uint8_t out[32]);

// Signs a 32-byte digest with the SM2 key at `keyPath` (pass phrase from the
// file beside it). `out` has room for `outLength` bytes; on success it holds
// r || s (c = 32 bytes each) and `outLength` becomes 2c. CRYPTO_FAILURE when
// the key cannot be loaded, CRYPTO_ERR_KEY_TYPE when it is not an SM2 key,
// CRYPTO_ERR_CERTIFICATE when signing or decoding fails, CRYPTO_ERR_MEMORY
// when `out` is too small. Prints the digest under "HASH to be signed:".
int sm2_sign_digest(const uint8_t digest[32], const std::string &keyPath, int digestId, uint8_t *out,
                    size_t &outLength);

// Digests the file with the id and signs it with ECDSA with the key at
// `keyPath`; output as for sm2_sign_digest with c = key bits / 8 rounded up.
// CRYPTO_ERR_ARGUMENT for an unknown digest, CRYPTO_FAILURE for an unloadable
// key, CRYPTO_ERR_KEY_TYPE for a key that is not a NIST-curve EC key,
// CRYPTO_ERR_READ for an unreadable data file.
int ecdsa_sign_file(const std::string &dataFile, const std::string &keyPath, int digestId, uint8_t *out,
                    size_t &outLength);

// Signs a data file with the private key that belongs to a certificate
// (private_key_path_from_cert). kind SIGN_KIND_ECDSA signs the file's digest;
// kind SIGN_KIND_SM2 signs SM3-style e = digest(Z || file), Z taken from the
// certificate's public key with the default user identity. The key must
// match the certificate. CRYPTO_ERR_ARGUMENT for missing arguments or an
// unknown kind.
int sign_file(const std::string &dataFile, const std::string &certPath, int digestId, int kind, uint8_t *out,
              size_t &outLength);
