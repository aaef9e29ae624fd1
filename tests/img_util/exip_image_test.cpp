// EXIP images checked the way a device reads them: unwrap each key blob
// entry with the KEK, decrypt every region by address and compare with the
// input placed by its layout.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "cli_test_support.h"
#include "exip.h"
#include "exip_test_support.h"
#include "gen_exip_image.h"

namespace {

using exiptest::Bytes;
using exiptest::Region;

// The same key as text and as bytes, the first hex pair being byte 0. The tool gets the text and
// the checks unwrap with the bytes, so the two must change together.
const char kHelpKek[] = "a3f09c1e5b7d2846e1c0b9f8d7a65432";
const uint8_t kHelpKekBytes[16] = {0xa3, 0xf0, 0x9c, 0x1e, 0x5b, 0x7d, 0x28, 0x46,
                                   0xe1, 0xc0, 0xb9, 0xf8, 0xd7, 0xa6, 0x54, 0x32};
// Numeric counterpart of the "0x80000000" that the tests pass as text.
constexpr uint32_t kBase = 0x80000000u;

struct RunOutput {
    bool ok;
    std::string out;
};

// Runs the command inside this process. The capture starts before construction, so argument
// messages are included, and run() is called only if init() accepted the arguments. args[0] is the
// command name.
RunOutput runGen(const ArgumentList& args) {
    testing::internal::CaptureStdout();
    GenExipImage command(args);
    bool ok = command.init();
    ok = ok && command.run();
    return {ok, testing::internal::GetCapturedStdout()};
}

enum class Kind { FlashConfigAt0, FlashConfigAt400, HeaderAt0, HeaderAt1000 };

// An input of the kind, `length` bytes long.
Bytes makeInput(Kind kind, size_t length) {
    // At least 0x1002 bytes are built so that the marker writes up to index 0x1001 stay in range;
    // the final resize cuts to the wanted length. A kind whose marker sits at 0x400 or 0x1000
    // needs an input long enough to keep it.
    Bytes in = imgtest::patternBytes(std::max<size_t>(length, 0x1002), 7);
    // The pattern could hold a marker by chance. Each candidate position is first overwritten with
    // a non-matching value, so only the marker set in the switch is found.
    in[0] = 0x11;
    in[2] = in[3] = 0;  // no flash configuration tag at 0
    in[0x400 + 2] = in[0x400 + 3] = 0;
    in[0x1000] = 0x22;
    switch (kind) {
    case Kind::FlashConfigAt0: in[2] = 0xF9; in[3] = 0xFC; break;
    case Kind::FlashConfigAt400: in[0x402] = 0xF9; in[0x403] = 0xFC; break;
    case Kind::HeaderAt0: in[0] = 0xBF; in[1] = 0x10; break;
    case Kind::HeaderAt1000: in[0x1000] = 0xBF; in[0x1001] = 0x10; break;
    }
    in.resize(length);
    return in;
}

// Where the copied input starts in the output and which input byte comes first.
void layoutOf(Kind kind, size_t& startPosition, size_t& inputSkip) {
    // An input with its marker at 0 is moved whole behind 0x400 or 0x1000 bytes. The other two
    // kinds keep their offsets: the 256-byte key blob takes the place of the first 0x100 input
    // bytes, and input byte 0x100 stays at output position 0x100.
    switch (kind) {
    case Kind::FlashConfigAt0: startPosition = 0x400; inputSkip = 0; break;
    case Kind::HeaderAt0: startPosition = 0x1000; inputSkip = 0; break;
    default: startPosition = 0x100; inputSkip = 0x100; break;
    }
}

// Rebuilds the whole printed summary from the KEK and the regions as unwrapped from the image. The
// nonces are random, so a full text comparison is possible only this way, and it also ties the
// printed counters to the blob.
std::string expectedSummary(const uint8_t kek[16], const Region regions[4]) {
    std::string s = "Image for EXIP has been generated successfully, summary as below:\r\n";
    char line[128];
    // The KEK is printed as little-endian words with the last word first, so bytes 12 to 15 lead
    // the line.
    snprintf(line, sizeof line, "kek otp words  = 0x%08x,0x%08x,0x%08x,0x%08x\r\n", exiptest::le32(kek + 12),
             exiptest::le32(kek + 8), exiptest::le32(kek + 4), exiptest::le32(kek));
    s += line;
    s += "\t" + std::string(92, '-') + "\r\n";
    for (int i = 0; i < 4; ++i) {
        // The wrapped end has bit 2 cleared; the summary shows it set again
        // (regions end on a 1 KB boundary minus one).
        const uint32_t end = regions[i].used() ? regions[i].end | 4u : 0;
        snprintf(line, sizeof line, "\tctx[%d]:\tstart  = 0x%08x\r\n\tend    = 0x%08x\r\n\tcounter=", i,
                 regions[i].start, end);
        s += line;
        for (uint8_t b : regions[i].nonce) {
            snprintf(line, sizeof line, " 0x%02x", b);
            s += line;
        }
        s += "\r\n\r\n";
    }
    return s;
}

class ExipImageTest : public ::testing::Test {
protected:
    // Must stay declared before in and out, whose initialisers call it. Both are only paths; no
    // file exists until a test writes one.
    imgtest::TempDir dir;
    std::string in = dir.file("in.bin");
    std::string out = dir.file("out.bin");
};

struct LayoutCase {
    const char* name;
    Kind kind;
    const char* regions;
    uint32_t endOffset;  // address of the input's end, from the base
    size_t padding;      // 0x00 bytes added to complete the last encrypted block
    // Number of the four key blob entries expected to carry a region.
    int usedRegions;
};

class ExipLayoutTest : public ExipImageTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ExipLayoutTest, DecryptsBackToTheInputAtItsLayout) {
    const LayoutCase& c = GetParam();
    // The input length is worked back from the wanted end. For end offset 0x10064, FlashConfigAt0
    // needs 0x10064 - 0x400 = 0xFC64 bytes, while HeaderAt1000 needs the full 0x10064 because its
    // first 0x100 bytes are not copied.
    size_t startPosition = 0, inputSkip = 0;
    layoutOf(c.kind, startPosition, inputSkip);
    // Output positions of input bytes: startPosition + (index - inputSkip).
    const size_t length = c.endOffset - startPosition + inputSkip;
    const Bytes input = makeInput(c.kind, length);
    imgtest::writeBytes(in, input);

    const RunOutput run = runGen({"gen_exip_image", in, out, "0x80000000", kHelpKek, c.regions});
    ASSERT_TRUE(run.ok) << run.out;
    const Bytes image = imgtest::readBytes(out);
    // For the first four cases this is 0x10064 + 12 = 0x10070, since the 100 bytes inside the last
    // region grow to seven blocks of 16.
    ASSERT_EQ(image.size(), startPosition + (length - inputSkip) + c.padding);

    // Every entry unwraps; unused ones carry nothing.
    Region regions[4];
    int used = 0;
    for (int i = 0; i < 4; ++i) {
        Bytes plain;
        // The blob holds four entries of 64 bytes each. Unused ones are wrapped with the KEK as
        // well, so all four must unwrap.
        ASSERT_TRUE(exiptest::unwrapEntry(kHelpKekBytes, image.data() + 64 * i, regions[i], &plain)) << i;
        if (regions[i].used()) {
            ++used;
            EXPECT_EQ(regions[i].start % 0x400, 0u);
            EXPECT_EQ(regions[i].end % 0x400, 0x3FBu);  // low ten bits set, bit 2 cleared
        } else {
            EXPECT_EQ(plain, Bytes(40, 0)) << i;
        }
    }
    EXPECT_EQ(used, c.usedRegions);
    // Compared only now because the expected text needs the regions read from the image.
    EXPECT_EQ(run.out, expectedSummary(kHelpKekBytes, regions));

    // Between the key blob area and the input: 0x00.
    for (size_t i = 256; i < startPosition; ++i) ASSERT_EQ(image[i], 0) << i;

    Bytes data(image.begin() + long(startPosition), image.end());
    // Keeps the bytes as written, because the loop below decrypts data in place.
    const Bytes cipher = data;
    for (const Region& r : regions) {
        // Counter mode uses the same operation in both directions, so this call decrypts. The data
        // begins at the address of startPosition, not at the base, and r.end | 4u turns a stored
        // end such as ...3FB back into ...3FF.
        if (r.used()) exiptest::ctrCryptRegion(data, kBase + uint32_t(startPosition), r.key, r.nonce, r.start, r.end | 4u);
    }
    // The padding is added before encryption, so it must decrypt to zeros behind the input.
    Bytes expected(input.begin() + long(inputSkip), input.end());
    expected.resize(expected.size() + c.padding, 0);
    EXPECT_EQ(data, expected);
    EXPECT_NE(cipher, expected);  // something was encrypted
}

// The region texts also vary the separator between groups: none, a space or a comma. In
// FourContexts the length 0x1 still takes a context of its own, and the end 0x8800 is a multiple
// of 16, so no padding is due. EndOutsideRegions ends at an odd address and still gets none.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ExipLayoutTest,
    ::testing::Values(
        // The last 100 bytes lie inside the second region: written as 112.
        LayoutCase{"FlashConfigAt0", Kind::FlashConfigAt0, "[0x80003000,0x4000][0x80010000,0x1000]", 0x10064, 12, 2},
        LayoutCase{"FlashConfigAt400", Kind::FlashConfigAt400, "[0x80003000,0x4000][0x80010000,0x1000]", 0x10064, 12, 2},
        LayoutCase{"HeaderAt0", Kind::HeaderAt0, "[0x80003000,0x4000] [0x80010000,0x1000]", 0x10064, 12, 2},
        LayoutCase{"HeaderAt1000", Kind::HeaderAt1000, "[0x80003000,0x4000],[0x80010000,0x1000]", 0x10064, 12, 2},
        // Ending outside every region: the output is the input behind 0x400 bytes.
        LayoutCase{"EndOutsideRegions", Kind::FlashConfigAt0, "[0x80003000,0x40000]", 0x60001, 0, 1},
        // All four contexts, the input ending on a block boundary inside one.
        LayoutCase{"FourContexts", Kind::HeaderAt0, "[0x80002000,0x400][0x80003000,0x800][0x80005000,0x1][0x80008000,0x2000]",
                   0x8800, 0, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExipImageTest, HelpExampleKeyGivesItsOtpWords) {
    imgtest::writeBytes(in, makeInput(Kind::FlashConfigAt0, 0x5000));
    const RunOutput run = runGen({"gen_exip_image", in, out, "0x80000000", kHelpKek, "[0x80003000,0x40000]"});
    ASSERT_TRUE(run.ok);
    // Worked from the key: its last four bytes d7 a6 54 32, read as a little-endian word, give
    // 0x3254a6d7, and its first four, a3 f0 9c 1e, give the final 0x1e9cf0a3.
    EXPECT_NE(run.out.find("\r\nkek otp words  = 0x3254a6d7,0xf8b9c0e1,0x46287d5b,0x1e9cf0a3\r\n"), std::string::npos)
        << run.out;
    // The end is inclusive: 0x80003000 + 0x40000 - 1 = 0x80042fff.
    EXPECT_NE(run.out.find("\tctx[0]:\tstart  = 0x80003000\r\n\tend    = 0x80042fff\r\n"), std::string::npos);
    // An unused context is still printed, with zero bounds and eight zero counter bytes.
    EXPECT_NE(run.out.find("\tctx[1]:\tstart  = 0x00000000\r\n\tend    = 0x00000000\r\n\tcounter= 0x00 0x00 0x00 "
                           "0x00 0x00 0x00 0x00 0x00\r\n\r\n"),
              std::string::npos);
}

TEST_F(ExipImageTest, RandomKekIsReportedOnlyInTheOtpWordsLineAndUnwrapsTheBlob) {
    imgtest::writeBytes(in, makeInput(Kind::HeaderAt0, 0x3000));
    const RunOutput run = runGen({"gen_exip_image", in, out, "0x80000000", "random", "[0x80001000,0x1000]"});
    ASSERT_TRUE(run.ok);
    unsigned w[4] = {};
    const size_t at = run.out.find("kek otp words  =");
    // Must hold before the next line, which adds the position to the string pointer.
    ASSERT_NE(at, std::string::npos);
    // The line lists the highest word first, so the scan fills w from index 3 down to 0.
    ASSERT_EQ(sscanf(run.out.c_str() + at, "kek otp words  = 0x%08x,0x%08x,0x%08x,0x%08x", &w[3], &w[2], &w[1], &w[0]), 4);
    uint8_t kek[16];
    // Undoes the little-endian grouping: byte 5, for example, is bits 8 to 15 of w[1]. The key
    // used below comes from nothing but the printed line.
    for (int i = 0; i < 16; ++i) kek[i] = uint8_t(w[i / 4] >> (8 * (i % 4)));
    const Bytes image = imgtest::readBytes(out);
    Region r;
    ASSERT_TRUE(exiptest::unwrapEntry(kek, image.data(), r));
    EXPECT_EQ(r.start, 0x80001000u);
}

TEST_F(ExipImageTest, HighAddressesAreTranslatedInBlobAndCounters) {
    // Base 0xBFFFF000 puts the input (behind 0x1000 bytes) at 0xC0000000.
    const Bytes input = makeInput(Kind::HeaderAt0, 0x800);
    imgtest::writeBytes(in, input);
    const RunOutput run = runGen({"gen_exip_image", in, out, "0xBFFFF000", kHelpKek, "[0xC0000000,0x400]"});
    ASSERT_TRUE(run.ok) << run.out;
    EXPECT_NE(run.out.find("start  = 0xc0000000"), std::string::npos);
    const Bytes image = imgtest::readBytes(out);
    Region r;
    ASSERT_TRUE(exiptest::unwrapEntry(kHelpKekBytes, image.data(), r));
    // The blob holds the translated address 0x90000000 for 0xC0000000, while the summary checked
    // above shows the address as the user gave it.
    EXPECT_EQ(r.start, 0x90000000u);
    // The 0x400-byte region ends at 0x900003FF, stored with bit 2 cleared as 0x900003FB.
    EXPECT_EQ(r.end, 0x900003FBu);
    Bytes data(image.begin() + 0x1000, image.end());
    // Data address and bounds are all passed untranslated, because they must lie in the same
    // address space to be matched. r.start and r.end would not fit the 0xC0000000 data address.
    exiptest::ctrCryptRegion(data, 0xC0000000u, r.key, r.nonce, 0xC0000000u, 0xC00003FFu);
    // The input is 0x800 bytes and the region covers the first 0x400, so this checks a decrypted
    // half and a plain half together.
    EXPECT_EQ(data, input);
}

TEST_F(ExipImageTest, UserDataAtAnOffsetStraddlingRegionBoundaries) {
    // Offset 0x2080: every 256-byte stretch of the input crosses a 1 KB
    // region boundary somewhere; only blocks inside a region change.
    const Bytes input = imgtest::patternBytes(0x3000 + 7, 3);
    imgtest::writeBytes(in, input);
    // Fills the configuration directly instead of going through the command, which lets the test
    // set an explicit offset and read the generated keys from config.contexts afterwards.
    ExipConfig config;
    config.memBaseAddr = kBase;
    config.hasExplicitOffset = true;
    config.offset = 0x2080;
    config.inputPath = in;
    config.outputPath = out;
    std::memcpy(config.kek, kHelpKekBytes, 16);
    // Yields the regions 0x80002400 to 0x800027FF and 0x80004000 to 0x80005FFF, each with a random
    // key and nonce.
    ASSERT_TRUE(parse_exip_regions("[0x80002400,0x400][0x80004000,0x2000]", config));

    testing::internal::CaptureStdout();
    const int result = generate_exip_image(config);
    // Ends the capture before the ASSERT can return; one left open would break the next test that
    // starts its own.
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, EXIP_OK);

    Bytes data = imgtest::readBytes(out);
    // The input runs from 0x2080 to 0x5087, 7 bytes past the block boundary 0x5080, so 9 bytes
    // complete the block. The size also shows that no key blob precedes the data with an explicit
    // offset.
    ASSERT_EQ(data.size(), input.size() + 9);  // ends 7 bytes into a block of the second region
    const Bytes cipher = data;
    for (int i = 0; i < 2; ++i) {
        const ExipContext& c = config.contexts[i];
        // These bounds come from the configuration, not from a wrapped entry, so the end still has
        // bit 2 set and needs no correction.
        exiptest::ctrCryptRegion(data, kBase + 0x2080, c.key, c.nonce, c.start, c.end);
    }
    Bytes expected = input;
    expected.resize(data.size(), 0);
    EXPECT_EQ(data, expected);
    // Outside the regions the bytes are plain.
    EXPECT_TRUE(std::equal(cipher.begin(), cipher.begin() + 0x380, input.begin()));
    // Positions are addresses less 0x2080: the first region covers 0x380 to 0x77F and the second
    // starts at 0x4000 - 0x2080 = 0x1F80. This stretch is the gap between them.
    EXPECT_TRUE(std::equal(cipher.begin() + 0x780, cipher.begin() + 0x1F80, input.begin() + 0x780));
    EXPECT_FALSE(std::equal(cipher.begin() + 0x380, cipher.begin() + 0x780, input.begin() + 0x380));
}

TEST_F(ExipImageTest, UnknownLayoutLeavesAnExistingOutputUntouched) {
    imgtest::writeBytes(in, Bytes(0x2000, 0x5A));
    // Three known bytes stand in for an earlier result. The refusal must come before the output is
    // opened for writing, or they would be lost.
    imgtest::writeBytes(out, Bytes{1, 2, 3});
    const RunOutput run = runGen({"gen_exip_image", in, out, "0x80000000", kHelpKek, "[0x80003000,0x400]"});
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.out, in + " holds no boot header or flash configuration block\r\n");
    EXPECT_EQ(imgtest::readBytes(out), (Bytes{1, 2, 3}));
    // The listing also shows that no temporary file stays behind.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"in.bin", "out.bin"}));
}

TEST_F(ExipImageTest, UnknownLayoutReturnsItsCodeWithoutCreatingOutput) {
    imgtest::writeBytes(in, Bytes(0x100, 0x00));
    ExipConfig config;
    config.inputPath = in;
    config.outputPath = out;
    // One capture spans both calls, so the comparison below covers both messages and their order.
    // By then config.inputPath names the missing file.
    testing::internal::CaptureStdout();
    EXPECT_EQ(generate_exip_image(config), EXIP_ERR_LAYOUT);
    config.inputPath = dir.file("missing.bin");
    EXPECT_EQ(generate_exip_image(config), EXIP_ERR_IO);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              in + " holds no boot header or flash configuration block\r\nFailed to open " + config.inputPath + "\r\n");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"in.bin"}));
}

TEST_F(ExipImageTest, OutputNamingTheInputIsRefused) {
    const Bytes input = makeInput(Kind::HeaderAt0, 0x2000);
    imgtest::writeBytes(in, input);
    // The directory exists only so that the path through sub/.. resolves to the input.
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0700), 0);
    // A hard link is the same file under an unrelated name, so comparing path texts, even
    // normalised ones, would not recognise it.
    ASSERT_EQ(::link(in.c_str(), dir.file("alias.bin").c_str()), 0);
    for (const std::string& same : {in, dir.file("sub/../in.bin"), dir.file("alias.bin")}) {
        const RunOutput run = runGen({"gen_exip_image", in, same, "0x80000000", kHelpKek, "[0x80001000,0x400]"});
        EXPECT_FALSE(run.ok) << same;
        // The message repeats the output path as it was given, not a resolved form.
        EXPECT_EQ(run.out, "Refusing to write " + same + " over its own input\r\n");
        EXPECT_EQ(imgtest::readBytes(in), input);
    }
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"alias.bin", "in.bin", "sub"}));
}

TEST_F(ExipImageTest, UncreatableOutputIsReported) {
    imgtest::writeBytes(in, makeInput(Kind::HeaderAt0, 0x2000));
    // The parent directory does not exist, so the file cannot be created.
    const std::string bad = dir.file("missing/out.bin");
    const RunOutput run = runGen({"gen_exip_image", in, bad, "0x80000000", kHelpKek, "[0x80001000,0x400]"});
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.out, "Failed to open " + bad + "\r\n");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"in.bin"}));
}

struct ArgumentCase {
    const char* name;
    std::vector<std::string> args;  // after the command name; "IN" and "OUT" are replaced
    std::string message;            // "IN" replaced by the input path
};

class ExipArgumentTest : public ExipImageTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ExipArgumentTest, RefusesWithItsMessageAndWritesNothing) {
    // The input is valid and empty.bin is present in every case, so a refusal can come only from
    // the argument under test and the final listing is the same for all rows.
    imgtest::writeBytes(in, makeInput(Kind::HeaderAt0, 0x2000));
    imgtest::writeBytes(dir.file("empty.bin"), Bytes());
    ArgumentList args{"gen_exip_image"};
    // Taken by value because the parameter is shared and constant. Placeholders are replaced only
    // when they are the whole argument.
    for (std::string a : GetParam().args) {
        if (a == "IN") a = in;
        if (a == "OUT") a = out;
        if (a == "EMPTY") a = dir.file("empty.bin");
        if (a == "MISSING") a = dir.file("missing.bin");
        args.push_back(a);
    }
    std::string message = GetParam().message;
    // In the expected message just EMPTY and MISSING are replaced, at their first occurrence,
    // since the temporary directory's path is not known when the table is built.
    for (const auto& [word, path] : {std::pair<std::string, std::string>{"EMPTY", dir.file("empty.bin")},
                                     std::pair<std::string, std::string>{"MISSING", dir.file("missing.bin")}}) {
        const size_t at = message.find(word);
        if (at != std::string::npos) message.replace(at, word.size(), path);
    }
    const RunOutput run = runGen(args);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.out, message);
    EXPECT_FALSE(imgtest::fileExists(out));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"empty.bin", "in.bin"}));
}

// Some messages count in hex: the short key has 31 digits, printed as 1f against the expected 20
// (32), and the bad pair starts at digit 30, printed as 1e. PastFourGiB asks for 0xFFFFFC00 +
// 0x800, which exceeds 32 bits. In ExtraArgument the command name is argument 0, so "more" is
// argument 6.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ExipArgumentTest,
    ::testing::Values(
        ArgumentCase{"TooFew", {"IN", "OUT", "0x80000000", kHelpKek}, "Invalid parameters\n"},
        ArgumentCase{"MissingInput", {"MISSING", "OUT", "0x80000000", kHelpKek, "[0x80001000,0x400]"}, "MISSING doesn't exist\n"},
        ArgumentCase{"EmptyInput", {"EMPTY", "OUT", "0x80000000", kHelpKek, "[0x80001000,0x400]"}, "EMPTY doesn't exist\n"},
        ArgumentCase{"BadBase", {"IN", "OUT", "0x8000zz", kHelpKek, "[0x80001000,0x400]"}, "Invalid xpi_mem_base_addr 0x8000zz\n"},
        ArgumentCase{"BaseTooLarge", {"IN", "OUT", "0x100000000", kHelpKek, "[0x80001000,0x400]"},
                     "Invalid xpi_mem_base_addr 0x100000000\n"},
        ArgumentCase{"KekTooShort", {"IN", "OUT", "0x80000000", "a3f09c1e5b7d2846e1c0b9f8d7a6543", "[0x80001000,0x400]"},
                     "invalid key string length 1f, expected 20\n"},
        ArgumentCase{"KekBadPair", {"IN", "OUT", "0x80000000", "a3f09c1e5b7d2846e1c0b9f8d7a654zz", "[0x80001000,0x400]"},
                     "Invalid aes key at index 1e\r\n"},
        ArgumentCase{"FiveRegions", {"IN", "OUT", "0x80000000", kHelpKek, "[1000,400][2000,400][3000,400][4000,400][5000,400]"},
                     "Only 4 contexts are supported by EXIP\r\n"},
        ArgumentCase{"TwoCommas", {"IN", "OUT", "0x80000000", kHelpKek, "[0x80001000,0x400,1]"},
                     "Invalid context parameters in region args\r\n"},
        ArgumentCase{"TwoOpenings", {"IN", "OUT", "0x80000000", kHelpKek, "[[0x80001000,0x400]"},
                     "Invalid context parameters in region args\r\n"},
        ArgumentCase{"NoOpening", {"IN", "OUT", "0x80000000", kHelpKek, "0x80001000,0x400]"}, "Invalid context arguments\r\n"},
        ArgumentCase{"OpeningBehindClosing", {"IN", "OUT", "0x80000000", kHelpKek, "]["}, "Invalid context arguments\r\n"},
        ArgumentCase{"NotHex", {"IN", "OUT", "0x80000000", kHelpKek, "[0x80001000,0x4g0]"},
                     "Invalid region parameters in region args\r\n"},
        ArgumentCase{"MisplacedX", {"IN", "OUT", "0x80000000", kHelpKek, "[80x001000,0x400]"},
                     "Invalid region parameters in region args\r\n"},
        ArgumentCase{"EmptyLength", {"IN", "OUT", "0x80000000", kHelpKek, "[0x80001000,]"},
                     "Invalid region parameters in region args\r\n"},
        ArgumentCase{"ZeroLength", {"IN", "OUT", "0x80000000", kHelpKek, "[0x80001000,0]"},
                     "Invalid region parameters in region args\r\n"},
        ArgumentCase{"PastFourGiB", {"IN", "OUT", "0x80000000", kHelpKek, "[0xFFFFFC00,0x800]"},
                     "Invalid region parameters in region args\r\n"},
        // Nothing would be encrypted although encryption was asked for.
        ArgumentCase{"NoRegionText", {"IN", "OUT", "0x80000000", kHelpKek, ""},
                     "Invalid region parameters in region args\r\n"},
        ArgumentCase{"NoGroup", {"IN", "OUT", "0x80000000", kHelpKek, "no regions"},
                     "Invalid region parameters in region args\r\n"},
        ArgumentCase{"UnterminatedGroup", {"IN", "OUT", "0x80000000", kHelpKek, "[0x80001000,0x400"},
                     "Invalid region parameters in region args\r\n"},
        ArgumentCase{"SecondGroupUnterminated",
                     {"IN", "OUT", "0x80000000", kHelpKek, "[0x80001000,0x400][0x80004000,0x400"},
                     "Invalid region parameters in region args\r\n"},
        ArgumentCase{"ExtraArgument", {"IN", "OUT", "0x80000000", kHelpKek, "[0x80001000,0x400]", "more"}, "arg 6 is unknown\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Bounds are inclusive and already aligned. A row with one region leaves the second pair at zero,
// which is what an unused context must hold.
struct RegionCase {
    const char* text;
    uint32_t count;
    uint32_t start[2];
    uint32_t end[2];
};

TEST(ExipRegions, AlignsBoundsAndIgnoresTextBetweenGroups) {
    // Start is rounded down and the end up to 1 KB. In the second row the last requested byte is
    // 0x800430FF, giving 0x800433FF. In the last row 0x200 bytes from 0x80003300 cross a boundary
    // and take 2 KB. Digits count as hex with or without a prefix.
    const RegionCase cases[] = {
        {"[0x80003000,0x40000]", 1, {0x80003000, 0}, {0x80042FFF, 0}},
        // Rounding the start down does not drop the requested tail.
        {"[0x80003100,0x40000]", 1, {0x80003000, 0}, {0x800433FF, 0}},
        {"[80003000,400] and [0X90000000,0x1]", 2, {0x80003000, 0x90000000}, {0x800033FF, 0x900003FF}},
        {"[0x80003300,0x200]", 1, {0x80003000, 0}, {0x800037FF, 0}},
    };
    for (const RegionCase& c : cases) {
        // A fresh configuration for each row, so contexts from an earlier text cannot pass for
        // results of this one.
        ExipConfig config;
        ASSERT_TRUE(parse_exip_regions(c.text, config)) << c.text;
        EXPECT_EQ(config.regionCount, c.count) << c.text;
        for (uint32_t i = 0; i < 2; ++i) {
            EXPECT_EQ(config.contexts[i].start, c.start[i]) << c.text;
            EXPECT_EQ(config.contexts[i].end, c.end[i]) << c.text;
        }
        for (uint32_t i = c.count; i < 4; ++i) {
            EXPECT_EQ(config.contexts[i].start | config.contexts[i].end, 0u);
        }
    }
}

TEST(ExipRegions, EachRegionGetsItsOwnRandomKeyAndNonce) {
    ExipConfig a, b;
    ASSERT_TRUE(parse_exip_regions("[0x80003000,0x400][0x80004000,0x400]", a));
    // Same bounds as the first region of a, parsed again: a key derived from the address would
    // come out equal.
    ASSERT_TRUE(parse_exip_regions("[0x80003000,0x400]", b));
    EXPECT_NE(0, std::memcmp(a.contexts[0].key, a.contexts[1].key, 16));
    EXPECT_NE(0, std::memcmp(a.contexts[0].key, b.contexts[0].key, 16));
    EXPECT_NE(0, std::memcmp(a.contexts[0].nonce, a.contexts[1].nonce, 8));
}

TEST(ExipCommand, ProgramRunsTheHelpExample) {
    imgtest::TempDir dir;
    imgtest::writeBytes(dir.file("boot_demo_xip.bin"), makeInput(Kind::FlashConfigAt0, 0x6000));
    // Runs the tool as a separate process with relative file names inside the temporary directory,
    // which covers the path from the command line to the exit status that runGen leaves out.
    const imgtest::RunResult ok =
        imgtest::runTool({"--", "gen_exip_image", "boot_demo_xip.bin", "exip_boot_demo_xip.bin", "0x80000000", kHelpKek,
                          "[0x80003000,0x40000]"},
                         dir.path());
    EXPECT_EQ(ok.status, 0) << ok.out << ok.err;
    EXPECT_NE(ok.out.find("kek otp words  = 0x3254a6d7,0xf8b9c0e1,0x46287d5b,0x1e9cf0a3\r\n"), std::string::npos);
    // 0x6000 input bytes behind 0x400. The end lies inside the region but on a block boundary, so
    // no padding is added.
    EXPECT_EQ(imgtest::readBytes(dir.file("exip_boot_demo_xip.bin")).size(), 0x6400u);

    // With too few arguments the process must exit with status 1 and put the message on standard
    // output.
    const imgtest::RunResult bad = imgtest::runTool({"gen_exip_image", "boot_demo_xip.bin"}, dir.path());
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "Invalid parameters\n");
}

}  // namespace
