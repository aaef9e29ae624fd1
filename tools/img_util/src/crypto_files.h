#pragma once
// File reading and writing helpers, hex dumps, hex key parsing and random
// bytes for the image builder. Messages go to standard output.

#include "crypto_types.h"

#include <string>

// Reads `length` bytes at `offset` (0 = up to the end) into a zero-filled
// buffer. The file is opened through openRegularFile (input_file.h).
// CRYPTO_ERR_ARGUMENT for a missing path, an unopenable file ("Cannot open
// %s"), a file that is not a regular file ("%s is not a regular file\n"), a
// part larger than InputBounds::kDataFileBytes ("%s is too large: ...\n") or
// a range outside the file (silent; the file must be longer than the
// offset); CRYPTO_ERR_MEMORY when the buffer cannot be allocated;
// CRYPTO_ERR_READ on a short read. The other messages have no line end.
int read_file_range(const std::string &path, CryptoBuffer &out, size_t offset, size_t length);

// Reads a whole file into a zero-filled buffer whose size is the file size
// rounded up to `alignment` (a power of two). Same codes and messages.
int read_file_aligned(const std::string &path, CryptoBuffer &out, size_t alignment);

// Writes a buffer to a new binary file: 1, or 0 when the file cannot be
// created or written completely (a partial file is removed).
int write_buffer_to_file(const uint8_t *data, size_t length, const std::string &path);
inline int write_buffer_to_file(const CryptoBuffer &buffer, const std::string &path)
{
    return write_buffer_to_file(buffer.data(), buffer.size(), path);
}

// printf format of the offset in front of each hex dump line, chosen by the
// dumped length: "%02x: " under 256 bytes, "%04x: " under 65536, "%06x: " up
// to 0xFFFFFF, else "%08x: ".
const char *hex_offset_format(size_t length);

// Prints a line end, the title and a line end, then lines of 16 bytes as
// "%02X " each, every line led by its offset.
void hex_dump(const char *title, const uint8_t *data, size_t length);

// Fills `out` from the library's random generator: 1, or 2 on failure or a
// missing argument.
int random_bytes(uint8_t *out, size_t length);

// Value of one hexadecimal digit (either case), -1 for any other character.
int hex_char_value(char c);

// Parses exactly `digitCount` hexadecimal digits into digitCount / 2 bytes.
// A text of another length prints "invalid key string length %x, expected
// %x\n"; a pair holding a non-digit prints "Invalid key at index %x\r\n" with
// the pair's first character index; `outCapacity` too small for the bytes is
// refused. All failures return CRYPTO_ERR_ARGUMENT and leave `out` untouched.
int hex_to_bytes(const std::string &text, size_t digitCount, uint8_t *out, size_t outCapacity);
