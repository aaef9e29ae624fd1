// Every command type run through the runner against the simulated device,
// over the UART and over USB-HID: what reaches the device, what the log pane
// shows and the progress records of the list.

#include <QCryptographicHash>

#include <functional>

#include "runner_fixture.h"

using namespace runnertest;

namespace {

// One row of the table. The build function puts data into the device or into files and returns the
// list to run; the check function looks at the outcome afterwards. Both get the fixture as an
// argument, so the same rows serve the UART and USB-HID.
struct CommandCase {
    const char *name;
    std::function<QList<DownloadCommand>(RunnerFixture &)> build;
    std::function<void(RunnerFixture &)> check;
};

class RunnerCommands : public ::testing::TestWithParam<ESimTransport>
{
protected:
    void SetUp() override
    {
        f.device.setRomSupportedCommands(kAllTags);
        f.open(GetParam());
        // Opening the link sends units of its own, so the wire log is emptied afterwards. A failed
        // ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(f.runner->beforeRunCmds());
        f.device.clearWireLog();
    }
    RunnerFixture f;
};

// Several rows spell this size out as 3000 in their parameters and expected lines, so a new size
// has to be changed there too.
const QByteArray kImage = romcmdtest::patternBytes(3000, 7);

// The rows run in this order on one device and one runner, and what a row leaves in the device
// stays there for the next. A row that depends on memory content therefore puts it there itself.
const CommandCase kCommandCases[] = {
    {"ConfigMemory",
     [](RunnerFixture &) {
         return QList<DownloadCommand>{command(CmdConfigMemory, {{"memoryId", "0x10000"}, {"address", "0xC0000007"}})};
     },
     [](RunnerFixture &f) {
         EXPECT_TRUE(f.device.isMemoryConfigured(kNorId));
         ASSERT_EQ(f.device.hostUnits().size(), 1u);
         // After the first four bytes of the unit come two 32-bit values, least significant byte
         // first: 0x10000 becomes 00 00 01 00 and 0xC0000007 becomes 07 00 00 c0.
         EXPECT_EQ(toQt(f.device.hostUnits().at(0)).mid(4), QByteArray::fromHex("00000100070000c0"));
     }},
    {"WriteWordsLeastSignificantByteFirst",
     [](RunnerFixture &) {
         return QList<DownloadCommand>{
             command(CmdWriteMemory, {{"memoryId", "0"}, {"address", "0x100"}, {"word", "11223344,0xA0B0C0D0"}})};
     },
     [](RunnerFixture &f) {
         // Words are read as hexadecimal with or without the 0x prefix: 11223344 is stored as 44
         // 33 22 11, and 0xA0B0C0D0 follows it as d0 c0 b0 a0.
         EXPECT_EQ(toQt(f.device.peek(kIlmId, 0x100, 8)), QByteArray::fromHex("44332211d0c0b0a0"));
         EXPECT_TRUE(f.logs(LogDebug).contains("Write memory by hexadecimal: 11223344,0xA0B0C0D0"));
         EXPECT_TRUE(f.logs(LogDebug).contains(
             QStringLiteral("Write Memory. DeviceId: %1 Progress: 8 Total: 8").arg(f.deviceId)));
     }},
    {"WriteFile",
     [](RunnerFixture &f) {
         const QString path = f.writeFile("image.bin", kImage);
         return QList<DownloadCommand>{command(CmdWriteMemory, {{"memoryId", "0x0"}, {"address", "0x0"}, {"imagePath", path}})};
     },
     [](RunnerFixture &f) {
         EXPECT_EQ(toQt(f.device.peek(kIlmId, 0, uint32_t(kImage.size()))), kImage);
         // One arg() call fills both places marked %2, so progress and total show the same number.
         EXPECT_TRUE(f.logs(LogDebug).contains(QStringLiteral("Write File to Memory. DeviceId: %1 Progress: %2 Total: %2")
                                                   .arg(f.deviceId)
                                                   .arg(kImage.size())));
         // Progress grows to the total before the list's own finish record.
         const QList<DownloadTaskInfo> updates = f.updates();
         // Three records are the least possible here: the start, one or more of progress, and the
         // finish. The one before last is thus the final progress record, which counts bytes, not
         // percent.
         ASSERT_GE(updates.size(), 3);
         const DownloadTaskInfo beforeFinish = updates.at(updates.size() - 2);
         EXPECT_EQ(beforeFinish.progress, kImage.size());
         EXPECT_EQ(beforeFinish.total, kImage.size());
         EXPECT_EQ(beforeFinish.status, DeviceStatusRunCommand);
     }},
    {"ReadMemoryIntoLogAndData",
     [](RunnerFixture &f) {
         f.device.poke(kIlmId, 0x40, romcmdtest::toSim(QByteArray::fromHex("000102030405060708090a0b0c0d0e0f1011")));
         return QList<DownloadCommand>{command(CmdReadMemory, {{"memoryId", "0x0"}, {"address", "0x40"}, {"length", "18"}})};
     },
     [](RunnerFixture &f) {
         // The log shows 16 bytes a line, so 18 bytes give one full line and a second with the
         // remaining two. Each line ends in a space, which belongs to the expected text.
         EXPECT_EQ(f.logs(LogDebug).filter("Read memory: "),
                   (QStringList{"Read memory: 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f ",
                                "Read memory: 10 11 "}));
         ASSERT_EQ(f.spies->data.size(), 1);
         EXPECT_EQ(f.spies->data.at(0).at(0).value<uint32_t>(), 0x40u);
         // The signal carries the start address first and the bytes second.
         const QVector<uint8_t> data = f.spies->data.at(0).at(1).value<QVector<uint8_t>>();
         EXPECT_EQ(data.size(), 18);
         // value() gives 0 for an index out of range, so a short vector fails the check instead of
         // stopping the program.
         EXPECT_EQ(data.value(17), 0x11);
     }},
    {"ReadMemoryQuietly",
     [](RunnerFixture &) {
         // The flag is given in capitals, which must work as well. It silences the log lines only:
         // the data signal still comes once.
         return QList<DownloadCommand>{command(
             CmdReadMemory, {{"memoryId", "0x0"}, {"address", "0x0"}, {"length", "0x10"}, {"showReadMemoryLog", "FALSE"}})};
     },
     [](RunnerFixture &f) {
         EXPECT_TRUE(f.logs(LogDebug).filter("Read memory: ").isEmpty());
         EXPECT_EQ(f.spies->data.size(), 1);
     }},
    {"ReadMemoryToFile",
     [](RunnerFixture &f) {
         f.device.poke(kIlmId, 0, romcmdtest::toSim(kImage));
         return QList<DownloadCommand>{command(
             CmdReadMemory, {{"memoryId", "0x0"}, {"address", "0x0"}, {"length", "3000"}, {"path", f.dir.filePath("out.bin")}})};
     },
     [](RunnerFixture &f) {
         QFile file(f.dir.filePath("out.bin"));
         ASSERT_TRUE(file.open(QIODevice::ReadOnly));
         EXPECT_EQ(file.readAll(), kImage);
         EXPECT_TRUE(f.logs(LogDebug).contains(
             QStringLiteral("Read Memory to File. DeviceId: %1 Progress: 3000 Total: 3000").arg(f.deviceId)));
     }},
    {"EraseRegionAsksTheMemorySizeFirst",
     [](RunnerFixture &f) {
         // The region first gets bytes other than FF, otherwise the check could not tell an erase
         // from memory that was blank already.
         f.device.poke(kNorId, kNorBase, {1, 2, 3, 4});
         return QList<DownloadCommand>{
             command(CmdEraseRegion, {{"memoryId", "0x10000"}, {"address", "0x80000000"}, {"length", "4096"}})};
     },
     [](RunnerFixture &f) {
         // The size query has to come before the erase, and the 16 MiB checked below is what the
         // runner keeps from the answer.
         EXPECT_EQ(f.hostTags(), (std::vector<uint8_t>{SimTag::QueryRte, SimTag::Erase}));
         EXPECT_EQ(f.device.peek(kNorId, kNorBase, 4), (SimBytes{0xFF, 0xFF, 0xFF, 0xFF}));
         EXPECT_EQ(f.runner->flashSizeMiB(), 16);
         EXPECT_EQ(f.logs(LogInfo),
                   QStringList{"Erase region success! memoryId: 0x00010000 address: 0x80000000 length: 4096"});
         ASSERT_EQ(f.spies->memories.size(), 1);
         EXPECT_EQ(f.spies->memories.at(0).at(0).value<uint32_t>(), kNorBase);
     }},
    {"EraseChip",
     [](RunnerFixture &) { return QList<DownloadCommand>{command(CmdEraseChip, {{"memoryId", "0x10000"}})}; },
     [](RunnerFixture &f) {
         // Erasing the whole chip asks for the memory size first too, just as a region erase does.
         EXPECT_EQ(f.hostTags(), (std::vector<uint8_t>{SimTag::QueryRte, SimTag::Erase}));
         EXPECT_EQ(f.logs(LogInfo), QStringList{"Erase chip success! memoryId: 0x00010000"});
     }},
    {"VerifyChecksumOfWords",
     [](RunnerFixture &f) {
         // The word 0x12345678 lies in memory with its lowest byte first, as 78 56 34 12, so these
         // four bytes match the word given in the command.
         f.device.poke(kIlmId, 0x20, {0x78, 0x56, 0x34, 0x12});
         return QList<DownloadCommand>{command(CmdVerifyChecksum, {{"memoryId", "0x0"}, {"address", "0x20"}, {"word", "12345678"}})};
     },
     [](RunnerFixture &f) {
         EXPECT_TRUE(f.logs(LogDebug).contains("Verify checksum success! memoryId: 0x00000000, address: 0x00000020"));
     }},
    {"VerifyChecksumOfWholeFile",
     [](RunnerFixture &f) {
         f.device.poke(kIlmId, 0, romcmdtest::toSim(kImage));
         // No length is given, so the checksum covers all 3000 bytes of the file.
         return QList<DownloadCommand>{command(
             CmdVerifyChecksum, {{"memoryId", "0x0"}, {"address", "0x0"}, {"imagePath", f.writeFile("v.bin", kImage)}})};
     },
     [](RunnerFixture &f) {
         EXPECT_TRUE(f.logs(LogDebug).contains("Verify checksum success! memoryId: 0x00000000, address: 0x00000000"));
     }},
    {"QueryRteByMemoryAsksRecordFour",
     [](RunnerFixture &) {
         return QList<DownloadCommand>{command(CmdQueryRte, {{"rteId", "2"}, {"memory", "0x20000"}})};
     },
     [](RunnerFixture &f) {
         ASSERT_EQ(f.device.hostUnits().size(), 1u);
         const SimBytes unit = f.device.hostUnits().at(0);
         // With a memory given, the unit asks for record 4 and not for the rteId 2 of the command:
         // 04 00 00 00 is the record and 00 00 02 00 the memory id 0x20000.
         EXPECT_EQ(toQt(unit).mid(4), QByteArray::fromHex("0400000000000200"));
     }},
    // Last: the firmware takes over after a load, and a reset restarts the device.
    {"LoadImage",
     [](RunnerFixture &f) {
         f.device.setLoadImageExpectedSize(uint32_t(kImage.size()));
         return QList<DownloadCommand>{command(CmdLoadImage, {{"imagePath", f.writeFile("fw.bin", kImage)}})};
     },
     [](RunnerFixture &f) {
         EXPECT_EQ(toQt(f.device.loadedImage()), kImage);
         EXPECT_TRUE(f.logs(LogDebug).contains(
             QStringLiteral("Load Image. DeviceId: %1 Progress: 3000 Total: 3000").arg(f.deviceId)));
     }},
    {"Reset",
     [](RunnerFixture &) { return QList<DownloadCommand>{command(CmdReset, {{"type", "2"}})}; },
     [](RunnerFixture &f) {
         // The counter is polled, so the check does not depend on the device having counted the
         // reset by the time runCmds() returns. The type is read only after that.
         EXPECT_TRUE(waitFor([&f] { return f.device.resetCount() == 1; }));
         EXPECT_EQ(f.device.lastResetType(), 2u);
     }},
};

TEST_P(RunnerCommands, EachCommandReachesTheDeviceAndReportsItsProgress)
{
    for (const CommandCase &c : kCommandCases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so what the spies and the wire log hold from the row before
        // must go first. Otherwise first() and the exact counts in the checks would see old
        // entries.
        f.spies->updates.clear();
        f.spies->logs.clear();
        f.spies->data.clear();
        f.spies->memories.clear();
        f.device.clearWireLog();
        // The list is built before the run because building it also fills the device memory and
        // writes the input files.
        const QList<DownloadCommand> list = c.build(f);

        EXPECT_TRUE(f.runner->runCmds(list)) << f.allLogs().join("\n").toStdString();
        EXPECT_TRUE(f.logs(LogError).isEmpty()) << f.logs(LogError).join("\n").toStdString();
        // An ASSERT that fails in a check leaves only that function: the checks below still run
        // and the loop goes on. An ASSERT in this body ends the whole test, with the remaining
        // rows not run.
        c.check(f);

        const QList<DownloadTaskInfo> updates = f.updates();
        ASSERT_GE(updates.size(), 2);
        EXPECT_EQ(updates.first().status, DeviceStatusRunCommand);
        EXPECT_EQ(updates.first().commandType, list.first().type);
        // The index counts from 1, so a list of one command reports 1 of 1.
        EXPECT_EQ(updates.first().commandIndex, 1);
        EXPECT_EQ(updates.first().commandCount, 1);
        EXPECT_EQ(updates.last().status, DeviceStatusFinish);
        // The finish record is 100 of 100 for every command, whatever number of bytes was moved.
        EXPECT_EQ(updates.last().progress, 100);
        EXPECT_EQ(updates.last().total, 100);
        EXPECT_EQ(updates.last().deviceType, GetParam() == ESimTransport::Uart ? DeviceUart : DeviceUsbHid);
    }
}

// Each transport becomes a test of its own with a new fixture, and transportName() gives the end
// of its name, Uart or UsbHid.
INSTANTIATE_TEST_SUITE_P(Transports, RunnerCommands, ::testing::Values(ESimTransport::Uart, ESimTransport::Hid),
                         transportName);

} // namespace
