// The UART transport against the simulated device on a pseudo terminal:
// what the device receives byte for byte, how units of a long write are
// split, and how the host handles damaged units and refusals.

#ifdef KVN_HAVE_SIMDEVICE

#include "logcapture.h"
#include "romprotocol.h"
#include "serialio.h"

#include "simdevice.h"
#include "simptyserver.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <QVariant>

#include <memory>

using namespace RomCmd;

namespace {

// Makes a deep copy, so the result stays valid after the simulated device changes or drops its own
// vector, and it can be compared and hex-dumped like host-side data.
QByteArray toBytes(const SimBytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

// The pointer is borrowed from the array and is good only while the array lives unchanged. A
// temporary passed in a call lasts until that call's full expression ends, which is enough for one
// send.
const unsigned char *u8(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

class SimUartTest : public ::testing::Test
{
protected:
    // The server starts before the port record is filled, since the record needs the path of the
    // slave end. A failed ASSERT leaves SetUp early, and the test body is then not run.
    void SetUp() override
    {
        device.setRomVersion("V1.2.3");
        ASSERT_TRUE(server.start()) << server.errorString();
        SerialPortInfo port;
        port.portName = server.slavePath();
        io = std::make_unique<SerialIO>(QVariant::fromValue(port));
        ASSERT_TRUE(io->isOpen());
        io->setTimeout(2000);
    }

    // The size is narrowed to 16 bits, so a payload has to stay below 65536 bytes.
    EPackageStatus send(const QByteArray &payload)
    {
        return io->writePackage(u8(payload), static_cast<unsigned short>(payload.size()));
    }

    // The length goes in as the capacity of the buffer and comes back as the number of bytes
    // received. After a failure the payload is emptied, so a caller can't mistake old content for
    // a response.
    EPackageStatus receive(QByteArray &payload)
    {
        unsigned char buffer[kReceiveBufferSize];
        unsigned short length = sizeof buffer;
        const EPackageStatus status = io->readPackage(buffer, length);
        payload = status == PkgOk ? QByteArray(reinterpret_cast<char *>(buffer), length) : QByteArray();
        return status;
    }

    // The host's acknowledges of device units as the device received them,
    // waiting until `expected` arrived (the device runs on its own thread).
    QByteArray hostAcks(int expected) const
    {
        QByteArray codes;
        // At most 200 looks 5 ms apart, about one second. The list is rebuilt on each look because
        // the device returns its full list each time. With 0 expected, the first look ends the
        // loop without a wait.
        for (int i = 0; i < 200; ++i) {
            codes.clear();
            for (uint8_t code : device.hostAckCodes())
                codes.append(char(code));
            if (codes.size() >= expected)
                break;
            QThread::msleep(5);
        }
        return codes;
    }

    // Destruction runs upwards: the host port closes first, then the server goes, and the device
    // it refers to goes last. Another order of declaration would leave the server with a dangling
    // reference.
    SimDevice device;
    SimPtyServer server{device};
    std::unique_ptr<SerialIO> io;
};

} // namespace

TEST_F(SimUartTest, QueryRteCrossesTheWireExactly)
{
    ASSERT_EQ(send(buildQueryRtePacket(0, 0)), PkgOk);
    QByteArray response;
    ASSERT_EQ(receive(response), PkgOk);

    // Starts at 1 so that the 0 expected below has to come from the decoder and can't be the
    // initial value.
    uint32_t status = 1;
    ASSERT_TRUE(decodeResponseStatus(u8(response), response.size(), status));
    EXPECT_EQ(status, 0u);
    const auto record = decodeRteRecord(0, u8(response) + kResponseValuesOffset,
                                        response.size() - kResponseValuesOffset)
                            .value<RomParamInfo>();
    EXPECT_EQ(formatVersionWord(record.romVersion), QStringLiteral("V1.2.3"));

    const auto log = device.wireLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().kind, SimWireEvent::HostUnit);
    // Two marker bytes, the payload length 8 as 08 00 with the low byte first, eight payload
    // bytes, then two CRC bytes: 14 in all.
    EXPECT_EQ(toBytes(log.front().bytes).toHex(' '),
              QByteArray("5a a5 08 00 01 01 00 00 00 00 00 00 75 e8"));
    EXPECT_EQ(hostAcks(1).toHex(), QByteArray("a1"));
}

TEST_F(SimUartTest, WriteMemorySplitsIntoUnits)
{
    struct Case {
        // The sizes add up to 1020 and 2028, that is 20 and 28 more than the data. This fits 16
        // extra bytes in the first unit and 4 in each later one.
        uint32_t length;
        std::vector<size_t> payloadSizes;
    } cases[] = {
        {1000, {512, 508}},
        {2000, {512, 512, 512, 492}},
    };
    for (const Case &c : cases) {
        device.clearWireLog();
        QByteArray data(int(c.length), Qt::Uninitialized);
        // The pattern repeats only after 256 bytes and is shifted by the length, so a misplaced
        // piece shows. Both cases write to the same address, and data left by the first can't pass
        // for the second.
        for (int i = 0; i < data.size(); ++i)
            data[i] = char((i * 13 + int(c.length)) & 0xFF);
        const uint32_t address = 0x1000;

        ASSERT_EQ(send(buildWriteMemoryPacket(address, c.length, 0x0, u8(data))), PkgOk);
        // The first packet has already carried this many bytes, hence the loop skips the first
        // unit size and continues from this offset. The device sends one response, after the last
        // unit.
        int sent = kMaxFirstWriteBytes;
        for (int piece : writeMemoryUnitSizes(c.length).mid(1)) {
            ASSERT_EQ(send(buildDataPacket(TagWriteMemory, u8(data) + sent, piece)), PkgOk);
            sent += piece;
        }
        QByteArray response;
        ASSERT_EQ(receive(response), PkgOk) << c.length;
        uint32_t status = 1;
        ASSERT_TRUE(decodeResponseStatus(u8(response), response.size(), status));
        EXPECT_EQ(mapDeviceStatus(status, TagWriteMemory), PkgOk) << status;

        std::vector<size_t> sizes;
        for (const SimBytes &unit : device.hostUnits())
            sizes.push_back(unit.size());
        EXPECT_EQ(sizes, c.payloadSizes) << c.length;
        EXPECT_EQ(toBytes(device.peek(0x0, address, c.length)), data) << c.length;
    }
}

TEST_F(SimUartTest, DeviceAcknowledgeDecidesTheStep)
{
    struct Case {
        uint8_t code;
        EPackageStatus status;
    } cases[] = {{SimAck::Nak, PkgNak}, {SimAck::Abort, PkgAbort}, {0x55, PkgFailure}};
    for (const Case &c : cases) {
        SimFaults faults;
        // The test relies on unit 1 being the first unit sent after setFaults, because each case
        // uses the same index.
        faults.ackForUnit[1] = c.code;
        device.setFaults(faults);
        LogCapture log;
        EXPECT_EQ(send(buildResetPacket(0)), c.status) << int(c.code);
        // A NAKed unit is not processed; after an abort the device explains.
        if (c.status == PkgAbort) {
            // The response has to be read here. Left in the line, it would come before the
            // acknowledge that the next case waits for.
            QByteArray response;
            EXPECT_EQ(receive(response), PkgOk);
        }
        device.clearFaults();
    }
}

TEST_F(SimUartTest, DamagedDeviceUnits)
{
    struct Case {
        const char *name;
        SimFrameFault fault;
        EPackageStatus status;
        // The host answers NAK where the CRC or the announced length is wrong, and stays silent
        // where the marker is bad or the unit breaks off.
        QByteArray hostAck;  // the host's acknowledge of the damaged unit
    };
    SimFrameFault crc;
    crc.corruptCrc = true;
    SimFrameFault marker;
    marker.badMarker = true;
    SimFrameFault oversized;
    oversized.oversizedLength = true;
    SimFrameFault truncated;
    truncated.truncateTo = 10;
    SimFrameFault noise;
    // None of these bytes is 0x5A, so the host can skip them while it looks for the start of a
    // frame.
    noise.noiseBefore = {0x00, 0x13, 0xFF};
    const Case cases[] = {
        {"corrupted crc", crc, PkgNak, QByteArray("\xa2", 1)},
        {"bad marker", marker, PkgReadPayloadFailed, QByteArray()},
        {"length beyond buffer", oversized, PkgReadPayloadLengthFailed, QByteArray("\xa2", 1)},
        {"stops after half the payload", truncated, PkgReadPayloadBufferFailed, QByteArray()},
        {"noise before the frame", noise, PkgOk, QByteArray("\xa1", 1)},
    };
    for (const Case &c : cases) {
        SimFaults faults;
        faults.frame[1] = c.fault;
        device.setFaults(faults);
        device.clearWireLog();
        // The truncated unit ends only by silence, so the wait is cut from the fixture's 2000 ms.
        io->setTimeout(200);
        ASSERT_EQ(send(buildQueryRtePacket(0, 0)), PkgOk) << c.name;
        QByteArray response;
        EXPECT_EQ(receive(response), c.status) << c.name;
        EXPECT_EQ(hostAcks(c.hostAck.size()).toHex(), c.hostAck.toHex()) << c.name;
        device.clearFaults();
        // Give the device time to settle before the next case.
        io->setTimeout(100);
        // Takes up what a damaged unit left in the line, so the next case starts on an empty one.
        // The result is ignored because silence and leftovers are both fine here.
        unsigned char sink[kReceiveBufferSize];
        unsigned short length = sizeof sink;
        io->readPackage(sink, length);
    }
}

// A unit longer than the host's buffer whose bytes trickle in: each comes
// well within the time-out, the whole unit would take minutes. It is
// refused one time-out after its rest began, and answered NAK.
TEST_F(SimUartTest, UnitLongerThanTheBufferIsRefusedWithinOneTimeOut)
{
    SimFaults faults;
    faults.frame[1].oversizedLength = true;
    faults.frame[1].fillAnnounced = true;
    // Gaps of 2 ms never exhaust a 500 ms wait for a single byte, so only a limit on the unit as a
    // whole can end this read in time.
    faults.frame[1].trickleMs = 2;
    device.setFaults(faults);
    io->setTimeout(500);
    ASSERT_EQ(send(buildQueryRtePacket(0, 0)), PkgOk);
    QElapsedTimer elapsed;
    // Started after the send, so that only the refusal of the oversized unit is measured.
    elapsed.start();
    LogCapture log;
    QByteArray response;
    EXPECT_EQ(receive(response), PkgReadPayloadLengthFailed);
    // Half a second of time-out; the rest is room for a loaded machine.
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_EQ(hostAcks(1).toHex(), QByteArray("a2"));
}

#endif // KVN_HAVE_SIMDEVICE
