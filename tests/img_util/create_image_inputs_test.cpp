// create_image end to end: the EXIP pass over a built image, EXIP-encrypted
// user data, and an existing boot image given as a firmware binary.
#include "create_image_test_support.h"
#include "exip_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace citest;
using imgtest::TempDir;

namespace {

const char kExipKek[] = "000102030405060708090a0b0c0d0e0f";
const char kRegionKey[] = "f0e0d0c0b0a090807060504030201000";
const char kRegionNonce[] = "0123456789abcdef";

// Turns each pair of hex digits into one byte and ignores a single digit left at the end. The
// first test in the loop condition keeps the second from reading past the terminator.
Bytes unhex(const char *text)
{
    Bytes out;
    for (size_t i = 0; text[i] && text[i + 1]; i += 2) {
        out.push_back(uint8_t(std::stoul(std::string(text + i, 2), nullptr, 16)));
    }
    return out;
}

// A fragment without outer braces, so the plain and the encrypted build share the same settings
// and differ only in what is appended. That makes the two outputs comparable byte for byte.
const char kBootImage[] = R"(
    "flash_cfg":{"offset":"0x400","cfg_option":["0xfcf90001"]},
    "boot_image":{"header":{"offset":"0x1000"},
      "firmware_info":[{"offset":"0x2000","binary_path":"app.bin","load_addr":"0x80003000","hash_type":"sha256"}]})";

// Builds the image once plainly and once with the EXIP pass. File offset 0 corresponds to the base
// address 0x80000000, so the firmware at 0x1000 + 0x2000 = 0x3000 starts exactly where the region
// does.
TEST(CreateImageExip, BootImageIsEncryptedInItsRegionAndTheKeyBlobOpens)
{
    TempDir dir;
    // Longer than the 0x1000-byte region, so the last 0x800 bytes, from file offset 0x4000, must
    // stay plain.
    const Bytes app = imgtest::patternBytes(0x1800, 9);
    imgtest::writeBytes(dir.file("app.bin"), app);
    ASSERT_EQ(createImage(dir, std::string("{") + kBootImage + R"(,"output_path":"plain.bin"})").status, 0);
    const auto run = createImage(dir, std::string("{") + kBootImage + R"(,"output_path":"exip.bin",
        "exip_image_info":{"kek":")" + kExipKek + R"(","mem_base_addr":"0x80000000",
          "regions":[["0x80003000","0x1000",")" + kRegionKey + R"(",")" + kRegionNonce + R"("]]}})");
    ASSERT_EQ(run.status, 0) << run.out;
    // The words run from the end of the KEK to its start, each read as little-endian: the last
    // four bytes 0c 0d 0e 0f give 0x0f0e0d0c, which comes first.
    const size_t summary = run.out.find("kek otp words  = 0x0f0e0d0c,0x0b0a0908,0x07060504,0x03020100\r\n");
    const size_t created = run.out.find("exip.bin was created successfully\n");
    ASSERT_NE(summary, std::string::npos) << run.out;
    ASSERT_NE(created, std::string::npos) << run.out;
    EXPECT_LT(summary, created);

    const Bytes plain = imgtest::readBytes(dir.file("plain.bin"));
    const Bytes exip = imgtest::readBytes(dir.file("exip.bin"));
    // The pass must not change the size. The slices below rely on equal offsets in both files.
    ASSERT_EQ(exip.size(), plain.size());
    const Bytes kek = unhex(kExipKek);
    exiptest::Region region;
    // The region's key and nonce are recovered from the start of the output with the KEK alone,
    // and the decryption below uses them rather than the constants.
    ASSERT_TRUE(exiptest::unwrapEntry(kek.data(), exip.data(), region));
    EXPECT_EQ(hexText(Bytes(region.key, region.key + 16), false), kRegionKey);
    EXPECT_EQ(hexText(Bytes(region.nonce, region.nonce + 8), false), kRegionNonce);
    EXPECT_EQ(region.start, 0x80003000u);
    // The region's last byte is 0x80003000 + 0x1000 - 1 = 0x80003FFF; clearing bit 2 takes 4 away
    // and gives 0x80003FFB.
    EXPECT_EQ(region.end, 0x80003FFBu);  // bit 2 carries the (unset) flag

    // Encrypted exactly in the region: the firmware's first 0x1000 bytes.
    EXPECT_NE(slice(exip, 0x3000, 0x1000), slice(plain, 0x3000, 0x1000));
    EXPECT_EQ(slice(exip, 0x4000, 0x800), slice(plain, 0x4000, 0x800));
    Bytes decrypted = exip;
    // CTR mode applies the same operation in both directions, so this call undoes the encryption.
    // It takes the true last address, not region.end with its cleared bit.
    exiptest::ctrCryptRegion(decrypted, 0x80000000u, region.key, region.nonce, 0x80003000u, 0x80003FFFu);
    // The first 256 bytes are left out because the wrapped key entry sits at the start of the
    // encrypted file.
    EXPECT_EQ(slice(decrypted, 256, plain.size() - 256), slice(plain, 256, plain.size() - 256));
    // The unencrypted intermediate image never shows up beside the output.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"app.bin", "exip.bin", "image.json", "plain.bin"}));
}

// The output holds nothing but the user data, so its first byte corresponds to address 0x80002000,
// not to the memory base. The region at 0x80002400 therefore starts at file offset 0x400 and
// covers the second half.
TEST(CreateImageExip, UserDataIsEncryptedAtItsOffsetWithoutKeyBlob)
{
    TempDir dir;
    const Bytes user = imgtest::patternBytes(0x800, 4);
    imgtest::writeBytes(dir.file("user.bin"), user);
    const auto run = createImage(dir, std::string(R"({"user_data":{"offset":"0x2000","binary_path":"user.bin"},
        "output_path":"user_exip.bin",
        "exip_image_info":{"kek":")") + kExipKek + R"(","mem_base_addr":"0x80000000",
          "regions":[["0x80002400","0x400",")" + kRegionKey + R"(",")" + kRegionNonce + R"("]]}})");
    ASSERT_EQ(run.status, 0) << run.out;
    Bytes out = imgtest::readBytes(dir.file("user_exip.bin"));
    // Equal sizes show that neither a gap for the offset nor a key blob was put in front of the
    // data.
    ASSERT_EQ(out.size(), user.size());
    EXPECT_EQ(slice(out, 0, 0x400), slice(user, 0, 0x400));
    EXPECT_NE(slice(out, 0x400, 0x400), slice(user, 0x400, 0x400));
    // With no key blob to unwrap, key and nonce come from the constants that went into the
    // descriptor.
    const Bytes key = unhex(kRegionKey);
    const Bytes nonce = unhex(kRegionNonce);
    exiptest::ctrCryptRegion(out, 0x80002000u, key.data(), nonce.data(), 0x80002400u, 0x800027FFu);
    EXPECT_EQ(out, user);
}

struct BootInputCase {
    const char *name;
    // Load address recorded in the source image. It decides the placement, even though the second
    // descriptor names a load address of its own.
    const char *sourceLoadAddress;
    const char *descriptorOffset;
    uint32_t expectedOffset;
};

class CreateImageBootInput : public ::testing::TestWithParam<BootInputCase> {};

// The firmware of an existing image (with a CRC trailer behind it) is taken
// over exactly; where it goes depends on where it runs.
TEST_P(CreateImageBootInput, FirmwareIsExtractedAndPlacedByItsLoadAddress)
{
    const BootInputCase &tc = GetParam();
    TempDir dir;
    // 0x345 bytes are padded to 0x350, the size the tool reports for the extracted firmware.
    const Bytes app = imgtest::patternBytes(0x345, 6);
    imgtest::writeBytes(dir.file("app.bin"), app);
    ASSERT_EQ(createImage(dir, std::string(R"({"flash_cfg":{"cfg_option":["0xfcf90001"]},
        "boot_image":{"header":{"offset":"0x1000"},"firmware_info":[{"offset":"0x2000","binary_path":"app.bin",
          "compute_crc":true,"load_addr":")") + tc.sourceLoadAddress + R"("}]},"output_path":"source.bin"})")
                  .status,
              0);
    // Gives its own load address and entry point, which have to win over the values from the
    // source image in the final entry.
    const auto run = createImage(dir, std::string(R"({"boot_image":{"header":{},"firmware_info":[{"offset":")") +
                                          tc.descriptorOffset + R"(","binary_path":"source.bin",
          "load_addr":"0x80005000","entry_point":"0x80005004","hash_type":"sha256"}]},"output_path":"out.bin"})");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("FW[0] is a bootable image, extracting the raw application binary\n"), std::string::npos);
    // The values shown are those of the source image's entry.
    char extracted[256];
    // The entry point is zero because the source descriptor sets none. The offset 0x2000 is the
    // one inside the source image, not the position in the new one.
    std::snprintf(extracted, sizeof extracted,
                  "Overwrite the firmware info with the values extracted from image: source.bin\n"
                  "  offset:       0x00002000\n  size:         0x00000350\n"
                  "  load address: 0x%08lx\n  entry point:  0x00000000\n\n",
                  std::stoul(tc.sourceLoadAddress, nullptr, 16));
    EXPECT_NE(run.out.find(extracted), std::string::npos) << run.out;
    const Image im = readImage(imgtest::readBytes(dir.file("out.bin")), 0);
    EXPECT_EQ(im.entries[0].offset, tc.expectedOffset);
    // Equality with the padded input shows that neither the source's header area nor its CRC
    // trailer came along.
    EXPECT_EQ(im.fw(0), padded(app));
    EXPECT_EQ(im.entries[0].load, 0x80005000u);
    EXPECT_EQ(im.entries[0].entry, 0x80005004u);
    EXPECT_EQ(im.entries[0].digest, digest("SHA256", padded(app)));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"app.bin", "image.json", "out.bin", "source.bin"}));
}

// Firmware running from flash has to stay at the offset asked for, 0x3000. Firmware loaded to
// address 0 ignores that request and goes right behind the head area, at 144 (0x90).
INSTANTIATE_TEST_SUITE_P(
    Placements, CreateImageBootInput,
    ::testing::Values(BootInputCase{"FlashFirmwareKeepsDescriptorOffset", "0x80003000", "0x3000", 0x3000},
                      BootInputCase{"RamFirmwareFollowsHeadArea", "0x00000000", "0x3000", 144}),
    [](const ::testing::TestParamInfo<BootInputCase> &info) { return std::string(info.param.name); });

}  // namespace
