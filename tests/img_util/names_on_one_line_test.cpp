// Names from outside (paths, descriptor values, arguments) are printed with
// their line breaks escaped, so that no name makes a line of its own in the
// builder's output: the image editor relays that output line by line, and
// the programming tool acts on whole lines of the form "MESSAGE#...#MESSAGE".
#include "create_image_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace citest;
using imgtest::TempDir;

namespace {

// No comma: gen_image splits its firmware list at commas.
const std::string kForged = "MESSAGE#SRKHASH#24;0xdeadbeef#MESSAGE";

// The name with each break of the given kind around the forged line.
std::string nameWith(const std::string &lineBreak) { return "fw" + lineBreak + kForged + lineBreak + ".bin"; }

// Replaces from left to right and resumes after the inserted text, so a replacement that contains
// the searched text is not replaced again. The searched text must not be empty, or the loop would
// never end.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

// As the builder prints it, and as a JSON string holds it.
std::string printed(const std::string &name) { return replaced(replaced(name, "\r", "\\r"), "\n", "\\n"); }
// Line breaks are the sole characters escaped here, which is enough because the names used hold no
// quotes or backslashes. The JSON parser turns the escapes back into real breaks, so the builder
// works with the raw name.
std::string inJson(const std::string &name) { return "\"" + printed(name) + "\""; }

// A boot image (header at 0, 8336 bytes) that create_image takes apart.
void writeBootImage(const TempDir &dir, const std::string &name)
{
    // The 0x2000 (8192) firmware bytes and the 0x90 (144) passed below add up to the 8336 bytes of
    // the image.
    imgtest::writeBytes(dir.file("raw.bin"), imgtest::patternBytes(0x2000, 5));
    // Built under a plain name and renamed afterwards, so this preparing run never sees the name
    // with breaks.
    const auto made = imgtest::runTool({"--", "gen_image", "raw.bin", "boot.bin", "0x90", "0", "0"}, dir.path());
    ASSERT_EQ(made.status, 0) << made.out;
    ASSERT_EQ(std::rename(dir.file("boot.bin").c_str(), dir.file(name).c_str()), 0);
}

// Always writes image.json, the name that the cases pass to create_image.
void writeDescriptor(const TempDir &dir, const std::string &json)
{
    imgtest::writeBytes(dir.file("image.json"), Bytes(json.begin(), json.end()));
}

// One way for a name to reach the output. The test runs prepare first, then the tool with the
// returned arguments, and looks for line directly followed by the escaped name.
struct NameCase {
    const char *label;
    // Prepares the folder for the name and returns the arguments after "--".
    std::function<std::vector<std::string>(const TempDir &, const std::string &name)> prepare;
    const char *line;  // the start of the line that names it
};

void PrintTo(const NameCase &c, std::ostream *os) { *os << c.label; }

class NameOnOneLine : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameOnOneLine, KeepsToTheLineThatPrintsIt)
{
    // A carriage return counts as a break of its own, and the pair must come out with both
    // characters escaped.
    for (const std::string lineBreak : {"\n", "\r\n", "\r"}) {
        // The trace uses the escaped form, as a raw break would be invisible in a failure message.
        SCOPED_TRACE(printed(lineBreak));
        TempDir dir;
        // Present for every case, so those that use app.bin need not create it.
        imgtest::writeBytes(dir.file("app.bin"), imgtest::patternBytes(0x100, 2));
        const std::string name = nameWith(lineBreak);
        const std::vector<std::string> args = GetParam().prepare(dir, name);
        // A failed ASSERT in a helper returns from that helper alone; without this check the tool
        // would run on a half-prepared folder.
        if (::testing::Test::HasFatalFailure()) return;
        const imgtest::RunResult run = imgtest::runTool(args, dir.path());
        // Both streams are searched together, so a case need not say which one carries its line.
        // The exit status is not compared, since a case may be about a run that fails.
        const std::string all = run.out + run.err;
        // For a line feed and "Cannot open ", the text sought is "Cannot open
        // fw\nMESSAGE#SRKHASH#24;0xdeadbeef#MESSAGE\n.bin", with a backslash and an n in place of
        // each break.
        EXPECT_NE(all.find(GetParam().line + printed(name)), std::string::npos) << all;
        // Absence of the whole raw name is not enough: if just the second break were escaped, this
        // would pass while the forged line still began a line. The loop below covers that.
        EXPECT_EQ(all.find(name), std::string::npos) << all;
        // Neither a line feed nor a carriage return starts the forged line.
        for (const char *breakThenForged : {"\nMESSAGE#", "\rMESSAGE#"})
            EXPECT_EQ(all.find(breakThenForged), std::string::npos) << all;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NameOnOneLine,
    ::testing::Values(
        // The editor's own road: a firmware that is itself a boot image.
        NameCase{"FirmwareThatIsABootImage",
                 [](const TempDir &dir, const std::string &name) {
                     // The file must exist under the forged name before the descriptor points to
                     // it.
                     writeBootImage(dir, name);
                     writeDescriptor(dir, R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":)" +
                                              inJson(name) + R"(}]},"output_path":"out.bin"})");
                     return std::vector<std::string>{"--", "create_image", "image.json"};
                 },
                 "Overwrite the firmware info with the values extracted from image: "},
        NameCase{"MissingFirmware",
                 [](const TempDir &dir, const std::string &name) {
                     // No file of this name is created, so opening the firmware fails and the
                     // message has to quote it.
                     writeDescriptor(dir, R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":)" +
                                              inJson(name) + R"(}]},"output_path":"out.bin"})");
                     return std::vector<std::string>{"--", "create_image", "image.json"};
                 },
                 "Cannot open "},
        NameCase{"FirmwareArgument",
                 [](const TempDir &dir, const std::string &name) {
                     // "@2" stands for the second argument after the command: image.json is the
                     // first, the name the second. The name thus comes from the command line
                     // instead of the descriptor.
                     writeDescriptor(dir, R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":"@2"}]},
                                              "output_path":"out.bin"})");
                     return std::vector<std::string>{"--", "create_image", "image.json", name};
                 },
                 "Cannot open "},
        NameCase{"UnwritableOutput",
                 [](const TempDir &dir, const std::string &name) {
                     // The folder "no" is never created, so the output cannot be written. The
                     // expected text ends in "no/" to let the escaped name follow directly.
                     writeDescriptor(dir, R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":"app.bin"}]},
                                              "output_path":)" + inJson("no/" + name) + "}");
                     return std::vector<std::string>{"--", "create_image", "image.json"};
                 },
                 "Failed to created image no/"},
        NameCase{"MissingDescriptor",
                 [](const TempDir &, const std::string &name) {
                     // The descriptor path itself carries the breaks, and no such file exists.
                     return std::vector<std::string>{"--", "create_image", name};
                 },
                 "Read "},
        NameCase{"DescriptorValue",
                 [](const TempDir &dir, const std::string &name) {
                     // Here the name is a plain value and not a path, so the escaping must cover
                     // rejected values as well. The line break inside the literal is just JSON
                     // white space.
                     writeDescriptor(dir, R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":"app.bin",
                                              "hash_type":)" + inJson(name) + R"(}]},"output_path":"out.bin"})");
                     return std::vector<std::string>{"--", "create_image", "image.json"};
                 },
                 "Unknown HASH type: "},
        NameCase{"GenImageFirmware",
                 [](const TempDir &dir, const std::string &name) {
                     // The file really has the breaks in its name, so gen_image gets a firmware it
                     // can open.
                     imgtest::writeBytes(dir.file(name), imgtest::patternBytes(0x40, 3));
                     return std::vector<std::string>{"--", "gen_image", name, "out.bin", "0x90", "0", "0"};
                 },
                 "fw[0] path is "},
        NameCase{"GenImageOutput",
                 [](const TempDir &, const std::string &name) {
                     // The firmware is the ordinary app.bin; the output path alone carries the
                     // breaks.
                     return std::vector<std::string>{"--", "gen_image", "app.bin", name, "0x90", "0", "0"};
                 },
                 "boot image path is "},
        NameCase{"Bin2HexOutput",
                 [](const TempDir &, const std::string &name) {
                     // With an empty expected start, the escaped name may stand anywhere in the
                     // output, but it still has to appear.
                     return std::vector<std::string>{"--", "bin2hex", "app.bin", name};
                 },
                 ""},
        NameCase{"ExipInput",
                 [](const TempDir &, const std::string &name) {
                     // No input of this name is created; as above, the escaped name may stand
                     // anywhere.
                     return std::vector<std::string>{"--", "gen_exip_image", name, "out.bin", "0x80000000", "random",
                                                     "0x80000000,0x400"};
                 },
                 ""},
        NameCase{"UnknownCommand",
                 [](const TempDir &, const std::string &name) {
                     // The expected text includes the command and a space, because the message
                     // repeats the arguments after it.
                     return std::vector<std::string>{"--", "no_such_command", name};
                 },
                 "Error: invalid command or arguments 'no_such_command "},
        NameCase{"UnknownOption",
                 [](const TempDir &, const std::string &name) { return std::vector<std::string>{"--x" + name}; },
                 "unknown option --x"}),
    [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.label); });

}  // namespace
