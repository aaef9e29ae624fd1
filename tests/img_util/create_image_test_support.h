// Helpers of the create_image tests. Images are read back here from the
// published record layouts with plain byte arithmetic, signatures are checked
// with OpenSSL against the public keys the image itself carries, and the FW
// blob is opened with OpenSSL ciphers, so nothing of the builder's own code
// judges its output.
#ifndef KVN_IMG_CREATE_IMAGE_TEST_SUPPORT_H
#define KVN_IMG_CREATE_IMAGE_TEST_SUPPORT_H

#include "cli_test_support.h"

#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace citest {

using imgtest::Bytes;

inline std::string keyDir() { return std::string(KVN_TEST_DATA_DIR) + "/keys"; }
// The name goes in without its ending: "srk1_p256_ca" becomes keys/crts/srk1_p256_ca_crt.pem under
// the test data folder.
inline std::string certPath(const std::string &name) { return keyDir() + "/crts/" + name + "_crt.pem"; }

// at() makes a read past the end throw instead of returning stray memory, so a truncated image
// fails its test. The bytes 0x10 0x01 give 0x0110.
inline uint16_t le16(const Bytes &b, size_t at) { return uint16_t(b.at(at) | (b.at(at + 1) << 8)); }
inline uint32_t le32(const Bytes &b, size_t at)
{
    // Each byte is widened to uint32_t before the shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 |
           uint32_t(b.at(at + 3)) << 24;
}
inline Bytes slice(const Bytes &b, size_t at, size_t n)
{
    // A range that ends exactly at the end of the data is allowed, as is an empty one.
    if (at + n > b.size()) throw std::out_of_range("slice outside the image");
    return Bytes(b.begin() + long(at), b.begin() + long(at + n));
}

// ------------------------------------------------------------------ reading
struct Entry {
    // The offset counts from the boot header, not from the start of the file, and the size is that
    // of the stored, padded data.
    uint32_t offset, size, load, entry;
    uint8_t type, hash, encrypted;
    Bytes digest;
};

// Holds its own copy of the file, so it can be built from a temporary. Two bases are in play:
// header offsets count from hdr, while those in the signature block count from sig().
struct Image {
    Bytes file;
    size_t hdr = 0;  // file offset of the boot header
    uint16_t length = 0;
    uint8_t srkSet = 0, srkIndex = 0, revokeMask = 0, sigType = 0, blobLocation = 0, count = 0;
    // Zero in either offset means that the block is absent. Check sigOffset before using the
    // signature accessors, because with zero sig() equals hdr and they would read header bytes as
    // block fields.
    uint16_t swVersion = 0, devCfgOffset = 0, sigOffset = 0;
    uint8_t fuseVersion = 0;
    std::vector<Entry> entries;

    // With the header at 0x1000 and an entry offset of 0x2000, the data is taken from 0x3000 in
    // the file. A bad index or range throws.
    Bytes fw(size_t i) const { return slice(file, hdr + entries.at(i).offset, entries.at(i).size); }
    size_t sig() const { return hdr + sigOffset; }
    // Signature block head fields (offsets from the block start).
    uint16_t sigLength() const { return le16(file, sig() + 2); }
    uint16_t srkTableOffset() const { return le16(file, sig() + 8); }
    // This also marks the end of the signed region: the image signature covers everything from the
    // file start up to its own record.
    uint16_t imageSigOffset() const { return le16(file, sig() + 10); }
    // Zero when the image is signed directly with a root key, as there is then no certificate
    // record.
    uint16_t certOffset() const { return le16(file, sig() + 12); }
    uint16_t blobOffset() const { return le16(file, sig() + 14); }
    Bytes srkTable() const
    {
        const size_t at = sig() + srkTableOffset();
        // The length comes from the table's own head and includes it, so the result is exactly
        // what the SRK hash is computed over: 4 + 4 * 76 = 308 bytes for four keys with 32-byte
        // coordinates.
        return slice(file, at, le16(file, at + 2));
    }
};

inline Image readImage(const Bytes &file, size_t hdr)
{
    Image im;
    im.file = file;
    im.hdr = hdr;
    // EXPECT records a wrong tag or version but parsing goes on, so the values returned after such
    // a failure mean little.
    EXPECT_EQ(file.at(hdr), 0xBF);
    EXPECT_EQ(file.at(hdr + 1), 0x10);
    im.length = le16(file, hdr + 2);
    // Two fields share this byte: 0x12 is set 2 in the low half and key index 1 in the high half.
    // The signature type and blob location are split the same way.
    im.srkSet = file.at(hdr + 4) & 15;
    im.srkIndex = file.at(hdr + 4) >> 4;
    im.revokeMask = file.at(hdr + 5) & 15;
    im.sigType = file.at(hdr + 6) & 15;
    im.blobLocation = file.at(hdr + 6) >> 4;
    im.swVersion = le16(file, hdr + 8);
    im.fuseVersion = file.at(hdr + 10);
    im.count = file.at(hdr + 11);
    im.devCfgOffset = le16(file, hdr + 12);
    im.sigOffset = le16(file, hdr + 14);
    for (size_t i = 0; i < im.count; ++i) {
        // Entries of 128 bytes follow the 16-byte head, so the second one starts at hdr + 144.
        const size_t e = hdr + 16 + 128 * i;
        Entry entry;
        entry.offset = le32(file, e);
        entry.size = le32(file, e + 4);
        entry.type = file.at(e + 8);
        entry.hash = file.at(e + 9) & 15;
        entry.encrypted = file.at(e + 9) >> 4;
        entry.load = le32(file, e + 16);
        entry.entry = le32(file, e + 24);
        // 32 bytes are taken whatever the hash type says, which fits SHA-256 and SM3.
        entry.digest = slice(file, e + 32, 32);
        im.entries.push_back(entry);
    }
    return im;
}

// Bytes as hexadecimal digits without separators.
inline std::string hexText(const Bytes &data, bool upper)
{
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    for (uint8_t b : data) {
        // The high half goes first and zeros are kept, so every byte gives two digits: 0x0A
        // becomes "0a".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// ------------------------------------------------------------------ digests
inline Bytes digest(const char *name, const Bytes &data)
{
    // The buffer is large enough for any digest of the library and is cut afterwards to the length
    // actually written.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int n = 0;
    EXPECT_EQ(EVP_Digest(data.data(), data.size(), out.data(), &n, EVP_get_digestbyname(name), nullptr), 1);
    out.resize(n);
    return out;
}

// "SRK_HASH:[0x........,...]" as the builder prints a 32-byte hash.
inline std::string srkHashLine(const Bytes &hash)
{
    std::string line = "SRK_HASH:[";
    char word[16];
    for (size_t i = 0; i < 8; ++i) {
        // Words are read in little-endian order, so hash bytes 12 34 56 78 print as 0x78563412.
        // Each piece takes 11 characters and a terminator, within the 16 of the buffer; the eighth
        // closes the bracket instead of adding a comma.
        std::snprintf(word, sizeof word, "0x%08X%c", le32(hash, 4 * i), i < 7 ? ',' : ']');
        line += word;
    }
    return line;
}

// ------------------------------------------------------------------ keys and signatures
struct PkeyFree {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Returns null when the file can't be opened or parsed, so callers have to check before they
// compare keys.
inline Pkey certificateKey(const std::string &path)
{
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    X509 *x = PEM_read_X509(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    if (!x) return nullptr;
    // X509_get_pubkey hands out a reference of its own, so the key stays valid after the
    // certificate is freed.
    Pkey key(X509_get_pubkey(x));
    X509_free(x);
    return key;
}

// The public key of an SRK key record (tag 0xE1) at `at`.
inline Pkey keyFromRecord(const Bytes &b, size_t at)
{
    EXPECT_EQ(b.at(at), 0xE1);
    const bool sm2 = b.at(at + 1) == 0x27;
    // Coordinate length in bytes. X and Y follow the 12-byte record head, so 32 gives a record of
    // 12 + 64 = 76 bytes.
    const size_t c = le16(b, at + 8);
    // 0x04 marks an uncompressed point, the form in which X and Y are both present; the record
    // stores them without this prefix.
    Bytes point{0x04};
    const Bytes xy = slice(b, at + 12, 2 * c);
    point.insert(point.end(), xy.begin(), xy.end());
    // The coordinate length alone picks the curve here; anything other than 32 or 48 is taken as
    // P-521.
    const char *group = sm2 ? "SM2" : c == 32 ? "prime256v1" : c == 48 ? "secp384r1" : "secp521r1";
    OSSL_PARAM_BLD *bld = OSSL_PARAM_BLD_new();
    OSSL_PARAM_BLD_push_utf8_string(bld, OSSL_PKEY_PARAM_GROUP_NAME, group, 0);
    // The builder keeps only a pointer to these bytes until the parameters are made, so point has
    // to live past OSSL_PARAM_BLD_to_param.
    OSSL_PARAM_BLD_push_octet_string(bld, OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size());
    OSSL_PARAM *params = OSSL_PARAM_BLD_to_param(bld);
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_from_name(nullptr, sm2 ? "SM2" : "EC", nullptr);
    EVP_PKEY *key = nullptr;
    if (EVP_PKEY_fromdata_init(ctx) != 1 || EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params) != 1) {
        key = nullptr;
    }
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(bld);
    return Pkey(key);
}

// Checks a signature record (tag 0xD2, r || s) over `message`: ECDSA with
// SHA-256, or SM2 with SM3 and the default identity.
inline bool verifyRecord(EVP_PKEY *key, const Bytes &message, const Bytes &b, size_t recordAt, bool sm2)
{
    // False means a missing key or a wrong tag as well as a bad signature, so a negative check is
    // only meaningful beside a positive one on the same record.
    if (!key || b.at(recordAt) != 0xD2) return false;
    // The record has an 8-byte head and two equal halves: length 72 gives (72 - 8) / 2 = 32 bytes
    // each for r and s.
    const size_t c = (le16(b, recordAt + 2) - 8) / 2;
    ECDSA_SIG *sig = ECDSA_SIG_new();
    // OpenSSL verifies DER signatures, so the raw halves are re-encoded. The signature object
    // takes over both numbers, and freeing it frees them.
    ECDSA_SIG_set0(sig, BN_bin2bn(&b.at(recordAt + 8), int(c), nullptr),
                   BN_bin2bn(&b.at(recordAt + 8 + c), int(c), nullptr));
    unsigned char *der = nullptr;
    const int derLength = i2d_ECDSA_SIG(sig, &der);
    ECDSA_SIG_free(sig);
    EVP_MD_CTX *md = EVP_MD_CTX_new();
    EVP_PKEY_CTX *pctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr);
    bool ok = md && pctx && derLength > 0;
    // The identity is hashed ahead of the message in SM2, so it must be set before verification is
    // initialised.
    if (ok && sm2) ok = EVP_PKEY_CTX_set1_id(pctx, "1234567812345678", 16) == 1;
    if (ok) {
        EVP_MD_CTX_set_pkey_ctx(md, pctx);
        ok = EVP_DigestVerifyInit(md, nullptr, EVP_get_digestbyname(sm2 ? "SM3" : "SHA256"), nullptr, key) == 1 &&
             EVP_DigestVerify(md, der, size_t(derLength), message.data(), message.size()) == 1;
    }
    // The digest context does not own a key context attached by hand, so both are freed.
    EVP_MD_CTX_free(md);
    EVP_PKEY_CTX_free(pctx);
    OPENSSL_free(der);
    return ok;
}

// ------------------------------------------------------------------ ciphers
inline const EVP_CIPHER *blockCipher(bool sm4, size_t keyLength, bool cbc)
{
    // SM4 has a single key size, so keyLength matters only for AES, where every length but 32
    // selects AES-128.
    if (sm4) return cbc ? EVP_sm4_cbc() : EVP_sm4_ecb();
    if (keyLength == 32) return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
}

inline Bytes cipher(const EVP_CIPHER *kind, bool encrypt, const uint8_t *key, const uint8_t *iv, const Bytes &in)
{
    Bytes out(in.size() + 32);
    int n = 0, tail = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EXPECT_EQ(EVP_CipherInit_ex(ctx, kind, nullptr, key, iv, encrypt ? 1 : 0), 1);
    // Keys and single blocks are handled raw, so padding is off: the output is as long as the
    // input, and the input has to be a multiple of 16 or the final step fails.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EXPECT_EQ(EVP_CipherUpdate(ctx, out.data(), &n, in.data(), int(in.size())), 1);
    EXPECT_EQ(EVP_CipherFinal_ex(ctx, out.data() + n, &tail), 1);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(size_t(n + tail));
    return out;
}

// CCM decryption (13-byte nonce, 16-byte tag, no associated data) written
// from its definition over the block cipher; empty when the tag is wrong.
inline Bytes ccmDecrypt(bool sm4, const Bytes &key, const uint8_t *nonce, const Bytes &c, const uint8_t *tag)
{
    const EVP_CIPHER *ecb = blockCipher(sm4, key.size(), false);
    // CCM uses the block cipher in the encrypting direction only, for the key stream as well as
    // the tag, even when decrypting.
    auto enc = [&](const Bytes &block) { return cipher(ecb, true, key.data(), nullptr, block); };
    auto counter = [&](uint16_t i) {
        Bytes a(16, 0);
        a[0] = 0x01;  // L' = 1: a two-byte counter
        std::memcpy(&a[1], nonce, 13);
        a[14] = uint8_t(i >> 8);
        a[15] = uint8_t(i);
        return a;
    };
    Bytes plain(c.size());
    for (size_t i = 0; i < c.size(); i += 16) {
        // Data starts at counter 1, because counter 0 is reserved for masking the tag; bytes 16 to
        // 31 use counter 2.
        const Bytes s = enc(counter(uint16_t(i / 16 + 1)));
        for (size_t j = i; j < c.size() && j < i + 16; ++j) plain[j] = c[j] ^ s[j - i];
    }
    Bytes b0(16, 0);
    // The flags byte is 8 * (16 - 2) / 2 for the tag plus 2 - 1 for the length field: 56 + 1 = 57
    // = 0x39.
    b0[0] = 0x39;  // no associated data, 16-byte tag, two-byte length
    std::memcpy(&b0[1], nonce, 13);
    b0[14] = uint8_t(c.size() >> 8);
    b0[15] = uint8_t(c.size());
    Bytes x = enc(b0);
    for (size_t i = 0; i < plain.size(); i += 16) {
        // A short last block is XORed only as far as it goes, which equals padding it with zeros.
        for (size_t j = 0; j < 16 && i + j < plain.size(); ++j) x[j] ^= plain[i + j];
        x = enc(x);
    }
    const Bytes s0 = enc(counter(0));
    for (size_t j = 0; j < 16; ++j) {
        // An empty plain text would give the same result as a wrong tag; callers pass key-sized
        // data, so empty means failure.
        if (uint8_t(x[j] ^ s0[j]) != tag[j]) return Bytes();
    }
    return plain;
}

// The DEK from an FW blob record at `at`, opened with the KEK.
inline Bytes openBlob(const Bytes &b, size_t at, const Bytes &kek)
{
    EXPECT_EQ(b.at(at), 0xD4);
    const size_t keyLength = b.at(at + 5);
    const bool sm4 = b.at(at + 6) == 0x55;
    // The record is an 8-byte head, a 16-byte IV, two key-sized fields and a 16-byte tag: 72 bytes
    // for 16-byte keys, 104 for 32-byte ones.
    EXPECT_EQ(le16(b, at + 2), 40 + 2 * keyLength);
    const uint8_t *iv = &b.at(at + 8);
    // Opening takes two steps: the KEK decrypts the blob key in CBC mode, then the blob key opens
    // the DEK with CCM. The same IV field serves both, CCM using its first 13 bytes. The KEK must
    // be as long as keyLength says.
    const Bytes blobKey = cipher(blockCipher(sm4, keyLength, true), false, kek.data(), iv,
                                 slice(b, at + 24, keyLength));
    return ccmDecrypt(sm4, blobKey, iv, slice(b, at + 24 + keyLength, keyLength), &b.at(at + 24 + 2 * keyLength));
}

// ------------------------------------------------------------------ running
// Writes the descriptor into the folder and runs create_image there.
inline imgtest::RunResult createImage(const imgtest::TempDir &dir, const std::string &json,
                                      const std::vector<std::string> &extra = {})
{
    imgtest::writeBytes(dir.file("image.json"), Bytes(json.begin(), json.end()));
    // Extra arguments follow the descriptor, so the first of them is "@2" inside it.
    std::vector<std::string> args{"--", "create_image", dir.file("image.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    return imgtest::runTool(args, dir.path());
}

inline std::string rootKeys(const std::string &kind)
{
    std::string list;
    for (int i = 1; i <= 4; ++i) {
        // The order in this JSON array fixes the SRK index: srk1 is index 0.
        list += std::string(i > 1 ? "," : "") + "\"" + certPath("srk" + std::to_string(i) + "_" + kind + "_ca") + "\"";
    }
    return "[" + list + "]";
}

// Zero fill to a multiple of 16, as firmwares are stored.
inline Bytes padded(Bytes data)
{
    // 1000 becomes 1008, while 1008 and 0 stay as they are.
    data.resize((data.size() + 15) & ~size_t(15), 0);
    return data;
}

}  // namespace citest

#endif  // KVN_IMG_CREATE_IMAGE_TEST_SUPPORT_H
