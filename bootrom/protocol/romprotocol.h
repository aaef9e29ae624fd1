#ifndef KVN_ROMPROTOCOL_H
#define KVN_ROMPROTOCOL_H

// What crosses the wire between host and boot ROM: transfer-unit framing,
// acknowledges, command payloads, response and data packets, the
// run-time-environment records, the mapping of device status words and the
// split of long transfers into units. Pure functions without I/O, shared by
// the transports, the command interface and the simulated device.
//
// All multi-byte fields are little-endian.

#include "romstatus.h"
#include "rterecords.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstdint>

namespace RomCmd {

// --- Transfer units -------------------------------------------------------

constexpr unsigned char kFrameStart = 0x5A;   // UART frame and acknowledge
constexpr unsigned char kFrameMarker = 0xA5;  // second byte of every unit
constexpr unsigned char kHidReportId = 0x01;  // USB-HID reports

// Acknowledge codes.
constexpr unsigned char kAckOk = 0xA1;
constexpr unsigned char kAckNak = 0xA2;
constexpr unsigned char kAckAbort = 0xA3;

constexpr int kPackageHeaderSize = 4;  // start/report id, marker, length
constexpr int kCrcSize = 2;            // UART only
constexpr int kUartAckSize = 2;
constexpr int kHidAckSize = 4;
constexpr int kHidReportSize = 1024;
constexpr int kHidMaxPayload = kHidReportSize - kPackageHeaderSize;  // 1020

// Receive buffer of the host for one device payload.
constexpr int kReceiveBufferSize = 1032;

// The four header bytes of a UART frame: 5A A5 and the payload length.
void fillPackageHeader(unsigned char header[kPackageHeaderSize], uint16_t payloadLength);

// CRC-16/XMODEM over the four header bytes followed by the payload.
uint16_t frameCrc(const unsigned char header[kPackageHeaderSize], const unsigned char *payload,
                  uint16_t payloadLength);

// Whole UART frame: header, payload, CRC (low byte first). Payloads over
// 65535 bytes cannot be framed and give an empty array.
QByteArray encodeUartFrame(const QByteArray &payload);

// Checks a complete UART frame (exact bytes, nothing before or after) and
// hands out its payload. False for a wrong start, marker, length or CRC.
bool decodeUartFrame(const QByteArray &frame, QByteArray &payload);

QByteArray encodeUartAck(unsigned char code);  // 5A code

// USB-HID output or input report: 01 A5, length, payload; not padded.
// Payloads over 1020 bytes give an empty array.
QByteArray encodeHidReport(const QByteArray &payload);
QByteArray encodeHidAck(unsigned char code);  // 01 code 00 00

// Host status of an acknowledge code: A1 OK, A2 NAK, A3 Abort; any other
// code is a failure (3).
EPackageStatus ackCodeStatus(unsigned char code);

// --- Payloads -------------------------------------------------------------

constexpr int kCommandHeaderSize = 4;
constexpr int kMaxHostPayload = 512;     // no host payload is larger
constexpr int kMaxDataPacketBytes = 508; // data bytes in one data packet
constexpr int kMaxFirstWriteBytes = 496; // data bytes in the write-memory command
constexpr int kResponseStatusOffset = 4;
constexpr int kResponseValuesOffset = 8;
constexpr int kDigestSize = 32;          // SHA-256
constexpr uint32_t kHashSha256 = 1;

// CommandHeader.flags
enum ECommandFlags : unsigned char {
    FlagPlainCommand = 0,
    FlagDataPacket = 1,
    FlagConfigMemory = 2,
};

// Erase kinds (first parameter of the erase command).
enum EEraseKind : uint32_t {
    EraseRegion = 0,
    EraseWholeMemory = 1,
};

struct CommandHeader {
    unsigned char tag = TagUnknown;
    unsigned char paramCount = 0;
    unsigned char flags = FlagPlainCommand;
    unsigned char reserved = 0;
};

// Header, parameters, then optional trailing data (write-memory's first
// bytes). At most 255 parameters.
QByteArray buildCommandPacket(ERomSupportCMDType tag, unsigned char flags,
                              const QVector<uint32_t> &params, const unsigned char *data = nullptr,
                              int dataLength = 0);

// query-rte: record id, plus the memory identifier for record 4 only.
QByteArray buildQueryRtePacket(uint32_t rteId, uint32_t arg);

// config-rte: record id 1, then the first lengthBytes / 4 words of the
// record (at most its six words).
QByteArray buildConfigRtePacket(const SerialInfParam &record, uint32_t lengthBytes);

QByteArray buildConfigMemoryPacket(uint32_t memoryId, uint32_t address);

// write-memory command carrying the first min(length, 496) data bytes
// (`data` holds at least that many).
QByteArray buildWriteMemoryPacket(uint32_t address, uint32_t length, uint32_t memoryId,
                                  const unsigned char *data);

QByteArray buildReadMemoryPacket(uint32_t address, uint32_t length, uint32_t memoryId);
QByteArray buildEraseRegionPacket(uint32_t memoryId, uint32_t address, uint32_t length);
QByteArray buildEraseAllPacket(uint32_t memoryId);
QByteArray buildResetPacket(uint32_t resetType);
QByteArray buildVerifyChecksumPacket(uint32_t address, uint32_t length, uint32_t memoryId,
                                     const unsigned char digest[kDigestSize]);

// Data packet {tag, 0, 1, 0} + data. Callers keep data within 508 bytes
// (longer data gives an empty array).
QByteArray buildDataPacket(ERomSupportCMDType tag, const unsigned char *data, int length);

// The same into a caller's buffer of at least 4 + length bytes, for loops
// that reuse one packet buffer; returns the payload length, or -1 when
// length is negative or over 508.
int fillDataPacket(unsigned char *out, ERomSupportCMDType tag, const unsigned char *data,
                   int length);

// Splits any command payload. False when it is shorter than its header or
// than the parameters the header announces; the rest after the parameters
// is `data`.
struct CommandPacket {
    CommandHeader header;
    QVector<uint32_t> params;
    QByteArray data;
};
bool decodeCommandPacket(const unsigned char *payload, int length, CommandPacket &packet);

// Response packet of the device: 4 header bytes (the host ignores them),
// the status word, then the command's values.
QByteArray buildResponsePacket(ERomSupportCMDType tag, uint32_t status,
                               const QByteArray &values = QByteArray());

// Status word of a response; false when the payload is too short to hold it.
bool decodeResponseStatus(const unsigned char *payload, int length, uint32_t &status);

// Data bytes of a device data packet: everything after its 4-byte header
// (none for a packet of 4 bytes or less).
int dataPacketDataLength(int payloadLength);

// --- Device status words ---------------------------------------------------

// Operation result for a response status word: 0 stays 0; 1, 2, 3, 1001000
// and 1002000 give 18; 1001014 gives 19 except for query-rte; every other
// word gives 17.
EPackageStatus mapDeviceStatus(uint32_t deviceStatus, ERomSupportCMDType tag);

// --- Run-time-environment records -----------------------------------------

constexpr int kRteRecordSizes[] = {16, 24, 24, 12, 32, 4};

// Bytes of a record as the device sends them from offset 8 of a response.
QByteArray encodeRteRecord(const RomParamInfo &record);
QByteArray encodeRteRecord(const SerialInfParam &record);
QByteArray encodeRteRecord(const CmdStatusInfo &record);
QByteArray encodeRteRecord(const BootStatusInfo &record);
QByteArray encodeRteRecord(const MemoryAttribute &record);
QByteArray encodeSupportedCommandMask(uint32_t mask);

// The value of record rteId (0-4: the record type, 5: the supported-command
// mask as uint) from the response values; bytes the device did not send
// read as 0. An unknown rteId gives an invalid QVariant.
QVariant decodeRteRecord(uint32_t rteId, const unsigned char *values, int length);

// "V1.2.3" from a version word: the character of bits 31-24 and the numbers
// of bits 23-16, 15-8 and 7-0.
QString formatVersionWord(uint32_t word);

// Whether the supported-command mask (record 5) accepts the tag.
bool isTagSupported(uint32_t mask, ERomSupportCMDType tag);

// --- Order of units --------------------------------------------------------

// Data bytes carried by each host unit of a write-memory of `length` bytes:
// the command with up to 496, then data packets of up to 508. A write of 0
// bytes is the command alone.
QVector<int> writeMemoryUnitSizes(uint32_t length);

// Data bytes of each load-image data packet for an image of `size` bytes.
QVector<int> loadImageUnitSizes(uint32_t size);

// --- Little-endian fields ---------------------------------------------------

inline void putLe16(unsigned char *out, uint16_t value)
{
    out[0] = static_cast<unsigned char>(value);
    out[1] = static_cast<unsigned char>(value >> 8);
}

inline void putLe32(unsigned char *out, uint32_t value)
{
    out[0] = static_cast<unsigned char>(value);
    out[1] = static_cast<unsigned char>(value >> 8);
    out[2] = static_cast<unsigned char>(value >> 16);
    out[3] = static_cast<unsigned char>(value >> 24);
}

inline uint16_t getLe16(const unsigned char *in)
{
    return static_cast<uint16_t>(in[0] | (in[1] << 8));
}

inline uint32_t getLe32(const unsigned char *in)
{
    return uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) |
           (uint32_t(in[3]) << 24);
}

} // namespace RomCmd

#endif // KVN_ROMPROTOCOL_H
