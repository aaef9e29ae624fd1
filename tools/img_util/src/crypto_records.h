#pragma once
// Builders of the signing records of a boot image: the SRK table and its
// hash, SRK key, signature and certificate records, and the FW blob record.
// Layouts are those of boot_image.h; messages go to standard output.

#include "crypto_digest.h"
#include "crypto_keys.h"

#include <string>
#include <vector>

// Largest SRK table the builder keeps.
constexpr size_t SRK_TABLE_MAX_SIZE = 3072;

// An SRK table under construction.
struct SrkTable {
    uint8_t bytes[SRK_TABLE_MAX_SIZE] = {};
    size_t keyCount = 0;
    size_t length = 0;
};

// Builds the SRK key record of an EC public key for a digest id (23, 24, 27
// or 28) into `out`. Key kind 0x27 with SM3 (28), else 0x21; curve by size,
// the SM2 curve only together with SM3. Failures print one of the texts
// "Cannot retrieve EC public key", "Cannot retrieve X and Y numbers",
// "Unsupported elliptic curve", "Unsupported signature hash algorithm" (no
// line end) and return CRYPTO_FAILURE.
int srk_key_record_from_pubkey(const EVP_PKEY *key, CryptoBuffer &out, int digestId);

// Appends one key record; CRYPTO_ERR_MEMORY (nothing appended) when the
// table has no room for it.
int srk_table_append(SrkTable *table, const uint8_t *record, size_t length);

// Builds a table from exactly four certificates (CRYPTO_ERR_ARGUMENT for
// another count). A certificate that cannot be read gives
// CRYPTO_ERR_CERTIFICATE, one without an EC key CRYPTO_ERR_KEY_TYPE; when
// all are read but CA and user certificates are mixed, CRYPTO_ERR_SRK_MIX.
int srk_table_build(SrkTable *table, const std::vector<std::string> &certPaths, int digestId);

// Copies the table's bytes (its length is out.size()).
int srk_table_copy(const SrkTable *table, CryptoBuffer &out);

// The SRK hash: the digest of the whole table. `out` as for compute_digest.
int srk_table_hash(const SrkTable *table, int digestId, CryptoBuffer &out, size_t &digestLength);

// Digest id named by the first key record's hash code (1 -> 23, 2 -> 24,
// 3 -> 27, 4 -> 28), DIGEST_ID_INVALID for anything else or a table too
// short to hold a record head.
int srk_table_digest_id(const uint8_t *table, size_t length);

// Builds the FW blob record (40 + 2L bytes) into `out`: the blob key wrapped
// in CBC under the KEK and the IV, the DEK in CCM under the blob key (nonce:
// IV bytes 0-12, 16-byte tag, no associated data). `algorithm` is 0x33
// (AES-128/256 by L) or 0x55 (SM4, L = 16 only). CRYPTO_FAILURE (no record)
// for a key length other than 16 or 32 or an unknown algorithm.
int create_fw_blob(CryptoContext *ctx, uint8_t algorithm, uint8_t kekIndex, CryptoBuffer &out, const uint8_t *kek,
                   size_t keyLength, const uint8_t iv[16], const uint8_t *blobKey, const uint8_t *dek);

// Length of the signature record the certificate's key makes: 8 + 2c for an
// EC key, 8 + key bytes for an RSA key, 8 when the certificate is unreadable.
size_t signature_size_for_cert(const std::string &certPath);

// Signs `data` with the certificate's private key into a signature record
// (ECDSA, or SM2 with digest id 28). The data passes through the file
// `namePrefix` + "tmp.bin" inside a private temporary folder that is always
// removed. Codes: CRYPTO_ERR_MEMORY certificate unreadable,
// CRYPTO_ERR_CERTIFICATE no public key, CRYPTO_ERR_SIGNATURE signing failed
// or the signature has an unexpected length, CRYPTO_ERR_READ the temporary
// file could not be written or deleted.
int create_signature_record(const uint8_t *data, size_t length, const std::string &namePrefix,
                            const std::string &certPath, int digestId, CryptoBuffer &out);

// Builds the certificate record of a certificate's EC key; its head carries
// the length of the signature record that will follow it.
int create_certificate_record(const std::string &certPath, CryptoBuffer &out, int digestId,
                              size_t followingSignatureLength);
