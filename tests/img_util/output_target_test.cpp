// Where the commands write: an existing output the user may not write is
// left as it is, an output that is a symbolic link writes to the link's
// target, a FIFO takes the output in place and one nobody reads fails at
// once, a socket is refused, a write that fails ends the run with no file
// left, and a layout that passes what 32-bit offsets can hold fails before
// anything is written.
#include "create_image_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace citest;
using imgtest::TempDir;

namespace {

const char kKek[] = "000102030405060708090a0b0c0d0e0f";

struct CommandCase {
    const char *name;
    std::vector<std::string> args;  // writes "out.bin" in the folder, which holds app.bin and image.json
    const char *writeFailure;       // the command's message when the output cannot be written
};

void PrintTo(const CommandCase &c, std::ostream *os) { *os << c.name; }

const CommandCase kCommands[] = {
    {"CreateImage", {"create_image", "image.json"}, "Failed to write file : out.bin\n"},
    {"GenImage", {"gen_image", "app.bin", "out.bin", "0x90", "0", "0"}, "Failed to create out.bin\n"},
    {"Bin2Hex", {"bin2hex", "app.bin", "out.bin"}, "Failed to create file out.bin\n"},
    {"GenExipImage", {"gen_exip_image", "app.bin", "out.bin", "0x80000000", kKek, "[0x80001000,0x400]"},
     "Failed to open out.bin\r\n"},
};

// A folder holding app.bin (a boot image with its header at 0, so every
// command accepts it) and image.json (a descriptor writing out.bin).
void prepare(const TempDir &dir)
{
    Bytes app = imgtest::patternBytes(0x2000, 3);
    app[0] = 0xBF;
    imgtest::writeBytes(dir.file("app.bin"), app);
    const std::string json = R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":"app.bin"}]},
        "output_path":"out.bin"})";
    imgtest::writeBytes(dir.file("image.json"), Bytes(json.begin(), json.end()));
}

class OutputTarget : public ::testing::TestWithParam<CommandCase> {
protected:
    imgtest::RunResult runIn(const TempDir &dir)
    {
        std::vector<std::string> args{"--"};
        args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
        imgtest::RunSetup setup;
        setup.cwd = dir.path();
        setup.deadlineSeconds = 30;  // a command that waits on a FIFO fails instead of hanging
        return imgtest::runTool(args, setup);
    }
};

struct ReadOnlyCase {
    const char *name;
    mode_t mode;
    bool otherOwner;  // owned by another user (needs the right to give files away)
};

TEST_P(OutputTarget, ReadOnlyOutputIsLeftAsItIs)
{
    const ReadOnlyCase cases[] = {
        {"OwnFileWithoutWriteBit", 0444, false},
        {"OtherUsersFileWritableOnlyByThem", 0644, true},
    };
    for (const ReadOnlyCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepare(dir);
        const Bytes old{'o', 'l', 'd'};
        imgtest::writeBytes(dir.file("out.bin"), old);
        ASSERT_EQ(::chmod(dir.file("out.bin").c_str(), c.mode), 0);
        if (c.otherOwner && ::chown(dir.file("out.bin").c_str(), 65534, 65534) != 0) {
            continue;  // not allowed to give the file away here
        }
        struct stat before;
        ASSERT_EQ(::stat(dir.file("out.bin").c_str(), &before), 0);
        const auto result = runIn(dir);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find(GetParam().writeFailure), std::string::npos) << result.out;
        struct stat after;
        ASSERT_EQ(::stat(dir.file("out.bin").c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(imgtest::readBytes(dir.file("out.bin")), old);
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"app.bin", "image.json", "out.bin"}));
    }
}

struct LinkCase {
    const char *name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it points to
    const char *target;                                       // where the output lands
    bool targetExists;
};

TEST_P(OutputTarget, SymbolicLinkWritesToItsTarget)
{
    const LinkCase cases[] = {
        {"ToMissingFile", {{"out.bin", "made.bin"}}, "made.bin", false},
        {"ToExistingFile", {{"out.bin", "made.bin"}}, "made.bin", true},
        {"ChainIntoSubfolder", {{"out.bin", "hop.bin"}, {"hop.bin", "sub/made.bin"}}, "sub/made.bin", false},
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepare(dir);
        ::mkdir(dir.file("sub").c_str(), 0700);
        for (const auto &[link, to] : c.links) ASSERT_EQ(::symlink(to.c_str(), dir.file(link).c_str()), 0);
        if (c.targetExists) imgtest::writeBytes(dir.file(c.target), Bytes{'o', 'l', 'd'});

        const auto result = runIn(dir);
        ASSERT_EQ(result.status, 0) << result.out;
        struct stat st;
        ASSERT_EQ(::lstat(dir.file("out.bin").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        ASSERT_EQ(::lstat(dir.file(c.target).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_GT(st.st_size, 3);
    }
}

mode_t kindAt(const std::string &path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

TEST_P(OutputTarget, FifoIsWrittenInPlaceAndNeverWaitedFor)
{
    {
        SCOPED_TRACE("a reader");
        TempDir dir;
        prepare(dir);
        ASSERT_EQ(::mkfifo(dir.file("out.bin").c_str(), 0600), 0);
        // Every command's output here fits the FIFO's buffer: the reader
        // takes it after the run.
        const int reader = ::open(dir.file("out.bin").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        const auto result = runIn(dir);
        EXPECT_EQ(result.status, 0) << result.out;
        char buffer[4096];
        const ssize_t n = ::read(reader, buffer, sizeof buffer);
        ::close(reader);
        EXPECT_GT(n, 0);
        EXPECT_EQ(kindAt(dir.file("out.bin")), mode_t(S_IFIFO));
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"app.bin", "image.json", "out.bin"}));
    }
    {
        SCOPED_TRACE("nobody reads");
        TempDir dir;
        prepare(dir);
        ASSERT_EQ(::mkfifo(dir.file("out.bin").c_str(), 0600), 0);
        const auto result = runIn(dir);
        EXPECT_EQ(result.signal, 0) << "the command waited for a reader";
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find(GetParam().writeFailure), std::string::npos) << result.out;
        EXPECT_EQ(kindAt(dir.file("out.bin")), mode_t(S_IFIFO));
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"app.bin", "image.json", "out.bin"}));
    }
}

TEST_P(OutputTarget, SocketIsRefused)
{
    TempDir dir;
    prepare(dir);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = dir.file("out.bin");
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    const auto result = runIn(dir);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find(GetParam().writeFailure), std::string::npos) << result.out;
    EXPECT_EQ(kindAt(path), mode_t(S_IFSOCK));
}

INSTANTIATE_TEST_SUITE_P(Commands, OutputTarget, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<CommandCase> &info) { return std::string(info.param.name); });

// Runs the tool with a file-size limit and a deadline.
imgtest::RunResult runLimited(const std::vector<std::string> &args, const std::string &cwd, unsigned long long limit)
{
    imgtest::RunSetup setup;
    setup.cwd = cwd;
    setup.fileSizeLimit = limit;
    setup.deadlineSeconds = 30;
    return imgtest::runTool(args, setup);
}

struct LargeInputCase {
    const char *name;
    std::vector<std::string> args;  // "BIG" is a sparse input of 64 MiB in another folder
    const char *message;
};

void PrintTo(const LargeInputCase &c, std::ostream *os) { *os << c.name; }

class WriteFailure : public ::testing::TestWithParam<LargeInputCase> {};

// The output may hold no more than 4 MiB: the write fails midway.
TEST_P(WriteFailure, OutputPastTheFileSizeLimitStopsWithTheMessageAndNoFile)
{
    TempDir dir;
    TempDir inputs;
    const std::string big = inputs.file("big.bin");
    imgtest::writeBytes(big, Bytes{1});
    ASSERT_EQ(::truncate(big.c_str(), 64 << 20), 0);
    std::vector<std::string> args{"--"};
    for (const std::string &arg : GetParam().args) args.push_back(arg == "BIG" ? big : arg);
    const auto result = runLimited(args, dir.path(), 4u << 20);
    EXPECT_EQ(result.signal, 0) << "the command did not stop";
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find(GetParam().message), std::string::npos) << result.out;
    EXPECT_TRUE(dir.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WriteFailure,
    // Endless inputs (/dev/zero, a FIFO) are refused before anything is
    // written (input_kinds_test.cpp).
    ::testing::Values(LargeInputCase{"Bin2Hex", {"bin2hex", "BIG", "out.bin"}, "Failed to write file out.bin\n"}),
    [](const ::testing::TestParamInfo<LargeInputCase> &info) { return std::string(info.param.name); });

struct FarOffsetCase {
    const char *name;
    const char *descriptor;
    const char *message;
};

void PrintTo(const FarOffsetCase &c, std::ostream *os) { *os << c.name; }

class FarOffset : public ::testing::TestWithParam<FarOffsetCase> {};

// The run is limited to 16 MiB of output: a builder that started writing
// toward 4 GiB fails differently instead of filling the disk.
TEST_P(FarOffset, AutomaticOffsetPastFourGiBFailsBeforeWriting)
{
    TempDir dir;
    imgtest::writeBytes(dir.file("big.bin"), imgtest::patternBytes(0x2000, 3));
    imgtest::writeBytes(dir.file("small.bin"), imgtest::patternBytes(0x100, 4));
    std::string json = GetParam().descriptor;
    const size_t roots = json.find("ROOTS");
    if (roots != std::string::npos) json.replace(roots, 5, rootKeys("p256"));
    imgtest::writeBytes(dir.file("image.json"), Bytes(json.begin(), json.end()));
    const auto result = runLimited({"--", "create_image", "image.json"}, dir.path(), 16u << 20);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find(GetParam().message), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("Failed to write file"), std::string::npos) << result.out;
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"big.bin", "image.json", "small.bin"}));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FarOffset,
    ::testing::Values(
        FarOffsetCase{"PastFourGiB",
                      R"({"boot_image":{"header":{},"firmware_info":[
                          {"offset":"0xFFFFF000","binary_path":"big.bin"},{"binary_path":"small.bin"}]},
                          "output_path":"out.bin"})",
                      "Firmware region in the image was overlapped, expected:0x00001000, actual:0x100001000\n"},
        FarOffsetCase{"ExactlyAtFourGiB",
                      R"({"boot_image":{"header":{},"firmware_info":[
                          {"offset":"0xFFFFE000","binary_path":"big.bin"},{"binary_path":"small.bin"}]},
                          "output_path":"out.bin"})",
                      "Firmware region in the image was overlapped, expected:0x00000000, actual:0x100000000\n"},
        FarOffsetCase{"SignedImage",
                      R"({"boot_image":{"header":{"signature_type":"ecdsa_p256"},"firmware_info":[
                          {"offset":"0xFFFFF000","binary_path":"big.bin","hash_type":"sha256"},
                          {"binary_path":"small.bin","hash_type":"sha256"}],
                          "signing_info":{"root_key_list":ROOTS}},"output_path":"out.bin"})",
                      "Firmware region in the image was overlapped, expected:0x00001000, actual:0x100001000\n"}),
    [](const ::testing::TestParamInfo<FarOffsetCase> &info) { return std::string(info.param.name); });

}  // namespace
