// Top level of the image descriptor and its small sections: flash
// configuration, boot header, signing, FW blob, EXIP and user data.
#include "descriptor.h"

#include "crypto_files.h"
#include "string_utils.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Frees the tree however the parse ends.
struct JsonTree {
    cJSON *root = nullptr;
    // cJSON_Delete accepts null, so a failed parse needs no special case.
    ~JsonTree() { cJSON_Delete(root); }
};

bool fillRandom(uint8_t *out, size_t length)
{
    if (random_bytes(out, length) == CRYPTO_SUCCESS) {
        return true;
    }
    std::printf("Failed to generate random bytes\n");
    return false;
}

}  // namespace

// The key settings supply the fill byte of the default blob KEK and the base bytes of the test
// keys, all used in parseBlobKeys.
DescriptorParser::DescriptorParser(ArgumentList arguments, CryptoContext *crypto, DescriptorKeySettings keys)
    : m_arguments(std::move(arguments)), m_crypto(crypto), m_keys(keys)
{
}

// The value is either a literal path or an "@N" reference into the argument list, counted from
// zero: with two arguments, "@1" takes the second and "@2" is OutOfRange. Text such as "@x" is no
// valid reference and is taken as a literal path. The index is set only for a valid reference, so
// callers can print it after OutOfRange.
DescriptorParser::EPathRead DescriptorParser::readPathOrArgument(const cJSON *object, const char *key,
                                                                 std::string &out, size_t &argIndex) const
{
    const cJSON *item = cJSON_GetObjectItem(object, key);
    if (!item) {
        return EPathRead::Absent;
    }
    std::string text;
    if (jsonGetArgumentIndex(item, argIndex)) {
        // Also catches the saturated index that jsonGetArgumentIndex returns for an oversized
        // number.
        if (argIndex >= m_arguments.size()) {
            return EPathRead::OutOfRange;
        }
        text = m_arguments[argIndex];
    } else if (cJSON_IsString(item) && item->valuestring) {
        text = item->valuestring;
    } else {
        return EPathRead::Invalid;
    }
    // Text that is not UTF-8 normalises to nothing; an empty path names no file.
    out = normalizeUtf8(text);
    return out.empty() ? EPathRead::Invalid : EPathRead::Ok;
}

// A null text is treated as empty input whatever its length. On a syntax error the output is reset
// here, because parseDescriptor, which otherwise does that, is not reached.
bool DescriptorParser::parseDescriptorText(const char *text, size_t length, ImageDescriptor &out)
{
    // A terminated copy, so the error position can be printed safely.
    const std::string copy(text ? text : "", text ? length : 0);
    // Points into the copy after the parse, so the copy has to outlive the error message.
    const char *end = nullptr;
    JsonTree tree;
    // The final false means the parser does not insist that the text ends after the first JSON
    // value.
    tree.root = cJSON_ParseWithLengthOpts(copy.c_str(), copy.size(), &end, false);
    if (!tree.root) {
        std::printf("Error before :[%s]\n", oneLine(end ? end : "").c_str());
        out = ImageDescriptor();
        return false;
    }
    return parseDescriptor(tree.root, out);
}

// Resets the output, then lets each section parser write into it through m_out. A failure part way
// leaves the sections read so far in place, so the output is meaningful only when this returns
// true.
bool DescriptorParser::parseDescriptor(const cJSON *root, ImageDescriptor &out)
{
    out = ImageDescriptor();
    m_out = &out;
    // Holds a reference to m_out and clears it on every return, so no pointer to the caller's
    // object stays behind. The section parsers that use m_out may therefore run only within this
    // call.
    struct Reset {
        ImageDescriptor *&target;
        ~Reset() { target = nullptr; }
    } reset{m_out};

    if (const cJSON *flash = cJSON_GetObjectItem(root, "flash_cfg")) {
        if (!parseFlashConfig(flash)) {
            return false;
        }
    }
    // The boot image is optional, but once present it must have both a header and firmware_info.
    // The header goes first because the signature type it sets decides below whether signing_info
    // is required.
    if (const cJSON *boot = cJSON_GetObjectItem(root, "boot_image")) {
        const cJSON *header = cJSON_GetObjectItem(boot, "header");
        if (!header || !parseHeader(header)) {
            return false;
        }
        const cJSON *firmwares = cJSON_GetObjectItem(boot, "firmware_info");
        if (!firmwares || !parseFirmwareInfo(firmwares)) {
            return false;
        }
        if (const cJSON *devcfg = cJSON_GetObjectItem(boot, "device_config")) {
            if (!parseDeviceConfig(devcfg)) {
                return false;
            }
        }
        // Signing information only matters, and is only required, for a
        // signed image.
        const cJSON *signing = cJSON_GetObjectItem(boot, "signing_info");
        // The section is parsed even for an unsigned image, and valid key paths are then kept. A
        // bad section is tolerated in that case and leaves no paths behind, since parseSigningInfo
        // stores its results only at the very end.
        const bool signingOk = signing && parseSigningInfo(signing);
        if (!signingOk && out.header.signature_type != BootImage::kSignatureNone) {
            return false;
        }
        if (const cJSON *blob = cJSON_GetObjectItem(boot, "fwblob_info")) {
            if (!parseFwBlobInfo(blob)) {
                return false;
            }
        }
    }

    // Stays false until an output path or a user data section has been read successfully, so a
    // descriptor with neither is refused even if its other sections parse.
    bool result = false;
    if (cJSON_GetObjectItem(root, "output_path")) {
        std::string path;
        size_t index = 0;
        // Only a reference past the argument list ends the parse at once. An unusable path just
        // leaves the result false, and the later sections are still read.
        switch (readPathOrArgument(root, "output_path", path, index)) {
        case EPathRead::OutOfRange:
            std::printf("Wrong argument index %zu for output path, please check\n", index);
            return false;
        case EPathRead::Ok:
            out.outputPath = path;
            result = true;
            break;
        default:
            break;
        }
    }
    if (const cJSON *exip = cJSON_GetObjectItem(root, "exip_image_info")) {
        if (!parseExipImageInfo(exip)) {
            return false;
        }
    }
    if (const cJSON *user = cJSON_GetObjectItem(root, "user_data")) {
        // Replaces the result from output_path, so a broken user data section fails the descriptor
        // even when the output path was good.
        result = parseUserData(user);
    }
    // Can be tested only now, because each flag is set by its own section parser after that
    // section has fully passed.
    if (out.hasBootHeader && out.hasUserData) {
        std::printf("Error: The Boot Image and User Data are exclusive, only 1 can exist in the JSON descriptor");
        return false;
    }
    return result;
}

// The offset may be left out and then keeps its reset value, but cfg_option has to be an array. It
// may hold fewer words than the maximum; the remaining ones keep their reset values.
bool DescriptorParser::parseFlashConfig(const cJSON *object)
{
    if (!cJSON_IsObject(object)) {
        std::printf("Flash config must be an object\n");
        return false;
    }
    ImageDescriptor &d = *m_out;
    if (jsonGetU32(object, "offset", d.flashConfigOffset) == EJsonRead::Invalid) {
        std::printf("Flash config offset is invalid\n");
        return false;
    }
    const cJSON *options = cJSON_GetObjectItem(object, "cfg_option");
    if (!cJSON_IsArray(options)) {
        std::printf("Flash config options were missing\n");
        return false;
    }
    const int count = cJSON_GetArraySize(options);
    // This limit is what keeps the index in the loop below inside the word array, so it has to
    // come before any word is stored.
    if (count > static_cast<int>(BootImage::kFlashConfigWordCount)) {
        std::printf("Only %zu flash config options are supported, current count: %d\n",
                    BootImage::kFlashConfigWordCount, count);
        return false;
    }
    int i = 0;
    for (const cJSON *word = options->child; word; word = word->next, ++i) {
        if (!jsonItemToU32(word, d.flashConfig.words[i])) {
            std::printf("Invalid flash config option[%d]\n", i);
            return false;
        }
    }
    d.hasFlashConfig = true;
    return true;
}

// Fields that are left out keep the values from the reset in parseDescriptor. The scratch variable
// is shared by several reads, so it may be used only after a read that returned Ok. The header
// flag is raised last, once every field has passed.
bool DescriptorParser::parseHeader(const cJSON *object)
{
    if (!cJSON_IsObject(object)) {
        return false;
    }
    ImageDescriptor &d = *m_out;
    boot_image_hdr_t &h = d.header;
    uint32_t value = 0;

    if (jsonGetU32(object, "offset", d.headerOffset) == EJsonRead::Invalid) {
        std::printf("Image Header offset is invalid");
        return false;
    }
    switch (jsonGetU32(object, "sw_version", value)) {
    case EJsonRead::Invalid: std::printf("Software version is invalid"); return false;
    // A larger number is cut to its low 16 bits, not refused: 65537 is stored as 1.
    case EJsonRead::Ok: h.software_version = static_cast<uint16_t>(value & 0xFFFF); break;
    default: break;
    }
    switch (jsonGetU32(object, "fuse_version", value)) {
    case EJsonRead::Invalid: std::printf("Fuse version is invalid"); return false;
    // Cut to the low 8 bits in the same way, so 257 is stored as 1.
    case EJsonRead::Ok: h.fuse_version = static_cast<uint8_t>(value & 0xFF); break;
    default: break;
    }
    // Takes a name or a JSON number. Unlike the other numeric fields, it refuses a number written
    // as a string: "1" matches neither name.
    if (const cJSON *set = cJSON_GetObjectItem(object, "srk_set")) {
        if (cJSON_IsString(set)) {
            if (std::strcmp(set->valuestring, "korvane") == 0) {
                h.srk_set = BootImage::kSrkSetMaker;
            } else if (std::strcmp(set->valuestring, "oem") == 0) {
                h.srk_set = BootImage::kSrkSetOem;
            } else {
                std::printf("SRK Set String is invalid, valid value: korvane/oem");
                return false;
            }
        } else if (!cJSON_IsNumber(set) || !jsonItemToU32(set, value)) {
            std::printf("SRK set is invalid");
            return false;
        } else if (value > BootImage::kSrkSetOem) {
            std::printf("SRK SET is out of range");
            return false;
        } else {
            h.srk_set = static_cast<uint8_t>(value);
        }
    }
    switch (jsonGetU32(object, "srk_index", value)) {
    case EJsonRead::Invalid: std::printf("SRK Index is invalid"); return false;
    case EJsonRead::Ok:
        // Indexes run from 0 to 3, in line with the four root keys that parseSigningInfo demands.
        if (value > 3) {
            std::printf("SRK index is out of range");
            return false;
        }
        h.srk_index = static_cast<uint8_t>(value);
        break;
    default: break;
    }
    switch (jsonGetU32(object, "srk_revoke_mask", value)) {
    case EJsonRead::Invalid: std::printf("SRK Revoke Mask is invalid"); return false;
    case EJsonRead::Ok:
        // The mask is four bits wide, so 15, with all four set, is the largest value.
        if (value > 15) {
            std::printf("SRK Revoke Mask is out of range");
            return false;
        }
        h.srk_revoke_mask = static_cast<uint8_t>(value);
        break;
    default: break;
    }
    std::string text;
    // The names are compared exactly, including case. When the key is missing the reset value
    // stands, and parseDescriptor judges the need for signing_info by that.
    switch (jsonGetString(object, "signature_type", text)) {
    case EJsonRead::Invalid: std::printf("Signature type is invalid"); return false;
    case EJsonRead::Ok:
        if (text == "none") {
            h.signature_type = BootImage::kSignatureNone;
        } else if (text == "ecdsa_p256") {
            h.signature_type = BootImage::kSignatureEcdsa;
        } else if (text == "sm2") {
            h.signature_type = BootImage::kSignatureSm2;
        } else {
            std::printf("Unknown signature type: %s\n", oneLine(text).c_str());
            return false;
        }
        break;
    default: break;
    }
    // The same header bits as the revoke mask, under its newer name; read
    // last, so it wins when both are given.
    switch (jsonGetU32(object, "lifecycle_mask", value)) {
    case EJsonRead::Invalid: std::printf("SRK Revoke Mask is invalid"); return false;
    case EJsonRead::Ok:
        if (value > 15) {
            std::printf("SRK_REVOKE_MASK is out of range");
            return false;
        }
        h.srk_revoke_mask = static_cast<uint8_t>(value);
        break;
    default: break;
    }
    d.hasBootHeader = true;
    return true;
}

// Both results are gathered in locals and moved into the descriptor at the end, so a failure
// leaves neither half filled in. The signing key path may be missing and is then stored empty.
// Paths are taken literally here; "@N" references are not looked up.
bool DescriptorParser::parseSigningInfo(const cJSON *object)
{
    ImageDescriptor &d = *m_out;
    const cJSON *list = cJSON_GetObjectItem(object, "root_key_list");
    if (!cJSON_IsArray(list)) {
        return false;
    }
    const int count = cJSON_GetArraySize(list);
    // The count must match exactly; a shorter list is not padded. The paths keep the order of the
    // list.
    if (count != static_cast<int>(BootImage::kSrkKeyCount)) {
        std::printf("Super Root Key must be 4, current key count: %d", count);
        return false;
    }
    std::vector<std::string> paths;
    for (const cJSON *item = list->child; item; item = item->next) {
        // An entry that is not a string becomes an empty path, so the one check below refuses it
        // together with text that does not normalise.
        const std::string path = cJSON_IsString(item) ? normalizeUtf8(item->valuestring) : std::string();
        if (path.empty()) {
            std::printf("Invalid super root key path");
            return false;
        }
        paths.push_back(path);
    }
    std::string signingKey;
    switch (jsonGetString(object, "signing_key_path", signingKey)) {
    case EJsonRead::Invalid: std::printf("Invalid user key path"); return false;
    case EJsonRead::Ok:
        signingKey = normalizeUtf8(signingKey);
        if (signingKey.empty()) {
            std::printf("Invalid user key path");
            return false;
        }
        break;
    default: break;
    }
    d.rootKeyPaths = std::move(paths);
    d.signingKeyPath = std::move(signingKey);
    return true;
}

// The KEK size and index are required, while the algorithm, keys, DEK path and location have
// fallbacks. The size has to be settled before parseBlobKeys runs, because it fixes how many bytes
// of each key are read or generated there.
bool DescriptorParser::parseFwBlobInfo(const cJSON *object)
{
    ImageDescriptor &d = *m_out;
    FwBlobInfo &blob = d.fwBlob;
    uint32_t value = 0;

    switch (jsonGetU32(object, "kek_bits", value)) {
    case EJsonRead::Absent: return false;
    case EJsonRead::Invalid: std::printf("Invalid KEK bits"); return false;
    case EJsonRead::Ok:
        if (value != 128 && value != 256) {
            std::printf("Invalid KEK bits, valid value: 128/256");
            return false;
        }
        // Bits become bytes: 128 gives 16 and 256 gives 32, the only two lengths the rest of the
        // section has to handle.
        blob.kekLength = value / 8;
        break;
    }
    switch (jsonGetU32(object, "kek_index", value)) {
    case EJsonRead::Absent: std::printf("KEK Index was not found"); return false;
    case EJsonRead::Invalid: std::printf("Invalid KEK index"); return false;
    // Only the low 8 bits are kept, so 256 is stored as 0.
    case EJsonRead::Ok: blob.kekIndex = static_cast<uint8_t>(value & 0xFF); break;
    }
    std::string text;
    switch (jsonGetString(object, "algorithm", text)) {
    case EJsonRead::Absent:
        std::printf("FW Blob crypto algorithm was not specified, use AES as default algorithm");
        blob.algorithm = BootImage::kBlobAlgAes;
        break;
    case EJsonRead::Invalid: std::printf("Invalid Blob Encryption Algorithm"); return false;
    case EJsonRead::Ok:
        if (text == "aes") {
            blob.algorithm = BootImage::kBlobAlgAes;
        } else if (text == "sm4") {
            blob.algorithm = BootImage::kBlobAlgSm4;
        } else {
            std::printf("Unknown crypto type: %s\n", oneLine(text).c_str());
            return false;
        }
        break;
    }
    // Needs both the size and the algorithm, so it follows the two reads. With kek_bits 256 the
    // length is 32 and sm4 is refused here, before any key is parsed.
    if (blob.algorithm == BootImage::kBlobAlgSm4 && blob.kekLength != 16) {
        std::printf("SM4 takes 128-bit keys only, KEK bits must be 128 with sm4\n");
        return false;
    }
    if (!parseBlobKeys(object)) {
        return false;
    }
    // The location has to be a string even when it is an offset: "4096" selects a fixed offset of
    // 4096, whereas the bare number 4096 is Invalid. A missing key keeps the placement from the
    // reset.
    switch (jsonGetString(object, "blob_location", text)) {
    case EJsonRead::Absent: break;
    case EJsonRead::Invalid: std::printf("FW Blob location type is invalid"); return false;
    case EJsonRead::Ok:
        if (text == "signature block") {
            blob.atFixedOffset = false;
        } else if (toUInt32(text, value)) {
            blob.atFixedOffset = true;
            blob.fixedOffset = value;
        } else {
            std::printf("Unknown blob location: %s\n", oneLine(text).c_str());
            return false;
        }
        break;
    }
    // Derived from the flag after all the cases, so the header agrees with the blob settings even
    // when the location was left out.
    d.header.fw_blob_location =
        blob.atFixedOffset ? BootImage::kFwBlobAtFixedOffset : BootImage::kFwBlobInSignatureBlock;
    d.hasFwBlob = true;
    return true;
}

// Relies on kekLength being set already. The KEK, the DEK and the blob key all share that length;
// the IV instead always fills its whole array.
bool DescriptorParser::parseBlobKeys(const cJSON *object)
{
    FwBlobInfo &blob = m_out->fwBlob;
    const size_t keyLength = blob.kekLength;
    std::string text;

    switch (jsonGetString(object, "blob_iv", text)) {
    case EJsonRead::Absent: blob.randomIv = true; break;
    case EJsonRead::Invalid: std::printf("Invalid Blob IV, valid value: random or 16-byte hex string"); return false;
    case EJsonRead::Ok:
        blob.randomIv = text == "random";
        // Two hex digits make one byte, so the 16-byte IV takes 32 characters.
        if (!blob.randomIv && hex_to_bytes(text, 2 * sizeof blob.iv, blob.iv, sizeof blob.iv) != CRYPTO_SUCCESS) {
            std::printf("Invalid Blob IV");
            return false;
        }
        break;
    }
    // A missing IV and the word "random" both arrive here, so the bytes are drawn in one place.
    if (blob.randomIv && !fillRandom(blob.iv, sizeof blob.iv)) {
        return false;
    }
    switch (jsonGetString(object, "blob_kek", text)) {
    case EJsonRead::Absent:
        std::printf("Warning: Blob KEK was not found, the default blob KEK is used\n");
        // Repeats one configured byte over the key length only: 16 bytes for a 128-bit KEK, 32 for
        // a 256-bit one.
        std::memset(blob.blobKek, m_keys.defaultBlobKekFill, keyLength);
        break;
    case EJsonRead::Invalid: std::printf("Blob KEK was not found"); return false;
    case EJsonRead::Ok:
        // The expected text length follows the chosen KEK size, 32 or 64 hex digits, while the
        // last argument is the capacity of the whole buffer.
        if (hex_to_bytes(text, 2 * keyLength, blob.blobKek, sizeof blob.blobKek) != CRYPTO_SUCCESS) {
            std::printf("Failed to parse the BLOB KEK");
            return false;
        }
        break;
    }
    // Only the path is recorded; the file is not opened here. The DEK itself is produced below,
    // from the test pattern or at random.
    switch (jsonGetString(object, "dek_path", text)) {
    case EJsonRead::Absent:
        std::printf("DEK path was not found, use %s as the dek path\n", DESCRIPTOR_DEFAULT_DEK_PATH);
        blob.dekPath = DESCRIPTOR_DEFAULT_DEK_PATH;
        break;
    case EJsonRead::Invalid: std::printf("Invalid DEK path value"); return false;
    case EJsonRead::Ok:
        blob.dekPath = normalizeUtf8(text);
        if (blob.dekPath.empty()) {
            std::printf("Invalid DEK path value");
            return false;
        }
        break;
    }
    // The test key is a run of consecutive bytes from the configured base, so repeated runs give
    // the same DEK. The cast wraps past 255: a base of 250 would give 250 to 255 and then 0, 1 and
    // so on.
    if (jsonGetBool(object, "use_test_dek")) {
        for (size_t i = 0; i < keyLength; ++i) {
            blob.dek[i] = static_cast<uint8_t>(m_keys.testDekBase + i);
        }
    } else if (!fillRandom(blob.dek, keyLength)) {
        return false;
    }
    // Follows the same pattern from its own base. The two flags are independent, so one key can be
    // fixed while the other is random.
    if (jsonGetBool(object, "use_test_blob_key")) {
        for (size_t i = 0; i < keyLength; ++i) {
            blob.blobKey[i] = static_cast<uint8_t>(m_keys.testBlobKeyBase + i);
        }
    } else if (!fillRandom(blob.blobKey, keyLength)) {
        return false;
    }
    return true;
}

// The KEK and the memory base address are required. A missing region list is only reported and
// leaves zero regions, and the section still counts as present.
bool DescriptorParser::parseExipImageInfo(const cJSON *object)
{
    ImageDescriptor &d = *m_out;
    ExipConfig &exip = d.exip;
    std::string text;
    if (jsonGetString(object, "kek", text) != EJsonRead::Ok) {
        std::printf("KEK was not found in Exip Image Info Section");
        return false;
    }
    if (hex_to_bytes(text, 2 * EXIP_KEK_SIZE, exip.kek, sizeof exip.kek) != CRYPTO_SUCCESS) {
        std::printf("KEK format is incorrect, kek size is 16-bytes, namely 32-byte hex string");
        return false;
    }
    switch (jsonGetU32(object, "mem_base_addr", exip.memBaseAddr)) {
    case EJsonRead::Absent: std::printf("Memory Base Address was not found in EXIP Image Info Section"); return false;
    case EJsonRead::Invalid: std::printf("Memory Base must be a valid number"); return false;
    case EJsonRead::Ok: break;
    }
    // Stays zero until every region has parsed, so a failure in the middle never leaves a count
    // that covers unfinished contexts.
    exip.regionCount = 0;
    const cJSON *regions = cJSON_GetObjectItem(object, "regions");
    if (!regions) {
        std::printf("Regions were not found in EXIP Image Info section");
    } else {
        if (!cJSON_IsArray(regions)) {
            return false;
        }
        // Has to come before the loop, which indexes the contexts by a running count without a
        // check of its own. An empty array passes and gives zero regions.
        if (cJSON_GetArraySize(regions) > EXIP_MAX_CONTEXTS) {
            std::printf("Only 4 contexts are supported by EXIP\r");
            return false;
        }
        uint32_t count = 0;
        for (const cJSON *region = regions->child; region; region = region->next) {
            if (!parseExipRegion(region, exip.contexts[count])) {
                return false;
            }
            ++count;
        }
        exip.regionCount = count;
    }
    d.hasExip = true;
    return true;
}

// A region is a positional array: start, length, then optionally key and nonce. A nonce can
// therefore be given only together with a key. Whichever of the two is left out is filled with
// random bytes.
bool DescriptorParser::parseExipRegion(const cJSON *region, ExipContext &context)
{
    if (!cJSON_IsArray(region)) {
        return false;
    }
    const int size = cJSON_GetArraySize(region);
    if (size < 2 || size > 4) {
        return false;
    }
    const cJSON *start = region->child;
    // The size check above guarantees the first two elements, so following their links is valid;
    // only the key and nonce pointers can be null.
    const cJSON *length = start->next;
    const cJSON *key = length->next;
    const cJSON *nonce = key ? key->next : nullptr;
    uint32_t startValue = 0;
    uint32_t lengthValue = 0;
    if (!jsonItemToU32(start, startValue) || !jsonItemToU32(length, lengthValue)) {
        return false;
    }
    // Built apart from the caller's slot and copied over at the end, so a refused region leaves
    // that slot unchanged.
    ExipContext parsed;
    if (key) {
        if (!cJSON_IsString(key) ||
            hex_to_bytes(key->valuestring, 2 * EXIP_KEY_SIZE, parsed.key, sizeof parsed.key) != CRYPTO_SUCCESS) {
            return false;
        }
    } else if (!exip_random_bytes(parsed.key, sizeof parsed.key)) {
        return false;
    }
    if (nonce) {
        if (!cJSON_IsString(nonce) ||
            hex_to_bytes(nonce->valuestring, 2 * EXIP_NONCE_SIZE, parsed.nonce, sizeof parsed.nonce) !=
                CRYPTO_SUCCESS) {
            return false;
        }
    } else if (!exip_random_bytes(parsed.nonce, sizeof parsed.nonce)) {
        return false;
    }
    // Start and length are applied last, and exip_set_region can still refuse the pair, which
    // fails the whole region.
    if (!exip_set_region(parsed, startValue, lengthValue)) {
        return false;
    }
    context = parsed;
    return true;
}

// Both the offset and the path are required; there is no default for either. They are held in
// locals until the path has normalised, so a failure changes nothing in the descriptor and leaves
// its user data flag unset.
bool DescriptorParser::parseUserData(const cJSON *object)
{
    ImageDescriptor &d = *m_out;
    uint32_t offset = 0;
    std::string path;
    if (jsonGetU32(object, "offset", offset) != EJsonRead::Ok ||
        jsonGetString(object, "binary_path", path) != EJsonRead::Ok) {
        return false;
    }
    path = normalizeUtf8(path);
    if (path.empty()) {
        return false;
    }
    d.userDataOffset = offset;
    d.userDataPath = std::move(path);
    d.hasUserData = true;
    return true;
}
