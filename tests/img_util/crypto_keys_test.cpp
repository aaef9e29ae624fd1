// Certificate and private key loading, the pass-phrase file and the
// certificate-to-key path rule.

#include "crypto_test_support.h"

#include <filesystem>

using namespace crypto_test;

namespace {

// One pair of certificate and key files. The curve is the name ec_curve_name gives, and "SM2" also
// means that is_sm2_key must say yes.
struct KeyFormCase {
    const char *name;
    std::string certPath;
    std::string curve;
};

} // namespace

// Follows the route from a certificate path to its key: load the certificate, derive the key path
// from the certificate path, load the key and compare the two public parts.
TEST(CryptoKeys, LoadsCertificatesAndMatchingKeysInEveryForm)
{
    const KeyFormCase cases[] = {
        {"PEM certificate, clear PEM key", cert("srk1_p256_ca"), "prime256v1"},
        {"PEM certificate, encrypted PEM key", cert("enc_p256_ca"), "prime256v1"},
        {"DER certificate, encrypted PKCS#8 DER key", keysDir() + "/crts/der_p384_ca_crt.der", "secp384r1"},
        {"SM2 certificate and key", cert("img_sm2_usr"), "SM2"},
    };
    for (const KeyFormCase &c : cases) {
        SCOPED_TRACE(c.name);
        X509Ptr x509 = load_certificate(c.certPath);
        ASSERT_TRUE(x509);
        // Borrowed from the certificate, so x509 must stay alive as long as pub is used.
        const EVP_PKEY *pub = X509_get0_pubkey(x509.get());
        EXPECT_EQ(ec_curve_name(pub), c.curve);
        const std::string keyPath = private_key_path_from_cert(c.certPath);
        // The key path is passed twice: as the file to read and as the callback's user data, from
        // which it finds the pass-phrase file beside the key.
        EvpPkeyPtr key = load_private_key(keyPath, key_pass_callback, const_cast<char *>(keyPath.c_str()));
        ASSERT_TRUE(key) << keyPath;
        EXPECT_EQ(EVP_PKEY_eq(pub, key.get()), 1);
        EXPECT_EQ(is_sm2_key(key.get()), c.curve == "SM2");
    }
}

class CryptoKeyFiles : public TempFolderTest {};

// The suffix alone picks the parser. pem_text.der holds valid PEM text and still fails, because it
// is read as DER.
TEST_F(CryptoKeyFiles, PemSuffixIsCaseBlindAndDecidesTheFormat)
{
    std::filesystem::copy_file(cert("srk1_p256_ca"), path("upper.PEM"));
    std::filesystem::copy_file(cert("srk1_p256_ca"), path("pem_text.der"));
    EXPECT_TRUE(load_certificate(path("upper.PEM")));
    EXPECT_FALSE(load_certificate(path("pem_text.der")));
    EXPECT_FALSE(load_certificate(path("absent.pem")));
    EXPECT_FALSE(load_certificate(""));
}

// The pass-phrase file is looked up on each load, so the same key goes from refused to accepted as
// key_pass.txt is added and then corrected.
TEST_F(CryptoKeyFiles, EncryptedKeyNeedsTheRightPassPhraseBesideIt)
{
    const std::string keyPath = path("enc_key.pem");
    std::filesystem::copy_file(key("enc_p256_ca"), keyPath);
    auto load = [&] { return load_private_key(keyPath, key_pass_callback, const_cast<char *>(keyPath.c_str())); };

    EXPECT_FALSE(load()) << "no key_pass.txt: no pass phrase";
    EXPECT_FALSE(load_private_key(keyPath, nullptr, nullptr)) << "no callback must not prompt";
    writeAll(path("key_pass.txt"), {'w', 'r', 'o', 'n', 'g', '\n'});
    EXPECT_FALSE(load());
    // The second line must not become part of the pass phrase.
    const std::string pass = "kvn-test-pass\nsecond line";
    writeAll(path("key_pass.txt"), std::vector<uint8_t>(pass.begin(), pass.end()));
    EXPECT_TRUE(load());
}

// The text ends at the first carriage return or line feed, so "se\rcret" gives "se". A buffer of 4
// takes 3 characters, "sec", leaving room for the terminator.
TEST_F(CryptoKeyFiles, PassPhraseIsTheFirstLineCutAtTheLineEnd)
{
    struct Case {
        const char *content;
        int bufferSize;
        const char *expected;
    };
    const Case cases[] = {
        {"secret\r\nnext", 64, "secret"}, {"secret\n", 64, "secret"}, {"secret", 64, "secret"},
        {"se\rcret", 64, "se"},           {"\r\n", 64, ""},           {"", 64, ""},
        {"secret", 4, "sec"},
    };
    const std::string keyPath = path("any_key.pem");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content);
        const std::string content = c.content;
        writeAll(path("key_pass.txt"), std::vector<uint8_t>(content.begin(), content.end()));
        std::vector<char> buffer(static_cast<size_t>(c.bufferSize), 'X');
        const int length = key_pass_callback(buffer.data(), c.bufferSize, 0, const_cast<char *>(keyPath.c_str()));
        EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(length)), c.expected);
    }
    std::filesystem::remove(path("key_pass.txt"));
    char buffer[16];
    // Without the file the length is 0, the same as for an empty first line.
    EXPECT_EQ(key_pass_callback(buffer, sizeof buffer, 0, const_cast<char *>(keyPath.c_str())), 0);
}

// A backslash counts only when the path has no slash: "/a/b\k.pem" gives "/a/", not the part up to
// the backslash. The separator stays in the result, and a bare file name gives an empty folder.
TEST(CryptoKeys, KeyFolderIsUpToTheLastSlashOrBackslash)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/a/b/k.pem", "/a/b/"},     {"a\\b\\k.pem", "a\\b\\"}, {"/a\\b/k.pem", "/a\\b/"},
        {"/a/b\\k.pem", "/a/"},      {"k.pem", ""},             {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(key_folder_of(c.first), c.second) << c.first;
    }
}

// The first crts folder becomes keys, and crt in the file name becomes key; a second crts folder
// further down stays as it is. The certs folder does not match and is kept. A name without crt,
// such as rt.pem, has no key path.
TEST(CryptoKeys, PrivateKeyPathFollowsTheCertificateName)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/x/crts/SRK1_sha256_crt.pem", "/x/keys/SRK1_sha256_key.pem"},
        {"crts/a_crt.der", "keys/a_key.der"},
        {"/p/crts/q/crts/b_crt.pem", "/p/keys/q/crts/b_key.pem"},
        {"/x/certs/a_crt.pem", "/x/certs/a_key.pem"},
        {"crt.pem", "key.pem"},
        {"rt.pem", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(private_key_path_from_cert(c.first), c.second) << c.first;
    }
}
