// Inputs the builder cannot size, and outputs that are one of the inputs:
// every command refuses them with a message naming the path, exit status 1,
// and leaves the folder (and the private temporary folder) as it was.
#include "create_image_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace citest;
using imgtest::TempDir;

namespace {

std::string q(const std::string &text) { return "\"" + text + "\""; }

std::string plainImage(const std::string &binary, const std::string &output = "out.bin")
{
    return R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":)" + q(binary) +
           R"(}]},"output_path":)" + q(output) + "}";
}

std::string commandImage(const std::string &dataFile, const std::string &output = "out.bin")
{
    return R"({"boot_image":{"header":{},"firmware_info":[{"fw_type":"command sequence","hash_type":"sha256",
        "command_seq":[{"command":"write-memory","memory_id":"0x10000","start_addr":"0x80000000","file_path":)" +
           q(dataFile) + R"(}]}]},"output_path":)" + q(output) + "}";
}

std::string wakeupImage(const std::string &binary, const std::string &output = "out.bin")
{
    return R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":"app.bin"}],
        "device_config":[{"config_type":"wakeup_check","binary_path":)" +
           q(binary) + R"(,"wakeup_entry":"0x80001000","start_addr":"0x80000000"}]},"output_path":)" + q(output) +
           "}";
}

std::string signedImage(const std::string &firstRoot, const std::string &signingKey = std::string(),
                        const std::string &output = "out.bin")
{
    std::string roots = q(firstRoot);
    for (int i = 2; i <= 4; ++i) roots += "," + q(certPath("srk" + std::to_string(i) + "_p256_ca"));
    std::string signing = R"("root_key_list":[)" + roots + "]";
    if (!signingKey.empty()) signing += R"(,"signing_key_path":)" + q(signingKey);
    return R"({"boot_image":{"header":{"signature_type":"ecdsa_p256"},
        "firmware_info":[{"binary_path":"app.bin","hash_type":"sha256"}],"signing_info":{)" +
           signing + R"(}},"output_path":)" + q(output) + "}";
}

std::string userDataImage(const std::string &binary, const std::string &output = "out.bin")
{
    return R"({"user_data":{"offset":"0x2000","binary_path":)" + q(binary) + R"(},"output_path":)" + q(output) +
           R"(,"exip_image_info":{"kek":"000102030405060708090a0b0c0d0e0f","mem_base_addr":"0x80000000",
           "regions":[["0x80002000","0x400","f0e0d0c0b0a090807060504030201000","0123456789abcdef"]]}})";
}

// A certificate in crts/ whose private key in keys/ is a folder.
std::string certificateWithFolderKey(const TempDir &dir)
{
    ::mkdir(dir.file("crts").c_str(), 0700);
    ::mkdir(dir.file("keys").c_str(), 0700);
    ::mkdir(dir.file("keys/srk1_p256_ca_key.pem").c_str(), 0700);
    const std::string cert = dir.file("crts/srk1_p256_ca_crt.pem");
    imgtest::writeBytes(cert, imgtest::readBytes(certPath("srk1_p256_ca")));
    return cert;
}

struct FolderCase {
    const char *name;
    // Prepares the folder (which holds app.bin and the folder "dir") and
    // returns the descriptor text.
    std::function<std::string(const TempDir &)> descriptor;
    std::vector<std::string> extra;  // arguments behind the descriptor
    const char *refused;             // the path the message names, relative to the folder
};

void PrintTo(const FolderCase &c, std::ostream *os) { *os << c.name; }

class CreateImageFolderInput : public ::testing::TestWithParam<FolderCase> {};

TEST_P(CreateImageFolderInput, IsRefusedByName)
{
    const FolderCase &tc = GetParam();
    TempDir dir;
    TempDir tmp;
    imgtest::writeBytes(dir.file("app.bin"), imgtest::patternBytes(0x100, 3));
    ::mkdir(dir.file("dir").c_str(), 0700);
    ::symlink("dir", dir.file("dir-link").c_str());
    const std::string json = tc.descriptor(dir);
    imgtest::writeBytes(dir.file("image.json"), Bytes(json.begin(), json.end()));
    const std::vector<std::string> before = dir.entries();

    std::vector<std::string> args{"--", "create_image", "image.json"};
    args.insert(args.end(), tc.extra.begin(), tc.extra.end());
    imgtest::RunSetup setup;
    setup.cwd = dir.path();
    setup.tmpDir = tmp.path();
    const auto run = imgtest::runTool(args, setup);

    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(std::string(tc.refused) + " is not a regular file\n"), std::string::npos) << run.out;
    EXPECT_EQ(dir.entries(), before);
    EXPECT_TRUE(tmp.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, CreateImageFolderInput,
    ::testing::Values(
        FolderCase{"Firmware", [](const TempDir &) { return plainImage("dir"); }, {}, "dir"},
        FolderCase{"FirmwareThroughLink", [](const TempDir &) { return plainImage("dir-link"); }, {}, "dir-link"},
        FolderCase{"FirmwareArgument", [](const TempDir &) { return plainImage("@2"); }, {"dir"}, "dir"},
        FolderCase{"CommandDataFile", [](const TempDir &) { return commandImage("dir"); }, {}, "dir"},
        FolderCase{"WakeupBinary", [](const TempDir &) { return wakeupImage("dir"); }, {}, "dir"},
        FolderCase{"WakeupBinaryArgument", [](const TempDir &) { return wakeupImage("@2"); }, {"dir"}, "dir"},
        FolderCase{"RootCertificate", [](const TempDir &) { return signedImage("dir"); }, {}, "dir"},
        FolderCase{"SigningCertificate",
                   [](const TempDir &) { return signedImage(certPath("srk1_p256_ca"), "dir"); }, {}, "dir"},
        FolderCase{"PrivateKey",
                   [](const TempDir &dir) { return signedImage(certificateWithFolderKey(dir)); }, {},
                   "keys/srk1_p256_ca_key.pem"},
        FolderCase{"UserData", [](const TempDir &) { return userDataImage("dir"); }, {}, "dir"}),
    [](const ::testing::TestParamInfo<FolderCase> &info) { return std::string(info.param.name); });

TEST(CreateImageFolderInput, DescriptorThatIsAFolderOrAPipeIsRefused)
{
    TempDir dir;
    ::mkdir(dir.file("dir").c_str(), 0700);
    ::mkfifo(dir.file("fifo").c_str(), 0600);
    imgtest::RunSetup setup;
    setup.cwd = dir.path();
    setup.deadlineSeconds = 30;  // an open that waits for the pipe's writer never ends
    for (const std::string name : {"dir", "fifo"}) {
        const auto run = imgtest::runTool({"--", "create_image", name}, setup);
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_NE(run.out.find(name + " is not a regular file\n"), std::string::npos) << run.out;
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"dir", "fifo"}));
    }
}

// A pipe as a firmware would be read for ever or sized as empty.
TEST(CreateImageFolderInput, FirmwareThatIsAPipeIsRefused)
{
    TempDir dir;
    ::mkfifo(dir.file("fifo").c_str(), 0600);
    const std::string json = plainImage("fifo");
    imgtest::writeBytes(dir.file("image.json"), Bytes(json.begin(), json.end()));
    imgtest::RunSetup setup;
    setup.cwd = dir.path();
    setup.deadlineSeconds = 30;
    const auto run = imgtest::runTool({"--", "create_image", "image.json"}, setup);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("fifo is not a regular file\n"), std::string::npos) << run.out;
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"fifo", "image.json"}));
}

std::vector<std::string> splitAtComma(const std::string &text)
{
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1) {
        pieces.push_back(text.substr(from, comma - from));
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

struct CommandFolderCase {
    const char *name;
    std::vector<std::string> args;  // "DIR" is the folder, "IN" a readable file, "OUT" the output
};

void PrintTo(const CommandFolderCase &c, std::ostream *os) { *os << c.name; }

class OtherCommandsFolderInput : public ::testing::TestWithParam<CommandFolderCase> {};

TEST_P(OtherCommandsFolderInput, IsRefusedByName)
{
    TempDir dir;
    ::mkdir(dir.file("dir").c_str(), 0700);
    Bytes image(0x2000, 0);
    image[0] = 0xBF;
    imgtest::writeBytes(dir.file("in.bin"), image);
    std::vector<std::string> args{"--"};
    for (const std::string &a : GetParam().args) {
        std::string arg;
        for (const std::string &piece : splitAtComma(a)) {
            arg += (arg.empty() ? "" : ",") + (piece == "DIR" ? dir.file("dir") : piece == "IN" ? dir.file("in.bin")
                                               : piece == "OUT" ? dir.file("out.bin") : piece);
        }
        args.push_back(arg);
    }
    const auto run = imgtest::runTool(args, dir.path());
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(dir.file("dir") + " is not a regular file\n"), std::string::npos) << run.out;
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"dir", "in.bin"}));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OtherCommandsFolderInput,
    ::testing::Values(CommandFolderCase{"GenImage", {"gen_image", "DIR", "OUT", "0x90", "0", "0"}},
                      CommandFolderCase{"GenImageSecondFirmware", {"gen_image", "IN,DIR", "OUT", "0x90", "0", "0"}},
                      CommandFolderCase{"Bin2Hex", {"bin2hex", "DIR", "OUT"}},
                      CommandFolderCase{"GenExipImage",
                                        {"gen_exip_image", "DIR", "OUT", "0x80000000",
                                         "000102030405060708090a0b0c0d0e0f", "[0x80001000,0x400]"}}),
    [](const ::testing::TestParamInfo<CommandFolderCase> &info) { return std::string(info.param.name); });

struct SameFileCase {
    const char *name;
    // Prepares the folder (app.bin, data.bin and user.bin exist) and returns
    // the descriptor text; the output is "out.bin" unless the case says.
    std::function<std::string(const TempDir &)> descriptor;
    const char *output;
};

void PrintTo(const SameFileCase &c, std::ostream *os) { *os << c.name; }

class CreateImageSameFile : public ::testing::TestWithParam<SameFileCase> {};

TEST_P(CreateImageSameFile, OutputThatIsAnInputIsRefusedBeforeWriting)
{
    const SameFileCase &tc = GetParam();
    TempDir dir;
    const Bytes app = imgtest::patternBytes(0x100, 3);
    const Bytes data = imgtest::patternBytes(0x40, 4);
    const Bytes user = imgtest::patternBytes(0x800, 5);
    imgtest::writeBytes(dir.file("app.bin"), app);
    imgtest::writeBytes(dir.file("data.bin"), data);
    imgtest::writeBytes(dir.file("user.bin"), user);
    const std::string json = tc.descriptor(dir);
    imgtest::writeBytes(dir.file("image.json"), Bytes(json.begin(), json.end()));
    const std::vector<std::string> before = dir.entries();

    const auto run = imgtest::runTool({"--", "create_image", "image.json"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(std::string("Refusing to write ") + tc.output + ": it is the input file\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Handling FW"), std::string::npos) << run.out;
    EXPECT_EQ(dir.entries(), before);
    EXPECT_EQ(imgtest::readBytes(dir.file("app.bin")), app);
    EXPECT_EQ(imgtest::readBytes(dir.file("data.bin")), data);
    EXPECT_EQ(imgtest::readBytes(dir.file("user.bin")), user);
    EXPECT_EQ(imgtest::readText(dir.file("image.json")), json);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CreateImageSameFile,
    ::testing::Values(
        SameFileCase{"FirmwareByName", [](const TempDir &) { return plainImage("app.bin", "app.bin"); }, "app.bin"},
        SameFileCase{"FirmwareByOtherSpelling", [](const TempDir &) { return plainImage("app.bin", "./app.bin"); },
                     "./app.bin"},
        SameFileCase{"FirmwareBySymbolicLink",
                     [](const TempDir &dir) {
                         ::symlink("app.bin", dir.file("link.bin").c_str());
                         return plainImage("app.bin", "link.bin");
                     },
                     "link.bin"},
        SameFileCase{"FirmwareByHardLink",
                     [](const TempDir &dir) {
                         ::link(dir.file("app.bin").c_str(), dir.file("hard.bin").c_str());
                         return plainImage("app.bin", "hard.bin");
                     },
                     "hard.bin"},
        SameFileCase{"Descriptor", [](const TempDir &) { return plainImage("app.bin", "image.json"); }, "image.json"},
        SameFileCase{"CommandDataFileByHardLink",
                     [](const TempDir &dir) {
                         ::link(dir.file("data.bin").c_str(), dir.file("hard.bin").c_str());
                         return commandImage("data.bin", "hard.bin");
                     },
                     "hard.bin"},
        SameFileCase{"WakeupBinaryBySymbolicLink",
                     [](const TempDir &dir) {
                         ::symlink(dir.file("data.bin").c_str(), dir.file("link.bin").c_str());
                         return wakeupImage("data.bin", "link.bin");
                     },
                     "link.bin"},
        SameFileCase{"RootCertificate",
                     [](const TempDir &dir) {
                         imgtest::writeBytes(dir.file("root.pem"), imgtest::readBytes(certPath("srk1_p256_ca")));
                         return signedImage("root.pem", std::string(), "root.pem");
                     },
                     "root.pem"},
        SameFileCase{"UserData", [](const TempDir &) { return userDataImage("user.bin", "user.bin"); }, "user.bin"}),
    [](const ::testing::TestParamInfo<SameFileCase> &info) { return std::string(info.param.name); });

}  // namespace
