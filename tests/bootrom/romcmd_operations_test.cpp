// Every RomCmd::RomCmd operation end to end against the simulated device,
// over the UART and over USB-HID: the result, the device's state afterwards
// and the exact payloads on the wire.

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "testfiles.h"
#include "logcapture.h"
#include "romcmd_link.h"
#include "romprotocol.h"
#include "sha256.h"

using namespace romcmdtest;
using Rom = RomCmd::RomCmd;

namespace {

// Adds to the link fixture a wider command set on the device and a temporary directory for image
// files. The tests follow one pattern: run an operation through `rom`, look at the simulated
// device directly, then compare `hostUnits()` with the literal bytes. Multi-byte values in those
// bytes are little-endian.
class RomCmdOperations : public RomCmdLinkTest
{
protected:
    void SetUp() override
    {
        // The base must run first: it attaches the device to the transport and creates `rom`.
        RomCmdLinkTest::SetUp();
        // Bit n stands for tag n, so 0x400 is tag 10, the 0x0a that begins a verify command. The
        // same mask comes back as record 5.
        device.setRomSupportedCommands(0x7FE); // tags 1-10: verify-checksum too
    }

    // The result is used by the tests as the path of the new file inside the temporary directory.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        return kvntest::writeFile(dir.filePath(name), content);
    }

    QByteArray readFile(const QString &path) { return kvntest::readFile(path); }

    // Collects what readMemory hands out, piece by piece.
    struct ReadPieces {
        QByteArray data;
        QList<QList<int>> pieces; // length, total, progress
    };
    // `out` is held by reference and the connection is never undone, so `out` has to outlive every
    // later read on this `rom`.
    void collectPieces(ReadPieces &out)
    {
        QObject::connect(rom.get(), &Rom::signalMemoryReadProgress, rom.get(),
                         [&out](uint32_t, uint32_t, uint8_t *value, int length, int total, int progress, bool) {
                             // The bytes are copied during the signal itself; the direct
                             // connection ensures that `value` is read before readMemory moves on.
                             out.data.append(reinterpret_cast<const char *>(value), length);
                             out.pieces.append({length, total, progress});
                         },
                         Qt::DirectConnection);
    }

    QTemporaryDir dir;
};

TEST_P(RomCmdOperations, QueryRteHandsOutEachRecord)
{
    device.setLifecycle(0x5);
    device.setBootStatus(2, 7, 9);
    QSignalSpy queried(rom.get(), &Rom::signalRTEQueried);

    ASSERT_EQ(rom->queryRTE(0), 0);
    ASSERT_EQ(rom->queryRTE(1), 0);
    ASSERT_EQ(rom->queryRTE(3), 0);
    ASSERT_EQ(rom->queryRTE(4, kNorId), 0);
    ASSERT_EQ(rom->queryRTE(5), 0);
    // One signal for each query, in call order, so index 3 below is record 4 and index 4 is record
    // 5. Argument 0 is the record id, argument 1 the value.
    ASSERT_EQ(queried.count(), 5);

    const auto param = queried.at(0).at(1).value<RomCmd::RomParamInfo>();
    EXPECT_EQ(queried.at(0).at(0).toInt(), 0);
    EXPECT_EQ(param.romVersion, simVersionWord("V1.0"));
    EXPECT_EQ(param.socRevision, simVersionWord("A1.1.0"));
    EXPECT_EQ(param.lifecycle, 5u);

    const auto serial = queried.at(1).at(1).value<RomCmd::SerialInfParam>();
    EXPECT_EQ(serial.words, 3u);
    // The record names the interface in use, so the mask depends on the transport: 1 for UART, 16
    // for USB-HID.
    EXPECT_EQ(serial.periphMask, isUart() ? 1u : 16u);
    EXPECT_EQ(serial.speed, 115200u);

    const auto boot = queried.at(2).at(1).value<RomCmd::BootStatusInfo>();
    EXPECT_EQ(boot.bootMode, 2);
    EXPECT_EQ(boot.bootDevice, 7u);
    EXPECT_EQ(boot.bootStatus, 9u);

    const auto memory = queried.at(3).at(1).value<RomCmd::MemoryAttribute>();
    EXPECT_EQ(memory.memoryWords, 8);
    EXPECT_EQ(memory.memoryId, kNorId);
    EXPECT_EQ(memory.startAddress, kNorBase);
    EXPECT_EQ(memory.sectorSize, 4096u);

    EXPECT_EQ(queried.at(4).at(1).toUInt(), 0x7FEu);

    // Record 4 carries the memory as second parameter, the others do not.
    const auto units = device.hostUnits();
    ASSERT_EQ(units.size(), 5u);
    // Tag 1, one parameter, then the record id 0. The longer unit below has a parameter count of
    // 2: id 4, then 0x00010000 for the memory.
    EXPECT_EQ(toQt(units[0]).toHex(), QByteArray("0101000000000000"));
    EXPECT_EQ(toQt(units[3]).toHex(), QByteArray("010200000400000000000100"));
}

// The query is itself a command, yet the record must still name the erase before it.
TEST_P(RomCmdOperations, QueryRteOfCommandStatusNamesTheLastCommand)
{
    ASSERT_EQ(rom->eraseAll(kNorId, 0), 0);
    QSignalSpy queried(rom.get(), &Rom::signalRTEQueried);
    ASSERT_EQ(rom->queryRTE(2), 0);
    const auto status = queried.at(0).at(1).value<RomCmd::CmdStatusInfo>();
    // Only the low byte of the word is the tag, so the rest is masked off before comparing.
    EXPECT_EQ(status.lastCommand & 0xFF, uint32_t(RomCmd::TagErase));
    EXPECT_EQ(status.lastCommandStatus, 0u);
}

TEST_P(RomCmdOperations, ConfigRteChangesTheLineSpeed)
{
    RomCmd::SerialInfParam param;
    param.words = 3;
    param.periphMask = 1;
    param.speed = 921600;
    LogCapture logs;
    ASSERT_EQ(rom->configRTE(&param, 12), 0);
    // The device may switch speed shortly after configRTE has returned, so this polls instead of
    // checking once.
    EXPECT_TRUE(waitFor([this] { return device.lineSpeed() == 921600u; }));
    // Four parameters: 1, the id under which queryRTE returns this record, then words 3, mask 1
    // and the speed, where 00100e00 is 0x000E1000 = 921600.
    EXPECT_EQ(toQt(device.hostUnits().at(0)).toHex(), QByteArray("0204000001000000030000000100000000100e00"));
    EXPECT_TRUE(logs.info().contains("config rte speed: 921600 words: 3 periphMask: 1"));
    EXPECT_TRUE(logs.info().contains("Id: " + deviceId + "\r\nCmd 'Config RTE' finished! Status: 0 message: OK"));
}

TEST_P(RomCmdOperations, ConfigMemoryTakesTheBlockFromDeviceMemory)
{
    const QByteArray block = QByteArray::fromHex("0700f9fc000000000000000000000000");
    // configMemory sends only an address, so the block has to be in device memory before the call.
    ASSERT_EQ(rom->writeMemory(kIlmId, 0x1000, reinterpret_cast<const uint8_t *>(block.constData()), 16), 0);
    ASSERT_EQ(rom->configMemory(kNorId, 0x1000), 0);
    EXPECT_TRUE(device.isMemoryConfigured(kNorId));
    // The first four bytes 07 00 f9 fc, read as a little-endian word, give 0xFCF90007.
    EXPECT_EQ(device.memoryConfigWords(kNorId).at(0), 0xFCF90007u);
    // config-memory is the one command sent with flags 2.
    EXPECT_EQ(toQt(device.hostUnits().at(1)).toHex(), QByteArray("030202000000010000100000"));
}

TEST_P(RomCmdOperations, WriteThenReadGivesTheSameBytes)
{
    const QByteArray data = patternBytes(1000);
    ASSERT_EQ(rom->writeMemory(kNorId, kNorBase + 0x100, reinterpret_cast<const uint8_t *>(data.constData()),
                               uint32_t(data.size())),
              0);
    EXPECT_EQ(toQt(device.peek(kNorId, kNorBase + 0x100, 1000)), data);

    // The command carries 496 bytes after its three parameters, one data
    // packet the remaining 504.
    const auto units = device.hostUnits();
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].size(), 16u + 496u);
    // The parameters are the address 0x80000100, the length 1000 (e8 03) and the memory id. The
    // length covers the whole write, not just the 496 bytes that ride along in this unit.
    EXPECT_EQ(toQt(units[0]).left(16).toHex(), QByteArray("0403000000010080e803000000000100"));
    EXPECT_EQ(units[1].size(), 4u + 504u);
    EXPECT_EQ(toQt(units[1]).left(4).toHex(), QByteArray("04000100"));

    // Connected after the write, so only pieces of this read are collected; joined in order they
    // must give the written bytes.
    ReadPieces read;
    collectPieces(read);
    ASSERT_EQ(rom->readMemory(kNorId, kNorBase + 0x100, 1000, true), 0);
    EXPECT_EQ(read.data, data);
}

TEST_P(RomCmdOperations, ReadToFileWritesExactlyTheRange)
{
    // 1300 is no multiple of 512 (2 * 512 + 276), so the file would show a last piece that was
    // padded or dropped.
    const QByteArray data = patternBytes(1300, 7);
    device.poke(kNorId, kNorBase, toSim(data));
    const QString path = dir.filePath("read.bin");
    ASSERT_EQ(rom->readMemory2File(kNorId, kNorBase, 1300, path), 0);
    EXPECT_EQ(readFile(path), data);
}

TEST_P(RomCmdOperations, WriteByFileAndVerifyByFile)
{
    const QByteArray data = patternBytes(2000, 3);
    const QString path = writeFile("image.bin", data);
    ASSERT_EQ(rom->writeMemoryByFile(kNorId, kNorBase, path), 0);
    EXPECT_EQ(toQt(device.peek(kNorId, kNorBase, 2000)), data);

    EXPECT_EQ(rom->verifyChecksumByFile(kNorId, kNorBase, path), 0);
    // With a length, only the first 600 bytes of the file are checked; without one, as above, all
    // 2000.
    EXPECT_EQ(rom->verifyChecksumByFile(kNorId, kNorBase, path, 600), 0);

    // A prefix hashes exactly its bytes, and the command names that length.
    const auto units = device.hostUnits();
    const QByteArray lastCommand = toQt(units.back());
    // 24 bytes of header and parameters plus the 32-byte SHA-256 digest. 58 02 is 600, and the
    // last parameter, 0x20, is the digest's size.
    ASSERT_EQ(lastCommand.size(), 56);
    EXPECT_EQ(lastCommand.left(24).toHex(), QByteArray("0a05000000000080580200000000010001000000" "20000000"));
    const auto digest = RomCmd::Sha256::of(data.constData(), 600);
    EXPECT_EQ(lastCommand.mid(24), QByteArray(reinterpret_cast<const char *>(digest.data()), 32));
}

TEST_P(RomCmdOperations, VerifyChecksumOfBufferMatchesAndMismatches)
{
    const QByteArray data = patternBytes(3000, 5);
    device.poke(kNorId, kNorBase, toSim(data));
    const auto *bytes = reinterpret_cast<const uint8_t *>(data.constData());
    EXPECT_EQ(rom->verifyChecksum(kNorId, kNorBase, bytes, uint32_t(data.size())), 0);

    QByteArray other = data;
    // One bit in the very last byte: a hash that stopped short of the full length would not notice
    // it. Writing to `other` detaches it, so `data` stays as it was.
    other[2999] = char(other[2999] ^ 1);
    QSignalSpy logs(rom.get(), &Rom::signalAddLogs);
    EXPECT_EQ(rom->verifyChecksum(kNorId, kNorBase, reinterpret_cast<const uint8_t *>(other.constData()),
                                  uint32_t(other.size())),
              RomCmd::PkgCommandExecuteFailed);
    // The mismatch is found by the device and arrives as a nonzero status, which gives a command
    // failure and one error line for the user.
    ASSERT_EQ(logs.count(), 1);
    EXPECT_EQ(logs.at(0).at(0).toString(), "ROM response failed! status: 1001013 message: checksum mismatch");
    EXPECT_EQ(logs.at(0).at(1).value<LogLevel>(), LogError);
}

TEST_P(RomCmdOperations, EraseRegionAndWholeMemory)
{
    // Three sectors are filled with 0x00 because erased flash reads 0xFF; on blank memory an erase
    // would leave no trace.
    device.poke(kNorId, kNorBase, SimBytes(3 * 4096, 0x00));
    LogCapture logs;
    ASSERT_EQ(rom->eraseMemory(kNorId, kNorBase + 4096, 4096, 0), 0);
    EXPECT_EQ(device.peek(kNorId, kNorBase + 4096, 4096), SimBytes(4096, 0xFF));
    // The sector before the erased one must keep its zeros.
    EXPECT_EQ(device.peek(kNorId, kNorBase, 4096), SimBytes(4096, 0x00));
    // The parameters are 0, the memory id, the address 0x80001000 and the length 0x1000. Erasing
    // everything uses the same tag with 1 in the first place and stops after the memory id.
    EXPECT_EQ(toQt(device.hostUnits().at(0)).toHex(), QByteArray("07040000000000000000010000100080" "00100000"));

    ASSERT_EQ(rom->eraseAll(kNorId, 0), 0);
    EXPECT_EQ(device.peek(kNorId, kNorBase, 3 * 4096), SimBytes(3 * 4096, 0xFF));
    EXPECT_EQ(toQt(device.hostUnits().at(1)).toHex(), QByteArray("070200000100000000000100"));
    EXPECT_TRUE(logs.info().contains("Erase memory id: 0x00010000 address: 0x80001000 length: 4096"));
    EXPECT_TRUE(logs.info().contains("Erase all memory id: 0x00010000"));
    // Both kinds of erase finish with the same line, so it appears twice.
    EXPECT_EQ(logs.info().filter("Cmd 'Erase Memory' finished! Status: 0 message: OK").size(), 2);
}

TEST_P(RomCmdOperations, ResetSendsItsType)
{
    ASSERT_EQ(rom->reset(2), 0);
    EXPECT_EQ(device.resetCount(), 1);
    EXPECT_EQ(device.lastResetType(), 2u);
    // The reset type is the command's only parameter.
    EXPECT_EQ(toQt(device.hostUnits().at(0)).toHex(), QByteArray("0801000002000000"));
}

TEST_P(RomCmdOperations, LoadImageSendsTheWholeFileInDataPackets)
{
    const QByteArray image = patternBytes(1500, 11);
    const QString path = writeFile("blfw.bin", image);
    ASSERT_EQ(rom->loadImage(path), 0);
    EXPECT_EQ(toQt(device.loadedImage()), image);
    const auto units = device.hostUnits();
    // 1500 bytes split as 508 + 508 + 484. Unlike a memory write, no command unit goes ahead: the
    // first unit already is a data packet with image bytes.
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].size(), 4u + 508u);
    EXPECT_EQ(units[2].size(), 4u + 484u);
    EXPECT_EQ(toQt(units[0]).left(4).toHex(), QByteArray("06000100"));
}

TEST_P(RomCmdOperations, OneMebibyteWrittenReadBackAndVerified)
{
    const QByteArray data = patternBytes(1 << 20, 42);
    const auto *bytes = reinterpret_cast<const uint8_t *>(data.constData());
    ASSERT_EQ(rom->writeMemory(kNorId, kNorBase, bytes, uint32_t(data.size())), 0);

    ReadPieces read;
    collectPieces(read);
    ASSERT_EQ(rom->readMemory(kNorId, kNorBase, uint32_t(data.size()), false), 0);
    EXPECT_TRUE(read.data == data);
    // 1048576 / 512 = 2048, so data is handed out in pieces of 512 bytes; pieces of 508, the most
    // a host data packet carries above, would make 2065.
    EXPECT_EQ(read.pieces.size(), 2048);
    EXPECT_EQ(rom->verifyChecksum(kNorId, kNorBase, bytes, uint32_t(data.size())), 0);
}

TEST_P(RomCmdOperations, LogLinesNameTheOperationAndTheDevice)
{
    LogCapture logs;
    const QByteArray data = patternBytes(8);
    ASSERT_EQ(rom->writeMemory(kIlmId, 0x20, reinterpret_cast<const uint8_t *>(data.constData()), 8), 0);
    ASSERT_EQ(rom->readMemory(kIlmId, 0x20, 8, false), 0);
    ASSERT_EQ(rom->queryRTE(4, kNorId), 0);
    // Taken after all three operations, so this one list holds the start and finish lines of each.
    const QStringList info = logs.info();
    EXPECT_TRUE(info.contains("Write memory id: 0x00000000 address: 0x00000020 length: 8"));
    EXPECT_TRUE(info.contains("Id: " + deviceId + "\r\nCmd 'Write Memory' finished! Status: 0 message: OK"));
    EXPECT_TRUE(info.contains("Read memory id: 0x00000000 address: 0x00000020 length: 8"));
    EXPECT_TRUE(info.contains("Id: " + deviceId + "\r\nCmd 'Read Memory' finished! Status: 0 message: OK"));
    EXPECT_TRUE(info.contains("query rte rteId: 4 arg: 0x00010000"));
    EXPECT_TRUE(info.contains("QueryRTE success. rteId: 4 arg: 0x00010000"));
    // The data of a write is never logged.
    for (const QString &line : info)
        EXPECT_FALSE(line.contains(QString::fromLatin1(data.toHex())));
}

// Every test above runs once per transport, and transportName supplies the suffix that tells the
// two runs apart in the test names.
INSTANTIATE_TEST_SUITE_P(Transports, RomCmdOperations,
                         ::testing::Values(ESimTransport::Uart, ESimTransport::Hid), transportName);

} // namespace
