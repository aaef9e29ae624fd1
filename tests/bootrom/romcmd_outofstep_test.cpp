// A line out of step: when an exchange ends without the device's answer,
// that answer may still arrive. The next command starts on a clean line, and
// an erase never follows a memory query that got no answer, so a late
// acknowledge and response are never taken for the erase's own.

#include <gtest/gtest.h>

#include "romcmd_link.h"
#include "romstatus.h"

using namespace romcmdtest;

namespace {

constexpr int kHostTimeoutMs = 200;
// The device answers one second after the host gave up.
constexpr int kLateAckMs = kHostTimeoutMs + 1000;

class RomCmdOutOfStep : public RomCmdLinkTest
{
protected:
    void SetUp() override
    {
        RomCmdLinkTest::SetUp();
        rom->setCustomTimeout(kHostTimeoutMs);
    }
};

SimFaults lateAck()
{
    SimFaults f;
    f.ackDelayForTag[SimTag::QueryRte] = kLateAckMs;
    return f;
}

// Runs the memory query under the faults, then the erase; returns the
// statuses of both.
std::pair<int, int> queryThenErase(RomCmd::RomCmd &rom, SimDevice &device, const SimFaults &faults)
{
    device.setFaults(faults);
    const int queryStatus = rom.queryRTE(RomCmd::RteMemoryAttribute, kNorId);
    const int eraseStatus = rom.eraseAll(kNorId, 0);
    return {queryStatus, eraseStatus};
}

TEST_P(RomCmdOutOfStep, EraseAfterALateAcknowledgeSendsNothing)
{
    const auto [queryStatus, eraseStatus] = queryThenErase(*rom, device, lateAck());
    EXPECT_NE(queryStatus, RomCmd::PkgOk);
    // The erase fails with the query's own reason and never goes out.
    EXPECT_EQ(eraseStatus, queryStatus);
    EXPECT_EQ(device.hostTags(), std::vector<uint8_t>{SimTag::QueryRte});
}

TEST_P(RomCmdOutOfStep, EraseAfterALateResponseSendsNothing)
{
    SimFaults faults;
    faults.responseDelayForTag[SimTag::QueryRte] = kLateAckMs;
    const auto [queryStatus, eraseStatus] = queryThenErase(*rom, device, faults);
    EXPECT_EQ(queryStatus, RomCmd::PkgTimeOut);
    EXPECT_EQ(eraseStatus, RomCmd::PkgTimeOut);
    EXPECT_EQ(device.hostTags(), std::vector<uint8_t>{SimTag::QueryRte});
}

TEST_P(RomCmdOutOfStep, EraseAfterADamagedResponseSendsNothing)
{
    // The hidapi double pads every report to its full size, so only the
    // UART can cut a response short.
    if (!isUart())
        GTEST_SKIP();
    SimFaults faults;
    faults.frame[1].truncateTo = 5;
    const auto [queryStatus, eraseStatus] = queryThenErase(*rom, device, faults);
    EXPECT_NE(queryStatus, RomCmd::PkgOk);
    EXPECT_EQ(eraseStatus, queryStatus);
    EXPECT_EQ(device.hostTags(), std::vector<uint8_t>{SimTag::QueryRte});
}

TEST_P(RomCmdOutOfStep, EraseAfterAnErrorStatusGoesOn)
{
    SimFaults faults;
    faults.statusForTag[SimTag::QueryRte] = SimStatus::InvalidMemoryId;
    const auto [queryStatus, eraseStatus] = queryThenErase(*rom, device, faults);
    // The device answered: the line is in step.
    EXPECT_EQ(queryStatus, RomCmd::PkgCommandExecuteFailed);
    EXPECT_EQ(rom->outOfStepStatus(), RomCmd::PkgOk);
    EXPECT_EQ(eraseStatus, RomCmd::PkgOk);
    EXPECT_EQ(device.hostTags(), (std::vector<uint8_t>{SimTag::QueryRte, SimTag::Erase}));
}

TEST_P(RomCmdOutOfStep, NextCommandDropsTheLateAnswerOfTheLastOne)
{
    setFaults(lateAck());
    const auto asked = std::chrono::steady_clock::now();
    const int chunksBefore = device.chunksOut();
    EXPECT_NE(rom->queryRTE(RomCmd::RteRomParam, 0), RomCmd::PkgOk);
    EXPECT_NE(rom->outOfStepStatus(), RomCmd::PkgOk);
    device.clearFaults();
    // The late acknowledge and response land in the host's input. Over USB-HID
    // the host's next read takes them once they are due; the UART's device
    // thread writes them itself, later than due on a loaded machine.
    std::this_thread::sleep_until(asked + std::chrono::milliseconds(kLateAckMs + 100));
    if (isUart()) {
        ASSERT_TRUE(waitFor([&] { return device.chunksOut() >= chunksBefore + 2; }, 30000));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // Read as its own, the stale rteId 0 answer would be too short for a
    // memory record; taken from a clean line the real record arrives.
    QVariant record;
    QObject::connect(rom.get(), &RomCmd::RomCmd::signalRTEQueried,
                     [&](int, const QVariant &value) { record = value; });
    EXPECT_EQ(rom->queryRTE(RomCmd::RteMemoryAttribute, kNorId), RomCmd::PkgOk);
    ASSERT_TRUE(record.canConvert<RomCmd::MemoryAttribute>());
    EXPECT_EQ(record.value<RomCmd::MemoryAttribute>().memoryId, kNorId);
    EXPECT_EQ(rom->outOfStepStatus(), RomCmd::PkgOk);
}

INSTANTIATE_TEST_SUITE_P(Transports, RomCmdOutOfStep, ::testing::Values(ESimTransport::Uart, ESimTransport::Hid),
                         transportName);

} // namespace
