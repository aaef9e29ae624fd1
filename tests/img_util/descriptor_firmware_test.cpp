// Firmware entries and command sequences of the image descriptor.
#include "descriptor_test_support.h"

#include <functional>

using desctest::app;
using desctest::bootImage;
using desctest::commandSeq;
using desctest::parse;

namespace {

// One row of the firmware table. The result and the output are compared for every row, while the
// check belongs to rows that are expected to parse.
struct FirmwareCase {
    const char *name;
    std::string firmwares;  // the "firmware_info" elements
    // Expected result of the whole parse, not of one entry: a single bad firmware element makes
    // the descriptor fail.
    bool ok;
    // Compared in full, so a trailing line end counts. Some messages end in one, like the unknown
    // hash type, and others do not, like the missing load address.
    std::string output;
    // Gets the complete list, so a row can look at count and order as well as at single fields. A
    // nullptr in the table becomes an empty function, which tests as false and is skipped.
    std::function<void(const std::vector<FirmwareDescriptor> &)> check;
};

// Holds no state of its own; the name ties the test body to the table instantiated for it further
// down.
class FirmwareInfo : public testing::TestWithParam<FirmwareCase> {};

// Runs once per table row. The header keys are left blank, so what differs between two rows is the
// firmware list alone.
TEST_P(FirmwareInfo, ParsedOrReported)
{
    const FirmwareCase &c = GetParam();
    const desctest::Parsed r = parse(bootImage("", c.firmwares));
    // EXPECT rather than ASSERT, so that a row with the wrong result still goes on to show its
    // output, which usually tells why.
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.output, c.output);
    // The guard uses the expected result, so the descriptor of a row that is meant to fail is not
    // looked at.
    if (c.ok && c.check) {
        EXPECT_TRUE(r.d.hasFirmwareInfo);
        c.check(r.d.firmwares);
    }
}

// A list takes one to four objects: none, five, or a plain string as element give the same
// message. An index in a message counts from zero, so the bad path in the second element is
// reported as Firmware Info[1]. Row names end up in test names and therefore have to be unique and
// made of letters, digits and underscores.
const FirmwareCase kFirmwareCases[] = {
    {"defaults", app(), true, "",
     [](const std::vector<FirmwareDescriptor> &f) {
         // Stops before f[0] is read from an empty list. ASSERT returns from this lambda only,
         // which works because the lambda returns void.
         ASSERT_EQ(f.size(), 1u);
         // From here on: the values an application entry has when its optional keys are absent.
         // Type 0 is the application, 1 the command sequence.
         EXPECT_EQ(f[0].fwType, 0);
         EXPECT_EQ(f[0].hashType, 0);
         EXPECT_FALSE(f[0].isEncrypted);
         // Without an "offset" key the position is chosen automatically.
         EXPECT_TRUE(f[0].autoOffset);
         EXPECT_FALSE(f[0].computeCrc);
         EXPECT_EQ(f[0].loadAddr, 0u);
         EXPECT_EQ(f[0].entryPoint, 0u);
         EXPECT_EQ(f[0].binaryPath, "app.bin");
     }},
    {"every_key",
     app("\"offset\":\"0x2000\",\"hash_type\":\"sha256\",\"is_encrypted\":true,\"fw_type\":\"application\","
         "\"load_addr\":\"0x80003000\",\"entry_point\":\"0xFFFFFFFF\",\"compute_crc\":true"),
     true, "",
     [](const std::vector<FirmwareDescriptor> &f) {
         // Giving a number as offset switches automatic placement off.
         EXPECT_FALSE(f[0].autoOffset);
         EXPECT_EQ(f[0].offset, 0x2000u);
         // "sha256" is stored as 1 and "sm3" as 4; a missing hash type leaves 0.
         EXPECT_EQ(f[0].hashType, 1);
         EXPECT_TRUE(f[0].isEncrypted);
         EXPECT_EQ(f[0].loadAddr, 0x80003000u);
         // The largest address that fits. One more, 0x100000000, is refused in the row
         // load_addr_past_32_bits.
         EXPECT_EQ(f[0].entryPoint, 0xFFFFFFFFu);
         EXPECT_TRUE(f[0].computeCrc);
     }},
    {"four_firmwares_in_order",
     app("\"offset\":\"auto\"") + "," + app("\"offset\":8192,\"hash_type\":\"sm3\"") + "," +
         app("\"hash_type\":\"none\"") + ",{\"binary_path\":\"last.bin\"}",
     true, "",
     [](const std::vector<FirmwareDescriptor> &f) {
         // Four is the upper limit; the row five_firmwares covers the first count beyond it.
         ASSERT_EQ(f.size(), 4u);
         // The string "auto" has the same effect as leaving the key out, whereas another word such
         // as "later" fails the parse.
         EXPECT_TRUE(f[0].autoOffset);
         // The offset is a JSON number here and a hex string in every_key; both forms are read.
         EXPECT_EQ(f[1].offset, 8192u);
         EXPECT_EQ(f[1].hashType, 4);
         // Only the last element has this path, so finding it at index 3 shows that the list keeps
         // the order of the JSON array.
         EXPECT_EQ(f[3].binaryPath, "last.bin");
     }},
    {"address_trailing_text_ignored", app("\"load_addr\":\"0x1000 (ILM)\",\"entry_point\":\"junk\""), true, "",
     [](const std::vector<FirmwareDescriptor> &f) {
         // Addresses take the number at the front and drop the rest: "0x1000 (ILM)" gives 0x1000.
         // The image header offset is stricter and refuses "12k".
         EXPECT_EQ(f[0].loadAddr, 0x1000u);
         // Text with no number at the front reads as 0 and is not reported as an error.
         EXPECT_EQ(f[0].entryPoint, 0u);
     }},
    {"encrypted_needs_true", app("\"is_encrypted\":\"true\",\"compute_crc\":1"), true, "",
     [](const std::vector<FirmwareDescriptor> &f) {
         // Only the JSON literal true sets these flags. The string "true" and the number 1 leave
         // them false, and the parse still succeeds.
         EXPECT_FALSE(f[0].isEncrypted);
         EXPECT_FALSE(f[0].computeCrc);
     }},
    {"no_firmwares", "", false, "Invalid Firmwares were detected", nullptr},
    {"five_firmwares", app() + "," + app() + "," + app() + "," + app() + "," + app(), false,
     "Invalid Firmwares were detected", nullptr},
    {"element_not_an_object", "\"app.bin\"", false, "Invalid Firmwares were detected", nullptr},
    {"offset_invalid", app("\"offset\":\"later\""), false, "", nullptr},
    {"hash_type_unknown", app("\"hash_type\":\"md5\""), false, "Unknown HASH type: md5\n", nullptr},
    {"hash_type_not_a_string", app("\"hash_type\":1"), false, "", nullptr},
    {"fw_type_unknown", app("\"fw_type\":\"bootloader\""), false, "Unknown firmware type: bootloader\n", nullptr},
    {"fw_type_not_a_string", app("\"fw_type\":0"), false, "", nullptr},
    {"load_addr_not_a_string", app("\"load_addr\":4096"), false, "Firmware Load address was missing", nullptr},
    {"load_addr_past_32_bits", app("\"load_addr\":\"0x100000000\""), false,
     "Firmware Load address is out of range: 0x100000000\n", nullptr},
    {"load_addr_negative", app("\"load_addr\":\"-4\""), false, "Firmware Load address is out of range: -4\n",
     nullptr},
    {"entry_point_not_a_string", app("\"entry_point\":null"), false, "Firmware Entry Point was missing", nullptr},
    {"entry_point_past_32_bits", app("\"entry_point\":\"99999999999\""), false,
     "Firmware Entry Point is out of range: 99999999999\n", nullptr},
    {"binary_path_not_a_string", app() + ",{\"binary_path\":[\"a\"]}", false,
     "Binary Path is invalid in Firmware Info[1]\n", nullptr},
    {"command_sequence_skips_application_keys",
     "{\"fw_type\":\"command sequence\",\"command_seq\":[{\"command\":\"reset\"}],\"load_addr\":5,"
     "\"binary_path\":7,\"compute_crc\":true}",
     true, "",
     [](const std::vector<FirmwareDescriptor> &f) {
         // A command sequence entry does not read the application keys. The load address 5 and the
         // path 7 are not strings and would fail an application entry, but here they pass without
         // a message.
         EXPECT_EQ(f[0].fwType, 1);
         // The descriptor says true, yet the flag keeps its default because the key is skipped for
         // this type.
         EXPECT_FALSE(f[0].computeCrc);
         EXPECT_EQ(f[0].binaryPath, "");
         ASSERT_EQ(f[0].commands.size(), 1u);
     }},
    {"command_sequence_missing", "{\"fw_type\":\"command sequence\"}", false, "Invalid Command Sequence", nullptr},
    {"command_sequence_empty", commandSeq(""), false, "Invalid Command Sequence", nullptr},
};

// The lambda puts the row name into the test name, giving
// Descriptor/FirmwareInfo.ParsedOrReported/defaults instead of a bare number at the end.
INSTANTIATE_TEST_SUITE_P(Descriptor, FirmwareInfo, testing::ValuesIn(kFirmwareCases),
                         [](const testing::TestParamInfo<FirmwareCase> &info) { return std::string(info.param.name); });

// --- command sequences -------------------------------------------------------

struct CommandCase {
    const char *name;
    std::string commands;  // the "command_seq" elements
    bool ok;
    // Failing rows expect the detailed message followed directly by "Invalid Command Sequence".
    // Passing rows can expect text too, since a missing memory id is only a warning for
    // configure-memory and erase-region.
    std::string output;
    // Gets the commands of the single firmware entry that the test wraps around the row's text.
    std::function<void(const std::vector<ContainerCommand> &)> check;
};

// Stateless like the firmware fixture, but parameterised with command rows.
class CommandSequence : public testing::TestWithParam<CommandCase> {};

// Wraps the row's commands into one command sequence entry and parses a full boot image around it,
// so the commands pass through the same path as in a real descriptor.
TEST_P(CommandSequence, ParsedOrReported)
{
    const CommandCase &c = GetParam();
    const desctest::Parsed r = parse(bootImage("", commandSeq(c.commands)));
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.output, c.output);
    if (c.ok && c.check) {
        // Has to come before the two accesses to firmwares[0]; it ends the test when the entry is
        // not there.
        ASSERT_EQ(r.d.firmwares.size(), 1u);
        EXPECT_EQ(r.d.firmwares[0].fwType, FIRMWARE_TYPE_COMMAND_SEQUENCE);
        c.check(r.d.firmwares[0].commands);
    }
}

// Builds a JSON array of counting numbers, so words(3) gives [0,1,2] and words(0) gives []. It
// serves the rows on both sides of the 128-word limit.
std::string words(size_t count)
{
    std::string out = "[";
    for (size_t i = 0; i < count; ++i) {
        // The comma goes in front of each element except the first, because JSON allows none after
        // the last.
        out += (i ? "," : "") + std::to_string(i);
    }
    return out + "]";
}

// Limits are tested from both sides: 128 data words pass and 129 fail, a reset option of 0xFF
// passes and 256 fails. The number in brackets is the zero-based place of the command in the
// sequence, so the unsupported "jump" after a reset is reported for Command Sequence[1]. For a bad
// data word the number is the place within the word list instead.
const CommandCase kCommandCases[] = {
    {"write_memory_words",
     "{\"command\":\"write-memory\",\"memory_id\":\"0x10000\",\"start_addr\":\"0x80000000\","
     "\"data_words\":[1,\"0xFFFFFFFF\",4294967295]}",
     true, "",
     [](const std::vector<ContainerCommand> &c) {
         ASSERT_EQ(c.size(), 1u);
         EXPECT_EQ(c[0].type, CONTAINER_CMD_WRITE_MEMORY);
         // Kept apart from the value because 0 is a valid memory id and cannot stand for a missing
         // one.
         EXPECT_TRUE(c[0].hasMemoryId);
         EXPECT_EQ(c[0].memoryId, 0x10000u);
         EXPECT_EQ(c[0].startAddress, 0x80000000u);
         EXPECT_TRUE(c[0].inlineData);
         // The length is in bytes: three words of four bytes make 12. By the same rule 128 words
         // give 512.
         EXPECT_EQ(c[0].length, 12u);
         // Hex strings and plain numbers may be mixed in one list; 0xFFFFFFFF and 4294967295 end
         // up as the same word.
         EXPECT_EQ(c[0].words, (std::vector<uint32_t>{1, 0xFFFFFFFFu, 0xFFFFFFFFu}));
     }},
    {"write_memory_words_win_over_file",
     "{\"command\":\"write-memory\",\"memory_id\":0,\"start_addr\":0,\"data_words\":[7],\"file_path\":\"f.bin\"}",
     true, "",
     [](const std::vector<ContainerCommand> &c) {
         // When both sources are present the words are used, not the file.
         EXPECT_TRUE(c[0].inlineData);
         EXPECT_EQ(c[0].words, (std::vector<uint32_t>{7}));
     }},
    {"write_memory_file",
     "{\"command\":\"write-memory\",\"memory_id\":1,\"start_addr\":\"0x1000\",\"file_path\":\"dir/f.bin\"}", true, "",
     [](const std::vector<ContainerCommand> &c) {
         // With no data words the path becomes the source of the data.
         EXPECT_FALSE(c[0].inlineData);
         EXPECT_EQ(c[0].filePath, "dir/f.bin");
         EXPECT_EQ(c[0].startAddress, 0x1000u);
     }},
    {"write_memory_128_words", "{\"command\":\"write-memory\",\"memory_id\":0,\"start_addr\":0,\"data_words\":" +
                                   words(128) + "}",
     true, "", [](const std::vector<ContainerCommand> &c) { EXPECT_EQ(c[0].length, 512u); }},
    {"configure_memory", "{\"command\":\"configure-memory\",\"memory_id\":\"0x10000\",\"data_words\":[\"0xFCF90002\"]}",
     true, "",
     [](const std::vector<ContainerCommand> &c) {
         // This command needs no start address, unlike write-memory and erase-region.
         EXPECT_EQ(c[0].type, CONTAINER_CMD_CONFIGURE_MEMORY);
         EXPECT_EQ(c[0].memoryId, 0x10000u);
         EXPECT_EQ(c[0].words, (std::vector<uint32_t>{0xFCF90002u}));
     }},
    {"configure_memory_without_memory_id", "{\"command\":\"configure-memory\",\"data_words\":[1]}", true,
     "Memory Id is unknown for configure-memory in Command Sequence[0]\n",
     [](const std::vector<ContainerCommand> &c) { EXPECT_FALSE(c[0].hasMemoryId); }},
    {"erase_region", "{\"command\":\"erase-region\",\"memory_id\":65536,\"start_addr\":\"0x80000000\",\"size\":4096}",
     true, "",
     [](const std::vector<ContainerCommand> &c) {
         EXPECT_EQ(c[0].type, CONTAINER_CMD_ERASE_REGION);
         EXPECT_EQ(c[0].startAddress, 0x80000000u);
         // For an erase the same field holds the "size" key, here 4096, rather than a length
         // worked out from words.
         EXPECT_EQ(c[0].length, 4096u);
         EXPECT_EQ(c[0].option, 0u);
     }},
    {"erase_region_without_memory_id", "{\"command\":\"erase-region\",\"memory_id\":\"?\",\"start_addr\":0,\"size\":1}",
     true, "Memory Id is unknown for Erase-Region in Command Sequence[0]\n",
     [](const std::vector<ContainerCommand> &c) { EXPECT_FALSE(c[0].hasMemoryId); }},
    {"reset_default_and_extra", "{\"command\":\"reset\"},{\"command\":\"reset\",\"extra\":\"0xFF\"}", true, "",
     [](const std::vector<ContainerCommand> &c) {
         ASSERT_EQ(c.size(), 2u);
         EXPECT_EQ(c[0].type, CONTAINER_CMD_RESET);
         // "extra" may be left out and then counts as 0.
         EXPECT_EQ(c[0].option, 0u);
         // The largest option that fits into its 8 bits.
         EXPECT_EQ(c[1].option, 0xFFu);
     }},
    {"command_missing", "{\"memory_id\":0}", false,
     "Command was not detected in sequence [0]\nInvalid Command Sequence", nullptr},
    {"command_unsupported", "{\"command\":\"reset\"},{\"command\":\"jump\"}", false,
     "Unsupported command jump in Command Sequence[1]Invalid Command Sequence", nullptr},
    {"command_case_matters", "{\"command\":\"Reset\"}", false,
     "Unsupported command Reset in Command Sequence[0]Invalid Command Sequence", nullptr},
    {"write_memory_without_memory_id", "{\"command\":\"write-memory\",\"start_addr\":0,\"data_words\":[1]}", false,
     "Memory Id is unknown for write-memory in Command Sequence[0]\nInvalid Command Sequence", nullptr},
    {"write_memory_without_start", "{\"command\":\"write-memory\",\"memory_id\":0,\"data_words\":[1]}", false,
     "Start Address is unknown for write-memory in Command Sequence[0]\nInvalid Command Sequence", nullptr},
    {"write_memory_without_data", "{\"command\":\"write-memory\",\"memory_id\":0,\"start_addr\":0,\"file_path\":1}",
     false, "No date were provided for the write-memory command in Command Sequence[0]\nInvalid Command Sequence",
     nullptr},
    {"data_words_bad_element",
     "{\"command\":\"write-memory\",\"memory_id\":0,\"start_addr\":0,\"data_words\":[1,\"two\",3]}", false,
     "Invalid content was detected in data words[1]\nInvalid Command Sequence", nullptr},
    {"data_words_129", "{\"command\":\"write-memory\",\"memory_id\":0,\"start_addr\":0,\"data_words\":" + words(129) +
                           "}",
     false, "Data words exceed 128 words in Command Sequence[0], current count: 129\nInvalid Command Sequence",
     nullptr},
    {"data_words_empty", "{\"command\":\"configure-memory\",\"memory_id\":0,\"data_words\":[]}", false,
     "Data words must be a non-empty array in Command Sequence[0]\nInvalid Command Sequence", nullptr},
    {"configure_memory_without_words", "{\"command\":\"configure-memory\",\"memory_id\":0}", false,
     "Data words were missing for configure-memory in Command Sequence[0]\nInvalid Command Sequence", nullptr},
    {"erase_region_without_start", "{\"command\":\"erase-region\",\"memory_id\":0,\"size\":1}", false,
     "Start Address is unknown for erase-region in Command Sequence[0]\nInvalid Command Sequence", nullptr},
    {"erase_region_without_size", "{\"command\":\"erase-region\",\"memory_id\":0,\"start_addr\":0}", false,
     "Size/Length was missing for Erase-Region in Command Sequence[0]\nInvalid Command Sequence", nullptr},
    {"reset_extra_invalid", "{\"command\":\"reset\",\"extra\":\"soft\"}", false,
     "Extra option is unknown in Command Sequence[0]\nInvalid Command Sequence", nullptr},
    {"reset_extra_past_8_bits", "{\"command\":\"reset\",\"extra\":256}", false,
     "Extra option 0x100 exceeds 8 bits in Command Sequence[0]\nInvalid Command Sequence", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Descriptor, CommandSequence, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase> &info) { return std::string(info.param.name); });

}  // namespace
