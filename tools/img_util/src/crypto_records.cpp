/*
 * Turns certificates, keys and data into the binary records of a signed boot image. SRK key
 * records and certificate records share srk_key_fields, which checks that key, curve and digest
 * belong together before anything is laid out. A table is built by srk_table_build, which appends
 * the key records behind a reserved head and fills that head last, so copying and hashing come
 * after it. Signature records get their size from the certificate, then sign_file fills the space
 * behind the head. Most builders work in a local buffer and swap it into the caller's only on
 * success.
 */
#include "crypto_records.h"

#include "boot_image.h"
#include "crypto_ccm.h"
#include "crypto_cipher.h"
#include "crypto_files.h"
#include "crypto_sign.h"
#include "crypto_temp_dir.h"
#include "string_utils.h"

#include <openssl/crypto.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Fills the fields of an SRK key record for a key and digest id; c is the
// coordinate length.
int srk_key_fields(const EVP_PKEY *key, int digestId, srk_key_record_t &record, size_t &c)
{
    if (!is_ec_key(key)) {
        std::printf("Cannot retrieve EC public key");
        return CRYPTO_FAILURE;
    }
    uint8_t hash = 0;
    // These codes go into the record, and srk_table_digest_id maps them back to digest ids, so the
    // two switches must stay in step.
    switch (digestId) {
    case DIGEST_ID_SHA256: hash = BootImage::kHashSha256; break;
    case DIGEST_ID_SHA384: hash = BootImage::kHashSha384; break;
    case DIGEST_ID_SHA512: hash = BootImage::kHashSha512; break;
    case DIGEST_ID_SM3: hash = BootImage::kHashSm3; break;
    default:
        std::printf("Unsupported signature hash algorithm");
        return CRYPTO_FAILURE;
    }
    const int bits = key_bits(key);
    const std::string curveName = ec_curve_name(key);
    const bool sm3 = digestId == DIGEST_ID_SM3;
    uint8_t curve = 0;
    // Size and name are both compared because 256 bits alone cannot tell prime256v1 from SM2.
    // Other curves of a supported size, such as secp256k1, end in the error branch.
    if (bits == 256 && curveName == "prime256v1") {
        curve = BootImage::kCurve256;
    } else if (bits == 256 && curveName == "SM2") {
        curve = BootImage::kCurveSm2;
    } else if (bits == 384 && curveName == "secp384r1") {
        curve = BootImage::kCurve384;
    } else if (bits == 521 && curveName == "secp521r1") {
        curve = BootImage::kCurve521;
    } else {
        std::printf("Unsupported elliptic curve");
        return CRYPTO_FAILURE;
    }
    // The record names the curve through the hash: SM3 means the SM2 curve,
    // so any other pairing would describe a key the device cannot use.
    if (sm3 != (curve == BootImage::kCurveSm2)) {
        std::printf("The %s key cannot be used with the %s hash\n", curveName.c_str(), digest_name(digestId));
        return CRYPTO_FAILURE;
    }
    // The coordinate length is handed back to the caller because the layout functions need it to
    // size the record: 32 for 256 bits, 48 for 384 and 66 for 521.
    c = ec_coordinate_length(key);
    if (!ec_public_point(key, c, record.x, record.y)) {
        std::printf("Cannot retrieve X and Y numbers");
        return CRYPTO_FAILURE;
    }
    // SM3 alone can decide the key kind here, since the check above has already tied it to the SM2
    // curve.
    record.key_kind = sm3 ? BootImage::kKeyKindSm2 : BootImage::kKeyKindEcdsa;
    record.hash = hash;
    record.curve = curve;
    return CRYPTO_SUCCESS;
}

bool is_ca_certificate(X509 *cert)
{
    // X509_check_ca gives several non-zero codes, not just 1. A self-signed version 1 certificate,
    // which has no extensions, therefore counts as a CA too.
    return X509_check_ca(cert) != 0;
}

} // namespace

int srk_key_record_from_pubkey(const EVP_PKEY *key, CryptoBuffer &out, int digestId)
{
    srk_key_record_t record;
    size_t c = 0;
    const int status = srk_key_fields(key, digestId, record, c);
    if (status != CRYPTO_SUCCESS) {
        return status;
    }
    // The record is built aside and swapped in, so `out` keeps its old content on every failure
    // above and holds nothing but this record afterwards.
    CryptoBuffer bytes;
    BootImage::appendSrkKeyRecord(record, c, bytes);
    out.swap(bytes);
    return CRYPTO_SUCCESS;
}

// Only the bytes, the length and the key count change here. The length stored in the table's head
// is written by srk_table_build, so a later append would leave it out of date.
int srk_table_append(SrkTable *table, const uint8_t *record, size_t length)
{
    if (!table || !record || length == 0) {
        return CRYPTO_ERR_ARGUMENT;
    }
    // The first test keeps the subtraction in the second from wrapping. With 3000 bytes used, 72
    // remain: a 72-byte record fits and a 73-byte one is refused.
    if (table->length > SRK_TABLE_MAX_SIZE || length > SRK_TABLE_MAX_SIZE - table->length) {
        std::printf("The SRK table has no room for another key record of %zu bytes\n", length);
        return CRYPTO_ERR_MEMORY;
    }
    std::memcpy(table->bytes + table->length, record, length);
    table->length += length;
    table->keyCount += 1;
    return CRYPTO_SUCCESS;
}

// The order of `certPaths` becomes the order of the records in the table. On failure the table may
// hold some records but has no valid head, so it must not be used.
int srk_table_build(SrkTable *table, const std::vector<std::string> &certPaths, int digestId)
{
    if (!table || certPaths.size() != BootImage::kSrkKeyCount) {
        return CRYPTO_ERR_ARGUMENT;
    }
    // Clearing the bytes and counters lets a caller reuse a table that was filled before.
    std::memset(table->bytes, 0, sizeof table->bytes);
    table->keyCount = 0;
    // Starting behind the head leaves its bytes free; they can be written only when the total
    // length is known.
    table->length = BootImage::kSrkTableHeadSize;
    size_t caCount = 0;
    for (const std::string &path : certPaths) {
        X509Ptr cert = load_certificate(path);
        if (!cert) {
            std::printf("Failed to read certificate data from %s\n", oneLine(path).c_str());
            return CRYPTO_ERR_CERTIFICATE;
        }
        if (is_ca_certificate(cert.get())) {
            ++caCount;
        }
        // The key is borrowed from the certificate and must not be freed; it is valid only while
        // `cert` lives, that is, for this pass of the loop.
        const EVP_PKEY *key = X509_get0_pubkey(cert.get());
        if (!is_ec_key(key)) {
            std::printf("Unsupported Public Key type");
            return CRYPTO_ERR_KEY_TYPE;
        }
        CryptoBuffer record;
        int status = srk_key_record_from_pubkey(key, record, digestId);
        if (status == CRYPTO_SUCCESS) {
            status = srk_table_append(table, record.data(), record.size());
        }
        if (status != CRYPTO_SUCCESS) {
            return status;
        }
    }
    // Tested after the loop, so an unreadable certificate or a wrong key type is reported before a
    // mix. With four certificates, 0 or 4 CAs pass and 1 to 3 are refused.
    if (caCount != 0 && caCount != certPaths.size()) {
        std::printf("All certificates must be either CA or user certs");
        return CRYPTO_ERR_SRK_MIX;
    }
    table->bytes[0] = BootImage::kSrkTableTag;
    table->bytes[1] = BootImage::kRecordVersion;
    // The length counts the head as well as the records. SRK_TABLE_MAX_SIZE is 3072, so the cast
    // to 16 bits loses nothing.
    BootImage::putLe16(table->bytes + 2, static_cast<uint16_t>(table->length));
    return CRYPTO_SUCCESS;
}

int srk_table_copy(const SrkTable *table, CryptoBuffer &out)
{
    // SrkTable is a plain struct that anyone can change, so the length is checked again before it
    // is used to read the array.
    if (!table || table->length > SRK_TABLE_MAX_SIZE) {
        return CRYPTO_ERR_ARGUMENT;
    }
    out.assign(table->bytes, table->bytes + table->length);
    return CRYPTO_SUCCESS;
}

int srk_table_hash(const SrkTable *table, int digestId, CryptoBuffer &out, size_t &digestLength)
{
    if (!table || table->length > SRK_TABLE_MAX_SIZE) {
        return CRYPTO_ERR_ARGUMENT;
    }
    // Only the used bytes are hashed, not the whole 3072-byte array. The head is among them, so
    // the table must be complete before its hash is taken.
    return compute_digest(table->bytes, table->length, digestId, out, digestLength);
}

int srk_table_digest_id(const uint8_t *table, size_t length)
{
    // The hash code is the fifth byte of the first key record, which starts right after the table
    // head. Later records are not looked at.
    constexpr size_t kHashOffset = BootImage::kSrkTableHeadSize + 4;
    // The length must exceed the offset, not just equal it, for the byte at that offset to exist.
    if (!table || length <= kHashOffset) {
        return DIGEST_ID_INVALID;
    }
    switch (table[kHashOffset]) {
    case BootImage::kHashSha256: return DIGEST_ID_SHA256;
    case BootImage::kHashSha384: return DIGEST_ID_SHA384;
    case BootImage::kHashSha512: return DIGEST_ID_SHA512;
    case BootImage::kHashSm3: return DIGEST_ID_SM3;
    default: return DIGEST_ID_INVALID;
    }
}

// Two layers of encryption: the KEK wraps the blob key, and the blob key encrypts the DEK.
// `keyLength` applies to all three keys, and `iv` serves both layers. `ctx` is left holding the
// KEK's key schedule.
int create_fw_blob(CryptoContext *ctx, uint8_t algorithm, uint8_t kekIndex, CryptoBuffer &out, const uint8_t *kek,
                   size_t keyLength, const uint8_t iv[16], const uint8_t *blobKey, const uint8_t *dek)
{
    if (keyLength != 16 && keyLength != 32) {
        return CRYPTO_FAILURE;
    }
    if (!ctx || !kek || !iv || !blobKey || !dek) {
        return CRYPTO_FAILURE;
    }
    const bool aes = algorithm == BootImage::kBlobAlgAes;
    if (!aes && algorithm != BootImage::kBlobAlgSm4) {
        std::printf("Unknown FW blob algorithm 0x%02x\n", algorithm);
        return CRYPTO_FAILURE;
    }
    // SM4 keys are 16 bytes; a longer key would be used only in part.
    if (!aes && keyLength != 16) {
        std::printf("An SM4 FW blob needs 16-byte keys, not %zu-byte keys\n", keyLength);
        return CRYPTO_FAILURE;
    }
    fw_blob_record_t record;
    record.kek_index = kekIndex;
    record.key_length = static_cast<uint8_t>(keyLength);
    record.algorithm = algorithm;
    std::memcpy(record.iv, iv, BootImage::kBlobIvSize);
    // Neither ciphertext is longer than its input: the CBC input is one or two whole blocks (16 or
    // 32 bytes) and needs no padding, and CCM keeps its tag in a separate field.
    record.wrapped_blob_key.assign(keyLength, 0);
    record.encrypted_dek.assign(keyLength, 0);

    if (aes) {
        // The AES call takes the key size in bits, so 16 bytes become 128 and 32 become 256. SM4
        // has a single key size and takes none.
        aes_set_key(ctx, kek, static_cast<int>(keyLength * 8));
    } else {
        sm4_set_key(ctx, kek);
    }
    const int wrapped = aes ? aes_cbc_crypt(ctx, true, keyLength, iv, blobKey, record.wrapped_blob_key.data())
                            : sm4_cbc_crypt(ctx, true, keyLength, iv, blobKey, record.wrapped_blob_key.data());
    if (wrapped != CRYPTO_SUCCESS) {
        return CRYPTO_FAILURE;
    }
    // The cipher is keyed with the plain blob key, not the wrapped one just produced. A reader of
    // the record therefore has to unwrap the blob key before it can recover the DEK.
    const CcmBlockEncrypt block = ccm_block_encrypt_for(aes ? CCM_CIPHER_AES : CCM_CIPHER_SM4, blobKey, keyLength);
    CcmParams params;
    // The nonce is the leading part of the same IV that is stored in the record, so it needs no
    // field of its own.
    params.nonce = iv;
    params.nonceLength = BootImage::kBlobNonceSize;
    params.tagLength = BootImage::kFwBlobTagSize;
    if (!ccm_encrypt(block, params, dek, keyLength, record.encrypted_dek.data(), record.ccm_tag)) {
        return CRYPTO_FAILURE;
    }
    CryptoBuffer bytes;
    BootImage::appendFwBlobRecord(record, bytes);
    out.swap(bytes);
    return CRYPTO_SUCCESS;
}

// create_signature_record allocates exactly this size and requires the signature to fill it, so
// the two must agree. A P-256 key gives 8 + 2 * 32 = 72 bytes and a 521-bit key 8 + 2 * 66 = 140.
size_t signature_size_for_cert(const std::string &certPath)
{
    X509Ptr cert = load_certificate(certPath);
    const EVP_PKEY *key = cert ? X509_get0_pubkey(cert.get()) : nullptr;
    if (!key) {
        return BootImage::kSignatureRecordHeadSize;
    }
    if (is_ec_key(key)) {
        return BootImage::signatureRecordSize(ec_coordinate_length(key));
    }
    if (EVP_PKEY_is_a(key, "RSA")) {
        // For RSA the key size is that of the modulus in bytes: a 2048-bit key gives 8 + 256 =
        // 264.
        return BootImage::kSignatureRecordHeadSize + static_cast<size_t>(EVP_PKEY_get_size(key));
    }
    return BootImage::kSignatureRecordHeadSize;
}

int create_signature_record(const uint8_t *data, size_t length, const std::string &namePrefix,
                            const std::string &certPath, int digestId, CryptoBuffer &out)
{
    // Null data is accepted only with length 0, which signs an empty file. A slash in the prefix
    // would make the name point outside the temporary folder itself.
    if ((!data && length > 0) || namePrefix.find('/') != std::string::npos) {
        return CRYPTO_ERR_ARGUMENT;
    }
    X509Ptr cert = load_certificate(certPath);
    if (!cert) {
        return CRYPTO_ERR_MEMORY;
    }
    const EVP_PKEY *key = X509_get0_pubkey(cert.get());
    if (!key) {
        return CRYPTO_ERR_CERTIFICATE;
    }
    // This loads the certificate a second time from its path. It cannot give less than the head
    // size, so the head bytes below always have room.
    const size_t recordLength = signature_size_for_cert(certPath);
    CryptoBuffer record;
    try {
        record.assign(recordLength, 0);
    } catch (const std::bad_alloc &) {
        return CRYPTO_ERR_MEMORY;
    }
    record[0] = BootImage::kSignatureRecordTag;
    record[1] = BootImage::kRecordVersion;
    BootImage::putLe16(record.data() + 2, static_cast<uint16_t>(recordLength));

    // A key that is not EC keeps SIGN_KIND_NONE, which sign_file rejects, so it surfaces here as
    // CRYPTO_ERR_SIGNATURE. The digest alone picks SM2 or ECDSA; sign_file then refuses a key of
    // the other type.
    int kind = SIGN_KIND_NONE;
    if (is_ec_key(key)) {
        kind = digestId == DIGEST_ID_SM3 ? SIGN_KIND_SM2 : SIGN_KIND_ECDSA;
    }

    CryptoTempDir folder;
    const std::string dataFile = folder.filePath(namePrefix + "tmp.bin");
    if (!folder.valid() || write_buffer_to_file(data, length, dataFile) != CRYPTO_SUCCESS) {
        std::printf("Cannot write the temporary file %s\n", oneLine(dataFile).c_str());
        return CRYPTO_ERR_READ;
    }
    // Passed in as the room behind the head, and set by the signer to the length it wrote.
    size_t signatureLength = recordLength - BootImage::kSignatureRecordHeadSize;
    const int signStatus = sign_file(dataFile, certPath, digestId, kind,
                                     record.data() + BootImage::kSignatureRecordHeadSize, signatureLength);
    if (signStatus != CRYPTO_SUCCESS) {
        std::printf("Unable to generate the signature");
        return CRYPTO_ERR_SIGNATURE;
    }
    // The data is deleted before the result is accepted. If that fails the whole call fails, even
    // though a signature exists, and `out` stays untouched.
    if (std::remove(dataFile.c_str()) != 0) {
        std::printf("Unable to delete %s\n", oneLine(dataFile).c_str());
        return CRYPTO_ERR_READ;
    }
    // The head already states the full record length, so the signature has to fill it exactly: a
    // 72-byte record leaves 64 bytes, 32 each for r and s.
    if (signatureLength != recordLength - BootImage::kSignatureRecordHeadSize) {
        std::printf("Unexpected signature length");
        return CRYPTO_ERR_SIGNATURE;
    }
    out.swap(record);
    return CRYPTO_SUCCESS;
}

int create_certificate_record(const std::string &certPath, CryptoBuffer &out, int digestId,
                              size_t followingSignatureLength)
{
    X509Ptr cert = load_certificate(certPath);
    if (!cert) {
        std::printf("Unable to read %s", oneLine(certPath).c_str());
        return CRYPTO_ERR_CERTIFICATE;
    }
    const EVP_PKEY *key = X509_get0_pubkey(cert.get());
    if (!key) {
        std::printf("Unable to retrieve the 'Certificate' public key");
        return CRYPTO_ERR_CERTIFICATE;
    }
    if (!is_ec_key(key)) {
        std::printf("Unsupported type of public key, must be either RSA or EC");
        return CRYPTO_ERR_KEY_TYPE;
    }
    srk_key_record_t keyRecord;
    size_t c = 0;
    // The same rules apply as for an SRK key record, so a curve and digest that cannot go together
    // are refused here too.
    const int status = srk_key_fields(key, digestId, keyRecord, c);
    if (status != CRYPTO_SUCCESS) {
        return status;
    }
    const size_t ownLength = BootImage::certificateRecordSize(c);
    // Testing the first length alone keeps the sum from wrapping around for a huge value. Both
    // records together may take at most 65535 bytes.
    if (followingSignatureLength > 0xFFFF || ownLength + followingSignatureLength > 0xFFFF) {
        std::printf("Wrong 'Certificate' or 'Signature' definitions");
        return CRYPTO_ERR_SIGNATURE;
    }
    CryptoBuffer record;
    try {
        // Reserving the full size up front brings an allocation failure out here, where it becomes
        // an error code instead of an exception.
        record.reserve(ownLength);
    } catch (const std::bad_alloc &) {
        std::printf("Cannot allocate buffer fro handling the 'Certificate'");
        return CRYPTO_ERR_MEMORY;
    }
    BootImage::appendCertificateRecord(keyRecord, c, followingSignatureLength, record);
    out.swap(record);
    return CRYPTO_SUCCESS;
}
