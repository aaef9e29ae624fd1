// The hidapi double: enumeration, opening, report exchange, time-outs and a
// device that leaves the bus while it restarts.

#include "simhidbus.h"
#include "test_support.h"

#include <hidapi/hidapi.h>

#include <thread>

namespace {

// Drives the simulated USB device through the hidapi calls a host would use, over a process-wide
// bus that maps paths and ids to SimDevice objects. A test attaches a device, opens it, writes
// reports built here and reads the replies, mostly through the fixture's exchange. Acknowledges
// and responses arrive as separate input reports, so they have to be read in that order. The bus
// and its settings outlive a test, which is why the fixture resets them afterwards.
SimBytes report(const SimBytes& payload)
{
    // The payload length goes low byte first: 8 bytes give the header 01 A5 08 00. Reports carry
    // no CRC.
    SimBytes r = {0x01, 0xA5, uint8_t(payload.size()), uint8_t(payload.size() >> 8)};
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}

class SimHid : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Detaches whatever a test left attached and puts both settings back, since a later test
        // in the same process would otherwise inherit a 60 s idle time or padded reports.
        SimHidBus::instance().detachAll();
        SimHidBus::instance().setIdleCompletionMs(200);
        SimHidBus::instance().setInputReportSize(0);
    }

    SimBytes readReport(hid_device* h, size_t max = 1024, int ms = 2000)
    {
        SimBytes buf(max);
        // A time-out (0) and a failure (-1) both come back as an empty buffer. Tests that must
        // tell them apart call hid_read_timeout themselves.
        const int n = hid_read_timeout(h, buf.data(), buf.size(), ms);
        buf.resize(n > 0 ? size_t(n) : 0);
        return buf;
    }
    // Command: report, acknowledge, response report, host acknowledge.
    SimBytes exchange(hid_device* h, const SimBytes& payload)
    {
        const SimBytes out = report(payload);
        EXPECT_EQ(hid_write(h, out.data(), out.size()), int(out.size()));
        EXPECT_EQ(hex(readReport(h, 4)), "01 A1 00 00");
        const SimBytes r = readReport(h);
        const SimBytes ack = {0x01, 0xA1, 0x00, 0x00};
        hid_write(h, ack.data(), ack.size());
        if (r.size() < 4)
            return {};
        // Cuts by the length field and not by the report size, so padding after the payload is
        // left out. A header of 01 A5 20 00 yields 32 bytes.
        return SimBytes(r.begin() + 4, r.begin() + 4 + (r[2] | r[3] << 8));
    }
};

TEST_F(SimHid, EnumerateFiltersByVendorAndProduct)
{
    SimDevice a, b, c;
    auto& bus = SimHidBus::instance();
    bus.attach("/dev/hidraw-sim-a", 0x5A17, 0x0001, a);
    bus.attach("/dev/hidraw-sim-b", 0x5A17, 0x0002, b);
    bus.attach("/dev/hidraw-sim-c", 0x1234, 0x0001, c);
    struct Case {
        uint16_t vid, pid;
        std::vector<std::string> paths;
    } cases[] = {
        {0, 0, {"/dev/hidraw-sim-a", "/dev/hidraw-sim-b", "/dev/hidraw-sim-c"}},
        {0x5A17, 0, {"/dev/hidraw-sim-a", "/dev/hidraw-sim-b"}},
        {0x5A17, 2, {"/dev/hidraw-sim-b"}},
        {0, 1, {"/dev/hidraw-sim-a", "/dev/hidraw-sim-c"}},
        {0x9999, 0, {}},
    };
    for (const auto& tc : cases) {
        hid_device_info* list = hid_enumerate(tc.vid, tc.pid);
        std::vector<std::string> paths;
        for (auto* i = list; i; i = i->next)
            paths.push_back(i->path);
        // The paths were copied into strings above, so the list can go before they are compared.
        hid_free_enumeration(list);
        EXPECT_EQ(paths, tc.paths) << tc.vid << ":" << tc.pid;
    }
}

TEST_F(SimHid, OpensByPathOrByIdsAndExchangesReports)
{
    SimDevice a, b;
    // Gives the second device a version of its own, so the answer shows which of the two was
    // opened by ids.
    b.setRomVersion("F3.1");
    auto& bus = SimHidBus::instance();
    bus.attach("/dev/hidraw-sim-a", 0x5A17, 0x0001, a);
    bus.attach("/dev/hidraw-sim-b", 0x5A17, 0x0002, b);
    ASSERT_EQ(hid_init(), 0);
    EXPECT_EQ(hid_open_path("/dev/hidraw-none"), nullptr);
    EXPECT_EQ(hid_open(0x5A17, 0x0003, nullptr), nullptr);

    hid_device* byIds = hid_open(0x5A17, 0x0002, nullptr);
    ASSERT_NE(byIds, nullptr);
    EXPECT_EQ(simVersionText(rd32(exchange(byIds, command(SimTag::QueryRte, {0})), 8)), "F3.1.0");
    // Closed before the next open, because the handle count checked below must be exactly 1.
    hid_close(byIds);

    hid_device* h = hid_open_path("/dev/hidraw-sim-a");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(bus.openHandles(), 1);
    const SimBytes record = exchange(h, command(SimTag::QueryRte, {1}));
    EXPECT_EQ(rd32(record, 12), 16u);  // the active peripheral is USB-HID
    // Exact reports on the wire, both ways.
    const auto log = a.wireLog();
    // One exchange makes four events: command, device acknowledge, response and host acknowledge.
    // The other device's traffic is not in this log.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(hex(log[0].bytes), "01 A5 08 00 01 01 00 00 01 00 00 00");
    EXPECT_EQ(hex(log[1].bytes), "01 A1 00 00");
    // The response has 4 header bytes and 7 words of 4 bytes, which makes 32, or 0x20 in the
    // length field.
    EXPECT_EQ(hex(SimBytes(log[2].bytes.begin(), log[2].bytes.begin() + 8)), "01 A5 20 00 01 07 00 00");
    EXPECT_EQ(log[3].kind, SimWireEvent::HostAck);

    // A big read arrives as one report per data packet.
    a.setReadChunkSize(1016);
    a.poke(SimMemId::Ilm, 0, pattern(2000));
    EXPECT_EQ(rd32(exchange(h, command(SimTag::ReadMemory, {0, 2000, SimMemId::Ilm})), 4), 0u);
    const SimBytes first = readReport(h);
    EXPECT_EQ(first.size(), 4u + 4 + 1016);
    hid_close(h);
    EXPECT_EQ(bus.openHandles(), 0);
    EXPECT_EQ(hid_exit(), 0);
    EXPECT_STREQ(hid_error(nullptr), L"no such device");
}

TEST_F(SimHid, SilentDeviceTimesOutAndUnknownHandlesFail)
{
    SimDevice dev;
    SimFaults faults;
    faults.silent = true;
    dev.setFaults(faults);
    SimHidBus::instance().attach("/dev/hidraw-sim-s", 0x5A17, 1, dev);
    hid_device* h = hid_open_path("/dev/hidraw-sim-s");
    ASSERT_NE(h, nullptr);
    const SimBytes out = report(command(SimTag::QueryRte, {0}));
    EXPECT_EQ(hid_write(h, out.data(), out.size()), int(out.size()));
    const auto start = std::chrono::steady_clock::now();
    uint8_t buf[4];
    // Silence is a time-out and returns 0, after the whole 30 ms have passed; the failures further
    // down return -1.
    EXPECT_EQ(hid_read_timeout(h, buf, 4, 30), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    // The handle outlives its device: reads and writes on it fail, but it still has to be closed.
    SimHidBus::instance().detach("/dev/hidraw-sim-s");
    EXPECT_EQ(hid_write(h, out.data(), out.size()), -1);
    EXPECT_EQ(hid_read_timeout(h, buf, 4, 10), -1);
    hid_close(h);
}

TEST_F(SimHid, ImageOfWholePacketsEndsWhenTheHostWaits)
{
    SimDevice dev;
    SimHidBus::instance().setIdleCompletionMs(60000);  // only the host's read can end it
    SimHidBus::instance().attach("/dev/hidraw-sim-l", 0x5A17, 1, dev);
    hid_device* h = hid_open_path("/dev/hidraw-sim-l");
    ASSERT_NE(h, nullptr);
    // 1016 is exactly two packets of 508 bytes, so no short packet tells the device that the image
    // is complete.
    const SimBytes image = pattern(1016, 9);
    for (size_t at = 0; at < image.size(); at += 508) {
        const SimBytes out = report(dataPacket(SimTag::LoadImage, SimBytes(image.begin() + long(at), image.begin() + long(at + 508))));
        hid_write(h, out.data(), out.size());
        EXPECT_EQ(hex(readReport(h, 4)), "01 A1 00 00");
    }
    // The device must take the waiting read as the end of the image. The idle time of 60 s cannot
    // be the cause, as this read gives up after 5 s.
    const SimBytes r = readReport(h, 1024, 5000);
    ASSERT_EQ(r.size(), 12u);
    // The status sits at offset 4 of the payload, which is offset 8 with the report header still
    // in front.
    EXPECT_EQ(rd32(r, 8), 0u);
    EXPECT_EQ(dev.loadedImage(), image);
    hid_close(h);
}

TEST_F(SimHid, DeviceLeavesTheBusWhileItRestartsIntoTheFirmware)
{
    SimDevice dev;
    dev.setLoadEffect(ESimLoadEffect::LeaveAndReturn);
    dev.setRestartTimeMs(150);
    SimHidBus::instance().attach("/dev/hidraw-sim-r", 0x5A17, 1, dev);
    hid_device* h = hid_open_path("/dev/hidraw-sim-r");
    ASSERT_NE(h, nullptr);
    // The response to the image still gets through; the device leaves the bus after that.
    EXPECT_EQ(rd32(exchange(h, dataPacket(SimTag::LoadImage, pattern(100))), 4), 0u);

    uint8_t buf[64];
    // An absent device is a failure (-1), not a time-out (0), so a host can tell a restart from a
    // slow answer.
    EXPECT_EQ(hid_read_timeout(h, buf, sizeof buf, 10), -1);
    EXPECT_EQ(hid_enumerate(0x5A17, 1), nullptr);
    EXPECT_EQ(hid_open_path("/dev/hidraw-sim-r"), nullptr);
    hid_close(h);

    // Bounded: a device that never comes back fails the test instead of
    // hanging it.
    const auto giveUp = SimClock::now() + std::chrono::seconds(5);
    while (dev.isAway() && SimClock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(dev.isAway()) << "the device did not come back within 5 s";
    // The old handle does not come back to life with the device, so the path has to be opened
    // afresh.
    h = hid_open_path("/dev/hidraw-sim-r");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(simVersionText(rd32(exchange(h, command(SimTag::QueryRte, {0})), 8)), "F1.0.0");
    hid_close(h);
}

TEST_F(SimHid, ReportFaultsReachTheHostAsIs)
{
    struct Case {
        const char* what;
        SimFrameFault fault;
        std::string head;
        size_t size;
    } cases[] = {
        {"truncated", [] { SimFrameFault f; f.truncateTo = 6; return f; }(), "01 A5 0C 00 01 02", 6},
        {"oversized length", [] { SimFrameFault f; f.oversizedLength = true; return f; }(), "01 A5 FF FF 01 02", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimDevice dev;
        SimFaults faults;
        faults.frame[1] = c.fault;
        dev.setFaults(faults);
        SimHidBus::instance().attach("/dev/hidraw-sim-f", 0x5A17, 1, dev);
        hid_device* h = hid_open_path("/dev/hidraw-sim-f");
        ASSERT_NE(h, nullptr);
        const SimBytes out = report(command(SimTag::QueryRte, {5}));
        hid_write(h, out.data(), out.size());
        EXPECT_EQ(hex(readReport(h, 4)), "01 A1 00 00");
        const SimBytes r = readReport(h);
        EXPECT_EQ(r.size(), c.size);
        EXPECT_EQ(hex(SimBytes(r.begin(), r.begin() + 6)), c.head);
        hid_close(h);
        // The device ends with this iteration and the next case attaches another under the same
        // path.
        SimHidBus::instance().detach("/dev/hidraw-sim-f");
    }
}

TEST_F(SimHid, PaddedReportsKeepTheirLengthField)
{
    SimDevice dev;
    SimHidBus::instance().setInputReportSize(1024);
    SimHidBus::instance().attach("/dev/hidraw-sim-p", 0x5A17, 1, dev);
    hid_device* h = hid_open_path("/dev/hidraw-sim-p");
    ASSERT_NE(h, nullptr);
    const SimBytes out = report(command(SimTag::QueryRte, {5}));
    hid_write(h, out.data(), out.size());
    EXPECT_EQ(hex(readReport(h, 4)), "01 A1 00 00");  // a 4-byte read takes the head of the report
    const SimBytes r = readReport(h);
    ASSERT_EQ(r.size(), 1024u);
    EXPECT_EQ(hex(SimBytes(r.begin(), r.begin() + 4)), "01 A5 0C 00");
    // The first padding byte comes right after the 4 header and 12 payload bytes. The length field
    // still says 12, so a host must go by it and not by the 1024 bytes it read.
    EXPECT_EQ(r[16], 0u);
    hid_close(h);
}

TEST_F(SimHid, HostReportWhoseLengthExceedsItIsRefused)
{
    SimDevice dev;
    SimHidBus::instance().attach("/dev/hidraw-sim-x", 0x5A17, 1, dev);
    hid_device* h = hid_open_path("/dev/hidraw-sim-x");
    ASSERT_NE(h, nullptr);
    // The length field says 0x40, 64 bytes, but 4 follow.
    const SimBytes bad = {0x01, 0xA5, 0x40, 0x00, 0x01, 0x01, 0x00, 0x00};
    hid_write(h, bad.data(), bad.size());
    EXPECT_EQ(hex(readReport(h, 4)), "01 A2 00 00");
    // The refusal leaves nothing behind: the next proper command is answered normally.
    EXPECT_EQ(rd32(exchange(h, command(SimTag::QueryRte, {5})), 4), 0u);
    hid_close(h);
}

} // namespace
