/*
 * Builds and parses the byte sequences exchanged with a boot ROM, without doing any input or
 * output itself. A packet builder makes a command or data payload, and a serial frame or HID
 * report encoder then wraps it for the line. In the other direction decodeUartFrame strips a
 * serial frame, and the response and record decoders read the payload inside. Multi-byte numbers
 * are little-endian in both directions. The two size-list functions at the end say how a transfer
 * is cut into units, and the packet builders keep to the same limits. No state is shared between
 * calls.
 */
#include "romprotocol.h"

#include "crc16.h"

#include <algorithm>
#include <cstring>

namespace RomCmd {

namespace {

// constData does not detach, so reading a shared array makes no copy of it.
const unsigned char *bytesOf(const QByteArray &array)
{
    return reinterpret_cast<const unsigned char *>(array.constData());
}

// data detaches a shared array first, so writes reach this array alone. The pointer holds only
// until the array is resized or reassigned.
unsigned char *bytesOf(QByteArray &array)
{
    return reinterpret_cast<unsigned char *>(array.data());
}

void appendLe32(QByteArray &out, uint32_t value)
{
    unsigned char word[4];
    putLe32(word, value);
    out.append(reinterpret_cast<const char *>(word), 4);
}

QByteArray wordsToBytes(std::initializer_list<uint32_t> words)
{
    QByteArray out;
    out.reserve(int(words.size()) * 4);
    for (uint32_t word : words)
        appendLe32(out, word);
    return out;
}

// Little-endian word `index` of the values, 0 where the device sent less.
uint32_t wordAt(const unsigned char *values, int length, int index)
{
    const int offset = index * 4;
    if (!values || offset + 4 > length) {
        // A word cut off by the end keeps the bytes that did arrive: with length 6, word 1 takes
        // bytes 4 and 5 as its low half and zeros above them. Null values give 0 whatever length
        // says.
        unsigned char word[4] = {0, 0, 0, 0};
        for (int i = 0; values && i < 4 && offset + i < length; ++i)
            word[i] = values[offset + i];
        return getLe32(word);
    }
    return getLe32(values + offset);
}

} // namespace

// --- Transfer units -------------------------------------------------------

void fillPackageHeader(unsigned char header[kPackageHeaderSize], uint16_t payloadLength)
{
    header[0] = kFrameStart;
    header[1] = kFrameMarker;
    // The length field counts the payload alone, neither this header nor the CRC.
    putLe16(header + 2, payloadLength);
}

// The CRC covers the header as well as the payload, so the header must be filled in before this is
// called. With a length of 0 the payload pointer is not used.
uint16_t frameCrc(const unsigned char header[kPackageHeaderSize], const unsigned char *payload,
                  uint16_t payloadLength)
{
    Utils::Crc16 crc;
    crc.update(header, kPackageHeaderSize);
    if (payloadLength > 0)
        crc.update(payload, payloadLength);
    return crc.value();
}

// An empty payload still gives a frame, made of header and CRC only; an empty result therefore
// means that the payload was too long.
QByteArray encodeUartFrame(const QByteArray &payload)
{
    // The length field has 16 bits; a longer payload would be announced with a truncated length.
    if (payload.size() > 0xFFFF)
        return QByteArray();
    const auto length = static_cast<uint16_t>(payload.size());
    // The array starts uninitialized because the header, the payload and the CRC together write
    // each byte of it.
    QByteArray frame(kPackageHeaderSize + length + kCrcSize, Qt::Uninitialized);
    unsigned char *out = bytesOf(frame);
    fillPackageHeader(out, length);
    if (length > 0)
        std::memcpy(out + kPackageHeaderSize, payload.constData(), length);
    putLe16(out + kPackageHeaderSize + length, frameCrc(out, bytesOf(payload), length));
    return frame;
}

// Accepts exactly one whole frame, with nothing before or after it. The payload argument changes
// only on success.
bool decodeUartFrame(const QByteArray &frame, QByteArray &payload)
{
    // The shortest frame carries an empty payload. Passing this check also makes the four header
    // bytes readable.
    if (frame.size() < kPackageHeaderSize + kCrcSize)
        return false;
    const unsigned char *in = bytesOf(frame);
    if (in[0] != kFrameStart || in[1] != kFrameMarker)
        return false;
    const uint16_t length = getLe16(in + 2);
    // This has to come before the CRC check, which finds the CRC through the announced length and
    // would otherwise read past the end of a short frame.
    if (frame.size() != kPackageHeaderSize + length + kCrcSize)
        return false;
    if (getLe16(in + kPackageHeaderSize + length) != frameCrc(in, in + kPackageHeaderSize, length))
        return false;
    payload = frame.mid(kPackageHeaderSize, length);
    return true;
}

// An acknowledge is the start byte and a code, with neither length nor CRC.
QByteArray encodeUartAck(unsigned char code)
{
    const char ack[kUartAckSize] = {char(kFrameStart), char(code)};
    return QByteArray(ack, kUartAckSize);
}

// A report has the same layout as a serial frame's header and payload, but begins with the report
// id and carries no CRC. It is not padded here: its size follows the payload, and a payload above
// kHidMaxPayload gives an empty array.
QByteArray encodeHidReport(const QByteArray &payload)
{
    if (payload.size() > kHidMaxPayload)
        return QByteArray();
    QByteArray report(kPackageHeaderSize, Qt::Uninitialized);
    unsigned char *out = bytesOf(report);
    out[0] = kHidReportId;
    out[1] = kFrameMarker;
    putLe16(out + 2, static_cast<uint16_t>(payload.size()));
    return report + payload;
}

// The two zero bytes stand where a report has its length.
QByteArray encodeHidAck(unsigned char code)
{
    const char ack[kHidAckSize] = {char(kHidReportId), char(code), 0, 0};
    return QByteArray(ack, kHidAckSize);
}

// A code other than the three known ones becomes PkgFailure, which keeps a garbled acknowledge
// apart from the device's own NAK or Abort.
EPackageStatus ackCodeStatus(unsigned char code)
{
    switch (code) {
    case kAckOk:
        return PkgOk;
    case kAckNak:
        return PkgNak;
    case kAckAbort:
        return PkgAbort;
    default:
        return PkgFailure;
    }
}

// --- Payloads -------------------------------------------------------------

QByteArray buildCommandPacket(ERomSupportCMDType tag, unsigned char flags,
                              const QVector<uint32_t> &params, const unsigned char *data,
                              int dataLength)
{
    // The count travels in one byte, so parameters after the 255th are dropped and the count still
    // matches what is sent.
    const int paramCount = std::min(params.size(), 255);
    // Null data or a length of 0 or less adds nothing after the parameters.
    const int extra = (data && dataLength > 0) ? dataLength : 0;
    QByteArray packet;
    packet.reserve(kCommandHeaderSize + paramCount * 4 + extra);
    packet.append(char(tag));
    packet.append(char(paramCount));
    packet.append(char(flags));
    packet.append(char(0));
    for (int i = 0; i < paramCount; ++i)
        appendLe32(packet, params.at(i));
    if (extra > 0)
        packet.append(reinterpret_cast<const char *>(data), extra);
    return packet;
}

// Only the memory-attribute query sends arg, as a second parameter; for other ids it is ignored.
QByteArray buildQueryRtePacket(uint32_t rteId, uint32_t arg)
{
    if (rteId == RteMemoryAttribute)
        return buildCommandPacket(TagQueryRte, FlagPlainCommand, {rteId, arg});
    return buildCommandPacket(TagQueryRte, FlagPlainCommand, {rteId});
}

QByteArray buildConfigRtePacket(const SerialInfParam &record, uint32_t lengthBytes)
{
    const uint32_t recordWords[6] = {record.words,       record.periphMask,  record.speed,
                                     record.reserved[0], record.reserved[1], record.reserved[2]};
    // Only whole words are sent, six at most. A lengthBytes of 12 gives four parameters: the
    // record's id, then words, periphMask and speed. A length of 14 gives the same four.
    const uint32_t count = std::min<uint32_t>(lengthBytes / 4, 6);
    QVector<uint32_t> params;
    params.reserve(int(count) + 1);
    params.append(RteSerialInterface);
    for (uint32_t i = 0; i < count; ++i)
        params.append(recordWords[i]);
    return buildCommandPacket(TagConfigRte, FlagPlainCommand, params);
}

// Unlike the other commands built here, this one carries FlagConfigMemory.
QByteArray buildConfigMemoryPacket(uint32_t memoryId, uint32_t address)
{
    return buildCommandPacket(TagConfigMemory, FlagConfigMemory, {memoryId, address});
}

// The length parameter announces the whole transfer, while the packet itself carries at most
// kMaxFirstWriteBytes of it; the rest has to follow in data packets. The data must hold at least
// that first piece, whose size is the first entry of writeMemoryUnitSizes.
QByteArray buildWriteMemoryPacket(uint32_t address, uint32_t length, uint32_t memoryId,
                                  const unsigned char *data)
{
    const int first = int(std::min<uint32_t>(length, kMaxFirstWriteBytes));
    return buildCommandPacket(TagWriteMemory, FlagPlainCommand, {address, length, memoryId}, data,
                              first);
}

// Reads, writes and checksums send address, length and memory id in this order, whereas erases put
// the memory id before the address.
QByteArray buildReadMemoryPacket(uint32_t address, uint32_t length, uint32_t memoryId)
{
    return buildCommandPacket(TagReadMemory, FlagPlainCommand, {address, length, memoryId});
}

// The first parameter tells a region from a whole memory; only a region is followed by address and
// length.
QByteArray buildEraseRegionPacket(uint32_t memoryId, uint32_t address, uint32_t length)
{
    return buildCommandPacket(TagErase, FlagPlainCommand, {EraseRegion, memoryId, address, length});
}

QByteArray buildEraseAllPacket(uint32_t memoryId)
{
    return buildCommandPacket(TagErase, FlagPlainCommand, {EraseWholeMemory, memoryId});
}

QByteArray buildResetPacket(uint32_t resetType)
{
    return buildCommandPacket(TagReset, FlagPlainCommand, {resetType});
}

// The digest must hold kDigestSize bytes. It goes after the five parameters as data, and the last
// two of these name the hash and its size.
QByteArray buildVerifyChecksumPacket(uint32_t address, uint32_t length, uint32_t memoryId,
                                     const unsigned char digest[kDigestSize])
{
    return buildCommandPacket(TagVerifyChecksum, FlagPlainCommand,
                              {address, length, memoryId, kHashSha256, uint32_t(kDigestSize)},
                              digest, kDigestSize);
}

QByteArray buildDataPacket(ERomSupportCMDType tag, const unsigned char *data, int length)
{
    // Checked before the allocation as well as in fillDataPacket, so that a negative length never
    // sizes the array.
    if (length < 0 || length > kMaxDataPacketBytes)
        return QByteArray();
    QByteArray packet(kCommandHeaderSize + length, Qt::Uninitialized);
    fillDataPacket(bytesOf(packet), tag, data, length);
    return packet;
}

// Writes the packet into the caller's buffer, which lets one buffer serve a whole transfer. It
// needs room for kCommandHeaderSize plus length bytes. The result is the packet's full size, or -1
// with the buffer untouched when the length is out of range.
int fillDataPacket(unsigned char *out, ERomSupportCMDType tag, const unsigned char *data,
                   int length)
{
    if (length < 0 || length > kMaxDataPacketBytes)
        return -1;
    out[0] = static_cast<unsigned char>(tag);
    out[1] = 0;
    out[2] = FlagDataPacket;
    out[3] = 0;
    if (length > 0)
        std::memcpy(out + kCommandHeaderSize, data, size_t(length));
    return kCommandHeaderSize + length;
}

// The reverse of buildCommandPacket; whatever follows the announced parameters becomes data. On
// failure the packet argument is left as it was.
bool decodeCommandPacket(const unsigned char *payload, int length, CommandPacket &packet)
{
    if (!payload || length < kCommandHeaderSize)
        return false;
    CommandHeader header;
    header.tag = payload[0];
    header.paramCount = payload[1];
    header.flags = payload[2];
    header.reserved = payload[3];
    // The count comes from the packet itself, so the end is checked before a parameter is read.
    // With a count of 3 the data starts 12 bytes after the header.
    const int paramsEnd = kCommandHeaderSize + header.paramCount * 4;
    if (length < paramsEnd)
        return false;
    packet.header = header;
    packet.params.resize(header.paramCount);
    for (int i = 0; i < header.paramCount; ++i)
        packet.params[i] = getLe32(payload + kCommandHeaderSize + i * 4);
    packet.data = QByteArray(reinterpret_cast<const char *>(payload) + paramsEnd, length - paramsEnd);
    return true;
}

QByteArray buildResponsePacket(ERomSupportCMDType tag, uint32_t status, const QByteArray &values)
{
    // Header: the tag answered and the number of words after it. The host
    // does not read it.
    QByteArray packet;
    packet.reserve(kResponseValuesOffset + values.size());
    packet.append(char(tag));
    // The 1 is the status word: eight bytes of values give a count of 3. The cap keeps the count
    // within its byte.
    packet.append(char(std::min(1 + values.size() / 4, 255)));
    packet.append(char(0));
    packet.append(char(0));
    appendLe32(packet, status);
    packet.append(values);
    return packet;
}

bool decodeResponseStatus(const unsigned char *payload, int length, uint32_t &status)
{
    // Header and status word must both be there, but a response without values is accepted. On
    // failure the status argument is not written, so the caller must look at the result first.
    if (!payload || length < kResponseValuesOffset)
        return false;
    status = getLe32(payload + kResponseStatusOffset);
    return true;
}

// A payload with no more than a header gives 0, never a negative length.
int dataPacketDataLength(int payloadLength)
{
    return payloadLength > kCommandHeaderSize ? payloadLength - kCommandHeaderSize : 0;
}

// --- Device status words ---------------------------------------------------

EPackageStatus mapDeviceStatus(uint32_t deviceStatus, ERomSupportCMDType tag)
{
    switch (deviceStatus) {
    case RespSuccess:
        return PkgOk;
    case 1:
    case 2:
    case 3:
    case RespUnsupportedMemoryCommand:
    case RespCommandNotSupported:
        return PkgCommandBootModeFailed;
    case RespWriteMemoryDisallowed:
        // The same status word is reported differently by command: after a query it is a failed
        // execution, after other commands a disallowed one.
        return tag == TagQueryRte ? PkgCommandExecuteFailed : PkgCommandDisallowed;
    // Status words not listed here count as failures, so an unfamiliar one is never taken for
    // success.
    default:
        return PkgCommandExecuteFailed;
    }
}

// --- Run-time-environment records -----------------------------------------

QByteArray encodeRteRecord(const RomParamInfo &record)
{
    // The order of the words here and in the overloads below must match the indexes that
    // decodeRteRecord reads.
    return wordsToBytes({record.romVersion, record.socRevision, record.lifecycle, record.features});
}

QByteArray encodeRteRecord(const SerialInfParam &record)
{
    return wordsToBytes({record.words, record.periphMask, record.speed, record.reserved[0],
                         record.reserved[1], record.reserved[2]});
}

QByteArray encodeRteRecord(const CmdStatusInfo &record)
{
    return wordsToBytes({record.lastCommand, record.lastCommandStatus, record.reserved[0],
                         record.reserved[1], record.reserved[2], record.reserved[3]});
}

QByteArray encodeRteRecord(const BootStatusInfo &record)
{
    // bootMode takes the lowest byte and the reserved bytes follow upwards. Widening before the
    // shift keeps a large top byte from overflowing a signed int.
    const uint32_t first = uint32_t(record.bootMode) | (uint32_t(record.reserved[0]) << 8) |
                           (uint32_t(record.reserved[1]) << 16) |
                           (uint32_t(record.reserved[2]) << 24);
    return wordsToBytes({first, record.bootDevice, record.bootStatus});
}

QByteArray encodeRteRecord(const MemoryAttribute &record)
{
    // With 7 memoryWords, an exponent of 9 and reserved 0, the first word is 0x00000907.
    const uint32_t first = uint32_t(record.memoryWords) | (uint32_t(record.unitSizeLog2) << 8) |
                           (uint32_t(record.reserved) << 16);
    return wordsToBytes({first, record.memoryId, record.startAddress, record.endAddress,
                         record.memorySize, record.pageSize, record.sectorSize, record.blockSize});
}

// The record is a single word, in which bit n stands for the command with tag n, as isTagSupported
// reads it.
QByteArray encodeSupportedCommandMask(uint32_t mask)
{
    return wordsToBytes({mask});
}

// A record shorter than expected is not refused: its missing fields read as 0, so a 0 may also
// mean that the device sent less. The variant holds the struct that belongs to the id, and is
// invalid only for an id not handled here.
QVariant decodeRteRecord(uint32_t rteId, const unsigned char *values, int length)
{
    auto word = [values, length](int index) { return wordAt(values, length, index); };
    switch (rteId) {
    case RteRomParam: {
        RomParamInfo record;
        record.romVersion = word(0);
        record.socRevision = word(1);
        record.lifecycle = word(2);
        record.features = word(3);
        return QVariant::fromValue(record);
    }
    case RteSerialInterface: {
        SerialInfParam record;
        record.words = word(0);
        record.periphMask = word(1);
        record.speed = word(2);
        for (int i = 0; i < 3; ++i)
            record.reserved[i] = word(3 + i);
        return QVariant::fromValue(record);
    }
    case RteCommandStatus: {
        CmdStatusInfo record;
        record.lastCommand = word(0);
        record.lastCommandStatus = word(1);
        for (int i = 0; i < 4; ++i)
            record.reserved[i] = word(2 + i);
        return QVariant::fromValue(record);
    }
    case RteBootStatus: {
        BootStatusInfo record;
        const uint32_t first = word(0);
        record.bootMode = static_cast<uint8_t>(first);
        record.reserved[0] = static_cast<uint8_t>(first >> 8);
        record.reserved[1] = static_cast<uint8_t>(first >> 16);
        record.reserved[2] = static_cast<uint8_t>(first >> 24);
        record.bootDevice = word(1);
        record.bootStatus = word(2);
        return QVariant::fromValue(record);
    }
    case RteMemoryAttribute: {
        MemoryAttribute record;
        // Each cast keeps the low bits of the shifted word, so 0x00000907 splits into 7
        // memoryWords and an exponent of 9.
        const uint32_t first = word(0);
        record.memoryWords = static_cast<uint8_t>(first);
        record.unitSizeLog2 = static_cast<uint8_t>(first >> 8);
        record.reserved = static_cast<uint16_t>(first >> 16);
        record.memoryId = word(1);
        record.startAddress = word(2);
        record.endAddress = word(3);
        record.memorySize = word(4);
        record.pageSize = word(5);
        record.sectorSize = word(6);
        record.blockSize = word(7);
        return QVariant::fromValue(record);
    }
    case RteSupportedCommands:
        return QVariant::fromValue(static_cast<uint>(word(0)));
    default:
        return QVariant();
    }
}

// All four parts go in at once: a top byte of '%' must not become a new
// placeholder for the numbers after it.
QString formatVersionWord(uint32_t word)
{
    // The top byte is shown as a character and the other three as decimal numbers: 0x4B010A02
    // becomes K1.10.2.
    return QStringLiteral("%1%2.%3.%4")
        .arg(QString(QChar(char((word >> 24) & 0xFF))), QString::number((word >> 16) & 0xFF),
             QString::number((word >> 8) & 0xFF), QString::number(word & 0xFF));
}

bool isTagSupported(uint32_t mask, ERomSupportCMDType tag)
{
    // The range is tested first because shifting a 32-bit value by 32 or more is undefined. A tag
    // of 3 tests mask bit 0x08.
    return tag > TagUnknown && tag < 32 && (mask & (1u << tag)) != 0;
}

// --- Order of units --------------------------------------------------------

QVector<int> writeMemoryUnitSizes(uint32_t length)
{
    QVector<int> sizes;
    uint32_t remaining = length;
    const uint32_t first = std::min<uint32_t>(remaining, kMaxFirstWriteBytes);
    // The first entry is the part that rides in the command packet, so it is added even for a
    // length of 0 and the list is never empty. One byte more than kMaxFirstWriteBytes gives that
    // full first piece and a second of 1.
    sizes.append(int(first));
    remaining -= first;
    while (remaining > 0) {
        const uint32_t piece = std::min<uint32_t>(remaining, kMaxDataPacketBytes);
        sizes.append(int(piece));
        remaining -= piece;
    }
    return sizes;
}

// An image has no command packet ahead of it, so each entry is a data packet and a size of 0 gives
// an empty list. One byte more than kMaxDataPacketBytes gives a full piece and a piece of 1.
QVector<int> loadImageUnitSizes(uint32_t size)
{
    QVector<int> sizes;
    uint32_t remaining = size;
    while (remaining > 0) {
        const uint32_t piece = std::min<uint32_t>(remaining, kMaxDataPacketBytes);
        sizes.append(int(piece));
        remaining -= piece;
    }
    return sizes;
}

} // namespace RomCmd
