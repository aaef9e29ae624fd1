// ECDSA and SM2 signatures in r || s form, checked by the library's own
// verification.

#include "crypto_test_support.h"

#include <filesystem>

using namespace crypto_test;

namespace {

// Signs a random 5000-byte file and checks the raw r || s output with the crypto library. A
// signature is converted back to DER and verified with the public key from the certificate, so the
// signing code does not vouch for itself. The length argument carries the buffer size into a call
// and the signature size out of it, so it is set afresh before each table row. The fixture gives a
// test its own folder and data; tables of cases run in loops, where SCOPED_TRACE names the failing
// row.
struct EcdsaCase {
    const char *name;
    std::string certPath;
    int digestId;
    const EVP_MD *md;
    // Width in bytes of r and of s, hence half the signature: 521 bits need 66 bytes, so P-521
    // gives 132.
    size_t c;
};

} // namespace

class CryptoSign : public TempFolderTest {
protected:
    void SetUp() override
    {
        // The vector and the file must hold the same bytes: signing reads the file, while
        // verification hashes the vector.
        m_data = randomData(5000);
        m_dataFile = path("data.bin");
        writeAll(m_dataFile, m_data);
    }
    std::vector<uint8_t> m_data;
    std::string m_dataFile;
};

TEST_F(CryptoSign, EcdsaSignaturesVerifyAndHaveTheKeysWidth)
{
    // The last row pairs P-521 with a 32-byte digest to show that the width follows the curve and
    // not the digest: the signature still has 132 bytes.
    const EcdsaCase cases[] = {
        {"P-256", cert("srk1_p256_ca"), DIGEST_ID_SHA256, EVP_sha256(), 32},
        {"P-256 user", cert("img_p256_usr"), DIGEST_ID_SHA256, EVP_sha256(), 32},
        {"P-384 DER, encrypted key", keysDir() + "/crts/der_p384_ca_crt.der", DIGEST_ID_SHA384, EVP_sha384(), 48},
        {"P-521", cert("srk1_p521_ca"), DIGEST_ID_SHA512, EVP_sha512(), 66},
        {"P-521 with SHA-256", cert("srk1_p521_ca"), DIGEST_ID_SHA256, EVP_sha256(), 66},
    };
    for (const EcdsaCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The 0xEE filling makes the zero check below meaningful, as untouched bytes would fail
        // it. With 200 bytes even the 132-byte P-521 signature leaves a tail of 68 to look at.
        std::vector<uint8_t> out(200, 0xEE);
        size_t length = out.size();
        ASSERT_EQ(sign_file(m_dataFile, c.certPath, c.digestId, SIGN_KIND_ECDSA, out.data(), length), CRYPTO_SUCCESS);
        // Fatal on a mismatch, because the length is then used to verify the signature and to find
        // where the tail starts.
        ASSERT_EQ(length, 2 * c.c);
        EXPECT_TRUE(verifyWithCertificate(c.certPath, m_data, out.data(), length, c.md, false));
        // The rest of the output is zeroed.
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + static_cast<long>(length), out.end()),
                  std::vector<uint8_t>(out.size() - length, 0));
    }
}

TEST_F(CryptoSign, Sm2SignatureOverZAndDataVerifiesWithTheDefaultIdentity)
{
    for (const char *name : {"srk1_sm2_ca", "img_sm2_usr"}) {
        SCOPED_TRACE(name);
        uint8_t out[64];
        size_t length = sizeof out;
        // The capture ends before the first ASSERT. A return in between would leave stdout
        // captured, and gtest allows one capture at a time.
        testing::internal::CaptureStdout();
        const int status = sign_file(m_dataFile, cert(name), DIGEST_ID_SM3, SIGN_KIND_SM2, out, length);
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_EQ(status, CRYPTO_SUCCESS) << printed;
        ASSERT_EQ(length, 64u);
        // Searching backwards from position 0 can match only there, so this tests for a prefix.
        // The hash bytes after it change with the random data.
        EXPECT_EQ(printed.rfind("\nHASH to be signed:\n00: ", 0), 0u) << printed;
        EXPECT_TRUE(verifyWithCertificate(cert(name), m_data, out, length, EVP_sm3(), true));
        // Z really covers the identity: without it the signature does not verify.
        EXPECT_FALSE(verifyWithCertificate(cert(name), m_data, out, length, EVP_sm3(), false));
    }
}

// The 32 bytes are signed as they stand, without hashing a message or Z. verifyWithCertificate
// would hash its input, so the check calls EVP_PKEY_verify on the digest itself.
TEST_F(CryptoSign, Sm2SignsAGivenDigest)
{
    const auto digest = randomData(32);
    uint8_t out[64];
    size_t length = sizeof out;
    testing::internal::CaptureStdout();
    ASSERT_EQ(sm2_sign_digest(digest.data(), key("srk2_sm2_ca"), DIGEST_ID_SM3, out, length), CRYPTO_SUCCESS);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(length, 64u);

    // X509_get_pubkey returns its own reference, which keeps the key alive after the temporary
    // certificate is destroyed at the end of this statement.
    EvpPkeyPtr pub(X509_get_pubkey(load_certificate(cert("srk2_sm2_ca")).get()));
    const auto der = derFromRs(out, length);
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, pub.get(), nullptr);
    ASSERT_EQ(EVP_PKEY_verify_init(ctx), 1);
    EXPECT_EQ(EVP_PKEY_verify(ctx, der.data(), der.size(), digest.data(), digest.size()), 1);
    EVP_PKEY_CTX_free(ctx);
}

// Z stores the identity's length in bits in a 16-bit field: 8191 bytes are 65528 bits and fit,
// 8192 bytes are 65536 and do not. An empty identity is refused too. The random x and y need not
// form a point on the curve for the call to succeed.
TEST_F(CryptoSign, ZFollowsTheIdentityLengthLimits)
{
    const auto x = randomData(32);
    const auto y = randomData(32);
    std::vector<uint8_t> id(8192, 'A');
    uint8_t z[32];
    EXPECT_EQ(sm2_compute_z(id.data(), 0, x.data(), y.data(), z), CRYPTO_ERR_ARGUMENT);
    EXPECT_EQ(sm2_compute_z(id.data(), 8192, x.data(), y.data(), z), CRYPTO_ERR_ARGUMENT);
    EXPECT_EQ(sm2_compute_z(id.data(), 8191, x.data(), y.data(), z), CRYPTO_SUCCESS);
}

namespace {

struct RefusalCase {
    const char *name;
    std::string certPath;
    int kind;
    int digestId;
    // Buffer size offered to sign_file. The row with 131 is one byte short of a P-521 signature.
    size_t outLength;
    int status;
    // Text that must occur somewhere in the output; when empty, only the status is checked.
    const char *message;
};

} // namespace

TEST_F(CryptoSign, RefusesWrongKeysKindsAndBuffers)
{
    const RefusalCase cases[] = {
        {"SM2 signature from a P-256 key", cert("srk1_p256_ca"), SIGN_KIND_SM2, DIGEST_ID_SM3, 64, CRYPTO_ERR_KEY_TYPE,
         "srk1_p256_ca_key.pem is not an SM2 key, which an SM2 signature needs\n"},
        {"ECDSA signature from an SM2 key", cert("srk1_sm2_ca"), SIGN_KIND_ECDSA, DIGEST_ID_SHA256, 64,
         CRYPTO_ERR_KEY_TYPE, "srk1_sm2_ca_key.pem is not an ECDSA key (an SM2 key signs only SM2 signatures)\n"},
        {"unknown kind", cert("srk1_p256_ca"), 2, DIGEST_ID_SHA256, 64, CRYPTO_ERR_ARGUMENT, ""},
        {"unknown digest", cert("srk1_p256_ca"), SIGN_KIND_ECDSA, 99, 64, CRYPTO_ERR_ARGUMENT, ""},
        {"SM2 with a 48-byte digest", cert("srk1_sm2_ca"), SIGN_KIND_SM2, DIGEST_ID_SHA384, 64, CRYPTO_ERR_ARGUMENT,
         ""},
        {"buffer too small", cert("srk1_p521_ca"), SIGN_KIND_ECDSA, DIGEST_ID_SHA512, 131, CRYPTO_ERR_MEMORY,
         "Signature buffer too small"},
        {"unreadable certificate", path("absent_crt.pem"), SIGN_KIND_ECDSA, DIGEST_ID_SHA256, 64,
         CRYPTO_ERR_CERTIFICATE, ""},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> out(c.outLength);
        size_t length = out.size();
        testing::internal::CaptureStdout();
        const int status = sign_file(m_dataFile, c.certPath, c.digestId, c.kind, out.data(), length);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, c.status);
        if (*c.message) {
            EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        }
    }
    // A P-256 signature fits these 64 bytes, so the refusals below come from the missing files and
    // not from the buffer.
    uint8_t out[64];
    size_t length = sizeof out;
    EXPECT_EQ(sign_file(path("absent.bin"), cert("srk1_p256_ca"), DIGEST_ID_SHA256, SIGN_KIND_ECDSA, out, length),
              CRYPTO_ERR_READ);
    EXPECT_EQ(ecdsa_sign_file(path("absent.bin"), key("srk1_p256_ca"), DIGEST_ID_SHA256, out, length),
              CRYPTO_ERR_READ);
    EXPECT_EQ(ecdsa_sign_file(m_dataFile, path("absent_key.pem"), DIGEST_ID_SHA256, out, length), CRYPTO_FAILURE);
}

TEST_F(CryptoSign, KeyMustBelongToTheCertificateAndBeLoadable)
{
    // sign_file is given only the certificate's path and finds the key from it, crts/NAME_crt.pem
    // leading to keys/NAME_key.pem. The copies therefore need the same two folders and matching
    // names.
    std::filesystem::create_directories(path("crts"));
    std::filesystem::create_directories(path("keys"));
    std::filesystem::copy_file(cert("srk1_p256_ca"), path("crts/other_crt.pem"));
    // Both files are P-256, so a check of the key type would let the pair through; only comparing
    // the key with the certificate reveals the mismatch.
    std::filesystem::copy_file(key("srk2_p256_ca"), path("keys/other_key.pem"));
    std::filesystem::copy_file(cert("enc_p256_ca"), path("crts/enc_crt.pem"));
    std::filesystem::copy_file(key("enc_p256_ca"), path("keys/enc_key.pem"));

    uint8_t out[64];
    size_t length = sizeof out;
    testing::internal::CaptureStdout();
    EXPECT_EQ(sign_file(m_dataFile, path("crts/other_crt.pem"), DIGEST_ID_SHA256, SIGN_KIND_ECDSA, out, length),
              CRYPTO_FAILURE);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "The private key " + path("keys/other_key.pem") + " does not belong to the certificate "
                           + path("crts/other_crt.pem") + "\n");
    // An encrypted key without its pass-phrase file cannot sign.
    EXPECT_EQ(sign_file(m_dataFile, path("crts/enc_crt.pem"), DIGEST_ID_SHA256, SIGN_KIND_ECDSA, out, length),
              CRYPTO_FAILURE);
}
