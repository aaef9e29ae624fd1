// Decoding of run-time-environment replies: what is printed for each record
// and the two facts kept from them.

#include <gtest/gtest.h>

#include "consoletest_support.h"
#include "romconsolemode.h"

using consoletest::MessageCapture;
using consoletest::parsedOptions;

namespace {

// Builds the record for reply id 0. The version and revision words carry a character in the top
// byte and three numbers below it: 0x46010203 is 'F', 1, 2, 3 and prints as "F1.2.3".
QVariant romParam(uint32_t version, uint32_t revision, uint32_t lifecycle, uint32_t features)
{
    RomCmd::RomParamInfo info;
    info.romVersion = version;
    info.socRevision = revision;
    info.lifecycle = lifecycle;
    info.features = features;
    return QVariant::fromValue(info);
}

// Builds the record for reply id 1. The speed matters only for a UART, since the USB-HID row
// expects no baud rate line.
QVariant serialInterface(uint32_t peripheral, uint32_t baud)
{
    RomCmd::SerialInfParam param;
    param.periphMask = peripheral;
    param.speed = baud;
    return QVariant::fromValue(param);
}

// Builds the record for reply id 4. The size is counted in units of 2^unitLog2 bytes, so 4096
// units with unitLog2 12 are 4096 * 4096 bytes, or 16 MiB. Page, sector and block default to 0
// because only type 8 prints them.
QVariant memory(uint8_t type, uint8_t unitLog2, uint32_t id, uint32_t start, uint32_t end, uint32_t units,
                uint32_t page = 0, uint32_t sector = 0, uint32_t block = 0)
{
    RomCmd::MemoryAttribute a;
    a.memoryWords = type;
    a.unitSizeLog2 = unitLog2;
    a.memoryId = id;
    a.startAddress = start;
    a.endAddress = end;
    a.memorySize = units;
    a.pageSize = page;
    a.sectorSize = sector;
    a.blockSize = block;
    return QVariant::fromValue(a);
}

// Builds the record for reply id 2. The tag is printed as a command name, the status as a plain
// decimal number.
QVariant commandStatus(uint32_t tag, uint32_t status)
{
    RomCmd::CmdStatusInfo info;
    info.lastCommand = tag;
    info.lastCommandStatus = status;
    return QVariant::fromValue(info);
}

// Builds the record for reply id 3, whose fields are all printed in decimal: device 0x10 shows as
// 16.
QVariant bootStatus(uint8_t mode, uint32_t device, uint32_t status)
{
    RomCmd::BootStatusInfo info;
    info.bootMode = mode;
    info.bootDevice = device;
    info.bootStatus = status;
    return QVariant::fromValue(info);
}

// A reply and its full effect: the messages it prints, in order, and the flash size in MiB that
// the console object keeps afterwards. Rows that are not about memory expect 0, so they also show
// that other replies leave the size alone.
struct RteCase {
    const char *label;
    int rteId;
    QVariant record;
    QStringList shown;
    uint64_t flashSize;
};

// Test names carry the case; gtest prints its label.
void PrintTo(const RteCase &c, std::ostream *out)
{
    *out << c.label;
}

class RteDecodeTest : public ::testing::TestWithParam<RteCase>
{
};

// Hands the reply straight to the slot, so no device has to answer. The port "x" only completes
// the command line; the console is never run.
TEST_P(RteDecodeTest, PrintsTheRecord)
{
    const RteCase &c = GetParam();
    auto parser = parsedOptions({"-p", "x"});
    RomCmd::RomConsoleMode console(*parser);
    // Created after the console object, so only what the slot prints is compared.
    MessageCapture capture;
    console.slotRTEQueried(c.rteId, c.record);
    EXPECT_EQ(capture.shown(), c.shown);
    EXPECT_EQ(console.getFlashSize(), c.flashSize);
}

// Shared by the type 1 and type 8 rows, as type 8 prints this same message and then a second one
// with the geometry. Addresses are padded to eight lower-case hex digits.
const QString k16MiBNor = "Memory Property: \r\nMemory identifier:  \"0x00010000\" \r\nMemory unit size:  4 Kbytes "
                          "\r\nMemory start address:  \"0x80000000\" \r\nMemory end address:  \"0x80ffffff\" "
                          "\r\nMemory Size:  16 Mbytes";

// Edge cases sit beside the plain records. Only the low byte of the life cycle is shown, so 0x1ab
// prints "ab". A version letter of 0x25 is '%' and gives "%1.2.3", which must not be taken for a
// QString placeholder. Flash size is whole MiB, so 512 Kbytes count as 0. An empty variant prints
// nothing for id 1 but reads as an all-zero record for id 4, where a unit of 2^0 is 1 byte. Id 6
// prints nothing.
INSTANTIATE_TEST_SUITE_P(
    Records, RteDecodeTest,
    ::testing::Values(
        RteCase{"RomParameters", 0, romParam(0x46010203, 0x41010100, 5, 0x1 | 0x100 | 0x80000 | 0x4000000),
                {"ROM Version:  \"F1.2.3\"", "SoC Revision:  \"A1.1.0\"", "SoC LifeCycle:  \"05\"",
                 "Support Primary Boot", "Support Secure Boot", "Support SM2", "Support SM4-CCM"},
                0},
        RteCase{"LifeCycleLowByteOnly", 0, romParam(0x56010000, 0x42020000, 0x1ab, 0),
                {"ROM Version:  \"V1.0.0\"", "SoC Revision:  \"B2.0.0\"", "SoC LifeCycle:  \"ab\""}, 0},
        RteCase{"VersionLetterIsTakenAsItIs", 0, romParam(0x25010203, 0x31020304, 0, 0),
                {"ROM Version:  \"%1.2.3\"", "SoC Revision:  \"12.3.4\"", "SoC LifeCycle:  \"00\""}, 0},
        RteCase{"Uart", 1, serialInterface(1, 921600), {"Active peripheral: UART", "Baud Rate:  921600"}, 0},
        RteCase{"UsbHid", 1, serialInterface(16, 0), {"Active peripheral: USB-HID"}, 0},
        RteCase{"OtherPeripheral", 1, serialInterface(3, 0), {}, 0},
        RteCase{"NoSerialRecord", 1, QVariant(), {}, 0},
        RteCase{"LastCommandKnown", 2, commandStatus(10, 1001013),
                {"Last Command Status Info: \r\nLast Command:  \"verify-checksum\" \r\nLast Command Status:  1001013"}, 0},
        RteCase{"LastCommandUnknown", 2, commandStatus(11, 0),
                {"Last Command Status Info: \r\nLast Command:  \"Unknown command\" \r\nLast Command Status:  0"}, 0},
        RteCase{"BootStatus", 3, bootStatus(2, 0x10, 7),
                {"Last Boot Status Info: \r\nboot mode:  2 \r\nboot device:  16 \r\nboot status:  7"}, 0},
        RteCase{"NorMemory", 4, memory(1, 12, 0x10000, 0x80000000, 0x80FFFFFF, 4096), {k16MiBNor}, 16},
        RteCase{"SmallMemoryIsZeroMiB", 4, memory(1, 0, 0x0, 0, 0x7FFFF, 512 * 1024),
                {"Memory Property: \r\nMemory identifier:  \"0x00000000\" \r\nMemory unit size:  1 bytes "
                 "\r\nMemory start address:  \"0x00000000\" \r\nMemory end address:  \"0x0007ffff\" "
                 "\r\nMemory Size:  512 Kbytes"},
                0},
        RteCase{"TypeEightAddsGeometry", 4, memory(8, 12, 0x10000, 0x80000000, 0x80FFFFFF, 4096, 256, 4096, 65536),
                {k16MiBNor, "Page Size:  256 bytes \r\nSector Size:  4 Kbytes \r\nBlock Size:  64 Kbytes"}, 16},
        RteCase{"NoMemoryRecordReadsAsZeros", 4, QVariant(),
                {"Memory Property: \r\nMemory identifier:  \"0x00000000\" \r\nMemory unit size:  1 bytes "
                 "\r\nMemory start address:  \"0x00000000\" \r\nMemory end address:  \"0x00000000\" "
                 "\r\nMemory Size:  0 bytes"},
                0},
        RteCase{"EveryCommandListsEight", 5, QVariant::fromValue(uint(0x7FE)),
                {"Supported commands:\r\nquery-rte\r\nconfig-memory\r\nwrite-memory\r\nread-memory\r\nload-image\r\n"
                 "load-blfw\r\nerase-region\r\nerase-chip\r\nreset\r\nverify-checksum"},
                0},
        RteCase{"NoCommands", 5, QVariant::fromValue(uint(0x204)), {"Supported commands:\r\n"}, 0},
        RteCase{"UnknownRecord", 6, QVariant::fromValue(uint(1)), {}, 0}),
    [](const auto &info) { return std::string(info.param.label); });

// A version word, whether "-f" was given, and whether the reply should then count as coming from
// loaded firmware.
struct FirmwareAnswerCase {
    const char *label;
    bool loadFirmwareOption;
    uint32_t versionWord;
    bool firmwareLoaded;
};

// Test names carry the case; gtest prints its label.
void PrintTo(const FirmwareAnswerCase &c, std::ostream *out)
{
    *out << c.label;
}

class FirmwareAnswerTest : public ::testing::TestWithParam<FirmwareAnswerCase>
{
};

TEST_P(FirmwareAnswerTest, VersionLetterTellsTheFirmware)
{
    const FirmwareAnswerCase &c = GetParam();
    QStringList arguments{"-p", "x"};
    // A value without a comma is taken as a path, so no chip name is needed here; the file is not
    // opened because nothing is run.
    if (c.loadFirmwareOption)
        arguments << "-f" << "/tmp/fw.bin";
    auto parser = parsedOptions(arguments);
    RomCmd::RomConsoleMode console(*parser);
    MessageCapture capture;
    // Only the top byte of the version word decides the outcome, so the other fields stay 0.
    console.slotRTEQueried(0, romParam(c.versionWord, 0, 0, 0));
    EXPECT_EQ(console.getIsFirmwareLoaded(), c.firmwareLoaded);
}

// 0x46 is 'F' and 0x66 is 'f', and both mean the firmware answered, while 0x41, 'A', does not. The
// last row repeats the 'F' word without "-f": the flag then stays false whatever the letter.
INSTANTIATE_TEST_SUITE_P(
    Versions, FirmwareAnswerTest,
    ::testing::Values(FirmwareAnswerCase{"UpperF", true, 0x46010203, true},
                      FirmwareAnswerCase{"LowerF", true, 0x66000001, true},
                      FirmwareAnswerCase{"RomLetter", true, 0x41010203, false},
                      FirmwareAnswerCase{"WithoutOptionUntouched", false, 0x46010203, false}),
    [](const auto &info) { return std::string(info.param.label); });

// The firmware flag and the flash size come from different replies to the same object, so a later
// reply must not reset what an earlier one set.
TEST(RteDecodeTest, MemoryReplyAfterTheFirmwareAnswerKeepsIt)
{
    auto parser = parsedOptions({"-p", "x", "-f", "/tmp/fw.bin"});
    RomCmd::RomConsoleMode console(*parser);
    MessageCapture capture;
    console.slotRTEQueried(0, romParam(0x46010000, 0, 0, 0));
    // Start and end are both 0 here, yet 16 MiB is expected: the size comes from the unit count
    // and unit size, not from the address range.
    console.slotRTEQueried(4, memory(1, 12, 0x10000, 0, 0, 4096));
    EXPECT_TRUE(console.getIsFirmwareLoaded());
    EXPECT_EQ(console.getFlashSize(), 16u);
}

} // namespace
