// The USB-HID transport against simulated devices behind the hidapi double:
// report layout on the wire, acknowledge codes, time-outs, damaged reports,
// opening by path or by IDs, and the device list.

#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include "hidio.h"
#include "logcapture.h"
#include "romcmd.h"
#include "romprotocol.h"
#include "simdevice.h"
#include "simhidbus.h"

namespace {

using RomCmd::HidIO;

// In decimal this is 23063, the form in which the log line of a failed open shows it.
constexpr uint16_t kVendor = 0x5A17;

// The counter gives each fixture its own path on the bus, which is one instance for the whole
// process.
std::string freshPath()
{
    static std::atomic<int> counter{0};
    return "/dev/hidraw-hidio-" + std::to_string(++counter);
}

// Wraps the ids and the path in the QVariant that HidIO takes. The ids matter when the path is
// empty; with a path they are ignored.
QVariant handleFor(const std::string &path, int vendorId = 0, int productId = 0)
{
    UsbInfo usb;
    usb.devicePath = QString::fromStdString(path);
    usb.vendorId = vendorId;
    usb.productId = productId;
    return QVariant::fromValue(usb);
}

QByteArray hexOf(const SimBytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())).toHex();
}

// Puts one simulated device on the bus and opens it by path. The order counts: HidIO opens the
// device in its constructor, so the device has to be attached first.
class HidIOTest : public ::testing::Test
{
protected:
    HidIOTest()
        : path(freshPath())
    {
        SimHidBus::instance().attach(path, kVendor, 0x0001, device);
        io = std::make_unique<HidIO>(handleFor(path));
        io->setTimeout(2000);
    }
    ~HidIOTest() override
    {
        // The transport is closed while its device is still on the bus, and the device member
        // outlives both steps.
        io.reset();
        SimHidBus::instance().detachAll();
    }

    // The query-rte of record 0: the device answers it with one response.
    static QByteArray queryPayload() { return RomCmd::buildQueryRtePacket(0, 0); }
    // Returns the outcome of the acknowledge alone. The device's response stays pending until
    // readPackage() takes it.
    RomCmd::EPackageStatus sendQuery()
    {
        const QByteArray payload = queryPayload();
        return io->writePackage(reinterpret_cast<const unsigned char *>(payload.constData()),
                                static_cast<unsigned short>(payload.size()));
    }

    SimDevice device;
    std::string path;
    std::unique_ptr<HidIO> io;
};

// One full exchange gives four events in this order: host unit, device acknowledge, device unit,
// host acknowledge. The last one is sent by readPackage() itself; the test never calls
// sendResponse().
TEST_F(HidIOTest, UnitsAndAcknowledgesOnTheWire)
{
    ASSERT_TRUE(io->isOpen());
    ASSERT_EQ(sendQuery(), RomCmd::PkgOk);
    unsigned char buffer[RomCmd::kReceiveBufferSize];
    // Goes in as the capacity of the buffer and comes back as the payload size, here 24 bytes.
    unsigned short length = sizeof buffer;
    ASSERT_EQ(io->readPackage(buffer, length), RomCmd::PkgOk);
    EXPECT_EQ(length, 8 + 16);

    const auto log = device.wireLog();
    ASSERT_GE(log.size(), 4u);
    // The host's report is not padded: header and payload only.
    EXPECT_EQ(log[0].kind, SimWireEvent::HostUnit);
    // Twelve bytes: a four-byte header, 01 a5 and the length 8 as 08 00 with the low byte first,
    // then the eight payload bytes.
    EXPECT_EQ(hexOf(log[0].bytes), QByteArray("01a508000101000000000000"));
    EXPECT_EQ(log[1].kind, SimWireEvent::DeviceAck);
    EXPECT_EQ(log[2].kind, SimWireEvent::DeviceUnit);
    EXPECT_EQ(log[3].kind, SimWireEvent::HostAck);
    // An acknowledge has the same four-byte header with a1 in place of a5 and a length of 0.
    EXPECT_EQ(hexOf(log[3].bytes), QByteArray("01a10000"));
}

TEST_F(HidIOTest, AcknowledgeCodes)
{
    const struct {
        uint8_t code;
        RomCmd::EPackageStatus expected;
    } cases[] = {
        {SimAck::Ok, RomCmd::PkgOk},
        {SimAck::Nak, RomCmd::PkgNak},
        {SimAck::Abort, RomCmd::PkgAbort},
        {0x55, RomCmd::PkgFailure},
        {0x00, RomCmd::PkgTimeOut}, // no acknowledge at all
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.code));
        SimFaults faults;
        // The tests rely on units being counted anew after setFaults(), so key 1 means the next
        // unit the host sends.
        faults.ackForUnit[1] = c.code;
        device.setFaults(faults);
        // The short wait is for the one case where nothing arrives. The others keep a long one, so
        // a busy machine does not turn them into time-outs.
        io->setTimeout(c.expected == RomCmd::PkgTimeOut ? 100 : 2000);
        EXPECT_EQ(sendQuery(), c.expected);
        // The status member must agree with the returned value, since callers can read either.
        EXPECT_EQ(io->status, c.expected);
        // A unit taken (OK) or given up (Abort) is answered: take the answer
        // so that it cannot stand in for the next acknowledge.
        if (c.code == SimAck::Ok || c.code == SimAck::Abort) {
            unsigned char buffer[RomCmd::kReceiveBufferSize];
            unsigned short length = sizeof buffer;
            io->setTimeout(2000);
            EXPECT_EQ(io->readPackage(buffer, length), RomCmd::PkgOk);
        }
    }
}

// A time-out must leave nothing behind that makes the next write return early. The second unit is
// answered with Abort rather than OK, so a wait that was skipped could not produce the expected
// result.
TEST_F(HidIOTest, FailedUnitDoesNotSkipTheNextAcknowledgeWait)
{
    SimFaults faults;
    faults.ackForUnit[1] = 0; // no acknowledge: time-out
    device.setFaults(faults);
    io->setTimeout(100);
    EXPECT_EQ(sendQuery(), RomCmd::PkgTimeOut);
    io->setTimeout(2000);
    // The next unit is acknowledged with Abort: that very code must come back.
    faults.ackForUnit.clear();
    faults.ackForUnit[1] = SimAck::Abort;
    device.setFaults(faults);
    EXPECT_EQ(sendQuery(), RomCmd::PkgAbort);
}

TEST_F(HidIOTest, OversizedPayloadIsRefusedBeforeSending)
{
    // One byte above the limit, the smallest size that has to be refused.
    const QByteArray payload(HidIO::MaxPayload + 1, '\x01');
    EXPECT_EQ(io->writePackage(reinterpret_cast<const unsigned char *>(payload.constData()),
                               static_cast<unsigned short>(payload.size())),
              RomCmd::PkgFailure);
    // An empty wire log shows that the refusal came from HidIO and not from the device.
    EXPECT_TRUE(device.wireLog().empty());
}

TEST_F(HidIOTest, DamagedReportsAreRefusedWithoutCopying)
{
    // The first three cases damage the report itself. The last sends an intact one whose 24-byte
    // payload does not fit the stated capacity of 12.
    const struct {
        const char *name;
        SimFrameFault fault;
        int capacity;
    } cases[] = {
        {"length field beyond the report", [] { SimFrameFault f; f.oversizedLength = true; return f; }(), 1032},
        {"report cut short", [] { SimFrameFault f; f.truncateTo = 10; return f; }(), 1032},
        {"report without header", [] { SimFrameFault f; f.truncateTo = 3; return f; }(), 1032},
        {"payload larger than the buffer", SimFrameFault(), 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SimFaults faults;
        // Device units are counted from 1 here, so this damages the response to the query and the
        // write before it still succeeds.
        faults.frame[1] = c.fault;
        device.setFaults(faults);
        device.clearWireLog();
        ASSERT_EQ(sendQuery(), RomCmd::PkgOk);
        // Guard bytes behind the stated capacity show any copy past it.
        unsigned char buffer[1040];
        std::memset(buffer, 0xEE, sizeof buffer);
        unsigned short length = static_cast<unsigned short>(c.capacity);
        const RomCmd::EPackageStatus result = io->readPackage(buffer, length);
        EXPECT_NE(result, RomCmd::PkgOk);
        // The length must keep its value on failure, so a caller cannot take it for the size of a
        // received payload.
        EXPECT_EQ(length, c.capacity); // unchanged
        for (size_t i = 0; i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], 0xEE) << "byte " << i;
        // The refused unit is not acknowledged.
        EXPECT_TRUE(device.hostAckCodes().empty());
    }
}

TEST_F(HidIOTest, SilentDeviceTimesOutOnRead)
{
    unsigned char buffer[RomCmd::kReceiveBufferSize];
    unsigned short length = sizeof buffer;
    io->setTimeout(50);
    EXPECT_EQ(io->readPackage(buffer, length), RomCmd::PkgTimeOut);
}

// Each operation reports a code of its own when the device goes away after opening. Where the open
// itself failed, all four return PkgOpenDeviceFailed instead.
TEST_F(HidIOTest, DeviceThatLeftTheBus)
{
    SimHidBus::instance().detach(path);
    EXPECT_EQ(sendQuery(), RomCmd::PkgWritePayloadFailed);
    unsigned char buffer[RomCmd::kReceiveBufferSize];
    unsigned short length = sizeof buffer;
    EXPECT_EQ(io->readPackage(buffer, length), RomCmd::PkgReadPayloadFailed);
    EXPECT_EQ(io->waitAck(), RomCmd::PkgSetTimeoutFailed);
    EXPECT_EQ(io->sendResponse(0xA1), RomCmd::PkgSendResponseFailed);
}

// The device with product 2 is attached first, so a search by vendor alone would pick the wrong
// one. The unit counts of both devices show which one was opened.
TEST(HidIOOpen, EmptyPathOpensTheFirstDeviceWithTheIds)
{
    SimDevice first, second;
    SimHidBus::instance().attach("/dev/hidraw-open-a", kVendor, 0x0002, first);
    SimHidBus::instance().attach("/dev/hidraw-open-b", kVendor, 0x0003, second);
    {
        // The inner block ends the connection before detachAll() takes the devices off the bus.
        HidIO io(handleFor("", kVendor, 0x0003));
        ASSERT_TRUE(io.isOpen());
        const QByteArray payload = RomCmd::buildQueryRtePacket(0, 0);
        EXPECT_EQ(io.writePackage(reinterpret_cast<const unsigned char *>(payload.constData()), 8), RomCmd::PkgOk);
    }
    EXPECT_TRUE(first.hostUnits().empty());
    EXPECT_EQ(second.hostUnits().size(), 1u);
    {
        // With a path the IDs are ignored.
        HidIO io(handleFor("/dev/hidraw-open-a", 0x1111, 0x2222));
        EXPECT_TRUE(io.isOpen());
    }
    SimHidBus::instance().detachAll();
}

// The log line prints the ids in decimal: 0x5A17 is 23063 and 0x0777 is 1911. The path is empty,
// so the line ends right after "devicePath: ".
TEST(HidIOOpen, FailedOpenLogsAndFailsEveryOperation)
{
    // The open happens in the constructor below, so the capture has to exist before it.
    LogCapture captured;
    HidIO io(handleFor("", kVendor, 0x0777));
    EXPECT_FALSE(io.isOpen());
    EXPECT_EQ(io.status, RomCmd::PkgOpenDeviceFailed);
    EXPECT_EQ(captured.critical(),
              (QStringList{"Usb device open failed! vid: 23063 pid: 1911 devicePath: ",
                           "Please ensure this tool have right permissions to open device!"}));
    unsigned char buffer[16] = {};
    unsigned short length = sizeof buffer;
    EXPECT_EQ(io.writePackage(buffer, 4), RomCmd::PkgOpenDeviceFailed);
    EXPECT_EQ(io.readPackage(buffer, length), RomCmd::PkgOpenDeviceFailed);
    EXPECT_EQ(io.waitAck(), RomCmd::PkgOpenDeviceFailed);
    EXPECT_EQ(io.sendResponse(0xA1), RomCmd::PkgOpenDeviceFailed);
}

// A QVariant of another type converts to a default UsbInfo instead of being refused, so the open
// goes by ids.
TEST(HidIOOpen, HandleOfAnotherTypeOpensByEmptyIds)
{
    SimDevice dev;
    SimHidBus::instance().attach("/dev/hidraw-any", 0, 0, dev);
    HidIO io(QVariant(QStringLiteral("not a device")));
    // An empty UsbInfo: no path, IDs 0, the first device with IDs 0.
    EXPECT_TRUE(io.isOpen());
    SimHidBus::instance().detachAll();
}

// An id of 0 places no condition on that field: vendor 0 with product 1 finds e1 and e3, although
// their vendors differ. Paths are expected in the order of attachment, and a filter without a
// match gives an empty list.
TEST(HidIOEnumerate, FiltersByVendorAndProduct)
{
    SimDevice a, b, c;
    SimHidBus::instance().attach("/dev/hidraw-e1", kVendor, 1, a);
    SimHidBus::instance().attach("/dev/hidraw-e2", kVendor, 2, b);
    SimHidBus::instance().attach("/dev/hidraw-e3", 0x1234, 1, c);
    const struct {
        unsigned short vendor, product;
        QList<QString> expected;
    } cases[] = {
        {0, 0, {"/dev/hidraw-e1", "/dev/hidraw-e2", "/dev/hidraw-e3"}},
        {kVendor, 0, {"/dev/hidraw-e1", "/dev/hidraw-e2"}},
        {kVendor, 2, {"/dev/hidraw-e2"}},
        {0, 1, {"/dev/hidraw-e1", "/dev/hidraw-e3"}},
        {0x9999, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.vendor) + ":" + std::to_string(c.product));
        EXPECT_EQ(HidIO::hidEnumerateList(c.vendor, c.product), c.expected);
        // The same list must come through the RomCmd class, which offers this call as well.
        EXPECT_EQ(RomCmd::RomCmd::hidEnumerateList(c.vendor, c.product), c.expected);
    }
    SimHidBus::instance().detachAll();
}

} // namespace
