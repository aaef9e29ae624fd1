#pragma once
// The image descriptor: the JSON document that tells create_image what to
// build (flash configuration, boot header, up to four firmwares, device
// configuration, signing, FW blob, EXIP encryption, or an EXIP-encrypted
// user-data binary), and its parser. The parser fills an ImageDescriptor;
// create_image lays the image out from it. Messages go to standard output,
// several of them without a line end, exactly as the builder has always
// printed them.

#include "boot_image.h"
#include "command.h"
#include "container.h"
#include "crypto_digest.h"
#include "exip.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct cJSON;

// Firmware type, as in the firmware entry.
enum EFirmwareType : uint8_t {
    FIRMWARE_TYPE_APPLICATION = BootImage::kFirmwareTypeApplication,
    FIRMWARE_TYPE_COMMAND_SEQUENCE = BootImage::kFirmwareTypeCommandContainer,
};

constexpr size_t DESCRIPTOR_MAX_FIRMWARES = 4;
constexpr const char *DESCRIPTOR_DEFAULT_OUTPUT_PATH = "boot_image_generated.bin";
constexpr const char *DESCRIPTOR_DEFAULT_DEK_PATH = "dek.bin";
// Most values or pairs in one register write operation (its count is a byte).
constexpr size_t DESCRIPTOR_MAX_REGISTER_WRITES = 255;

struct FirmwareDescriptor {
    uint8_t fwType = FIRMWARE_TYPE_APPLICATION;
    uint8_t hashType = BootImage::kHashNone;  // 0, 1 SHA-256, 4 SM3
    bool isEncrypted = false;
    bool autoOffset = true;
    bool computeCrc = false;
    uint32_t offset = 0;  // from the boot header; valid when !autoOffset
    uint32_t loadAddr = 0;
    uint32_t entryPoint = 0;
    std::string binaryPath;
    std::vector<ContainerCommand> commands;  // command sequence firmwares only
    // Filled by create_image for a command container: its data as written
    // into the image (an application's data is read from its file).
    std::vector<uint8_t> data;
};

// One device configuration entry, already encoded (head included).
struct DeviceConfigEntry {
    std::string kind;  // "xpi_ram_option", "sdram_option", ...
    std::vector<uint8_t> bytes;
};

struct FwBlobInfo {
    uint8_t algorithm = BootImage::kBlobAlgAes;  // 0x33 AES, 0x55 SM4
    size_t kekLength = 16;                       // bytes: 16 or 32; DEK and blob key alike
    uint8_t kekIndex = 0;
    bool randomIv = true;
    uint8_t iv[BootImage::kBlobIvSize] = {};
    uint8_t blobKek[32] = {};
    uint8_t dek[32] = {};
    uint8_t blobKey[32] = {};
    std::string dekPath = DESCRIPTOR_DEFAULT_DEK_PATH;  // kept; no file is read
    bool atFixedOffset = false;                          // else inside the signature block
    uint32_t fixedOffset = 0;
};

// The fixed key material the descriptor can ask for. Values a device or a
// test bench must agree on, kept together so they are changed in one place.
struct DescriptorKeySettings {
    // Every byte of the blob KEK when "blob_kek" is absent: an unprogrammed
    // key fuse reads as zeros.
    uint8_t defaultBlobKekFill = 0x00;
    // "use_test_dek": byte i is testDekBase + i.
    uint8_t testDekBase = 0x00;
    // "use_test_blob_key": byte i is testBlobKeyBase + i.
    uint8_t testBlobKeyBase = 0x80;
};

// Everything the parser learnt from a descriptor.
struct ImageDescriptor {
    bool hasFlashConfig = false;
    bool hasBootHeader = false;
    bool hasFirmwareInfo = false;
    bool hasDeviceConfig = false;
    bool hasFwBlob = false;
    bool hasExip = false;
    bool hasUserData = false;

    uint32_t flashConfigOffset = BootImage::kFlashConfigDefaultOffset;
    flash_config_block_t flashConfig;

    uint32_t headerOffset = 0;
    boot_image_hdr_t header;  // template: SRK fields, signature type, blob location, versions

    std::vector<FirmwareDescriptor> firmwares;
    std::vector<DeviceConfigEntry> deviceConfigEntries;

    std::vector<std::string> rootKeyPaths;  // exactly four when signing
    std::string signingKeyPath;             // empty: the root key signs

    FwBlobInfo fwBlob;
    ExipConfig exip;  // input and output paths are create_image's to set

    uint32_t userDataOffset = 0;
    std::string userDataPath;

    // Files the wakeup checks of the device configuration were read from.
    std::vector<std::string> wakeupPaths;

    std::string outputPath = DESCRIPTOR_DEFAULT_OUTPUT_PATH;
};

// Outcome of reading one key.
enum class EJsonRead { Absent, Invalid, Ok };

// Value readers. Keys are matched without regard to case.
// A number: a JSON number whose integer part is 0..0xFFFFFFFF, or a string
// holding such a number with automatic base (0x hexadecimal, leading 0
// octal, else decimal) and nothing behind it.
bool jsonItemToU32(const cJSON *item, uint32_t &out);
EJsonRead jsonGetU32(const cJSON *object, const char *key, uint32_t &out);
EJsonRead jsonGetString(const cJSON *object, const char *key, std::string &out);
// True only for the JSON value true.
bool jsonGetBool(const cJSON *object, const char *key);
// "@N" with decimal N: true and N (saturated) in `index`.
bool jsonGetArgumentIndex(const cJSON *item, size_t &index);

class DescriptorParser {
public:
    // `arguments`: the create_image command line ("create_image", the
    // descriptor path, further arguments) that "@N" references select from.
    // `crypto`: the context that digests wakeup applications; it must be
    // initialised.
    DescriptorParser(ArgumentList arguments, CryptoContext *crypto, DescriptorKeySettings keys = {});

    // Parses a parsed JSON tree into `out` (reset first). True on success.
    bool parseDescriptor(const cJSON *root, ImageDescriptor &out);
    // Parses JSON text; a syntax error prints "Error before :[%s]\n" with the
    // text where parsing stopped.
    bool parseDescriptorText(const char *text, size_t length, ImageDescriptor &out);

    bool parseFlashConfig(const cJSON *object);
    bool parseHeader(const cJSON *object);
    bool parseFirmwareInfo(const cJSON *array);
    bool parseDeviceConfig(const cJSON *array);
    bool parseSigningInfo(const cJSON *object);
    bool parseFwBlobInfo(const cJSON *object);
    bool parseExipImageInfo(const cJSON *object);
    bool parseUserData(const cJSON *object);

    bool parseCommandSequence(const cJSON *array, std::vector<ContainerCommand> &out);
    // Encodes the operations of a "config_register" entry behind its head.
    bool parseRegisterSequences(const cJSON *array, std::vector<uint8_t> &out);
    // An array of 1..128 numbers; `sequenceIndex` names the command in messages.
    bool parseDataWords(const cJSON *array, size_t sequenceIndex, std::vector<uint32_t> &out);

private:
    enum class EPathRead { Absent, Invalid, OutOfRange, Ok };
    // A path, or an "@N" reference to argument N of the command line.
    EPathRead readPathOrArgument(const cJSON *object, const char *key, std::string &out, size_t &argIndex) const;

    bool parseFirmware(const cJSON *object, size_t index, FirmwareDescriptor &fw);
    bool parseCommand(const cJSON *object, size_t index, ContainerCommand &command);
    bool parseConfigWords(const cJSON *object, size_t index, uint8_t tag, DeviceConfigEntry &entry);
    bool parseWakeupCheck(const cJSON *object, size_t index, DeviceConfigEntry &entry);
    bool parseRegisterOperation(const cJSON *object, size_t index, std::vector<uint8_t> &out);
    bool parseBlobKeys(const cJSON *object);
    bool parseExipRegion(const cJSON *region, ExipContext &context);

    ArgumentList m_arguments;
    CryptoContext *m_crypto;
    DescriptorKeySettings m_keys;
    ImageDescriptor *m_out = nullptr;
};
