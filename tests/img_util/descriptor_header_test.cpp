// Boot header keys of the image descriptor and the number readers behind them.
#include "descriptor_test_support.h"

#include <functional>

using desctest::app;
using desctest::bootImage;
using desctest::parse;

namespace {

// A valid signing section with the required four root keys. It is a bare member without outer
// braces, since it is inserted among the other "boot_image" members.
const std::string kSigning =
    "\"signing_info\":{\"root_key_list\":[\"k0.pem\",\"k1.pem\",\"k2.pem\",\"k3.pem\"]}";

struct HeaderCase {
    const char *name;
    // Members for the inside of the header object, written without braces, such as "offset":4096.
    std::string headerKeys;
    std::string more;  // further "boot_image" members
    bool ok;
    // Can be non-empty for a row that passes, as in unsigned_ignores_bad_signing_info.
    std::string output;
    // Receives the full descriptor because some keys land outside the header structure, such as
    // the offset and the key paths.
    std::function<void(const ImageDescriptor &)> check;
};

// Parameterised with header rows; there is no shared setup.
class HeaderKeys : public testing::TestWithParam<HeaderCase> {};

// Every row uses the same single default firmware, so a failure can be traced to the header keys
// or to the additional members.
TEST_P(HeaderKeys, AppliedOrReported)
{
    const HeaderCase &c = GetParam();
    const desctest::Parsed r = parse(bootImage(c.headerKeys, app(), c.more));
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.output, c.output);
    if (c.ok && c.check) {
        EXPECT_TRUE(r.d.hasBootHeader);
        c.check(r.d);
    }
}

// Offsets may be numbers or strings, and the string prefix selects the base: "010" is octal and
// gives 8. A fraction is cut, 16.75 to 16, while trailing text, negatives and values past 32 bits
// fail. Versions are masked instead: 0x12345 becomes 0x2345 in 16 bits, and 511 (0x1FF) becomes
// 0xFF in 8. The SRK fields are checked against a range, so index 3 passes and 4 fails, mask 15
// passes and 16 fails. "srk_set" takes names or numbers, but not digits in a string.
const HeaderCase kHeaderCases[] = {
    {"defaults", "", "", true, "",
     [](const ImageDescriptor &d) {
         EXPECT_EQ(d.headerOffset, 0u);
         // Tag and version are filled in even though the header object has no keys.
         EXPECT_EQ(d.header.tag, 0xBF);
         EXPECT_EQ(d.header.version, 0x10);
         EXPECT_EQ(d.header.signature_type, 0);
         EXPECT_EQ(d.outputPath, "out.bin");
     }},
    {"offset_number", "\"offset\":4096", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.headerOffset, 0x1000u); }},
    {"offset_hex_string", "\"offset\":\"0x1000\"", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.headerOffset, 0x1000u); }},
    {"offset_octal_string", "\"offset\":\"010\"", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.headerOffset, 8u); }},
    {"offset_largest_number_exact", "\"offset\":4294967295", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.headerOffset, 0xFFFFFFFFu); }},
    {"offset_above_signed_range_exact", "\"offset\":2147483648", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.headerOffset, 0x80000000u); }},
    {"offset_largest_hex_exact", "\"offset\":\"0xFFFFFFFF\"", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.headerOffset, 0xFFFFFFFFu); }},
    {"offset_fraction_keeps_integer_part", "\"offset\":16.75", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.headerOffset, 16u); }},
    {"offset_past_32_bits", "\"offset\":4294967296", "", false, "Image Header offset is invalid", nullptr},
    {"offset_hex_past_32_bits", "\"offset\":\"0x100000000\"", "", false, "Image Header offset is invalid", nullptr},
    {"offset_negative", "\"offset\":-1", "", false, "Image Header offset is invalid", nullptr},
    {"offset_trailing_text", "\"offset\":\"12k\"", "", false, "Image Header offset is invalid", nullptr},
    {"offset_boolean", "\"offset\":true", "", false, "Image Header offset is invalid", nullptr},
    {"sw_version_low_16_bits", "\"sw_version\":\"0x12345\"", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.header.software_version, 0x2345); }},
    {"sw_version_invalid", "\"sw_version\":\"v1\"", "", false, "Software version is invalid", nullptr},
    {"fuse_version_low_8_bits", "\"fuse_version\":511", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.header.fuse_version, 0xFF); }},
    {"fuse_version_invalid", "\"fuse_version\":null", "", false, "Fuse version is invalid", nullptr},
    {"srk_set_number", "\"srk_set\":1", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.header.srk_set, 1); }},
    {"srk_set_maker_name", "\"srk_set\":\"korvane\"", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.header.srk_set, 1); }},
    {"srk_set_oem_name", "\"srk_set\":\"oem\"", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.header.srk_set, 2); }},
    {"srk_set_digit_string", "\"srk_set\":\"1\"", "", false, "SRK Set String is invalid, valid value: korvane/oem",
     nullptr},
    {"srk_set_out_of_range", "\"srk_set\":3", "", false, "SRK SET is out of range", nullptr},
    {"srk_set_invalid", "\"srk_set\":[1]", "", false, "SRK set is invalid", nullptr},
    {"srk_index", "\"srk_index\":3", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.header.srk_index, 3); }},
    {"srk_index_out_of_range", "\"srk_index\":4", "", false, "SRK index is out of range", nullptr},
    {"srk_index_invalid", "\"srk_index\":\"three\"", "", false, "SRK Index is invalid", nullptr},
    {"srk_revoke_mask", "\"srk_revoke_mask\":15", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.header.srk_revoke_mask, 15); }},
    {"srk_revoke_mask_out_of_range", "\"srk_revoke_mask\":16", "", false, "SRK Revoke Mask is out of range", nullptr},
    {"srk_revoke_mask_invalid", "\"srk_revoke_mask\":{}", "", false, "SRK Revoke Mask is invalid", nullptr},
    {"lifecycle_mask_wins", "\"srk_revoke_mask\":3,\"lifecycle_mask\":5", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.header.srk_revoke_mask, 5); }},
    {"lifecycle_mask_out_of_range", "\"lifecycle_mask\":16", "", false, "SRK_REVOKE_MASK is out of range", nullptr},
    {"lifecycle_mask_invalid", "\"lifecycle_mask\":\"x\"", "", false, "SRK Revoke Mask is invalid", nullptr},
    {"signature_none", "\"signature_type\":\"none\"", "", true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.header.signature_type, 0); }},
    {"signature_ecdsa", "\"signature_type\":\"ecdsa_p256\"", kSigning, true, "",
     [](const ImageDescriptor &d) {
         // Stored codes are 0 for none, 1 for ecdsa_p256 and 4 for sm2.
         EXPECT_EQ(d.header.signature_type, 1);
         // The order of the list is kept, so each path stays at the index it has in the JSON.
         EXPECT_EQ(d.rootKeyPaths, (std::vector<std::string>{"k0.pem", "k1.pem", "k2.pem", "k3.pem"}));
         // The signing key path is optional; leaving it out is not an error even for a signed
         // image.
         EXPECT_EQ(d.signingKeyPath, "");
     }},
    {"signature_sm2", "\"signature_type\":\"sm2\"", kSigning, true, "",
     [](const ImageDescriptor &d) { EXPECT_EQ(d.header.signature_type, 4); }},
    {"signature_unknown", "\"signature_type\":\"rsa\"", "", false, "Unknown signature type: rsa\n", nullptr},
    {"signature_not_a_string", "\"signature_type\":1", "", false, "Signature type is invalid", nullptr},
    {"signed_without_signing_info", "\"signature_type\":\"sm2\"", "", false, "", nullptr},
    {"unsigned_ignores_bad_signing_info", "", "\"signing_info\":{\"root_key_list\":[\"a\"]}", true,
     "Super Root Key must be 4, current key count: 1", [](const ImageDescriptor &d) {
         // One root key is too few and is reported, but the image is unsigned, so the parse
         // succeeds and no path is stored. The same kind of mistake fails a signed image, which
         // the SigningInfo suite covers.
         EXPECT_TRUE(d.rootKeyPaths.empty());
     }},
};

// Names each test after its row, for example Descriptor/HeaderKeys.AppliedOrReported/defaults.
INSTANTIATE_TEST_SUITE_P(Descriptor, HeaderKeys, testing::ValuesIn(kHeaderCases),
                         [](const testing::TestParamInfo<HeaderCase> &info) { return std::string(info.param.name); });

// Has no field for the result because every row of this table is expected to fail.
struct SigningCase {
    const char *name;
    // The object with its braces; the test adds the key name in front of it.
    std::string signingInfo;
    std::string output;
};

// Separate from HeaderKeys since its rows vary the signing section under one fixed signature type.
class SigningInfo : public testing::TestWithParam<SigningCase> {};

// The signature type is set so that a bad signing section counts as an error instead of just being
// reported.
TEST_P(SigningInfo, FailsASignedImage)
{
    const SigningCase &c = GetParam();
    const desctest::Parsed r =
        parse(bootImage("\"signature_type\":\"ecdsa_p256\"", app(), "\"signing_info\":" + c.signingInfo));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.output, c.output);
}

// Exactly four root keys are accepted, so the rows try three and five, and the message gives the
// count that was found. The last two rows have the right number of keys and fail on a value that
// is not a string.
const SigningCase kSigningCases[] = {
    {"no_key_list", "{}", ""},
    {"three_keys", "{\"root_key_list\":[\"a\",\"b\",\"c\"]}", "Super Root Key must be 4, current key count: 3"},
    {"five_keys", "{\"root_key_list\":[\"a\",\"b\",\"c\",\"d\",\"e\"]}",
     "Super Root Key must be 4, current key count: 5"},
    {"key_not_a_string", "{\"root_key_list\":[\"a\",\"b\",3,\"d\"]}", "Invalid super root key path"},
    {"user_key_not_a_string", "{\"root_key_list\":[\"a\",\"b\",\"c\",\"d\"],\"signing_key_path\":5}",
     "Invalid user key path"},
};

// Uses the row name as the last part of the test name, so a failing case can be found in the table
// by searching for it.
INSTANTIATE_TEST_SUITE_P(Descriptor, SigningInfo, testing::ValuesIn(kSigningCases),
                         [](const testing::TestParamInfo<SigningCase> &info) { return std::string(info.param.name); });

// The passing counterpart of the table above: four root keys plus a signing key path.
TEST(DescriptorSigning, UserKeyIsKept)
{
    const desctest::Parsed r = parse(bootImage(
        "\"signature_type\":\"ecdsa_p256\"", app(),
        "\"signing_info\":{\"root_key_list\":[\"a\",\"b\",\"c\",\"d\"],\"signing_key_path\":\"crts/user_crt.pem\"}"));
    // Prints the parser's message on failure and stops, as the descriptor of a failed parse is of
    // no use to the next check.
    ASSERT_TRUE(r.ok) << r.output;
    EXPECT_EQ(r.d.signingKeyPath, "crts/user_crt.pem");
}

// Changes the case of keys at each level: top level, boot image, header and firmware entry. This
// freedom is for keys; a command value such as "Reset" is refused because of its capital letter.
TEST(DescriptorKeys, MatchedWithoutRegardToCase)
{
    const desctest::Parsed r = parse(
        "{\"BOOT_IMAGE\":{\"Header\":{\"SW_Version\":7,\"Srk_Index\":2,\"SIGNATURE_TYPE\":\"none\"},"
        "\"Firmware_Info\":[{\"Binary_Path\":\"a.bin\",\"LOAD_ADDR\":\"0x80003000\",\"Hash_Type\":\"sm3\","
        "\"COMPUTE_CRC\":true}]},\"Output_Path\":\"x.bin\"}");
    ASSERT_TRUE(r.ok) << r.output;
    EXPECT_EQ(r.d.header.software_version, 7);
    EXPECT_EQ(r.d.header.srk_index, 2);
    // Needed before the entry is indexed. It also shows that "Firmware_Info" was recognised as the
    // firmware list.
    ASSERT_EQ(r.d.firmwares.size(), 1u);
    EXPECT_EQ(r.d.firmwares[0].binaryPath, "a.bin");
    EXPECT_EQ(r.d.firmwares[0].loadAddr, 0x80003000u);
    // The value "sm3" is written in lower case here; only its key has mixed case.
    EXPECT_EQ(r.d.firmwares[0].hashType, 4);
    EXPECT_TRUE(r.d.firmwares[0].computeCrc);
    EXPECT_EQ(r.d.outputPath, "x.bin");
}

}  // namespace
