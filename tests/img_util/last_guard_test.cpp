// The program's last guard: an exception that escapes a command ends the
// program with a message and exit status 1, after removing the named
// temporary files and folders that are still registered.
#include "cli_test_support.h"
#include "img_util.h"
#include "interrupt_cleanup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>

namespace {

// A body to run under the guard, with the exit status and the exact standard output it must give;
// ordinary return values pass through with no output.
struct GuardCase {
    const char *name;
    std::function<int()> body;
    int status;
    const char *output;
};

// GoogleTest finds this by argument type and shows the case name instead of the raw bytes of the
// struct.
void PrintTo(const GuardCase &c, std::ostream *os) { *os << c.name; }

class LastGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(LastGuard, TurnsEscapingExceptionsIntoStatusOne)
{
    // Capturing has to start before the guard runs, since the message is compared as a whole, line
    // feed included.
    testing::internal::CaptureStdout();
    const int status = runGuarded(GetParam().body);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().output);
    EXPECT_EQ(status, GetParam().status);
}

// Bodies that just throw spell out the int return type: it would otherwise be deduced as void and
// not fit std::function<int()>. The thrown 7 has no what() text, so its message ends without a
// colon.
INSTANTIATE_TEST_SUITE_P(
    Bodies, LastGuard,
    ::testing::Values(GuardCase{"Success", [] { return 0; }, 0, ""},
                      GuardCase{"Failure", [] { return 1; }, 1, ""},
                      GuardCase{"LengthError", []() -> int { throw std::length_error("basic_string::_M_create"); }, 1,
                                "Unexpected failure: basic_string::_M_create\n"},
                      GuardCase{"BadAlloc", []() -> int { throw std::bad_alloc(); }, 1,
                                "Unexpected failure: std::bad_alloc\n"},
                      GuardCase{"NotAnException", []() -> int { throw 7; }, 1, "Unexpected failure\n"}),
    [](const ::testing::TestParamInfo<GuardCase> &info) { return std::string(info.param.name); });

TEST(LastGuardCleanup, RemovesRegisteredFilesAndFolders)
{
    imgtest::TempDir dir;
    const std::string file = dir.file("out.bin.tmp-1-0");
    const std::string folder = dir.file("kvn_img_1_abcdef");
    imgtest::writeBytes(file, imgtest::Bytes{1, 2, 3});
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // A file inside makes a plain rmdir fail, so the folder has to be removed with its contents.
    imgtest::writeBytes(folder + "/plain.bin", imgtest::Bytes{4, 5, 6});
    const int fileTicket = InterruptCleanup::remember(file, InterruptCleanup::EKind::File);
    const int folderTicket = InterruptCleanup::remember(folder, InterruptCleanup::EKind::Folder);

    testing::internal::CaptureStdout();
    EXPECT_EQ(runGuarded([]() -> int { throw std::runtime_error("lost"); }), 1);
    testing::internal::GetCapturedStdout();
    // The tickets are given back because the registry outlives this test within the process.
    InterruptCleanup::forget(fileTicket);
    InterruptCleanup::forget(folderTicket);

    EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
