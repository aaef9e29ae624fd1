// Firmware information of the image descriptor and the command sequences
// that become command containers.
#include "descriptor.h"

#include "string_utils.h"

#include <cjson/cJSON.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Load addresses and entry points: a number with automatic base, trailing
// text ignored (text without digits is 0). False for a negative number or
// one that does not fit 32 bits, which must not wrap or saturate.
bool parseLeadingU32(const char *text, uint32_t &out)
{
    const char *p = text;
    // strtoull skips white space and accepts a minus sign itself, negating the result modulo 2^64:
    // "-18446744073709551615" would come back as 1. The spaces are skipped here so that the sign
    // can be seen and refused first.
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') {
        ++p;
    }
    if (*p == '-') {
        return false;
    }
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would be
    // mistaken for a new one.
    errno = 0;
    char *end = nullptr;
    const unsigned long long value = std::strtoull(p, &end, 0);
    // ERANGE catches numbers beyond 64 bits, the comparison those between 33 and 64 bits:
    // "0x100000000" converts without an error but is refused here.
    if (errno == ERANGE || value > 0xFFFFFFFFull) {
        return false;
    }
    out = static_cast<uint32_t>(value);
    return true;
}

// Separate results let the caller report a wrong type and a bad range differently, and accept an
// absent key.
enum class EAddressRead { Absent, NotString, OutOfRange, Ok };

// Accepts strings alone, so a JSON number gives NotString, unlike the readers built on
// jsonItemToU32. `text` receives the original string for the caller's message and is set even when
// the value is out of range.
EAddressRead readAddress(const cJSON *object, const char *key, uint32_t &out, std::string &text)
{
    const cJSON *item = cJSON_GetObjectItem(object, key);
    if (!item) {
        return EAddressRead::Absent;
    }
    if (!cJSON_IsString(item) || !item->valuestring) {
        return EAddressRead::NotString;
    }
    text = item->valuestring;
    return parseLeadingU32(item->valuestring, out) ? EAddressRead::Ok : EAddressRead::OutOfRange;
}

}  // namespace

// Parses one to four firmware entries and hands them to the descriptor together. A single bad
// entry fails the call and leaves the descriptor's firmwares unchanged. m_out must be set before
// the call.
bool DescriptorParser::parseFirmwareInfo(const cJSON *array)
{
    ImageDescriptor &d = *m_out;
    const int count = cJSON_IsArray(array) ? cJSON_GetArraySize(array) : 0;
    if (count < 1 || count > static_cast<int>(DESCRIPTOR_MAX_FIRMWARES)) {
        std::printf("Invalid Firmwares were detected");
        return false;
    }
    std::vector<FirmwareDescriptor> firmwares;
    size_t index = 0;
    for (const cJSON *item = array->child; item; item = item->next, ++index) {
        if (!cJSON_IsObject(item)) {
            std::printf("Invalid Firmwares were detected");
            return false;
        }
        FirmwareDescriptor fw;
        if (!parseFirmware(item, index, fw)) {
            return false;
        }
        firmwares.push_back(std::move(fw));
    }
    d.firmwares = std::move(firmwares);
    d.hasFirmwareInfo = true;
    return true;
}

// Fills `fw` from one JSON object; optional keys that are absent keep the defaults of
// FirmwareDescriptor. Offset, hash type and encryption are read for both firmware types, then the
// type decides which of the remaining keys are looked at.
bool DescriptorParser::parseFirmware(const cJSON *object, size_t index, FirmwareDescriptor &fw)
{
    // Without the key the offset stays automatic. "auto" is compared first because jsonItemToU32
    // would refuse it as not a number; "0x3000" is stored as 0x3000 and clears autoOffset.
    if (const cJSON *offset = cJSON_GetObjectItem(object, "offset")) {
        if (cJSON_IsString(offset) && std::strcmp(offset->valuestring, "auto") == 0) {
            fw.autoOffset = true;
        } else if (jsonItemToU32(offset, fw.offset)) {
            fw.autoOffset = false;
        } else {
            return false;
        }
    }
    std::string text;
    switch (jsonGetString(object, "hash_type", text)) {
    case EJsonRead::Invalid: return false;
    case EJsonRead::Ok:
        if (text == "none") {
            fw.hashType = BootImage::kHashNone;
        } else if (text == "sha256") {
            fw.hashType = BootImage::kHashSha256;
        } else if (text == "sm3") {
            fw.hashType = BootImage::kHashSm3;
        } else {
            std::printf("Unknown HASH type: %s\n", oneLine(text).c_str());
            return false;
        }
        break;
    // An absent hash_type leaves the firmware without a hash.
    default: break;
    }
    fw.isEncrypted = jsonGetBool(object, "is_encrypted");
    switch (jsonGetString(object, "fw_type", text)) {
    case EJsonRead::Invalid: return false;
    case EJsonRead::Ok:
        if (text == "application") {
            fw.fwType = FIRMWARE_TYPE_APPLICATION;
        } else if (text == "command sequence") {
            fw.fwType = FIRMWARE_TYPE_COMMAND_SEQUENCE;
        } else {
            std::printf("Unknown firmware type: %s\n", oneLine(text).c_str());
            return false;
        }
        break;
    default: break;
    }
    if (fw.fwType == FIRMWARE_TYPE_COMMAND_SEQUENCE) {
        // A command container has no load address, entry point or binary.
        if (!parseCommandSequence(cJSON_GetObjectItem(object, "command_seq"), fw.commands)) {
            std::printf("Invalid Command Sequence");
            return false;
        }
        // Returning here means that load_addr, entry_point, binary_path and compute_crc are
        // ignored for a command sequence, even if present.
        return true;
    }

    switch (readAddress(object, "load_addr", fw.loadAddr, text)) {
    case EAddressRead::NotString: std::printf("Firmware Load address was missing"); return false;
    case EAddressRead::OutOfRange: std::printf("Firmware Load address is out of range: %s\n", oneLine(text).c_str()); return false;
    // An absent address is accepted and stays 0; the same holds for the entry point below.
    default: break;
    }
    switch (readAddress(object, "entry_point", fw.entryPoint, text)) {
    case EAddressRead::NotString: std::printf("Firmware Entry Point was missing"); return false;
    case EAddressRead::OutOfRange: std::printf("Firmware Entry Point is out of range: %s\n", oneLine(text).c_str()); return false;
    default: break;
    }
    size_t argIndex = 0;
    switch (readPathOrArgument(object, "binary_path", fw.binaryPath, argIndex)) {
    case EPathRead::OutOfRange:
        std::printf("The argument index %zu for Binary Path is out of range\n", argIndex);
        return false;
    case EPathRead::Invalid:
        std::printf("Binary Path is invalid in Firmware Info[%zu]\n", index);
        return false;
    // An absent path is accepted at this stage and leaves binaryPath empty.
    default: break;
    }
    fw.computeCrc = jsonGetBool(object, "compute_crc");
    return true;
}

// Parses the commands in array order, which is the order they keep in the result. `out` is
// replaced after the last command succeeded and stays as it was on failure.
bool DescriptorParser::parseCommandSequence(const cJSON *array, std::vector<ContainerCommand> &out)
{
    if (!cJSON_IsArray(array) || !array->child) {
        return false;
    }
    std::vector<ContainerCommand> commands;
    size_t index = 0;
    for (const cJSON *item = array->child; item; item = item->next, ++index) {
        ContainerCommand command;
        if (!parseCommand(item, index, command)) {
            return false;
        }
        commands.push_back(std::move(command));
    }
    out = std::move(commands);
    return true;
}

// The command name selects which keys are read and which fields of `command` are set. On failure
// the fields read so far stay filled in, but parseCommandSequence drops the command.
bool DescriptorParser::parseCommand(const cJSON *object, size_t index, ContainerCommand &command)
{
    std::string name;
    if (jsonGetString(object, "command", name) != EJsonRead::Ok) {
        std::printf("Command was not detected in sequence [%zu]\n", index);
        return false;
    }
    if (name == "write-memory") {
        command.type = CONTAINER_CMD_WRITE_MEMORY;
        if (jsonGetU32(object, "memory_id", command.memoryId) != EJsonRead::Ok) {
            std::printf("Memory Id is unknown for write-memory in Command Sequence[%zu]\n", index);
            return false;
        }
        command.hasMemoryId = true;
        if (jsonGetU32(object, "start_addr", command.startAddress) != EJsonRead::Ok) {
            std::printf("Start Address is unknown for write-memory in Command Sequence[%zu]\n", index);
            return false;
        }
        // Inline words take precedence over a file.
        if (const cJSON *words = cJSON_GetObjectItem(object, "data_words")) {
            if (!parseDataWords(words, index, command.words)) {
                return false;
            }
            command.inlineData = true;
            // The length is in bytes: three words give 12. parseDataWords limits the count, so the
            // product fits 32 bits.
            command.length = static_cast<uint32_t>(4 * command.words.size());
            return true;
        }
        std::string path;
        if (jsonGetString(object, "file_path", path) == EJsonRead::Ok) {
            command.filePath = normalizeUtf8(path);
        }
        // Covers an absent key, a value that is not a string and an empty path alike. The file is
        // not opened here, and the length is not set from it.
        if (command.filePath.empty()) {
            std::printf("No date were provided for the write-memory command in Command Sequence[%zu]\n", index);
            return false;
        }
        return true;
    }
    if (name == "configure-memory") {
        command.type = CONTAINER_CMD_CONFIGURE_MEMORY;
        // Reported here; the container refuses a command without its memory.
        command.hasMemoryId = jsonGetU32(object, "memory_id", command.memoryId) == EJsonRead::Ok;
        if (!command.hasMemoryId) {
            std::printf("Memory Id is unknown for configure-memory in Command Sequence[%zu]\n", index);
        }
        // This command takes its data from inline words; a file_path key is not looked at, and no
        // start address is read.
        const cJSON *words = cJSON_GetObjectItem(object, "data_words");
        if (!words) {
            std::printf("Data words were missing for configure-memory in Command Sequence[%zu]\n", index);
            return false;
        }
        if (!parseDataWords(words, index, command.words)) {
            return false;
        }
        command.inlineData = true;
        command.length = static_cast<uint32_t>(4 * command.words.size());
        return true;
    }
    if (name == "erase-region") {
        command.type = CONTAINER_CMD_ERASE_REGION;
        // As for configure-memory, a missing id is reported and recorded in hasMemoryId without
        // ending the parse.
        command.hasMemoryId = jsonGetU32(object, "memory_id", command.memoryId) == EJsonRead::Ok;
        if (!command.hasMemoryId) {
            std::printf("Memory Id is unknown for Erase-Region in Command Sequence[%zu]\n", index);
        }
        if (jsonGetU32(object, "start_addr", command.startAddress) != EJsonRead::Ok) {
            std::printf("Start Address is unknown for erase-region in Command Sequence[%zu]\n", index);
            return false;
        }
        // The size of the region goes into the same field that holds the byte count of inline data
        // for other commands.
        if (jsonGetU32(object, "size", command.length) != EJsonRead::Ok) {
            std::printf("Size/Length was missing for Erase-Region in Command Sequence[%zu]\n", index);
            return false;
        }
        return true;
    }
    if (name == "reset") {
        command.type = CONTAINER_CMD_RESET;
        // The option may be left out; just a present but unusable value is an error.
        if (jsonGetU32(object, "extra", command.option) == EJsonRead::Invalid) {
            std::printf("Extra option is unknown in Command Sequence[%zu]\n", index);
            return false;
        }
        // 0xFF is the largest option accepted, 0x100 is refused instead of being cut to 0.
        if (command.option > 0xFF) {
            std::printf("Extra option 0x%x exceeds 8 bits in Command Sequence[%zu]\n", command.option, index);
            return false;
        }
        return true;
    }
    std::printf("Unsupported command %s in Command Sequence[%zu]", oneLine(name).c_str(), index);
    // An unknown command fails the whole sequence, whereas an unknown device configuration type is
    // skipped with a warning.
    return false;
}

bool DescriptorParser::parseDataWords(const cJSON *array, size_t sequenceIndex, std::vector<uint32_t> &out)
{
    // A null pointer or a value that is not an array counts as 0, so the next check handles these
    // together with an empty array.
    const int count = cJSON_IsArray(array) ? cJSON_GetArraySize(array) : 0;
    if (count < 1) {
        std::printf("Data words must be a non-empty array in Command Sequence[%zu]\n", sequenceIndex);
        return false;
    }
    if (count > static_cast<int>(CONTAINER_MAX_INLINE_WORDS)) {
        std::printf("Data words exceed %zu words in Command Sequence[%zu], current count: %d\n",
                    CONTAINER_MAX_INLINE_WORDS, sequenceIndex, count);
        return false;
    }
    std::vector<uint32_t> words;
    words.reserve(static_cast<size_t>(count));
    int index = 0;
    for (const cJSON *item = array->child; item; item = item->next, ++index) {
        uint32_t value = 0;
        if (!jsonItemToU32(item, value)) {
            std::printf("Invalid content was detected in data words[%d]\n", index);
            return false;
        }
        words.push_back(value);
    }
    // Assigned after the last word was converted, so a bad word leaves the caller's vector
    // unchanged.
    out = std::move(words);
    return true;
}
