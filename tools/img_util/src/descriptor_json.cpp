// Value readers of the image descriptor.
#include "descriptor.h"

#include "string_utils.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <limits>

// A fraction is dropped, so 3.9 reads as 3 and -0.5 as 0. Numeric text goes to toUInt32 instead,
// which lets callers accept either form.
bool jsonItemToU32(const cJSON *item, uint32_t &out)
{
    if (cJSON_IsNumber(item)) {
        // The double, not cJSON's saturated int, so 0x80000000 and above are
        // read exactly; values outside 32 bits are refused, not cut.
        const double whole = std::trunc(item->valuedouble);
        if (!std::isfinite(whole) || whole < 0.0 || whole > 4294967295.0) {
            return false;
        }
        out = static_cast<uint32_t>(whole);
        return true;
    }
    if (cJSON_IsString(item) && item->valuestring) {
        return toUInt32(item->valuestring, out);
    }
    return false;
}

// Absent and Invalid are kept apart so a caller can keep its default for a missing key yet still
// refuse a malformed one.
EJsonRead jsonGetU32(const cJSON *object, const char *key, uint32_t &out)
{
    const cJSON *item = cJSON_GetObjectItem(object, key);
    if (!item) {
        return EJsonRead::Absent;
    }
    return jsonItemToU32(item, out) ? EJsonRead::Ok : EJsonRead::Invalid;
}

EJsonRead jsonGetString(const cJSON *object, const char *key, std::string &out)
{
    const cJSON *item = cJSON_GetObjectItem(object, key);
    if (!item) {
        return EJsonRead::Absent;
    }
    if (!cJSON_IsString(item) || !item->valuestring) {
        return EJsonRead::Invalid;
    }
    out = item->valuestring;
    return EJsonRead::Ok;
}

// Only a literal JSON true counts; a missing key, the number 1 or the string "true" all read as
// false.
bool jsonGetBool(const cJSON *object, const char *key)
{
    return cJSON_IsTrue(cJSON_GetObjectItem(object, key));
}

// Accepts '@' followed by decimal digits only: "@12" gives 12, while "@" and "@1a" are refused.
// The index is written only once the whole text has passed.
bool jsonGetArgumentIndex(const cJSON *item, size_t &index)
{
    if (!cJSON_IsString(item) || !item->valuestring) {
        return false;
    }
    const char *text = item->valuestring;
    if (text[0] != '@' || text[1] == '\0') {
        return false;
    }
    size_t value = 0;
    for (const char *p = text + 1; *p; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        const size_t digit = static_cast<size_t>(*p - '0');
        // Saturates instead of wrapping, and stays saturated on further digits, so a huge index
        // cannot come round to a small valid one.
        value = value > (std::numeric_limits<size_t>::max() - digit) / 10 ? std::numeric_limits<size_t>::max()
                                                                          : value * 10 + digit;
    }
    index = value;
    return true;
}
