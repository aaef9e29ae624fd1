// create_image end to end: encrypted firmware opened through the FW blob
// (KEK -> blob key -> DEK -> firmware) with OpenSSL, wherever the blob is
// kept, and command containers whose node chain is walked digest by digest.
#include "create_image_test_support.h"
#include "firmware_source.h"

#include <gtest/gtest.h>

using namespace citest;
using imgtest::TempDir;

namespace {

// The bytes count up from 00 to 1f, the same sequence kekBytes() produces, so the descriptor text
// and the key used to open the blob must change together. A 128-bit case takes only the first 32
// hex digits.
const std::string kKek256 = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

// Binary form of the first length bytes of kKek256: byte i has the value i, so kekBytes(16) is 00
// to 0f. The two other suites here write those same 16 bytes as a literal in their descriptors.
Bytes kekBytes(size_t length)
{
    Bytes kek;
    for (size_t i = 0; i < length; ++i) kek.push_back(uint8_t(i));
    return kek;
}

// The hash type selects the firmware's cipher and algorithm selects the blob's, and the test
// checks the two separately. A row should therefore name a pair that belongs together.
struct BlobCase {
    const char *name;
    const char *hash;       // firmware hash type: sha256 -> AES, sm3 -> SM4
    // Divided by 8, this is the length of the KEK and also the length expected of the DEK. It
    // cannot exceed 256, because kKek256 holds no more digits.
    int kekBits;
    const char *algorithm;  // FW blob cipher
    const char *location;   // "signature block" or a fixed file offset
    const char *signature;  // "none", "ecdsa_p256", "sm2"
};

class CreateImageEncrypted : public ::testing::TestWithParam<BlobCase> {};

// Follows the path a reader of the image would take: find the blob, open it with the KEK, decrypt
// the firmware with the DEK found inside, then compare with the padded input. Each stage uses what
// the one before it yielded, so the checks on those results are assertions that stop the test.
TEST_P(CreateImageEncrypted, FirmwareDecryptsThroughTheBlobToTheInput)
{
    const BlobCase &tc = GetParam();
    const bool sm3 = std::string(tc.hash) == "sm3";
    const bool fixed = std::string(tc.location) != "signature block";
    const bool isSigned = std::string(tc.signature) != "none";
    const size_t keyLength = size_t(tc.kekBits) / 8;
    TempDir dir;
    // 3000 is not a multiple of the 16-byte cipher block (187 blocks make 2992), so the last block
    // is partly padding and the later comparisons are against padded(app), not app.
    const Bytes app = imgtest::patternBytes(3000, 5);
    imgtest::writeBytes(dir.file("app.bin"), app);
    // Stays empty for an unsigned image. Otherwise it starts with its own comma, so it can be
    // spliced in behind firmware_info and the JSON stays valid both ways.
    std::string signing;
    if (isSigned) {
        signing = R"(,"signing_info":{"root_key_list":)" + rootKeys(sm3 ? "sm2" : "p256") + "}";
    }
    const auto run = createImage(
        dir, std::string(R"({"boot_image":{"header":{"offset":"0x1000","signature_type":")") + tc.signature +
                 R"("},"firmware_info":[{"binary_path":"app.bin","hash_type":")" + tc.hash +
                 R"(","is_encrypted":true,"load_addr":"0x80003000","compute_crc":true}])" + signing +
                 R"(,"fwblob_info":{"kek_bits":)" + std::to_string(tc.kekBits) + R"(,"kek_index":0,"algorithm":")" +
                 tc.algorithm + R"(","blob_kek":")" + kKek256.substr(0, 2 * keyLength) + R"(","blob_location":")" +
                 tc.location + R"("}},"output_path":"enc.bin"})");
    ASSERT_EQ(run.status, 0) << run.out;
    const Image im = readImage(imgtest::readBytes(dir.file("enc.bin")), 0x1000);

    // Counted from the start of the file, while im.blobOffset() is relative to the signature
    // block.
    size_t blobAt = 0;
    if (fixed) {
        EXPECT_EQ(im.blobLocation, 1);
        // Base 0 lets the 0x prefix choose hexadecimal, so "0x200" becomes 512.
        blobAt = std::stoul(tc.location, nullptr, 0);
        if (isSigned) {
            // With the blob kept elsewhere, the offset recorded in a signed image equals the
            // length of the signature block, so it points just behind the block's content.
            EXPECT_EQ(im.blobOffset(), im.sigLength());
        }
        EXPECT_NE(run.out.find("FW Blob is at fixed offset " + std::string(tc.location) + "\n"), std::string::npos);
    } else {
        EXPECT_EQ(im.blobLocation, 0);
        // An offset of zero would make the sum below point at the signature block itself, and the
        // blob would be read from the wrong bytes.
        ASSERT_NE(im.blobOffset(), 0);
        blobAt = im.sig() + im.blobOffset();
        // The blob is the last thing in the signature block and has to end exactly where the block
        // ends. With a 16-byte key it takes 40 + 32 = 72 bytes.
        EXPECT_EQ(blobAt + 40 + 2 * keyLength, im.sig() + im.sigLength());
        EXPECT_NE(run.out.find("FW Blob is after the signature block\n"), std::string::npos);
    }
    // Byte 6 of the blob names its cipher. Reading it with at() turns an offset beyond the file
    // into an exception instead of a stray read.
    EXPECT_EQ(im.file.at(blobAt + 6), std::string(tc.algorithm) == "sm4" ? 0x55 : 0x33);
    const Bytes dek = openBlob(im.file, blobAt, kekBytes(keyLength));
    ASSERT_EQ(dek.size(), keyLength) << "the CCM tag of the DEK does not check out";

    const Entry &entry = im.entries[0];
    EXPECT_EQ(entry.encrypted, 1);
    EXPECT_EQ(entry.hash, sm3 ? 4 : 1);
    // The IV is the start of the entry's digest, and that digest covers the plain, padded
    // firmware. The header entry and the DEK are therefore enough to decrypt.
    const Bytes plain = cipher(blockCipher(sm3, keyLength, true), false, dek.data(), entry.digest.data(), im.fw(0));
    EXPECT_EQ(plain, padded(app));
    EXPECT_EQ(entry.digest, digest(sm3 ? "SM3" : "SHA256", plain));
    EXPECT_NE(im.fw(0), padded(app));
    EXPECT_NE(run.out.find("is_encrypted = Encrypted"), std::string::npos);
    // The DEK is never printed, in any spelling.
    EXPECT_EQ(run.out.find(hexText(dek, true)), std::string::npos);
    EXPECT_EQ(run.out.find(hexText(dek, false)), std::string::npos);
}

// Both rows that keep the blob in the signature block are signed, since an unsigned image has no
// such block. The fixed offsets all lie below the header at 0x1000, so the blob collides with
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Blobs, CreateImageEncrypted,
    ::testing::Values(BlobCase{"Aes128InSignedBlock", "sha256", 128, "aes", "signature block", "ecdsa_p256"},
                      BlobCase{"Aes256AtFixedOffsetUnsigned", "sha256", 256, "aes", "0x200", "none"},
                      BlobCase{"Aes256AtFixedOffsetSigned", "sha256", 256, "aes", "0x100", "ecdsa_p256"},
                      BlobCase{"Sm4InSignedBlock", "sm3", 128, "sm4", "signature block", "sm2"},
                      BlobCase{"Sm4AtFixedOffsetUnsigned", "sm3", 128, "sm4", "0x400", "none"}),
    [](const ::testing::TestParamInfo<BlobCase> &info) { return std::string(info.param.name); });

class CreateImageLongFirmware : public ::testing::TestWithParam<const char *> {};

// Firmwares longer than the builder's read pieces, one a plain file and one
// taken from inside an existing boot image, each encrypted as a single CBC
// chain whose IV is its digest, and the CRC trailer over both as written.
TEST_P(CreateImageLongFirmware, EncryptsEachAsOneChainAndCrcsWhatItWrote)
{
    const bool sm3 = std::string(GetParam()) == "sm3";
    TempDir dir;
    // Longer than two read pieces, so the chaining state and the CRC must carry over from one
    // piece to the next. A cipher restarted at a piece boundary would decrypt wrongly from there
    // on.
    const Bytes app = imgtest::patternBytes(2 * FirmwareSource::kPieceSize + 1000 + 5, 31);
    const Bytes inner = imgtest::patternBytes(FirmwareSource::kPieceSize + 100, 32);
    imgtest::writeBytes(dir.file("app.bin"), app);
    imgtest::writeBytes(dir.file("inner.bin"), inner);
    // This first run only wraps inner.bin in an unencrypted boot image, which the second run then
    // receives as a firmware binary.
    ASSERT_EQ(createImage(dir, R"({"boot_image":{"header":{"offset":"0x1000"},"firmware_info":[
        {"offset":"0x2000","binary_path":"inner.bin","load_addr":"0x00003000"}]},"output_path":"source.bin"})")
                  .status,
              0);
    // Shared tail of both firmware entries. It begins with the quote that closes binary_path, so
    // the text in front of it has to end inside that open string.
    const std::string firmware = std::string(R"(","hash_type":")") + GetParam() +
                                 R"(","is_encrypted":true,"load_addr":"0x00003000","compute_crc":true})";
    const auto run = createImage(
        dir, R"({"boot_image":{"header":{"offset":"0x100"},"firmware_info":[{"binary_path":"app.bin)" + firmware +
                 R"(,{"binary_path":"source.bin)" + firmware + R"(],
        "fwblob_info":{"kek_bits":128,"kek_index":0,"algorithm":")" + (sm3 ? "sm4" : "aes") +
                 R"(","blob_kek":"000102030405060708090a0b0c0d0e0f","blob_location":"0x0"}},"output_path":"long.bin"})");
    ASSERT_EQ(run.status, 0) << run.out;
    const Bytes file = imgtest::readBytes(dir.file("long.bin"));
    const Image im = readImage(file, 0x100);
    const Bytes dek = openBlob(file, 0, kekBytes(16));
    ASSERT_EQ(dek.size(), 16u);
    // Collects the firmware bytes as they stand in the file, still encrypted, because the CRC
    // trailer covers what was written and not the plain data.
    Bytes written;
    for (size_t i = 0; i < 2; ++i) {
        const Entry &entry = im.entries[i];
        const Bytes plain = cipher(blockCipher(sm3, 16, true), false, dek.data(), entry.digest.data(), im.fw(i));
        // The second firmware must equal inner.bin, not source.bin: only the application inside
        // the boot image is taken over.
        EXPECT_EQ(plain, padded(i == 0 ? app : inner)) << "firmware " << i;
        EXPECT_EQ(entry.digest, digest(sm3 ? "SM3" : "SHA256", plain)) << "firmware " << i;
        const Bytes data = im.fw(i);
        written.insert(written.end(), data.begin(), data.end());
    }
    // No gap may lie between the two firmwares. The end computed below relies on this, as does a
    // CRC over nothing but their joined bytes.
    EXPECT_EQ(im.entries[1].offset, im.entries[0].offset + im.entries[0].size);
    const size_t end = 0x100 + im.entries[1].offset + im.entries[1].size;
    // Exactly four bytes follow the last firmware. Asserting it first keeps the read of the
    // trailer within the file.
    ASSERT_EQ(file.size(), end + 4);
    EXPECT_EQ(le32(file, end), imgtest::crc32Of(written));
}

INSTANTIATE_TEST_SUITE_P(Ciphers, CreateImageLongFirmware, ::testing::Values("sha256", "sm3"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param) == "sm3" ? "Sm4" : "Aes";
                         });

class CreateImageContainer : public ::testing::TestWithParam<bool> {};

// Walks the chain from the entry's digest: each node (decrypted with its own
// digest as IV when encrypted) must hash to the digest its predecessor names.
TEST_P(CreateImageContainer, NodeChainHashesFromTheEntryDigest)
{
    // The descriptor asks for an FW blob in both modes, so the DEK is opened and its length
    // checked for the plain container too.
    const bool encrypted = GetParam();
    TempDir dir;
    // Two commands must give three nodes: the header node, write-memory and reset. The data words
    // are given once as a hex string and once as a number, and both have to arrive as 32-bit
    // values.
    const auto run = createImage(dir, std::string(R"({"boot_image":{"header":{"offset":"0x100"},"firmware_info":[
        {"fw_type":"command sequence","hash_type":"sha256","is_encrypted":)") +
                                          (encrypted ? "true" : "false") + R"(,"command_seq":[
          {"command":"write-memory","memory_id":"0x10000","start_addr":"0x80000000","data_words":["0x11111111",2]},
          {"command":"reset"}]}],
        "fwblob_info":{"kek_bits":128,"kek_index":0,"blob_kek":"000102030405060708090a0b0c0d0e0f",
                       "blob_location":"0x0"}},
        "output_path":"cmd.bin"})");
    ASSERT_EQ(run.status, 0) << run.out;
    // The blob sits at file offset 0, the header behind it.
    const Bytes file = imgtest::readBytes(dir.file("cmd.bin"));
    const Image im = readImage(file, 0x100);
    const Entry &entry = im.entries[0];
    EXPECT_EQ(entry.type, 1);
    EXPECT_EQ(entry.encrypted, encrypted ? 1 : 0);
    const Bytes dek = openBlob(file, 0, kekBytes(16));
    ASSERT_EQ(dek.size(), 16u);

    const Bytes data = im.fw(0);
    std::vector<Bytes> nodes;
    size_t pos = 0;
    size_t size = 128 + 16 + 32;  // header node and its link
    // Holds what the next node must hash to. It starts with the digest in the header entry and is
    // then replaced by the one in each node's link.
    Bytes expected = entry.digest;
    while (pos < data.size()) {
        Bytes node = slice(data, pos, size);
        // Decryption has to come before the hash and before the link is read, as both concern the
        // plain bytes. The IV is the digest already known from the previous link.
        if (encrypted) node = cipher(EVP_aes_128_cbc(), false, dek.data(), expected.data(), node);
        // An assertion, because the size and digest of the next node are read from this one; going
        // on from a damaged node would follow meaningless numbers.
        ASSERT_EQ(digest("SHA256", node), expected) << "node " << nodes.size();
        nodes.push_back(node);
        pos += size;
        if (pos == data.size()) break;
        // The link fills the last 48 bytes of a node: the next node's size at 0, the last-node
        // flag at 2 and the next digest at 16.
        const size_t link = node.size() - 48;
        size = le16(node, link);
        // The flag describes the node the link points to, not the node that holds it. pos has
        // already moved on, so pos + size is the end of that next node.
        EXPECT_EQ(le16(node, link + 2), pos + size == data.size() ? 1 : 0);
        expected = slice(node, link + 16, 32);
    }
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(Bytes(nodes[0].begin(), nodes[0].begin() + 4), (Bytes{'C', 'C', 'v', '1'}));
    EXPECT_EQ(nodes[1][0], 4);  // write-memory
    EXPECT_EQ(nodes[1][2], 1);  // its last chunk
    EXPECT_EQ(le32(nodes[1], 4), 0x10000u);
    EXPECT_EQ(le32(nodes[1], 8), 0x80000000u);
    // The length is in bytes: two data words of four bytes each.
    EXPECT_EQ(le32(nodes[1], 12), 8u);
    EXPECT_EQ(le32(nodes[1], 16), 0x11111111u);
    EXPECT_EQ(le32(nodes[1], 20), 2u);
    EXPECT_EQ(nodes[2][0], 8);  // reset
    EXPECT_NE(run.out.find("    FW Type: Command Container\n"), std::string::npos);
}

// Two instantiations put the mode into the test's name; a bool parameter in a single one would
// show only as an index.
INSTANTIATE_TEST_SUITE_P(Plain, CreateImageContainer, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(Encrypted, CreateImageContainer, ::testing::Values(true));

}  // namespace
