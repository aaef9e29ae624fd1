// No image ends past 4 GiB: every builder refuses, before it writes
// anything, a layout whose end (an offset plus what is placed there) lies
// beyond 0x100000000, the last address a 32-bit address reaches plus one; an
// image ending exactly there is built. The commands run with a 4 MiB
// file-size limit, so a builder that started writing toward 4 GiB fails with
// another message instead of filling the disk.
#include "create_image.h"
#include "create_image_test_support.h"
#include "exip.h"
#include "gen_boot_image.h"
#include "image_extent.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace citest;
using imgtest::TempDir;

namespace {

// 32 hex digits, so 16 bytes. exipInfo puts it into descriptors and the GenExipImage case passes
// it as an argument. Those runs are refused for where the image ends, so no expected text depends
// on the key's value.
const char kKek[] = "000102030405060708090a0b0c0d0e0f";

// One command that has to be refused. The end in the message is the offset plus the length placed
// there: 0xFFFFFC19 plus the 1000 (0x3E8) bytes of fw.bin is 0x100000001, one byte too far.
struct PastCase {
    const char *name;
    // File names can be relative because the test runs the command with the folder as its working
    // directory.
    std::vector<std::string> args;  // after "--"; the folder holds the files listed below
    std::string descriptor;         // written as image.json when not empty
    // Searched for as a substring of the output. The closing newline is part of it, so nothing may
    // follow on that line, while text in front of it is accepted.
    const char *message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PastCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const PastCase &c, std::ostream *os) { *os << c.name; }

class PastFourGiB : public ::testing::TestWithParam<PastCase> {};

// fw.bin 1000 bytes (1008 once padded by create_image), fw1.bin 77 bytes,
// app.bin 0x100 bytes, boot.bin a 0x2000-byte boot image with its header at 0.
TEST_P(PastFourGiB, RefusedWithFieldAndEndBeforeAnythingIsWritten)
{
    const PastCase &c = GetParam();
    TempDir dir;
    imgtest::writeBytes(dir.file("fw.bin"), imgtest::patternBytes(1000, 3));
    imgtest::writeBytes(dir.file("fw1.bin"), imgtest::patternBytes(77, 4));
    imgtest::writeBytes(dir.file("app.bin"), imgtest::patternBytes(0x100, 5));
    Bytes boot = imgtest::patternBytes(0x2000, 6);
    // These two bytes replace the start of the pattern so that the file counts as a boot image
    // with its header at 0. The GenExipImage case depends on that: its expected end includes
    // 0x1000 bytes in front of the image, 0xFFFFF000 + 0x1000 + 0x2000 = 0x100002000.
    boot[0] = 0xBF;
    boot[1] = 0x10;
    imgtest::writeBytes(dir.file("boot.bin"), boot);
    if (!c.descriptor.empty()) {
        imgtest::writeBytes(dir.file("image.json"), Bytes(c.descriptor.begin(), c.descriptor.end()));
    }
    // Taken once all inputs exist and before the command runs, so the comparison at the end shows
    // any file the command adds or removes, whatever its name.
    const std::vector<std::string> before = dir.entries();
    std::vector<std::string> args{"--"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    imgtest::RunSetup setup;
    setup.cwd = dir.path();
    // 4 MiB is 4194304 bytes, far more than any input here, so reading and checking are not
    // hindered and only a file growing toward the far offset can reach the limit.
    setup.fileSizeLimit = 4u << 20;
    setup.deadlineSeconds = 60;
    const imgtest::RunResult r = imgtest::runTool(args, setup);
    // Checked apart from the exit status: a run ended by a signal, for example at the deadline or
    // the file-size limit, is a different failure from one that ran and returned the wrong status.
    EXPECT_EQ(r.signal, 0) << "the command did not end";
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    // Status 1 alone would also fit a builder that hit the size limit while writing. The absence
    // of this text shows that the refusal came from the layout check.
    EXPECT_EQ(r.out.find("Failed to write"), std::string::npos) << r.out;
    // A partly written out.bin, or a temporary file left beside it, would make the two listings
    // differ.
    EXPECT_EQ(dir.entries(), before);
}

// Returns one descriptor member without outer braces or commas, so the caller places the commas
// around it. The region is fixed at 0xFFFFF000, 0x400 bytes long, and only the memory base varies.
// The base goes in as a quoted string, which is why callers pass text such as "0" or "0xFFFFFF00".
std::string exipInfo(const char *memBase)
{
    return std::string(R"("exip_image_info":{"kek":")") + kKek + R"(","mem_base_addr":")" + memBase +
           R"(","regions":[["0xFFFFF000","0x400"]]})";
}

// Each end can be recomputed from the sizes above. A header takes 0x90 bytes, so 0xFFFFFFFF + 0x90
// = 0x10000008F. gen_image counts fw.bin as 0x3E8 bytes, create_image as 0x3F0, which is why the
// same offset 0xFFFFFFFF ends at 0x1000003E7 in one and 0x1000003EF in the other. In the automatic
// case app.bin ends at 0xFFFFFE00 + 0x100 = 0xFFFFFF00, where fw.bin follows and ends at
// 0x1000002F0. The message has to name the part that goes too far, not merely the image.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PastFourGiB,
    ::testing::Values(
        PastCase{"GenImageHeaderOffset",
                 {"gen_image", "fw.bin", "out.bin", "0x90", "0", "0", "0xFFFFFFFF"},
                 "",
                 "header offset 0xffffffff: the image would end at 0x10000008f, past 4 GiB (0x100000000)\n"},
        PastCase{"GenImageFirmwareOffset",
                 {"gen_image", "fw.bin", "out.bin", "0xFFFFFFFF", "0", "0"},
                 "",
                 "fw[0] offset 0xffffffff: the image would end at 0x1000003e7, past 4 GiB (0x100000000)\n"},
        PastCase{"GenImageOffsetAndSizeOneBytePast",
                 {"gen_image", "fw.bin", "out.bin", "0xFFFFFC19", "0", "0"},
                 "",
                 "fw[0] offset 0xfffffc19: the image would end at 0x100000001, past 4 GiB (0x100000000)\n"},
        PastCase{"GenImageHeaderOffsetPlusFirmwareOffsetOneBytePast",
                 {"gen_image", "fw.bin", "out.bin", "0x7FFFFC19", "0", "0", "0x80000000"},
                 "",
                 "fw[0] offset 0x7ffffc19: the image would end at 0x100000001, past 4 GiB (0x100000000)\n"},
        PastCase{"GenImageSecondFirmware",
                 {"gen_image", "fw.bin,fw1.bin", "out.bin", "0x400,0xFFFFFFC0", "0", "0"},
                 "",
                 "fw[1] offset 0xffffffc0: the image would end at 0x10000000d, past 4 GiB (0x100000000)\n"},
        PastCase{"CreateImageFirmwareOffset",
                 {"create_image", "image.json"},
                 R"({"boot_image":{"header":{},"firmware_info":[{"offset":"0xFFFFFFFF","binary_path":"fw.bin"}]},
                     "output_path":"out.bin"})",
                 "firmware_info[0] offset 0xffffffff: the image would end at 0x1000003ef, past 4 GiB (0x100000000)\n"},
        PastCase{"CreateImageHeaderOffset",
                 {"create_image", "image.json"},
                 R"({"boot_image":{"header":{"offset":4294967295},"firmware_info":[{"binary_path":"fw.bin"}]},
                     "output_path":"out.bin"})",
                 "header offset 0xffffffff: the image would end at 0x10000008f, past 4 GiB (0x100000000)\n"},
        PastCase{"CreateImageFlashConfigOffset",
                 {"create_image", "image.json"},
                 R"({"flash_cfg":{"offset":"0xFFFFFFF0","cfg_option":["0xfcf90001"]},
                     "boot_image":{"header":{"offset":"0x1000"},"firmware_info":[{"binary_path":"fw.bin"}]},
                     "output_path":"out.bin"})",
                 "flash_cfg offset 0xfffffff0: the image would end at 0x100000004, past 4 GiB (0x100000000)\n"},
        PastCase{"CreateImageBlobAtFixedOffset",
                 {"create_image", "image.json"},
                 R"({"boot_image":{"header":{"offset":"0x1000"},"firmware_info":[{"binary_path":"fw.bin"}],
                     "fwblob_info":{"kek_bits":128,"kek_index":0,"blob_location":"0xFFFFFFF0"}},
                     "output_path":"out.bin"})",
                 "fwblob_info blob_location 0xfffffff0: the image would end at 0x100000038, past 4 GiB "
                 "(0x100000000)\n"},
        // Automatic offsets accumulate behind a firmware placed far out.
        PastCase{"CreateImageAutomaticOffset",
                 {"create_image", "image.json"},
                 R"({"boot_image":{"header":{},"firmware_info":[{"offset":"0xFFFFFE00","binary_path":"app.bin"},
                     {"binary_path":"fw.bin"}]},"output_path":"out.bin"})",
                 "firmware_info[1] offset auto (0xffffff00): the image would end at 0x1000002f0, past 4 GiB "
                 "(0x100000000)\n"},
        // The firmware ends exactly at 4 GiB; its CRC trailer would not.
        PastCase{"CreateImageCrcTrailer",
                 {"create_image", "image.json"},
                 R"({"boot_image":{"header":{},"firmware_info":[
                     {"offset":"0xFFFFFF00","binary_path":"app.bin","compute_crc":true}]},"output_path":"out.bin"})",
                 "the CRC trailer (compute_crc): the image would end at 0x100000004, past 4 GiB (0x100000000)\n"},
        PastCase{"CreateImageUserData",
                 {"create_image", "image.json"},
                 R"({"user_data":{"offset":"0xFFFFFFFF","binary_path":"fw.bin"},)" + exipInfo("0") +
                     R"(,"output_path":"out.bin"})",
                 "user_data offset 0xffffffff at exip_image_info mem_base_addr 0x00000000: the EXIP image would end "
                 "at 0x1000003e7, past 4 GiB (0x100000000)\n"},
        // The image (0x190 bytes) itself does not fit above the memory base.
        PastCase{"CreateImageExipBase",
                 {"create_image", "image.json"},
                 R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":"app.bin"}]},)" +
                     exipInfo("0xFFFFFF00") + R"(,"output_path":"out.bin"})",
                 "exip_image_info mem_base_addr 0xffffff00: the image would end at 0x100000090, past 4 GiB "
                 "(0x100000000)\n"},
        // It would fit, but the EXIP layout puts a header at 0 behind 4 KB.
        PastCase{"CreateImageExipLayout",
                 {"create_image", "image.json"},
                 R"({"boot_image":{"header":{},"firmware_info":[{"binary_path":"app.bin"}]},)" +
                     exipInfo("0xFFFFF000") + R"(,"output_path":"out.bin"})",
                 "exip_image_info mem_base_addr 0xfffff000: the EXIP image would end at 0x100000190, past 4 GiB "
                 "(0x100000000)\n"},
        PastCase{"GenExipImage",
                 {"gen_exip_image", "boot.bin", "out.bin", "0xFFFFF000", kKek, "[0xFFFFF000,0x400]"},
                 "",
                 "xpi_mem_base_addr 0xfffff000: the EXIP image would end at 0x100002000, past 4 GiB (0x100000000)\n"},
        PastCase{"Bin2HexBaseAddress",
                 {"bin2hex", "fw.bin", "out.txt", "addr_dw1", "FFFFFFF8"},
                 "",
                 "base address 0xfffffff8: the dump would end at 0x1000003e0, past 4 GiB (0x100000000)\n"}),
    [](const ::testing::TestParamInfo<PastCase> &info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ the layouts themselves
// An image that ends exactly at 4 GiB, or at 2 GiB, would take gigabytes to
// write: these look at the layout the builders check instead.

struct PlainCase {
    const char *name;
    // The two offsets are 32 bits wide but size and end are 64, so an expected end beyond 4 GiB
    // can be written down in full.
    uint32_t headerOffset;
    uint32_t offset;
    uint64_t size;
    uint64_t end;
    // True when end is at most 0x100000000; the limit itself still fits.
    bool fits;
};

void PrintTo(const PlainCase &c, std::ostream *os) { *os << c.name; }

class PlainImageEnd : public ::testing::TestWithParam<PlainCase> {};

// Computes the layout from numbers alone, without any file, then checks both its end and the
// verdict on it. The end has to be headerOffset + offset + size: 0xFFFFFF60 + 0x90 + 0x10 =
// 0x100000000 fits, and a size of 0x11 does not.
TEST_P(PlainImageEnd, EndsWhereHeaderOffsetFirmwareOffsetAndSizeSay)
{
    const PlainCase &c = GetParam();
    PlainImageSpec spec;
    spec.fwCount = 1;
    spec.headerOffset = c.headerOffset;
    spec.entries[0].offset = c.offset;
    // There is one firmware, so only the first size carries a value.
    const uint64_t sizes[2] = {c.size, 0};
    const std::vector<ImagePart> parts = plainImageLayout(spec, sizes);
    EXPECT_EQ(layoutEnd(parts), c.end);
    // The check reports a refusal on standard output. Capturing it lets the test require silence
    // for a layout that fits and some message for one that does not.
    testing::internal::CaptureStdout();
    EXPECT_EQ(endsWithin4GiB(parts), c.fits);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.empty(), c.fits) << out;
}

// The two cases around 2 GiB would show an offset treated as a signed 32-bit number, since
// 0x80000000 is the first value that turns negative. The largest case adds 0xFFFFFFFF three times,
// giving 0x2FFFFFFFD, which 32-bit arithmetic would cut to 0xFFFFFFFD and wrongly accept.
INSTANTIATE_TEST_SUITE_P(
    Edges, PlainImageEnd,
    ::testing::Values(PlainCase{"EndsExactlyAtFourGiB", 0xFFFFFF60, 0x90, 0x10, 0x100000000, true},
                      PlainCase{"OneBytePast", 0xFFFFFF60, 0x90, 0x11, 0x100000001, false},
                      PlainCase{"HalfwayWithASmallFirmware", 0x80000000, 0x90, 1000, 0x80000090 + 1000, true},
                      PlainCase{"FirmwareAtTwoGiBFromTheHeader", 0, 0x80000000, 1000, 0x80000000 + 1000, true},
                      // Every value at its largest: the sum is still exact, not wrapped.
                      PlainCase{"LargestValues", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x2FFFFFFFD, false}),
    [](const ::testing::TestParamInfo<PlainCase> &info) { return std::string(info.param.name); });

TEST(ImageExtent, EndsDoNotWrapAndOnlyPastFourGiBIsRefused)
{
    // The sum saturates. In plain 64-bit arithmetic this one would wrap round to 3 and look like a
    // tiny image.
    EXPECT_EQ(partEnd(~uint64_t(0) - 1, 5), ~uint64_t(0));
    testing::internal::CaptureStdout();
    // Both parts end exactly at the limit, the second by 0xFFFFFFFF + 1. The output compared below
    // has a single line, so this call must print nothing.
    EXPECT_TRUE(endsWithin4GiB({{"a", 0, 0x100000000}, {"b", 0xFFFFFFFF, 1}}));
    // An empty part at 0x100000000 ends there and is accepted, so c is the one reported. Its end
    // shows the saturated value, and the second argument replaces the word "image" in the message.
    EXPECT_FALSE(endsWithin4GiB({{"a", 0, 0x10}, {"b", 0x100000000, 0}, {"c", ~uint64_t(0), 2}}, "dump"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "c: the dump would end at 0xffffffffffffffff, past 4 GiB (0x100000000)\n");
}

struct CreateCase {
    const char *name;
    // Text rather than a number, because it is pasted into the descriptor between quotes.
    const char *headerOffset;
    // The header offset plus 0xA0, which is the 144-byte head area and the 16 bytes of firmware:
    // 0xFFFFFF60 + 0xA0 = 0x100000000.
    uint64_t end;
    bool fits;
};

void PrintTo(const CreateCase &c, std::ostream *os) { *os << c.name; }

class CreateImageEnd : public ::testing::TestWithParam<CreateCase> {};

// A 16-byte firmware right behind the 144-byte head area.
TEST_P(CreateImageEnd, PreparationChecksWhereTheImageEnds)
{
    const CreateCase &c = GetParam();
    TempDir dir;
    imgtest::writeBytes(dir.file("app.bin"), imgtest::patternBytes(16, 7));
    // The paths are absolute because the command object runs inside the test process, whose
    // working directory is not the temporary folder.
    const std::string json = std::string(R"({"boot_image":{"header":{"offset":")") + c.headerOffset +
                             R"("},"firmware_info":[{"binary_path":")" + dir.file("app.bin") +
                             R"("}]},"output_path":")" + dir.file("out.bin") + R"("})";
    imgtest::writeBytes(dir.file("image.json"), Bytes(json.begin(), json.end()));
    CreateImage command({"create_image", dir.file("image.json")});
    testing::internal::CaptureStdout();
    // The steps run in this order, each working on what the one before it left in the object.
    // ASSERT stops the test at the first that fails, so the extent check is not judged on a
    // descriptor that was never read or parsed.
    ASSERT_TRUE(command.init());
    ASSERT_TRUE(command.readDescriptorFile());
    ASSERT_TRUE(command.parseDescriptor());
    EXPECT_EQ(command.prepareImage(), c.fits);
    const std::string out = testing::internal::GetCapturedStdout();
    // The layout can be read after a refusal too, so the exact end is compared in every case.
    EXPECT_EQ(layoutEnd(command.imageParts()), c.end);
    EXPECT_EQ(out.find("past 4 GiB") == std::string::npos, c.fits) << out;
    // Holds for the accepted layouts as well: the test stops after preparation and never asks for
    // the image to be written, so an image ending at 4 GiB costs no disk space.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"app.bin", "image.json"}));
}

INSTANTIATE_TEST_SUITE_P(Edges, CreateImageEnd,
                         ::testing::Values(CreateCase{"EndsExactlyAtFourGiB", "0xFFFFFF60", 0x100000000, true},
                                           CreateCase{"OneBytePast", "0xFFFFFF61", 0x100000001, false},
                                           CreateCase{"HalfwayWithASmallFirmware", "0x80000000", 0x800000A0, true}),
                         [](const ::testing::TestParamInfo<CreateCase> &info) { return std::string(info.param.name); });

// EXIP-encrypted user data whose last byte has the last 32-bit address is
// written; one byte more is refused and leaves no output.
TEST(ExipImageEnd, UserDataEndsAtFourGiBButNotOneByteFurther)
{
    TempDir dir;
    ExipConfig config;
    // The data starts at 0xFFFF0000 + 0xE000 = 0xFFFFE000, and 0x2000 bytes from there end at
    // 0x100000000. The region parsed below covers the last 0x1000 bytes and ends at the same
    // address.
    config.memBaseAddr = 0xFFFF0000;
    config.hasExplicitOffset = true;
    config.offset = 0xE000;
    config.outputPath = dir.file("out.bin");
    config.inputPath = dir.file("in.bin");
    ASSERT_TRUE(parse_exip_regions("[0xFFFFF000,0x1000]", config));
    const Bytes input = imgtest::patternBytes(0x2000, 8);
    imgtest::writeBytes(config.inputPath, input);
    testing::internal::CaptureStdout();
    EXPECT_EQ(generate_exip_image(config), EXIP_OK);
    std::string out = testing::internal::GetCapturedStdout();
    // The output is as long as the input, so the offset of 0xE000 only sets the address and adds
    // no padding to the file.
    EXPECT_EQ(imgtest::readBytes(config.outputPath).size(), input.size()) << out;
    ::unlink(config.outputPath.c_str());

    Bytes longer = input;
    // Now 0x2001 bytes, ending at 0x100000001. The configuration is used again unchanged, so the
    // length is the only difference between the two runs.
    longer.push_back(0x5A);
    imgtest::writeBytes(config.inputPath, longer);
    testing::internal::CaptureStdout();
    EXPECT_EQ(generate_exip_image(config), EXIP_ERR_EXTENT);
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "offset 0x0000e000 at xpi_mem_base_addr 0xffff0000: the EXIP image would end at 0x100000001, "
                   "past 4 GiB (0x100000000)\n");
    // The first output was deleted before this run, so an out.bin found here could only come from
    // the refused one.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"in.bin"}));
}

}  // namespace
