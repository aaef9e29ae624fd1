/*
 * Converts the records of a boot image between structs and their byte layouts, with little-endian
 * numbers, and works out where the boot header belongs in a file. The serialize() functions fill a
 * fixed-size buffer of the caller, the append functions add to the end of a vector, and the two
 * build functions replace the vector's contents. The parse functions test the size before reading
 * a head and return false on a mismatch, in some cases after filling part of the output. For a
 * signature block, computeSignatureBlockLayout() fixes the offsets first and
 * signatureBlockHeader() then turns them into the header to serialize. No state is kept between
 * calls.
 */
#include "boot_image.h"

#include <algorithm>
#include <cstring>

namespace BootImage {

namespace {

// Writes a big-endian number of arbitrary length into exactly c bytes,
// left-padded with zeros. Longer input keeps its least significant c bytes.
void appendPadded(const std::vector<uint8_t>& value, size_t c, std::vector<uint8_t>& out) {
    // With c = 4 the value 01 02 becomes 00 00 01 02; with c = 1 only 02 remains. Exactly c bytes
    // are added in both branches, which the record sizes rely on.
    if (value.size() >= c) {
        out.insert(out.end(), value.end() - static_cast<std::ptrdiff_t>(c), value.end());
    } else {
        out.insert(out.end(), c - value.size(), 0);
        out.insert(out.end(), value.begin(), value.end());
    }
}

// The size test comes before the byte reads, so need must be at least 2. A stored length field is
// not looked at here; that is left to the caller.
bool headMatches(const uint8_t* data, size_t size, size_t need, uint8_t tag) {
    return data && size >= need && data[0] == tag && data[1] == kRecordVersion;
}

}  // namespace

// ----------------------------------------------------------------- header
void serialize(const boot_image_hdr_t& h, uint8_t out[kBootHeaderSize]) {
    out[0] = h.tag;
    out[1] = h.version;
    putLe16(out + 2, h.length);
    // Two 4-bit fields share a byte, the first in the low half: srk_set 1 and srk_index 2 give
    // 0x21. The masks keep a value above 15 from spilling into its neighbour, at the cost of its
    // upper bits.
    out[4] = uint8_t((h.srk_set & 0x0F) | ((h.srk_index & 0x0F) << 4));
    out[5] = uint8_t(h.srk_revoke_mask & 0x0F);
    out[6] = uint8_t((h.signature_type & 0x0F) | ((h.fw_blob_location & 0x0F) << 4));
    // parse() reads neither this byte nor the high half of byte 5, so parsing and serializing a
    // header again clears both.
    out[7] = 0;
    putLe16(out + 8, h.software_version);
    out[10] = h.fuse_version;
    out[11] = h.fw_count;
    putLe16(out + 12, h.dev_cfg_offset);
    putLe16(out + 14, h.sig_block_offset);
}

bool parse(const uint8_t* d, size_t size, boot_image_hdr_t& h) {
    if (!headMatches(d, size, kBootHeaderSize, kBootHeaderTag)) return false;
    h.tag = d[0];
    h.version = d[1];
    // The length and the offsets further down are returned as stored, without comparing them with
    // size, so a caller must check them before using them as positions.
    h.length = getLe16(d + 2);
    h.srk_set = d[4] & 0x0F;
    h.srk_index = d[4] >> 4;
    h.srk_revoke_mask = d[5] & 0x0F;
    h.signature_type = d[6] & 0x0F;
    h.fw_blob_location = d[6] >> 4;
    h.software_version = getLe16(d + 8);
    h.fuse_version = d[10];
    h.fw_count = d[11];
    h.dev_cfg_offset = getLe16(d + 12);
    h.sig_block_offset = getLe16(d + 14);
    return true;
}

// ------------------------------------------------------- firmware entry
void serialize(const firmware_info_t& fw, uint8_t out[kFirmwareInfoSize]) {
    // No field covers bytes 10 to 15, 20 to 23 and 28 to 31; clearing first keeps old buffer
    // contents out of the image.
    std::memset(out, 0, kFirmwareInfoSize);
    putLe32(out + 0, fw.offset);
    putLe32(out + 4, fw.size);
    out[8] = uint8_t((fw.fw_type & 0x0F) | ((fw.fw_type_high & 0x0F) << 4));
    out[9] = uint8_t((fw.hash_type & 0x0F) | ((fw.encrypted & 0x0F) << 4));
    putLe32(out + 16, fw.load_addr);
    putLe32(out + 24, fw.entry_point);
    std::memcpy(out + 32, fw.digest, kFirmwareDigestSize);
}

bool parse(const uint8_t* d, size_t size, firmware_info_t& fw) {
    // An entry has no tag or version to test, so any input that is long enough parses, even one
    // full of zeros.
    if (!d || size < kFirmwareInfoSize) return false;
    fw.offset = getLe32(d + 0);
    fw.size = getLe32(d + 4);
    fw.fw_type = d[8] & 0x0F;
    fw.fw_type_high = d[8] >> 4;
    fw.hash_type = d[9] & 0x0F;
    fw.encrypted = d[9] >> 4;
    fw.load_addr = getLe32(d + 16);
    fw.entry_point = getLe32(d + 24);
    std::memcpy(fw.digest, d + 32, kFirmwareDigestSize);
    return true;
}

// --------------------------------------------------- flash configuration
void serialize(const flash_config_block_t& fc, uint8_t out[kFlashConfigSize]) {
    for (size_t i = 0; i < kFlashConfigWordCount; ++i) putLe32(out + 4 * i, fc.words[i]);
}

bool parse(const uint8_t* d, size_t size, flash_config_block_t& fc) {
    if (!d || size < kFlashConfigSize) return false;
    // The tag is the upper half of the first little-endian word, so it sits in bytes 2 and 3.
    // serialize() writes the words as they are and does not test it.
    if ((getLe32(d) >> 16) != kFlashConfigTag) return false;
    for (size_t i = 0; i < kFlashConfigWordCount; ++i) fc.words[i] = getLe32(d + 4 * i);
    return true;
}

// ------------------------------------------------- device configuration
void serialize(const device_config_block_hdr_t& h, uint8_t out[kDeviceConfigHeadSize]) {
    out[0] = h.tag;
    out[1] = h.version;
    putLe16(out + 2, h.length);
}

bool parse(const uint8_t* d, size_t size, device_config_block_hdr_t& h) {
    if (!headMatches(d, size, kDeviceConfigHeadSize, kDeviceConfigTag)) return false;
    h.tag = d[0];
    h.version = d[1];
    h.length = getLe16(d + 2);
    return true;
}

void serialize(const device_config_entry_hdr_t& h, uint8_t out[kDeviceConfigEntryHeadSize]) {
    out[0] = h.tag;
    out[1] = h.param;
    putLe16(out + 2, h.length);
}

bool parse(const uint8_t* d, size_t size, device_config_entry_hdr_t& h) {
    if (!d || size < kDeviceConfigEntryHeadSize) return false;
    h.tag = d[0];
    h.param = d[1];
    h.length = getLe16(d + 2);
    // The length includes this head, so a smaller value is refused; with 0, a loop stepping by
    // length would never leave the entry. The fields are already filled when this returns false.
    return h.length >= kDeviceConfigEntryHeadSize;
}

void appendPaddingEntry(std::vector<uint8_t>& out) {
    // The padding is a complete entry with its own length, so a reader stepping from entry to
    // entry passes over it like any other. The head takes bytes 0 to 3, and two delay operations
    // of 0 take bytes 4 to 11.
    uint8_t e[kPaddingEntrySize];
    device_config_entry_hdr_t h;
    h.tag = kEntryConfigRegister;
    h.param = kRecordVersion;
    h.length = kPaddingEntrySize;
    serialize(h, e);
    putLe32(e + 4, registerDelayOp(0));
    putLe32(e + 8, registerDelayOp(0));
    out.insert(out.end(), e, e + kPaddingEntrySize);
}

bool buildDeviceConfigBlock(const std::vector<uint8_t>& entries, std::vector<uint8_t>& block) {
    // With a 4-byte head and a 12-byte padding entry, 8 bytes of entries make 12, which is padded
    // to 24, while 12 bytes make 16 and need none. Entries of 6 bytes make 10, then 22, which is
    // still no multiple of 8 and is refused below.
    size_t length = kDeviceConfigHeadSize + entries.size();
    const bool pad = (length % 8) != 0;
    if (pad) length += kPaddingEntrySize;
    if (length > kDeviceConfigMaxSize || length % 8 != 0) return false;
    // A refusal above leaves block as it was. From here its old contents are gone, so entries must
    // not be the same vector.
    block.clear();
    block.reserve(length);
    uint8_t head[kDeviceConfigHeadSize];
    device_config_block_hdr_t h;
    // Only the length is set, so the tag and version written are those the struct is constructed
    // with.
    h.length = uint16_t(length);
    serialize(h, head);
    block.insert(block.end(), head, head + kDeviceConfigHeadSize);
    block.insert(block.end(), entries.begin(), entries.end());
    if (pad) appendPaddingEntry(block);
    return true;
}

// ------------------------------------------------------ signature block
void serialize(const signature_block_hdr_t& h, uint8_t out[kSignatureBlockHeadSize]) {
    out[0] = h.tag;
    out[1] = h.version;
    putLe16(out + 2, h.length);
    putLe16(out + 4, h.reserved0);
    putLe16(out + 6, h.reserved1);
    putLe16(out + 8, h.srk_table_offset);
    putLe16(out + 10, h.image_sig_offset);
    putLe16(out + 12, h.cert_offset);
    putLe16(out + 14, h.fw_blob_offset);
}

bool parse(const uint8_t* d, size_t size, signature_block_hdr_t& h) {
    if (!headMatches(d, size, kSignatureBlockHeadSize, kSignatureBlockTag)) return false;
    h.tag = d[0];
    h.version = d[1];
    h.length = getLe16(d + 2);
    h.reserved0 = getLe16(d + 4);
    h.reserved1 = getLe16(d + 6);
    h.srk_table_offset = getLe16(d + 8);
    h.image_sig_offset = getLe16(d + 10);
    h.cert_offset = getLe16(d + 12);
    h.fw_blob_offset = getLe16(d + 14);
    return true;
}

SignatureBlockLayout computeSignatureBlockLayout(size_t srkTableLength, size_t imageSigLength,
                                                 size_t certTotalLength, size_t blobLength,
                                                 bool blobAtFixedOffset) {
    // Example with a 16-byte head: an SRK table of 420 bytes starts at 16 and takes 424, the image
    // signature of 136 starts at 440 and ends at 576. Without a certificate, a blob of 72 inside
    // the block starts at 576 and the length is 648.
    SignatureBlockLayout l;
    l.srkTableOffset = kSignatureBlockHeadSize;
    l.imageSigOffset = l.srkTableOffset + alignUp8(srkTableLength);
    const size_t imageSigEnd = l.imageSigOffset + alignUp8(imageSigLength);
    // Offset 0 stands for an absent certificate; it cannot be a real position, since the head is
    // there.
    l.certOffset = certTotalLength ? imageSigEnd : 0;
    const size_t blobSlot = imageSigEnd + alignUp8(certTotalLength);
    const bool blobInBlock = !blobAtFixedOffset && blobLength > 0;
    l.length = blobSlot + (blobInBlock ? blobLength : 0);
    // A blob at a fixed offset is not counted in the length, and its offset field holds the end of
    // the block, even when blobLength is 0. In the example above both values would be 576.
    if (blobAtFixedOffset)
        l.fwBlobOffset = l.length;
    else
        l.fwBlobOffset = blobInBlock ? blobSlot : 0;
    return l;
}

signature_block_hdr_t signatureBlockHeader(const SignatureBlockLayout& l) {
    signature_block_hdr_t h;
    // The header fields are 16 bits wide, so the caller must keep the layout within 0xFFFF; the
    // casts drop higher bits without an error.
    h.length = uint16_t(l.length);
    h.srk_table_offset = uint16_t(l.srkTableOffset);
    h.image_sig_offset = uint16_t(l.imageSigOffset);
    h.cert_offset = uint16_t(l.certOffset);
    h.fw_blob_offset = uint16_t(l.fwBlobOffset);
    return h;
}

// --------------------------------------------------------- key records
size_t coordinateLength(const srk_key_record_t& key) { return key.x.size(); }
// In these sizes c is the byte length of one number, and a record holds two: c = 32 adds 64 bytes
// to the head.
size_t srkKeyRecordSize(size_t c) { return kSrkKeyHeadSize + 2 * c; }
size_t signatureRecordSize(size_t c) { return kSignatureRecordHeadSize + 2 * c; }
size_t certificateRecordSize(size_t c) { return alignUp8(kCertificateRecordHeadSize + srkKeyRecordSize(c)); }
// The 40 bytes are the 24 before the first key and 16 for the tag after the second: a key length
// of 16 gives 72, and 32 gives 104.
size_t fwBlobRecordSize(size_t keyLength) { return 40 + 2 * keyLength; }

void appendSrkKeyRecord(const srk_key_record_t& key, size_t c, std::vector<uint8_t>& out) {
    uint8_t head[kSrkKeyHeadSize] = {};
    head[0] = kSrkKeyTag;
    head[1] = key.key_kind;
    putLe16(head + 2, uint16_t(srkKeyRecordSize(c)));
    head[4] = key.hash;
    head[5] = key.curve;
    // The same c is stored for x and for y, and parseSrkKeyRecord() refuses a record where the two
    // differ.
    putLe16(head + 8, uint16_t(c));
    putLe16(head + 10, uint16_t(c));
    out.insert(out.end(), head, head + kSrkKeyHeadSize);
    // A coordinate that lost its leading zeros is filled up again, 31 bytes to 32 for example, so
    // the length written above stays true.
    appendPadded(key.x, c, out);
    appendPadded(key.y, c, out);
}

bool parseSrkKeyRecord(const uint8_t* d, size_t size, srk_key_record_t& key) {
    if (!d || size < kSrkKeyHeadSize || d[0] != kSrkKeyTag) return false;
    const size_t length = getLe16(d + 2);
    const size_t cx = getLe16(d + 8);
    const size_t cy = getLe16(d + 10);
    // The stored length must equal the one derived from the coordinate lengths, and size must
    // cover it. Both copies below therefore stay inside the input, and key is untouched on
    // failure.
    if (cx != cy || length != srkKeyRecordSize(cx) || size < length) return false;
    key.key_kind = d[1];
    key.hash = d[4];
    key.curve = d[5];
    key.x.assign(d + kSrkKeyHeadSize, d + kSrkKeyHeadSize + cx);
    key.y.assign(d + kSrkKeyHeadSize + cx, d + kSrkKeyHeadSize + 2 * cx);
    return true;
}

bool buildSrkTable(const srk_key_record_t keys[kSrkKeyCount], size_t c, std::vector<uint8_t>& out) {
    const size_t length = kSrkTableHeadSize + kSrkKeyCount * srkKeyRecordSize(c);
    // The length field has 16 bits, so a larger table is refused before out is cleared.
    if (length > 0xFFFF) return false;
    out.clear();
    out.reserve(length);
    uint8_t head[kSrkTableHeadSize] = {kSrkTableTag, kRecordVersion, 0, 0};
    putLe16(head + 2, uint16_t(length));
    out.insert(out.end(), head, head + kSrkTableHeadSize);
    for (size_t i = 0; i < kSrkKeyCount; ++i) appendSrkKeyRecord(keys[i], c, out);
    return true;
}

bool parseSrkTable(const uint8_t* d, size_t size, srk_key_record_t keys[kSrkKeyCount]) {
    if (!headMatches(d, size, kSrkTableHeadSize, kSrkTableTag)) return false;
    const size_t length = getLe16(d + 2);
    if (length > size) return false;
    size_t pos = kSrkTableHeadSize;
    for (size_t i = 0; i < kSrkKeyCount; ++i) {
        if (!parseSrkKeyRecord(d + pos, length - pos, keys[i])) return false;
        // parseSrkKeyRecord() has matched the record's length to this same formula, so the step
        // lands on the next record. Keys already parsed stay overwritten if a later one fails.
        pos += srkKeyRecordSize(keys[i].x.size());
    }
    // The records must fill the stated length exactly; leftover bytes inside the table make it
    // invalid.
    return pos == length;
}

void appendSignatureRecord(const signature_record_t& sig, size_t c, std::vector<uint8_t>& out) {
    uint8_t head[kSignatureRecordHeadSize] = {kSignatureRecordTag, kRecordVersion};
    putLe16(head + 2, uint16_t(signatureRecordSize(c)));
    out.insert(out.end(), head, head + kSignatureRecordHeadSize);
    appendPadded(sig.r, c, out);
    appendPadded(sig.s, c, out);
}

bool parseSignatureRecord(const uint8_t* d, size_t size, signature_record_t& sig) {
    if (!headMatches(d, size, kSignatureRecordHeadSize, kSignatureRecordTag)) return false;
    const size_t length = getLe16(d + 2);
    // The record does not store c. It is half of what follows the head, 32 for 64 bytes, so an odd
    // remainder could not be split into r and s.
    if (length < kSignatureRecordHeadSize || length > size || (length - kSignatureRecordHeadSize) % 2) return false;
    const size_t c = (length - kSignatureRecordHeadSize) / 2;
    sig.r.assign(d + kSignatureRecordHeadSize, d + kSignatureRecordHeadSize + c);
    sig.s.assign(d + kSignatureRecordHeadSize + c, d + length);
    return true;
}

void appendCertificateRecord(const srk_key_record_t& key, size_t c, size_t signatureRecordLength,
                             std::vector<uint8_t>& out) {
    const size_t own = certificateRecordSize(c);
    const size_t start = out.size();
    uint8_t head[kCertificateRecordHeadSize] = {kCertificateRecordTag, kRecordVersion};
    // Two lengths are stored: the first includes the signature record, the second ends where that
    // record starts. The signature is not added here, so the caller has to append exactly
    // signatureRecordLength bytes next.
    putLe16(head + 2, uint16_t(own + signatureRecordLength));
    putLe16(head + 4, uint16_t(own));
    out.insert(out.end(), head, head + kCertificateRecordHeadSize);
    appendSrkKeyRecord(key, c, out);
    // Counting from start lets out hold earlier records, and the zeros fill the rounding gap up to
    // the multiple of 8.
    out.resize(start + own, 0);
}

bool parseCertificateRecord(const uint8_t* d, size_t size, certificate_record_t& cert) {
    if (!headMatches(d, size, kCertificateRecordHeadSize, kCertificateRecordTag)) return false;
    const size_t own = getLe16(d + 4);
    if (own < kCertificateRecordHeadSize || own > size) return false;
    cert.total_length = getLe16(d + 2);
    // The key may be shorter than the room it is given, which lets the zero padding pass.
    // total_length is already set if the key turns out to be invalid.
    return parseSrkKeyRecord(d + kCertificateRecordHeadSize, own - kCertificateRecordHeadSize, cert.key);
}

// ------------------------------------------------------------- FW blob
void appendFwBlobRecord(const fw_blob_record_t& b, std::vector<uint8_t>& out) {
    const size_t L = b.key_length;
    const size_t size = fwBlobRecordSize(L);
    const size_t start = out.size();
    // For these two indexes the record keeps its full size, so offsets do not move, but it holds
    // only 0xFF bytes and nothing from b.
    if (b.kek_index == 1 || b.kek_index == 2) {
        out.insert(out.end(), size, 0xFF);
        return;
    }
    out.resize(start + size, 0);
    // The pointer is taken after resize(), which may move the vector's storage.
    uint8_t* p = out.data() + start;
    p[0] = kFwBlobRecordTag;
    p[1] = kRecordVersion;
    putLe16(p + 2, uint16_t(size));
    p[4] = b.kek_index;
    p[5] = uint8_t(L);
    p[6] = b.algorithm;
    p[7] = kBlobMarker;
    std::memcpy(p + 8, b.iv, kBlobIvSize);
    // A key shorter than L is followed by the zeros from resize(), and a longer one is cut to L,
    // so it cannot run into the next field.
    std::memcpy(p + 24, b.wrapped_blob_key.data(), std::min(L, b.wrapped_blob_key.size()));
    std::memcpy(p + 24 + L, b.encrypted_dek.data(), std::min(L, b.encrypted_dek.size()));
    std::memcpy(p + 24 + 2 * L, b.ccm_tag, kFwBlobTagSize);
}

bool parseFwBlobRecord(const uint8_t* d, size_t size, fw_blob_record_t& b) {
    if (!headMatches(d, size, kFwBlobRecordHeadSize, kFwBlobRecordTag)) return false;
    const size_t L = d[5];
    // Only two key lengths are accepted, so the stored size must be 72 or 104. This bounds all the
    // copies below.
    if ((L != 16 && L != 32) || getLe16(d + 2) != fwBlobRecordSize(L) || size < fwBlobRecordSize(L)) return false;
    b.kek_index = d[4];
    b.key_length = uint8_t(L);
    b.algorithm = d[6];
    std::memcpy(b.iv, d + 8, kBlobIvSize);
    b.wrapped_blob_key.assign(d + 24, d + 24 + L);
    b.encrypted_dek.assign(d + 24 + L, d + 24 + 2 * L);
    std::memcpy(b.ccm_tag, d + 24 + 2 * L, kFwBlobTagSize);
    return true;
}

// ----------------------------------------------------- locating a header
namespace {
bool onlyErasedOrZero(const uint8_t* d, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (d[i] != 0x00 && d[i] != 0xFF) return false;
    return true;
}
}  // namespace

EHeaderLocation locateHeader(const uint8_t* d, size_t size) {
    if (!d) return EHeaderLocation::NotBootImage;
    // The first match wins, so the two start positions are tried before those that need a scan of
    // the bytes in front.
    if (size >= 4 && (getLe32(d) >> 16) == kFlashConfigTag) return EHeaderLocation::FlashConfigAtStart;
    if (size >= 2 && d[0] == kBootHeaderTag && d[1] == kRecordVersion) return EHeaderLocation::HeaderAtStart;
    // The size limit covers the 4-byte word read at 0x400. The gap before it may mix 0x00 and
    // 0xFF, but any other byte rules this location out.
    if (size >= 0x404 && onlyErasedOrZero(d, 0x400) && (getLe32(d + 0x400) >> 16) == kFlashConfigTag)
        return EHeaderLocation::FlashConfigAt0x400;
    if (size >= 0x1002 && onlyErasedOrZero(d, 0x1000) && d[0x1000] == kBootHeaderTag &&
        d[0x1001] == kRecordVersion)
        return EHeaderLocation::HeaderAt0x1000;
    return EHeaderLocation::NotBootImage;
}

bool headerOffset(EHeaderLocation loc, uint32_t& offset) {
    switch (loc) {
    // This form begins with what otherwise lies at 0x400, so the header moves down by the same
    // amount: 0x1000 - 0x400 = 0xC00.
    case EHeaderLocation::FlashConfigAtStart: offset = 0xC00; return true;
    case EHeaderLocation::HeaderAtStart: offset = 0; return true;
    case EHeaderLocation::FlashConfigAt0x400:
    case EHeaderLocation::HeaderAt0x1000: offset = 0x1000; return true;
    case EHeaderLocation::NotBootImage: break;
    }
    return false;
}

bool findBootHeader(const uint8_t* data, size_t size, uint32_t& offset) {
    // When a flash configuration was matched, the offset follows from the layout alone: even a
    // 4-byte input gives 0xC00. The caller must still compare it with size and parse() the header
    // there. On false, offset is unchanged.
    return headerOffset(locateHeader(data, size), offset);
}

}  // namespace BootImage
