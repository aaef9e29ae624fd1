// The long transfers of RomCmd::RomCmd: their progress signals, stopping them
// from another call, and files that change under a transfer.

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "testfiles.h"
#include "logcapture.h"
#include "romcmd_link.h"

using namespace romcmdtest;
using Rom = RomCmd::RomCmd;

namespace {

using Pairs = QList<QPair<int, int>>; // total, progress

// Flattens the recorded emissions into (total, progress) pairs in the order they were sent, so one
// comparison checks number, order and values. It suits only signals whose first two arguments are
// total and progress; signalMemoryReadProgress starts with the memory id, so its tests collect
// through a lambda.
Pairs pairsOf(const QSignalSpy &spy)
{
    Pairs out;
    for (const QList<QVariant> &args : spy)
        out.append({args.at(0).toInt(), args.at(1).toInt()});
    return out;
}

// Adds a longer timeout and a scratch directory to the link fixture. Googletest builds a new
// fixture for each test, so no file or pending stop request carries over through it.
class RomCmdTransfers : public RomCmdLinkTest
{
protected:
    void SetUp() override
    {
        // The base part runs first, because rom is used right after it.
        RomCmdLinkTest::SetUp();
        rom->setCustomTimeout(2000);
    }

    QString writeFile(const QString &name, const QByteArray &content)
    {
        return kvntest::writeFile(dir.filePath(name), content);
    }

    // Deleted with its contents when the fixture goes, so tests need not remove the files they
    // write.
    QTemporaryDir dir;
};

// The first packet also carries the command's parameters and has room for 496 data bytes; later
// ones hold 508. For 2000 bytes that gives 496, 1004, 1512 and, with the last 488, 2000.
TEST_P(RomCmdTransfers, WriteProgressCountsAcknowledgedBytes)
{
    const QByteArray data = patternBytes(2000);
    QSignalSpy progress(rom.get(), &Rom::signalMemoryWriteProgress);
    ASSERT_EQ(rom->writeMemory(kNorId, kNorBase, reinterpret_cast<const uint8_t *>(data.constData()), 2000), 0);
    EXPECT_EQ(pairsOf(progress), (Pairs{{2000, 496}, {2000, 1004}, {2000, 1512}, {2000, 2000}}));

    QSignalSpy fileProgress(rom.get(), &Rom::signalFile2MemoryWriteProgress);
    ASSERT_EQ(rom->writeMemoryByFile(kNorId, kNorBase, writeFile("w.bin", data)), 0);
    EXPECT_EQ(pairsOf(fileProgress), (Pairs{{2000, 496}, {2000, 1004}, {2000, 1512}, {2000, 2000}}));
    EXPECT_EQ(progress.count(), 4); // the buffer signal is not used by the file variant
}

// The pieces handed out are cut at 512 bytes regardless of packet size: 1300 is 512 + 512 + 276.
// Progress counts the bytes up to the end of each piece.
TEST_P(RomCmdTransfers, ReadHandsOutPiecesOf512Bytes)
{
    const QByteArray data = patternBytes(1300, 9);
    device.poke(kNorId, kNorBase, toSim(data));
    QByteArray received;
    QList<QList<int>> pieces;
    // The lambda holds references to the local lists and stays connected, so both reads below feed
    // the same lists. The bytes are copied out of value inside the call.
    QObject::connect(rom.get(), &Rom::signalMemoryReadProgress, rom.get(),
                     [&](uint32_t memoryId, uint32_t address, uint8_t *value, int length, int total, int progress,
                         bool isShowLog) {
                         EXPECT_EQ(memoryId, kNorId);
                         EXPECT_EQ(address, kNorBase); // the start of the whole read
                         EXPECT_TRUE(isShowLog);
                         received.append(reinterpret_cast<const char *>(value), length);
                         pieces.append({length, total, progress});
                     });
    ASSERT_EQ(rom->readMemory(kNorId, kNorBase, 1300, true), 0);
    EXPECT_EQ(pieces, (QList<QList<int>>{{512, 1300, 512}, {512, 1300, 1024}, {276, 1300, 1300}}));
    EXPECT_EQ(received, data);

    // Device packets that do not line up with the pieces change nothing.
    device.setReadChunkSize(300);
    // Without clearing, the second read would be appended to the results of the first.
    pieces.clear();
    received.clear();
    ASSERT_EQ(rom->readMemory(kNorId, kNorBase, 1300, true), 0);
    // With 300-byte packets the first piece is complete only within the second packet, and 88
    // bytes of that packet belong to the next piece.
    EXPECT_EQ(pieces, (QList<QList<int>>{{512, 1300, 512}, {512, 1300, 1024}, {276, 1300, 1300}}));
    EXPECT_EQ(received, data);
}

// Unlike readMemory, the file variant reports once per packet: 508, 1016, then the last 284 bytes.
// An image load has no data in a command packet, so its steps start at 508 too and 1500 ends with
// 484.
TEST_P(RomCmdTransfers, ReadToFileAndLoadImageProgress)
{
    device.poke(kNorId, kNorBase, toSim(patternBytes(1300)));
    QSignalSpy readProgress(rom.get(), &Rom::signalMemory2FileReadProgress);
    ASSERT_EQ(rom->readMemory2File(kNorId, kNorBase, 1300, dir.filePath("r.bin")), 0);
    EXPECT_EQ(pairsOf(readProgress), (Pairs{{1300, 508}, {1300, 1016}, {1300, 1300}}));

    QSignalSpy loadProgress(rom.get(), &Rom::signalImageLoadProgress);
    ASSERT_EQ(rom->loadImage(writeFile("img.bin", patternBytes(1500))), 0);
    EXPECT_EQ(pairsOf(loadProgress), (Pairs{{1500, 508}, {1500, 1016}, {1500, 1500}}));
}

// Stops a transfer from inside its first progress signal, as a stop button
// would between two packets.
TEST_P(RomCmdTransfers, TerminateStopsAfterThePacketInFlight)
{
    const QByteArray data = patternBytes(5000);
    const QString path = writeFile("w.bin", data);
    // Runs directly inside the emit, so the stop request is already set when the transfer goes on.
    // The spy connected afterwards still records that same emission.
    QObject::connect(rom.get(), &Rom::signalFile2MemoryWriteProgress, rom.get(),
                     [this](int, int) { rom->terminate(); });
    QSignalSpy stopped(rom.get(), &Rom::callbackTerminate);
    QSignalSpy progress(rom.get(), &Rom::signalFile2MemoryWriteProgress);
    LogCapture captured;
    // Makes the count of host units below cover this transfer alone.
    device.clearWireLog();

    EXPECT_EQ(rom->writeMemoryByFile(kNorId, kNorBase, path), RomCmd::PkgCommandExecuteFailed);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(pairsOf(progress), (Pairs{{5000, 496}}));
    // Only the command packet with its 496 data bytes went out; the second packet was never sent.
    EXPECT_EQ(device.hostUnits().size(), 1u);
    EXPECT_TRUE(captured.info().contains("Write memory by file terminate! progress: 496 total: 5000"));
}

// A request made while nothing runs is remembered. The load still sends its first 508 bytes before
// it acts on it, so a stop never means that nothing was sent.
TEST_P(RomCmdTransfers, TerminateBeforeALoadStopsItAfterItsFirstPacket)
{
    rom->terminate();
    QSignalSpy stopped(rom.get(), &Rom::callbackTerminate);
    QSignalSpy loadProgress(rom.get(), &Rom::signalImageLoadProgress);
    EXPECT_EQ(rom->loadImage(writeFile("img.bin", patternBytes(3000))), RomCmd::PkgCommandExecuteFailed);
    EXPECT_EQ(pairsOf(loadProgress), (Pairs{{3000, 508}}));
    EXPECT_EQ(stopped.count(), 1);
}

// Query and erase neither fail on a pending request nor use it up; the write that follows is the
// one that stops.
TEST_P(RomCmdTransfers, TerminateIsIgnoredByCommandsWithoutTransfer)
{
    rom->terminate();
    QSignalSpy stopped(rom.get(), &Rom::callbackTerminate);
    EXPECT_EQ(rom->queryRTE(0), 0);
    EXPECT_EQ(rom->eraseAll(kNorId, 0), 0);
    // ...and stays set for the next transfer.
    const QByteArray data = patternBytes(2000);
    QSignalSpy writeProgress(rom.get(), &Rom::signalMemoryWriteProgress);
    EXPECT_EQ(rom->writeMemory(kNorId, kNorBase, reinterpret_cast<const uint8_t *>(data.constData()), 2000),
              RomCmd::PkgCommandExecuteFailed);
    EXPECT_EQ(pairsOf(writeProgress), (Pairs{{2000, 496}}));
    // Still one in total: the query and the erase gave no stop signal of their own.
    EXPECT_EQ(stopped.count(), 1);
}

// A stopped read returns 0, whereas a stopped write returns PkgCommandExecuteFailed. A caller
// therefore learns of the stop from callbackTerminate, not from the status.
TEST_P(RomCmdTransfers, TerminatedReadKeepsTheStatusButNoFile)
{
    device.poke(kNorId, kNorBase, toSim(patternBytes(4000)));
    QObject::connect(rom.get(), &Rom::signalMemory2FileReadProgress, rom.get(),
                     [this](int, int) { rom->terminate(); });
    QSignalSpy stopped(rom.get(), &Rom::callbackTerminate);
    QSignalSpy progress(rom.get(), &Rom::signalMemory2FileReadProgress);
    LogCapture captured;
    const QString path = dir.filePath("partial.bin");
    EXPECT_EQ(rom->readMemory2File(kNorId, kNorBase, 4000, path), 0);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(pairsOf(progress), (Pairs{{4000, 508}}));
    EXPECT_TRUE(captured.info().contains("Read memory to file terminate! progress: 508 total: 4000"));
    // A stopped read leaves nothing that looks like a complete file.
    EXPECT_FALSE(QFile::exists(path));
}

// The 508 bytes that arrived are fewer than a full 512-byte piece, so the remainder has to be
// handed out when the read stops, or it would be lost.
TEST_P(RomCmdTransfers, TerminatedReadHandsOutWhatArrived)
{
    device.poke(kNorId, kNorBase, toSim(patternBytes(4000)));
    QList<QList<int>> pieces;
    QObject::connect(rom.get(), &Rom::signalMemoryReadProgress, rom.get(),
                     [&](uint32_t, uint32_t, uint8_t *, int length, int total, int progress, bool) {
                         pieces.append({length, total, progress});
                     });
    rom->terminate();
    QSignalSpy stopped(rom.get(), &Rom::callbackTerminate);
    EXPECT_EQ(rom->readMemory(kNorId, kNorBase, 4000, false), 0);
    EXPECT_EQ(stopped.count(), 1);
    // One packet of 508 bytes arrived: one piece, progress never past it.
    EXPECT_EQ(pieces, (QList<QList<int>>{{508, 4000, 508}}));
}

TEST_P(RomCmdTransfers, FileThatShrinksUnderAWriteEndsIt)
{
    // Larger than what the file reader buffers, so the loss shows.
    const int size = 256 * 1024;
    const QString path = writeFile("w.bin", patternBytes(size));
    // The file is cut to 600 bytes at the first progress signal, after the size was taken; later
    // calls leave it at 600.
    QObject::connect(rom.get(), &Rom::signalFile2MemoryWriteProgress, rom.get(),
                     [path](int, int) { QFile::resize(path, 600); });
    QSignalSpy progress(rom.get(), &Rom::signalFile2MemoryWriteProgress);
    EXPECT_EQ(rom->writeMemoryByFile(kNorId, kNorBase, path), RomCmd::PkgFailure);
    // The packet that could only be partly read is not sent, and nothing
    // claims the whole file went out.
    ASSERT_FALSE(progress.isEmpty());
    // Only an upper bound is checked, since the reader's buffer decides how many packets can still
    // be filled after the cut.
    EXPECT_LT(pairsOf(progress).last().second, size);
}

// The size taken at the start rules: 1100 bytes go out as 508 + 508 + 84, although the file grows
// by 2000 bytes at each signal.
TEST_P(RomCmdTransfers, ImageThatChangesUnderALoadNeverPassesItsSize)
{
    const QString path = writeFile("img.bin", patternBytes(1100));
    QObject::connect(rom.get(), &Rom::signalImageLoadProgress, rom.get(), [path](int, int) {
        // The local file closes at the end of the lambda, which flushes the added bytes before the
        // load reads again.
        QFile file(path);
        if (file.open(QIODevice::Append))
            file.write(QByteArray(2000, 'x'));
    });
    QSignalSpy progress(rom.get(), &Rom::signalImageLoadProgress);
    EXPECT_EQ(rom->loadImage(path), 0);
    EXPECT_EQ(pairsOf(progress), (Pairs{{1100, 508}, {1100, 1016}, {1100, 1100}}));
    EXPECT_EQ(device.loadedImage().size(), 1100u);
}

// Each test runs once per transport, so the expected packet sizes must hold for both.
INSTANTIATE_TEST_SUITE_P(Transports, RomCmdTransfers,
                         ::testing::Values(ESimTransport::Uart, ESimTransport::Hid), transportName);

} // namespace
