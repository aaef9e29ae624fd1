// "gen_image": layouts of plain boot images and the command's messages.
#include <gtest/gtest.h>

#include "cli_test_support.h"

#include <sys/stat.h>

using imgtest::Bytes;

namespace {

// Reads four bytes with the lowest first. There is no bounds check, so `at + 3` must lie inside
// the buffer.
uint32_t le32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Checks the half-open range [from, to). An empty range counts as zero, which the layout test
// needs when data starts directly behind the head and there is no gap to fill.
bool allZero(const Bytes& b, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (b[i]) return false;
    return true;
}

// The range must lie inside the buffer, since the iterators are not checked. The layout test
// therefore compares the image's size before it takes a slice.
Bytes slice(const Bytes& b, size_t from, size_t length) {
    return Bytes(b.begin() + std::ptrdiff_t(from), b.begin() + std::ptrdiff_t(from + length));
}

// The values one image entry must hold. The offset counts from the image header, not from the
// start of the file.
struct Firmware {
    uint32_t offset, size, typeByte, load, entry;
};

// An entry's offset and its place in `dataAt` differ by the header offset: with a header at
// 0x1000, an entry offset of 0x100 means data at 0x1100 in the file. Both are written out in the
// cases, so a mix-up of the two shows.
struct LayoutCase {
    const char* label;
    std::vector<std::string> args;  // after "gen_image"; firmware files fw0.bin (300 B), fw1.bin (77 B)
    uint32_t headerOffset;
    std::vector<Firmware> entries;
    std::vector<size_t> dataAt;  // file offset of each firmware's data
    size_t fileSize;
};

// The cases contain numbers worked out from these sizes as text, such as "0x23c" for 0x110 + 300
// and "0x0000212c" for 0x2000 + 300. A changed size needs those texts changed too.
const size_t kFw0Size = 300, kFw1Size = 77;

// Test names show the label rather than the bytes of the case.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }

// One test per case, each with a fresh temporary directory, so no output of one case can be taken
// for that of another.
class GenImageLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GenImageLayout, HeaderEntriesFillAndData) {
    const LayoutCase& c = GetParam();
    imgtest::TempDir dir;
    // The two firmwares are made with different second arguments to patternBytes and have
    // different lengths, so swapped data would not match.
    const Bytes fw0 = imgtest::patternBytes(kFw0Size, 3), fw1 = imgtest::patternBytes(kFw1Size, 4);
    imgtest::writeBytes(dir.file("fw0.bin"), fw0);
    imgtest::writeBytes(dir.file("fw1.bin"), fw1);
    std::vector<std::string> args{"--", "gen_image"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The tool runs inside the temporary directory, so the cases can use bare file names.
    const imgtest::RunResult r = imgtest::runTool(args, dir.path());
    ASSERT_EQ(r.status, 0) << r.out;

    const Bytes image = imgtest::readBytes(dir.file("out.bin"));
    // Has to stop the test on failure: the reads below index the image at offsets that are only
    // valid for this size.
    ASSERT_EQ(image.size(), c.fileSize);
    const size_t h = c.headerOffset;
    // All bytes ahead of the header are filler and must be zero. With header offset 0 the range is
    // empty.
    EXPECT_TRUE(allZero(image, 0, h));
    const size_t count = c.entries.size();
    // Bytes 2 and 3 hold the length of the head, low byte first: 16 for the header plus 128 for
    // each entry. One firmware gives 144, stored as 0x90 0x00; two give 272, stored as 0x10 0x01.
    // Byte 11 holds the number of entries.
    const Bytes header{0xBF, 0x10, uint8_t(16 + 128 * count), uint8_t((16 + 128 * count) >> 8), 0, 0, 0, 0,
                       0,    0,    0, uint8_t(count),       0, 0, 0, 0};
    EXPECT_EQ(slice(image, h, 16), header);
    for (size_t i = 0; i < count; ++i) {
        // Entries follow the 16-byte header without gaps, so entry 1 starts at h + 144.
        const size_t e = h + 16 + 128 * i;
        const Firmware& f = c.entries[i];
        EXPECT_EQ(le32(image, e + 0), f.offset) << i;
        EXPECT_EQ(le32(image, e + 4), f.size) << i;
        EXPECT_EQ(image[e + 8], f.typeByte) << i;
        EXPECT_EQ(image[e + 9], 0) << i;
        EXPECT_EQ(le32(image, e + 16), f.load) << i;
        EXPECT_EQ(le32(image, e + 24), f.entry) << i;
        // Together with the fields above this accounts for all 128 bytes of the entry, so a value
        // written to a further field fails here until the test knows about it.
        EXPECT_TRUE(allZero(image, e + 10, e + 16) && allZero(image, e + 20, e + 24) && allZero(image, e + 28, e + 128));
    }
    // Only two firmwares exist here, so a case can have at most two entries. Entry i always
    // describes the file fw<i>.bin.
    const Bytes* data[2] = {&fw0, &fw1};
    // Walks through the file from the end of the head: first a gap of zeros, then data, then the
    // next gap. With firmwares at 0x200 and 0x400 the head ends at 0x110, the first data at 0x32c
    // and the second at 0x44d.
    size_t expectedEnd = h + 16 + 128 * count;
    for (size_t i = 0; i < count; ++i) {
        EXPECT_TRUE(allZero(image, expectedEnd, c.dataAt[i])) << i;
        EXPECT_EQ(slice(image, c.dataAt[i], data[i]->size()), *data[i]) << i;
        expectedEnd = c.dataAt[i] + data[i]->size();
    }
    // Nothing may follow the last firmware, not even padding.
    EXPECT_EQ(expectedEnd, image.size());
}

// Numbers on the command line are hex with or without "0x", so "90" and "0x90" are the same
// offset. Reading stops at the first character that is no hex digit: "0x9Fzz" gives 0x9F, and
// "0xg" gives 0. The number of entries follows the firmware files that exist in the list's first
// two places, and values left out read as 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GenImageLayout,
    ::testing::Values(
        LayoutCase{"XipAtOffset2000",
                   {"fw0.bin", "out.bin", "0x2000", "0x80003000", "0x80003000", "0"},
                   0,
                   {{0x2000, kFw0Size, 0x00, 0x80003000, 0x80003000}},
                   {0x2000},
                   0x2000 + kFw0Size},
        LayoutCase{"DataDirectlyBehindHead",
                   {"fw0.bin", "out.bin", "0x90", "0", "0", "0"},
                   0,
                   {{0x90, kFw0Size, 0x00, 0, 0}},
                   {0x90},
                   0x90 + kFw0Size},
        LayoutCase{"FiveArgumentsLeaveEntryZero",
                   {"fw0.bin", "out.bin", "90", "20000000"},
                   0,
                   {{0x90, kFw0Size, 0x00, 0x20000000, 0}},
                   {0x90},
                   0x90 + kFw0Size},
        LayoutCase{"SecondFirmwareRightBehindTheFirst",
                   {"fw0.bin,fw1.bin", "out.bin", "0x110,0x23c", "0x1000,0x2000", "0x1004,0x2004"},
                   0,
                   {{0x110, kFw0Size, 0x00, 0x1000, 0x1004}, {0x110 + kFw0Size, kFw1Size, 0x10, 0x2000, 0x2004}},
                   {0x110, 0x110 + kFw0Size},
                   0x110 + kFw0Size + kFw1Size},
        LayoutCase{"TwoFirmwaresWithGapAndExtraPiecesIgnored",
                   {"fw0.bin,fw1.bin,fw9.bin", "out.bin", "0x200,0x400,0x800", "1,2,3", "4,5,6"},
                   0,
                   {{0x200, kFw0Size, 0x00, 1, 4}, {0x400, kFw1Size, 0x10, 2, 5}},
                   {0x200, 0x400},
                   0x400 + kFw1Size},
        LayoutCase{"HeaderOffsetPadsAheadOfHeader",
                   {"fw0.bin", "out.bin", "0x100", "0", "0", "0x1000"},
                   0x1000,
                   {{0x100, kFw0Size, 0x00, 0, 0}},
                   {0x1100},
                   0x1100 + kFw0Size},
        // The value counts, not the number of digits it is written with.
        LayoutCase{"LeadingZerosBeyondEightDigits",
                   {"fw0.bin", "out.bin", "0x0000000090", "0x000000080003000", "0000000000080003004", "0x00000000000"},
                   0,
                   {{0x90, kFw0Size, 0x00, 0x80003000, 0x80003004}},
                   {0x90},
                   0x90 + kFw0Size},
        LayoutCase{"NonHexTextReadsAsZeroAndStopsAtJunk",
                   {"fw0.bin", "out.bin", "0x9Fzz", "zz", "0xg", "0"},
                   0,
                   {{0x9F, kFw0Size, 0x00, 0, 0}},
                   {0x9F},
                   0x9F + kFw0Size}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.label); });

// `message` is looked for inside the output, because the values read so far may be printed ahead
// of it.
struct RefusalCase {
    const char* label;
    std::vector<std::string> args;  // after "gen_image"; fw0.bin (300 B), fw1.bin (77 B) and the FIFO "fifo"
    const char* message;
    bool fromPipe;  // fw0.bin's bytes come through standard input, a pipe
};

// Has to stand in the same namespace as the type, since googletest finds it by argument-dependent
// lookup.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class GenImageRefusal : public ::testing::TestWithParam<RefusalCase> {};

// An entry must say where its data is and how long it is: a firmware that is
// no regular file, or an offset the data cannot be written at, ends the run
// at once with exit 1 and no output file.
TEST_P(GenImageRefusal, EndsWithTheReasonAndNoOutput) {
    // The same three inputs are created for every case, used or not, so that one expected
    // directory listing fits them all.
    const RefusalCase& c = GetParam();
    imgtest::TempDir dir;
    const Bytes fw0 = imgtest::patternBytes(kFw0Size, 3);
    imgtest::writeBytes(dir.file("fw0.bin"), fw0);
    imgtest::writeBytes(dir.file("fw1.bin"), imgtest::patternBytes(kFw1Size, 4));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    std::vector<std::string> args{"--", "gen_image"};
    // The case supplies everything behind the command name, including the output name, which is
    // out.bin throughout.
    args.insert(args.end(), c.args.begin(), c.args.end());
    imgtest::RunSetup setup;
    setup.cwd = dir.path();
    setup.deadlineSeconds = 30;      // a FIFO waited on, or /dev/zero copied, would never end
    setup.fileSizeLimit = 4u << 20;  // nor fill the disk
    // The same bytes that are accepted from fw0.bin are sent here, so only the kind of input can
    // be the reason for the refusal.
    if (c.fromPipe) setup.standardInput = std::string(fw0.begin(), fw0.end());
    const imgtest::RunResult r = imgtest::runTool(args, setup);
    // A run that is killed, for example at the deadline, shows up as a signal. Checking it
    // separately tells a hanging command from one that ended with the wrong status.
    EXPECT_EQ(r.signal, 0) << "the command did not end";
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    // This line is printed when a firmware is being handled, so its absence shows that the refusal
    // came first.
    EXPECT_EQ(r.out.find("Processing FW"), std::string::npos) << r.out;
    // Compares the whole listing, so a leftover temporary file fails the test as well as an
    // out.bin.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"fifo", "fw0.bin", "fw1.bin"}));
}

// The head ends at 16 + 128 per firmware: 0x90 for one and 0x110 for two, which is the lowest
// offset accepted. A second firmware must start at or behind the end of the first: 0x2000 + 300 is
// 0x212c, so 0x2100 is refused. Messages about numbers that are too large repeat the text as
// typed, trailing characters included, while the others print the value with eight digits.
INSTANTIATE_TEST_SUITE_P(
    Refusals, GenImageRefusal,
    ::testing::Values(
        RefusalCase{"OffsetInsideTheHeadArea",
                    {"fw0.bin", "out.bin", "0x10", "0", "0"},
                    "fw[0] offset 0x00000010 lies inside the head area, which ends at 0x00000090\n",
                    false},
        // One offset for two firmwares leaves the second at 0.
        RefusalCase{"TwoFirmwaresOneOffset",
                    {"fw0.bin,fw1.bin", "out.bin", "0x110", "0x1000,0x2000", "0x1004,0x2004"},
                    "fw[1] offset 0x00000000 lies inside the head area, which ends at 0x00000110\n",
                    false},
        RefusalCase{"JunkTextOffsetInsideTheHeadArea",
                    {"fw0.bin", "out.bin", "0x1Fzz", "zz", "0xg", "0"},
                    "fw[0] offset 0x0000001f lies inside the head area, which ends at 0x00000090\n",
                    false},
        RefusalCase{"SecondOffsetBeforeTheEndOfTheFirst",
                    {"fw0.bin,fw1.bin", "out.bin", "0x2000,0x2100", "0", "0"},
                    "fw[1] offset 0x00002100 lies before the end of fw[0] at 0x0000212c\n",
                    false},
        RefusalCase{"SecondOffsetBeforeTheFirst",
                    {"fw0.bin,fw1.bin", "out.bin", "0x400,0x200", "0", "0"},
                    "fw[1] offset 0x00000200 lies before the end of fw[0] at 0x0000052c\n",
                    false},
        // A number too large for its 32-bit field would be cut to its low
        // bits and used: the firmware would land at another offset.
        RefusalCase{"OffsetAbove32Bits",
                    {"fw0.bin", "out.bin", "0x100000090", "0", "0"},
                    "fw[0] offset 0x100000090 does not fit in 32 bits\n",
                    false},
        RefusalCase{"SecondOffsetAbove32BitsWithTrailingText",
                    {"fw0.bin,fw1.bin", "out.bin", "0x200,1FFFFFFFFzz", "0", "0"},
                    "fw[1] offset 1FFFFFFFFzz does not fit in 32 bits\n",
                    false},
        RefusalCase{"LoadAddressAbove32Bits",
                    {"fw0.bin", "out.bin", "0x90", "0x180003000", "0"},
                    "fw[0] load addr 0x180003000 does not fit in 32 bits\n",
                    false},
        RefusalCase{"EntryPointAbove32Bits",
                    {"fw0.bin,fw1.bin", "out.bin", "0x200,0x400", "0,0", "0,0xFFFFFFFFFFFFFFFFFFFF"},
                    "fw[1] entry 0xFFFFFFFFFFFFFFFFFFFF does not fit in 32 bits\n",
                    false},
        RefusalCase{"HeaderOffsetAbove32Bits",
                    {"fw0.bin", "out.bin", "0x90", "0", "0", "0x100001000"},
                    "header offset 0x100001000 does not fit in 32 bits\n",
                    false},
        RefusalCase{"FirmwareFromAPipe",
                    {"/dev/stdin", "out.bin", "0x90", "0", "0"},
                    "/dev/stdin is not a regular file\n",
                    true},
        RefusalCase{"FirmwareIsAFifo", {"fifo", "out.bin", "0x90", "0", "0"}, "fifo is not a regular file\n", false},
        RefusalCase{"SecondFirmwareIsAFifo",
                    {"fw0.bin,fifo", "out.bin", "0x200,0x400", "0", "0"},
                    "fifo is not a regular file\n",
                    false},
        RefusalCase{"FirmwareIsAnEndlessDevice",
                    {"/dev/zero", "out.bin", "0x90", "0", "0"},
                    "/dev/zero is not a regular file\n",
                    false}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.label); });

// The output is compared as a whole, so wording, order and the eight-digit form of the numbers are
// all fixed here. The header offset is passed but has no line of its own.
TEST(GenImageMessages, SuccessfulRunPrintsEveryValue) {
    imgtest::TempDir dir;
    imgtest::writeBytes(dir.file("demo.bin"), imgtest::patternBytes(10));
    const imgtest::RunResult r = imgtest::runTool(
        {"--", "gen_image", "demo.bin", "boot_demo_xip.bin", "0x2000", "0x80003000", "0x80003000", "0"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "fw[0] path is demo.bin\n"
              "boot image path is boot_demo_xip.bin\n"
              "fw[0] offset is 0x00002000\n"
              "fw[0] load addr is 0x80003000\n"
              "fw[0] entry is 0x80003000\n"
              "Processing FW 0...\n"
              "Done!\n");
    // All messages go to standard output; a successful run leaves standard error empty.
    EXPECT_EQ(r.err, "");
    // A second list piece is read and printed even for one firmware.
    const imgtest::RunResult two =
        imgtest::runTool({"gen_image", "demo.bin", "o.bin", "0x90,0x95", "1", "2,3"}, dir.path());
    // Offsets and entries have two pieces and load addresses only one, so there is no line for a
    // second load address. "Processing FW" appears once, since only one firmware is named.
    EXPECT_EQ(two.out,
              "fw[0] path is demo.bin\nboot image path is o.bin\nfw[0] offset is 0x00000090\n"
              "fw[1] offset is 0x00000095\nfw[0] load addr is 0x00000001\nfw[0] entry is 0x00000002\n"
              "fw[1] entry is 0x00000003\nProcessing FW 0...\nDone!\n");
}

TEST(GenImageFailures, MissingSecondFirmwareLeavesNoOutputAndKeepsAnOldOne) {
    imgtest::TempDir dir;
    imgtest::writeBytes(dir.file("fw0.bin"), imgtest::patternBytes(64));
    // Holds bytes that no run of the tool would produce from fw0.bin, so any write to the old file
    // is noticed.
    const Bytes previous(100, 0x5A);
    imgtest::writeBytes(dir.file("keep.bin"), previous);
    // The first name does not exist yet and must not appear; the second exists and must keep its
    // content.
    for (const char* out : {"new.bin", "keep.bin"}) {
        const imgtest::RunResult r =
            imgtest::runTool({"--", "gen_image", "fw0.bin,gone.bin", out, "0x200", "0", "0"}, dir.path());
        EXPECT_EQ(r.status, 1);
        // Every firmware is opened before anything is written.
        EXPECT_NE(r.out.find("Failed to open gone.bin\n"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Processing FW"), std::string::npos) << r.out;
    }
    // Checked after both runs: neither new.bin nor a temporary file may be left behind.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"fw0.bin", "keep.bin"}));
    EXPECT_EQ(imgtest::readBytes(dir.file("keep.bin")), previous);
}

// The output is spelled "./fw1.bin" and the input "fw1.bin", so comparing the names as text would
// not find the clash. It is also the second firmware, so checking only the first input would not
// be enough.
TEST(GenImageFailures, OutputNamingAFirmwareIsRefused) {
    imgtest::TempDir dir;
    const Bytes fw = imgtest::patternBytes(64);
    imgtest::writeBytes(dir.file("fw0.bin"), fw);
    imgtest::writeBytes(dir.file("fw1.bin"), fw);
    const imgtest::RunResult r =
        imgtest::runTool({"--", "gen_image", "fw0.bin,fw1.bin", "./fw1.bin", "0x200", "0", "0"}, dir.path());
    EXPECT_EQ(r.status, 1);
    // The single offset leaves the second firmware at 0, which is a reason for refusal too. The
    // test insists that the clash of names is among the reported reasons.
    EXPECT_NE(r.out.find("Refusing to write ./fw1.bin: it is the input file\n"), std::string::npos) << r.out;
    // The input must survive the refused run byte for byte, so it may not be opened for truncation
    // before the check.
    EXPECT_EQ(imgtest::readBytes(dir.file("fw1.bin")), fw);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"fw0.bin", "fw1.bin"}));
}

// Missing parent directories are not created: the run fails with status 1 and names the path as it
// was given.
TEST(GenImageFailures, UncreatableOutput) {
    imgtest::TempDir dir;
    imgtest::writeBytes(dir.file("fw0.bin"), imgtest::patternBytes(8));
    const imgtest::RunResult r =
        imgtest::runTool({"--", "gen_image", "fw0.bin", "no/such/dir/o.bin", "0x90", "0", "0"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Failed to create no/such/dir/o.bin\n"), std::string::npos) << r.out;
}

}  // namespace
