/*
 * Reads files into memory, writes buffers out, prints hex dumps, parses hexadecimal keys and
 * supplies random bytes. Both readers check their arguments and the size limit first, then share
 * read_into, which allocates, seeks and reads. Results of the readers and of the key parser are
 * built in a temporary buffer and handed over on success, so a failure leaves the caller's output
 * as it was.
 */
#include "crypto_files.h"

#include "input_file.h"
#include "output_file.h"
#include "string_utils.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <new>
#include <unistd.h>

namespace {

// The file opened through the one opener, with its size; false (with the
// message) when it is missing, not a regular file or cannot be opened.
bool open_input(const std::string &path, int *fd, uint64_t *size)
{
    return openInputFile(path, fd, size, "Cannot open %s");
}

// Data is read whole into memory: no more than InputBounds::kDataFileBytes.
bool within_bound(const std::string &path, uint64_t length)
{
    if (length > InputBounds::kDataFileBytes) {
        printTooLarge(path, length, InputBounds::kDataFileBytes);
        return false;
    }
    return true;
}

// Reads length bytes at offset into a zero-filled buffer of bufferSize bytes.
int read_into(int fd, const std::string &path, uint64_t offset, uint64_t length, uint64_t bufferSize,
              CryptoBuffer &out)
{
    // The caller must keep bufferSize at least as large as length; the bytes beyond length stay
    // zero and serve as padding.
    CryptoBuffer buffer;
    try {
        buffer.assign(static_cast<size_t>(bufferSize), 0);
    } catch (const std::bad_alloc &) {
        std::printf("Cannot allocate memory for handling %s", oneLine(path).c_str());
        return CRYPTO_ERR_MEMORY;
    }
    // A file that shrank after its size was taken gives a short count here and is treated like a
    // read error.
    if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0
        || readFully(fd, buffer.data(), static_cast<size_t>(length)) != static_cast<long long>(length)) {
        std::printf("Unexpected read termination of %s", oneLine(path).c_str());
        return CRYPTO_ERR_READ;
    }
    out.swap(buffer);
    return CRYPTO_SUCCESS;
}

} // namespace

int read_file_range(const std::string &path, CryptoBuffer &out, size_t offset, size_t length)
{
    int fd = -1;
    uint64_t fileSize = 0;
    if (path.empty() || !open_input(path, &fd, &fileSize)) {
        return CRYPTO_ERR_ARGUMENT;
    }
    FdCloser closer(fd);
    // Tested before the subtractions below, which would otherwise wrap around. It also refuses an
    // empty file at offset 0.
    if (fileSize <= offset) {
        return CRYPTO_ERR_ARGUMENT;
    }
    // For a file of 100 bytes and offset 40, a length of 0 becomes 60 and a length of 61 is
    // refused. Comparing with the remainder avoids an offset + length sum that could overflow.
    if (length == 0) {
        length = static_cast<size_t>(fileSize - offset);
    } else if (length > fileSize - offset) {
        return CRYPTO_ERR_ARGUMENT;
    }
    // The limit applies to the part being read, so a small range of a very large file is accepted.
    if (!within_bound(path, length)) {
        return CRYPTO_ERR_ARGUMENT;
    }
    return read_into(fd, path, offset, length, length, out);
}

int read_file_aligned(const std::string &path, CryptoBuffer &out, size_t alignment)
{
    int fd = -1;
    uint64_t length = 0;
    // A power of two shares no bits with the number below it: 16 & 15 is 0, but 24 & 23 is 16 and
    // is refused.
    if (path.empty() || alignment == 0 || (alignment & (alignment - 1)) != 0 || !open_input(path, &fd, &length)) {
        return CRYPTO_ERR_ARGUMENT;
    }
    FdCloser closer(fd);
    if (!within_bound(path, length)) {
        return CRYPTO_ERR_ARGUMENT;
    }
    // 100 bytes at alignment 16 give 115 & ~15 = 112. The mask is widened to 64 bits before it is
    // inverted, so the high bits of the length survive where size_t is narrower.
    const uint64_t aligned = (length + alignment - 1) & ~uint64_t(alignment - 1);
    return read_into(fd, path, 0, length, aligned, out);
}

int write_buffer_to_file(const uint8_t *data, size_t length, const std::string &path)
{
    if (path.empty() || (!data && length > 0)) {
        return CRYPTO_FAILURE;
    }
    // Opening truncates an existing file, so its old content is gone even when the write then
    // fails.
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return CRYPTO_FAILURE;
    }
    const bool written = std::fwrite(data, 1, length, file) == length;
    // Buffered data may reach the file only at close, so a full disk can show up here after fwrite
    // reported success. The file is closed even after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        // Only a regular file is ours to remove; a device or pipe stays.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            std::filesystem::remove(path, ec);
        }
        return CRYPTO_FAILURE;
    }
    return CRYPTO_SUCCESS;
}

const char *hex_offset_format(size_t length)
{
    if (length < 0x100) {
        return "%02x: ";
    }
    if (length < 0x10000) {
        return "%04x: ";
    }
    if (length <= 0xFFFFFF) {
        return "%06x: ";
    }
    return "%08x: ";
}

void hex_dump(const char *title, const uint8_t *data, size_t length)
{
    std::printf("\n%s\n", title ? title : "");
    if (!data) {
        return;
    }
    // Chosen once from the total length, so the offsets line up on all lines. A dump of 300 bytes
    // runs from 0000 to 0120, with 12 bytes on its last line.
    const char *offsetFormat = hex_offset_format(length);
    for (size_t line = 0; line < length; line += 16) {
        std::printf(offsetFormat, static_cast<unsigned>(line));
        for (size_t i = line; i < length && i < line + 16; ++i) {
            std::printf("%02X ", data[i]);
        }
        std::printf("\n");
    }
}

int random_bytes(uint8_t *out, size_t length)
{
    // RAND_bytes takes an int length, so larger requests are refused instead of being cut by the
    // cast.
    if (!out || length == 0 || length > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return CRYPTO_ERR_ARGUMENT;
    }
    return RAND_bytes(out, static_cast<int>(length)) == 1 ? CRYPTO_SUCCESS : CRYPTO_ERR_ARGUMENT;
}

int hex_char_value(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

int hex_to_bytes(const std::string &text, size_t digitCount, uint8_t *out, size_t outCapacity)
{
    if (text.size() != digitCount) {
        // Lengths are printed in hexadecimal, so 64 digits appear as 40.
        std::printf("invalid key string length %zx, expected %zx\n", text.size(), digitCount);
        return CRYPTO_ERR_ARGUMENT;
    }
    // An even count keeps text[i + 1] inside the text in the loop below.
    if (digitCount % 2 != 0) {
        std::printf("invalid key string length %zx, expected an even number of digits\n", digitCount);
        return CRYPTO_ERR_ARGUMENT;
    }
    if (!out || outCapacity < digitCount / 2) {
        std::printf("key of %zu bytes does not fit its field of %zu bytes\n", digitCount / 2, outCapacity);
        return CRYPTO_ERR_ARGUMENT;
    }
    // Decoding into a temporary keeps a bad digit late in the text from leaving half a key in out.
    // The temporary holds key bytes, so it is wiped on both ways out.
    CryptoBuffer bytes(digitCount / 2);
    for (size_t i = 0; i < digitCount; i += 2) {
        const int high = hex_char_value(text[i]);
        const int low = hex_char_value(text[i + 1]);
        if (high < 0 || low < 0) {
            std::printf("Invalid key at index %zx\r\n", i);
            OPENSSL_cleanse(bytes.data(), bytes.size());
            return CRYPTO_ERR_ARGUMENT;
        }
        // The pair "a5" gives (10 << 4) | 5 = 165, or 0xA5.
        bytes[i / 2] = static_cast<uint8_t>((high << 4) | low);
    }
    std::copy(bytes.begin(), bytes.end(), out);
    OPENSSL_cleanse(bytes.data(), bytes.size());
    return CRYPTO_SUCCESS;
}
