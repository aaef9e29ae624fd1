// File helpers, hex dump, hex key parsing, random bytes and the private
// temporary folder.

#include "crypto_test_support.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>

using namespace crypto_test;

// Gives each test a file of 100 random bytes and keeps the same bytes in memory to compare with.
class CryptoFiles : public TempFolderTest {
protected:
    // No SetUp of the base class is called from here, so path() has to work without one.
    void SetUp() override
    {
        m_data = randomData(100);
        m_file = path("data.bin");
        writeAll(m_file, m_data);
    }
    std::vector<uint8_t> m_data;
    std::string m_file;
};

// A length of 0 means up to the end of the file: offset 99 with length 0 gives 1 byte. An offset
// equal to the file size is refused, even with length 0. The two largest cases wrap around when
// added (the maximum plus 2 is 1), so a plain check of offset + length against the size would let
// them through.
TEST_F(CryptoFiles, ReadRangeWithinTheFileOnly)
{
    struct Case {
        size_t offset;
        size_t length;
        int status;
        size_t expectedLength;
    };
    const Case cases[] = {
        {0, 0, CRYPTO_SUCCESS, 100},        {10, 20, CRYPTO_SUCCESS, 20},  {99, 1, CRYPTO_SUCCESS, 1},
        {99, 0, CRYPTO_SUCCESS, 1},         {0, 100, CRYPTO_SUCCESS, 100}, {100, 0, CRYPTO_ERR_ARGUMENT, 0},
        {90, 11, CRYPTO_ERR_ARGUMENT, 0},   {0, 101, CRYPTO_ERR_ARGUMENT, 0},
        {~size_t(0), 2, CRYPTO_ERR_ARGUMENT, 0}, {2, ~size_t(0), CRYPTO_ERR_ARGUMENT, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << "+" << c.length);
        CryptoBuffer out;
        testing::internal::CaptureStdout();
        EXPECT_EQ(read_file_range(m_file, out, c.offset, c.length), c.status);
        // A bad range is reported by the status alone; nothing is printed, unlike for a file that
        // cannot be opened.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        // Must stop the test on a mismatch, because the comparison below walks m_data for as many
        // bytes as out holds.
        ASSERT_EQ(out.size(), c.expectedLength);
        if (c.status == CRYPTO_SUCCESS) {
            EXPECT_TRUE(std::equal(out.begin(), out.end(), m_data.begin() + static_cast<long>(c.offset)));
        }
    }
}

// A missing file is named on stdout, without a line end. An empty file is refused by
// read_file_range, whereas read_file_aligned accepts one and returns an empty buffer.
TEST_F(CryptoFiles, MissingOrEmptyFilesAreRefused)
{
    CryptoBuffer out;
    testing::internal::CaptureStdout();
    EXPECT_EQ(read_file_range(path("absent.bin"), out, 0, 0), CRYPTO_ERR_ARGUMENT);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot open " + path("absent.bin"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(read_file_aligned(path("absent.bin"), out, 16), CRYPTO_ERR_ARGUMENT);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot open " + path("absent.bin"));
    EXPECT_EQ(read_file_range("", out, 0, 0), CRYPTO_ERR_ARGUMENT);
    writeAll(path("empty.bin"), {});
    EXPECT_EQ(read_file_range(path("empty.bin"), out, 0, 0), CRYPTO_ERR_ARGUMENT);
    EXPECT_TRUE(out.empty());
}

// Every reader of a file opens it without waiting and checks what it
// opened: a FIFO put where a file was named is refused by its name, never
// waited on, whatever was checked before.
TEST_F(CryptoFiles, EveryReaderRefusesAFifoWithoutWaitingOnIt)
{
    // One way into the file-reading code, wrapped so that the loop below can treat them all alike.
    // The file name matters: the .pem suffix selects the certificate format, and key_pass.txt is
    // the name the pass-phrase callback looks for.
    struct Reader {
        const char *name;
        const char *fileName;
        // True when the reader refused the file at path.
        std::function<bool(const std::string &path)> refuses;
    };
    // No such key file is made. The callback uses this path only to find the folder in which
    // key_pass.txt, here the FIFO, lies.
    const std::string keyPath = path("any_key.pem");
    const Reader readers[] = {
        {"read_file_range", "data.fifo",
         [](const std::string &p) {
             CryptoBuffer out;
             return read_file_range(p, out, 0, 0) != CRYPTO_SUCCESS && out.empty();
         }},
        {"read_file_aligned", "data.fifo",
         [](const std::string &p) {
             CryptoBuffer out;
             return read_file_aligned(p, out, 16) != CRYPTO_SUCCESS && out.empty();
         }},
        {"digest_file", "data.fifo",
         [](const std::string &p) {
             CryptoBuffer out;
             return digest_file(p, DIGEST_ID_SM3, out) != CRYPTO_SUCCESS;
         }},
        {"load_certificate", "cert.pem", [](const std::string &p) { return !load_certificate(p); }},
        {"load_private_key", "key.pem",
         [](const std::string &p) {
             return !load_private_key(p, key_pass_callback, const_cast<char *>(p.c_str()));
         }},
        {"key_pass_callback", "key_pass.txt",
         [&keyPath](const std::string &) {
             char buffer[64] = {};
             // The callback has no status to return, so a length of 0 stands for the refusal.
             return key_pass_callback(buffer, sizeof buffer, 0, const_cast<char *>(keyPath.c_str())) == 0;
         }},
    };
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.name);
        const std::string fifoPath = path(reader.fileName);
        // Lives for one round only, since the first three readers all use the name data.fifo.
        GuardedFifo fifo(fifoPath);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(reader.refuses(fifoPath));
        // An exact match, so a reader may not add a message of its own to this one.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), fifoPath + " is not a regular file\n");
        EXPECT_FALSE(fifo.wasOpened());
    }
}

// The buffer size is the file size rounded up to a multiple of the alignment: 17 bytes at 16 give
// 32, and 600 at 256 give 768 with 168 zeros at the end. An exact multiple such as 16 gets no
// extra block, and an empty file gives an empty buffer.
TEST_F(CryptoFiles, ReadAlignedZeroFillsToTheAlignment)
{
    struct Case {
        size_t fileSize;
        size_t alignment;
        size_t bufferSize;
    };
    const Case cases[] = {{0, 16, 0},  {1, 16, 16},   {15, 16, 16},   {16, 16, 16},
                          {17, 16, 32}, {600, 256, 768}, {600, 1, 600}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileSize << "/" << c.alignment);
        const auto data = randomData(c.fileSize);
        writeAll(path("a.bin"), data);
        // Starts with old content, so the checks show that it is replaced and not appended to,
        // even when the file is empty.
        CryptoBuffer out(3, 0xEE);
        ASSERT_EQ(read_file_aligned(path("a.bin"), out, c.alignment), CRYPTO_SUCCESS);
        ASSERT_EQ(out.size(), c.bufferSize);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
        EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(c.fileSize), out.end(), [](uint8_t b) { return b == 0; }));
    }
    CryptoBuffer out;
    // None of these is a power of two. An alignment of 1 is one, and is accepted above.
    for (size_t alignment : {0u, 3u, 24u}) {
        EXPECT_EQ(read_file_aligned(m_file, out, alignment), CRYPTO_ERR_ARGUMENT) << alignment;
    }
}

// Folders missing on the way to the file are not created; the write fails instead.
TEST_F(CryptoFiles, WriteBufferCreatesTheFileOrReportsFailure)
{
    const auto data = randomData(1000);
    EXPECT_EQ(write_buffer_to_file(data, path("out.bin")), CRYPTO_SUCCESS);
    EXPECT_EQ(readAll(path("out.bin")), data);
    EXPECT_EQ(write_buffer_to_file(data, path("no/such/folder/out.bin")), CRYPTO_FAILURE);
    EXPECT_EQ(write_buffer_to_file(data, ""), CRYPTO_FAILURE);
}

// The dump opens with an empty line and the title, and each byte is followed by a space, the last
// one on a line included.
TEST(CryptoHexDump, TitleThenSixteenBytesALineWithAnOffsetWidthByLength)
{
    std::vector<uint8_t> data(20);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<uint8_t>(0xA0 + i);
    }
    testing::internal::CaptureStdout();
    hex_dump("HASH to be signed:", data.data(), data.size());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nHASH to be signed:\n"
              "00: A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF \n"
              "10: B0 B1 B2 B3 \n");

    // The offset width follows the data length, not the last offset printed: 256 bytes get four
    // digits although their last line starts at f0. Rows without a last line check the format
    // alone, which spares a dump of 16 MiB.
    const std::tuple<size_t, const char *, const char *> widths[] = {
        {255, "%02x: ", "f0: "},
        {256, "%04x: ", "00f0: "},
        {65536, "%06x: ", "00fff0: "},
        {0xFFFFFF, "%06x: ", nullptr},
        {0x1000000, "%08x: ", nullptr},
    };
    for (const auto &[length, format, lastLine] : widths) {
        SCOPED_TRACE(length);
        EXPECT_STREQ(hex_offset_format(length), format);
        if (!lastLine) {
            continue;
        }
        const std::vector<uint8_t> big(length, 0x5A);
        testing::internal::CaptureStdout();
        hex_dump("T", big.data(), big.size());
        const std::string printed = testing::internal::GetCapturedStdout();
        // The text ends in a line end, so the search starts one character before it and finds the
        // end of the line above; the last line begins right behind that.
        const size_t lastStart = printed.rfind('\n', printed.size() - 2) + 1;
        EXPECT_EQ(printed.substr(lastStart, std::string(lastLine).size()), lastLine);
    }
}

// The digit count must match exactly and the result must fit the capacity, which is in bytes.
// Numbers in the first two kinds of message are hex: 1f is 31 digits, 20 is 32. The index names
// the start of the bad pair, so a space at position 31 is reported as 1e, which is 30.
TEST(CryptoHexKey, ParsesExactlyTheGivenDigits)
{
    struct Case {
        const char *text;
        size_t digits;
        size_t capacity;
        int status;
        const char *bytes;
        const char *message;
    };
    const Case cases[] = {
        {"00112233445566778899aAbBcCdDeEfF", 32, 16, CRYPTO_SUCCESS, "00112233445566778899AABBCCDDEEFF", ""},
        {"0011223344556677889900112233445", 32, 16, CRYPTO_ERR_ARGUMENT, nullptr,
         "invalid key string length 1f, expected 20\n"},
        {"00112233445566778899AABBCCDDEEFF00", 32, 16, CRYPTO_ERR_ARGUMENT, nullptr,
         "invalid key string length 22, expected 20\n"},
        {"0011g233445566778899AABBCCDDEEFF", 32, 16, CRYPTO_ERR_ARGUMENT, nullptr, "Invalid key at index 4\r\n"},
        {"001122334455667788990A0B0C0D0E0 ", 32, 16, CRYPTO_ERR_ARGUMENT, nullptr, "Invalid key at index 1e\r\n"},
        {"00112233445566778899AABBCCDDEEFF", 32, 15, CRYPTO_ERR_ARGUMENT, nullptr,
         "key of 16 bytes does not fit its field of 15 bytes\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Shows up as 32 letters E when a key is refused. The case with its bad pair at the very
        // end proves that the 15 good bytes before it are not left in the output.
        std::vector<uint8_t> out(16, 0xEE);
        testing::internal::CaptureStdout();
        EXPECT_EQ(hex_to_bytes(c.text, c.digits, out.data(), c.capacity), c.status);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
        EXPECT_EQ(hex(out), c.bytes ? std::string(c.bytes) : std::string(32, 'E'));
    }
    // The refused characters sit right beside the accepted ranges: '/' and ':' around the digits,
    // '@' and 'G' around A to F, '`' and 'g' around a to f.
    const std::pair<char, int> digits[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'g', -1}, {'/', -1}, {':', -1},
                                           {'@', -1}, {'G', -1}, {'`', -1}, {'\0', -1}};
    for (const auto &d : digits) {
        EXPECT_EQ(hex_char_value(d.first), d.second) << d.first;
    }
}

TEST(CryptoRandom, FillsOrRefuses)
{
    uint8_t a[32] = {};
    uint8_t b[32] = {};
    ASSERT_EQ(random_bytes(a, sizeof a), CRYPTO_SUCCESS);
    ASSERT_EQ(random_bytes(b, sizeof b), CRYPTO_SUCCESS);
    // Two equal draws of 32 random bytes are too unlikely to matter, so equality would mean that
    // the buffers were not filled.
    EXPECT_NE(hex(a, 32), hex(b, 32));
    EXPECT_EQ(random_bytes(nullptr, 16), CRYPTO_ERR_ARGUMENT);
    EXPECT_EQ(random_bytes(a, 0), CRYPTO_ERR_ARGUMENT);
}

// The folder belongs to the object: it is open to the owner alone while the object lives, and is
// removed with everything in it when the scope ends.
TEST(CryptoTempDirTest, PrivateFolderRemovedWithItsContent)
{
    // A copy that outlives the object, needed to look for the folder after it is gone.
    std::string kept;
    {
        CryptoTempDir dir;
        ASSERT_TRUE(dir.valid());
        kept = dir.path();
        struct stat info {};
        ASSERT_EQ(stat(kept.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        writeAll(dir.filePath("x.bin"), {1, 2, 3});
        // A folder that is not empty inside the first, so the removal has to go down the tree.
        std::filesystem::create_directories(dir.filePath("sub"));
        writeAll(dir.filePath("sub/y.bin"), {4});
        // Made while the first still exists, so the two must not share a path.
        CryptoTempDir other;
        EXPECT_NE(other.path(), kept);
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}
