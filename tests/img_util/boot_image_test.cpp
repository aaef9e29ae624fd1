// Boot image records: exact bytes of each record, the signature block
// layout, the device configuration padding and finding the header.
#include <gtest/gtest.h>

#include "boot_image.h"

using namespace BootImage;
using Bytes = std::vector<uint8_t>;

namespace {

// Pins the binary layout of the boot image records: most tests fill a record, serialize it and
// compare the result with bytes written out by hand, and many then parse it back. The literal
// bytes matter because a round trip alone would still pass if writer and parser shared the same
// mistake. Multi-byte numbers are little-endian. The record sizes checked here are also the inputs
// of the signature block layout, so a change in one record moves the offsets of what follows it.
// The last test covers finding the header in the first bytes of an image.
TEST(BootImageRecords, HeaderBytesAndRoundTrip) {
    boot_image_hdr_t h;
    h.length = 0x0290;
    h.srk_set = kSrkSetOem;
    h.srk_index = 3;
    h.srk_revoke_mask = 0x5;
    h.signature_type = kSignatureSm2;
    h.fw_blob_location = kFwBlobAtFixedOffset;
    h.software_version = 0x1234;
    h.fuse_version = 7;
    h.fw_count = 2;
    h.dev_cfg_offset = 0x110;
    h.sig_block_offset = 0x128;
    uint8_t out[kBootHeaderSize];
    serialize(h, out);
    // Length 0x0290 is stored as 90 02. The fifth byte packs two fields, srk_index 3 in the high
    // half and the key set in the low half, giving 0x32. signature_type and fw_blob_location share
    // the byte 0x14. The tag and version BF 10 come out without being set above.
    EXPECT_EQ(Bytes(out, out + 16),
              (Bytes{0xBF, 0x10, 0x90, 0x02, 0x32, 0x05, 0x14, 0x00, 0x34, 0x12, 0x07, 0x02, 0x10, 0x01, 0x28, 0x01}));
    boot_image_hdr_t back;
    ASSERT_TRUE(parse(out, sizeof out, back));
    EXPECT_EQ(back.srk_index, 3);
    EXPECT_EQ(back.fw_blob_location, kFwBlobAtFixedOffset);
    EXPECT_EQ(back.sig_block_offset, 0x128);
    // The header takes 16 bytes, so 15 must be refused. The next check restores the length but
    // spoils the tag.
    EXPECT_FALSE(parse(out, 15, back));
    out[0] = 0xBE;
    EXPECT_FALSE(parse(out, sizeof out, back));
}

TEST(BootImageRecords, FirmwareEntryBytes) {
    firmware_info_t fw;
    fw.offset = 0x2000;
    fw.size = 0x1234;
    fw.fw_type = kFirmwareTypeCommandContainer;
    fw.fw_type_high = 1;
    fw.hash_type = kHashSm3;
    fw.encrypted = 1;
    fw.load_addr = 0x80003000;
    fw.entry_point = 0x80003004;
    for (size_t i = 0; i < kFirmwareDigestSize; ++i) fw.digest[i] = uint8_t(0xA0 + i);
    uint8_t out[kFirmwareInfoSize];
    serialize(fw, out);
    Bytes expected(128, 0);
    // Offset and size take four bytes each. The next two bytes each pack two fields: the type with
    // fw_type_high, and the hash type with the encrypted flag.
    const uint8_t head[] = {0x00, 0x20, 0, 0, 0x34, 0x12, 0, 0, 0x11, 0x14};
    std::copy(head, head + sizeof head, expected.begin());
    // load_addr is eight bytes wide at 16 and entry_point follows at 24. Only the low half of
    // entry_point is listed, since expected is already zero-filled.
    const uint8_t addresses[] = {0x00, 0x30, 0x00, 0x80, 0, 0, 0, 0, 0x04, 0x30, 0x00, 0x80};
    std::copy(addresses, addresses + sizeof addresses, expected.begin() + 16);
    // The digest fills bytes 32 to 63, and the rest of the 128-byte entry stays zero.
    for (size_t i = 0; i < 32; ++i) expected[32 + i] = uint8_t(0xA0 + i);
    EXPECT_EQ(Bytes(out, out + 128), expected);
    firmware_info_t back;
    ASSERT_TRUE(parse(out, sizeof out, back));
    EXPECT_EQ(back.entry_point, 0x80003004u);
    EXPECT_EQ(back.encrypted, 1);
}

TEST(BootImageRecords, DeviceConfigBlockPadsToEightBytes) {
    // Entries of 8 bytes: 4 + 8 is not a multiple of 8, so the filler is added.
    const Bytes entries{0xC6, 0x00, 0x08, 0x00, 0x78, 0x56, 0x34, 0x55};
    Bytes block;
    // The head takes 4 bytes, the entries 8 and the filler 12, so the length field holds 24
    // (0x18). The filler is an entry of its own: a 4-byte head with length 0x0C and two delay
    // operations of 0.
    ASSERT_TRUE(buildDeviceConfigBlock(entries, block));
    EXPECT_EQ(block, (Bytes{0xC0, 0x10, 0x18, 0x00, 0xC6, 0x00, 0x08, 0x00, 0x78, 0x56, 0x34, 0x55,
                            0xC5, 0x10, 0x0C, 0x00, 0x00, 0x00, 0x00, 0xD1, 0x00, 0x00, 0x00, 0xD1}));
    // 4 + 12 is a multiple of 8: no filler.
    ASSERT_TRUE(buildDeviceConfigBlock(Bytes(12, 0), block));
    EXPECT_EQ(block.size(), 16u);
    // At most 4096 bytes.
    EXPECT_TRUE(buildDeviceConfigBlock(Bytes(4092, 0), block));
    // 4 + 4092 is exactly the limit. 4 + 4100 = 4104 is a multiple of 8, so only the size can be
    // the reason for refusing it.
    EXPECT_FALSE(buildDeviceConfigBlock(Bytes(4100, 0), block));
    EXPECT_EQ(registerOpHead(kRegOpWrite, 1, 3), 0x57010003u);
    // A delay keeps just the low 24 bits of its argument: 0x12 is dropped to make room for the
    // 0xD1 in the top byte.
    EXPECT_EQ(registerDelayOp(0x12345678), 0xD1345678u);
}

TEST(BootImageRecords, SignatureBlockLayouts) {
    // Inputs are record sizes in bytes, results are offsets from the start of the block. An offset
    // of 0 means the part is absent.
    struct Case {
        const char* label;
        size_t srk, sig, cert, blob;
        bool fixed;
        size_t imageSig, certOffset, blobOffset, length;
    };
    // The table starts at 16 and every part begins on a multiple of 8: 16 + 308 = 324 rounds up to
    // 328 for the image signature, which ends at 328 + 72 = 400. A blob there makes the length
    // 472; with the fixed location its offset is still 400 but the length stops there too. For
    // P521, 580 rounds to 584 and the 140-byte signature takes 144.
    const size_t p256Table = 4 + 4 * 76;  // 308, 312 in the block
    // A certificate is followed by the signature over it, and the layout treats the two as one
    // part of 88 + 72 = 160 bytes.
    const size_t p256Cert = certificateRecordSize(32) + signatureRecordSize(32);
    const Case cases[] = {
        {"P256NoCertNoBlob", p256Table, 72, 0, 0, false, 328, 0, 0, 400},
        {"P256NoCertBlobInBlock", p256Table, 72, 0, 72, false, 328, 0, 400, 472},
        {"P256NoCertBlobFixed", p256Table, 72, 0, 72, true, 328, 0, 400, 400},
        {"P256WithCertBlob32", p256Table, 72, p256Cert, 104, false, 328, 400, 400 + 160, 400 + 160 + 104},
        {"P521SignatureSlot", 4 + 4 * 144, 140, 0, 0, false, 16 + 584, 0, 0, 16 + 584 + 144},
    };
    EXPECT_EQ(p256Cert, 88u + 72u);
    for (const Case& c : cases) {
        const SignatureBlockLayout l = computeSignatureBlockLayout(c.srk, c.sig, c.cert, c.blob, c.fixed);
        EXPECT_EQ(l.srkTableOffset, 16u) << c.label;
        EXPECT_EQ(l.imageSigOffset, c.imageSig) << c.label;
        EXPECT_EQ(l.certOffset, c.certOffset) << c.label;
        EXPECT_EQ(l.fwBlobOffset, c.blobOffset) << c.label;
        EXPECT_EQ(l.length, c.length) << c.label;
    }
    uint8_t head[kSignatureBlockHeadSize];
    // Bytes 2 and 3 hold the length 472 (0x01D8). The last four pairs are the offsets of key
    // table, image signature, certificate and blob: 16, 328, 0 and 400.
    serialize(signatureBlockHeader(computeSignatureBlockLayout(p256Table, 72, 0, 72, false)), head);
    EXPECT_EQ(Bytes(head, head + 16),
              (Bytes{0xD0, 0x10, 0xD8, 0x01, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x48, 0x01, 0x00, 0x00, 0x90, 0x01}));
}

TEST(BootImageRecords, KeySignatureAndCertificateRecords) {
    srk_key_record_t key;
    key.key_kind = kKeyKindSm2;
    key.hash = kHashSm3;
    key.curve = kCurveSm2;
    key.x = {0x01, 0x02};  // shorter numbers are left-padded to c
    key.y = Bytes(32, 0xEE);
    Bytes record;
    // The record is a 12-byte head and two coordinates of 32 bytes, 76 (0x4C) in all. The head
    // repeats the coordinate length for x and y as 20 00 20 00.
    appendSrkKeyRecord(key, 32, record);
    ASSERT_EQ(record.size(), 76u);
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 12),
              (Bytes{0xE1, 0x27, 0x4C, 0x00, 0x04, 0x04, 0x00, 0x00, 0x20, 0x00, 0x20, 0x00}));
    // The two bytes of x land at the end of its 32-byte slot, with zeros before them.
    EXPECT_EQ(record[12 + 30], 0x01);
    EXPECT_EQ(record[12 + 31], 0x02);
    EXPECT_EQ(record[12], 0x00);
    srk_key_record_t back;
    ASSERT_TRUE(parseSrkKeyRecord(record.data(), record.size(), back));
    // Parsing returns the padded number, 32 bytes instead of 2, so x is checked by size. y had
    // full length and compares equal.
    EXPECT_EQ(back.x.size(), 32u);
    EXPECT_EQ(back.y, key.y);

    srk_key_record_t keys[kSrkKeyCount] = {key, key, key, key};
    Bytes table;
    ASSERT_TRUE(buildSrkTable(keys, 32, table));
    // 4 + 4 * 76 = 308, which the table head stores as 34 01.
    EXPECT_EQ(table.size(), 308u);
    EXPECT_EQ(Bytes(table.begin(), table.begin() + 4), (Bytes{0xD1, 0x10, 0x34, 0x01}));
    srk_key_record_t parsed[kSrkKeyCount];
    EXPECT_TRUE(parseSrkTable(table.data(), table.size(), parsed));

    // 521 bits need 66 bytes per number: 12 + 2 * 66 = 144 for a key and 8 + 2 * 66 = 140 for a
    // signature.
    EXPECT_EQ(srkKeyRecordSize(kCoordLen521), 144u);
    EXPECT_EQ(signatureRecordSize(kCoordLen521), 140u);
    signature_record_t sig;
    sig.r = {0x0A};
    sig.s = {0x0B};
    Bytes sigBytes;
    appendSignatureRecord(sig, kCoordLen521, sigBytes);
    ASSERT_EQ(sigBytes.size(), 140u);
    EXPECT_EQ(Bytes(sigBytes.begin(), sigBytes.begin() + 8), (Bytes{0xD2, 0x10, 0x8C, 0x00, 0, 0, 0, 0}));
    // r and s are padded like the coordinates, so their single bytes are the last of each 66-byte
    // slot.
    EXPECT_EQ(sigBytes[8 + 65], 0x0A);
    EXPECT_EQ(sigBytes[8 + 131], 0x0B);

    Bytes cert;
    // The signature may use another curve than the certified key: here 8 + 2 * 48 = 104 bytes. The
    // call appends only the 88 bytes of the certificate but records the total, 88 + 104 = 192
    // (0xC0), and the place of the signature, 88 (0x58).
    appendCertificateRecord(key, 32, signatureRecordSize(48), cert);
    ASSERT_EQ(cert.size(), 88u);  // 8 + 76 padded to 8
    EXPECT_EQ(Bytes(cert.begin(), cert.begin() + 8), (Bytes{0xD3, 0x10, 0xC0, 0x00, 0x58, 0x00, 0x00, 0x00}));
    certificate_record_t certBack;
    // Only the 88 bytes are passed although the record announces 192; the parser accepts this
    // without the signature present.
    ASSERT_TRUE(parseCertificateRecord(cert.data(), cert.size(), certBack));
    EXPECT_EQ(certBack.total_length, 88 + 104);
}

TEST(BootImageRecords, FwBlobRecord) {
    for (uint8_t keyLength : {uint8_t(16), uint8_t(32)}) {
        fw_blob_record_t blob;
        blob.kek_index = 0;
        blob.key_length = keyLength;
        blob.algorithm = kBlobAlgSm4;
        for (size_t i = 0; i < 16; ++i) blob.iv[i] = uint8_t(i);
        blob.wrapped_blob_key = Bytes(keyLength, 0x11);
        blob.encrypted_dek = Bytes(keyLength, 0x22);
        for (auto& t : blob.ccm_tag) t = 0x33;
        Bytes record;
        appendFwBlobRecord(blob, record);
        // Head 8, iv 16, two keys and tag 16, which gives 72 or 104 bytes. The wrapped key thus
        // starts at 24, and the encrypted key and the tag follow at steps of keyLength.
        const size_t size = 40 + 2 * keyLength;
        ASSERT_EQ(record.size(), size);
        EXPECT_EQ(Bytes(record.begin(), record.begin() + 8),
                  (Bytes{0xD4, 0x10, uint8_t(size), 0x00, 0x00, keyLength, 0x55, 0x11}));
        EXPECT_EQ(record[24], 0x11);
        EXPECT_EQ(record[24 + keyLength], 0x22);
        EXPECT_EQ(record[24 + 2 * keyLength], 0x33);
        fw_blob_record_t back;
        ASSERT_TRUE(parseFwBlobRecord(record.data(), record.size(), back));
        EXPECT_EQ(back.encrypted_dek, blob.encrypted_dek);

        // For key indexes 1 and 2 the record keeps its size but every byte is 0xFF, so none of the
        // key material set above reaches the output.
        for (uint8_t otpKek : {uint8_t(1), uint8_t(2)}) {
            blob.kek_index = otpKek;
            Bytes erased;
            appendFwBlobRecord(blob, erased);
            EXPECT_EQ(erased, Bytes(size, 0xFF));
        }
    }
}

TEST(BootImageLocator, FindsTheHeaderByTheReadingRules) {
    struct Case {
        const char* label;
        std::vector<std::pair<size_t, uint8_t>> bytes;  // on a zero-filled 8 KiB probe
        // Value of the bytes before 0x400; the area from there on is zero in every case.
        uint8_t fill;
        EHeaderLocation expected;
        uint32_t offset;
    };
    // In both flash configuration cases the header lies 0xC00 after the configuration: 0 gives
    // 0xC00 and 0x400 gives 0x1000. A single data byte in front, at 0x10 or even at 0xFFF, is
    // enough to rule out the later positions.
    const Case cases[] = {
        {"FlashConfigAtStart", {{2, 0xF9}, {3, 0xFC}}, 0, EHeaderLocation::FlashConfigAtStart, 0xC00},
        {"HeaderAtStart", {{0, 0xBF}, {1, 0x10}}, 0, EHeaderLocation::HeaderAtStart, 0},
        {"FlashConfigAt0x400", {{0x402, 0xF9}, {0x403, 0xFC}}, 0xFF, EHeaderLocation::FlashConfigAt0x400, 0x1000},
        {"HeaderAt0x1000", {{0x1000, 0xBF}, {0x1001, 0x10}}, 0xFF, EHeaderLocation::HeaderAt0x1000, 0x1000},
        {"DataBeforeFlashConfig", {{0x10, 0x42}, {0x402, 0xF9}, {0x403, 0xFC}}, 0, EHeaderLocation::NotBootImage, 0},
        {"DataBeforeHeader", {{0xFFF, 0x01}, {0x1000, 0xBF}, {0x1001, 0x10}}, 0, EHeaderLocation::NotBootImage, 0},
        {"TagWithoutVersion", {{0, 0xBF}, {1, 0x11}}, 0, EHeaderLocation::NotBootImage, 0},
        {"Nothing", {}, 0, EHeaderLocation::NotBootImage, 0},
    };
    for (const Case& c : cases) {
        Bytes probe(kProbeSize, c.fill);
        for (size_t i = 0x400; i < kProbeSize && c.fill; ++i) probe[i] = 0x00;
        for (const auto& b : c.bytes) probe[b.first] = b.second;
        EXPECT_EQ(locateHeader(probe.data(), probe.size()), c.expected) << c.label;
        // A preset that no case expects, so a successful search that forgets to set the offset is
        // noticed even where the answer is 0.
        uint32_t offset = 0xDEAD;
        EXPECT_EQ(findBootHeader(probe.data(), probe.size(), offset), c.expected != EHeaderLocation::NotBootImage)
            << c.label;
        if (c.expected != EHeaderLocation::NotBootImage) {
            EXPECT_EQ(offset, c.offset) << c.label;
        }
    }
    // A probe too short for a rule never reads past its end.
    const uint8_t tiny[] = {0xBF};
    // The one byte matches the header tag, but the version byte needed to confirm it is not there.
    EXPECT_EQ(locateHeader(tiny, 1), EHeaderLocation::NotBootImage);
    EXPECT_EQ(locateHeader(nullptr, 0), EHeaderLocation::NotBootImage);
}

}  // namespace
