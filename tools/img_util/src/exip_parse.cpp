// Command-line texts of EXIP keys and regions.
#include <cctype>
#include <cstdio>

#include "exip.h"

namespace {

const char kRegionValueError[] = "Invalid region parameters in region args\r\n";

// Gives -1 for a character that is no hexadecimal digit, which callers test before using the
// value.
int hexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// A whole hexadecimal number with an optional 0x, at most 32 bits; text such
// as "1x2" or an empty value is refused rather than read as its prefix.
bool parseHex32(const std::string& text, uint32_t& value) {
    size_t i = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) i = 2;
    if (i == text.size()) return false;
    uint64_t v = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0) return false;
        v = (v << 4) | uint64_t(digit);
        // Checking after each digit keeps v below 2^36 before it is refused, so the shift cannot
        // overflow. Leading zeros are accepted in any number.
        if (v > 0xFFFFFFFFu) return false;
    }
    value = uint32_t(v);
    return true;
}

}  // namespace

// Expects exactly `digits` characters without a 0x prefix and writes half as many bytes to out. A
// bad character stops it with the earlier bytes already written. The numbers in its messages are
// hexadecimal, so a length of 32 prints as 20.
bool parse_aes_key_hex(const std::string& text, size_t digits, uint8_t* out) {
    if (text.size() != digits) {
        printf("invalid key string length %x, expected %x\n", unsigned(text.size()), unsigned(digits));
        return false;
    }
    for (size_t i = 0; i + 1 < digits; i += 2) {
        const int hi = hexValue(text[i]);
        const int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0) {
            printf("Invalid aes key at index %x\r\n", unsigned(i));
            return false;
        }
        out[i / 2] = uint8_t(hi << 4 | lo);
    }
    return true;
}

// Reads groups of the form [start,length] and fills contexts in the order given, with a new random
// nonce and key for each. A failure can leave some contexts already changed; regionCount is set
// only once the whole text is accepted.
bool parse_exip_regions(const std::string& text, ExipConfig& config) {
    size_t pos = 0;
    int count = 0;
    for (size_t close; (close = text.find(']', pos)) != std::string::npos; pos = close + 1) {
        // Tested before the context is indexed, so one group too many cannot write past the array.
        if (count == EXIP_MAX_CONTEXTS) {
            printf("Only 4 contexts are supported by EXIP\r\n");
            return false;
        }
        const size_t open = text.find('[', pos);
        if (open == std::string::npos || open > close) {
            printf("Invalid context arguments\r\n");
            return false;
        }
        // The group starts at the first opening bracket, so a nested one as in "[[1,2]" stays
        // inside it and is caught by the count below.
        const std::string group = text.substr(open, close - open + 1);
        int opens = 0, closes = 0, commas = 0;
        for (char ch : group) {
            if (ch == '[') {
                ++opens;
            } else if (ch == ']') {
                ++closes;
            } else if (ch == ',') {
                ++commas;
            } else if (!std::isxdigit(static_cast<unsigned char>(ch)) && ch != 'x' && ch != 'X') {
                printf("%s", kRegionValueError);
                return false;
            }
        }
        if (opens != 1 || closes != 1 || commas != 1) {
            printf("Invalid context parameters in region args\r\n");
            return false;
        }
        const size_t comma = group.find(',');
        uint32_t start = 0, length = 0;
        ExipContext& context = config.contexts[count];
        // For "[10,20]" the comma is at index 3 and the size is 7, so the two substrings are (1,
        // 2) and (4, 2), giving "10" and "20".
        if (!parseHex32(group.substr(1, comma - 1), start) ||
            !parseHex32(group.substr(comma + 1, group.size() - comma - 2), length) ||
            !exip_set_region(context, start, length)) {
            printf("%s", kRegionValueError);
            return false;
        }
        // No message is added here because exip_random_bytes prints its own.
        if (!exip_random_bytes(context.nonce, EXIP_NONCE_SIZE) || !exip_random_bytes(context.key, EXIP_KEY_SIZE)) {
            return false;
        }
        ++count;
    }
    // A group that is never closed, or no group at all, would leave the
    // image with nothing encrypted where the user asked for encryption.
    if (count == 0 || text.find('[', pos) != std::string::npos) {
        printf("%s", kRegionValueError);
        return false;
    }
    config.regionCount = uint32_t(count);
    return true;
}
