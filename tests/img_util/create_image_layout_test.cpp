// create_image end to end: where the parts of plain images land, the fills
// between them, the device configuration block, the CRC trailer and the
// summary the builder prints.
#include "create_image_test_support.h"

#include <gtest/gtest.h>

using namespace citest;
using imgtest::TempDir;

namespace {

// One firmware and no optional parts gives the smallest image, so each offset can be worked out by
// hand: a 16-byte head plus one 128-byte entry is 144 (0x90), and the firmware starts right there
// because no offset is given.
TEST(CreateImageLayout, RamImageFollowsTheHeadAreaAndPrintsItsSummary)
{
    TempDir dir;
    const Bytes app = imgtest::patternBytes(1000, 7);
    imgtest::writeBytes(dir.file("app.bin"), app);
    const auto run = createImage(dir, R"({"boot_image":{"header":{"sw_version":258,"fuse_version":3},
        "firmware_info":[{"binary_path":"app.bin","load_addr":"0x00000800","entry_point":"0x804"}]},
        "output_path":"ram.bin"})");
    // ASSERT stops the test here, since the output file read next exists only after a successful
    // run; the tool's output is shown as the reason.
    ASSERT_EQ(run.status, 0) << run.out;

    const Bytes file = imgtest::readBytes(dir.file("ram.bin"));
    const Image im = readImage(file, 0);
    EXPECT_EQ(im.length, 144);
    EXPECT_EQ(im.count, 1);
    // 258 is 0x0102, two different bytes, so a swapped byte order would read back as 513 and fail.
    EXPECT_EQ(im.swVersion, 258);
    EXPECT_EQ(im.fuseVersion, 3);
    EXPECT_EQ(im.sigOffset, 0);
    EXPECT_EQ(im.devCfgOffset, 0);
    EXPECT_EQ(im.entries[0].offset, 144u);
    EXPECT_EQ(im.entries[0].size, 1008u);  // rounded up to 16
    EXPECT_EQ(im.entries[0].load, 0x800u);
    EXPECT_EQ(im.entries[0].entry, 0x804u);
    EXPECT_EQ(im.fw(0), padded(app));
    EXPECT_EQ(file.size(), 144u + 1008u);  // no CRC trailer was asked for

    // The expected text is searched for as one piece, so the order of the lines and their spacing
    // count as well as the values. The size is the padded one: 1000 bytes become 1008, printed as
    // 0x3f0.
    const std::string summary =
        "\nBrief Boot Image Info\n"
        "--------------------------------------------\n"
        "Header:\n"
        "    Length : 0x90\n"
        "    FW Count : 1\n"
        "    Signature Block Offset : 0x0\n"
        "Firmware Info:\n"
        "    Firmware [0] Info:\n"
        "    Size = 0x3f0\n"
        "    is_encrypted = Plaintext\n"
        "    FW Type: Application\n"
        "    Load Address = 0x800\n"
        "    Entry Point = 0x804\n";
    EXPECT_NE(run.out.find(summary), std::string::npos) << run.out;
    // An unsigned image has no SRK table, so no hash line may be printed.
    EXPECT_EQ(run.out.find("SRK_HASH"), std::string::npos);
    // Nothing but the inputs and the output is left in the working folder.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"app.bin", "image.json", "ram.bin"}));
}

TEST(CreateImageLayout, FlashImagePlacesConfigurationHeaderFirmwaresAndCrcTrailer)
{
    TempDir dir;
    const Bytes fw0 = imgtest::patternBytes(0x100, 1);
    const Bytes fw1 = imgtest::patternBytes(0x35, 2);
    imgtest::writeBytes(dir.file("fw0.bin"), fw0);
    imgtest::writeBytes(dir.file("fw1.bin"), fw1);
    // The descriptor mixes fixed and derived values: "@2" and "@3" stand for command line
    // arguments counted with image.json as the first, so they name fw1.bin and flash.bin, and
    // "auto" leaves the second firmware's offset to the builder.
    const auto run = createImage(dir, R"({
        "flash_cfg":{"offset":"0x400","cfg_option":["0xfcf90001","0x2","0x3"]},
        "boot_image":{"header":{"offset":"0x1000"},
          "firmware_info":[
            {"offset":"0x2000","binary_path":"fw0.bin","load_addr":"0x80003000","entry_point":"0x80003000","compute_crc":true},
            {"offset":"auto","binary_path":"@2","load_addr":"0x80010000","compute_crc":true}]},
        "output_path":"@3"})",
                                 {dir.file("fw1.bin"), dir.file("flash.bin")});
    ASSERT_EQ(run.status, 0) << run.out;

    const Bytes file = imgtest::readBytes(dir.file("flash.bin"));
    // The slices below reach up to 0x1000 and throw on a shorter file, so the size is asserted
    // first.
    ASSERT_GE(file.size(), 0x1000u);
    EXPECT_EQ(slice(file, 0, 0x400), Bytes(0x400, 0x00));
    EXPECT_EQ(le32(file, 0x400), 0xFCF90001u);
    EXPECT_EQ(le32(file, 0x404), 2u);
    EXPECT_EQ(le32(file, 0x408), 3u);
    // Only three option words were given; the block still takes five, with the last two zero, and
    // so ends at 0x414.
    EXPECT_EQ(le32(file, 0x40C), 0u);
    EXPECT_EQ(le32(file, 0x410), 0u);
    // The fill changes with the place: zeros before the configuration block, 0xFF between it and
    // the boot header, and zeros again between the header and the first firmware.
    EXPECT_EQ(slice(file, 0x414, 0x1000 - 0x414), Bytes(0x1000 - 0x414, 0xFF));

    const Image im = readImage(file, 0x1000);
    EXPECT_EQ(im.length, 16 + 2 * 128);
    EXPECT_EQ(im.entries[0].offset, 0x2000u);
    EXPECT_EQ(im.entries[1].offset, 0x2100u);  // follows the first firmware
    // Firmware offsets count from the boot header, so this gap runs from 0x1110 to 0x3000 in the
    // file.
    EXPECT_EQ(slice(file, 0x1000 + im.length, 0x2000 - im.length), Bytes(0x2000 - im.length, 0x00));
    EXPECT_EQ(im.fw(0), fw0);
    EXPECT_EQ(im.fw(1), padded(fw1));

    Bytes both = fw0;
    const Bytes tail = padded(fw1);
    both.insert(both.end(), tail.begin(), tail.end());
    // The second firmware has 0x35 bytes, stored as 0x40, so the data ends at 0x1000 + 0x2100 +
    // 0x40 = 0x3140 and the four CRC bytes make the file 0x3144 long.
    const size_t end = 0x1000 + 0x2100 + tail.size();
    ASSERT_EQ(file.size(), end + 4);
    // One CRC covers both firmwares in order, including the zero padding of the second, but not
    // the headers or the gaps.
    EXPECT_EQ(le32(file, end), imgtest::crc32Of(both));
}

TEST(CreateImageLayout, DeviceConfigurationBlockIsPaddedToEightBytes)
{
    TempDir dir;
    imgtest::writeBytes(dir.file("app.bin"), imgtest::patternBytes(32, 3));
    const auto run = createImage(dir, R"({"boot_image":{"header":{},
        "firmware_info":[{"binary_path":"app.bin"}],
        "device_config":[{"config_type":"xpi_ram_option","config_words":["0x11223344"]}]},
        "output_path":"cfg.bin"})");
    ASSERT_EQ(run.status, 0) << run.out;
    const Image im = readImage(imgtest::readBytes(dir.file("cfg.bin")), 0);
    EXPECT_EQ(im.devCfgOffset, 144);
    // The header length counts the configuration block too, and the firmware follows directly at
    // 168.
    EXPECT_EQ(im.length, 144 + 24);
    EXPECT_EQ(im.entries[0].offset, 168u);
    // Head and option entry take 4 + 8 = 12 bytes, which is no multiple of 8; the 12-byte padding
    // entry brings the block to 24, the length stored in its head.
    const Bytes expected{0xC0, 0x10, 0x18, 0x00,                          // block head, 24 bytes
                         0xC2, 0x00, 0x08, 0x00, 0x44, 0x33, 0x22, 0x11,  // the option entry
                         0xC5, 0x10, 0x0C, 0x00, 0x00, 0x00, 0x00, 0xD1,  // padding: two zero delays
                         0x00, 0x00, 0x00, 0xD1};
    EXPECT_EQ(slice(im.file, 144, 24), expected);
    EXPECT_NE(run.out.find("    Device Config Block Offset : 0x90\n"), std::string::npos) << run.out;
}

TEST(CreateImageLayout, UserDataWithoutExipNeedsNoOperation)
{
    TempDir dir;
    imgtest::writeBytes(dir.file("user.bin"), imgtest::patternBytes(64, 4));
    const auto run = createImage(dir, R"({"user_data":{"offset":"0x1000","binary_path":"user.bin"},
        "output_path":"user_out.bin"})");
    // Having nothing to do counts as success: the exit status is 0, and the message and the absent
    // output file tell this case from a real build.
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("No Operation is required"), std::string::npos);
    EXPECT_FALSE(imgtest::fileExists(dir.file("user_out.bin")));
}

}  // namespace
