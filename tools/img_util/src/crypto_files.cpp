#include "crypto_files.h"

#include "input_file.h"
#include "string_utils.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE *)>;

FilePtr open_file(const std::string &path, const char *mode)
{
    return FilePtr(path.empty() ? nullptr : std::fopen(path.c_str(), mode), &std::fclose);
}

// Only a regular file has a size to read by; anything else (a folder, a
// pipe, a device) is refused with a message naming it.
bool refuse_irregular(const std::string &path)
{
    if (existsButNotRegular(path)) {
        printNotRegularFile(path);
        return true;
    }
    return false;
}

// Size of an open file, or -1 when it cannot be determined.
long long file_size(FILE *file)
{
    struct stat st;
    if (::fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
        return -1;
    }
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const long long size = ftello(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        return -1;
    }
    return size;
}

int read_into(FILE *file, const std::string &path, size_t offset, size_t length, size_t bufferSize, CryptoBuffer &out)
{
    CryptoBuffer buffer;
    try {
        buffer.assign(bufferSize, 0);
    } catch (const std::bad_alloc &) {
        std::printf("Cannot allocate memory for handling %s", oneLine(path).c_str());
        return CRYPTO_ERR_MEMORY;
    }
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0
        || std::fread(buffer.data(), 1, length, file) != length) {
        std::printf("Unexpected read termination of %s", oneLine(path).c_str());
        return CRYPTO_ERR_READ;
    }
    out.swap(buffer);
    return CRYPTO_SUCCESS;
}

} // namespace

int read_file_range(const std::string &path, CryptoBuffer &out, size_t offset, size_t length)
{
    if (path.empty() || refuse_irregular(path)) {
        return CRYPTO_ERR_ARGUMENT;
    }
    FilePtr file = open_file(path, "rb");
    if (!file) {
        std::printf("Cannot open %s", oneLine(path).c_str());
        return CRYPTO_ERR_ARGUMENT;
    }
    const long long size = file_size(file.get());
    if (size < 0) {
        std::printf("Cannot open %s", oneLine(path).c_str());
        return CRYPTO_ERR_ARGUMENT;
    }
    const auto fileSize = static_cast<unsigned long long>(size);
    if (fileSize <= offset) {
        return CRYPTO_ERR_ARGUMENT;
    }
    if (length == 0) {
        length = static_cast<size_t>(fileSize - offset);
    } else if (length > fileSize - offset) {
        return CRYPTO_ERR_ARGUMENT;
    }
    return read_into(file.get(), path, offset, length, length, out);
}

int read_file_aligned(const std::string &path, CryptoBuffer &out, size_t alignment)
{
    if (path.empty() || alignment == 0 || (alignment & (alignment - 1)) != 0 || refuse_irregular(path)) {
        return CRYPTO_ERR_ARGUMENT;
    }
    FilePtr file = open_file(path, "rb");
    if (!file) {
        std::printf("Cannot open %s", oneLine(path).c_str());
        return CRYPTO_ERR_ARGUMENT;
    }
    const long long size = file_size(file.get());
    if (size < 0) {
        std::printf("Cannot open %s", oneLine(path).c_str());
        return CRYPTO_ERR_ARGUMENT;
    }
    const auto length = static_cast<size_t>(size);
    if (length > std::numeric_limits<size_t>::max() - alignment) {
        std::printf("Cannot allocate memory for handling %s", oneLine(path).c_str());
        return CRYPTO_ERR_MEMORY;
    }
    const size_t aligned = (length + alignment - 1) & ~(alignment - 1);
    return read_into(file.get(), path, 0, length, aligned, out);
}

int write_buffer_to_file(const uint8_t *data, size_t length, const std::string &path)
{
    if (path.empty() || (!data && length > 0)) {
        return CRYPTO_FAILURE;
    }
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return CRYPTO_FAILURE;
    }
    const bool written = std::fwrite(data, 1, length, file) == length;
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
        std::printf("invalid key string length %zx, expected %zx\n", text.size(), digitCount);
        return CRYPTO_ERR_ARGUMENT;
    }
    if (digitCount % 2 != 0) {
        std::printf("invalid key string length %zx, expected an even number of digits\n", digitCount);
        return CRYPTO_ERR_ARGUMENT;
    }
    if (!out || outCapacity < digitCount / 2) {
        std::printf("key of %zu bytes does not fit its field of %zu bytes\n", digitCount / 2, outCapacity);
        return CRYPTO_ERR_ARGUMENT;
    }
    CryptoBuffer bytes(digitCount / 2);
    for (size_t i = 0; i < digitCount; i += 2) {
        const int high = hex_char_value(text[i]);
        const int low = hex_char_value(text[i + 1]);
        if (high < 0 || low < 0) {
            std::printf("Invalid key at index %zx\r\n", i);
            OPENSSL_cleanse(bytes.data(), bytes.size());
            return CRYPTO_ERR_ARGUMENT;
        }
        bytes[i / 2] = static_cast<uint8_t>((high << 4) | low);
    }
    std::copy(bytes.begin(), bytes.end(), out);
    OPENSSL_cleanse(bytes.data(), bytes.size());
    return CRYPTO_SUCCESS;
}
