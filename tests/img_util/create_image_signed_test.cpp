// create_image end to end: signed images. Every signature is checked with
// OpenSSL against the public keys the image carries, the SRK table against
// the certificates, the printed SRK hash against a digest of the table, and
// a changed byte anywhere in a signed region must break its signature.
#include "create_image_test_support.h"

#include <gtest/gtest.h>

using namespace citest;
using imgtest::TempDir;

namespace {

struct SignedCase {
    const char *name;
    const char *keyKind;     // certificate family of the SRKs
    const char *signature;   // descriptor's signature type
    const char *signingKey;  // certificate name, or "" for the root key
    int srkIndex;
};

class CreateImageSigned : public ::testing::TestWithParam<SignedCase> {};

TEST_P(CreateImageSigned, SignaturesVerifyAndAnyChangedByteBreaksThem)
{
    const SignedCase &tc = GetParam();
    const bool sm2 = std::string(tc.keyKind) == "sm2";
    const char *md = sm2 ? "SM3" : "SHA256";
    TempDir dir;
    const Bytes app = imgtest::patternBytes(4096 + 5, 11);
    imgtest::writeBytes(dir.file("app.bin"), app);
    std::string signing = "\"root_key_list\":" + rootKeys(tc.keyKind);
    if (*tc.signingKey) signing += ",\"signing_key_path\":\"" + certPath(tc.signingKey) + "\"";
    const auto run = createImage(dir, std::string(R"({"boot_image":{"header":{"signature_type":")") + tc.signature +
                                          R"(","srk_index":)" + std::to_string(tc.srkIndex) + R"(,"srk_set":"oem"},
        "firmware_info":[{"binary_path":"app.bin","hash_type":")" + (sm2 ? "sm3" : "sha256") +
                                          R"(","load_addr":"0x80003000","entry_point":"0x80003000"}],
        "signing_info":{)" + signing + R"(}},"output_path":"signed.bin"})");
    ASSERT_EQ(run.status, 0) << run.out;
    const Image im = readImage(imgtest::readBytes(dir.file("signed.bin")), 0);

    EXPECT_EQ(im.sigType, sm2 ? 4 : 1);
    EXPECT_EQ(im.srkSet, 2);
    EXPECT_EQ(im.srkIndex, tc.srkIndex);
    EXPECT_EQ(im.sigOffset, 16 + 128);
    EXPECT_EQ(im.length, im.sigOffset + im.sigLength());
    EXPECT_EQ(im.entries[0].offset, im.length);
    EXPECT_EQ(im.entries[0].digest, digest(md, im.fw(0)));
    EXPECT_EQ(im.fw(0), padded(app));

    // The SRK table: four records of the certificates' keys, in order.
    const Bytes table = im.srkTable();
    ASSERT_EQ(table.size(), 4u + 4 * 76);
    EXPECT_EQ(table[0], 0xD1);
    Pkey srk[4];
    for (int i = 0; i < 4; ++i) {
        const size_t at = 4 + 76 * size_t(i);
        EXPECT_EQ(table[at + 1], sm2 ? 0x27 : 0x21);
        EXPECT_EQ(table[at + 4], sm2 ? 4 : 1);  // hash
        EXPECT_EQ(table[at + 5], sm2 ? 4 : 1);  // curve
        srk[i] = keyFromRecord(table, at);
        const Pkey fromCert = certificateKey(certPath("srk" + std::to_string(i + 1) + "_" + tc.keyKind + "_ca"));
        ASSERT_TRUE(srk[i] && fromCert);
        EXPECT_EQ(EVP_PKEY_eq(srk[i].get(), fromCert.get()), 1) << "SRK " << i;
    }
    EXPECT_NE(run.out.find("\n" + srkHashLine(digest(md, table)) + "\n"), std::string::npos) << run.out;

    // Who signs the image: the certificate record's key, or the SRK itself.
    Pkey signer;
    if (*tc.signingKey) {
        ASSERT_NE(im.certOffset(), 0);
        const size_t cert = im.sig() + im.certOffset();
        ASSERT_EQ(im.file[cert], 0xD3);
        const size_t own = le16(im.file, cert + 4);
        EXPECT_EQ(le16(im.file, cert + 2), own + 72);
        signer = keyFromRecord(im.file, cert + 8);
        EXPECT_EQ(EVP_PKEY_eq(signer.get(), certificateKey(certPath(tc.signingKey)).get()), 1);
        const Bytes record = slice(im.file, cert, own);
        EXPECT_TRUE(verifyRecord(srk[tc.srkIndex].get(), record, im.file, cert + own, sm2));
        Bytes changed = record;
        changed[20] ^= 1;  // inside the signing key's X
        EXPECT_FALSE(verifyRecord(srk[tc.srkIndex].get(), changed, im.file, cert + own, sm2));
    } else {
        EXPECT_EQ(im.certOffset(), 0);
        EXPECT_EQ(im.sigLength(), 16 + 312 + 72);
        signer = keyFromRecord(table, 4 + 76 * size_t(tc.srkIndex));
    }

    const size_t signedEnd = im.sig() + im.imageSigOffset();
    const size_t signatureAt = signedEnd;
    EXPECT_TRUE(verifyRecord(signer.get(), slice(im.file, 0, signedEnd), im.file, signatureAt, sm2));
    const size_t spots[] = {8, 16 + 4, 16 + 32 + 7, im.sig() + 2, im.sig() + im.srkTableOffset() + 40,
                            signedEnd - 1};
    for (size_t spot : spots) {
        Bytes changed = slice(im.file, 0, signedEnd);
        changed[spot] ^= 0x01;
        EXPECT_FALSE(verifyRecord(signer.get(), changed, im.file, signatureAt, sm2)) << "byte " << spot;
    }
    Bytes data = im.fw(0);
    data[100] ^= 0x80;
    EXPECT_NE(digest(md, data), im.entries[0].digest);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CreateImageSigned,
    ::testing::Values(SignedCase{"EcdsaRootKey", "p256", "ecdsa_p256", "", 0},
                      SignedCase{"EcdsaSigningKey", "p256", "ecdsa_p256", "img_p256_usr", 0},
                      SignedCase{"Sm2RootKey", "sm2", "sm2", "", 2},
                      SignedCase{"Sm2SigningKey", "sm2", "sm2", "img_sm2_usr", 1}),
    [](const ::testing::TestParamInfo<SignedCase> &info) { return std::string(info.param.name); });

}  // namespace
