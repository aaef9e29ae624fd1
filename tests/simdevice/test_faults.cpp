// Fault injection as the host sees it on the UART.

#include "test_support.h"

namespace {

// Sets faults on a simulated device and compares the bytes, status words and times a UART host
// then sees with worked-out values. The tests couple a UartHost to a SimDevice, fill a SimFaults
// and hand it over with setFaults before the traffic it should disturb. Device frames and host
// units are counted separately, from 1, starting at that call, and acknowledges do not count as
// device frames. An index into frame or ackForUnit therefore depends on what has been exchanged
// since.
const SimBytes kQuery = command(SimTag::QueryRte, {5});

// The query's good response frame, for comparison.
SimBytes goodResponseFrame()
{
    SimDevice d;
    UartHost h(d);
    h.send(kQuery);
    return h.rx();
}

TEST(SimFaults, DeviceFrameFaultsChangeExactlyWhatTheyName)
{
    const SimBytes good = goodResponseFrame();
    // Pins the baseline first, since the expected values below are derived from it. The payload is
    // 12 bytes, so the frame is 4 + 12 + 2 = 18 bytes long.
    ASSERT_EQ(hex(good), hex(SimUartLink::frame({0x01, 0x02, 0x00, 0x00, 0, 0, 0, 0, 0xFE, 0x01, 0, 0})));
    SimBytes crcPlusOne = good;
    // The CRC goes out low byte first, so this is its low byte. The cast wraps 0xFF to 0x00
    // without a carry into the high byte.
    crcPlusOne[good.size() - 2] = uint8_t(crcPlusOne[good.size() - 2] + 1);
    SimBytes badMarker = good;
    badMarker[1] = 0x00;
    // The CRC also covers the start bytes, so it is computed again to leave the marker as the one
    // thing wrong. Storing the low byte does not disturb the second calculation, because both stop
    // before the CRC field.
    badMarker[good.size() - 2] = uint8_t(simCrc16(badMarker.data(), good.size() - 2));
    badMarker[good.size() - 1] = uint8_t(simCrc16(badMarker.data(), good.size() - 2) >> 8);
    SimBytes noisy = {0x00, 0x13, 0x37};
    noisy.insert(noisy.end(), good.begin(), good.end());

    auto fault = [](auto set) {
        SimFrameFault f;
        set(f);
        return f;
    };
    struct Case {
        const char* what;
        SimFrameFault fault;
        std::string expected;
    } cases[] = {
        {"corrupted CRC", fault([](SimFrameFault& f) { f.corruptCrc = true; }), hex(crcPlusOne)},
        {"bad second start byte", fault([](SimFrameFault& f) { f.badMarker = true; }), hex(badMarker)},
        {"truncated", fault([](SimFrameFault& f) { f.truncateTo = 7; }), hex(SimBytes(good.begin(), good.begin() + 7))},
        {"noise before", fault([](SimFrameFault& f) { f.noiseBefore = {0x00, 0x13, 0x37}; }), hex(noisy)},
        {"dropped", fault([](SimFrameFault& f) { f.drop = true; }), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimDevice d;
        UartHost h(d);
        SimFaults faults;
        // Putting the fault on the second frame also shows that the count advances and that the
        // first frame stays untouched.
        faults.frame[2] = c.fault;  // the second unit the device sends
        d.setFaults(faults);
        EXPECT_EQ(h.run(kQuery), 0u);       // first response intact
        EXPECT_EQ(h.send(kQuery), SimAck::Ok);
        // A dropped frame leaves nothing to read even though the command was acknowledged with Ok
        // just before.
        EXPECT_EQ(hex(h.rx()), c.expected);
    }
}

TEST(SimFaults, OversizedLengthFieldCarriesTheRealPayload)
{
    SimDevice d;
    UartHost h(d);
    SimFaults faults;
    faults.frame[1].oversizedLength = true;
    d.setFaults(faults);
    h.send(kQuery);
    const SimBytes rx = h.rx();
    // The field announces 65535 bytes, but the real 12-byte payload and the CRC are what follow
    // it.
    ASSERT_EQ(rx.size(), 4u + 12 + 2);
    EXPECT_EQ(hex(SimBytes(rx.begin(), rx.begin() + 4)), "5A A5 FF FF");
}

// A board that announces 0xFFFF bytes, sends them all and takes its time:
// one byte every 10 ms after the acknowledge.
TEST(SimFaults, WholeOversizedFrameTrickles)
{
    SimDevice d;
    UartHost h(d);
    SimFaults faults;
    faults.frame[1].oversizedLength = true;
    faults.frame[1].fillAnnounced = true;
    faults.frame[1].trickleMs = 10;
    d.setFaults(faults);
    const SimClock::time_point start = h.now;
    EXPECT_EQ(h.send(kQuery), SimAck::Ok);
    const SimBytes rx = h.rx();
    ASSERT_EQ(rx.size(), 4u + 0xFFFF + 2);
    EXPECT_EQ(hex(SimBytes(rx.begin(), rx.begin() + 4)), "5A A5 FF FF");
    // The CRC is valid for the inflated frame: it covers the 4 header bytes and all 65535 payload
    // bytes, and is read back low byte first.
    EXPECT_EQ(simCrc16(rx.data(), 4 + 0xFFFF), uint16_t(rx[4 + 0xFFFF] | rx[5 + 0xFFFF] << 8));
    // The first byte comes without a wait, so 65541 bytes have 65540 gaps, which is 655.4 s on the
    // host's clock.
    EXPECT_EQ(h.now - start, std::chrono::milliseconds(10) * int64_t(rx.size() - 1));
}

TEST(SimFaults, AcknowledgeFaultsOfHostUnits)
{
    struct Case {
        const char* what;
        uint8_t code;
        // Unit 1 is the write command with the first 496 bytes, unit 2 the data packet with the
        // other 504.
        int unit;            // which host unit of a 1000-byte write gets the code
        std::string ackSeen; // acknowledge codes the host reads, in order
        bool response;       // the device answers afterwards
        uint32_t status;
        // Left empty, an aborted write is answered with Failure, as in the second row; a value
        // here replaces that status.
        std::optional<uint32_t> abortStatus = std::nullopt;
    } cases[] = {
        {"NAK of the command", SimAck::Nak, 1, "A2", false, 0},
        {"abort of the data packet", SimAck::Abort, 2, "A1 A3", true, SimStatus::Failure},
        {"abort claiming success", SimAck::Abort, 2, "A1 A3", true, SimStatus::Success, SimStatus::Success},
        {"abort of the command with a reason", SimAck::Abort, 1, "A3", true, SimStatus::Unaligned,
         SimStatus::Unaligned},
        {"odd code", 0x55, 1, "55", false, 0},
        {"lost unit", 0, 1, "", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimDevice d;
        UartHost h(d);
        SimFaults faults;
        faults.ackForUnit[c.unit] = c.code;
        faults.abortStatus = c.abortStatus;
        d.setFaults(faults);
        const SimBytes data = pattern(1000);
        std::string acks;
        // Appends the code as two hex digits and tells whether the host may go on. Zero means that
        // no acknowledge came and adds nothing, so a lost unit leaves the string empty.
        auto note = [&](uint8_t a) {
            if (!a)
                return false;
            static const char* digits = "0123456789ABCDEF";
            if (!acks.empty())
                acks += ' ';
            acks += digits[a >> 4];
            acks += digits[a & 15];
            return a == SimAck::Ok;
        };
        // The data packet goes out only after an Ok for the command, so faults on unit 1 end the
        // transfer there. The command payload is 16 bytes of header and parameters plus 496 of
        // data, 512 in all.
        if (note(h.send(command(SimTag::WriteMemory, {0, 1000, SimMemId::Ilm}, 0, SimBytes(data.begin(), data.begin() + 496)))))
            note(h.send(dataPacket(SimTag::WriteMemory, SimBytes(data.begin() + 496, data.end()))));
        EXPECT_EQ(acks, c.ackSeen);
        if (c.response) {
            EXPECT_EQ(rd32(h.readUnit(), 4), c.status);
        }
        EXPECT_TRUE(h.rx().empty()) << hex(h.rx());
        // Counting restarts with setFaults; the next command runs normally.
        d.clearFaults();
        EXPECT_EQ(h.run(kQuery), 0u);
    }
}

TEST(SimFaults, AbortOfReadCommandSendsNothingMore)
{
    SimDevice d;
    UartHost h(d);
    SimFaults faults;
    faults.ackForUnit[1] = SimAck::Abort;
    d.setFaults(faults);
    // Unlike the aborted writes above, an aborted read is followed by no response frame, so a host
    // must not wait for one.
    EXPECT_EQ(h.send(command(SimTag::ReadMemory, {0, 64, SimMemId::Ilm})), SimAck::Abort);
    EXPECT_TRUE(h.rx().empty());
}

TEST(SimFaults, ChosenStatusReplacesTheCommandsEffect)
{
    SimDevice d;
    UartHost h(d);
    SimFaults faults;
    faults.statusForTag[SimTag::WriteMemory] = SimStatus::WriteDisallowed;
    faults.statusForTag[SimTag::LoadImage] = SimStatus::Failure;
    d.setFaults(faults);
    EXPECT_EQ(h.write(SimMemId::Ilm, 0, pattern(700)), SimStatus::WriteDisallowed);
    // The write was acknowledged and carried data, yet the memory still reads as zero: the chosen
    // status stands in for the work.
    EXPECT_EQ(d.peek(SimMemId::Ilm, 0, 4), SimBytes(4, 0));
    EXPECT_EQ(h.send(dataPacket(SimTag::LoadImage, pattern(100))), SimAck::Ok);
    EXPECT_EQ(rd32(h.readUnit(), 4), SimStatus::Failure);
    // The refused image must not start either, so the ROM still reports its own version.
    EXPECT_EQ(d.romVersion(), "V1.0");
    EXPECT_EQ(h.run(kQuery), 0u);
}

TEST(SimFaults, DelaysMoveTheAcknowledgeAndTheResponse)
{
    SimDevice d;
    UartHost h(d);
    SimFaults faults;
    faults.ackDelayMs = 30;
    faults.responseDelayMs = 70;
    // The delay for a tag is added to the general one: an erase answers after 30 + 70 + 400 = 500
    // ms, the query after 30 + 70 = 100 ms.
    faults.responseDelayForTag[SimTag::Erase] = 400;
    d.setFaults(faults);
    struct Case {
        SimBytes payload;
        int ackAfter, responseAfter;
    } cases[] = {
        {kQuery, 30, 100},
        {command(SimTag::Erase, {1, SimMemId::Xpi0Nor}), 30, 500},
    };
    for (const auto& c : cases) {
        const auto start = h.now;
        h.feed(SimUartLink::frame(c.payload));
        auto& link = h.link();
        EXPECT_EQ(*link.nextDeadline() - start, std::chrono::milliseconds(c.ackAfter));
        EXPECT_TRUE(link.takeDue(start + std::chrono::milliseconds(c.ackAfter - 1)).empty());
        // Taking the acknowledge off the link is what makes the response the next deadline checked
        // below.
        EXPECT_EQ(link.takeDue(start + std::chrono::milliseconds(c.ackAfter)).size(), 1u);
        EXPECT_EQ(*link.nextDeadline() - start, std::chrono::milliseconds(c.responseAfter));
        // Reads the response away, so that the next case does not find it as its first deadline.
        h.readUnit();
    }
}

TEST(SimFaults, SilentDeviceAnswersNothing)
{
    SimDevice d;
    UartHost h(d);
    SimFaults faults;
    faults.silent = true;
    d.setFaults(faults);
    SimBytes bad = SimUartLink::frame(kQuery);
    // One flipped bit in the CRC makes a frame that gets no reply here either, not even a NAK.
    bad.back() ^= 1;
    h.feed(bad);
    h.feed(SimUartLink::frame(kQuery));
    h.idle(5000);
    EXPECT_TRUE(h.rx().empty());
    // The damaged frame does not count as a unit; the one logged is the intact query.
    EXPECT_EQ(d.hostUnits().size(), 1u);  // still heard and logged
}

} // namespace
