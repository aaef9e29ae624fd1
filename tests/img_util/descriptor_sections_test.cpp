// Top level of the image descriptor, argument references and the flash
// configuration, FW blob, EXIP and user-data sections.
#include "descriptor_test_support.h"

#include <cstring>
#include <functional>

using desctest::app;
using desctest::bootImage;
using desctest::parse;

namespace {

// One row for a whole descriptor, used where the top-level members themselves are under test.
struct TopCase {
    const char *name;
    // The full JSON text, including the outer braces, so a row can also hold broken syntax or an
    // array.
    std::string json;
    bool ok;
    std::string output;
    // May be nullptr on a passing row too, when the result alone is of interest, as in
    // soc_is_not_read.
    std::function<void(const ImageDescriptor &)> check;
};

// Uses complete documents as parameters, unlike the suites below, which put a single section into
// a fixed frame.
class TopLevel : public testing::TestWithParam<TopCase> {};

// Passes three command-line arguments, so the references @0 to @2 are valid and @3 is the first
// one out of range.
TEST_P(TopLevel, ParsedOrReported)
{
    const TopCase &c = GetParam();
    const desctest::Parsed r = parse(c.json, {"create_image", "d.json", "/data/extra.bin"});
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.output, c.output);
    // No section flag is tested here, since the rows fill different sections; a check that cares
    // about a flag tests it itself.
    if (c.ok && c.check) {
        c.check(r.d);
    }
}

// The contents of a minimal valid boot image. The rows using it fail for another reason, a missing
// output path or an additional user data section, so the boot image itself must not be at fault.
const std::string kHeaderAndFirmware = "\"header\":{},\"firmware_info\":[{\"binary_path\":\"a.bin\"}]";

// A path made of @ and digits is replaced by that command-line argument: "@2" gives
// /data/extra.bin. A lone "@" and "@2b" do not fit the pattern and stay ordinary paths. A number
// too large for 64 bits is held at the maximum, 18446744073709551615, and so is reported as out of
// range instead of wrapping round to a valid index.
const TopCase kTopCases[] = {
    {"boot_image_without_output_path", "{\"boot_image\":{" + kHeaderAndFirmware + "}}", false, "", nullptr},
    {"output_path_alone", "{\"output_path\":\"o.bin\"}", true, "",
     [](const ImageDescriptor &d) {
         EXPECT_EQ(d.outputPath, "o.bin");
         // An output path is enough for a valid descriptor; the boot image is optional, but cannot
         // be used without an output path.
         EXPECT_FALSE(d.hasBootHeader);
     }},
    {"empty_object", "{}", false, "", nullptr},
    {"not_an_object", "[1,2]", false, "", nullptr},
    {"syntax_error", "{\"output_path\":}", false, "Error before :[}]\n", nullptr},
    {"output_path_not_a_string", "{\"output_path\":5}", false, "", nullptr},
    {"output_path_empty", "{\"output_path\":\"\"}", false, "", nullptr},
    {"output_path_reference", "{\"output_path\":\"@2\"}", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.outputPath, "/data/extra.bin"); }},
    {"output_path_reference_zero", "{\"output_path\":\"@0\"}", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.outputPath, "create_image"); }},
    {"output_path_reference_out_of_range", "{\"output_path\":\"@3\"}", false,
     "Wrong argument index 3 for output path, please check\n", nullptr},
    {"output_path_huge_reference", "{\"output_path\":\"@99999999999999999999999\"}", false,
     "Wrong argument index 18446744073709551615 for output path, please check\n", nullptr},
    {"output_path_at_sign_alone_is_a_path", "{\"output_path\":\"@\"}", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.outputPath, "@"); }},
    {"output_path_reference_with_text_is_a_path", "{\"output_path\":\"@2b\"}", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.outputPath, "@2b"); }},
    {"binary_path_reference", "{\"boot_image\":{\"header\":{},\"firmware_info\":[{\"binary_path\":\"@2\"}]},"
                              "\"output_path\":\"o.bin\"}",
     true, "", [](const ImageDescriptor &d) { EXPECT_EQ(d.firmwares.at(0).binaryPath, "/data/extra.bin"); }},
    {"binary_path_reference_out_of_range",
     "{\"boot_image\":{\"header\":{},\"firmware_info\":[{\"binary_path\":\"@3\"}]},\"output_path\":\"o.bin\"}", false,
     "The argument index 3 for Binary Path is out of range\n", nullptr},
    {"missing_header", "{\"boot_image\":{\"firmware_info\":[{}]},\"output_path\":\"o\"}", false, "", nullptr},
    {"missing_firmware_info", "{\"boot_image\":{\"header\":{}},\"output_path\":\"o\"}", false, "", nullptr},
    {"user_data", "{\"user_data\":{\"offset\":\"0x3000\",\"binary_path\":\"u.bin\"}}", true, "",
     [](const ImageDescriptor &d) {
         // User data can stand alone without an output path. It needs both its offset and its
         // path, excludes a boot image, and fails the parse when it is bad even if a valid output
         // path is present.
         EXPECT_TRUE(d.hasUserData);
         EXPECT_EQ(d.userDataOffset, 0x3000u);
         EXPECT_EQ(d.userDataPath, "u.bin");
     }},
    {"user_data_without_offset", "{\"user_data\":{\"binary_path\":\"u.bin\"}}", false, "", nullptr},
    {"user_data_without_path", "{\"user_data\":{\"offset\":0}}", false, "", nullptr},
    {"user_data_failure_wins_over_output_path",
     "{\"output_path\":\"o\",\"user_data\":{\"offset\":\"x\",\"binary_path\":\"u\"}}", false, "", nullptr},
    {"boot_image_and_user_data",
     "{\"boot_image\":{" + kHeaderAndFirmware + "},\"output_path\":\"o\",\"user_data\":{\"offset\":0,\"binary_path\":"
                                                "\"u\"}}",
     false, "Error: The Boot Image and User Data are exclusive, only 1 can exist in the JSON descriptor", nullptr},
    {"soc_is_not_read", "{\"soc\":{\"anything\":[1]},\"output_path\":\"o\"}", true, "", nullptr},
};

// Registers each document as a test of its own, so one that fails does not hide the others.
INSTANTIATE_TEST_SUITE_P(Descriptor, TopLevel, testing::ValuesIn(kTopCases),
                         [](const testing::TestParamInfo<TopCase> &info) { return std::string(info.param.name); });

// The bytes FF and FE do not occur in valid UTF-8. They are written as escapes, and the dot after
// the second one ends it; a hex digit there would be read as part of the escape.
TEST(DescriptorPaths, TextThatIsNotUtf8IsNoPath)
{
    const desctest::Parsed r = parse("{\"output_path\":\"out\xff\xfe.bin\"}");
    EXPECT_FALSE(r.ok);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the message is left open and is printed on failure.
    EXPECT_EQ(r.output.rfind("converter exception: ", 0), 0u) << r.output;
}

// --- flash configuration --------------------------------------------------

struct SectionCase {
    const char *name;
    std::string section;  // the section's object text
    // Expected result for the whole document, in which everything except the section is valid.
    bool ok;
    std::string output;
    // Takes the whole descriptor because a section can have effects outside itself: the blob
    // location, for instance, also sets a header field.
    std::function<void(const ImageDescriptor &)> check;
};

// Shares its row type with the FW blob and EXIP suites; each suite supplies its own frame and
// flag.
class FlashConfig : public testing::TestWithParam<SectionCase> {};

// Puts the section next to an output path, which is all that a document needs besides it.
TEST_P(FlashConfig, ParsedOrReported)
{
    const SectionCase &c = GetParam();
    const desctest::Parsed r = parse("{\"flash_cfg\":" + c.section + ",\"output_path\":\"o\"}");
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.output, c.output);
    if (c.ok && c.check) {
        EXPECT_TRUE(r.d.hasFlashConfig);
        c.check(r.d);
    }
}

// One to five words are tried, as strings or numbers. A sixth is refused and not dropped, and the
// index of a bad word counts from zero.
const SectionCase kFlashCases[] = {
    {"default_offset_missing_words_zero", "{\"cfg_option\":[\"0xFCF90002\",\"7\"]}", true, "",
     [](const ImageDescriptor &d) {
         // The offset used when the section names none, 0x400.
         EXPECT_EQ(d.flashConfigOffset, 1024u);
         const uint32_t expected[5] = {0xFCF90002u, 7, 0, 0, 0};
         // Compares all five words, 20 bytes, so it also proves that the three words not given are
         // zero.
         EXPECT_EQ(0, std::memcmp(d.flashConfig.words, expected, sizeof expected));
     }},
    {"offset_string_and_five_words", "{\"offset\":\"0x800\",\"cfg_option\":[\"1\",\"2\",\"3\",\"4\",\"0xFFFFFFFF\"]}",
     true, "",
     [](const ImageDescriptor &d) {
         EXPECT_EQ(d.flashConfigOffset, 0x800u);
         // The fifth and last word, at its largest value.
         EXPECT_EQ(d.flashConfig.words[4], 0xFFFFFFFFu);
     }},
    {"numbers_accepted", "{\"offset\":2048,\"cfg_option\":[4244176898]}", true, "",
     [](const ImageDescriptor &d) {
         EXPECT_EQ(d.flashConfigOffset, 2048u);
         // 4244176898 is 0xFCF90002 in decimal. It lies above the signed 32-bit range, so it comes
         // through only if it is handled as unsigned or in a wider type.
         EXPECT_EQ(d.flashConfig.words[0], 0xFCF90002u);
     }},
    {"six_words", "{\"cfg_option\":[\"1\",\"2\",\"3\",\"4\",\"5\",\"6\"]}", false,
     "Only 5 flash config options are supported, current count: 6\n", nullptr},
    {"bad_word", "{\"cfg_option\":[\"1\",\"0xZZ\"]}", false, "Invalid flash config option[1]\n", nullptr},
    {"words_missing", "{\"offset\":\"0x400\"}", false, "Flash config options were missing\n", nullptr},
    {"bad_offset", "{\"offset\":\"far\",\"cfg_option\":[]}", false, "Flash config offset is invalid\n", nullptr},
    {"not_an_object", "[]", false, "Flash config must be an object\n", nullptr},
};

// The row name "not_an_object" also exists in the top-level table; names have to be unique only
// within one suite.
INSTANTIATE_TEST_SUITE_P(Descriptor, FlashConfig, testing::ValuesIn(kFlashCases),
                         [](const testing::TestParamInfo<SectionCase> &info) { return std::string(info.param.name); });

// --- FW blob ----------------------------------------------------------------

class FwBlob : public testing::TestWithParam<SectionCase> {};

// The blob section belongs inside the boot image, so this test builds a complete image and not
// just an output path. Known key settings make the resulting key bytes predictable.
TEST_P(FwBlob, ParsedOrReported)
{
    const SectionCase &c = GetParam();
    DescriptorKeySettings keys;
    // One byte repeated over the whole default KEK: with 128 bits the result is sixteen times
    // 0xA5.
    keys.defaultBlobKekFill = 0xA5;
    // First byte of a rising run that "use_test_dek" selects: 0x10 to 0x1F for 16 bytes, 0x10 to
    // 0x2F for 32.
    keys.testDekBase = 0x10;
    // The same for the blob key with "use_test_blob_key". It starts at 0x40, so the two runs do
    // not overlap and a mix-up would show.
    keys.testBlobKeyBase = 0x40;
    const desctest::Parsed r = parse(bootImage("", app(), "\"fwblob_info\":" + c.section),
                                     {"create_image", "d.json"}, keys);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.output, c.output);
    if (c.ok && c.check) {
        EXPECT_TRUE(r.d.hasFwBlob);
        c.check(r.d);
    }
}

// Notices expected when the algorithm, KEK and DEK path are all left out, in that order. The first
// one has no line end, so the warning follows on the same line. A missing IV or location is not
// reported.
const std::string kBlobDefaultsOutput =
    "FW Blob crypto algorithm was not specified, use AES as default algorithm"
    "Warning: Blob KEK was not found, the default blob KEK is used\n"
    "DEK path was not found, use dek.bin as the dek path\n";
// The two keys without which the section fails, given without braces so that a row can add its own
// keys after them.
const std::string kKek128 = "\"kek_bits\":128,\"kek_index\":0";

// Expected bytes for the counting test keys: sequence(0x10, 4) gives 10 11 12 13.
std::vector<uint8_t> sequence(uint8_t base, size_t length)
{
    std::vector<uint8_t> out(length);
    for (size_t i = 0; i < length; ++i) {
        // The sum is an int and is cut back to a byte, so a run going past 0xFF would continue at
        // 0.
        out[i] = static_cast<uint8_t>(base + i);
    }
    return out;
}

// A failing row gives valid values for the keys read before the one under test. Otherwise the
// default notices would be mixed into the expected output. Parsing stops at the first bad key,
// which is why the bad IV rows need no KEK and expect no warning about it. Lengths in the key
// messages are hexadecimal: "expected 20" means 32 hex digits, or 16 bytes.
const SectionCase kBlobCases[] = {
    {"defaults", "{" + kKek128 + ",\"use_test_dek\":true,\"use_test_blob_key\":true}", true, kBlobDefaultsOutput,
     [](const ImageDescriptor &d) {
         const FwBlobInfo &b = d.fwBlob;
         // The stored code for AES, which is also the default; "sm4" gives 0x55.
         EXPECT_EQ(b.algorithm, 0x33);
         // 128 bits divided by 8; the descriptor gives bits and the structure holds bytes.
         EXPECT_EQ(b.kekLength, 16u);
         EXPECT_EQ(b.kekIndex, 0);
         // A missing "blob_iv" asks for a random IV, just as the word "random" does.
         EXPECT_TRUE(b.randomIv);
         EXPECT_EQ(std::vector<uint8_t>(b.blobKek, b.blobKek + 16), std::vector<uint8_t>(16, 0xA5));
         EXPECT_EQ(std::vector<uint8_t>(b.dek, b.dek + 16), sequence(0x10, 16));
         EXPECT_EQ(std::vector<uint8_t>(b.blobKey, b.blobKey + 16), sequence(0x40, 16));
         EXPECT_EQ(b.dekPath, "dek.bin");
         EXPECT_FALSE(b.atFixedOffset);
         // Without a location the header field stays 0 and no fixed offset applies.
         EXPECT_EQ(d.header.fw_blob_location, 0);
     }},
    {"every_key", "{\"kek_bits\":256,\"kek_index\":\"0x1FF\",\"algorithm\":\"aes\","
                  "\"blob_iv\":\"000102030405060708090a0b0c0d0e0f\","
                  "\"blob_kek\":\"" + std::string(64, 'c') + "\",\"dek_path\":\"keys/dek.bin\","
                  "\"use_test_dek\":true,\"blob_location\":\"0x2000\"}",
     true, "",
     [](const ImageDescriptor &d) {
         const FwBlobInfo &b = d.fwBlob;
         EXPECT_EQ(b.kekLength, 32u);
         // The index is cut to 8 bits, so 0x1FF becomes 0xFF without an error.
         EXPECT_EQ(b.kekIndex, 0xFF);
         EXPECT_FALSE(b.randomIv);
         // Two hex digits make one byte, read from left to right: "000102" starts with the bytes
         // 0, 1, 2.
         EXPECT_EQ(std::vector<uint8_t>(b.iv, b.iv + 16), sequence(0, 16));
         EXPECT_EQ(std::vector<uint8_t>(b.blobKek, b.blobKek + 32), std::vector<uint8_t>(32, 0xCC));
         // The DEK is as long as the KEK, so 256 bits fill all 32 bytes with the test run.
         EXPECT_EQ(std::vector<uint8_t>(b.dek, b.dek + 32), sequence(0x10, 32));
         EXPECT_EQ(b.dekPath, "keys/dek.bin");
         EXPECT_TRUE(b.atFixedOffset);
         EXPECT_EQ(b.fixedOffset, 0x2000u);
         // A location given as a number string is a fixed offset and sets the header field to 1;
         // the offset itself is kept in the blob data.
         EXPECT_EQ(d.header.fw_blob_location, 1);
     }},
    {"sm4_and_signature_block",
     "{" + kKek128 + ",\"algorithm\":\"sm4\",\"blob_iv\":\"random\",\"blob_kek\":\"" + std::string(32, '0') +
         "\",\"dek_path\":\"d\",\"blob_location\":\"signature block\"}",
     true, "",
     [](const ImageDescriptor &d) {
         EXPECT_EQ(d.fwBlob.algorithm, 0x55);
         EXPECT_TRUE(d.fwBlob.randomIv);
         // The words "signature block" name the default place, so no fixed offset is recorded.
         EXPECT_FALSE(d.fwBlob.atFixedOffset);
     }},
    {"kek_bits_missing", "{\"kek_index\":0}", false, "", nullptr},
    {"kek_bits_invalid", "{\"kek_bits\":\"many\",\"kek_index\":0}", false, "Invalid KEK bits", nullptr},
    {"kek_bits_192", "{\"kek_bits\":192,\"kek_index\":0}", false, "Invalid KEK bits, valid value: 128/256", nullptr},
    {"kek_index_missing", "{\"kek_bits\":128}", false, "KEK Index was not found", nullptr},
    {"kek_index_invalid", "{\"kek_bits\":128,\"kek_index\":[]}", false, "Invalid KEK index", nullptr},
    {"algorithm_invalid", "{" + kKek128 + ",\"algorithm\":1}", false, "Invalid Blob Encryption Algorithm", nullptr},
    {"algorithm_unknown", "{" + kKek128 + ",\"algorithm\":\"des\"}", false, "Unknown crypto type: des\n", nullptr},
    {"sm4_with_256_bits", "{\"kek_bits\":256,\"kek_index\":0,\"algorithm\":\"sm4\"}", false,
     "SM4 takes 128-bit keys only, KEK bits must be 128 with sm4\n", nullptr},
    {"iv_not_a_string", "{" + kKek128 + ",\"algorithm\":\"aes\",\"blob_iv\":16}", false,
     "Invalid Blob IV, valid value: random or 16-byte hex string", nullptr},
    {"iv_bad_digit", "{" + kKek128 + ",\"algorithm\":\"aes\",\"blob_iv\":\"00000000000000000000000000000g00\"}", false,
     "Invalid key at index 1c\r\nInvalid Blob IV", nullptr},
    {"kek_not_a_string", "{" + kKek128 + ",\"algorithm\":\"aes\",\"blob_kek\":7}", false, "Blob KEK was not found",
     nullptr},
    {"kek_wrong_length", "{" + kKek128 + ",\"algorithm\":\"aes\",\"blob_kek\":\"abcd\"}", false,
     "invalid key string length 4, expected 20\nFailed to parse the BLOB KEK", nullptr},
    {"dek_path_invalid", "{" + kKek128 + ",\"algorithm\":\"aes\",\"blob_kek\":\"" + std::string(32, '1') +
                             "\",\"dek_path\":3}",
     false, "Invalid DEK path value", nullptr},
    {"location_invalid", "{" + kKek128 + ",\"algorithm\":\"aes\",\"blob_kek\":\"" + std::string(32, '1') +
                             "\",\"dek_path\":\"d\",\"blob_location\":1}",
     false, "FW Blob location type is invalid", nullptr},
    {"location_unknown", "{" + kKek128 + ",\"algorithm\":\"aes\",\"blob_kek\":\"" + std::string(32, '1') +
                             "\",\"dek_path\":\"d\",\"blob_location\":\"elsewhere\"}",
     false, "Unknown blob location: elsewhere\n", nullptr},
};

// Selects the FW blob table; the flash and EXIP rows have the same type but stay with their own
// suites.
INSTANTIATE_TEST_SUITE_P(Descriptor, FwBlob, testing::ValuesIn(kBlobCases),
                         [](const testing::TestParamInfo<SectionCase> &info) { return std::string(info.param.name); });

// Leaves out the test key flags and the key settings, so the DEK, blob key and IV have to come
// from the random source. Two parses of the same text must then differ.
TEST(DescriptorFwBlob, RandomKeysDifferPerParse)
{
    const std::string json = bootImage("", app(), "\"fwblob_info\":{" + kKek128 + "}");
    const desctest::Parsed a = parse(json);
    const desctest::Parsed b = parse(json);
    // Both parses have to succeed; otherwise the comparisons below would look at keys that were
    // not filled.
    ASSERT_TRUE(a.ok && b.ok);
    // 16 bytes is the full key length for a 128-bit KEK. Two random values of that size are equal
    // so rarely that the test can rely on a difference.
    EXPECT_NE(0, std::memcmp(a.d.fwBlob.dek, b.d.fwBlob.dek, 16));
    EXPECT_NE(0, std::memcmp(a.d.fwBlob.blobKey, b.d.fwBlob.blobKey, 16));
    EXPECT_NE(0, std::memcmp(a.d.fwBlob.iv, b.d.fwBlob.iv, 16));
}

// --- EXIP -------------------------------------------------------------------

class ExipInfo : public testing::TestWithParam<SectionCase> {};

// The EXIP section sits at the top level beside the output path and needs no boot image.
TEST_P(ExipInfo, ParsedOrReported)
{
    const SectionCase &c = GetParam();
    const desctest::Parsed r = parse("{\"output_path\":\"o\",\"exip_image_info\":" + c.section + "}");
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.output, c.output);
    if (c.ok && c.check) {
        EXPECT_TRUE(r.d.hasExip);
        c.check(r.d);
    }
}

// 32 hex digits for the 16-byte KEK, with each byte different so that a wrong order would be
// noticed.
const std::string kExipKek = "\"kek\":\"00112233445566778899aabbccddeeff\"";
// Both required keys, without braces; rows about regions add their list after it.
const std::string kExipHead = kExipKek + ",\"mem_base_addr\":\"0x80000000\"";

// A region is an array of start, length and, if wanted, key and nonce, so two to four elements are
// valid while one and five fail. At most four regions are accepted.
const SectionCase kExipCases[] = {
    {"no_regions", "{" + kExipHead + "}", true, "Regions were not found in EXIP Image Info section",
     [](const ImageDescriptor &d) {
         // A missing region list is reported but does not fail the parse; an empty list gives the
         // same count without the report.
         EXPECT_EQ(d.exip.regionCount, 0u);
         EXPECT_EQ(d.exip.memBaseAddr, 0x80000000u);
         EXPECT_EQ(d.exip.kek[0], 0x00);
         // The first and last byte together show that the whole string was read and in the right
         // order.
         EXPECT_EQ(d.exip.kek[15], 0xFF);
     }},
    {"empty_regions", "{" + kExipHead + ",\"regions\":[]}", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.exip.regionCount, 0u); }},
    {"region_with_key_and_nonce",
     "{" + kExipHead + ",\"regions\":[[\"0x80003100\",\"0x1000\",\"" + std::string(32, 'a') +
         "\",\"0102030405060708\"]]}",
     true, "",
     [](const ImageDescriptor &d) {
         ASSERT_EQ(d.exip.regionCount, 1u);
         const ExipContext &ctx = d.exip.contexts[0];
         // The start is rounded down to a multiple of 1024: 0x80003100 becomes 0x80003000.
         EXPECT_EQ(ctx.start, 0x80003000u);
         // The end is inclusive and lies on the last byte of a 1024-byte block, so its low ten
         // bits are all set.
         EXPECT_EQ(ctx.end & 0x3FFu, 0x3FFu);
         // The region asked for runs to 0x800040FF, and rounding must not cut it short. Only this
         // lower bound is tested, not the exact end.
         EXPECT_GE(ctx.end, 0x80003100u + 0x1000u - 1);
         EXPECT_EQ(std::vector<uint8_t>(ctx.key, ctx.key + 16), std::vector<uint8_t>(16, 0xAA));
         EXPECT_EQ(std::vector<uint8_t>(ctx.nonce, ctx.nonce + 8), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
     }},
    {"four_regions_random_keys",
     "{" + kExipHead + ",\"regions\":[[0,1024],[4096,1024],[8192,1024],[3221225472,1024]]}", true, "",
     [](const ImageDescriptor &d) {
         ASSERT_EQ(d.exip.regionCount, 4u);
         // 3221225472 in the JSON, a start address above the signed 32-bit range.
         EXPECT_EQ(d.exip.contexts[3].start, 0xC0000000u);
         // Regions without a key each get a random one, and two regions must not share it.
         EXPECT_NE(0, std::memcmp(d.exip.contexts[0].key, d.exip.contexts[1].key, 16));
     }},
    {"five_regions", "{" + kExipHead + ",\"regions\":[[0,1],[0,1],[0,1],[0,1],[0,1]]}", false,
     "Only 4 contexts are supported by EXIP\r", nullptr},
    {"region_one_element", "{" + kExipHead + ",\"regions\":[[0]]}", false, "", nullptr},
    {"region_five_elements",
     "{" + kExipHead + ",\"regions\":[[0,1,\"" + std::string(32, 'a') + "\",\"0102030405060708\",1]]}", false, "",
     nullptr},
    {"region_bad_key", "{" + kExipHead + ",\"regions\":[[0,1024,\"abc\"]]}", false,
     "invalid key string length 3, expected 20\n", nullptr},
    {"region_not_an_array", "{" + kExipHead + ",\"regions\":[5]}", false, "", nullptr},
    {"kek_missing", "{\"mem_base_addr\":0}", false, "KEK was not found in Exip Image Info Section", nullptr},
    {"kek_short", "{\"kek\":\"0011\",\"mem_base_addr\":0}", false,
     "invalid key string length 4, expected 20\n"
     "KEK format is incorrect, kek size is 16-bytes, namely 32-byte hex string",
     nullptr},
    {"base_missing", "{" + kExipKek + "}", false, "Memory Base Address was not found in EXIP Image Info Section",
     nullptr},
    {"base_invalid", "{" + kExipKek + ",\"mem_base_addr\":\"base\"}", false, "Memory Base must be a valid number",
     nullptr},
};

// Gives each EXIP row its own test under Descriptor/ExipInfo, named after the row.
INSTANTIATE_TEST_SUITE_P(Descriptor, ExipInfo, testing::ValuesIn(kExipCases),
                         [](const testing::TestParamInfo<SectionCase> &info) { return std::string(info.param.name); });

}  // namespace
