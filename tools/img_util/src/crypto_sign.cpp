/*
 * Signs files and digests with EC keys and computes the identity hash that SM2 signatures need.
 * sign_file starts from a certificate: it derives the key's path, loads both, checks that they
 * match and then branches by kind. ECDSA signs the digest of the file itself, while SM2 signs a
 * digest taken over the Z value followed by the file. Both branches, and the entry points that
 * take a key path directly, end in sign_digest_with_key. Throughout, `outLength` enters as the
 * buffer's capacity.
 */
#include "crypto_sign.h"

#include "crypto_digest.h"
#include "crypto_files.h"
#include "string_utils.h"

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/obj_mac.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Signs a digest with the key and writes r || s right-aligned into two
// c-byte halves of `out`.
int sign_digest_with_key(EVP_PKEY *key, const EVP_MD *md, const uint8_t *digest, size_t digestLength,
                         size_t coordinateLength, uint8_t *out, size_t &outLength)
{
    std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX *)> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr),
                                                                &EVP_PKEY_CTX_free);
    std::vector<uint8_t> der;
    size_t derLength = 0;
    // `md` is null for SM2, whose digest is handed over ready-made. The first EVP_PKEY_sign has no
    // output buffer and only reports the largest size the DER signature can take.
    bool signedOk = ctx && EVP_PKEY_sign_init(ctx.get()) == 1
        && (!md || EVP_PKEY_CTX_set_signature_md(ctx.get(), md) == 1)
        && EVP_PKEY_sign(ctx.get(), nullptr, &derLength, digest, digestLength) == 1;
    if (signedOk) {
        der.resize(derLength);
        // The second call sets `derLength` to the real size, which is often smaller than the first
        // answer because DER integers vary in length. Decoding must use this value, not
        // der.size().
        signedOk = EVP_PKEY_sign(ctx.get(), der.data(), &derLength, digest, digestLength) == 1;
    }
    if (!signedOk) {
        std::printf("Failed to generate ECDSA signature");
        return CRYPTO_ERR_CERTIFICATE;
    }
    // The decoder advances the pointer it is given, so it gets a copy and not the vector's own
    // pointer.
    const unsigned char *cursor = der.data();
    std::unique_ptr<ECDSA_SIG, void (*)(ECDSA_SIG *)> sig(
        d2i_ECDSA_SIG(nullptr, &cursor, static_cast<long>(derLength)), &ECDSA_SIG_free);
    if (!sig) {
        std::printf("Failed to decode ECDSA signature");
        return CRYPTO_ERR_CERTIFICATE;
    }
    // The check comes before any write to `out`. A 521-bit key needs 2 * 66 = 132 bytes, whatever
    // the size of its DER form.
    if (2 * coordinateLength > outLength) {
        std::printf("Signature buffer too small");
        return CRYPTO_ERR_MEMORY;
    }
    std::memset(out, 0, outLength);
    if (!bignum_to_bytes(ECDSA_SIG_get0_r(sig.get()), out, coordinateLength)
        || !bignum_to_bytes(ECDSA_SIG_get0_s(sig.get()), out + coordinateLength, coordinateLength)) {
        std::printf("Failed to decode ECDSA signature");
        return CRYPTO_ERR_CERTIFICATE;
    }
    outLength = 2 * coordinateLength;
    return CRYPTO_SUCCESS;
}

int ecdsa_sign_file_with_key(EVP_PKEY *key, const std::string &keyPath, const std::string &dataFile, int digestId,
                             uint8_t *out, size_t &outLength)
{
    const EVP_MD *md = digest_md_for_id(digestId);
    if (!md) {
        return CRYPTO_ERR_ARGUMENT;
    }
    // is_ec_key is also true for SM2 keys, so they have to be ruled out separately.
    if (!is_ec_key(key) || is_sm2_key(key)) {
        std::printf("%s is not an ECDSA key (an SM2 key signs only SM2 signatures)\n", oneLine(keyPath).c_str());
        return CRYPTO_ERR_KEY_TYPE;
    }
    CryptoBuffer digest;
    if (digest_file(dataFile, digestId, digest) != CRYPTO_SUCCESS) {
        return CRYPTO_ERR_READ;
    }
    // The file is hashed beforehand, so the signing call receives the finished digest; `md` only
    // tells the library which hash it came from.
    return sign_digest_with_key(key, md, digest.data(), digest.size(), ec_coordinate_length(key), out, outLength);
}

int sm2_sign_digest_with_key(EVP_PKEY *key, const std::string &keyPath, const uint8_t digest[32], uint8_t *out,
                             size_t &outLength)
{
    if (!is_sm2_key(key)) {
        std::printf("%s is not an SM2 key, which an SM2 signature needs\n", oneLine(keyPath).c_str());
        return CRYPTO_ERR_KEY_TYPE;
    }
    // Prints the digest, which for sign_file already includes the Z prefix and so differs from a
    // plain hash of the file.
    hex_dump("HASH to be signed:", digest, 32);
    // Plain division is enough here, unlike in ec_coordinate_length: an SM2 key has 256 bits,
    // which gives exactly 32.
    return sign_digest_with_key(key, nullptr, digest, 32, static_cast<size_t>(key_bits(key)) / 8, out, outLength);
}

EvpPkeyPtr load_key_with_pass_file(const std::string &keyPath)
{
    // The callback receives the key's path as its argument and looks for the phrase file in that
    // folder. The cast only satisfies the void pointer, as the callback does not write to the
    // string, which stays alive throughout the load.
    return load_private_key(keyPath, key_pass_callback, const_cast<char *>(keyPath.c_str()));
}

bool bignum_to_32(const BIGNUM *number, uint8_t *out)
{
    return bignum_to_bytes(number, out, 32) == CRYPTO_SUCCESS;
}

} // namespace

// Writes the number big-endian, padded with leading zeros to exactly `width` bytes: the value 5 in
// a width of 4 gives 00 00 00 05. A number that needs more bytes fails and is not truncated.
int bignum_to_bytes(const BIGNUM *number, uint8_t *out, size_t width)
{
    // Negative numbers are refused because the byte form carries no sign. The width limit keeps
    // the casts to int below from overflowing.
    if (!number || !out || BN_is_negative(number) || width > 0x7FFFFFFF) {
        return CRYPTO_FAILURE;
    }
    return BN_bn2binpad(number, out, static_cast<int>(width)) == static_cast<int>(width) ? CRYPTO_SUCCESS
                                                                                          : CRYPTO_FAILURE;
}

// Z is the SM3 hash of the user id's bit length, the user id, the curve's a, b and generator, and
// the public point, in that order. It binds a signature to the signer's identity and key, and a
// verifier must use the same user id to get the same value.
int sm2_compute_z(const uint8_t *userId, size_t idLength, const uint8_t x[32], const uint8_t y[32], uint8_t out[32])
{
    // The id's length in bits has to fit two bytes. 65535 / 8 is 8191, and 8191 bytes are 65528
    // bits, the largest multiple of 8 that fits.
    if (!userId || !x || !y || !out || idLength == 0 || idLength > 65535 / 8) {
        return CRYPTO_ERR_ARGUMENT;
    }
    // The curve's a, b and G come from the library's own SM2 curve.
    std::unique_ptr<EC_GROUP, void (*)(EC_GROUP *)> group(EC_GROUP_new_by_curve_name(NID_sm2), &EC_GROUP_free);
    std::unique_ptr<BN_CTX, void (*)(BN_CTX *)> bnCtx(BN_CTX_new(), &BN_CTX_free);
    if (!group || !bnCtx) {
        return CRYPTO_FAILURE;
    }
    BN_CTX_start(bnCtx.get());
    BIGNUM *p = BN_CTX_get(bnCtx.get());
    BIGNUM *a = BN_CTX_get(bnCtx.get());
    BIGNUM *b = BN_CTX_get(bnCtx.get());
    BIGNUM *gx = BN_CTX_get(bnCtx.get());
    BIGNUM *gy = BN_CTX_get(bnCtx.get());
    uint8_t params[4 * 32];
    // Once BN_CTX_get has failed, the calls after it fail as well, so testing the last number
    // covers all five. `p` is fetched only because it comes with a and b, and it does not enter
    // the hash.
    bool ok = gy && EC_GROUP_get_curve(group.get(), p, a, b, bnCtx.get()) == 1
        && EC_POINT_get_affine_coordinates(group.get(), EC_GROUP_get0_generator(group.get()), gx, gy, bnCtx.get()) == 1
        && bignum_to_32(a, params) && bignum_to_32(b, params + 32) && bignum_to_32(gx, params + 64)
        && bignum_to_32(gy, params + 96);
    BN_CTX_end(bnCtx.get());
    if (!ok) {
        return CRYPTO_FAILURE;
    }
    const size_t bits = idLength * 8;
    // The bit length goes in high byte first: a 16-byte id has 128 bits and gives 00 80.
    const uint8_t entl[2] = {static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)};
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX *)> md(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned int written = 0;
    // The order of the updates is part of the definition of Z; changing it would give signatures
    // that no other SM2 implementation accepts.
    ok = md && EVP_DigestInit_ex(md.get(), EVP_sm3(), nullptr) == 1 && EVP_DigestUpdate(md.get(), entl, 2) == 1
        && EVP_DigestUpdate(md.get(), userId, idLength) == 1 && EVP_DigestUpdate(md.get(), params, sizeof params) == 1
        && EVP_DigestUpdate(md.get(), x, 32) == 1 && EVP_DigestUpdate(md.get(), y, 32) == 1
        && EVP_DigestFinal_ex(md.get(), out, &written) == 1 && written == 32;
    return ok ? CRYPTO_SUCCESS : CRYPTO_FAILURE;
}

// Takes a finished digest, so the caller must already have included the Z prefix. `digestId` is
// used only to confirm a length of 32 bytes; nothing is hashed here.
int sm2_sign_digest(const uint8_t digest[32], const std::string &keyPath, int digestId, uint8_t *out,
                    size_t &outLength)
{
    if (!digest || !out || keyPath.empty() || digest_size_for_id(digestId) != 32) {
        return CRYPTO_ERR_ARGUMENT;
    }
    EvpPkeyPtr key = load_key_with_pass_file(keyPath);
    if (!key) {
        return CRYPTO_FAILURE;
    }
    return sm2_sign_digest_with_key(key.get(), keyPath, digest, out, outLength);
}

int ecdsa_sign_file(const std::string &dataFile, const std::string &keyPath, int digestId, uint8_t *out,
                    size_t &outLength)
{
    // Checked before the key is loaded, so an unknown digest id is reported without touching the
    // key or its phrase file.
    if (!digest_md_for_id(digestId)) {
        return CRYPTO_ERR_ARGUMENT;
    }
    if (!out || keyPath.empty() || dataFile.empty()) {
        return CRYPTO_ERR_ARGUMENT;
    }
    EvpPkeyPtr key = load_key_with_pass_file(keyPath);
    if (!key) {
        return CRYPTO_FAILURE;
    }
    return ecdsa_sign_file_with_key(key.get(), keyPath, dataFile, digestId, out, outLength);
}

int sign_file(const std::string &dataFile, const std::string &certPath, int digestId, int kind, uint8_t *out,
              size_t &outLength)
{
    if (dataFile.empty() || certPath.empty() || !out || (kind != SIGN_KIND_ECDSA && kind != SIGN_KIND_SM2)) {
        return CRYPTO_ERR_ARGUMENT;
    }
    // The key is not passed in but found by the naming rule, so a certificate and its key have to
    // follow it. An empty result means the certificate path is too short for the rule.
    const std::string keyPath = private_key_path_from_cert(certPath);
    if (keyPath.empty()) {
        return CRYPTO_ERR_ARGUMENT;
    }
    X509Ptr cert = load_certificate(certPath);
    // Borrowed from `cert`, which therefore has to live until the public point is read further
    // down.
    EVP_PKEY *certKey = cert ? X509_get0_pubkey(cert.get()) : nullptr;
    if (!certKey) {
        return CRYPTO_ERR_CERTIFICATE;
    }
    EvpPkeyPtr key = load_key_with_pass_file(keyPath);
    if (!key) {
        return CRYPTO_FAILURE;
    }
    // A key that is not the certificate's would sign something the device
    // can never verify.
    if (EVP_PKEY_eq(certKey, key.get()) != 1) {
        std::printf("The private key %s does not belong to the certificate %s\n", oneLine(keyPath).c_str(), oneLine(certPath).c_str());
        return CRYPTO_FAILURE;
    }
    if (kind == SIGN_KIND_ECDSA) {
        return ecdsa_sign_file_with_key(key.get(), keyPath, dataFile, digestId, out, outLength);
    }

    if (!is_sm2_key(key.get())) {
        std::printf("%s is not an SM2 key, which an SM2 signature needs\n", oneLine(keyPath).c_str());
        return CRYPTO_ERR_KEY_TYPE;
    }
    // The SM2 path passes exactly 32 bytes to the signer, so a digest of another length is refused
    // before anything is hashed.
    if (digest_size_for_id(digestId) != 32) {
        return CRYPTO_ERR_ARGUMENT;
    }
    CryptoBuffer x;
    CryptoBuffer y;
    uint8_t z[32];
    // The point comes from the certificate's key, which the comparison above has shown to equal
    // that of the private key.
    if (!ec_public_point(certKey, 32, x, y)) {
        return CRYPTO_ERR_CERTIFICATE;
    }
    const int zStatus = sm2_compute_z(reinterpret_cast<const uint8_t *>(SM2_DEFAULT_USER_ID),
                                      SM2_DEFAULT_USER_ID_LENGTH, x.data(), y.data(), z);
    if (zStatus != CRYPTO_SUCCESS) {
        return zStatus;
    }
    CryptoBuffer e;
    // Hashes the 32 bytes of Z and then the file's content in one run. This is the value e that
    // SM2 signs in place of the plain file digest.
    if (digest_file_with_prefix(dataFile, digestId, z, sizeof z, e) != CRYPTO_SUCCESS) {
        return CRYPTO_ERR_READ;
    }
    return sm2_sign_digest_with_key(key.get(), keyPath, e.data(), out, outLength);
}
