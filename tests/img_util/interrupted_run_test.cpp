// A create_image run with EXIP encryption interrupted part-way: the plaintext
// image before encryption never outlives the process, no partial output is
// left, and the private temporary folder goes with the run (or, after a
// kill that allows no cleaning up, with the next run of the builder).
#include "create_image_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <sys/stat.h>
#include <thread>

using namespace citest;
using imgtest::TempDir;

namespace {

// Big enough that the run is still busy when it is caught holding its
// temporary file, small enough for a quick test under the sanitizers.
constexpr size_t kFirmwareSize = 48u << 20;

const char kExipImage[] = R"({"boot_image":{"header":{"offset":"0x1000"},
    "firmware_info":[{"offset":"0x2000","binary_path":"app.bin","load_addr":"0x80003000","hash_type":"sha256"}]},
    "output_path":"exip.bin",
    "exip_image_info":{"kek":"000102030405060708090a0b0c0d0e0f","mem_base_addr":"0x80000000",
      "regions":[["0x80000000","0x8000000","f0e0d0c0b0a090807060504030201000","0123456789abcdef"]]}})";

// Regular files anywhere below the folder.
std::vector<std::string> filesBelow(const std::string &folder)
{
    std::vector<std::string> files;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) return files;
    while (const dirent *e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            const std::vector<std::string> inner = filesBelow(path);
            files.insert(files.end(), inner.begin(), inner.end());
        } else {
            files.push_back(path);
        }
    }
    ::closedir(dir);
    return files;
}

// Waits until the builder holds a file below `folder` open: it is then
// writing the image that the EXIP pass encrypts.
bool waitUntilHoldingFileBelow(int pid, const std::string &folder)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const std::string &path : imgtest::openFilesOf(pid)) {
            if (path.compare(0, folder.size() + 1, folder + "/") == 0) return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

class InterruptedExipBuild : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        imgtest::writeBytes(dir.file("app.bin"), imgtest::patternBytes(kFirmwareSize, 7));
        imgtest::writeBytes(dir.file("image.json"), Bytes(std::begin(kExipImage), std::end(kExipImage) - 1));
        setup.cwd = dir.path();
        setup.tmpDir = tmp.path();
    }

    // Starts the build and delivers the signal while it works.
    imgtest::RunResult interruptWith(int signal)
    {
        imgtest::ToolProcess tool({"--", "create_image", "image.json"}, setup);
        EXPECT_TRUE(waitUntilHoldingFileBelow(tool.pid(), tmp.path()));
        ::kill(tool.pid(), signal);
        return tool.wait();
    }

    TempDir dir;
    TempDir tmp;
    imgtest::RunSetup setup;
};

TEST_P(InterruptedExipBuild, LeavesNoPlaintextNoOutputAndNoPrivateFolder)
{
    const int signal = GetParam();
    const auto run = interruptWith(signal);
    EXPECT_EQ(run.signal, signal) << run.out;
    EXPECT_TRUE(tmp.entries().empty());
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"app.bin", "image.json"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedExipBuild, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == SIGINT    ? "Interrupt"
                                                : info.param == SIGTERM ? "Terminate"
                                                                        : "HangUp");
                         });

TEST_F(InterruptedExipBuild, KilledOutrightLeavesNoPlaintextAndTheNextRunRemovesItsFolder)
{
    const auto run = interruptWith(SIGKILL);
    EXPECT_EQ(run.signal, SIGKILL);
    EXPECT_TRUE(filesBelow(tmp.path()).empty());
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"app.bin", "image.json"}));

    imgtest::writeBytes(dir.file("small.bin"), imgtest::patternBytes(0x100, 2));
    const std::string json = R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":"small.bin"}]},
        "output_path":"small_image.bin"})";
    imgtest::writeBytes(dir.file("small.json"), Bytes(json.begin(), json.end()));
    const auto next = imgtest::runTool({"--", "create_image", "small.json"}, setup);
    EXPECT_EQ(next.status, 0) << next.out;
    EXPECT_TRUE(tmp.entries().empty());
}

// A folder of a builder that is still running is not touched.
TEST_F(InterruptedExipBuild, FolderOfARunningBuilderStays)
{
    const std::string alive = tmp.file("kvn_img_" + std::to_string(::getpid()) + "_abcdef");
    ASSERT_EQ(::mkdir(alive.c_str(), 0700), 0);
    imgtest::writeBytes(dir.file("small.bin"), imgtest::patternBytes(0x100, 2));
    const std::string json = R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":"small.bin"}]},
        "output_path":"small_image.bin"})";
    imgtest::writeBytes(dir.file("small.json"), Bytes(json.begin(), json.end()));
    EXPECT_EQ(imgtest::runTool({"--", "create_image", "small.json"}, setup).status, 0);
    EXPECT_EQ(tmp.entries(), (std::vector<std::string>{"kvn_img_" + std::to_string(::getpid()) + "_abcdef"}));
}

}  // namespace
