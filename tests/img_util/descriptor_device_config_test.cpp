// Device configuration entries of the image descriptor and their encoding.
#include "cli_test_support.h"
#include "descriptor_test_support.h"

#include <openssl/evp.h>

#include <functional>

using desctest::app;
using desctest::bootImage;
using desctest::parse;

namespace {

using Bytes = std::vector<uint8_t>;

// Parses JSON device configuration entries and compares the encoded bytes and the printed messages
// with expected ones. Small helpers write the JSON, parseDeviceConfig wraps it into a boot image
// descriptor, and the parsed result holds the success flag, the output and the entries. Expected
// bytes are built here from little-endian words and a 4-byte header, apart from the parser's own
// encoder. A table covers ordinary entries and refusals, separate tests cover the size limits, and
// a fixture with a real file covers the wakeup check.
Bytes le32(std::initializer_list<uint32_t> words)
{
    Bytes out;
    for (uint32_t w : words) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(w >> (8 * i)));
        }
    }
    return out;
}

// An entry: tag, 0, 16-bit length, then the body.
Bytes entry(uint8_t tag, const Bytes &body)
{
    // The length counts the header as well: two words give 4 + 8 = 12, stored low byte first as 0C
    // 00.
    const size_t length = 4 + body.size();
    Bytes out = {tag, 0, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The arguments stand for the command line, to which a path such as \"@2\" in the JSON refers by
// index. The default has indexes 0 and 1 only, so wakeup entries need a longer list.
desctest::Parsed parseDeviceConfig(const std::string &entries, const ArgumentList &arguments = {"create_image", "d"})
{
    return parse(bootImage("", app(), "\"device_config\":[" + entries + "]"), arguments);
}

struct DevCase {
    // Also becomes the gtest parameter name, so it must be unique and made of letters, digits and
    // underscores.
    const char *name;
    std::string entries;
    bool ok;
    // Compared with the whole output, so an empty string demands that nothing is printed, even for
    // a refused entry.
    std::string output;
    std::vector<Bytes> expected;  // encoded entries when ok
};

class DeviceConfig : public testing::TestWithParam<DevCase> {};

TEST_P(DeviceConfig, EncodedOrReported)
{
    const DevCase &c = GetParam();
    const desctest::Parsed r = parseDeviceConfig(c.entries);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.output, c.output);
    // A refused descriptor is judged by its flag and message alone; whatever entries it had
    // gathered before the error are not compared.
    if (c.ok) {
        std::vector<Bytes> actual;
        for (const DeviceConfigEntry &e : r.d.deviceConfigEntries) {
            actual.push_back(e.bytes);
        }
        EXPECT_EQ(actual, c.expected);
        // Success does not imply a configuration: a lone entry of unknown type is skipped with a
        // warning, which leaves no entries and the flag false.
        EXPECT_EQ(r.d.hasDeviceConfig, !c.expected.empty());
    }
}

// Builds a JSON array of the given number of ones, so numbers(3) is [1,1,1]; used to reach the
// count limits without long literals.
std::string numbers(size_t count)
{
    std::string out = "[";
    for (size_t i = 0; i < count; ++i) {
        out += (i ? ",1" : "1");
    }
    return out + "]";
}

// Each object in the sequences becomes a command word, followed by its operands. A delay of 100 us
// sits in the low 24 bits, giving 0xD1000064. A bit index stays inside the command, so set_bit 31
// is 0xB500001F plus the address, whereas set_mask is 0xB5010000 plus address and mask. Register
// writes carry their count: two address and value pairs give 0x57000002, one address with three
// values gives 0x57010003.
std::string configRegister(const std::string &sequences)
{
    return "{\"config_type\":\"config_register\",\"sequences\":[" + sequences + "]}";
}

// Some rows pin down rules that are easy to miss. otp_unlock forces the top byte of its first word
// to 0x55, so 0x12345678 becomes 0x55345678 while the second word stays. An object with both
// set_bit and delay_us yields the delay alone, although set_bit is written first. Writes are
// counted without the list's address: 512 numbers make 256 pairs, and 257 make one address with
// 256 values, both one past the limit of 255. A delay of 16777216 is 2^24, the first that no
// longer fits.
const DevCase kDevCases[] = {
    {"option_words",
     "{\"config_type\":\"xpi_ram_option\",\"config_words\":[1,\"0x80000000\"]},"
     "{\"config_type\":\"sdram_option\",\"config_words\":[\"0xFFFFFFFF\"]}",
     true, "", {entry(0xC2, le32({1, 0x80000000u})), entry(0xC3, le32({0xFFFFFFFFu}))}},
    {"otp_unlock_top_byte_forced", "{\"config_type\":\"otp_unlock\",\"config_words\":[\"0x12345678\",\"0x12345678\"]}",
     true, "", {entry(0xC6, le32({0x55345678u, 0x12345678u}))}},
    {"129_words", "{\"config_type\":\"sdram_option\",\"config_words\":" + numbers(129) + "}", false,
     "Configuration Words was missing/invalid in Device Config[0]\n", {}},
    {"words_missing", "{\"config_type\":\"xpi_ram_option\"}", false,
     "Configuration Words was missing/invalid in Device Config[0]\n", {}},
    {"words_empty", "{\"config_type\":\"xpi_ram_option\",\"config_words\":[]}", false,
     "Configuration Words was missing/invalid in Device Config[0]\n", {}},
    {"words_bad_element",
     "{\"config_type\":\"otp_unlock\",\"config_words\":[1]},{\"config_type\":\"otp_unlock\",\"config_words\":[1,true]}",
     false, "Invalid Config Words in Device Config[1\n", {}},
    {"config_type_missing", "{\"config_words\":[1]}", false, "Lacks of config_type field in Device Config[0]\n", {}},
    {"element_not_an_object", "7", false, "Lacks of config_type field in Device Config[0]\n", {}},
    {"unknown_type_skipped", "{\"config_type\":\"pll_option\"}", true,
     "Warning: Unknown device config type: pll_option, skipped\n", {}},
    {"register_operations",
     configRegister("{\"write_reg_addr_value_map\":[\"0xF0000000\",1,\"0xF0000004\",2]},"
                    "{\"write_reg_addr_value_list\":[\"0xF0001000\",5,6,7]},"
                    "{\"delay_us\":100},"
                    "{\"set_mask\":[\"0xF0002000\",\"0x0F\"]},{\"set_bit\":[\"0xF0002000\",31]},"
                    "{\"clear_mask\":[16,255]},{\"clear_bit\":[16,0]},"
                    "{\"wait_mask_set\":[32,3]},{\"wait_bit_set\":[32,4]},"
                    "{\"wait_mask_clear\":[48,5]},{\"wait_bit_clear\":[48,6]}"),
     true, "",
     {entry(0xC5, le32({0x57000002u, 0xF0000000u, 1, 0xF0000004u, 2,
                        0x57010003u, 0xF0001000u, 5, 6, 7,
                        0xD1000064u,
                        0xB5010000u, 0xF0002000u, 0x0F, 0xB500001Fu, 0xF0002000u,
                        0xBC010000u, 16, 255, 0xBC000000u, 16,
                        0xD5010000u, 32, 3, 0xD5000004u, 32,
                        0xDC010000u, 48, 5, 0xDC000006u, 48}))}},
    {"register_first_key_in_order_wins", configRegister("{\"set_bit\":[1,2],\"delay_us\":\"0xFFFFFF\"}"), true, "",
     {entry(0xC5, le32({0xD1FFFFFFu}))}},
    {"register_unknown_and_non_objects_skipped", configRegister("{\"poke\":[1,2]},[1],{\"delay_us\":0}"), true,
     "Warning: Unknown register access typeUnknown Nodes, skipped", {entry(0xC5, le32({0xD1000000u}))}},
    {"sequences_missing", "{\"config_type\":\"config_register\"}", false,
     "Config sequences were missing in Device Config[0]\n", {}},
    {"sequences_empty", configRegister(""), false, "Config sequences were missing in Device Config[0]\n", {}},
    {"map_odd", configRegister("{\"write_reg_addr_value_map\":[1,2,3]}"), false,
     "Please check the array, the element must be even number", {}},
    {"list_single", configRegister("{\"write_reg_addr_value_list\":[1]}"), false,
     "Please check the array, the element must be even number", {}},
    {"map_not_a_number", configRegister("{\"delay_us\":1},{\"write_reg_addr_value_map\":[1,\"v\"]}"), false,
     "Wrong happened during parsing the write register value map in Sequence[1]\n", {}},
    {"map_256_pairs", configRegister("{\"write_reg_addr_value_map\":" + numbers(512) + "}"), false,
     "Too many register writes in Sequence[0]: 256, at most 255\n", {}},
    {"list_256_values", configRegister("{\"write_reg_addr_value_list\":" + numbers(257) + "}"), false,
     "Too many register writes in Sequence[0]: 256, at most 255\n", {}},
    {"delay_invalid", configRegister("{\"delay_us\":\"soon\"}"), false, "Wrong delay us parameter", {}},
    {"delay_past_24_bits", configRegister("{\"delay_us\":16777216}"), false,
     "Delay of 16777216 us exceeds the 24-bit range in Sequence [0]\n", {}},
    {"bit_index_32", configRegister("{\"set_bit\":[\"0xF0000000\",32]}"), false,
     "Bit Index is 32, exceeds the 32-bit range in Sequence [0]\n", {}},
    {"mask_three_elements", configRegister("{\"clear_mask\":[1,2,3]}"), false, "", {}},
};

INSTANTIATE_TEST_SUITE_P(Descriptor, DeviceConfig, testing::ValuesIn(kDevCases),
                         [](const testing::TestParamInfo<DevCase> &info) { return std::string(info.param.name); });

// The largest entries, checked by length and head rather than byte by byte.
TEST(DescriptorDeviceConfig, LongEntriesKeepTheirLength)
{
    // The largest accepted count, since the table refuses 129 words.
    const desctest::Parsed words = parseDeviceConfig("{\"config_type\":\"sdram_option\",\"config_words\":" +
                                                     numbers(128) + "}");
    ASSERT_TRUE(words.ok) << words.output;
    const Bytes &w = words.d.deviceConfigEntries.at(0).bytes;
    EXPECT_EQ(w.size(), 4u + 512u);
    // The stored length is 516, the 512 bytes of words plus the header, so it needs both length
    // bytes.
    EXPECT_EQ(BootImage::getLe16(w.data() + 2), 516);

    // 256 numbers are one address and 255 values, the most a single command can count.
    const desctest::Parsed list =
        parseDeviceConfig(configRegister("{\"write_reg_addr_value_list\":" + numbers(256) + "}"));
    ASSERT_TRUE(list.ok) << list.output;
    const Bytes &l = list.d.deviceConfigEntries.at(0).bytes;
    EXPECT_EQ(l.size(), 4u + 4u + 256u * 4u);
    // The command word follows the 4-byte header. Its low byte is 0xFF, or 255 values, while 256
    // words follow because the address is not counted.
    EXPECT_EQ(BootImage::getLe32(l.data() + 4), 0x570100FFu);
}

// Every delay takes one 4-byte command. At index 1022 there are 1023 commands, 4092 bytes, and the
// header brings the entry to 4096, which is already refused. Parsing stops there, so the remaining
// objects of the 1100 add no further messages.
TEST(DescriptorDeviceConfig, EntryLargerThanTheBlockIsRefused)
{
    std::string sequences;
    for (int i = 0; i < 1100; ++i) {
        sequences += std::string(i ? "," : "") + "{\"delay_us\":1}";
    }
    const desctest::Parsed r = parseDeviceConfig(configRegister(sequences));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.output, "Register sequences of 4096 bytes exceed the 4KB configuration space in Sequence [1022]\n");
}

// --- wakeup check ----------------------------------------------------------

Bytes digestOf(const Bytes &data, const EVP_MD *md)
{
    // Sized for the largest digest and then cut to the length reported, which is 32 bytes for both
    // SHA-256 and SM3.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr), 1);
    out.resize(length);
    return out;
}

class WakeupCheck : public testing::Test {
protected:
    // Declared before the path, which is built from it: members are initialised in order of
    // declaration.
    imgtest::TempDir dir;
    Bytes application = imgtest::patternBytes(1000, 7);
    std::string path = dir.file("wakeup.bin");
    void SetUp() override { imgtest::writeBytes(path, application); }

    desctest::Parsed parseWakeup(const std::string &keys)
    {
        // The file's path is argument 2, so \"@2\" names it and \"@3\" is out of range.
        return parseDeviceConfig("{\"config_type\":\"wakeup_check\"," + keys + "}",
                                 {"create_image", "d.json", path});
    }
};

TEST_F(WakeupCheck, EncodesStartEntryLengthHashAndDigest)
{
    struct Case {
        std::string keys;
        size_t from;
        size_t length;
        // Number written into the entry for the digest algorithm: 1 for SHA-256 and 4 for SM3.
        uint32_t hashCode;
        const EVP_MD *md;
    };
    // The rows also show the defaults. Without a size the entry covers the file from the offset to
    // its end, so offset 900 of 1000 bytes leaves 100; without a hash type SHA-256 is used. Sizes
    // may be hexadecimal strings, \"0x100\" being 256.
    const Case cases[] = {
        {"\"binary_path\":\"@2\",\"wakeup_entry\":\"0x80001000\",\"start_addr\":\"0x80000000\"", 0, 1000, 1,
         EVP_sha256()},
        {"\"binary_path\":\"" + path + "\",\"wakeup_entry\":\"0x80001000\",\"start_addr\":\"0x80000000\","
         "\"offset\":100,\"size\":\"0x100\",\"hash_type\":\"sm3\"",
         100, 256, 4, EVP_sm3()},
        {"\"binary_path\":\"@2\",\"wakeup_entry\":\"0x80001000\",\"start_addr\":\"0x80000000\",\"offset\":900,"
         "\"hash_type\":\"sha256\"",
         900, 100, 1, EVP_sha256()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        const desctest::Parsed r = parseWakeup(c.keys);
        ASSERT_TRUE(r.ok) << r.output;
        EXPECT_EQ(r.output, "");
        ASSERT_EQ(r.d.deviceConfigEntries.size(), 1u);
        EXPECT_EQ(r.d.deviceConfigEntries[0].kind, "wakeup_check");
        // The start address comes before the entry point. The offset is not stored; it only
        // selects which bytes of the file are measured and hashed.
        Bytes body = le32({0x80000000u, 0x80001000u, static_cast<uint32_t>(c.length), c.hashCode});
        const Bytes digest =
            digestOf(Bytes(application.begin() + c.from, application.begin() + c.from + c.length), c.md);
        body.insert(body.end(), digest.begin(), digest.end());
        const Bytes expected = entry(0xC4, body);
        EXPECT_EQ(r.d.deviceConfigEntries[0].bytes, expected);
        // 4 header bytes, four words of 16 bytes and a 32-byte digest make 52, whichever of the
        // two hash types is chosen.
        EXPECT_EQ(expected.size(), 52u);
    }
}

TEST_F(WakeupCheck, ReportsEachProblem)
{
    // The least that is valid. Rows built on it add one bad key, so the message can come only from
    // that key.
    const std::string base = "\"binary_path\":\"@2\",\"wakeup_entry\":0,\"start_addr\":0";
    struct Case {
        std::string keys;
        std::string output;
    };
    // The last two rows probe the end of the 1000-byte file: offset 1000 leaves nothing to read,
    // and offset 10 with size 991 ends at 1001, one byte too far.
    const Case cases[] = {
        {"\"wakeup_entry\":0,\"start_addr\":0", "Wakeup application binary path was not found [0]\n"},
        {"\"binary_path\":5,\"wakeup_entry\":0,\"start_addr\":0", "Wakeup application binary path was not found [0]\n"},
        {"\"binary_path\":\"@3\",\"wakeup_entry\":0,\"start_addr\":0",
         "The argument index 3 for Wakeup application binary path is out of range\n"},
        {"\"binary_path\":\"@2\",\"start_addr\":0", "Wakeup entry is not found or invalid in Device Config[0]\n"},
        {"\"binary_path\":\"@2\",\"wakeup_entry\":0",
         "Start address of the wakeup application was not found or invalid in Device Config[0]\n"},
        {base + ",\"size\":\"big\"", "Size of the wakeup application was not found or invalid in Device Config[0]\n"},
        {base + ",\"offset\":[]", "Offset for wakeup binary file is invalid in Device Config[0]\n"},
        {base + ",\"hash_type\":1", "Hash Type string was not detected in Device Config[0]\n"},
        {base + ",\"hash_type\":\"md5\"", "Invalid hash type:md5\n"},
        {base + ",\"offset\":1000", "\nCannot read the wakeup application of Device Config[0]\n"},
        {base + ",\"offset\":10,\"size\":991", "\nCannot read the wakeup application of Device Config[0]\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        const desctest::Parsed r = parseWakeup(c.keys);
        EXPECT_FALSE(r.ok);
        // An exact match also shows that one problem leads to one message, with no later
        // complaints after it.
        EXPECT_EQ(r.output, c.output);
    }
}

}  // namespace
