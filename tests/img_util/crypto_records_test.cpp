// SRK table and hash, SRK key, signature, certificate and FW blob records,
// checked against layouts built independently in the test.

#include "crypto_test_support.h"

#include <openssl/core_names.h>

#include <cstdlib>
#include <filesystem>

using namespace crypto_test;

namespace {

// Appends the low 16 bits, low byte first, and drops anything above. 308 is 0x0134 and goes out as
// 34 01.
void putLe16(std::vector<uint8_t> &out, size_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The SRK key record of a certificate's key, laid out from the key's
// uncompressed point (04 || X || Y).
std::vector<uint8_t> expectedKeyRecord(const std::string &certPath, uint8_t kind, uint8_t hash, uint8_t curve)
{
    X509Ptr x509 = load_certificate(certPath);
    // EXPECT rather than ASSERT, since the fatal form works only in functions that return void.
    EXPECT_TRUE(x509);
    // Room for the largest curve used here: the 04 byte and two P-521 coordinates of 66 bytes
    // each.
    uint8_t point[1 + 2 * 66];
    size_t pointLength = 0;
    EXPECT_EQ(EVP_PKEY_get_octet_string_param(X509_get0_pubkey(x509.get()), OSSL_PKEY_PARAM_PUB_KEY, point,
                                              sizeof point, &pointLength),
              1);
    // Bytes in one coordinate: a P-256 point has 65 bytes, which gives 32.
    const size_t c = (pointLength - 1) / 2;
    std::vector<uint8_t> record = {0xE1, kind};
    // The record length counts its own 12-byte head, so c = 32 gives 76.
    putLe16(record, 12 + 2 * c);
    record.insert(record.end(), {hash, curve, 0, 0});
    putLe16(record, c);
    putLe16(record, c);
    // Starts behind the 04 byte, which is not stored in the record.
    record.insert(record.end(), point + 1, point + pointLength);
    return record;
}

// Paths of the four CA certificates of one curve, in the order 1 to 4. The order matters, as the
// table stores the key records in it and the hash covers them.
std::vector<std::string> srkPaths(const char *curve)
{
    std::vector<std::string> paths;
    for (int i = 1; i <= 4; ++i) {
        paths.push_back(cert("srk" + std::to_string(i) + "_" + curve + "_ca"));
    }
    return paths;
}

// One table to build and what is needed to rebuild it in the test: the library's hash function,
// and the kind, hash and curve bytes of its key records.
struct SrkTableCase {
    const char *curve;
    int digestId;
    const EVP_MD *md;
    uint8_t kind;
    uint8_t hash;
    uint8_t curveCode;
};

} // namespace

// Builds the table by hand from the certificates' public points and compares it with
// srk_table_build, then hashes the expected bytes with the library and compares that with
// srk_table_hash.
TEST(CryptoSrkTable, FourKeysGiveTheTableAndHashAVerifierRecomputes)
{
    const SrkTableCase cases[] = {
        {"p256", DIGEST_ID_SHA256, EVP_sha256(), 0x21, 1, 1},
        {"sm2", DIGEST_ID_SM3, EVP_sm3(), 0x27, 4, 4},
    };
    for (const SrkTableCase &c : cases) {
        SCOPED_TRACE(c.curve);
        std::vector<uint8_t> expected = {0xD1, 0x10};
        // The table length includes the 4-byte table head: 4 + 4 * 76 = 308.
        putLe16(expected, 4 + 4 * 76);
        for (const std::string &path : srkPaths(c.curve)) {
            const auto record = expectedKeyRecord(path, c.kind, c.hash, c.curveCode);
            expected.insert(expected.end(), record.begin(), record.end());
        }
        ASSERT_EQ(expected.size(), 308u);

        SrkTable table;
        ASSERT_EQ(srk_table_build(&table, srkPaths(c.curve), c.digestId), CRYPTO_SUCCESS);
        EXPECT_EQ(table.keyCount, 4u);
        CryptoBuffer copy;
        ASSERT_EQ(srk_table_copy(&table, copy), CRYPTO_SUCCESS);
        EXPECT_EQ(hex(copy), hex(expected));
        // The hash id can be read back from the table bytes alone, without the certificates.
        EXPECT_EQ(srk_table_digest_id(copy.data(), copy.size()), c.digestId);

        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int digestLength = 0;
        // The hash runs over the whole table, head included, and not over the keys alone.
        ASSERT_EQ(EVP_Digest(expected.data(), expected.size(), digest, &digestLength, c.md, nullptr), 1);
        CryptoBuffer hash;
        size_t hashLength = 0;
        ASSERT_EQ(srk_table_hash(&table, c.digestId, hash, hashLength), CRYPTO_SUCCESS);
        // Both hashes used here give 32 bytes. Only that many bytes of the buffer are compared, as
        // the length is reported apart from it.
        ASSERT_EQ(hashLength, 32u);
        EXPECT_EQ(hex(hash.data(), hashLength), hex(digest, digestLength));
    }
}

// The test above builds its expectation with the same layout as the code;
// these bytes were written out by hand from the four certificates' public
// points (openssl x509 -pubkey), so a layout mistake both share still fails.
TEST(CryptoSrkTable, FourP256KeysGiveTheFixedTableAndHash)
{
    // 16-bit fields have their low byte first: 3401 is 0x0134 or 308, 4C00 is 76, and 2000 is 32.
    const std::string expectedTable = "D1103401"  // tag, version, length 308
                                      // SRK 1: E1, ECDSA, length 76, SHA-256, P-256, c = 32; X; Y
                                      "E1214C000101000020002000"
                                      "E7C75D360D28E1B4C1EC89BB8BA9ACFA4F12594212B97729E2997E1815FB13F3"
                                      "618D859844E6B0E5B980EFD11A6DDEA528C7DA2FAF96A7E950BB8EF19332708E"
                                      // SRK 2
                                      "E1214C000101000020002000"
                                      "B738A24EB6B02704D526DF62DF9135B667BF1A9A17AD7A0842F08D779FDE471C"
                                      "106A9B528454A8AF34336C160F936343C60855DFDB5DB13255CBE0770F900907"
                                      // SRK 3
                                      "E1214C000101000020002000"
                                      "85BA672A130B93E0290F9F771713DADE59940DFACBD96A052D9F2FF4AA144FA0"
                                      "734CDA30F242126C7C431D675799319AA2278AECC84D1D04244FBAB1CF1665D8"
                                      // SRK 4
                                      "E1214C000101000020002000"
                                      "7CF2F619593417E85E0293EE764747B71B2A71C09F50D3178AD9FAB96E0CFA4A"
                                      "DD13FB855482F9058025EA5E7C96D0E5E9CEF1C789D41DEA7AEA29903A50F494";
    // SHA-256 of those 308 bytes (openssl dgst -sha256).
    const std::string expectedHash = "B802A676EDB5E300D73E98E8FCBFEB4E4BB1C5C2E6E78837FC5C049D8641B554";

    SrkTable table;
    ASSERT_EQ(srk_table_build(&table, srkPaths("p256"), DIGEST_ID_SHA256), CRYPTO_SUCCESS);
    CryptoBuffer copy;
    ASSERT_EQ(srk_table_copy(&table, copy), CRYPTO_SUCCESS);
    EXPECT_EQ(hex(copy), expectedTable);
    CryptoBuffer hash;
    size_t hashLength = 0;
    ASSERT_EQ(srk_table_hash(&table, DIGEST_ID_SHA256, hash, hashLength), CRYPTO_SUCCESS);
    EXPECT_EQ(hex(hash.data(), hashLength), expectedHash);
}

// The size is 12 + 2 * c, so coordinates of 32, 48 and 66 bytes give 76, 108 and 144. The P-521
// key appears with two hashes to show that the hash byte comes from the digest id and the curve
// byte from the key.
TEST(CryptoSrkTable, KeyRecordsBySizeCurveAndHash)
{
    struct Case {
        const char *name;
        int digestId;
        uint8_t kind;
        uint8_t hash;
        uint8_t curve;
        size_t size;
    };
    const Case cases[] = {
        {"srk1_p256_ca", DIGEST_ID_SHA256, 0x21, 1, 1, 76},
        {"srk1_p384_ca", DIGEST_ID_SHA384, 0x21, 2, 2, 108},
        {"srk1_p521_ca", DIGEST_ID_SHA512, 0x21, 3, 3, 144},
        {"srk1_p521_ca", DIGEST_ID_SHA256, 0x21, 1, 3, 144},
        {"srk1_sm2_ca", DIGEST_ID_SM3, 0x27, 4, 4, 76},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        X509Ptr x509 = load_certificate(cert(c.name));
        CryptoBuffer record;
        ASSERT_EQ(srk_key_record_from_pubkey(X509_get0_pubkey(x509.get()), record, c.digestId), CRYPTO_SUCCESS);
        EXPECT_EQ(record.size(), c.size);
        EXPECT_EQ(hex(record), hex(expectedKeyRecord(cert(c.name), c.kind, c.hash, c.curve)));
    }
}

namespace {

// One set that srk_table_build must refuse, with the status and the exact text it prints; an empty
// message means that it prints nothing.
struct SrkFailureCase {
    const char *name;
    std::vector<std::string> paths;
    int digestId;
    int status;
    std::string message;
};

} // namespace

// There must be exactly four readable EC certificates, all CA or all user ones, on known curves.
// SM2 keys go with SM3 only, and P-256 keys do not go with it. Most bad certificates stand behind
// good ones, so the checks have to reach each entry.
TEST(CryptoSrkTable, RefusesBadCertificateSets)
{
    const std::string absent = keysDir() + "/crts/absent_crt.pem";
    const SrkFailureCase cases[] = {
        {"three certificates", {cert("srk1_p256_ca"), cert("srk2_p256_ca"), cert("srk3_p256_ca")}, DIGEST_ID_SHA256,
         CRYPTO_ERR_ARGUMENT, ""},
        {"unreadable certificate", {cert("srk1_p256_ca"), absent, cert("srk3_p256_ca"), cert("srk4_p256_ca")},
         DIGEST_ID_SHA256, CRYPTO_ERR_CERTIFICATE, "Failed to read certificate data from " + absent + "\n"},
        {"RSA key", {cert("srk1_p256_ca"), cert("rsa_ca"), cert("srk3_p256_ca"), cert("srk4_p256_ca")},
         DIGEST_ID_SHA256, CRYPTO_ERR_KEY_TYPE, "Unsupported Public Key type"},
        {"user certificate among CA certificates",
         {cert("img_p256_usr"), cert("srk2_p256_ca"), cert("srk3_p256_ca"), cert("srk4_p256_ca")}, DIGEST_ID_SHA256,
         CRYPTO_ERR_SRK_MIX, "All certificates must be either CA or user certs"},
        {"curve the device does not know",
         {cert("srk1_p256_ca"), cert("srk2_p256_ca"), cert("k256_ca"), cert("srk4_p256_ca")}, DIGEST_ID_SHA256,
         CRYPTO_FAILURE, "Unsupported elliptic curve"},
        {"P-256 keys with SM3", srkPaths("p256"), DIGEST_ID_SM3, CRYPTO_FAILURE,
         "The prime256v1 key cannot be used with the sm3 hash\n"},
        {"SM2 keys with SHA-256", srkPaths("sm2"), DIGEST_ID_SHA256, CRYPTO_FAILURE,
         "The SM2 key cannot be used with the sha256 hash\n"},
        {"hash without a code", srkPaths("p256"), DIGEST_ID_SHA1, CRYPTO_FAILURE,
         "Unsupported signature hash algorithm"},
    };
    for (const SrkFailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        SrkTable table;
        testing::internal::CaptureStdout();
        EXPECT_EQ(srk_table_build(&table, c.paths, c.digestId), c.status);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
    }
}

// The id rests on one byte, the hash code of the first key record. The rest of the table is zero
// here, so a valid id says nothing about the tags or lengths around it.
TEST(CryptoSrkTable, DigestIdComesFromTheFirstKeyRecord)
{
    const std::pair<uint8_t, int> cases[] = {{1, DIGEST_ID_SHA256}, {2, DIGEST_ID_SHA384}, {3, DIGEST_ID_SHA512},
                                             {4, DIGEST_ID_SM3},    {0, DIGEST_ID_INVALID}, {5, DIGEST_ID_INVALID}};
    for (const auto &c : cases) {
        std::vector<uint8_t> table(12, 0);
        // Offset 8 is the 4-byte table head plus the tag, kind and length of the first record.
        table[8] = c.first;
        EXPECT_EQ(srk_table_digest_id(table.data(), table.size()), c.second) << int(c.first);
    }
    // Ends just before the hash byte at offset 8, so there is nothing to read the id from.
    const uint8_t shortTable[8] = {0xD1, 0x10, 8, 0, 0xE1, 0x21, 0, 0};
    EXPECT_EQ(srk_table_digest_id(shortTable, sizeof shortTable), DIGEST_ID_INVALID);
}

// Fills the table to its last byte, which has to work, and then adds one byte more, which must be
// refused without changing the length or the key count.
TEST(CryptoSrkTable, AppendNeverWritesPastTheTable)
{
    SrkTable table;
    // Leaves room for the table head, behind which the records begin.
    table.length = 4;
    const std::vector<uint8_t> record(SRK_TABLE_MAX_SIZE - 4, 0xAB);
    ASSERT_EQ(srk_table_append(&table, record.data(), record.size()), CRYPTO_SUCCESS);
    testing::internal::CaptureStdout();
    const uint8_t one = 1;
    EXPECT_EQ(srk_table_append(&table, &one, 1), CRYPTO_ERR_MEMORY);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "The SRK table has no room for another key record of 1 bytes\n");
    EXPECT_EQ(table.length, SRK_TABLE_MAX_SIZE);
    EXPECT_EQ(table.keyCount, 1u);
}

// The size is an 8-byte head plus the signature: two numbers of coordinate size for an EC key, so
// P-521 gives 8 + 2 * 66 = 140, and 256 bytes for this RSA key. A certificate that cannot be read
// gives 8, the head with no signature behind it.
TEST(CryptoSignatureRecord, SizeFollowsTheCertificatesKey)
{
    const std::pair<std::string, size_t> cases[] = {
        {cert("srk1_p256_ca"), 72}, {cert("srk1_p384_ca"), 104},          {cert("srk1_p521_ca"), 140},
        {cert("srk1_sm2_ca"), 72},  {cert("rsa_ca"), 8 + 256},             {keysDir() + "/absent_crt.pem", 8},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(signature_size_for_cert(c.first), c.second) << c.first;
    }
}

namespace {

// Points the process's temporary folder at a private one while it lives.
class TmpDirOverride {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not stay valid after the variable changes.
    explicit TmpDirOverride(const std::string &dir)
    {
        const char *old = std::getenv("TMPDIR");
        // Tells a variable that was not set from one that was set to an empty string, so that the
        // destructor can restore either state.
        m_had = old != nullptr;
        if (old) {
            m_old = old;
        }
        setenv("TMPDIR", dir.c_str(), 1);
    }
    // Runs also when a failed ASSERT leaves the test early, so later tests do not inherit the
    // private folder.
    ~TmpDirOverride()
    {
        if (m_had) {
            setenv("TMPDIR", m_old.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }

private:
    bool m_had = false;
    std::string m_old;
};

// Throws when the folder does not exist, so it must be created before the first call.
bool folderIsEmpty(const std::string &dir)
{
    return std::filesystem::is_empty(dir);
}

} // namespace

class CryptoSignatureRecordFiles : public TempFolderTest {};

// Signs the same data with three kinds of key, then checks the record head, the signature itself
// and that no temporary file is left.
TEST_F(CryptoSignatureRecordFiles, SignsDataIntoARecordAndLeavesNoFileBehind)
{
    struct Case {
        const char *name;
        int digestId;
        const EVP_MD *md;
        bool sm2;
        size_t size;
    };
    const Case cases[] = {
        {"srk1_p256_ca", DIGEST_ID_SHA256, EVP_sha256(), false, 72},
        {"srk1_p521_ca", DIGEST_ID_SHA512, EVP_sha512(), false, 140},
        {"srk3_sm2_ca", DIGEST_ID_SM3, EVP_sm3(), true, 72},
    };
    // Has to exist before TMPDIR points to it, since the override only sets the variable.
    std::filesystem::create_directories(path("tmp"));
    TmpDirOverride tmp(path("tmp"));
    const auto data = randomData(777);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CryptoBuffer record;
        // Output is captured only to keep it out of the test log; its text is not compared.
        testing::internal::CaptureStdout();
        const int status = create_signature_record(data.data(), data.size(), "fw_container-", cert(c.name),
                                                   c.digestId, record);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(status, CRYPTO_SUCCESS);
        ASSERT_EQ(record.size(), c.size);
        // The record length counts the head as well: 72 is written as 48 00. Four zero bytes
        // follow.
        std::vector<uint8_t> head = {0xD2, 0x10};
        putLe16(head, c.size);
        head.insert(head.end(), 4, 0);
        EXPECT_EQ(hex(record.data(), 8), hex(head));
        // The signature is checked with the certificate's public key instead of being compared
        // with fixed bytes, because EC signatures normally differ from one run to the next.
        EXPECT_TRUE(verifyWithCertificate(cert(c.name), data, record.data() + 8, record.size() - 8, c.md, c.sm2));
        EXPECT_TRUE(folderIsEmpty(path("tmp")));
        // A relative name, so this looks in the working directory for a file named after the
        // prefix passed above.
        EXPECT_FALSE(std::filesystem::exists("fw_container-tmp.bin"));
    }
}

// Whatever step fails, the record must stay empty and the temporary folder must be left as it was
// found.
TEST_F(CryptoSignatureRecordFiles, FailuresGiveTheirCodesAndStillLeaveNoFile)
{
    std::filesystem::create_directories(path("tmp"));
    std::filesystem::create_directories(path("crts"));
    std::filesystem::create_directories(path("keys"));
    // The two names fit the certificate-to-key path rule but the contents come from different
    // pairs. The key is found and loads, so the mismatch itself has to be noticed.
    std::filesystem::copy_file(cert("srk1_p256_ca"), path("crts/other_crt.pem"));
    std::filesystem::copy_file(key("srk2_p256_ca"), path("keys/other_key.pem"));
    TmpDirOverride tmp(path("tmp"));
    const auto data = randomData(100);

    // An unreadable certificate has a status of its own, CRYPTO_ERR_MEMORY; the three signing
    // failures share another one and the same message.
    const std::tuple<const char *, std::string, int, int, const char *> cases[] = {
        {"unreadable certificate", path("crts/absent_crt.pem"), DIGEST_ID_SHA256, CRYPTO_ERR_MEMORY, ""},
        {"RSA certificate", cert("rsa_ca"), DIGEST_ID_SHA256, CRYPTO_ERR_SIGNATURE, "Unable to generate the signature"},
        {"key of another certificate", path("crts/other_crt.pem"), DIGEST_ID_SHA256, CRYPTO_ERR_SIGNATURE,
         "Unable to generate the signature"},
        {"P-256 key with SM3", cert("srk1_p256_ca"), DIGEST_ID_SM3, CRYPTO_ERR_SIGNATURE,
         "Unable to generate the signature"},
    };
    for (const auto &[name, certPath, digestId, status, message] : cases) {
        SCOPED_TRACE(name);
        CryptoBuffer record;
        testing::internal::CaptureStdout();
        EXPECT_EQ(create_signature_record(data.data(), data.size(), "certificate-", certPath, digestId, record),
                  status);
        const std::string printed = testing::internal::GetCapturedStdout();
        // Searches for the message, so other output around it is allowed. An empty message is
        // found in any text, so the first case checks nothing about the output.
        EXPECT_NE(printed.find(message), std::string::npos) << printed;
        EXPECT_TRUE(record.empty());
        EXPECT_TRUE(folderIsEmpty(path("tmp")));
    }
}

// The record is an 8-byte head and the key record, filled with zeros to a multiple of 8: 8 + 76 =
// 84 becomes 88, while 8 + 144 = 152 needs no fill.
TEST(CryptoCertificateRecord, LayoutDeclaresTheFollowingSignature)
{
    struct Case {
        const char *name;
        int digestId;
        size_t following;
        size_t ownLength;
    };
    const Case cases[] = {
        {"img_p256_usr", DIGEST_ID_SHA256, 72, 88},
        {"srk1_p521_ca", DIGEST_ID_SHA512, 140, 152},
        {"img_sm2_usr", DIGEST_ID_SM3, 72, 88},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CryptoBuffer record;
        ASSERT_EQ(create_certificate_record(cert(c.name), record, c.digestId, c.following), CRYPTO_SUCCESS);
        X509Ptr x509 = load_certificate(cert(c.name));
        CryptoBuffer keyRecord;
        ASSERT_EQ(srk_key_record_from_pubkey(X509_get0_pubkey(x509.get()), keyRecord, c.digestId), CRYPTO_SUCCESS);
        std::vector<uint8_t> expected = {0xD3, 0x10};
        // The first length covers the signature record that will follow, the second ends where
        // that one starts: 88 + 72 = 160, then 88.
        putLe16(expected, c.ownLength + c.following);
        putLe16(expected, c.ownLength);
        expected.insert(expected.end(), 2, 0);
        expected.insert(expected.end(), keyRecord.begin(), keyRecord.end());
        expected.resize(c.ownLength, 0);
        EXPECT_EQ(hex(record), hex(expected));
    }
}

// The combined length must fit 16 bits. With an own length of 88, a following 0xFFFF - 87 makes
// 65536 and is refused.
TEST(CryptoCertificateRecord, RefusesWhatItCannotDescribe)
{
    const std::string absent = keysDir() + "/crts/absent_crt.pem";
    const std::tuple<std::string, size_t, int, std::string> cases[] = {
        {absent, 72, CRYPTO_ERR_CERTIFICATE, "Unable to read " + absent},
        {cert("rsa_ca"), 72, CRYPTO_ERR_KEY_TYPE, "Unsupported type of public key, must be either RSA or EC"},
        {cert("img_p256_usr"), 0xFFFF - 87, CRYPTO_ERR_SIGNATURE, "Wrong 'Certificate' or 'Signature' definitions"},
    };
    for (const auto &[certPath, following, status, message] : cases) {
        SCOPED_TRACE(certPath);
        CryptoBuffer record;
        testing::internal::CaptureStdout();
        EXPECT_EQ(create_certificate_record(certPath, record, DIGEST_ID_SHA256, following), status);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), message);
        EXPECT_TRUE(record.empty());
    }
    // One byte less makes exactly 65535, the largest value the field can hold.
    CryptoBuffer record;
    EXPECT_EQ(create_certificate_record(cert("img_p256_usr"), record, DIGEST_ID_SHA256, 0xFFFF - 88), CRYPTO_SUCCESS);
}

namespace {

// One blob algorithm and key length. The same length serves the wrapping key, the blob key and the
// DEK, and cbc is the library cipher that undoes the first wrapping.
struct BlobCase {
    const char *name;
    uint8_t algorithm;
    size_t keyLength;
    const EVP_CIPHER *cbc;
};

// The DEK as a verifier recovers it with the library's AES-CCM.
std::vector<uint8_t> libraryAesCcmOpen(const std::vector<uint8_t> &key, const uint8_t *nonce, const uint8_t *cipher,
                                       size_t length, const uint8_t *tag)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    std::vector<uint8_t> plain(length);
    int outLength = 0;
    // The order matters: CCM needs the nonce length and the expected tag before the key and nonce
    // are set. The tag is checked within the single update call, so that call's result tells
    // whether the data is authentic and no final call follows.
    const bool ok = EVP_DecryptInit_ex(ctx, key.size() == 16 ? EVP_aes_128_ccm() : EVP_aes_256_ccm(), nullptr,
                                       nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_SET_IVLEN, 13, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_SET_TAG, 16, const_cast<uint8_t *>(tag)) == 1
        && EVP_DecryptInit_ex(ctx, nullptr, nullptr, key.data(), nonce) == 1
        && EVP_DecryptUpdate(ctx, plain.data(), &outLength, cipher, static_cast<int>(length)) == 1;
    EVP_CIPHER_CTX_free(ctx);
    // An empty result marks a failure and can never equal a DEK, which has at least 16 bytes here.
    return ok ? plain : std::vector<uint8_t>();
}

} // namespace

// Takes the record apart the way its reader would: the head is compared byte by byte, the blob key
// is unwrapped with the KEK, and the DEK is then opened with the blob key.
TEST(CryptoFwBlob, RecordUnwrapsToTheBlobKeyAndDek)
{
    const BlobCase cases[] = {
        {"AES-128", 0x33, 16, EVP_aes_128_cbc()},
        {"AES-256", 0x33, 32, EVP_aes_256_cbc()},
        {"SM4", 0x55, 16, EVP_sm4_cbc()},
    };
    CryptoContext ctx;
    ASSERT_TRUE(crypto_ctx_init(&ctx));
    for (const BlobCase &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t L = c.keyLength;
        const auto kek = randomData(L);
        const auto iv = randomData(16);
        const auto blobKey = randomData(L);
        const auto dek = randomData(L);
        CryptoBuffer record;
        ASSERT_EQ(create_fw_blob(&ctx, c.algorithm, 3, record, kek.data(), L, iv.data(), blobKey.data(), dek.data()),
                  CRYPTO_SUCCESS);
        // 8 bytes of head, 16 of IV, two keys of L bytes and a 16-byte tag: 24 + 32 + 16 = 72 for
        // L = 16, and 24 + 64 + 16 = 104 for L = 32.
        ASSERT_EQ(record.size(), L == 16 ? 72u : 104u);
        std::vector<uint8_t> head = {0xD4, 0x10};
        putLe16(head, record.size());
        head.insert(head.end(), {3, static_cast<uint8_t>(L), c.algorithm, 0x11});
        head.insert(head.end(), iv.begin(), iv.end());
        EXPECT_EQ(hex(record.data(), 24), hex(head));

        // Blob key: CBC under the KEK and the IV.
        EVP_CIPHER_CTX *cbc = EVP_CIPHER_CTX_new();
        std::vector<uint8_t> unwrapped(L);
        int outLength = 0;
        ASSERT_EQ(EVP_DecryptInit_ex(cbc, c.cbc, nullptr, kek.data(), iv.data()), 1);
        // The wrapped key has no padding. With padding left on, the library would hold back the
        // last block and the unwrapped key would be incomplete.
        EVP_CIPHER_CTX_set_padding(cbc, 0);
        ASSERT_EQ(EVP_DecryptUpdate(cbc, unwrapped.data(), &outLength, record.data() + 24, static_cast<int>(L)), 1);
        EVP_CIPHER_CTX_free(cbc);
        EXPECT_EQ(unwrapped, blobKey);

        // DEK: CCM under the blob key, nonce = IV bytes 0-12, tag behind it.
        const uint8_t *sealed = record.data() + 24 + L;
        // Behind the head, the IV and both keys: offset 56 for L = 16, so the tag ends at byte 72.
        const uint8_t *tag = record.data() + 24 + 2 * L;
        if (c.algorithm == 0x33) {
            EXPECT_EQ(libraryAesCcmOpen(blobKey, iv.data(), sealed, L, tag), dek);
        } else {
            // Only the nonce is set; the other parameters keep their defaults, which have to agree
            // with those create_fw_blob used or the tag check fails.
            CcmParams params;
            params.nonce = iv.data();
            std::vector<uint8_t> opened(L);
            ASSERT_TRUE(ccm_decrypt(ccm_block_encrypt_for(CCM_CIPHER_SM4, blobKey.data(), L), params, sealed, L,
                                    opened.data(), tag));
            EXPECT_EQ(opened, dek);
        }
    }
}

// Key lengths that are not offered fail without output. Length 32 is valid for AES but not for
// SM4, and that case and the unknown algorithm print their reason.
TEST(CryptoFwBlob, NoRecordForOtherKeyLengthsOrAlgorithms)
{
    CryptoContext ctx;
    ASSERT_TRUE(crypto_ctx_init(&ctx));
    // As long as the largest length tried below, so even the 64-byte case names only bytes that
    // exist.
    const auto key = randomData(64);
    const auto iv = randomData(16);
    const std::tuple<uint8_t, size_t, const char *> cases[] = {
        {0x33, 0, ""}, {0x33, 24, ""}, {0x55, 8, ""}, {0x33, 64, ""},
        {0x55, 32, "An SM4 FW blob needs 16-byte keys, not 32-byte keys\n"},
        {0x44, 16, "Unknown FW blob algorithm 0x44\n"},
    };
    for (const auto &[algorithm, length, message] : cases) {
        SCOPED_TRACE(testing::Message() << int(algorithm) << "/" << length);
        // Starts with content of its own, to show that a refused call leaves the caller's buffer
        // as it was.
        CryptoBuffer record = {1, 2, 3};
        testing::internal::CaptureStdout();
        EXPECT_EQ(create_fw_blob(&ctx, algorithm, 0, record, key.data(), length, iv.data(), key.data(), key.data()),
                  CRYPTO_FAILURE);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), message);
        EXPECT_EQ(record, CryptoBuffer({1, 2, 3}));
    }
}
