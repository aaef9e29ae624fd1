// The device core and its UART link, driven byte by byte with a moved clock.

#include "test_support.h"

namespace {

TEST(SimWire, CrcAndFrameMatchTheProtocolExamples)
{
    const char* digits = "123456789";
    // 0x31C3 is the well-known check value of this CRC for the digits 1 to 9; another initial
    // value or bit order would miss it.
    EXPECT_EQ(simCrc16(reinterpret_cast<const uint8_t*>(digits), 9), 0x31C3);
    // Length 08 00 is little-endian 8 and counts the payload alone: a 4-byte header and one 32-bit
    // parameter. Start bytes, length and CRC add 6 more, 14 in all.
    EXPECT_EQ(hex(SimUartLink::frame(command(SimTag::QueryRte, {0}))),
              "5A A5 08 00 01 01 00 00 00 00 00 00 75 E8");
}

TEST(SimWire, VersionWordsRoundTrip)
{
    // The letter's ASCII code is the top byte, then one byte for each number: V is 0x56, and the
    // absent third number becomes 0. The way back prints that zero, so "V1.0" would return as
    // "V1.0.0".
    EXPECT_EQ(simVersionWord("V1.0"), 0x56010000u);
    EXPECT_EQ(simVersionWord("F2.3.4"), 0x46020304u);
    EXPECT_EQ(simVersionText(0x41010100u), "A1.1.0");
}

// GoogleTest builds a new fixture for each test, so no speed, lock or memory content carries over
// from one test to the next.
class SimCore : public ::testing::Test {
protected:
    // Must stay ahead of host, which is constructed from it; members are built in order of
    // declaration.
    SimDevice dev;
    UartHost host{dev};
};

TEST_F(SimCore, QueryRomParametersAnswersAckThenResponseExactly)
{
    dev.setRomVersion("V1.2.3");
    dev.setSocRevision("A1.1.0");
    dev.setLifecycle(5);
    dev.setFeatures(0x70F);
    host.feed({0x5A, 0xA5, 0x08, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x75, 0xE8});
    EXPECT_EQ(host.readAck(), SimAck::Ok);
    // After the 4-byte header come five little-endian words: status 0, then the four values set
    // above. 03 02 01 56 is 0x56010203, or V1.2.3, and 0F 07 00 00 is 0x70F.
    EXPECT_EQ(hex(host.readUnit()),
              "01 05 00 00 00 00 00 00 03 02 01 56 00 01 01 41 05 00 00 00 0F 07 00 00");
    const auto log = dev.wireLog();
    // Exactly four events in this order: the device acknowledges the command before it answers,
    // and the exchange ends with the host's acknowledge of that answer.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].kind, SimWireEvent::HostUnit);
    EXPECT_EQ(log[1].kind, SimWireEvent::DeviceAck);
    EXPECT_EQ(hex(log[1].bytes), "5A A1");
    EXPECT_EQ(log[2].kind, SimWireEvent::DeviceUnit);
    EXPECT_EQ(log[3].kind, SimWireEvent::HostAck);
    // Six bytes print as 17 characters, two digits each with five spaces between. 18 00 is the
    // payload length 24, the size of the response checked above.
    EXPECT_EQ(hex(dev.bytesToHost()).substr(0, 17), "5A A1 5A A5 18 00");
}

TEST_F(SimCore, RunTimeEnvironmentRecords)
{
    dev.setRomSupportedCommands(0x1FE);
    dev.setBootStatus(2, 1, 0);
    // The first parameter picks the record. Record 4 also needs a memory id: leaving it out is an
    // argument error, while an unknown one has its own status. The flash row is consistent in
    // itself, as 0x80000000 to 0x80FFFFFF spans 16 << 20 bytes.
    struct Case {
        std::vector<uint32_t> params;
        uint32_t status;
        std::vector<uint32_t> values;
    } cases[] = {
        {{1}, 0, {3, 1, 115200, 0, 0, 0}},
        {{3}, 0, {2, 1, 0}},
        {{4, SimMemId::Otp}, 0, {0x208, SimMemId::Otp, 0, 127, 128, 4, 4, 16}},
        {{4, SimMemId::Xpi0Nor}, 0, {0x008, SimMemId::Xpi0Nor, 0x80000000, 0x80FFFFFF, 16u << 20, 256, 4096, 65536}},
        {{4, 0x12345}, SimStatus::InvalidMemoryId, {}},
        {{4}, SimStatus::InvalidCommandArguments, {}},
        {{5}, 0, {0x1FE}},
        {{6}, SimStatus::InvalidCommandArguments, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params[0]);
        SimBytes r;
        EXPECT_EQ(host.run(command(SimTag::QueryRte, c.params), &r), c.status);
        // Header and status take 8 bytes, so the values start at byte 8. A refused query must be
        // exactly 8 bytes long, with no values after the status.
        ASSERT_EQ(r.size(), 8 + 4 * c.values.size());
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(rd32(r, 8 + 4 * i), c.values[i]) << "word " << i;
    }
    // Record 2 tells the last command other than a query, and its status.
    EXPECT_EQ(host.run(command(SimTag::Erase, {1, SimMemId::Ilm})), SimStatus::UnsupportedMemoryCommand);
    SimBytes r;
    host.run(command(SimTag::QueryRte, {2}), &r);
    EXPECT_EQ(rd32(r, 8), SimTag::Erase);
    EXPECT_EQ(rd32(r, 12), SimStatus::UnsupportedMemoryCommand);
}

TEST_F(SimCore, WriteThenReadSplitsLikeTheWire)
{
    const SimBytes data = pattern(1000);
    EXPECT_EQ(host.write(SimMemId::Dlm, 0x80000, data), 0u);
    const auto units = dev.hostUnits();
    ASSERT_EQ(units.size(), 2u);
    // The first unit holds the 4-byte header, three parameters and 496 data bytes, 512 together.
    // The second holds a 4-byte header and the other 504 bytes, so 508.
    EXPECT_EQ(units[0].size(), 512u);
    EXPECT_EQ(units[1].size(), 508u);
    EXPECT_EQ(dev.peek(SimMemId::Dlm, 0x80000, 1000), data);

    // Forgets the units of the write, so that the list below starts with the response to the read.
    dev.clearWireLog();
    const SimBytes more = pattern(1300, 7);
    dev.poke(SimMemId::Ilm, 0x100, more);
    SimBytes got;
    EXPECT_EQ(host.read(SimMemId::Ilm, 0x100, 1300, got), 0u);
    EXPECT_EQ(got, more);
    const auto sent = dev.deviceUnits();
    std::vector<size_t> sizes;
    for (const auto& u : sent)
        sizes.push_back(u.size());
    // The 8-byte response comes first, then data packets with a 4-byte header each: 508 + 508 +
    // 284 = 1300 bytes.
    EXPECT_EQ(sizes, (std::vector<size_t>{8, 512, 512, 288}));
    EXPECT_EQ(hex(SimBytes(sent[1].begin(), sent[1].begin() + 4)), "05 00 01 00");
}

TEST_F(SimCore, HostNakOfDataPacketStopsTheRead)
{
    // 2000 bytes would take four packets of up to 508 bytes, so a stop after the first one is
    // visible.
    EXPECT_EQ(host.run(command(SimTag::ReadMemory, {0, 2000, SimMemId::Ilm})), 0u);
    host.readUnit(SimAck::Nak);
    EXPECT_TRUE(host.rx().empty());
    // The response and the refused packet; nothing is sent again and nothing follows.
    EXPECT_EQ(dev.deviceUnits().size(), 2u);
    // The device is ready for the next command.
    EXPECT_EQ(host.run(command(SimTag::QueryRte, {5})), 0u);
}

TEST_F(SimCore, NorFlashReadsErasedAndErasesWholeSectors)
{
    const uint32_t base = 0x80000000;
    SimBytes got;
    ASSERT_EQ(host.read(SimMemId::Xpi0Nor, base, 16, got), 0u);
    EXPECT_EQ(got, SimBytes(16, 0xFF));

    const SimBytes data = pattern(8192);
    EXPECT_EQ(host.write(SimMemId::Xpi0Nor, base, data), 0u);
    // Covers 16 bytes inside the first sector, yet all 4096 bytes of it go blank, while the second
    // sector keeps its data. This is the lenient mode; strict mode answers such an unaligned range
    // with an error.
    EXPECT_EQ(host.run(command(SimTag::Erase, {0, SimMemId::Xpi0Nor, base + 0x100, 16})), 0u);
    EXPECT_EQ(dev.peek(SimMemId::Xpi0Nor, base, 4096), SimBytes(4096, 0xFF));
    EXPECT_EQ(dev.peek(SimMemId::Xpi0Nor, base + 4096, 4096), SimBytes(data.begin() + 4096, data.end()));
    EXPECT_EQ(host.run(command(SimTag::Erase, {1, SimMemId::Xpi0Nor})), 0u);
    EXPECT_EQ(dev.peek(SimMemId::Xpi0Nor, base + 4096, 4096), SimBytes(4096, 0xFF));
    // Sparse: a whole-chip erase of a big memory costs nothing.
    EXPECT_EQ(host.run(command(SimTag::Erase, {1, SimMemId::Emmc0})), 0u);
    // Two different refusals: this memory has no erase at all, while the next line passes a first
    // parameter other than 0 (a range) or 1 (the whole memory).
    EXPECT_EQ(host.run(command(SimTag::Erase, {0, SimMemId::Dlm, 0x80000, 16})), SimStatus::UnsupportedMemoryCommand);
    EXPECT_EQ(host.run(command(SimTag::Erase, {2, SimMemId::Xpi0Nor})), SimStatus::InvalidCommandArguments);
}

TEST_F(SimCore, OtpWordsOnlyGainBitsAndHonourLocks)
{
    EXPECT_EQ(host.write(SimMemId::Otp, 5, le32(0x0000000F)), 0u);
    // The new value is ORed into the word: 0x0F and then 0xF0 leave 0xFF, where a plain overwrite
    // would leave 0xF0.
    EXPECT_EQ(host.write(SimMemId::Otp, 5, le32(0x000000F0)), 0u);
    EXPECT_EQ(dev.otpWord(5), 0xFFu);

    // OTP addresses count 32-bit words, but lengths count bytes. 6 bytes are one and a half words;
    // 8 bytes at word 127 would reach word 128, one past the last.
    struct Case {
        const char* what;
        uint32_t address;
        SimBytes data;
        uint32_t status;
    } cases[] = {
        {"not whole words", 8, SimBytes(6, 1), SimStatus::InvalidCommandArguments},
        {"past the last word", 127, SimBytes(8, 1), SimStatus::InvalidMemoryRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(host.write(SimMemId::Otp, c.address, c.data), c.status);
    }

    // Bit 1 of word 0 locks words 4-7.
    EXPECT_EQ(host.write(SimMemId::Otp, 0, le32(0x2)), 0u);
    // Word 6 lies in the locked group and must stay 0; word 8, the first of the next group, still
    // takes data.
    EXPECT_EQ(host.write(SimMemId::Otp, 6, le32(0x1)), SimStatus::WriteDisallowed);
    EXPECT_EQ(dev.otpWord(6), 0u);
    EXPECT_EQ(host.write(SimMemId::Otp, 8, le32(0x1)), 0u);

    dev.setOtpWord(12, 0xCAFEF00D);
    SimBytes got;
    EXPECT_EQ(host.read(SimMemId::Otp, 12, 4, got), 0u);
    EXPECT_EQ(hex(got), "0D F0 FE CA");
    // Groups are four words wide, so group 3 starts at word 12, which was readable just before.
    dev.lockOtpGroup(3, true);
    EXPECT_EQ(host.read(SimMemId::Otp, 12, 4, got), SimStatus::ReadDisallowed);
}

TEST_F(SimCore, StrictModeRefusesWhatRealFlashRefuses)
{
    dev.setStrict(true);
    const uint32_t base = 0x80000000;
    // A configuration block without its tag, then one with it.
    dev.poke(SimMemId::Ilm, 0x200, le32(0x12345678));
    // The tag is the first word of the block, followed by three more words; the device hands back
    // all four after a successful configuration.
    SimBytes block = le32(0xFCF90002);
    for (uint32_t w : {0x7u, 0x10u, 0x2u}) {
        const SimBytes b = le32(w);
        block.insert(block.end(), b.begin(), b.end());
    }
    dev.poke(SimMemId::Ilm, 0x300, block);

    // The order of the next steps matters: until a configuration succeeds, writing and erasing are
    // both refused, and a block without the tag does not count as one.
    EXPECT_EQ(host.write(SimMemId::Xpi0Nor, base, SimBytes(4, 0)), SimStatus::WriteBeforeConfig);
    EXPECT_EQ(host.run(command(SimTag::Erase, {1, SimMemId::Xpi0Nor})), SimStatus::WriteBeforeConfig);
    EXPECT_EQ(host.run(command(SimTag::ConfigMemory, {SimMemId::Xpi0Nor, 0x200}, 2)), SimStatus::ConfigMemoryFailed);
    EXPECT_EQ(host.run(command(SimTag::ConfigMemory, {SimMemId::Xpi0Nor, 0x300}, 2)), 0u);
    EXPECT_TRUE(dev.isMemoryConfigured(SimMemId::Xpi0Nor));
    EXPECT_EQ(dev.memoryConfigWords(SimMemId::Xpi0Nor), (std::vector<uint32_t>{0xFCF90002, 7, 0x10, 2}));
    EXPECT_EQ(host.run(command(SimTag::ConfigMemory, {SimMemId::Dlm, 0x300}, 2)), SimStatus::UnsupportedMemoryCommand);

    EXPECT_EQ(host.write(SimMemId::Xpi0Nor, base, SimBytes(600, 0x55)), 0u);
    // Bytes 512 to 527 lie within the 600 just written. Going from 0x55 to 0x00 would only clear
    // bits, but strict mode still refuses to program over data. After the sector erase below, the
    // same write succeeds.
    EXPECT_EQ(host.write(SimMemId::Xpi0Nor, base + 512, SimBytes(16, 0x00)), SimStatus::ProgramFailed);
    EXPECT_EQ(host.write(SimMemId::Xpi0Nor, base - 16, SimBytes(16, 0x00)), SimStatus::InvalidMemoryRange);
    // Here the start is 16 bytes off a sector boundary; the next erase has the same length but an
    // aligned start.
    EXPECT_EQ(host.run(command(SimTag::Erase, {0, SimMemId::Xpi0Nor, base + 16, 4096})), SimStatus::Unaligned);
    EXPECT_EQ(host.run(command(SimTag::Erase, {0, SimMemId::Xpi0Nor, base, 4096})), 0u);
    EXPECT_EQ(host.write(SimMemId::Xpi0Nor, base + 512, SimBytes(16, 0x00)), 0u);
}

TEST_F(SimCore, VerifyChecksumHashesItsOwnMemory)
{
    dev.setRomVersion("F1.0");
    // SHA-256 of "abc".
    const SimBytes digest = {0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea, 0x41, 0x41, 0x40, 0xde, 0x5d, 0xae, 0x22, 0x23,
                             0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17, 0x7a, 0x9c, 0xb4, 0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad};
    dev.poke(SimMemId::Dlm, 0x80010, {'a', 'b', 'c'});
    auto verify = [&](uint32_t address, uint32_t hashType, const SimBytes& d) {
        return host.run(command(SimTag::VerifyChecksum, {address, 3, SimMemId::Dlm, hashType, 32}, 0, d));
    };
    // 6 bytes of framing, a 4-byte header, five parameters (20 bytes) and the 32-byte digest make
    // 62.
    EXPECT_EQ(SimUartLink::frame(command(SimTag::VerifyChecksum, {0, 3, 1, 1, 32}, 0, digest)).size(), 62u);
    EXPECT_EQ(verify(0x80010, 1, digest), 0u);
    // One byte further on, the three bytes are "bc" and whatever follows, so the digest cannot
    // match.
    EXPECT_EQ(verify(0x80011, 1, digest), SimStatus::ChecksumMismatch);
    EXPECT_EQ(verify(0x80010, 4, digest), SimStatus::InvalidCommandArguments);
    dev.setRomVersion("V1.0");  // the mask ROM does not know the command
    EXPECT_EQ(verify(0x80010, 1, digest), SimStatus::CommandNotSupported);
}

TEST_F(SimCore, ConfigRteSwitchesSpeedOnlyAfterItsResponse)
{
    EXPECT_EQ(host.send(command(SimTag::ConfigRte, {1, 3, 1, 921600})), SimAck::Ok);
    // Takes the response without acknowledging it, which holds the device between its answer and
    // the switch. The old speed must still apply there; the hand-fed 5A A1 then triggers the
    // change.
    const SimBytes r = host.readUnit(0);
    EXPECT_EQ(rd32(r, 4), 0u);
    EXPECT_EQ(dev.lineSpeed(), 115200u);
    host.feed({0x5A, 0xA1});
    EXPECT_EQ(dev.lineSpeed(), 921600u);
    SimBytes rec;
    host.run(command(SimTag::QueryRte, {1}), &rec);
    EXPECT_EQ(rd32(rec, 16), 921600u);

    // A refused request, be it for its rate or its attribute, must leave the speed as it was.
    EXPECT_EQ(host.run(command(SimTag::ConfigRte, {1, 3, 1, 128000})), SimStatus::InvalidCommandArguments);
    EXPECT_EQ(host.run(command(SimTag::ConfigRte, {0, 3, 1, 115200})), SimStatus::ReadOnlyAttribute);
    EXPECT_EQ(dev.lineSpeed(), 921600u);
}

TEST_F(SimCore, LoadImageHandsOverToTheFirmware)
{
    // A packet with fewer than 508 data bytes ends an image: 1000 is 508 + 492. 1016 is exactly 2
    // * 508, so no short packet comes, and the end must follow from the host's silence or from a
    // size known beforehand.
    struct Case {
        ESimLoadEffect effect;
        size_t size;
        uint32_t expectedSize;
        bool endsOnIdle;
        const char* versionAfter;
    } cases[] = {
        {ESimLoadEffect::Stay, 1000, 0, false, "F1.0"},
        {ESimLoadEffect::Stay, 1016, 0, true, "F1.0"},  // a multiple of 508: ends when the host waits
        {ESimLoadEffect::Stay, 1016, 1016, false, "F1.0"},  // the device knows the size
        {ESimLoadEffect::None, 100, 0, false, "V1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // A device of its own for each case, since a loaded image can change the version the
        // device reports.
        SimDevice d;
        UartHost h(d);
        d.setLoadEffect(c.effect);
        d.setLoadImageExpectedSize(c.expectedSize);
        const SimBytes image = pattern(c.size, 3);
        for (size_t at = 0; at < image.size(); at += 508) {
            const size_t n = std::min<size_t>(508, image.size() - at);
            EXPECT_EQ(h.send(dataPacket(SimTag::LoadImage, SimBytes(image.begin() + long(at), image.begin() + long(at + n)))),
                      SimAck::Ok);
        }
        if (c.endsOnIdle) {
            EXPECT_TRUE(h.rx().empty());
            // Straddles the default idle time of 200 ms: silent at 199, answered at 200.
            h.idle(199);
            EXPECT_TRUE(h.rx().empty());
            h.idle(1);
        }
        EXPECT_EQ(rd32(h.readUnit(), 4), 0u);
        EXPECT_EQ(d.loadedImage(), image);
        EXPECT_EQ(d.romVersion(), c.versionAfter);
    }
}

TEST_F(SimCore, LoadImageLeavingRestartsTheDevice)
{
    dev.setLoadEffect(ESimLoadEffect::LeaveAndReturn);
    // Long enough that the device cannot be back while the checks below run.
    dev.setRestartTimeMs(60000);
    const int generation = dev.restartGeneration();
    EXPECT_EQ(host.send(dataPacket(SimTag::LoadImage, pattern(64))), SimAck::Ok);
    // Withholds the acknowledge: the device must stay until the host has confirmed the response,
    // or the host could lose it.
    host.readUnit(0);
    EXPECT_FALSE(dev.isAway());
    host.feed({0x5A, 0xA1});
    EXPECT_TRUE(dev.isAway());
    EXPECT_EQ(dev.restartGeneration(), generation + 1);
    EXPECT_EQ(dev.personality(), ESimPersonality::Firmware);
}

TEST_F(SimCore, ResetReturnsToTheMaskRomAtPowerOnSpeed)
{
    dev.setRomVersion("F1.0");
    // Sets the speed the device returns to on reset; the later config-rte changes only the current
    // one, so 460800 falls back to 57600.
    dev.setLineSpeed(57600);
    host.run(command(SimTag::ConfigRte, {1, 3, 1, 460800}));
    host.run(command(SimTag::ConfigMemory, {SimMemId::Xpi0Nor, 0}, 2));
    ASSERT_EQ(dev.lineSpeed(), 460800u);
    EXPECT_EQ(host.run(command(SimTag::Reset, {3})), 0u);
    EXPECT_EQ(dev.resetCount(), 1);
    EXPECT_EQ(dev.lastResetType(), 3u);
    EXPECT_EQ(dev.romVersion(), "V1.0");
    EXPECT_EQ(dev.lineSpeed(), 57600u);
    EXPECT_FALSE(dev.isMemoryConfigured(SimMemId::Xpi0Nor));
}

TEST_F(SimCore, DamagedAndMalformedHostInput)
{
    SimBytes bad = SimUartLink::frame(command(SimTag::QueryRte, {0}));
    // The payload starts at index 4 of the frame, so this damages its third byte and leaves start
    // and length intact; only the CRC can reveal it.
    bad[6] ^= 0x01;
    // A length of 65535 exceeds the receive limit and is refused from the header alone, without
    // waiting for the payload. The noise row ends in 5A, so the next frame arrives as 5A 5A A5,
    // and the reader must take the second 5A as the start.
    struct Case {
        const char* what;
        SimBytes bytes;
        const char* deviceSends;
    } cases[] = {
        {"flipped payload bit", bad, "5A A2"},
        {"length beyond the receive buffer", {0x5A, 0xA5, 0xFF, 0xFF}, "5A A2"},
        {"noise and a false start", {0x00, 0x11, 0x5A, 0x00, 0x5A}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimDevice d;
        UartHost h(d);
        h.feed(c.bytes);
        EXPECT_EQ(hex(h.rx()), c.deviceSends);
        // Removes the NAK, so that the next exchange does not read it as its own acknowledge.
        h.rx().clear();
        EXPECT_TRUE(d.hostUnits().empty());
        // The next good frame is taken.
        EXPECT_EQ(h.run(command(SimTag::QueryRte, {5})), 0u);
    }
}

TEST_F(SimCore, PartialHostFrameIsDroppedAfterTheFrameTimeout)
{
    host.feed({0x5A, 0xA5, 0x08, 0x00, 0x01});
    // Just past the default frame timeout of 1000 ms. Without the drop, the next command would be
    // swallowed as the rest of the 8-byte payload.
    host.idle(1001);
    EXPECT_EQ(host.run(command(SimTag::QueryRte, {5})), 0u);
    const auto log = dev.wireLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].kind, SimWireEvent::Noise);
    EXPECT_EQ(hex(log[0].bytes), "5A A5 08 00 01");
}

TEST_F(SimCore, UnsupportedWriteStillTakesItsData)
{
    // Bit n of the mask stands for command n; this clears the write command and keeps the others.
    dev.setRomSupportedCommands(0x1FE & ~(1u << SimTag::WriteMemory));
    // 1200 bytes need several units. The device has to take the remaining data packets although it
    // refuses the command, or they would be mistaken for new commands and the query at the end
    // would fail.
    EXPECT_EQ(host.write(SimMemId::Ilm, 0, pattern(1200)), SimStatus::CommandNotSupported);
    EXPECT_EQ(dev.peek(SimMemId::Ilm, 0, 4), SimBytes(4, 0));
    EXPECT_EQ(host.run(command(SimTag::QueryRte, {5})), 0u);
}

} // namespace
