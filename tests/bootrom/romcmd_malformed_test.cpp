// Device answers that break the protocol, played by a scripted transport:
// RomCmd::RomCmd must fail them cleanly, never copy past a buffer and never
// take a value from bytes an earlier unit left behind.

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>

#include "deviceio.h"
#include "logcapture.h"
#include "romcmd.h"
#include "romprotocol.h"

namespace {

using Rom = RomCmd::RomCmd;

// Accepts every unit the host sends and hands out the scripted device
// payloads in order; with nothing left it times out.
class ScriptedIO : public RomCmd::DeviceIO
{
public:
    // Each unit is kept as a deep copy, because the caller's buffer is only lent for the call.
    // Every write succeeds, so a test can only fail on the scripted answers or on checks made
    // before sending.
    RomCmd::EPackageStatus writePackage(const unsigned char *payload, unsigned short length) override
    {
        sent.push_back(QByteArray(reinterpret_cast<const char *>(payload), length));
        return status = RomCmd::PkgOk;
    }
    // On entry `length` is the room in `buffer`; on success it becomes the number of bytes copied.
    // A reply that does not fit is taken off the queue but not copied, and `length` keeps its
    // value. Bytes of `buffer` past the reply are left alone, which is what lets the tests detect
    // reads of stale content.
    RomCmd::EPackageStatus readPackage(unsigned char *buffer, unsigned short &length) override
    {
        if (replies.empty())
            return status = RomCmd::PkgTimeOut;
        const QByteArray reply = replies.front();
        replies.pop_front();
        if (reply.size() > length)
            return status = RomCmd::PkgReadPayloadBufferFailed;
        std::memcpy(buffer, reply.constData(), size_t(reply.size()));
        length = static_cast<unsigned short>(reply.size());
        return status = RomCmd::PkgOk;
    }
    RomCmd::EPackageStatus waitAck() override { return status = RomCmd::PkgOk; }
    RomCmd::EPackageStatus sendResponse(unsigned char) override { return status = RomCmd::PkgOk; }

    std::deque<QByteArray> replies;
    std::vector<QByteArray> sent;
};

QByteArray response(RomCmd::ERomSupportCMDType tag, uint32_t status, const QByteArray &values = QByteArray())
{
    return RomCmd::buildResponsePacket(tag, status, values);
}

// Wraps the bytes as one device-to-host data packet of a memory read, to be queued behind the
// response that opens the transfer.
QByteArray dataPacket(const QByteArray &data)
{
    return RomCmd::buildDataPacket(RomCmd::TagReadMemory, reinterpret_cast<const unsigned char *>(data.constData()),
                                   data.size());
}

class RomCmdMalformed : public ::testing::Test
{
protected:
    RomCmdMalformed()
    {
        // The raw pointer is taken before the move, since `rom` owns the transport afterwards. The
        // id "scripted" is what the log checks below look for.
        auto transport = std::make_unique<ScriptedIO>();
        io = transport.get();
        rom = std::make_unique<Rom>(std::move(transport), QStringLiteral("scripted"), DeviceUart);
    }

    // Fills the connection's receive buffer with a complete, valid record
    // first, so a later short answer would show stale bytes if it used them.
    void leaveStaleRecordBehind()
    {
        RomCmd::RomParamInfo param;
        param.romVersion = 0x56010203;
        param.features = 0xFFFFFFFF;
        io->replies.push_back(response(RomCmd::TagQueryRte, 0, RomCmd::encodeRteRecord(param)));
        // A failed ASSERT only returns from this helper; the calling test still carries on.
        ASSERT_EQ(rom->queryRTE(0), 0);
    }

    // Not owned: it points into the transport held by `rom` and is valid only as long as that
    // connection lives.
    ScriptedIO *io = nullptr;
    std::unique_ptr<Rom> rom;
    QTemporaryDir dir;
};

// The receive buffer still holds a response with status 0, so a status read from leftover bytes
// would make this reset look successful.
TEST_F(RomCmdMalformed, ResponseWithoutStatusWordFails)
{
    leaveStaleRecordBehind();
    QSignalSpy logs(rom.get(), &Rom::signalAddLogs);
    // Three bytes, less than even the four-byte header that starts a unit, so there is no status
    // to interpret.
    io->replies.push_back(QByteArray::fromHex("080000"));
    EXPECT_EQ(rom->reset(0), RomCmd::PkgReadPayloadBufferFailed);
    // No status arrived from the device, so no "ROM response failed" line may be emitted for one.
    EXPECT_EQ(logs.count(), 0);
}

TEST_F(RomCmdMalformed, RecordCutShortGivesNoValue)
{
    leaveStaleRecordBehind();
    QSignalSpy queried(rom.get(), &Rom::signalRTEQueried);
    // Success, but only 8 of the 16 bytes of the record.
    io->replies.push_back(response(RomCmd::TagQueryRte, 0, QByteArray(8, '\x11')));
    EXPECT_EQ(rom->queryRTE(0), RomCmd::PkgReadPayloadBufferFailed);
    // Status 0 and no value at all: even a record consisting of one word, as id 5 is, must not be
    // filled from the previous answer.
    io->replies.push_back(response(RomCmd::TagQueryRte, 0));
    EXPECT_EQ(rom->queryRTE(5), RomCmd::PkgReadPayloadBufferFailed);
    EXPECT_EQ(queried.count(), 0);
}

TEST_F(RomCmdMalformed, UnknownRecordIdGivesNoValue)
{
    LogCapture captured;
    QSignalSpy queried(rom.get(), &Rom::signalRTEQueried);
    // 32 zero bytes, twice the size of the 16-byte record 0, so the refusal comes from the id and
    // not from a lack of data.
    io->replies.push_back(response(RomCmd::TagQueryRte, 0, QByteArray(32, '\0')));
    EXPECT_EQ(rom->queryRTE(6), RomCmd::PkgFailure);
    EXPECT_EQ(queried.count(), 0);
    // The status and message are those of the device, which did succeed; the failure is decided on
    // the host, hence PkgFailure and not PkgCommandExecuteFailed.
    EXPECT_TRUE(captured.critical().contains("QueryRTE failed. rteId: 6 arg: 0x00000000 status: 0 message: success"));
}

// A well-formed response with a nonzero status is a refused command, a different result from the
// malformed answers above, and it is logged exactly once with the status in decimal.
TEST_F(RomCmdMalformed, QueryWriteDisallowedIsCommandFailure)
{
    io->replies.push_back(response(RomCmd::TagQueryRte, 1001014));
    LogCapture captured;
    EXPECT_EQ(rom->queryRTE(0), RomCmd::PkgCommandExecuteFailed);
    EXPECT_TRUE(captured.critical().filter("id: scripted\r\nROM response failed! status: 1001014").size() == 1);
}

TEST_F(RomCmdMalformed, ReadDataBeyondTheRequestIsRefused)
{
    struct Case {
        const char *name;
        QList<QByteArray> packets;
        int handedOut; // bytes handed out before the failure
    };
    // Every case asks for 12 bytes. In the second, the first 8 are fine but 8 more would make 16,
    // and the expected 0 shows that the good 8 are not handed out on their own. The third ends in
    // a bare four-byte header, which brings the transfer no further; the fourth has only two
    // bytes.
    const Case cases[] = {
        {"one packet too long", {dataPacket(QByteArray(20, 'a'))}, 0},
        {"second packet too long", {dataPacket(QByteArray(8, 'a')), dataPacket(QByteArray(8, 'b'))}, 0},
        {"packet without data", {dataPacket(QByteArray(4, 'a')), QByteArray::fromHex("05000100")}, 0},
        {"packet shorter than its header", {QByteArray::fromHex("0500")}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Replies are played strictly in order, so anything left from the case before would shift
        // this one.
        io->replies.clear();
        io->replies.push_back(response(RomCmd::TagReadMemory, 0));
        for (const QByteArray &packet : c.packets)
            io->replies.push_back(packet);
        int handedOut = 0;
        QMetaObject::Connection connection = QObject::connect(
            rom.get(), &Rom::signalMemoryReadProgress, rom.get(),
            [&handedOut](uint32_t, uint32_t, uint8_t *, int length, int, int, bool) { handedOut += length; });
        EXPECT_EQ(rom->readMemory(0, 0, 12, false), RomCmd::PkgReadPayloadBufferFailed);
        EXPECT_EQ(handedOut, c.handedOut);
        // The lambda refers to `handedOut`, which ends with this iteration while `rom` lives on.
        // Without the disconnect, the file read and the next case would write to a dead variable.
        QObject::disconnect(connection);

        // The same answers for a read into a file: it fails and leaves no file.
        io->replies.clear();
        io->replies.push_back(response(RomCmd::TagReadMemory, 0));
        for (const QByteArray &packet : c.packets)
            io->replies.push_back(packet);
        const QString path = dir.filePath("out.bin");
        EXPECT_EQ(rom->readMemory2File(0, 0, 12, path), RomCmd::PkgReadPayloadBufferFailed);
        EXPECT_FALSE(QFile::exists(path));
    }
}

// The record goes out as 12 bytes, so a claimed length of 100 would read past `param`, and a null
// record has nothing to read. Both are turned down before a single unit is sent.
TEST_F(RomCmdMalformed, ConfigRteNeverReadsPastTheRecord)
{
    RomCmd::SerialInfParam param;
    param.words = 3;
    param.periphMask = 1;
    param.speed = 921600;
    EXPECT_EQ(rom->configRTE(&param, 100), RomCmd::PkgFailure);
    EXPECT_EQ(rom->configRTE(nullptr, 12), RomCmd::PkgFailure);
    EXPECT_TRUE(io->sent.empty());
}

// Nothing creates the folder "missing/dir", so opening the file fails. No data packet is scripted
// either: going on to read would end in a timeout, not in the open failure expected here.
TEST_F(RomCmdMalformed, ReadToAFileThatCannotBeWritten)
{
    io->replies.push_back(response(RomCmd::TagReadMemory, 0));
    LogCapture captured;
    EXPECT_EQ(rom->readMemory2File(0, 0, 12, dir.filePath("missing/dir/out.bin")), RomCmd::PkgOpenDeviceFailed);
    EXPECT_TRUE(captured.critical().contains("Id: scripted\r\nCmd 'Read Memory to File' open file failed!"));
}

} // namespace
