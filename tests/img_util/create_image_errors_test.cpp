// create_image end to end: bad input. Each case fails with its message and
// exit status 1, and leaves the folder as it was: no new file, and an
// existing output untouched.
#include "create_image.h"
#include "create_image_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace citest;
using imgtest::TempDir;

namespace {

// Adds the quotes but escapes nothing, so the text must not contain quotes or backslashes itself.
std::string quoted(const std::string &text) { return "\"" + text + "\""; }

// Four P-256 SRKs with the first one replaced.
std::string rootsWithFirst(const std::string &first)
{
    // The first entry is the one each case spoils. The other three are intact certificates, so a
    // failure can be traced to the first.
    std::string list = quoted(first);
    for (int i = 2; i <= 4; ++i) list += "," + quoted(certPath("srk" + std::to_string(i) + "_p256_ca"));
    return "[" + list + "]";
}

std::string signedImage(const std::string &roots)
{
    return R"({"boot_image":{"header":{"signature_type":"ecdsa_p256"},
        "firmware_info":[{"binary_path":"app.bin","hash_type":"sha256"}],
        "signing_info":{"root_key_list":)" +
           roots + R"(}},"output_path":"out.bin"})";
}

// A certificate and a key placed as the builder looks for them: crts/ and
// keys/ in the test folder.
std::string placeCertificate(const TempDir &dir, const std::string &certName, const std::string &keyName,
                             const std::string &passPhrase)
{
    ::mkdir(dir.file("crts").c_str(), 0700);
    ::mkdir(dir.file("keys").c_str(), 0700);
    // The copy is named after certName, and the key below takes the same stem, which is how the
    // two are paired.
    const std::string cert = dir.file("crts/" + certName + "_crt.pem");
    imgtest::writeBytes(cert, imgtest::readBytes(certPath(certName)));
    // The key's content comes from keyName but is stored under certName. Passing two different
    // names yields a certificate whose key belongs to another one.
    imgtest::writeBytes(dir.file("keys/" + certName + "_key.pem"),
                        imgtest::readBytes(keyDir() + "/keys/" + keyName + "_key.pem"));
    // An empty pass phrase means no key_pass.txt at all, which is different from a file with
    // nothing in it.
    if (!passPhrase.empty()) {
        imgtest::writeBytes(dir.file("keys/key_pass.txt"), Bytes(passPhrase.begin(), passPhrase.end()));
    }
    return cert;
}

// Each entry carries 128 words, or 512 bytes. Eight entries hold 8 * 512 = 4096 bytes of words,
// which alone would just fit into 4 KB; the 4144 in the expected message is 48 bytes more than the
// words.
std::string deviceConfigOf(int entries)
{
    std::string words;
    // The words are the numbers 0 to 127. The comma goes in front of every item but the first, so
    // the list has no trailing comma, which JSON forbids.
    for (int i = 0; i < 128; ++i) words += std::string(i ? "," : "") + std::to_string(i);
    std::string list;
    for (int i = 0; i < entries; ++i) {
        list += std::string(i ? "," : "") + R"({"config_type":"sdram_option","config_words":[)" + words + "]}";
    }
    return R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":"app.bin"}],"device_config":[)" + list +
           R"(]},"output_path":"out.bin"})";
}

// setup runs after app.bin and any old out.bin are in place and before the folder is listed, so
// whatever it creates counts as part of the original folder.
struct ErrorCase {
    const char *name;
    // Prepares the folder and returns the descriptor text.
    std::function<std::string(const TempDir &)> setup;
    // Searched for anywhere in the output, so it may be just a part of what the tool prints.
    const char *message;
    bool existingOutput;  // an older out.bin must survive the failed run
};

class CreateImageErrors : public ::testing::TestWithParam<ErrorCase> {};

// Compares the folder before and after a failed run. The descriptors use relative names, which
// work because the tool is started with the test folder as its working directory.
TEST_P(CreateImageErrors, FailsWithItsMessageAndLeavesNoOutput)
{
    const ErrorCase &tc = GetParam();
    TempDir dir;
    imgtest::writeBytes(dir.file("app.bin"), imgtest::patternBytes(0x100, 3));
    const Bytes old{'o', 'l', 'd'};
    if (tc.existingOutput) imgtest::writeBytes(dir.file("out.bin"), old);
    const std::string json = tc.setup(dir);
    imgtest::writeBytes(dir.file("image.json"), Bytes(json.begin(), json.end()));
    // Taken only once image.json and the files from setup exist; listed any earlier, the test's
    // own files would look like leftovers of the tool.
    const std::vector<std::string> before = dir.entries();

    const auto run = imgtest::runTool({"--", "create_image", "image.json"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(tc.message), std::string::npos) << run.out;
    // Compares names only: it catches a new output or a forgotten temporary file. The content of
    // an existing output is checked separately below.
    EXPECT_EQ(dir.entries(), before);
    if (tc.existingOutput) {
        EXPECT_EQ(imgtest::readBytes(dir.file("out.bin")), old);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, CreateImageErrors,
    ::testing::Values(
        ErrorCase{"JsonSyntax", [](const TempDir &) { return std::string(R"({"boot_image": [)"); },
                  "Error before :[", false},
        ErrorCase{"MissingFirmware",
                  [](const TempDir &) {
                      // An older out.bin is present here, so a builder that opened its output
                      // before reading its inputs would be caught.
                      return std::string(R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":"absent.bin"}]},
                          "output_path":"out.bin"})");
                  },
                  "Cannot open absent.bin", true},
        ErrorCase{"MissingRootCertificate",
                  [](const TempDir &dir) { return signedImage(rootsWithFirst(dir.file("absent_crt.pem"))); },
                  "Failed to read certificate data from", false},
        ErrorCase{"WrongPassPhrase",
                  [](const TempDir &dir) {
                      // Certificate and key belong together here, so the pass phrase is the only
                      // thing that can fail.
                      return signedImage(rootsWithFirst(placeCertificate(dir, "enc_p256_ca", "enc_p256_ca", "wrong\n")));
                  },
                  "Cannot load the private key", true},
        ErrorCase{"KeyNotOfItsCertificate",
                  [](const TempDir &dir) {
                      // The certificate of SRK 1 is paired with the key of SRK 2. Both files are
                      // valid on their own, so just the comparison between them can reject the
                      // pair.
                      return signedImage(rootsWithFirst(placeCertificate(dir, "srk1_p256_ca", "srk2_p256_ca", "")));
                  },
                  "does not belong to the certificate", false},
        ErrorCase{"FirmwareInsideHeadArea",
                  [](const TempDir &) {
                      // In these overlap messages "expected" is the position the descriptor asks
                      // for and "actual" the first free one. The head area ends at 0x90 (144), and
                      // 0x80 lies inside it.
                      return std::string(R"({"boot_image":{"header":{},"firmware_info":[
                          {"offset":"0x80","binary_path":"app.bin"}]},"output_path":"out.bin"})");
                  },
                  "Firmware region in the image was overlapped, expected:0x00000080, actual:0x00000090\n", true},
        ErrorCase{"FirmwaresOverlap",
                  [](const TempDir &) {
                      // app.bin is 0x100 bytes long, so the first firmware occupies 0x200 to 0x2FF
                      // and the next free position is 0x300. The second one asks for 0x280.
                      return std::string(R"({"boot_image":{"header":{},"firmware_info":[
                          {"offset":"0x200","binary_path":"app.bin"},{"offset":"0x280","binary_path":"app.bin"}]},
                          "output_path":"out.bin"})");
                  },
                  "Firmware region in the image was overlapped, expected:0x00000280, actual:0x00000300\n", false},
        ErrorCase{"HeaderBehindFlashConfiguration",
                  [](const TempDir &) {
                      // The header gives no offset and therefore starts at 0, but the flash
                      // configuration in front of it reaches up to 0x414.
                      return std::string(R"({"flash_cfg":{"cfg_option":["0xfcf90001"]},"boot_image":{"header":{},
                          "firmware_info":[{"binary_path":"app.bin"}]},"output_path":"out.bin"})");
                  },
                  "Image Header region in the image was overlapped, expected:0x00000000, actual:0x00000414\n", false},
        ErrorCase{"OversizeDeviceConfiguration", [](const TempDir &) { return deviceConfigOf(8); },
                  "the configuration data exceeds allow 4KB space, current size is 4144\n", true},
        ErrorCase{"EncryptedWithoutHash",
                  [](const TempDir &) {
                      // Without a hash type there is no digest, and the digest supplies the IV of
                      // the firmware encryption. The expected text also pins the general failure
                      // line that follows the specific one.
                      return std::string(R"({"boot_image":{"header":{},"firmware_info":[
                          {"binary_path":"app.bin","is_encrypted":true}],
                          "fwblob_info":{"kek_bits":128,"kek_index":0,"blob_location":"0x1000"}},
                          "output_path":"out.bin"})");
                  },
                  "FW[0] is encrypted, which needs a hash type (sha256 or sm3)\nFailed to prepare an image\n", false},
        ErrorCase{"ParserMessageWithoutLineEnd",
                  [](const TempDir &) {
                      // The first message ends without a line break, so the next one runs straight
                      // on. The joined text is what the tool prints, and adding a line end would
                      // fail this case.
                      return std::string(R"({"boot_image":{"header":{"srk_index":"x"},
                          "firmware_info":[{"binary_path":"app.bin"}]},"output_path":"out.bin"})");
                  },
                  "SRK Index is invalidParsing image.json failed\n", true},
        ErrorCase{"UnsignedImageWithBlobInSignatureBlock",
                  [](const TempDir &) {
                      // Neither a signature type nor a blob location is given. The image is then
                      // unsigned while the blob defaults to the signature block, and the two
                      // contradict each other.
                      return std::string(R"({"boot_image":{"header":{},"firmware_info":[
                          {"binary_path":"app.bin","is_encrypted":true,"hash_type":"sha256"}],
                          "fwblob_info":{"kek_bits":128,"kek_index":0}},"output_path":"out.bin"})");
                  },
                  "An unsigned image has no signature block for the FW Blob", false}),
    [](const ::testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });

// Checks three early stops in turn: the descriptor cannot be read, its argument is absent, and its
// content does not parse.
TEST(CreateImageErrorsMessages, MissingDescriptorAndFailedPreparationAreNamed)
{
    TempDir dir;
    auto run = imgtest::runTool({"--", "create_image", "absent.json"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Read absent.json failed\n"), std::string::npos) << run.out;
    EXPECT_TRUE(dir.entries().empty());

    run = imgtest::runTool({"--", "create_image"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Invalid Argument count"), std::string::npos) << run.out;

    // An empty object is valid JSON but describes no image, so it passes the syntax check and
    // fails in the descriptor parser.
    imgtest::writeBytes(dir.file("image.json"), Bytes{'{', '}'});
    run = imgtest::runTool({"--", "create_image", "image.json"}, dir.path());
    EXPECT_EQ(run.status, 1);
    // Compares the whole output, so no other message may appear beside this one.
    EXPECT_EQ(run.out, "Parsing image.json failed\n");
}

// The builder reads a firmware once for its digest and again to encrypt
// and write it: a file changed in between must not give an image whose
// digest and IV belong to other data.
TEST(CreateImageErrorsMessages, FirmwareChangedAfterItsDigestWritesNoImage)
{
    TempDir dir;
    Bytes app = imgtest::patternBytes(5000, 4);
    imgtest::writeBytes(dir.file("app.bin"), app);
    imgtest::writeBytes(dir.file("out.bin"), Bytes{'o', 'l', 'd'});
    // Uses full paths, because the command runs inside the test process, whose working directory
    // is not the test folder.
    const std::string json = R"({"boot_image":{"header":{"offset":"0x100"},"firmware_info":[{"binary_path":")" +
                             dir.file("app.bin") + R"(","hash_type":"sha256","is_encrypted":true}],
        "fwblob_info":{"kek_bits":128,"kek_index":0,"blob_location":"0x0"}},"output_path":")" +
                             dir.file("out.bin") + R"("})";
    imgtest::writeBytes(dir.file("image.json"), Bytes(json.begin(), json.end()));

    // Drives the command class directly instead of the tool, since the file has to change between
    // two of its steps. The steps must run in this order, each working on what the previous one
    // left in the object.
    CreateImage command({"create_image", dir.file("image.json")});
    testing::internal::CaptureStdout();
    ASSERT_TRUE(command.init());
    ASSERT_TRUE(command.readDescriptorFile());
    ASSERT_TRUE(command.parseDescriptor());
    ASSERT_TRUE(command.prepareImage());
    // Flips one bit in the last byte and keeps the size at 5000. A check of the file size would
    // not notice it, and the difference shows only once the data has been read to its end, when
    // writing is already under way.
    app[4999] ^= 1;
    imgtest::writeBytes(dir.file("app.bin"), app);
    EXPECT_FALSE(command.writeImage());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(dir.file("app.bin") + " changed while the image was being built\n"), std::string::npos) << out;
    EXPECT_EQ(imgtest::readBytes(dir.file("out.bin")), (Bytes{'o', 'l', 'd'}));
    // The old output survives, and no partly written file stays beside it.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"app.bin", "image.json", "out.bin"}));
}

}  // namespace
