// How RomCmd::RomCmd ends an operation that does not go through: device
// status words, NAK and Abort at each unit, a silent device, operations
// refused before anything is sent, a connection without a device.

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

#include <functional>

#include "logcapture.h"
#include "romcmd_link.h"
#include "romnumbers.h"

using namespace romcmdtest;
using Rom = RomCmd::RomCmd;

namespace {

// Adds shared data to the link fixture: a 1000-byte block for writes from memory and a 1500-byte
// file for the operations that take a path. The base SetUp() must run first, since the device and
// the connection used here come from it.
class RomCmdFailures : public RomCmdLinkTest
{
protected:
    void SetUp() override
    {
        RomCmdLinkTest::SetUp();
        // Sets bits 1 to 10. A later test uses 0x1FE, which lacks bits 9 and 10, to take
        // verify-checksum away.
        device.setRomSupportedCommands(0x7FE);
        // Generous for answers that come, however loaded the machine; tests
        // that expect a silent device shorten it.
        rom->setCustomTimeout(2000);
        data = patternBytes(1000);
        // At 1500 bytes the image needs more than one data packet, so a load or a write by file
        // has a unit 3 for the tests to refuse: the command, then two packets.
        image = dir.filePath("image.bin");
        QFile file(image);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(patternBytes(1500, 2));
    }

    int write1000() { return rom->writeMemory(kNorId, kNorBase, bytes(), uint32_t(data.size())); }
    // Points into data, so the pointer holds as long as data is not modified.
    const uint8_t *bytes() const { return reinterpret_cast<const uint8_t *>(data.constData()); }

    QTemporaryDir dir;
    QByteArray data;
    QString image;
};

// One operation as a test table sees it.
struct Operation {
    const char *name;
    RomCmd::ERomSupportCMDType tag;
    std::function<int(RomCmdFailures &)> run;
};

// Device status words, with the mapping each command gets.
struct StatusCase {
    // The same device word can give different results for different commands, so a case names the
    // operation along with the word.
    const char *operation;
    uint32_t deviceStatus;
    int expected;
};

// Runs on each transport and lets the tables name operations as text. runNamed() and tagOf() must
// know the same names, because a fault set for one tag has no effect on an operation with another.
class RomCmdStatusMapping : public RomCmdFailures
{
protected:
    int runNamed(const char *operation)
    {
        const QString name = QString::fromLatin1(operation);
        if (name == "write")
            return write1000();
        if (name == "query")
            return rom->queryRTE(0);
        if (name == "erase")
            return rom->eraseAll(kNorId, 0);
        if (name == "verify")
            return rom->verifyChecksum(kNorId, kNorBase, bytes(), 16);
        if (name == "load")
            return rom->loadImage(image);
        if (name == "configMemory")
            return rom->configMemory(kNorId, 0);
        if (name == "reset")
            return rom->reset(0);
        // ASSERT macros return void and cannot be used in a function that returns int, so an
        // unknown name is recorded as a failure and -1 is returned.
        ADD_FAILURE() << "unknown operation " << operation;
        return -1;
    }
    static RomCmd::ERomSupportCMDType tagOf(const char *operation)
    {
        const QString name = QString::fromLatin1(operation);
        if (name == "write")
            return RomCmd::TagWriteMemory;
        if (name == "query")
            return RomCmd::TagQueryRte;
        if (name == "erase")
            return RomCmd::TagErase;
        if (name == "verify")
            return RomCmd::TagVerifyChecksum;
        if (name == "load")
            return RomCmd::TagLoadImage;
        if (name == "configMemory")
            return RomCmd::TagConfigMemory;
        // Any other name ends up here, so a new operation needs its own branch above or its fault
        // would be set for reset.
        return RomCmd::TagReset;
    }
};

// Word 1001014 means disallowed, except for a query, where it counts as a failed execution. Words
// 1, 2, 3, 1001000 and 1002000 give the boot-mode result. The remaining ones, including the
// unknown 7, give a failed execution.
TEST_P(RomCmdStatusMapping, DeviceStatusWordsBecomeOperationResults)
{
    const StatusCase cases[] = {
        {"write", 1001014, RomCmd::PkgCommandDisallowed},
        {"write", 1, RomCmd::PkgCommandBootModeFailed},
        {"write", 1002000, RomCmd::PkgCommandBootModeFailed},
        {"write", 1001001, RomCmd::PkgCommandExecuteFailed},
        {"query", 1001014, RomCmd::PkgCommandExecuteFailed}, // the query-rte exception
        {"query", 3, RomCmd::PkgCommandBootModeFailed},
        {"query", 1001000, RomCmd::PkgCommandBootModeFailed},
        {"erase", 1001004, RomCmd::PkgCommandExecuteFailed},
        {"erase", 1001014, RomCmd::PkgCommandDisallowed},
        {"verify", 2, RomCmd::PkgCommandBootModeFailed},
        {"load", 1001014, RomCmd::PkgCommandDisallowed},
        {"configMemory", 1001006, RomCmd::PkgCommandExecuteFailed},
        {"reset", 7, RomCmd::PkgCommandExecuteFailed}, // unknown word
    };
    for (const StatusCase &c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.deviceStatus));
        SimFaults faults;
        // Keyed by the command's tag, so the response to just this command carries the word.
        faults.statusForTag[uint8_t(tagOf(c.operation))] = c.deviceStatus;
        setFaults(faults);
        // A new spy for each case, so the count of 1 below covers a single operation.
        QSignalSpy logs(rom.get(), &Rom::signalAddLogs);
        EXPECT_EQ(runNamed(c.operation), c.expected);
        // An ASSERT, because at(0) below needs an entry.
        ASSERT_EQ(logs.count(), 1);
        EXPECT_EQ(logs.at(0).at(0).toString(), QStringLiteral("ROM response failed! status: %1 message: %2")
                                                   .arg(c.deviceStatus)
                                                   .arg(Rom::getRespErrorMsg(int(c.deviceStatus))));
        EXPECT_EQ(logs.at(0).at(1).value<LogLevel>(), LogError);
        device.clearFaults();
    }
}

TEST_P(RomCmdStatusMapping, WriteDisallowedNamesTheLifeCycle)
{
    SimFaults faults;
    faults.statusForTag[RomCmd::TagWriteMemory] = 1001014;
    setFaults(faults);
    QSignalSpy logs(rom.get(), &Rom::signalAddLogs);
    LogCapture captured;
    // The number itself is checked here, since it also appears as "Status: 19" in the finish line
    // below.
    EXPECT_EQ(write1000(), 19);
    EXPECT_EQ(logs.at(0).at(0).toString(),
              "ROM response failed! status: 1001014 message: write memory is disallowed. Please check whether "
              "life cycle is secure nor write command is locked by ROM!");
    // The signal carries the bare message, while the Qt log holds the same text behind the device
    // id and a line break.
    EXPECT_TRUE(captured.critical().contains("Id: " + deviceId + "\r\n" + logs.at(0).at(0).toString()));
    EXPECT_TRUE(captured.info().contains(
        "Id: " + deviceId
        + "\r\nCmd 'Write Memory' finished! Status: 19 message: Command is disallowed by ROM, check whether life "
          "cycle is in secure mode!"));
}

// For a write, status 1 becomes the boot-mode result. Both kinds of read turn the same word into a
// failed execution instead.
TEST_P(RomCmdStatusMapping, ReadMemoryRefusalIsAlwaysCommandFailure)
{
    SimFaults faults;
    faults.statusForTag[RomCmd::TagReadMemory] = 1;
    setFaults(faults);
    LogCapture captured;
    EXPECT_EQ(rom->readMemory(kNorId, kNorBase, 16, false), RomCmd::PkgCommandExecuteFailed);
    EXPECT_TRUE(captured.critical().contains(
        "Id: " + deviceId + "\r\nCmd 'Read Memory' read package failed! resp status: 1 message: failure"));
    EXPECT_EQ(rom->readMemory2File(kNorId, kNorBase, 16, dir.filePath("out.bin")), RomCmd::PkgCommandExecuteFailed);
    // A refused read must not leave an empty file that could pass for a result.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.bin")));
}

// Acknowledges at each unit of each command.
struct AckCase {
    // Units are the host's, counted from 1: the command is unit 1 and data packets follow from 2.
    const char *operation;
    int unit;
    uint8_t code;
    int expected;
};

TEST_P(RomCmdStatusMapping, NakAndAbortAtEachUnit)
{
    // NAK ends the command without reading a response; after an Abort the
    // response explains (the device answers "failure", 1, mapped to 18);
    // read-memory ends at once with 2 when its command is aborted.
    const AckCase cases[] = {
        {"write", 1, SimAck::Nak, RomCmd::PkgNak},
        {"write", 2, SimAck::Nak, RomCmd::PkgNak},
        {"write", 1, SimAck::Abort, RomCmd::PkgCommandBootModeFailed},
        {"write", 2, SimAck::Abort, RomCmd::PkgCommandBootModeFailed},
        {"load", 1, SimAck::Nak, RomCmd::PkgNak},
        {"load", 3, SimAck::Nak, RomCmd::PkgNak},
        {"load", 2, SimAck::Abort, RomCmd::PkgCommandBootModeFailed},
        {"query", 1, SimAck::Nak, RomCmd::PkgNak},
        {"query", 1, SimAck::Abort, RomCmd::PkgCommandBootModeFailed},
        {"erase", 1, SimAck::Abort, RomCmd::PkgCommandBootModeFailed},
        {"verify", 1, SimAck::Nak, RomCmd::PkgNak},
        {"reset", 1, 0x55, RomCmd::PkgFailure},
    };
    for (const AckCase &c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " unit " + std::to_string(c.unit) + " code "
                     + std::to_string(c.code));
        SimFaults faults;
        faults.ackForUnit[c.unit] = c.code;
        setFaults(faults);
        // Emptied for each case, because the number of host units is compared with the unit that
        // was refused.
        device.clearWireLog();
        EXPECT_EQ(runNamed(c.operation), c.expected);
        // Nothing is sent after the unit that was not accepted.
        EXPECT_EQ(int(device.hostUnits().size()), c.unit);
        device.clearFaults();
    }
}

// Since the response claims success, the result can come from nothing but the Abort. The cases
// refuse the command itself as well as data packets, such as the second packet of the 1500-byte
// file at unit 3.
TEST_P(RomCmdStatusMapping, AbortIsNeverASuccessWhateverTheResponseSays)
{
    // The device gives the command up and then answers status 0: the
    // response is read (the device could have explained) and the command
    // still fails with the Abort.
    RomCmd::SerialInfParam speed;
    speed.words = 3;
    speed.periphMask = 0x10; // not the UART: the line keeps its speed
    speed.speed = 115200;
    const struct {
        const char *name;
        int unit;
        std::function<int()> run;
        const char *finishLine; // nullptr: the operation writes none
    } cases[] = {
        {"config-rte", 1, [&] { return rom->configRTE(&speed, 12); }, "Cmd 'Config RTE' finished! Status: 2"},
        {"config-memory", 1, [&] { return rom->configMemory(kNorId, 0); }, "Cmd 'Config Memory' finished! Status: 2"},
        {"write, command", 1, [&] { return write1000(); }, "Cmd 'Write Memory' finished! Status: 2"},
        {"write, data packet", 2, [&] { return write1000(); }, "Cmd 'Write Memory' finished! Status: 2"},
        {"write by file, data packet", 3, [&] { return rom->writeMemoryByFile(kNorId, kNorBase, image); },
         "Cmd 'Write Memory' finished! Status: 2"},
        {"load, data packet", 2, [&] { return rom->loadImage(image); }, "Cmd 'Load Image' finished! Status: 2"},
        {"erase region", 1, [&] { return rom->eraseMemory(kNorId, kNorBase, 4096, 0); },
         "Cmd 'Erase Memory' finished! Status: 2"},
        {"erase all", 1, [&] { return rom->eraseAll(kNorId, 0); }, "Cmd 'Erase Memory' finished! Status: 2"},
        {"reset", 1, [&] { return rom->reset(0); }, "Cmd 'Reset' finished! Status: 2"},
        {"verify", 1, [&] { return rom->verifyChecksum(kNorId, kNorBase, bytes(), 16); },
         "Cmd 'Verify Checksum' finished! Status: 2"},
        {"query", 1, [&] { return rom->queryRTE(0); }, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SimFaults faults;
        faults.ackForUnit[c.unit] = SimAck::Abort;
        faults.abortStatus = 0;
        setFaults(faults);
        device.clearWireLog();
        // An aborted query must not announce a record, even though a response was read.
        QSignalSpy records(rom.get(), &Rom::signalRTEQueried);
        LogCapture captured;
        EXPECT_EQ(c.run(), RomCmd::PkgAbort);
        EXPECT_EQ(records.count(), 0);
        EXPECT_EQ(int(device.hostUnits().size()), c.unit);
        // Exactly one critical line is expected, so the Abort may be neither dropped nor reported
        // twice.
        EXPECT_EQ(captured.critical().filter("ROM aborted the command! response status: 0").size(), 1);
        if (c.finishLine) {
            EXPECT_EQ(captured.info().filter(QString::fromLatin1(c.finishLine) + " message: Abort").size(), 1)
                << captured.info().join('\n').toStdString();
        }
        device.clearFaults();
    }
    // The reset was among the aborted commands, so the device must not have carried one out.
    EXPECT_EQ(device.resetCount(), 0);
    // The connection goes on normally afterwards.
    EXPECT_EQ(rom->queryRTE(0), 0);
}

// Reads treat the two codes the other way round from the other commands: an Abort ends them
// without the response, a NAK does not end them.
TEST_P(RomCmdStatusMapping, ReadCommandAbortEndsAtOnceNakWaitsForTheResponse)
{
    SimFaults faults;
    faults.ackForUnit[1] = SimAck::Abort;
    setFaults(faults);
    EXPECT_EQ(rom->readMemory(kNorId, kNorBase, 64, false), RomCmd::PkgAbort);
    // Cleared and set again, so that the Abort for unit 1 applies to the next command.
    device.clearFaults();
    setFaults(faults);
    EXPECT_EQ(rom->readMemory2File(kNorId, kNorBase, 64, dir.filePath("r.bin")), RomCmd::PkgAbort);

    // A NAK of the command goes on to the response, which never comes.
    device.clearFaults();
    faults.ackForUnit[1] = SimAck::Nak;
    setFaults(faults);
    // The response never comes, so the wait is cut from 2000 to 250 ms to end the test soon.
    rom->setCustomTimeout(250);
    EXPECT_EQ(rom->readMemory(kNorId, kNorBase, 64, false), RomCmd::PkgTimeOut);
}

TEST_P(RomCmdStatusMapping, CorruptedDataPacketEndsTheRead)
{
    if (!isUart())
        GTEST_SKIP() << "USB-HID units carry no checksum";
    SimFaults faults;
    faults.frame[2].corruptCrc = true; // the first data packet, after the response
    setFaults(faults);
    // Counts the pieces handed out. It has to stay 0, because bytes from a packet with a wrong
    // checksum must not reach a listener.
    int pieces = 0;
    QObject::connect(rom.get(), &Rom::signalMemoryReadProgress, rom.get(),
                     [&pieces](uint32_t, uint32_t, uint8_t *, int, int, int, bool) { ++pieces; });
    EXPECT_EQ(rom->readMemory(kNorId, kNorBase, 2000, false), RomCmd::PkgNak);
    EXPECT_EQ(pieces, 0);
}

TEST_P(RomCmdStatusMapping, CorruptedDeviceFrameIsAnsweredWithNak)
{
    if (!isUart())
        GTEST_SKIP() << "USB-HID units carry no checksum";
    SimFaults faults;
    faults.frame[1].corruptCrc = true;
    setFaults(faults);
    EXPECT_EQ(rom->queryRTE(0), RomCmd::PkgNak);
    // The host's NAK can arrive at the simulated device after queryRTE() has returned, so the test
    // waits for it. An ASSERT is used because back() on an empty list is undefined.
    ASSERT_TRUE(waitFor([this] { return !device.hostAckCodes().empty(); }));
    EXPECT_EQ(device.hostAckCodes().back(), SimAck::Nak);
}

// Covers two silences: a device that does not even acknowledge, and one that acknowledges but
// answers too late. The transports differ in the first and agree on the time-out in the second.
TEST_P(RomCmdStatusMapping, SilentDeviceEndsWithinTheTimeOut)
{
    rom->setCustomTimeout(250);
    SimFaults faults;
    faults.silent = true;
    setFaults(faults);
    // The acknowledge never comes: the UART reports the missing acknowledge
    // byte, USB-HID the time-out.
    const int noAck = isUart() ? RomCmd::PkgReadAckStartFailed : RomCmd::PkgTimeOut;
    EXPECT_EQ(rom->queryRTE(0), noAck);
    EXPECT_EQ(write1000(), noAck);
    EXPECT_EQ(rom->loadImage(image), noAck);

    // A response that comes too late.
    device.clearFaults();
    faults = SimFaults();
    // Three times the 250 ms time-out, which leaves a margin on a slow machine.
    faults.responseDelayForTag[RomCmd::TagReset] = 750;
    setFaults(faults);
    EXPECT_EQ(rom->reset(0), RomCmd::PkgTimeOut);
}

// A length of 5 is refused with a warning and nothing is sent. A length of 8 covers words 0 and 1:
// the untouched word reads as zeros, and 0x12345678 follows with its low byte first as 78 56 34
// 12.
TEST_P(RomCmdStatusMapping, OtpReadsWholeWordsOnly)
{
    LogCapture captured;
    device.clearWireLog();
    EXPECT_EQ(rom->readMemory(kOtpId, 0, 5, false), RomCmd::PkgFailure);
    EXPECT_TRUE(device.hostUnits().empty());
    EXPECT_TRUE(captured.warning().contains("OTP only supports quering by multiple of four bytes."));
    device.setOtpWord(1, 0x12345678);
    // Collects the pieces in order of arrival, so the check does not depend on how the read is
    // split up.
    QByteArray read;
    QObject::connect(rom.get(), &Rom::signalMemoryReadProgress, rom.get(),
                     [&read](uint32_t, uint32_t, uint8_t *value, int length, int, int, bool) {
                         read.append(reinterpret_cast<const char *>(value), length);
                     });
    EXPECT_EQ(rom->readMemory(kOtpId, 0, 8, true), 0);
    EXPECT_EQ(read.toHex(), QByteArray("0000000078563412"));
}

// An empty block in memory gives PkgFailure. A file that is empty or missing gives
// PkgOpenDeviceFailed, the same code as for a device that does not open.
TEST_P(RomCmdStatusMapping, EmptyTransfersAreRefusedBeforeSending)
{
    QFile empty(dir.filePath("empty.bin"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    device.clearWireLog();
    EXPECT_EQ(rom->writeMemory(kNorId, kNorBase, bytes(), 0), RomCmd::PkgFailure);
    EXPECT_EQ(rom->writeMemoryByFile(kNorId, kNorBase, empty.fileName()), RomCmd::PkgOpenDeviceFailed);
    EXPECT_EQ(rom->loadImage(empty.fileName()), RomCmd::PkgOpenDeviceFailed);
    EXPECT_EQ(rom->writeMemoryByFile(kNorId, kNorBase, dir.filePath("missing.bin")), RomCmd::PkgOpenDeviceFailed);
    EXPECT_EQ(rom->loadImage(dir.filePath("missing.bin")), RomCmd::PkgOpenDeviceFailed);
    EXPECT_EQ(rom->verifyChecksumByFile(kNorId, kNorBase, dir.filePath("missing.bin")),
              RomCmd::PkgOpenDeviceFailed);
    // Checked after all the calls, so a unit sent by any of them would show.
    EXPECT_TRUE(device.hostUnits().empty());
}

TEST_P(RomCmdStatusMapping, EraseRaisesTheTimeOutForItselfOnly)
{
    // No custom time-out: a fresh connection at the transport default.
    reconnect();
    ASSERT_EQ(rom->transportTimeout(), 10000u);

    LogCapture captured;
    // The 60000 ms are above the default of 10000, so the wait is raised for this erase, logged,
    // and back at 10000 afterwards.
    EXPECT_EQ(rom->eraseAll(kNorId, 60000), 0);
    EXPECT_TRUE(captured.info().contains("set erase time out: 60000ms"));
    EXPECT_EQ(rom->transportTimeout(), 10000u);

    // A shorter erase time-out leaves the transport alone.
    EXPECT_EQ(rom->eraseMemory(kNorId, kNorBase, 4096, 5000), 0);
    // Still the single line of the first erase: 5000 is below 10000, so nothing was raised and
    // nothing was logged.
    EXPECT_EQ(captured.info().filter("set erase time out: ").size(), 1);

    // Time-outs beyond what 32 bits of milliseconds hold wait as long as
    // they can instead of wrapping round to a short wait.
    EXPECT_EQ(rom->eraseAll(kNorId, 5000000000UL), 0);
    EXPECT_TRUE(captured.info().contains("set erase time out: 5000000000ms"));
    EXPECT_EQ(rom->transportTimeout(), 10000u);
}

// The 60000 ms asked for would outlast the 700 ms response. The time-out result therefore shows
// that the custom 300 ms stayed in force, and no line about raising it may appear.
TEST_P(RomCmdStatusMapping, CustomTimeOutIsKeptByErases)
{
    rom->setCustomTimeout(300);
    LogCapture captured;
    SimFaults faults;
    faults.responseDelayForTag[RomCmd::TagErase] = 700;
    setFaults(faults);
    // 300 ms custom time-out against a 700 ms erase.
    EXPECT_EQ(rom->eraseAll(kNorId, 60000), RomCmd::PkgTimeOut);
    EXPECT_TRUE(captured.info().filter("set erase time out: ").isEmpty());
    EXPECT_EQ(rom->transportTimeout(), 300u);

    rom->setCustomTimeout(0); // ignored
    EXPECT_EQ(rom->transportTimeout(), 300u);
}

// A command absent from the device's set ends with the same result as status words 1 to 3 of the
// device.
TEST_P(RomCmdStatusMapping, UnsupportedCommandPointsAtTheBootMode)
{
    device.setRomSupportedCommands(0x1FE); // no verify-checksum
    EXPECT_EQ(rom->verifyChecksum(kNorId, kNorBase, bytes(), 16), RomCmd::PkgCommandBootModeFailed);
}

// Each test of the suite runs once over the serial line and once over USB-HID; tests that need a
// checksum skip the second.
INSTANTIATE_TEST_SUITE_P(Transports, RomCmdStatusMapping,
                         ::testing::Values(ESimTransport::Uart, ESimTransport::Hid), transportName);

// ---- connections without a device ---------------------------------------

class RomCmdWithoutDevice : public ::testing::Test
{
protected:
    // Calls the operations one after another on a connection without a device and expects the same
    // code from each, whatever its arguments.
    static void expectEveryOperationFails(Rom &rom, int expected)
    {
        const uint8_t digest[32] = {};
        RomCmd::SerialInfParam param;
        EXPECT_EQ(rom.queryRTE(0), expected);
        EXPECT_EQ(rom.configRTE(&param, 12), expected);
        EXPECT_EQ(rom.configMemory(kNorId, 0), expected);
        EXPECT_EQ(rom.readMemory(kNorId, 0, 4, false), expected);
        EXPECT_EQ(rom.readMemory2File(kNorId, 0, 4, "/nonexistent/out.bin"), expected);
        EXPECT_EQ(rom.writeMemory(kNorId, 0, digest, 4), expected);
        EXPECT_EQ(rom.writeMemoryByFile(kNorId, 0, "/nonexistent/in.bin"), expected);
        EXPECT_EQ(rom.eraseMemory(kNorId, 0, 4, 0), expected);
        EXPECT_EQ(rom.eraseAll(kNorId, 0), expected);
        EXPECT_EQ(rom.reset(0), expected);
        // The two overloads differ in the order of their arguments: this one takes a length and a
        // digest, the next one data and its length.
        EXPECT_EQ(rom.verifyChecksum(kNorId, 0, 4, digest), expected);
        EXPECT_EQ(rom.verifyChecksum(kNorId, 0, digest, 4), expected);
        EXPECT_EQ(rom.verifyChecksumByFile(kNorId, 0, "/nonexistent/in.bin"), expected);
        EXPECT_EQ(rom.loadImage("/nonexistent/in.bin"), expected);
    }
};

// Without a device there is no id either, so the log line has nothing after "Id: ".
TEST_F(RomCmdWithoutDevice, UnknownDeviceTypeHasNoTransport)
{
    // The type error is logged by the constructor below, so the capture must come first.
    LogCapture captured;
    Rom rom(QVariant(), DeviceNone);
    EXPECT_TRUE(captured.critical().contains("Id: \r\nRom command device type error! Type: 0"));
    expectEveryOperationFails(rom, RomCmd::PkgOpenDeviceFailed);
}

// File paths go into the start lines as they are, whatever "%" they hold.
TEST_F(RomCmdWithoutDevice, StartLinesShowFilePathsAsGiven)
{
    // "%1" and "%4" look like places for QString::arg(). If the path were filled in before a later
    // arg() call, that call would replace them and garble the line.
    const QString path = QStringLiteral("/nonexistent/fw%1%3A%4.bin");
    struct Case {
        const char *name;
        std::function<int(Rom &)> run;
        QString line;
    } cases[] = {
        {"write by file", [&](Rom &r) { return r.writeMemoryByFile(kNorId, 0x10, path); },
         "Write memory by file id: 0x00010000 address: 0x00000010 file: " + path + " file length: 0"},
        {"verify by file", [&](Rom &r) { return r.verifyChecksumByFile(kNorId, 0x10, path, 600); },
         "Verify checksum by file id: 0x00010000 address: 0x00000010 file: " + path + " file length: 600"},
        {"read to file", [&](Rom &r) { return r.readMemory2File(kNorId, 0x10, 8, path); },
         "Read memory to file id: 0x00010000 address: 0x00000010 length: 8 filePath: " + path},
        {"load image", [&](Rom &r) { return r.loadImage(path); }, "Load image filePath: " + path},
    };
    Rom rom(QVariant(), DeviceNone);
    for (const Case &c : cases) {
        // A fresh capture for each case, compared as a whole: the start line must be the one info
        // line, with no finish line after it.
        LogCapture captured;
        EXPECT_EQ(c.run(rom), RomCmd::PkgOpenDeviceFailed) << c.name;
        EXPECT_EQ(captured.info(), QStringList{c.line}) << c.name;
    }
}

// The connection keeps its device id, the path, even though the open failed, so its log lines can
// still name the device.
TEST_F(RomCmdWithoutDevice, DeviceThatDoesNotOpenFailsEveryOperation)
{
    LogCapture captured;
    UsbInfo usb;
    usb.devicePath = "/dev/hidraw-romcmd-absent";
    usb.vendorId = 0x5A17;
    usb.productId = 7;
    Rom rom(QVariant::fromValue(usb), DeviceUsbHid);
    EXPECT_EQ(rom.deviceId(), usb.devicePath);
    EXPECT_TRUE(captured.critical().contains(
        "Usb device open failed! vid: 23063 pid: 7 devicePath: /dev/hidraw-romcmd-absent"));
    EXPECT_TRUE(captured.critical().contains("Please ensure this tool have right permissions to open device!"));
    expectEveryOperationFails(rom, RomCmd::PkgOpenDeviceFailed);
}

// A QPointer turns null when its object is destroyed, which shows that the wrapper deletes the
// RomCmd at the end of its scope.
TEST_F(RomCmdWithoutDevice, RaiiOwnsTheConnection)
{
    QPointer<Rom> watched;
    {
        RomCmd::RomCmdRaii raii(QVariant(), DeviceNone);
        ASSERT_NE(raii.getRomCmd(), nullptr);
        watched = raii.getRomCmd();
    }
    EXPECT_TRUE(watched.isNull());
}

// The two tables differ for a code they do not know: a response status gets a fallback text, a
// package status an empty string.
TEST(RomCmdMessages, TablesAndFallbacks)
{
    EXPECT_EQ(Rom::getRespErrorMsg(1001013), "checksum mismatch");
    EXPECT_EQ(Rom::getRespErrorMsg(3), "unknown error message");
    EXPECT_EQ(Rom::getPackageStatusMsg(RomCmd::PkgTimeOut), "TimeOut");
    EXPECT_EQ(Rom::getPackageStatusMsg(RomCmd::EPackageStatus(20)), "");
}

} // namespace

namespace {

// The size is the unit count shifted left by unitSizeLog2: 0x800000 units at 9 give 4 GiB. The
// erase time-out is 10000 ms for each whole MiB, so 16 MiB give 160000 and half a MiB gives 0. It
// stops at 4095 MiB, or 40950000 ms. Four units at 63 would need 66 bits, and a shift by 200 is
// undefined in C++, so both must saturate before shifting.
TEST(RomCmdMemorySize, LargeMemoriesKeepTheirSizeAndEraseTimeOut)
{
    const struct {
        uint8_t unitSizeLog2;
        uint32_t units;
        uint64_t bytes;
        unsigned int eraseTimeoutMs;
    } cases[] = {
        {0, 16u << 20, 16ull << 20, 160000},            // 16 MiB NOR in bytes
        {0, 0x80000, 0x80000, 0},                       // half a MiB: no erase time-out of its own
        {0, 0xFFF00000, 0xFFF00000, 40950000},          // 4095 MiB: the longest erase time-out
        {0, 0xFFFFFFFF, 0xFFFFFFFF, 40950000},          // the largest 32-bit byte count
        // Larger memories keep their size; their erase waits the longest
        // time-out, never more.
        {9, 0x800000, 4ull << 30, 40950000},            // 4 GiB eMMC in 512-byte blocks
        {9, 0x1000000, 8ull << 30, 40950000},           // 8 GiB
        {12, 0xFFFFFFFF, 0xFFFFFFFFull << 12, 40950000}, // largest count of 4 KiB units
        {2, 0, 0, 0},
        {63, 4, UINT64_MAX, 40950000},                  // saturates, never wraps
        {200, 1, UINT64_MAX, 40950000},
    };
    for (const auto &c : cases) {
        RomCmd::MemoryAttribute attribute;
        attribute.unitSizeLog2 = c.unitSizeLog2;
        attribute.memorySize = c.units;
        const RomCmd::MemoryExtent extent = RomCmd::memoryExtent(attribute);
        EXPECT_EQ(extent.sizeBytes, c.bytes) << int(c.unitSizeLog2) << " " << c.units;
        // Whole MiB, rounded down: 0x80000 bytes give 0.
        EXPECT_EQ(extent.sizeMiB, c.bytes >> 20);
        EXPECT_EQ(extent.eraseTimeoutMs, c.eraseTimeoutMs) << int(c.unitSizeLog2) << " " << c.units;
    }
}

// Words are read as hexadecimal with or without "0x", and each becomes four bytes, low byte first:
// 0x203 gives 03 02 00 00. "100000000" is 2 to the power of 32, one more than a word can hold, so
// it counts as no number.
TEST(RomCmdInlineWords, WordsBecomeLittleEndianBytes)
{
    const struct {
        const char *text;
        int maxWords;
        RomCmd::EInlineWords result;
        // The expected bytes contain zeros, so they are built with an explicit length; without it
        // QByteArray would stop at the first zero.
        QByteArray bytes;
        QString badWord;
    } cases[] = {
        {"1,0x203", 100, RomCmd::EInlineWords::Ok, QByteArray("\x01\0\0\0\x03\x02\0\0", 8), {}},
        {"ffffffff", 1, RomCmd::EInlineWords::Ok, QByteArray(4, '\xff'), {}},
        {"1,2,3", 2, RomCmd::EInlineWords::TooMany, {}, {}},
        {"1,,2", 100, RomCmd::EInlineWords::NotANumber, {}, ""},
        {"1,zz", 100, RomCmd::EInlineWords::NotANumber, {}, "zz"},
        {"100000000", 100, RomCmd::EInlineWords::NotANumber, {}, "100000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QByteArray bytes;
        // A value no case expects. For "1,,2" the bad word is the empty string, and this start
        // value shows that it was really written.
        QString badWord = QStringLiteral("unset");
        EXPECT_EQ(RomCmd::parseInlineWords(QString::fromLatin1(c.text), c.maxWords, bytes, &badWord), c.result);
        // The bytes are compared on success alone and the bad word just for NotANumber; what the
        // outputs hold after other results is left open.
        if (c.result == RomCmd::EInlineWords::Ok) {
            EXPECT_EQ(bytes, c.bytes);
        }
        if (c.result == RomCmd::EInlineWords::NotANumber) {
            EXPECT_EQ(badWord, c.badWord);
        }
    }
}

} // namespace
