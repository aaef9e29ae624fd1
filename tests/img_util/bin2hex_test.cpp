// Text dumps of "bin2hex": every format on small inputs, the CRC marker,
// empty inputs and inputs larger than the streaming window.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>

#include "bin2hex.h"
#include "cli_test_support.h"
#include "crc32.h"

using imgtest::Bytes;

namespace {

// Converts small byte patterns to each text format and compares the whole output, so spaces, line
// ends and padding count too. Most tests go through convert(), which writes the input to a
// temporary folder, calls convertBinary and reads the text back. The Crc32 class is checked on its
// own because the large-input test takes its expected values from it. The file tests look at the
// folder afterwards for leftovers, and the base address test runs the command line tool, where the
// address arrives as text.
Bytes counting(size_t n) {
    Bytes b(n);
    // The uint8_t value wraps after 0xFF, so longer patterns repeat every 256 bytes.
    std::iota(b.begin(), b.end(), uint8_t(0));
    return b;
}

Bytes withMarker(Bytes b) {
    // The rom formats replace these four closing bytes with the CRC-32 of everything before them.
    // For counting(16) the CRC is 0xcecee288: rom_hex32 prints it as one word, rom_hex as the
    // bytes 88 e2 ce ce. With nothing before the marker the CRC is 0.
    for (uint8_t v : {0x0D, 0x90, 0x0D, 0x90}) b.push_back(v);
    return b;
}

std::string convert(const Bytes& input, const std::string& format, uint32_t base) {
    imgtest::TempDir dir;
    imgtest::writeBytes(dir.file("in.bin"), input);
    uint32_t code = 0;
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void. After a failure the
    // text is still read back and compared.
    EXPECT_TRUE(hexFormatFromName(format, code)) << format;
    EXPECT_TRUE(convertBinary(dir.file("in.bin"), dir.file("out.txt"), code, base));
    return imgtest::readText(dir.file("out.txt"));
}

// This header already holds one semicolon, which matters where semicolons are counted below.
const std::string kCoeHeader = "memory_initialization_radix = 16;\nmemory_initialization_vector =\n";
const std::string kCArrayHeader =
    "/* This file is auto generated, please do not modify  */\n\n#include <stdint.h>\n\nconst uint8_t c_array[] = \n{\n";
const std::string kLine0 = "@00000000 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f \n";

// One conversion and its complete text. base is a byte address, but some formats print it in
// larger units: hyperflash counts 16-bit words, so 0x1000 becomes @00000800, and emmc_model counts
// 512-byte sectors, so 0x400 becomes @00000002.
struct DumpCase {
    const char* label;
    Bytes input;
    const char* format;
    uint32_t base;
    std::string expected;
};

// Test names show the label rather than the bytes of the case.
void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.label; }

class Bin2HexDump : public ::testing::TestWithParam<DumpCase> {};

TEST_P(Bin2HexDump, WritesTheFormatExactly) {
    const DumpCase& c = GetParam();
    EXPECT_EQ(convert(c.input, c.format, c.base), c.expected);
}

// Byte order differs by format. addr_dw2, addr_dw4 and coe print little-endian words, so 00 01 02
// 03 becomes 03020100, and the addr formats fill a short last word with zeros. hyperflash keeps
// file order, giving 0102 and then 0300 for three bytes. fpga_bin32 prints the word 0x80000001 in
// binary digits. emmc_model prints a sector as a single number with its last byte first, so three
// bytes become 1018 zeros and then 030201, 1024 digits in all.
INSTANTIATE_TEST_SUITE_P(
    Formats, Bin2HexDump,
    ::testing::Values(
        DumpCase{"AddrDw1TwentyBytes", counting(20), "addr_dw1", 0x80000000,
                 "@80000000 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f \n@80000010 10 11 12 13 \n"},
        DumpCase{"AddrDw1ThirtyTwoBytes", Bytes(32, 0xAB), "addr_dw1", 0,
                 "@00000000 ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab \n"
                 "@00000010 ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab \n"},
        // The last byte at the last 32-bit address; one byte more is refused
        // (image_extent_test.cpp) rather than shown at an address wrapped to 0.
        DumpCase{"AddressEndsAtFourGiB", counting(20), "addr_dw1", 0xFFFFFFEC,
                 "@ffffffec 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f \n@fffffffc 10 11 12 13 \n"},
        DumpCase{"AddrDw2WordsWithZeroFill", counting(5), "addr_dw2", 0x10, "@00000010 0100 0302 0004 \n"},
        DumpCase{"AddrDw4WordsWithZeroFill", counting(5), "addr_dw4", 0, "@00000000 03020100 00000004 \n"},
        DumpCase{"CoeTwentyBytes", counting(20), "coe", 0,
                 kCoeHeader + "03020100,\n07060504,\n0b0a0908,\n0f0e0d0c,\n13121110;\n"},
        DumpCase{"CoeEighteenBytesHasNoLastWord", counting(18), "coe", 0,
                 kCoeHeader + "03020100,\n07060504,\n0b0a0908,\n0f0e0d0c,\n"},
        DumpCase{"CoeThirtyTwoBytesEndsOnTheLastWord", counting(32), "coe", 0,
                 kCoeHeader + "03020100,\n07060504,\n0b0a0908,\n0f0e0d0c,\n13121110,\n17161514,\n1b1a1918,\n"
                              "1f1e1d1c;\n"},
        DumpCase{"HyperflashOddLength", {0x01, 0x02, 0x03}, "hyperflash", 0x1000, "@00000800\n0102\n0300\n"},
        DumpCase{"FpgaBin32", {0x01, 0x00, 0x00, 0x80, 0x55}, "fpga_bin32", 0, "10000000000000000000000000000001\n"},
        DumpCase{"CArray", {0x00, 0x7f, 0xff}, "c_array", 0x20, kCArrayHeader + "/*00000020*/ 0x00, 0x7f, 0xff, \n};\n"},
        DumpCase{"EmmcModelShortSector", {0x01, 0x02, 0x03}, "emmc_model", 0,
                 "@00000000 " + std::string(1018, '0') + "030201\n"},
        DumpCase{"EmmcModelSectorAddress", Bytes(512, 0x11), "emmc_model", 0x400,
                 "@00000002 " + std::string(1024, '1') + "\n"},
        DumpCase{"RomHex32MarkerInLastOfFourWords", withMarker(counting(12)), "rom_hex32", 0,
                 "03020100\n07060504\n0b0a0908\n9270c965\n"},
        DumpCase{"RomHex32MarkerAsFifthWord", withMarker(counting(16)), "rom_hex32", 0,
                 "03020100\n07060504\n0b0a0908\n0f0e0d0c\ncecee288\n"},
        DumpCase{"RomHex32WithoutMarker", counting(16), "rom_hex32", 0, "03020100\n07060504\n0b0a0908\n0f0e0d0c\n"},
        DumpCase{"RomHexMarkerBytesLittleEndian", withMarker(counting(16)), "rom_hex", 0,
                 kLine0 + "@00000010 88 e2 ce ce \n"},
        DumpCase{"RomHexMarkerAloneIsCrcOfNothing", withMarker({}), "rom_hex", 0, "@00000000 00 00 00 00 \n"},
        DumpCase{"RomHexShorterThanMarker", {0x0D, 0x90, 0x0D}, "rom_hex", 0, "@00000000 0d 90 0d \n"},
        DumpCase{"AddrDw1DoesNotPatchTheMarker", withMarker({}), "addr_dw1", 0, "@00000000 0d 90 0d 90 \n"}),
    [](const ::testing::TestParamInfo<DumpCase>& info) { return std::string(info.param.label); });

class Bin2HexEmpty : public ::testing::TestWithParam<std::pair<const char*, std::string>> {};

TEST_P(Bin2HexEmpty, EmptyInputGivesHeaderAndFooterOnly) {
    // The base is not zero, yet no format may print an address line when there is no data to
    // follow it.
    EXPECT_EQ(convert({}, GetParam().first, 0x1000), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Bin2HexEmpty,
    ::testing::Values(std::make_pair("addr_dw1", std::string()), std::make_pair("addr_dw2", std::string()),
                      std::make_pair("addr_dw4", std::string()), std::make_pair("coe", kCoeHeader),
                      std::make_pair("hyperflash", std::string()), std::make_pair("fpga_bin32", std::string()),
                      std::make_pair("c_array", kCArrayHeader + "};\n"), std::make_pair("emmc_model", std::string()),
                      std::make_pair("rom_hex32", std::string()), std::make_pair("rom_hex", std::string())));

TEST(Crc32, StandardCheckValueAndChunkedUpdate) {
    EXPECT_EQ(Crc32::of("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32::of("", 0), 0u);
    // Any split of the data gives the same result as one pass.
    const Bytes data = imgtest::patternBytes(1000, 7);
    const uint32_t whole = Crc32::of(data.data(), data.size());
    // With splits of 1, 7 and 513 the second update starts at an odd offset, so the running state
    // must not depend on chunk length or alignment.
    for (size_t split : {size_t(1), size_t(7), size_t(8), size_t(513)}) {
        Crc32 crc;
        crc.update(data.data(), split);
        crc.update(data.data() + split, data.size() - split);
        EXPECT_EQ(crc.final(), whole) << split;
    }
}

TEST(Bin2HexHyperflash, KibibyteGivesTwoAddressLinesOf256Pairs) {
    const std::string text = convert(counting(1024), "hyperflash", 0x1000);
    std::istringstream lines(text);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    // 1024 bytes make 512 pairs. Each group of 256 pairs follows its own address line, so 512 + 2
    // = 514 lines.
    ASSERT_EQ(all.size(), 514u);
    EXPECT_EQ(all[0], "@00000800");
    EXPECT_EQ(all[1], "0001");
    EXPECT_EQ(all[256], "feff");
    EXPECT_EQ(all[257], "@00000900");
    EXPECT_EQ(all[258], "0001");
}

// Inputs larger than the read window: the marker, the CRC over everything
// before it and the coe end mark must still be found at the very end.
TEST(Bin2HexLargeInput, CrcAndLastWordSurviveStreaming) {
    // With the marker added, the files hold 256 KiB, 256 KiB + 512 bytes and 600 KiB + 8 bytes.
    // All sizes are multiples of 4, so the marker is a whole word and the coe output ends on a
    // full one.
    for (size_t size : {size_t(256 * 1024 - 4), size_t(256 * 1024 + 508), size_t(600 * 1024 + 4)}) {
        const Bytes body = imgtest::patternBytes(size, uint32_t(size));
        const std::string text = convert(withMarker(body), "rom_hex32", 0);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%08x\n", Crc32::of(body.data(), body.size()));
        // Every word takes eight digits and a line end, and the CRC adds one word. For 262140
        // bytes that is (65535 + 1) * 9 = 589824 characters.
        EXPECT_EQ(text.size(), (size / 4 + 1) * 9) << size;
        EXPECT_EQ(text.substr(text.size() - 9), expected) << size;
        const std::string coe = convert(body, "coe", 0);
        EXPECT_EQ(std::count(coe.begin(), coe.end(), ';'), 2) << size;  // one in the header
        EXPECT_EQ(coe.substr(coe.size() - 2), ";\n") << size;
    }
}

TEST(Bin2HexFiles, OutputNamingTheInputIsRefusedAndTheInputKept) {
    imgtest::TempDir dir;
    const Bytes data = counting(64);
    imgtest::writeBytes(dir.file("in.bin"), data);
    // A different string for the same file, so comparing the two path texts would not notice the
    // clash.
    const std::string sameFileOtherSpelling = dir.path() + "/./in.bin";
    EXPECT_FALSE(convertBinary(dir.file("in.bin"), sameFileOtherSpelling, EHexAddrDw1, 0));
    EXPECT_EQ(imgtest::readBytes(dir.file("in.bin")), data);
    // The refusal must also leave no partial or temporary file behind.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"in.bin"});
}

TEST(Bin2HexFiles, OutputInMissingFolderFailsWithoutLeftovers) {
    imgtest::TempDir dir;
    imgtest::writeBytes(dir.file("in.bin"), counting(4));
    EXPECT_FALSE(convertBinary(dir.file("in.bin"), dir.file("nofolder/out.txt"), EHexCoe, 0));
    // The missing folder is not created either.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"in.bin"});
}

TEST(Bin2HexFiles, ExistingOutputIsReplacedWhole) {
    imgtest::TempDir dir;
    imgtest::writeBytes(dir.file("in.bin"), counting(4));
    // The old content is far longer than the nine new characters, so writing over it without
    // truncating would leave a visible tail of x.
    imgtest::writeBytes(dir.file("out.txt"), Bytes(5000, 'x'));
    EXPECT_TRUE(convertBinary(dir.file("in.bin"), dir.file("out.txt"), EHexRomHex32, 0));
    EXPECT_EQ(imgtest::readText(dir.file("out.txt")), "03020100\n");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"in.bin", "out.txt"}));
}

TEST(Bin2HexBaseAddress, HexWithOrWithoutPrefixAndGarbageAsZero) {
    imgtest::TempDir dir;
    imgtest::writeBytes(dir.file("in.bin"), {0xAA});
    // Digits are read as hex even without 0x, so "1000" is 4096. Text that is no number gives 0,
    // and the nine-digit value, too big for 32 bits, ends at ffffffff, where the single input byte
    // still fits.
    const std::pair<const char*, const char*> cases[] = {
        {"0x1000", "@00001000 aa \n"}, {"1000", "@00001000 aa \n"}, {"xyz", "@00000000 aa \n"},
        {"1ffffffff", "@ffffffff aa \n"}};
    for (const auto& c : cases) {
        const imgtest::RunResult r = imgtest::runTool({"--", "bin2hex", "in.bin", "o.txt", "rom_hex", c.first}, dir.path());
        EXPECT_EQ(r.status, 0) << c.first;
        EXPECT_EQ(imgtest::readText(dir.file("o.txt")), c.second) << c.first;
    }
}

}  // namespace
