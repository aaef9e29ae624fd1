// Small text helpers shared by the builder's commands.
#ifndef KVN_IMG_STRING_UTILS_H
#define KVN_IMG_STRING_UTILS_H

#include <cstdint>
#include <string>
#include <vector>

// Pieces between delimiter characters; a trailing empty piece is not
// produced ("a,b," gives a and b; "a,,b" gives a, "" and b).
std::vector<std::string> splitString(const std::string& text, char delimiter);
// Appends the pieces to out; returns out.
std::vector<std::string>& splitInto(const std::string& text, char delimiter, std::vector<std::string>& out);
// Copy holding only the hexadecimal digits.
std::string keepHexDigits(const std::string& text);
// Automatic base (0x hexadecimal, leading 0 octal, else decimal). False for
// empty text, trailing characters or values out of range.
bool toInt32(const std::string& text, int32_t& out);
bool toUInt32(const std::string& text, uint32_t& out);
// Hexadecimal number with an optional 0x prefix; reading stops at the first
// non-hexadecimal character, text without digits gives 0. False, with out
// unchanged, for a value above 0xFFFFFFFF (leading zeros do not count).
bool parseHexPrefix(const std::string& text, uint32_t& out);
// "1.500 KB", "2 MB", "12 bytes".
std::string formatSize(uint64_t bytes);
// Text from outside the program (a path, a value of the descriptor, an
// argument) as it is printed: carriage return and line feed written as the
// two characters \r and \n, every other byte unchanged. The image editor
// relays the builder's output line by line, so a name that could start a
// line of its own could pose as one of the lines the editor acts on.
std::string oneLine(const std::string& text);
// printf-style formatting; empty when formatting fails.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// UTF-8 to wide characters and back. Both throw std::range_error on text
// that is not valid.
std::wstring utf8ToWide(const std::string& text);
std::string wideToUtf8(const std::wstring& text);
// Like wideToUtf8, but reports a conversion error and gives an empty string.
std::string wideToUtf8Safe(const std::wstring& text);
// Round trip through wide characters: valid UTF-8 comes back unchanged,
// invalid UTF-8 gives an empty string.
std::string normalizeUtf8(const std::string& text);

#endif  // KVN_IMG_STRING_UTILS_H
