// Inputs the builder cannot size (a folder, a FIFO, a device), inputs larger
// than it reads whole, and outputs that are one of the inputs: every command
// refuses them with a message naming the path, exit status 1, and leaves the
// folder (and the private temporary folder) as it was.
#include "create_image_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>

using namespace citest;
using imgtest::TempDir;

namespace {

// Adds the quotes and escapes nothing, so the text must not contain a quote or a backslash.
std::string q(const std::string &text) { return "\"" + text + "\""; }

// The smallest descriptor: one firmware, an empty header and an output. Relative names are
// resolved in the folder the command is run from.
std::string plainImage(const std::string &binary, const std::string &output = "out.bin")
{
    return R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":)" + q(binary) +
           R"(}]},"output_path":)" + q(output) + "}";
}

// Reaches the file through file_path of a write-memory command instead of through a firmware
// entry, so the data file is the only input besides the descriptor.
std::string commandImage(const std::string &dataFile, const std::string &output = "out.bin")
{
    return R"({"boot_image":{"header":{},"firmware_info":[{"fw_type":"command sequence","hash_type":"sha256",
        "command_seq":[{"command":"write-memory","memory_id":"0x10000","start_addr":"0x80000000","file_path":)" +
           q(dataFile) + R"(}]}]},"output_path":)" + q(output) + "}";
}

// The firmware is the ordinary app.bin, so a refusal can only be about the wakeup binary.
std::string wakeupImage(const std::string &binary, const std::string &output = "out.bin")
{
    return R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":"app.bin"}],
        "device_config":[{"config_type":"wakeup_check","binary_path":)" +
           q(binary) + R"(,"wakeup_entry":"0x80001000","start_addr":"0x80000000"}]},"output_path":)" + q(output) +
           "}";
}

// Lists four root certificates: the given one first, then three from the test certificates. With
// an empty signingKey the signing_key_path member is left out, and the key looked for is the one
// belonging to the first root. The PrivateKey and KeyPassFile cases use this to lead the builder
// to a file in keys/.
std::string signedImage(const std::string &firstRoot, const std::string &signingKey = std::string(),
                        const std::string &output = "out.bin")
{
    std::string roots = q(firstRoot);
    // Appends srk2_p256_ca to srk4_p256_ca, so that only the first entry of the list differs
    // between cases.
    for (int i = 2; i <= 4; ++i) roots += "," + q(certPath("srk" + std::to_string(i) + "_p256_ca"));
    std::string signing = R"("root_key_list":[)" + roots + "]";
    if (!signingKey.empty()) signing += R"(,"signing_key_path":)" + q(signingKey);
    return R"({"boot_image":{"header":{"signature_type":"ecdsa_p256"},
        "firmware_info":[{"binary_path":"app.bin","hash_type":"sha256"}],"signing_info":{)" +
           signing + R"(}},"output_path":)" + q(output) + "}";
}

// Has user data and no boot image. The data lies at 0x80000000 + 0x2000 = 0x80002000, which is
// where the region starts, so the descriptor is consistent and the input file is the only thing to
// object to.
std::string userDataImage(const std::string &binary, const std::string &output = "out.bin")
{
    return R"({"user_data":{"offset":"0x2000","binary_path":)" + q(binary) + R"(},"output_path":)" + q(output) +
           R"(,"exip_image_info":{"kek":"000102030405060708090a0b0c0d0e0f","mem_base_addr":"0x80000000",
           "regions":[["0x80002000","0x400","f0e0d0c0b0a090807060504030201000","0123456789abcdef"]]}})";
}

// A certificate placed in crts/ as the builder looks for its key in keys/
// (the key itself is left to the caller); returns the certificate's path.
std::string placeCertificate(const TempDir &dir, const std::string &name)
{
    ::mkdir(dir.file("crts").c_str(), 0700);
    ::mkdir(dir.file("keys").c_str(), 0700);
    // The name pattern matters: the builder goes from crts/NAME_crt.pem to keys/NAME_key.pem, the
    // path at which the PrivateKey cases put their file.
    const std::string cert = dir.file("crts/" + name + "_crt.pem");
    imgtest::writeBytes(cert, imgtest::readBytes(certPath(name)));
    return cert;
}

// A certificate whose encrypted key lies beside it in keys/, so that its
// pass phrase is read from keys/key_pass.txt.
std::string certificateWithEncryptedKey(const TempDir &dir)
{
    // keys/key_pass.txt is not created here. The caller puts a special or an oversized file there,
    // and the key has to be a real encrypted one, or the builder would have no reason to open the
    // pass phrase file.
    const std::string cert = placeCertificate(dir, "enc_p256_ca");
    imgtest::writeBytes(dir.file("keys/enc_p256_ca_key.pem"), imgtest::readBytes(keyDir() + "/keys/enc_p256_ca_key.pem"));
    return cert;
}

// Three ways to be no regular file: a folder has no bytes to read, opening a FIFO for reading
// blocks until a writer comes, and /dev/zero never reaches an end.
enum class ESpecial { Folder, Fifo, Device };

// Used in test names and, for the descriptor test, as file names, so the texts have to be distinct
// and made of letters only.
const char *specialName(ESpecial kind)
{
    // Without a default branch a compiler can warn when a new kind is not handled; the return
    // behind the switch covers values outside the enumeration.
    switch (kind) {
    case ESpecial::Folder: return "Folder";
    case ESpecial::Fifo: return "Fifo";
    case ESpecial::Device: return "LinkToDevZero";
    }
    return "";
}

// Puts a folder, a FIFO nobody writes or a link to /dev/zero at path.
void makeSpecial(ESpecial kind, const std::string &path)
{
    // ASSERT returns from this function only, which is why it returns void; the calling test
    // carries on after a failure. The path must not exist yet and its parent folder must, since
    // all three calls fail otherwise.
    switch (kind) {
    case ESpecial::Folder: ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path; break;
    case ESpecial::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; break;
    case ESpecial::Device: ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0) << path; break;
    }
}

struct SpecialCase {
    const char *name;
    // Prepares the folder (which holds app.bin, and the special file at
    // `special`) and returns the descriptor text.
    std::function<std::string(const TempDir &)> descriptor;
    // A descriptor refers to these by position, counting the command as 0 and the descriptor as 1,
    // so "@2" means the first entry here.
    std::vector<std::string> extra;  // arguments behind the descriptor
    const char *special;             // where the special file is put, relative to the folder
    // Differs from special when the file is reached through a link: the message names the path as
    // the descriptor gives it, not what the link leads to.
    const char *refused;             // the path the message names (its end)
};

void PrintTo(ESpecial kind, std::ostream *os) { *os << specialName(kind); }
void PrintTo(const SpecialCase &c, std::ostream *os) { *os << c.name; }

// Combine pairs every kind with every case, so a new way to reach an input is tested with a
// folder, a FIFO and a device by adding one entry.
class CreateImageSpecialInput : public ::testing::TestWithParam<std::tuple<ESpecial, SpecialCase>> {};

// Each is refused by its name at once, however it is reached: a FIFO is
// never waited on and /dev/zero never read.
TEST_P(CreateImageSpecialInput, IsRefusedByName)
{
    const ESpecial kind = std::get<0>(GetParam());
    const SpecialCase &tc = std::get<1>(GetParam());
    TempDir dir;
    TempDir tmp;
    imgtest::writeBytes(dir.file("app.bin"), imgtest::patternBytes(0x100, 3));
    // Has to come before makeSpecial: some cases create the keys/ folder here, and the special
    // file could not be placed in it otherwise.
    const std::string json = tc.descriptor(dir);
    makeSpecial(kind, dir.file(tc.special));
    imgtest::writeBytes(dir.file("image.json"), Bytes(json.begin(), json.end()));
    const std::vector<std::string> before = dir.entries();

    std::vector<std::string> args{"--", "create_image", "image.json"};
    args.insert(args.end(), tc.extra.begin(), tc.extra.end());
    imgtest::RunSetup setup;
    setup.cwd = dir.path();
    // A folder of its own for temporary files, so that anything left behind shows up in the last
    // check and does not mix with the inputs.
    setup.tmpDir = tmp.path();
    setup.deadlineSeconds = 30;  // an open that waits for the FIFO's writer never ends
    const auto run = imgtest::runTool(args, setup);

    EXPECT_EQ(run.status, 1) << run.out << run.err;
    // Only the end of the path is compared, so the command may print a longer one, such as the
    // absolute path of a key found from its certificate.
    EXPECT_NE(run.out.find(std::string(tc.refused) + " is not a regular file\n"), std::string::npos) << run.out;
    EXPECT_EQ(dir.entries(), before);
    EXPECT_TRUE(tmp.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, CreateImageSpecialInput,
    ::testing::Combine(
        ::testing::Values(ESpecial::Folder, ESpecial::Fifo, ESpecial::Device),
        ::testing::Values(
            SpecialCase{"Firmware", [](const TempDir &) { return plainImage("special"); }, {}, "special", "special"},
            SpecialCase{"FirmwareThroughLink",
                        [](const TempDir &dir) {
                            ::symlink("special", dir.file("link").c_str());
                            // The link dangles until makeSpecial creates its target. For the
                            // device it then leads through a second link to /dev/zero, and the
                            // message still has to say "link".
                            return plainImage("link");
                        },
                        {}, "special", "link"},
            SpecialCase{"FirmwareArgument", [](const TempDir &) { return plainImage("@2"); }, {"special"}, "special",
                        "special"},
            SpecialCase{"CommandDataFile", [](const TempDir &) { return commandImage("special"); }, {}, "special",
                        "special"},
            SpecialCase{"WakeupBinary", [](const TempDir &) { return wakeupImage("special"); }, {}, "special",
                        "special"},
            SpecialCase{"WakeupBinaryArgument", [](const TempDir &) { return wakeupImage("@2"); }, {"special"},
                        "special", "special"},
            SpecialCase{"RootCertificate", [](const TempDir &) { return signedImage("special"); }, {}, "special",
                        "special"},
            SpecialCase{"SigningCertificate",
                        [](const TempDir &) { return signedImage(certPath("srk1_p256_ca"), "special"); }, {}, "special",
                        "special"},
            SpecialCase{"PrivateKey",
                        [](const TempDir &dir) { return signedImage(placeCertificate(dir, "srk1_p256_ca")); }, {},
                        "keys/srk1_p256_ca_key.pem", "keys/srk1_p256_ca_key.pem"},
            SpecialCase{"KeyPassFile",
                        [](const TempDir &dir) { return signedImage(certificateWithEncryptedKey(dir)); }, {},
                        "keys/key_pass.txt", "keys/key_pass.txt"},
            SpecialCase{"UserData", [](const TempDir &) { return userDataImage("special"); }, {}, "special",
                        "special"})),
    [](const ::testing::TestParamInfo<std::tuple<ESpecial, SpecialCase>> &info) {
        // Gives names such as Folder_Firmware. They must be unique within the suite, which holds
        // because kinds and case names are.
        return std::string(specialName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
    });

// The descriptor is itself the special file here, so there is no text to build and the table above
// does not apply. As a plain TEST it belongs to a suite without the EveryKind prefix and does not
// clash with the parameterized one.
TEST(CreateImageSpecialInput, DescriptorThatIsNoRegularFileIsRefused)
{
    TempDir dir;
    imgtest::RunSetup setup;
    setup.cwd = dir.path();
    setup.deadlineSeconds = 30;
    // The special files pile up in one folder. Their names differ, so each can be created, and the
    // listing is taken anew in every round.
    for (const ESpecial kind : {ESpecial::Folder, ESpecial::Fifo, ESpecial::Device}) {
        const std::string name = specialName(kind);
        makeSpecial(kind, dir.file(name));
        const std::vector<std::string> before = dir.entries();
        const auto run = imgtest::runTool({"--", "create_image", name}, setup);
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_NE(run.out.find(name + " is not a regular file\n"), std::string::npos) << run.out;
        EXPECT_EQ(dir.entries(), before);
    }
}

struct OversizedCase {
    const char *name;
    // Prepares the folder (which holds app.bin) and returns the descriptor text.
    std::function<std::string(const TempDir &)> descriptor;
    // May be a file the descriptor function has already written or one that does not exist yet;
    // the test handles both.
    const char *enlarged;  // the file made larger than its bound, relative to the folder
    // The largest size still accepted. The test makes the file one byte larger, the smallest size
    // that has to be refused.
    unsigned long long bound;
};

void PrintTo(const OversizedCase &c, std::ostream *os) { *os << c.name; }

class CreateImageOversizedInput : public ::testing::TestWithParam<OversizedCase> {};

// Inputs read whole into memory are refused by their size, unread, with the
// size and the bound. The files are sparse: they cost no disk.
TEST_P(CreateImageOversizedInput, IsRefusedWithItsSize)
{
    const OversizedCase &tc = GetParam();
    TempDir dir;
    TempDir tmp;
    imgtest::writeBytes(dir.file("app.bin"), imgtest::patternBytes(0x100, 3));
    // Runs first because it may create the folder in which the enlarged file goes.
    const std::string json = tc.descriptor(dir);
    imgtest::writeBytes(dir.file("image.json"), Bytes(json.begin(), json.end()));
    const std::string enlarged = dir.file(tc.enlarged);
    // Creates the file only when it is absent, since truncate needs an existing one. A descriptor
    // or pass phrase file already there keeps its content and is extended behind it with zero
    // bytes.
    if (::access(enlarged.c_str(), F_OK) != 0) imgtest::writeBytes(enlarged, Bytes{'x'});
    const unsigned long long size = tc.bound + 1;
    ASSERT_EQ(::truncate(enlarged.c_str(), static_cast<off_t>(size)), 0) << enlarged;
    const std::vector<std::string> before = dir.entries();

    imgtest::RunSetup setup;
    setup.cwd = dir.path();
    setup.tmpDir = tmp.path();
    setup.deadlineSeconds = 60;
    const auto run = imgtest::runTool({"--", "create_image", "image.json"}, setup);

    EXPECT_EQ(run.status, 1) << run.out << run.err;
    // Both numbers have to be exact. For the descriptor, 16 << 20 is 16777216, so the text reads
    // "image.json is too large: 16777217 bytes, at most 16777216 bytes".
    const std::string message = std::string(tc.enlarged) + " is too large: " + std::to_string(size) +
                                " bytes, at most " + std::to_string(tc.bound) + " bytes\n";
    EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
    EXPECT_EQ(dir.entries(), before);
    EXPECT_TRUE(tmp.entries().empty());
}

// 1048576 bytes, for certificates, keys and the pass phrase file. The message prints the bound, so
// this and the next value have to follow the builder's own limits when those change.
constexpr unsigned long long kKeyFileBound = 1ull << 20;
// 268435456 bytes, for command data and wakeup binaries.
constexpr unsigned long long kDataFileBound = 256ull << 20;

INSTANTIATE_TEST_SUITE_P(
    ReadWhole, CreateImageOversizedInput,
    ::testing::Values(
        OversizedCase{"Descriptor", [](const TempDir &) { return plainImage("app.bin"); }, "image.json", 16ull << 20},
        OversizedCase{"CommandDataFile", [](const TempDir &) { return commandImage("data.bin"); }, "data.bin",
                      kDataFileBound},
        OversizedCase{"WakeupBinary", [](const TempDir &) { return wakeupImage("wakeup.bin"); }, "wakeup.bin",
                      kDataFileBound},
        OversizedCase{"RootCertificate", [](const TempDir &) { return signedImage("root_crt.pem"); }, "root_crt.pem",
                      kKeyFileBound},
        OversizedCase{"SigningCertificate",
                      [](const TempDir &) { return signedImage(certPath("srk1_p256_ca"), "user_crt.pem"); },
                      "user_crt.pem", kKeyFileBound},
        OversizedCase{"PrivateKey",
                      [](const TempDir &dir) { return signedImage(placeCertificate(dir, "srk1_p256_ca")); },
                      "keys/srk1_p256_ca_key.pem", kKeyFileBound},
        OversizedCase{"KeyPassFile",
                      [](const TempDir &dir) {
                          const std::string cert = certificateWithEncryptedKey(dir);
                          // Gives the file a readable first line, so that the refusal comes from
                          // its size and not from an empty pass phrase.
                          imgtest::writeBytes(dir.file("keys/key_pass.txt"), Bytes{'x', '\n'});
                          return signedImage(cert);
                      },
                      "keys/key_pass.txt", kKeyFileBound}),
    [](const ::testing::TestParamInfo<OversizedCase> &info) { return std::string(info.param.name); });

// Keeps empty pieces: "a,,b" gives three, and an empty text gives one empty piece, so the result
// always has at least one element.
std::vector<std::string> splitAtComma(const std::string &text)
{
    std::vector<std::string> pieces;
    size_t from = 0;
    // The search result is stored and tested in the condition, and from then moves past the comma.
    // The loop ends when no comma is left, with from at the start of the last piece.
    for (size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1) {
        pieces.push_back(text.substr(from, comma - from));
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

struct CommandSpecialCase {
    const char *name;
    // A placeholder counts only as a whole piece between commas, so "IN,SPECIAL" becomes two
    // paths, while a name merely containing "IN" is left alone.
    std::vector<std::string> args;  // "SPECIAL" is the special file, "IN" a readable file, "OUT" the output
};

void PrintTo(const CommandSpecialCase &c, std::ostream *os) { *os << c.name; }

class OtherCommandsSpecialInput : public ::testing::TestWithParam<std::tuple<ESpecial, CommandSpecialCase>> {};

TEST_P(OtherCommandsSpecialInput, IsRefusedByName)
{
    TempDir dir;
    const std::string special = dir.file("special");
    makeSpecial(std::get<0>(GetParam()), special);
    Bytes image(0x2000, 0);
    // The pattern-free file gets the same first byte as the boot image in the extent tests. It is
    // the readable firmware in front of the special one in the GenImageSecondFirmware case.
    image[0] = 0xBF;
    imgtest::writeBytes(dir.file("in.bin"), image);
    std::vector<std::string> args{"--"};
    for (const std::string &a : std::get<1>(GetParam()).args) {
        std::string arg;
        // Splits, replaces and joins again with commas. An argument without placeholders comes out
        // as it went in: "[0x80001000,0x400]" is cut into "[0x80001000" and "0x400]" and put back
        // together.
        for (const std::string &piece : splitAtComma(a)) {
            arg += (arg.empty() ? "" : ",") + (piece == "SPECIAL" ? special : piece == "IN" ? dir.file("in.bin")
                                               : piece == "OUT" ? dir.file("out.bin") : piece);
        }
        args.push_back(arg);
    }
    imgtest::RunSetup setup;
    setup.cwd = dir.path();
    setup.deadlineSeconds = 30;  // a FIFO waited on, or /dev/zero read, would never end
    const auto run = imgtest::runTool(args, setup);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    // The full path can be expected here, because the command was given an absolute one.
    EXPECT_NE(run.out.find(special + " is not a regular file\n"), std::string::npos) << run.out;
    // The listing is spelled out, so it also shows that no out.bin was created, even when the
    // first of two firmwares was readable.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"in.bin", "special"}));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OtherCommandsSpecialInput,
    ::testing::Combine(
        ::testing::Values(ESpecial::Folder, ESpecial::Fifo, ESpecial::Device),
        ::testing::Values(CommandSpecialCase{"GenImage", {"gen_image", "SPECIAL", "OUT", "0x90", "0", "0"}},
                          CommandSpecialCase{"GenImageSecondFirmware",
                                             {"gen_image", "IN,SPECIAL", "OUT", "0x90", "0", "0"}},
                          CommandSpecialCase{"Bin2Hex", {"bin2hex", "SPECIAL", "OUT"}},
                          CommandSpecialCase{"GenExipImage",
                                             {"gen_exip_image", "SPECIAL", "OUT", "0x80000000",
                                              "000102030405060708090a0b0c0d0e0f", "[0x80001000,0x400]"}})),
    [](const ::testing::TestParamInfo<std::tuple<ESpecial, CommandSpecialCase>> &info) {
        return std::string(specialName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
    });

struct SameFileCase {
    const char *name;
    // Prepares the folder (app.bin, data.bin and user.bin exist) and returns
    // the descriptor text; the output is "out.bin" unless the case says.
    std::function<std::string(const TempDir &)> descriptor;
    // Has to be spelled as in the descriptor, since the message repeats it unchanged: "./app.bin"
    // is not reported as "app.bin".
    const char *output;
};

void PrintTo(const SameFileCase &c, std::ostream *os) { *os << c.name; }

class CreateImageSameFile : public ::testing::TestWithParam<SameFileCase> {};

TEST_P(CreateImageSameFile, OutputThatIsAnInputIsRefusedBeforeWriting)
{
    const SameFileCase &tc = GetParam();
    TempDir dir;
    // The contents are kept in memory, with a different length and pattern for each file, so that
    // damage or a mix-up is noticed afterwards.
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
    // This text would mean that work on the firmware had begun. The outputs are compared with the
    // inputs before that point.
    EXPECT_EQ(run.out.find("Handling FW"), std::string::npos) << run.out;
    EXPECT_EQ(dir.entries(), before);
    // The listing cannot show a file overwritten in place, since its name stays. Comparing the
    // bytes does, and it also covers writing through a symbolic or hard link, which would change
    // the file behind it.
    EXPECT_EQ(imgtest::readBytes(dir.file("app.bin")), app);
    EXPECT_EQ(imgtest::readBytes(dir.file("data.bin")), data);
    EXPECT_EQ(imgtest::readBytes(dir.file("user.bin")), user);
    // The descriptor is an input too and is the output in one of the cases, so its text is
    // compared as well.
    EXPECT_EQ(imgtest::readText(dir.file("image.json")), json);
}

// The cases name one file in different ways, so comparing path texts is not enough to pass them.
// They also cover each kind of input separately, since a check on firmware files alone would miss
// command data, wakeup binaries, certificates and user data.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CreateImageSameFile,
    ::testing::Values(
        SameFileCase{"FirmwareByName", [](const TempDir &) { return plainImage("app.bin", "app.bin"); }, "app.bin"},
        SameFileCase{"FirmwareByOtherSpelling", [](const TempDir &) { return plainImage("app.bin", "./app.bin"); },
                     "./app.bin"},
        SameFileCase{"FirmwareBySymbolicLink",
                     [](const TempDir &dir) {
                         ::symlink("app.bin", dir.file("link.bin").c_str());
                         // The two names differ as text, and the output becomes the input only
                         // once the link is followed.
                         return plainImage("app.bin", "link.bin");
                     },
                     "link.bin"},
        SameFileCase{"FirmwareByHardLink",
                     [](const TempDir &dir) {
                         ::link(dir.file("app.bin").c_str(), dir.file("hard.bin").c_str());
                         // A hard link is a second name for the same file, with no link to
                         // resolve. The two paths stay different even in canonical form, so only
                         // the identity of the file, its device and inode, gives the match.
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
                         // A copy in the folder, so that the output can name a real certificate
                         // without the shared test certificates being at risk.
                         imgtest::writeBytes(dir.file("root.pem"), imgtest::readBytes(certPath("srk1_p256_ca")));
                         // The empty second argument leaves signing_key_path out, so the output
                         // coincides with a root certificate and with nothing else in the
                         // descriptor.
                         return signedImage("root.pem", std::string(), "root.pem");
                     },
                     "root.pem"},
        SameFileCase{"UserData", [](const TempDir &) { return userDataImage("user.bin", "user.bin"); }, "user.bin"}),
    [](const ::testing::TestParamInfo<SameFileCase> &info) { return std::string(info.param.name); });

}  // namespace
