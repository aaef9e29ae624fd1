// Device configuration entries of the image descriptor, encoded while they
// are parsed.
#include "descriptor.h"

#include "crypto_files.h"
#include "string_utils.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <memory>

namespace {

using BootImage::putLe16;
using BootImage::putLe32;

// Appends the value as four little-endian bytes. The position is kept as an offset because resize
// may move the storage.
void appendWord(std::vector<uint8_t> &out, uint32_t value)
{
    const size_t at = out.size();
    out.resize(at + 4);
    putLe32(out.data() + at, value);
}

// Starts an entry: tag, 0, length to be patched by finishEntry.
void beginEntry(std::vector<uint8_t> &out, uint8_t tag)
{
    // assign drops any earlier content, and the length bytes stay zero until finishEntry runs.
    out.assign(BootImage::kDeviceConfigEntryHeadSize, 0);
    out[0] = tag;
}

// Must run after the last append, since the stored length is the size of the whole entry, head
// included. The cast to 16 bits loses nothing in an accepted entry, because parseDeviceConfig
// refuses one larger than kMaxEntrySize.
void finishEntry(std::vector<uint8_t> &out)
{
    putLe16(out.data() + 2, static_cast<uint16_t>(out.size()));
}

// The largest entry that still fits the block behind the block's head.
constexpr size_t kMaxEntrySize = BootImage::kDeviceConfigMaxSize - BootImage::kDeviceConfigHeadSize;

// One bit operation with its two spellings in JSON: maskKey takes [address, mask], bitKey takes
// [address, bit index]. Both give the same operation code, and the form is told apart in the
// operation's head.
struct BitOperation {
    uint8_t code;
    const char *maskKey;
    const char *bitKey;
};
// The order matters when an object holds several of these keys: the first row with a match wins,
// and within a row the mask form comes before the bit form.
const BitOperation kBitOperations[] = {
    {BootImage::kRegOpSetBits, "set_mask", "set_bit"},
    {BootImage::kRegOpClearBits, "clear_mask", "clear_bit"},
    {BootImage::kRegOpWaitBitsSet, "wait_mask_set", "wait_bit_set"},
    {BootImage::kRegOpWaitBitsClear, "wait_mask_clear", "wait_bit_clear"},
};

// Exactly two numbers.
bool readPair(const cJSON *array, uint32_t &first, uint32_t &second)
{
    if (!cJSON_IsArray(array) || cJSON_GetArraySize(array) != 2) {
        return false;
    }
    // The size check above guarantees that both child and child->next exist.
    return jsonItemToU32(array->child, first) && jsonItemToU32(array->child->next, second);
}

}  // namespace

// Dispatches each entry by its config_type to the encoder for that kind and collects the encoded
// bytes. An unknown type is skipped with a warning, while an error in a known one fails the whole
// array. m_out must be set before the call.
bool DescriptorParser::parseDeviceConfig(const cJSON *array)
{
    ImageDescriptor &d = *m_out;
    if (!cJSON_IsArray(array)) {
        std::printf("Device Config must be an array\n");
        return false;
    }
    // Collected locally and moved into the descriptor after the last entry succeeded, so a failure
    // leaves the descriptor's entry list as it was.
    std::vector<DeviceConfigEntry> entries;
    size_t index = 0;
    // The index also advances past skipped entries, so the messages give the position in the JSON
    // array.
    for (const cJSON *item = array->child; item; item = item->next, ++index) {
        std::string kind;
        if (jsonGetString(item, "config_type", kind) != EJsonRead::Ok) {
            std::printf("Lacks of config_type field in Device Config[%zu]\n", index);
            return false;
        }
        DeviceConfigEntry entry;
        entry.kind = kind;
        bool ok = true;
        if (kind == "xpi_ram_option") {
            ok = parseConfigWords(item, index, BootImage::kEntryXpiRamOption, entry);
        } else if (kind == "sdram_option") {
            ok = parseConfigWords(item, index, BootImage::kEntrySdramOption, entry);
        } else if (kind == "otp_unlock") {
            ok = parseConfigWords(item, index, BootImage::kEntryOtpUnlock, entry);
        } else if (kind == "wakeup_check") {
            ok = parseWakeupCheck(item, index, entry);
        } else if (kind == "config_register") {
            const cJSON *sequences = cJSON_GetObjectItem(item, "sequences");
            if (!cJSON_IsArray(sequences) || !sequences->child) {
                std::printf("Config sequences were missing in Device Config[%zu]\n", index);
                return false;
            }
            beginEntry(entry.bytes, BootImage::kEntryConfigRegister);
            // The head must already be in place: the operations are appended behind it, and the
            // size limit checked inside counts it.
            ok = parseRegisterSequences(sequences, entry.bytes);
            if (ok) {
                finishEntry(entry.bytes);
            }
        } else {
            std::printf("Warning: Unknown device config type: %s, skipped\n", oneLine(kind).c_str());
            continue;
        }
        if (!ok) {
            return false;
        }
        if (entry.bytes.size() > kMaxEntrySize) {
            std::printf("Device Config[%zu] is %zu bytes, exceeds the 4KB configuration space\n", index,
                        entry.bytes.size());
            return false;
        }
        entries.push_back(std::move(entry));
    }
    d.deviceConfigEntries = std::move(entries);
    // An empty array, or one with nothing but unknown types, is accepted but counts as no device
    // configuration.
    d.hasDeviceConfig = !d.deviceConfigEntries.empty();
    return true;
}

// Encodes the kinds that are a plain list of words: head, then each number as four little-endian
// bytes. The tag selects the kind and, for the OTP unlock, the treatment of the first word.
bool DescriptorParser::parseConfigWords(const cJSON *object, size_t index, uint8_t tag, DeviceConfigEntry &entry)
{
    const cJSON *words = cJSON_GetObjectItem(object, "config_words");
    // A missing key or a value that is not an array counts as 0 and fails the same range check as
    // an empty array.
    const int count = cJSON_IsArray(words) ? cJSON_GetArraySize(words) : 0;
    if (count < 1 || count > static_cast<int>(BootImage::kOptionEntryMaxWords)) {
        std::printf("Configuration Words was missing/invalid in Device Config[%zu]\n", index);
        return false;
    }
    beginEntry(entry.bytes, tag);
    for (const cJSON *item = words->child; item; item = item->next) {
        uint32_t value = 0;
        if (!jsonItemToU32(item, value)) {
            std::printf("Invalid Config Words in Device Config[%zu\n", index);
            return false;
        }
        // The top byte of the first unlock word is replaced by the magic byte, whatever the
        // descriptor says: 0x12345678 keeps 0x345678 in the low 24 bits. Later words are stored as
        // given.
        if (tag == BootImage::kEntryOtpUnlock && item == words->child) {
            value = (value & 0x00FFFFFFu) | (uint32_t(BootImage::kOtpUnlockMagicByte) << 24);
        }
        appendWord(entry.bytes, value);
    }
    finishEntry(entry.bytes);
    return true;
}

// Reads the described range of the wakeup application, digests it and stores the digest with the
// addresses, so the entry depends on the file's content at parse time. The path may be an "@N"
// reference to the command line.
bool DescriptorParser::parseWakeupCheck(const cJSON *object, size_t index, DeviceConfigEntry &entry)
{
    std::string path;
    size_t argIndex = 0;
    switch (readPathOrArgument(object, "binary_path", path, argIndex)) {
    case EPathRead::Absent:
    case EPathRead::Invalid:
        std::printf("Wakeup application binary path was not found [%zu]\n", index);
        return false;
    case EPathRead::OutOfRange:
        std::printf("The argument index %zu for Wakeup application binary path is out of range\n", argIndex);
        return false;
    case EPathRead::Ok: break;
    }
    uint32_t entryPoint = 0;
    uint32_t startAddress = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
    if (jsonGetU32(object, "wakeup_entry", entryPoint) != EJsonRead::Ok) {
        std::printf("Wakeup entry is not found or invalid in Device Config[%zu]\n", index);
        return false;
    }
    if (jsonGetU32(object, "start_addr", startAddress) != EJsonRead::Ok) {
        std::printf("Start address of the wakeup application was not found or invalid in Device Config[%zu]\n",
                    index);
        return false;
    }
    // Size and offset are optional: an absent key leaves 0, and just an unusable value is an
    // error. The entry point and start address above are required.
    if (jsonGetU32(object, "size", size) == EJsonRead::Invalid) {
        std::printf("Size of the wakeup application was not found or invalid in Device Config[%zu]\n", index);
        return false;
    }
    if (jsonGetU32(object, "offset", offset) == EJsonRead::Invalid) {
        std::printf("Offset for wakeup binary file is invalid in Device Config[%zu]\n", index);
        return false;
    }
    // digestId selects the digest computed here and hashCode is what the entry records. They must
    // change together, or the stored digest would not match its declared type. SHA-256 applies
    // when hash_type is absent.
    int digestId = DIGEST_ID_SHA256;
    uint8_t hashCode = BootImage::kHashSha256;
    std::string hash;
    switch (jsonGetString(object, "hash_type", hash)) {
    case EJsonRead::Invalid:
        std::printf("Hash Type string was not detected in Device Config[%zu]\n", index);
        return false;
    case EJsonRead::Ok:
        if (hash == "sm3") {
            digestId = DIGEST_ID_SM3;
            hashCode = BootImage::kHashSm3;
        } else if (hash != "sha256") {
            std::printf("Invalid hash type:%s\n", oneLine(hash).c_str());
            return false;
        }
        break;
    case EJsonRead::Absent: break;
    }

    // The path is recorded before the file is read, and just when a descriptor is being filled.
    if (m_out) {
        m_out->wakeupPaths.push_back(path);
    }
    CryptoBuffer application;
    if (read_file_range(path, application, offset, size) != CRYPTO_SUCCESS) {
        std::printf("\nCannot read the wakeup application of Device Config[%zu]\n", index);
        return false;
    }
    // Declared outside the block below so that a context created there lives until the digest is
    // finished. It stands in when the parser was given no context or one without a digest context.
    std::unique_ptr<CryptoContext> ownContext;
    CryptoContext *ctx = m_crypto;
    if (!ctx || !ctx->digestCtx) {
        ownContext = std::make_unique<CryptoContext>();
        if (!crypto_ctx_init(ownContext.get())) {
            return false;
        }
        ctx = ownContext.get();
    }
    const DigestOps *ops = digest_ops_for_id(digestId);
    uint8_t digest[CRYPTO_MAX_DIGEST_SIZE] = {};
    size_t digestLength = 0;
    // The chain stops at the first failure, which keeps the order init, update, final. The length
    // must match because exactly kFirmwareDigestSize bytes are copied into the entry below.
    if (!ops || !ops->init(ctx) || !ops->update(ctx, application.data(), application.size()) ||
        !ops->final(ctx, digest, &digestLength) || digestLength != BootImage::kFirmwareDigestSize) {
        std::printf("Failed to digest the wakeup application of Device Config[%zu]\n", index);
        return false;
    }

    // The order of the fields is the layout of the entry: start address, entry point, length, hash
    // type, digest. It differs from the order in which the keys are read above, where the entry
    // point comes first.
    beginEntry(entry.bytes, BootImage::kEntryWakeupCheck);
    appendWord(entry.bytes, startAddress);
    appendWord(entry.bytes, entryPoint);
    // The length of the hashed application, so the ROM knows what the
    // digest covers.
    appendWord(entry.bytes, static_cast<uint32_t>(application.size()));
    appendWord(entry.bytes, hashCode);
    entry.bytes.insert(entry.bytes.end(), digest, digest + BootImage::kFirmwareDigestSize);
    finishEntry(entry.bytes);
    return true;
}

// Appends one operation per object to `out`, which must already hold the entry head. The caller
// patches the length afterwards. Elements that are not objects are skipped but still counted in
// the index.
bool DescriptorParser::parseRegisterSequences(const cJSON *array, std::vector<uint8_t> &out)
{
    size_t index = 0;
    for (const cJSON *item = array->child; item; item = item->next, ++index) {
        if (!cJSON_IsObject(item)) {
            std::printf("Unknown Nodes, skipped");
            continue;
        }
        if (!parseRegisterOperation(item, index, out)) {
            return false;
        }
        // Checked after every operation, so the buffer can exceed the limit by at most one
        // operation. The largest is a map of 255 pairs: 4 + 255 * 8 = 2044 bytes.
        if (out.size() > kMaxEntrySize) {
            std::printf("Register sequences of %zu bytes exceed the 4KB configuration space in Sequence [%zu]\n",
                        out.size(), index);
            return false;
        }
    }
    return true;
}

// Encodes a single operation per object. The keys are tried in a fixed order, map, list, delay,
// then the bit operations, and the first one found decides; further operation keys in the same
// object are ignored.
bool DescriptorParser::parseRegisterOperation(const cJSON *object, size_t index, std::vector<uint8_t> &out)
{
    const cJSON *map = cJSON_GetObjectItem(object, "write_reg_addr_value_map");
    const cJSON *list = map ? nullptr : cJSON_GetObjectItem(object, "write_reg_addr_value_list");
    if (map || list) {
        const cJSON *array = map ? map : list;
        const int size = cJSON_IsArray(array) ? cJSON_GetArraySize(array) : 0;
        // A map holds address and value pairs, so its size must be even. A list needs at least two
        // elements, the address and one value.
        if (size < 2 || (map && size % 2 != 0)) {
            std::printf("Please check the array, the element must be even number");
            return false;
        }
        // Six elements give a count of 3 pairs as a map, but 5 values as a list, because the
        // address is not counted.
        const size_t count = map ? size_t(size) / 2 : size_t(size) - 1;
        // The count is stored as a byte, so this check keeps the cast below from cutting it.
        if (count > DESCRIPTOR_MAX_REGISTER_WRITES) {
            std::printf("Too many register writes in Sequence[%zu]: %zu, at most %zu\n", index, count,
                        DESCRIPTOR_MAX_REGISTER_WRITES);
            return false;
        }
        appendWord(out, BootImage::registerOpHead(BootImage::kRegOpWrite, map ? 0 : 1, static_cast<uint8_t>(count)));
        for (const cJSON *item = array->child; item; item = item->next) {
            uint32_t value = 0;
            if (!jsonItemToU32(item, value)) {
                std::printf("Wrong happened during parsing the write register value map in Sequence[%zu]\n", index);
                // The head and earlier values are already in `out` at this point. The caller drops
                // the whole entry on failure, so nothing has to be taken back.
                return false;
            }
            appendWord(out, value);
        }
        return true;
    }
    if (const cJSON *delay = cJSON_GetObjectItem(object, "delay_us")) {
        uint32_t microseconds = 0;
        if (!jsonItemToU32(delay, microseconds)) {
            std::printf("Wrong delay us parameter");
            return false;
        }
        if (microseconds > BootImage::kRegDelayMaxMicroseconds) {
            std::printf("Delay of %u us exceeds the 24-bit range in Sequence [%zu]\n", microseconds, index);
            return false;
        }
        // A delay takes one word that holds both the operation and the time, hence the 24-bit
        // limit above.
        appendWord(out, BootImage::registerDelayOp(microseconds));
        return true;
    }
    for (const BitOperation &op : kBitOperations) {
        uint32_t address = 0;
        uint32_t value = 0;
        if (const cJSON *mask = cJSON_GetObjectItem(object, op.maskKey)) {
            if (!readPair(mask, address, value)) {
                return false;
            }
            // The 1 marks the mask form: head, address and mask follow each other in 12 bytes, and
            // the head's last argument is unused.
            appendWord(out, BootImage::registerOpHead(op.code, 1, 0));
            appendWord(out, address);
            appendWord(out, value);
            return true;
        }
        if (const cJSON *bit = cJSON_GetObjectItem(object, op.bitKey)) {
            if (!readPair(bit, address, value)) {
                return false;
            }
            // A bit index must be 0 to 31 to name a bit of a 32-bit register; 32 is refused.
            if (value > 31) {
                std::printf("Bit Index is %u, exceeds the 32-bit range in Sequence [%zu]\n", value, index);
                return false;
            }
            // The bit form carries the index in the head, so just the address follows: [address,
            // 5] becomes 8 bytes with 5 in the head.
            appendWord(out, BootImage::registerOpHead(op.code, 0, static_cast<uint8_t>(value)));
            appendWord(out, address);
            return true;
        }
    }
    std::printf("Warning: Unknown register access type");
    // Nothing was appended, so an unknown operation is left out and the rest of the sequence is
    // still encoded.
    return true;
}
