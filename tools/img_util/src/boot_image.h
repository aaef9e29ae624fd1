// Binary records of a boot image and the rules by which a reader finds the
// boot header in a file.
//
// The records are kept as plain host structures with explicit little-endian
// serialise/parse functions, so that no compiler packing or host byte order
// ever leaks into a file. Plain C++17 without Qt: the programming tools
// include this header to probe images too.
#ifndef KVN_IMG_BOOT_IMAGE_H
#define KVN_IMG_BOOT_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace BootImage {

// ---------------------------------------------------------------------------
// Common constants
// ---------------------------------------------------------------------------
constexpr uint8_t kRecordVersion = 0x10;

// Flash configuration block: five option words, the first carries this tag in
// its upper 16 bits.
constexpr uint16_t kFlashConfigTag = 0xFCF9;
constexpr uint32_t kFlashConfigDefaultOffset = 0x400;
constexpr size_t kFlashConfigWordCount = 5;
constexpr size_t kFlashConfigSize = 4 * kFlashConfigWordCount;  // 20 bytes

// Boot header and firmware entries.
constexpr uint8_t kBootHeaderTag = 0xBF;
constexpr size_t kBootHeaderSize = 16;
constexpr size_t kFirmwareInfoSize = 128;
constexpr size_t kFirmwareDigestSize = 32;

// Signature type (header byte 6, bits 0-3).
constexpr uint8_t kSignatureNone = 0;
constexpr uint8_t kSignatureEcdsa = 1;
constexpr uint8_t kSignatureSm2 = 4;

// FW blob location (header byte 6, bits 4-7).
constexpr uint8_t kFwBlobInSignatureBlock = 0;
constexpr uint8_t kFwBlobAtFixedOffset = 1;

// SRK set (header byte 4, bits 0-3).
constexpr uint8_t kSrkSetNone = 0;
constexpr uint8_t kSrkSetMaker = 1;
constexpr uint8_t kSrkSetOem = 2;

// Firmware type (entry byte 8, bits 0-3).
constexpr uint8_t kFirmwareTypeApplication = 0;
constexpr uint8_t kFirmwareTypeCommandContainer = 1;

// Hash type (entry byte 9, bits 0-3; also the hash byte of SRK key records,
// where 2 and 3 add SHA-384 and SHA-512).
constexpr uint8_t kHashNone = 0;
constexpr uint8_t kHashSha256 = 1;
constexpr uint8_t kHashSha384 = 2;
constexpr uint8_t kHashSha512 = 3;
constexpr uint8_t kHashSm3 = 4;

// Device configuration block and its entries.
constexpr uint8_t kDeviceConfigTag = 0xC0;
constexpr size_t kDeviceConfigHeadSize = 4;
constexpr size_t kDeviceConfigMaxSize = 4096;
constexpr size_t kDeviceConfigEntryHeadSize = 4;
constexpr uint8_t kEntryXpiRamOption = 0xC2;
constexpr uint8_t kEntrySdramOption = 0xC3;
constexpr uint8_t kEntryWakeupCheck = 0xC4;
constexpr uint8_t kEntryConfigRegister = 0xC5;
constexpr uint8_t kEntryOtpUnlock = 0xC6;
constexpr size_t kOptionEntryMaxWords = 128;
constexpr uint8_t kOtpUnlockMagicByte = 0x55;  // most significant byte of word 0
constexpr size_t kWakeupCheckEntrySize = 52;
constexpr size_t kPaddingEntrySize = 12;

// Register access operations (byte 3 of the head word).
constexpr uint8_t kRegOpWrite = 0x57;
constexpr uint8_t kRegOpSetBits = 0xB5;
constexpr uint8_t kRegOpClearBits = 0xBC;
constexpr uint8_t kRegOpWaitBitsSet = 0xD5;
constexpr uint8_t kRegOpWaitBitsClear = 0xDC;
constexpr uint8_t kRegOpDelay = 0xD1;
constexpr uint32_t kRegDelayMaxMicroseconds = 0x00FFFFFF;

// Signature block and its records.
constexpr uint8_t kSignatureBlockTag = 0xD0;
constexpr size_t kSignatureBlockHeadSize = 16;
constexpr uint8_t kSrkTableTag = 0xD1;
constexpr size_t kSrkTableHeadSize = 4;
constexpr size_t kSrkKeyCount = 4;
constexpr uint8_t kSignatureRecordTag = 0xD2;
constexpr size_t kSignatureRecordHeadSize = 8;
constexpr uint8_t kCertificateRecordTag = 0xD3;
constexpr size_t kCertificateRecordHeadSize = 8;
constexpr uint8_t kFwBlobRecordTag = 0xD4;
constexpr size_t kFwBlobRecordHeadSize = 24;
constexpr size_t kFwBlobTagSize = 16;

// SRK key record.
constexpr uint8_t kSrkKeyTag = 0xE1;
constexpr size_t kSrkKeyHeadSize = 12;
constexpr uint8_t kKeyKindEcdsa = 0x21;
constexpr uint8_t kKeyKindSm2 = 0x27;
constexpr uint8_t kCurve256 = 1;
constexpr uint8_t kCurve384 = 2;
constexpr uint8_t kCurve521 = 3;
constexpr uint8_t kCurveSm2 = 4;
// Coordinate length c by key size.
constexpr size_t kCoordLen256 = 32;
constexpr size_t kCoordLen384 = 48;
constexpr size_t kCoordLen521 = 66;

// FW blob record.
constexpr uint8_t kBlobAlgSm4 = 0x55;
constexpr uint8_t kBlobAlgAes = 0x33;
constexpr uint8_t kBlobMarker = 0x11;
constexpr size_t kBlobIvSize = 16;
constexpr size_t kBlobNonceSize = 13;  // CCM nonce: IV bytes 0-12

// Checksum of firmwares with the CRC flag: 4 bytes little-endian after the
// last firmware.
constexpr size_t kCrcTrailerSize = 4;

// Readers look at most this far into a file to find the header.
constexpr size_t kProbeSize = 8192;

// ---------------------------------------------------------------------------
// Little-endian / big-endian helpers
// ---------------------------------------------------------------------------
inline void putLe16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void putLe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); p[3] = uint8_t(v >> 24);
}
inline uint16_t getLe16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t getLe32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline size_t alignUp8(size_t v) { return (v + 7) & ~size_t(7); }

}  // namespace BootImage

// ---------------------------------------------------------------------------
// Records. Field names follow the on-disk layout; bit fields are unpacked.
// ---------------------------------------------------------------------------

// Boot header, 16 bytes.
struct boot_image_hdr_t {
    uint8_t tag = BootImage::kBootHeaderTag;
    uint8_t version = BootImage::kRecordVersion;
    uint16_t length = 0;            // head area: header + entries + dev cfg + signature block
    uint8_t srk_set = 0;            // byte 4 bits 0-3
    uint8_t srk_index = 0;          // byte 4 bits 4-7
    uint8_t srk_revoke_mask = 0;    // byte 5 bits 0-3
    uint8_t signature_type = 0;     // byte 6 bits 0-3
    uint8_t fw_blob_location = 0;   // byte 6 bits 4-7
    uint16_t software_version = 0;
    uint8_t fuse_version = 0;
    uint8_t fw_count = 0;
    uint16_t dev_cfg_offset = 0;    // 0 when there is no device configuration block
    uint16_t sig_block_offset = 0;  // 0 when the image is not signed
};

// Firmware entry, 128 bytes.
struct firmware_info_t {
    uint32_t offset = 0;       // counted from the first byte of the boot header
    uint32_t size = 0;
    uint8_t fw_type = 0;       // byte 8 bits 0-3
    uint8_t fw_type_high = 0;  // byte 8 bits 4-7 (entry position in plain images)
    uint8_t hash_type = 0;     // byte 9 bits 0-3
    uint8_t encrypted = 0;     // byte 9 bits 4-7 (1: encrypted with the DEK)
    uint32_t load_addr = 0;
    uint32_t entry_point = 0;
    uint8_t digest[BootImage::kFirmwareDigestSize] = {};
};

// Flash configuration block, 20 bytes.
struct flash_config_block_t {
    uint32_t words[BootImage::kFlashConfigWordCount] = {};
};

// Head of the device configuration block and of each of its entries.
struct device_config_block_hdr_t {
    uint8_t tag = BootImage::kDeviceConfigTag;
    uint8_t version = BootImage::kRecordVersion;
    uint16_t length = 0;  // whole block including this head
};
struct device_config_entry_hdr_t {
    uint8_t tag = 0;
    uint8_t param = 0;    // 0x00, or 0x10 in the padding entry
    uint16_t length = 0;  // whole entry including this head
};

// Head of the signature block, 16 bytes.
struct signature_block_hdr_t {
    uint8_t tag = BootImage::kSignatureBlockTag;
    uint8_t version = BootImage::kRecordVersion;
    uint16_t length = 0;
    uint16_t reserved0 = 1;  // always 1
    uint16_t reserved1 = 0;  // always 0
    uint16_t srk_table_offset = BootImage::kSignatureBlockHeadSize;
    uint16_t image_sig_offset = 0;
    uint16_t cert_offset = 0;
    uint16_t fw_blob_offset = 0;
};

// SRK key record (also embedded in a certificate record): 12 + 2c bytes.
struct srk_key_record_t {
    uint8_t key_kind = BootImage::kKeyKindEcdsa;
    uint8_t hash = BootImage::kHashSha256;
    uint8_t curve = BootImage::kCurve256;
    std::vector<uint8_t> x;  // c bytes, big-endian
    std::vector<uint8_t> y;  // c bytes, big-endian
};

// Signature record: 8 + 2c bytes.
struct signature_record_t {
    std::vector<uint8_t> r;  // c bytes, big-endian
    std::vector<uint8_t> s;  // c bytes, big-endian
};

// Certificate record: head, the key, zero padding to 8; its signature record
// follows it directly.
struct certificate_record_t {
    uint16_t total_length = 0;  // this record plus the signature record behind it
    srk_key_record_t key;
};

// FW blob record: 40 + 2L bytes (L = 16 or 32).
struct fw_blob_record_t {
    uint8_t kek_index = 0;
    uint8_t key_length = 16;  // L
    uint8_t algorithm = BootImage::kBlobAlgAes;
    uint8_t iv[BootImage::kBlobIvSize] = {};
    std::vector<uint8_t> wrapped_blob_key;  // L bytes
    std::vector<uint8_t> encrypted_dek;     // L bytes
    uint8_t ccm_tag[BootImage::kFwBlobTagSize] = {};
};

namespace BootImage {

// ---------------------------------------------------------------------------
// Serialise / parse. serialize() writes exactly the record's size; parse()
// returns false when the buffer is too short or the tag/version do not match.
// ---------------------------------------------------------------------------
void serialize(const boot_image_hdr_t& hdr, uint8_t out[kBootHeaderSize]);
bool parse(const uint8_t* data, size_t size, boot_image_hdr_t& hdr);

void serialize(const firmware_info_t& fw, uint8_t out[kFirmwareInfoSize]);
bool parse(const uint8_t* data, size_t size, firmware_info_t& fw);

void serialize(const flash_config_block_t& fc, uint8_t out[kFlashConfigSize]);
bool parse(const uint8_t* data, size_t size, flash_config_block_t& fc);

void serialize(const device_config_block_hdr_t& h, uint8_t out[kDeviceConfigHeadSize]);
bool parse(const uint8_t* data, size_t size, device_config_block_hdr_t& h);
void serialize(const device_config_entry_hdr_t& h, uint8_t out[kDeviceConfigEntryHeadSize]);
bool parse(const uint8_t* data, size_t size, device_config_entry_hdr_t& h);

void serialize(const signature_block_hdr_t& h, uint8_t out[kSignatureBlockHeadSize]);
bool parse(const uint8_t* data, size_t size, signature_block_hdr_t& h);

// Coordinate length c of a key record or signature (x and r decide).
size_t coordinateLength(const srk_key_record_t& key);
size_t srkKeyRecordSize(size_t coordLen);       // 12 + 2c
size_t signatureRecordSize(size_t coordLen);    // 8 + 2c
size_t certificateRecordSize(size_t coordLen);  // head + key, rounded up to 8
size_t fwBlobRecordSize(size_t keyLength);      // 40 + 2L

// Appends the record to out. Coordinates shorter than c are left-padded with
// zeros; the caller chooses c (use the key size, not the number's length).
void appendSrkKeyRecord(const srk_key_record_t& key, size_t coordLen, std::vector<uint8_t>& out);
bool parseSrkKeyRecord(const uint8_t* data, size_t size, srk_key_record_t& key);

// SRK table: head plus exactly four key records.
bool buildSrkTable(const srk_key_record_t keys[kSrkKeyCount], size_t coordLen, std::vector<uint8_t>& out);
bool parseSrkTable(const uint8_t* data, size_t size, srk_key_record_t keys[kSrkKeyCount]);

void appendSignatureRecord(const signature_record_t& sig, size_t coordLen, std::vector<uint8_t>& out);
bool parseSignatureRecord(const uint8_t* data, size_t size, signature_record_t& sig);

// signatureRecordLength: length of the signature record that will follow.
void appendCertificateRecord(const srk_key_record_t& key, size_t coordLen, size_t signatureRecordLength,
                             std::vector<uint8_t>& out);
bool parseCertificateRecord(const uint8_t* data, size_t size, certificate_record_t& cert);

// KEK index 1 or 2 gives the all-0xFF area instead of the fields.
void appendFwBlobRecord(const fw_blob_record_t& blob, std::vector<uint8_t>& out);
bool parseFwBlobRecord(const uint8_t* data, size_t size, fw_blob_record_t& blob);

// ---------------------------------------------------------------------------
// Device configuration helpers
// ---------------------------------------------------------------------------
// Head word of a register access operation.
inline uint32_t registerOpHead(uint8_t code, uint8_t mode, uint8_t countOrBit) {
    return uint32_t(countOrBit) | (uint32_t(mode) << 16) | (uint32_t(code) << 24);
}
inline uint32_t registerDelayOp(uint32_t microseconds) {
    return (microseconds & kRegDelayMaxMicroseconds) | (uint32_t(kRegOpDelay) << 24);
}
// The 12-byte filler entry: two delays of 0 microseconds.
void appendPaddingEntry(std::vector<uint8_t>& out);
// Frames joined entries into a block (head, entries, padding entry when
// 4 + entries is not a multiple of 8). False when the block would exceed 4096.
bool buildDeviceConfigBlock(const std::vector<uint8_t>& entries, std::vector<uint8_t>& block);

// ---------------------------------------------------------------------------
// Signature block layout
// ---------------------------------------------------------------------------
struct SignatureBlockLayout {
    size_t srkTableOffset = kSignatureBlockHeadSize;
    size_t imageSigOffset = 0;
    size_t certOffset = 0;    // 0 without a signing key
    size_t fwBlobOffset = 0;  // see computeSignatureBlockLayout
    size_t length = 0;
};
// certTotalLength: certificate record plus its signature record (0 without a
// signing key). blobLength: FW blob record length (0 when there is none).
SignatureBlockLayout computeSignatureBlockLayout(size_t srkTableLength, size_t imageSigLength,
                                                 size_t certTotalLength, size_t blobLength,
                                                 bool blobAtFixedOffset);
signature_block_hdr_t signatureBlockHeader(const SignatureBlockLayout& layout);

// ---------------------------------------------------------------------------
// Locating the header
// ---------------------------------------------------------------------------
enum class EHeaderLocation {
    NotBootImage,
    FlashConfigAtStart,   // flash configuration at 0, header at 0xC00
    HeaderAtStart,        // header at 0
    FlashConfigAt0x400,   // flash configuration at 0x400, header at 0x1000
    HeaderAt0x1000,       // header at 0x1000
};
// data: the first bytes of the file (up to kProbeSize suffice).
EHeaderLocation locateHeader(const uint8_t* data, size_t size);
// Offset of the header for a location; false for NotBootImage.
bool headerOffset(EHeaderLocation loc, uint32_t& offset);
// Both together; false when the data is not a boot image.
bool findBootHeader(const uint8_t* data, size_t size, uint32_t& offset);

}  // namespace BootImage

#endif  // KVN_IMG_BOOT_IMAGE_H
