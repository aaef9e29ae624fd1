#ifndef KVN_RTERECORDS_H
#define KVN_RTERECORDS_H

// Run-time-environment records of the boot ROM, as a query-rte response
// carries them (all words little-endian). The layouts match the device's
// bytes one to one; the protocol layer decodes them field by field.

#include <QMetaType>
#include <cstdint>

namespace RomCmd {

enum ERteRecordId : int {
    RteRomParam = 0,
    RteSerialInterface = 1,
    RteCommandStatus = 2,
    RteBootStatus = 3,
    RteMemoryAttribute = 4,
    RteSupportedCommands = 5,
};

// Record 0. The version words read as a character (bits 31-24) and three
// numbers; features is a set of ERomFeature bits.
struct RomParamInfo {
    uint32_t romVersion = 0;
    uint32_t socRevision = 0;
    uint32_t lifecycle = 0;
    uint32_t features = 0;
};

// Record 1; also the argument of config-rte (words = 3 meaningful words).
// periphMask: 1 UART, 16 USB-HID.
struct SerialInfParam {
    uint32_t words = 0;
    uint32_t periphMask = 0;
    uint32_t speed = 0;
    uint32_t reserved[3] = {0, 0, 0};
};

// Record 2. The low byte of lastCommand is the wire tag of the last command.
struct CmdStatusInfo {
    uint32_t lastCommand = 0;
    uint32_t lastCommandStatus = 0;
    uint32_t reserved[4] = {0, 0, 0, 0};
};

// Record 3. bootMode is the low byte of the first word.
struct BootStatusInfo {
    uint8_t bootMode = 0;
    uint8_t reserved[3] = {0, 0, 0};
    uint32_t bootDevice = 0;
    uint32_t bootStatus = 0;
};

// Record 4 (argument: the memory identifier). The memory's unit size is
// 2 to the power of unitSizeLog2; memorySize counts units.
struct MemoryAttribute {
    uint8_t memoryWords = 0;
    uint8_t unitSizeLog2 = 0;
    uint16_t reserved = 0;
    uint32_t memoryId = 0;
    uint32_t startAddress = 0;
    uint32_t endAddress = 0;
    uint32_t memorySize = 0;
    uint32_t pageSize = 0;
    uint32_t sectorSize = 0;
    uint32_t blockSize = 0;
};

// Sizes of the records on the wire.
static_assert(sizeof(RomParamInfo) == 16, "record 0 is 16 bytes");
static_assert(sizeof(SerialInfParam) == 24, "record 1 is 24 bytes");
static_assert(sizeof(CmdStatusInfo) == 24, "record 2 is 24 bytes");
static_assert(sizeof(BootStatusInfo) == 12, "record 3 is 12 bytes");
static_assert(sizeof(MemoryAttribute) == 32, "record 4 is 32 bytes");

} // namespace RomCmd

Q_DECLARE_METATYPE(RomCmd::RomParamInfo)
Q_DECLARE_METATYPE(RomCmd::SerialInfParam)
Q_DECLARE_METATYPE(RomCmd::CmdStatusInfo)
Q_DECLARE_METATYPE(RomCmd::BootStatusInfo)
Q_DECLARE_METATYPE(RomCmd::MemoryAttribute)

#endif // KVN_RTERECORDS_H
