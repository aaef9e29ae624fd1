/*
 * Turns text into pieces, numbers and printable strings, and converts between UTF-8 and wide
 * characters. The functions keep no state between calls, so they need no set order. Failure is
 * reported in three ways: the number parsers return false and leave their output untouched, the
 * two basic converters throw, and the wrappers around them print the error and return an empty
 * string. Size formatting goes through the printf-style helper, and normalization chains both
 * converters.
 */
#include "string_utils.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

std::vector<std::string>& splitInto(const std::string& text, char delimiter, std::vector<std::string>& out) {
    size_t start = 0;
    // Testing start against the size drops a trailing empty piece: "a,b," has size 4, and after
    // "b" start is 4, so the loop ends. Empty text adds nothing, and "," adds one empty piece.
    while (start < text.size()) {
        size_t end = text.find(delimiter, start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::vector<std::string> splitString(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    splitInto(text, delimiter, pieces);
    return pieces;
}

// Filters characters without parsing a prefix: "0x1F" becomes "01F", because the 0 is itself a
// digit.
std::string keepHexDigits(const std::string& text) {
    std::string out;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c))) out += c;
    return out;
}

bool toInt32(const std::string& text, int32_t& out) {
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 0);
    // The end == text.c_str() test catches input without digits. The range test is needed because
    // long long is wider than the result: 2147483648 parses but is refused.
    if (errno == ERANGE || *end != '\0' || end == text.c_str() || v < INT32_MIN || v > INT32_MAX) return false;
    out = int32_t(v);
    return true;
}

bool toUInt32(const std::string& text, uint32_t& out) {
    // strtoull accepts a minus sign and negates in unsigned arithmetic, so "-18446744073709551615"
    // would come out as 1 and pass the range check. The sign is therefore looked for first, past
    // the same white space strtoull skips.
    const size_t first = text.find_first_not_of(" \t\n\r\v\f");
    if (text.empty() || (first != std::string::npos && text[first] == '-')) return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    if (errno == ERANGE || *end != '\0' || end == text.c_str() || v > 0xFFFFFFFFull) return false;
    out = uint32_t(v);
    return true;
}

bool parseHexPrefix(const std::string& text, uint32_t& out) {
    size_t i = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) i = 2;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = (value << 4) | uint64_t(digit);
        // Checking after each digit keeps value below 2^36 before the test, so the 64-bit shift
        // cannot overflow however long the text is.
        if (value > 0xFFFFFFFFull) return false;
    }
    out = uint32_t(value);
    return true;
}

std::string oneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass consumes its argument list, so it works on a copy and leaves args for the
    // writing pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (length >= 0) {
        // The length excludes the terminating null that vsnprintf writes, so one extra byte is
        // reserved and then trimmed.
        out.resize(size_t(length) + 1);
        if (std::vsnprintf(&out[0], out.size(), format, args) == length)
            out.resize(size_t(length));
        else
            out.clear();
    }
    va_end(args);
    return out;
}

std::string formatSize(uint64_t bytes) {
    struct Unit {
        uint64_t size;
        const char* fraction;
        const char* whole;
    };
    static const Unit units[] = {
        {1ull << 30, "%.3f GB", "%.f GB"},
        {1ull << 20, "%.3f MB", "%.f MB"},
        {1ull << 10, "%.3f KB", "%.f KB"},
    };
    // Units run from largest to smallest, so the first one that fits wins. 1536 skips GB and MB,
    // leaves a remainder of 512 in KB and prints "1.500 KB"; an exact multiple such as 2097152
    // prints "2 MB".
    for (const Unit& u : units) {
        if (bytes < u.size) continue;
        const double value = double(bytes) / double(u.size);
        return formatString(bytes % u.size ? u.fraction : u.whole, value);
    }
    return formatString("%llu bytes", static_cast<unsigned long long>(bytes));
}

std::wstring utf8ToWide(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        uint32_t cp;
        size_t extra;
        // Smallest code point that needs this sequence length; it rejects overlong forms, such as
        // C0 80, which decodes to 0 but needs at least 0x80.
        uint32_t minimum;
        if (lead < 0x80) {
            cp = lead;
            extra = 0;
            minimum = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
            minimum = 0x10000;
        } else {
            throw std::range_error("invalid UTF-8 lead byte");
        }
        if (i + extra >= text.size() && extra) throw std::range_error("truncated UTF-8 sequence");
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) throw std::range_error("invalid UTF-8 continuation byte");
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw std::range_error("invalid UTF-8 code point");
        out.push_back(static_cast<wchar_t>(cp));
        i += extra + 1;
    }
    return out;
}

std::string wideToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t w : text) {
        // The unsigned cast turns a negative wchar_t into a huge value, which the range check then
        // rejects.
        const uint32_t cp = static_cast<uint32_t>(w);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) throw std::range_error("invalid wide character");
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string wideToUtf8Safe(const std::wstring& text) {
    try {
        return wideToUtf8(text);
    } catch (const std::exception& e) {
        std::printf("converter exception: %s\n", e.what());
        return std::string();
    }
}

std::string normalizeUtf8(const std::string& text) {
    try {
        // Only decoding errors reach the catch here, since the inner call handles encoding errors
        // itself. Empty input also gives an empty result, so callers cannot tell it from failure
        // by the return value alone.
        return wideToUtf8Safe(utf8ToWide(text));
    } catch (const std::exception& e) {
        std::printf("converter exception: %s\n", e.what());
        return std::string();
    }
}
