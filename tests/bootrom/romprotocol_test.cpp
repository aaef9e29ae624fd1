// Bytes on the wire: framing, payload layouts, unit order, record decoding
// and the mapping of device status words.

#include "crc16.h"
#include "ptypeer.h"
#include "romprotocol.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace RomCmd;

namespace {

// Byte i is (i * 7 + seed) mod 256, so seed 3 gives 3, 10, 17 and so on. Since 7 is odd, 256
// successive bytes all differ, which makes swapped or shifted data show up.
QByteArray fill(int size, int seed = 0)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + seed) & 0xFF);
    return data;
}

// The pointer is good only while the array lives unchanged. A temporary may be passed, as in
// u8(fill(509)), because it lasts until the end of the full expression.
const unsigned char *u8(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

} // namespace

// 0x31C3 is the well-known check value of CRC-16/XMODEM for these nine digits. Feeding 4, 0 and 5
// bytes must give the same, so the state carries over between calls and an empty update changes
// nothing.
TEST(Crc16, CheckValueAndPiecewiseFeeding)
{
    const QByteArray digits("123456789");
    Utils::Crc16 whole;
    whole.update(u8(digits), 9);
    EXPECT_EQ(whole.value(), 0x31C3);

    Utils::Crc16 pieces;
    pieces.update(u8(digits), 4);
    pieces.update(u8(digits) + 4, 0);
    pieces.update(u8(digits) + 4, 5);
    EXPECT_EQ(pieces.value(), 0x31C3);

    // With no data the value is the starting value, 0.
    EXPECT_EQ(Utils::Crc16().value(), 0);
}

// The two start bytes are followed by the payload length 8, low byte first, then the 8 payload
// bytes and two check bytes.
TEST(UartFrame, QueryRteRecordZeroIsExact)
{
    EXPECT_EQ(encodeUartFrame(buildQueryRtePacket(0, 0)).toHex(' '),
              QByteArray("5a a5 08 00 01 01 00 00 00 00 00 00 75 e8"));
}

TEST(UartFrame, DecodeRejectsDamagedFrames)
{
    const QByteArray good = encodeUartFrame(fill(20));
    QByteArray payload;
    ASSERT_TRUE(decodeUartFrame(good, payload));
    EXPECT_EQ(payload, fill(20));

    // Each case changes one byte of a 26-byte frame: 2 start bytes, 2 length bytes, payload from
    // offset 4, check bytes from offset 24. Index 9 is thus payload byte 5, and length 0x13
    // announces 19 bytes instead of 20. A new value must differ from the good one, or the case
    // damages nothing.
    struct Case {
        const char *name;
        int index;
        char value;
    } cases[] = {{"start", 0, 0x00}, {"marker", 1, 0x00}, {"length", 2, 0x13},
                 {"payload bit", 9, char(fill(20)[5] ^ 0x01)}, {"crc", 24, 0x00}};
    for (const Case &c : cases) {
        QByteArray damaged = good;
        damaged[c.index] = c.value;
        EXPECT_FALSE(decodeUartFrame(damaged, payload)) << c.name;
    }
    // A frame one byte short is refused as well.
    EXPECT_FALSE(decodeUartFrame(good.left(good.size() - 1), payload));
}

// A report has a 4-byte head and no check bytes after the payload. So 1020 payload bytes fill 1024
// exactly, and 1021 give an empty result instead of a cut one. The HID acknowledge is a head with
// length 0; the UART one is just two bytes.
TEST(HidFraming, ReportsAndAcknowledges)
{
    EXPECT_EQ(encodeHidReport(bytesFromHex("0101000000000000")).toHex(' '),
              QByteArray("01 a5 08 00 01 01 00 00 00 00 00 00"));
    EXPECT_EQ(encodeHidReport(fill(1020)).size(), 1024);
    EXPECT_TRUE(encodeHidReport(fill(1021)).isEmpty());
    EXPECT_EQ(encodeHidAck(kAckOk).toHex(' '), QByteArray("01 a1 00 00"));
    EXPECT_EQ(encodeUartAck(kAckNak).toHex(' '), QByteArray("5a a2"));
}

// A payload starts with the tag, the number of parameters, a byte that is 1 in data packets, and a
// zero. The parameters follow as 32-bit words, low byte first: length 1300 is 0x514 and appears as
// 14 05 00 00.
TEST(Payloads, CommandLayouts)
{
    const QByteArray digest = fill(32, 3);
    SerialInfParam uart;
    // Three words match the 12 bytes passed to the builder below: words, periphMask and speed.
    // Speed 921600 is 0xE1000, sent as 00 10 0e 00.
    uart.words = 3;
    uart.periphMask = 1;
    uart.speed = 921600;

    // The two erase forms share a tag and differ in their first parameter, 1 for the whole memory
    // and 0 for a region. A query for record 2 drops the extra argument and announces one
    // parameter, not two.
    struct Case {
        const char *name;
        QByteArray payload;
        QByteArray expected;
    } cases[] = {
        {"query-rte record 4", buildQueryRtePacket(4, 0x20000),
         bytesFromHex("010200000400000000000200")},
        {"query-rte record 2 ignores arg", buildQueryRtePacket(2, 0x20000),
         bytesFromHex("0101000002000000")},
        {"config-rte three words", buildConfigRtePacket(uart, 12),
         bytesFromHex("020400000100000003000000010000000010" "0e00")},
        {"config-memory", buildConfigMemoryPacket(0x10000, 0x2000),
         bytesFromHex("030202000000010000200000")},
        {"read-memory", buildReadMemoryPacket(0x80000000, 1300, 0x10001),
         bytesFromHex("05030000000000801405000001000100")},
        {"erase whole memory", buildEraseAllPacket(0x10000),
         bytesFromHex("070200000100000000000100")},
        {"erase region", buildEraseRegionPacket(0x10000, 0x1000, 0x2000),
         bytesFromHex("07040000000000000000010000100000" "00200000")},
        {"reset", buildResetPacket(2), bytesFromHex("0801000002000000")},
        {"verify-checksum", buildVerifyChecksumPacket(0x100, 600, 0x1, u8(digest)),
         bytesFromHex("0a05000000010000580200000100000001000000" "20000000") + digest},
        {"load-image data", buildDataPacket(TagLoadImage, u8(digest), 3),
         bytesFromHex("06000100") + digest.left(3)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.payload.toHex(' '), c.expected.toHex(' ')) << c.name;

    // 4 head bytes, five parameters of 4 bytes and the 32-byte digest make 56.
    EXPECT_EQ(buildVerifyChecksumPacket(0, 0, 0, u8(digest)).size(), 56);
    // With its 4-byte head a data packet may reach 512 bytes, so 508 is the most data it takes;
    // 509 gives an empty packet.
    EXPECT_TRUE(buildDataPacket(TagLoadImage, u8(fill(509)), 509).isEmpty());
}

// The packet is 4 + 3 * 4 + 10 = 26 bytes, and what follows the announced parameters is the data.
// Cut to 12 bytes it holds the head and two parameters, and 3 bytes are not even a head.
TEST(Payloads, DecodeCommandPacketChecksAnnouncedParameters)
{
    const QByteArray data = fill(10);
    CommandPacket packet;
    const QByteArray write = buildWriteMemoryPacket(0x2000, 10, 1, u8(data));
    ASSERT_TRUE(decodeCommandPacket(u8(write), write.size(), packet));
    EXPECT_EQ(packet.header.tag, TagWriteMemory);
    EXPECT_EQ(packet.params, (QVector<uint32_t>{0x2000, 10, 1}));
    EXPECT_EQ(packet.data, data);

    // Three parameters announced, two present.
    EXPECT_FALSE(decodeCommandPacket(u8(write), 12, packet));
    EXPECT_FALSE(decodeCommandPacket(u8(write), 3, packet));
}

// A write of `length` bytes goes out as these units, each a whole payload.
TEST(UnitOrder, WriteMemorySplits)
{
    // A length of 497 needs a second unit for its one last byte. Length 0 still gives one unit,
    // the command without data.
    struct Case {
        uint32_t length;
        QVector<int> dataBytes;
    } cases[] = {
        {1000, {496, 504}},
        {2000, {496, 508, 508, 488}},
        {496, {496}},
        {497, {496, 1}},
        {0, {0}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(writeMemoryUnitSizes(c.length), c.dataBytes) << c.length;
    }

    // The payloads of the 1000-byte write: 512 then 508, none over 512.
    const QByteArray data = fill(1000);
    // The builder gets the whole 1000 bytes but packs only the first 496 behind its 16 bytes of
    // head and parameters. The next packet must therefore start at offset 496.
    const QByteArray command = buildWriteMemoryPacket(0x0, 1000, 0x0, u8(data));
    const QByteArray second = buildDataPacket(TagWriteMemory, u8(data) + 496, 504);
    EXPECT_EQ(command.size(), 512);
    EXPECT_EQ(command.mid(16), data.left(496));
    EXPECT_EQ(second.size(), 508);
    EXPECT_EQ(second.left(4).toHex(' '), QByteArray("04 00 01 00"));
    EXPECT_EQ(second.mid(4), data.mid(496));

    EXPECT_EQ(loadImageUnitSizes(1016), (QVector<int>{508, 508}));
    // Here no data means no units, unlike a write, whose first unit is the command itself.
    EXPECT_EQ(loadImageUnitSizes(0), QVector<int>());
}

// Three codes have a status of their own; the others tried here fall to PkgFailure, among them
// 0x5A, the first byte of a UART frame.
TEST(Acknowledge, CodesMapToStatuses)
{
    struct Case {
        unsigned char code;
        EPackageStatus status;
    } cases[] = {{0xA1, PkgOk}, {0xA2, PkgNak}, {0xA3, PkgAbort}, {0x55, PkgFailure},
                 {0x00, PkgFailure}, {0x5A, PkgFailure}};
    for (const Case &c : cases)
        EXPECT_EQ(ackCodeStatus(c.code), c.status) << int(c.code);
}

// The result can depend on the command: 1001014 is PkgCommandDisallowed for a write or an image
// load but PkgCommandExecuteFailed for a query. Statuses without a special meaning, up to
// 0xFFFFFFFF, end as PkgCommandExecuteFailed.
TEST(DeviceStatus, MapsToOperationResult)
{
    struct Case {
        uint32_t deviceStatus;
        ERomSupportCMDType tag;
        EPackageStatus result;
    } cases[] = {
        {0, TagWriteMemory, PkgOk},
        {1, TagWriteMemory, PkgCommandBootModeFailed},
        {2, TagQueryRte, PkgCommandBootModeFailed},
        {3, TagErase, PkgCommandBootModeFailed},
        {1001000, TagReadMemory, PkgCommandBootModeFailed},
        {1002000, TagLoadImage, PkgCommandBootModeFailed},
        {1001014, TagWriteMemory, PkgCommandDisallowed},
        {1001014, TagLoadImage, PkgCommandDisallowed},
        {1001014, TagQueryRte, PkgCommandExecuteFailed},
        {4, TagWriteMemory, PkgCommandExecuteFailed},
        {1001013, TagVerifyChecksum, PkgCommandExecuteFailed},
        {0xFFFFFFFFu, TagReset, PkgCommandExecuteFailed},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mapDeviceStatus(c.deviceStatus, c.tag), c.result) << c.deviceStatus << " tag " << c.tag;
}

// The status word follows the 4-byte head, so 7 bytes cut it short and decoding fails.
TEST(Response, StatusWordNeedsEightBytes)
{
    const QByteArray response = buildResponsePacket(TagReset, 1001014);
    uint32_t status = 0;
    ASSERT_TRUE(decodeResponseStatus(u8(response), response.size(), status));
    EXPECT_EQ(status, 1001014u);
    EXPECT_FALSE(decodeResponseStatus(u8(response), 7, status));
    // The data length is the packet size less the 4-byte head and never goes below 0, even for a
    // packet shorter than its head.
    EXPECT_EQ(dataPacketDataLength(4), 0);
    EXPECT_EQ(dataPacketDataLength(2), 0);
    EXPECT_EQ(dataPacketDataLength(512), 508);
}

TEST(RteRecords, DecodeFromDeviceBytes)
{
    // Record 0 as a device sends it: V1.2.3, revision A0.1.0, lifecycle 0x0E.
    const QByteArray rom = bytesFromHex("03020156" "00010041" "0e000000" "05040000");
    // Words arrive low byte first, so 03 02 01 56 reads as 0x56010203: the top byte is the letter
    // V, the rest 1, 2 and 3.
    const auto param = decodeRteRecord(0, u8(rom), rom.size()).value<RomParamInfo>();
    EXPECT_EQ(formatVersionWord(param.romVersion), QStringLiteral("V1.2.3"));
    EXPECT_EQ(formatVersionWord(param.socRevision), QStringLiteral("A0.1.0"));
    // The letter is the device's own byte: a '%' is shown as it is.
    EXPECT_EQ(formatVersionWord(0x25010203), QStringLiteral("%1.2.3"));
    EXPECT_EQ(param.lifecycle, 0x0Eu);
    EXPECT_EQ(param.features, uint32_t(FeaturePrimaryBoot | FeatureSerialBoot | FeatureCommandContainer));

    // Record 4: 8 words, units of 2^0 bytes, then id, start, end, size, page,
    // sector, block.
    const QByteArray attribute = bytesFromHex("08000000" "00000100" "00000080" "ffffff80"
                                              "00000001" "00010000" "00100000" "00000100");
    const auto memory = decodeRteRecord(4, u8(attribute), attribute.size()).value<MemoryAttribute>();
    EXPECT_EQ(memory.memoryWords, 8);
    EXPECT_EQ(memory.unitSizeLog2, 0);
    EXPECT_EQ(memory.memoryId, 0x10000u);
    EXPECT_EQ(memory.startAddress, 0x80000000u);
    EXPECT_EQ(memory.endAddress, 0x80FFFFFFu);
    // Agrees with the addresses, as the end address is inclusive: 0x80FFFFFF - 0x80000000 + 1 =
    // 0x1000000.
    EXPECT_EQ(memory.memorySize, 0x1000000u);
    EXPECT_EQ(memory.pageSize, 256u);
    EXPECT_EQ(memory.sectorSize, 4096u);
    EXPECT_EQ(memory.blockSize, 65536u);

    // The mode is the first byte only; the ff bytes beside it must not leak into the result.
    const QByteArray boot = bytesFromHex("02ffffff" "01000000" "00000000");
    EXPECT_EQ(decodeRteRecord(3, u8(boot), boot.size()).value<BootStatusInfo>().bootMode, 2);

    const QByteArray status = bytesFromHex("07000000" "ed460f00");
    const auto last = decodeRteRecord(2, u8(status), status.size()).value<CmdStatusInfo>();
    // Only the low byte of lastCommand is compared, and it holds the tag.
    EXPECT_EQ(last.lastCommand & 0xFF, uint32_t(TagErase));
    EXPECT_EQ(last.lastCommandStatus, 1001197u);

    const QByteArray mask = bytesFromHex("fe070000");
    EXPECT_EQ(decodeRteRecord(5, u8(mask), mask.size()).toUInt(), 0x7FEu);
    // Bit n of the mask stands for tag n. The checksum tag is 10, so 0x7FE with bits 1 to 10
    // includes it, while 0x3FE ends at bit 9.
    EXPECT_TRUE(isTagSupported(0x7FE, TagVerifyChecksum));
    EXPECT_FALSE(isTagSupported(0x3FE, TagVerifyChecksum));

    // An unknown record number gives an invalid QVariant, which callers can test for.
    EXPECT_FALSE(decodeRteRecord(6, u8(mask), mask.size()).isValid());
}

// Encoding writes all six words, 24 bytes, even though the words field says 3.
TEST(RteRecords, ShortResponseReadsZeroAndEncodeRoundTrips)
{
    SerialInfParam uart;
    uart.words = 3;
    uart.periphMask = 16;
    uart.speed = 115200;
    const QByteArray full = encodeRteRecord(uart);
    ASSERT_EQ(full.size(), 24);
    const auto back = decodeRteRecord(1, u8(full), full.size()).value<SerialInfParam>();
    EXPECT_EQ(back.periphMask, 16u);
    EXPECT_EQ(back.speed, 115200u);

    // Only 10 bytes arrived: the speed word is cut in half, the rest is 0.
    const auto cut = decodeRteRecord(1, u8(full), 10).value<SerialInfParam>();
    EXPECT_EQ(cut.periphMask, 16u);
    // 115200 is 0x1C200. Bytes 8 and 9 bring its low half, 0xC200, and the missing upper half
    // reads as 0.
    EXPECT_EQ(cut.speed, 115200u & 0xFFFFu);
    EXPECT_EQ(cut.reserved[2], 0u);
}
