// The program's command line as users and calling programs see it: texts on
// standard output and the error stream, and exit statuses.
#include <gtest/gtest.h>

#include "cli_test_support.h"

using imgtest::runTool;

namespace {

// Matches only runs whose argv0 ends in kvn_img_util, since the tool puts its invoked name in this
// line. A test that passes another argv0 has to spell out its own usage line.
const std::string kUsage = "usage: kvn_img_util [-?|--help] [-v|--version] -- command <args...>\n";
// Follows kUsage in the help output and is compared byte for byte, so blank lines, the comma after
// the load addresses and the spacing all count.
const std::string kHelp =
    "\n"
    "Options:\n"
    "        -?/--help       Show this help\n"
    "        -v/--version    Display tool version\n"
    "\n"
    "Command:\n"
    "-- gen_image <fw0_path[,fw1_path]> <output_file_path> <fw0_offset[,fw1_offset]> "
    "<fw0_load_addr[,fw1_load_addr]>, <fw0_entry[,fw1_entry]> [hdr_offset]\n"
    "-- gen_exip_image <boot_image_path> <exip_boot_image_path> <xpi_mem_base_addr> <kek> [start,length]\n"
    "-- create_image <json descriptor file >\n"
    "\n"
    "\n"
    "Examples:\n"
    "   ./kvn_img_util -- gen_image demo.bin boot_demo_xip.bin 0x2000 0x80003000 0x80003000 0\n"
    "   ./kvn_img_util -- gen_image demo.bin boot_demo_ilm.bin 0x90 0 0 0\n"
    "   ./kvn_img_util -- gen_exip_image boot_demo_xip.bin exip_boot_demo_xip.bin 0x80000000 "
    "a3f09c1e5b7d2846e1c0b9f8d7a65432 [0x80003000,0x40000]\n"
    "   ./kvn_img_util -- create_image xpi0_xip.json\n";
// Expected whatever argv0 is, unlike the name in kUsage and in the option errors.
const std::string kVersion = "kvn_img_util 1.5.0\n";

// One run and its complete expected result. Both streams are compared in full, so an empty out or
// err also asserts that nothing was printed there.
struct FrontEndCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores.
    const char* label;
    // Arguments after the program name, which the test passes separately.
    std::vector<std::string> args;
    // The cases expect 0 even for an unknown option, but 1 for an unknown command or one that
    // fails.
    int status;
    std::string out;
    std::string err;
};

// Test names show the label rather than the bytes of the case.
void PrintTo(const FrontEndCase& c, std::ostream* os) { *os << c.label; }

class FrontEnd : public ::testing::TestWithParam<FrontEndCase> {};

// Relative names such as missing.bin are looked up in the new empty folder, because it is the
// child's working folder. The folder in argv0 has to vanish from the output, as kUsage holds the
// bare name.
TEST_P(FrontEnd, PrintsAndExitsAsDocumented) {
    const FrontEndCase& c = GetParam();
    imgtest::TempDir dir;  // commands that fail must not write anything here
    const imgtest::RunResult r = runTool(c.args, dir.path(), "/some/folder/kvn_img_util");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    // Catches a command that creates its output file before it notices bad arguments or a missing
    // input.
    EXPECT_TRUE(dir.entries().empty());
}

// GenImageMissingFirmware shows that the parameters are echoed before the firmware is opened: 0x90
// appears as 0x00000090, and the open failure comes last. ValueGivenToFlag fills both streams,
// since the complaint does not stop the version from being printed.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrontEnd,
    ::testing::Values(
        FrontEndCase{"NoArguments", {}, 0, kUsage + kHelp, ""},
        FrontEndCase{"ShortHelp", {"-?"}, 0, kUsage + kHelp, ""},
        FrontEndCase{"LongHelp", {"--help"}, 0, kUsage + kHelp, ""},
        FrontEndCase{"SingleDashWordHelp", {"-help"}, 0, kUsage + kHelp, ""},
        FrontEndCase{"ShortVersion", {"-v"}, 0, kVersion, ""},
        FrontEndCase{"LongVersion", {"--version"}, 0, kVersion, ""},
        FrontEndCase{"LongPrefixSelectsVersion", {"--ver"}, 0, kVersion, ""},
        FrontEndCase{"LongNameIgnoresCase", {"--VERSION"}, 0, kVersion, ""},
        FrontEndCase{"OnlyFirstOptionCounts", {"-v", "--help"}, 0, kVersion, ""},
        FrontEndCase{"SeparatorOnly", {"--"}, 0, "No valid command was detected!\r\n", ""},
        FrontEndCase{"UnknownShortOptionStopsBeforeCommand",
                     {"-x", "bin2hex", "in", "out"}, 0, "", "kvn_img_util: unknown option -x.\n"},
        FrontEndCase{"UnknownLongOption", {"--frobnicate"}, 0, "", "kvn_img_util: unknown option --frobnicate.\n"},
        FrontEndCase{"ValueGivenToFlag", {"--version=2"}, 0, kVersion,
                     "kvn_img_util: option --version does NOT take an argument.\n"},
        FrontEndCase{"UnknownCommand", {"--", "foo", "a", "b"}, 1, "",
                     "Error: invalid command or arguments 'foo a b'\n"},
        FrontEndCase{"UnknownCommandWithoutSeparator", {"foo"}, 1, "", "Error: invalid command or arguments 'foo'\n"},
        FrontEndCase{"CommandNamesAreCaseSensitive", {"--", "BIN2HEX", "a", "b"}, 1, "",
                     "Error: invalid command or arguments 'BIN2HEX a b'\n"},
        FrontEndCase{"OptionAfterSeparatorIsACommandWord", {"--", "-v"}, 1, "",
                     "Error: invalid command or arguments '-v'\n"},
        FrontEndCase{"Bin2HexArgumentCount", {"--", "bin2hex", "only_input"}, 1, "Invalid arguments!\n", ""},
        FrontEndCase{"Bin2HexTooManyArguments", {"--", "bin2hex", "a", "b", "coe", "0", "x"}, 1,
                     "Invalid arguments!\n", ""},
        FrontEndCase{"Bin2HexUnknownFormat", {"--", "bin2hex", "a", "b", "Coe"}, 1, "Unknown format Coe\n", ""},
        FrontEndCase{"Bin2HexMissingInput", {"--", "bin2hex", "missing.bin", "out.txt"}, 1,
                     "Failed to open file missing.bin\n", ""},
        FrontEndCase{"GenImageArgumentCount", {"--", "gen_image", "a", "b", "0"}, 1, "Invalid parameters\n", ""},
        FrontEndCase{"GenImageMissingFirmware", {"--", "gen_image", "nofw.bin", "out.bin", "0x90", "0"}, 1,
                     "fw[0] path is nofw.bin\nboot image path is out.bin\nfw[0] offset is 0x00000090\n"
                     "fw[0] load addr is 0x00000000\nFailed to open nofw.bin\n",
                     ""}),
    [](const ::testing::TestParamInfo<FrontEndCase>& info) { return std::string(info.param.label); });

// Varies argv0 to separate the texts that follow the invoked name from the one that does not.
TEST(FrontEndName, UsageShowsTheInvokedNameWithoutFolderAndVersionTheFixedName) {
    const imgtest::RunResult help = runTool({"-?"}, "", "/opt/x/my_builder");
    // Cuts the output after its first newline, keeping the newline, so only the usage line is
    // compared here.
    EXPECT_EQ(help.out.substr(0, help.out.find('\n') + 1),
              "usage: my_builder [-?|--help] [-v|--version] -- command <args...>\n");
    // Without a slash in argv0 the whole of it is the name.
    const imgtest::RunResult unknown = runTool({"-q"}, "", "my_builder");
    EXPECT_EQ(unknown.err, "my_builder: unknown option -q.\n");
    EXPECT_EQ(runTool({"-v"}, "", "/opt/x/my_builder").out, kVersion);
}

// Both spellings must reach the same command. The output names differ, so the second run cannot
// pass on the file left by the first.
TEST(FrontEndDispatch, CommandRunsWithOrWithoutSeparatorAndItsResultIsTheStatus) {
    imgtest::TempDir dir;
    imgtest::writeBytes(dir.file("in.bin"), {1, 2, 3, 4});
    for (const auto& args : std::vector<std::vector<std::string>>{{"--", "bin2hex", "in.bin", "a.txt"},
                                                                  {"bin2hex", "in.bin", "b.txt"}}) {
        const imgtest::RunResult r = runTool(args, dir.path());
        EXPECT_EQ(r.status, 0);
        // The output name is the last argument in both spellings.
        EXPECT_EQ(r.out, args.back() + " was generated successfully\n");
        // The four input bytes follow the address as two-digit hex, each with a space after it,
        // including the last one before the newline.
        EXPECT_EQ(imgtest::readText(dir.file(args.back())), "@00000000 01 02 03 04 \n");
    }
}

}  // namespace
