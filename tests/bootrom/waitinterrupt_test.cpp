// A raised WaitInterrupt ends the transports' waits for a device at once:
// a silent device, an answer that is late, a line that never stops talking,
// a frame that trickles in, over the UART and over USB-HID, and the pauses
// of the caller; the grace that lets a packet on its way complete is
// counted once, however many waits follow.

#ifdef KVN_HAVE_SIMDEVICE

#include <QByteArray>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "hidio.h"
#include "messagecapture.h"
#include "romcmd_link.h"
#include "romprotocol.h"
#include "serialio.h"
#include "waitinterrupt.h"

using namespace romcmdtest;

namespace {

// Far above what any case may take once interrupted.
constexpr unsigned int kLongTimeoutMs = 120000;
constexpr qint64 kPromptMs = 10000;

class WaitInterruptTest : public ::testing::TestWithParam<ESimTransport>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RomCmd::WaitInterrupt::enable());
        RomCmd::WaitInterrupt::lower();
        if (GetParam() == ESimTransport::Uart) {
            pty = std::make_unique<SimPtyServer>(device);
            ASSERT_TRUE(pty->start()) << pty->errorString();
            SerialPortInfo port;
            port.portName = pty->slavePath();
            io = std::make_unique<RomCmd::SerialIO>(QVariant::fromValue(port));
        } else {
            static std::atomic<int> counter{0};
            hidPath = "/dev/hidraw-interrupt-" + std::to_string(++counter);
            SimHidBus::instance().attach(hidPath, kVendorId, kProductId, device);
            UsbInfo usb;
            usb.devicePath = QString::fromStdString(hidPath);
            io = std::make_unique<RomCmd::HidIO>(QVariant::fromValue(usb));
        }
        io->setTimeout(kLongTimeoutMs);
    }

    void TearDown() override
    {
        if (raiser.joinable())
            raiser.join();
        io.reset();
        if (pty)
            pty->stop();
        if (!hidPath.empty())
            SimHidBus::instance().detach(hidPath);
        RomCmd::WaitInterrupt::lower();
    }

    // Raises the interrupt from another thread once `ready` holds and the
    // test's thread has had a moment to start waiting, as a signal handler
    // would. A raise that comes early ends the wait all the same.
    void raiseWhen(std::function<bool()> ready)
    {
        raiser = std::thread([ready] {
            waitFor(ready, 30000);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            RomCmd::WaitInterrupt::raise();
        });
    }

    RomCmd::EPackageStatus sendQuery()
    {
        const QByteArray payload = RomCmd::buildQueryRtePacket(0, 0);
        return io->writePackage(reinterpret_cast<const unsigned char *>(payload.constData()),
                                static_cast<unsigned short>(payload.size()));
    }

    RomCmd::EPackageStatus receive()
    {
        unsigned char buffer[RomCmd::kReceiveBufferSize];
        unsigned short length = sizeof buffer;
        return io->readPackage(buffer, length);
    }

    // The device acknowledges a query and, with these faults, sends no
    // answer; a raise ends the wait for it.
    void expectAnswerWaitEndsWhenRaised(const SimFaults &faults)
    {
        device.setFaults(faults);
        ASSERT_EQ(sendQuery(), RomCmd::PkgOk);
        raiseWhen([] { return true; });
        QElapsedTimer waited;
        waited.start();
        EXPECT_EQ(receive(), RomCmd::PkgTimeOut);
        EXPECT_LT(waited.elapsed(), kPromptMs);
    }

    SimDevice device;
    std::unique_ptr<SimPtyServer> pty;
    std::string hidPath;
    std::unique_ptr<RomCmd::DeviceIO> io;
    std::thread raiser;
};

TEST_P(WaitInterruptTest, SilentDeviceEndsTheAcknowledgeWait)
{
    SimFaults faults;
    faults.silent = true;
    device.setFaults(faults);
    raiseWhen([this] { return !device.hostUnits().empty(); });
    QElapsedTimer waited;
    waited.start();
    EXPECT_NE(sendQuery(), RomCmd::PkgOk);
    EXPECT_LT(waited.elapsed(), kPromptMs);
}

TEST_P(WaitInterruptTest, LateResponseEndsTheResponseWait)
{
    SimFaults faults;
    faults.responseDelayMs = int(kLongTimeoutMs);
    expectAnswerWaitEndsWhenRaised(faults);
}

TEST_P(WaitInterruptTest, RaisedBeforeTheWaitEndsItAtOnce)
{
    SimFaults faults;
    faults.silent = true;
    device.setFaults(faults);
    RomCmd::WaitInterrupt::raise();
    QElapsedTimer waited;
    waited.start();
    EXPECT_NE(sendQuery(), RomCmd::PkgOk);
    EXPECT_EQ(receive(), RomCmd::PkgTimeOut);
    EXPECT_LT(waited.elapsed(), kPromptMs);
}

// The grace is one for the process, started by the first wait that sees
// the raise: once it has passed, a wait ends at once even when the device's
// answer is already at hand, so no number of waits can stretch the stop.
TEST_P(WaitInterruptTest, AfterTheGraceNoWaitTakesWhatArrives)
{
    SimFaults faults;
    faults.silent = true;
    device.setFaults(faults);
    RomCmd::WaitInterrupt::raise();
    // This wait sees the raise and starts the grace.
    EXPECT_EQ(receive(), RomCmd::PkgTimeOut);
    std::this_thread::sleep_for(std::chrono::milliseconds(RomCmd::WaitInterrupt::kGraceMs + 50));

    device.clearFaults();
    // The device acknowledges and answers at once; neither is taken.
    EXPECT_NE(sendQuery(), RomCmd::PkgOk);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(receive(), RomCmd::PkgOk);
}

INSTANTIATE_TEST_SUITE_P(Transports, WaitInterruptTest, ::testing::Values(ESimTransport::Uart, ESimTransport::Hid),
                         transportName);

using WaitInterruptUartTest = WaitInterruptTest;

TEST_P(WaitInterruptUartTest, LineThatNeverStopsTalkingEndsTheFrameSearch)
{
    SimFaults faults;
    faults.endlessNoiseAfterUnit = 1;
    expectAnswerWaitEndsWhenRaised(faults);
}

// Every byte of the answer comes well within any one wait's bound; the
// frame as a whole would take seconds. The stop ends it with the grace.
TEST_P(WaitInterruptUartTest, TricklingFrameEndsWithTheGrace)
{
    SimFaults faults;
    faults.frame[1].trickleMs = 200;
    device.setFaults(faults);
    ASSERT_EQ(sendQuery(), RomCmd::PkgOk);
    raiseWhen([] { return true; });
    QElapsedTimer waited;
    waited.start();
    EXPECT_NE(receive(), RomCmd::PkgOk);
    // 30 bytes at 200 ms: six seconds read out.
    EXPECT_LT(waited.elapsed(), 3000);
}

// A read whose second data packet trickles in, stopped as the console tool
// stops it: terminated, then raised. It ends with the grace and returns as
// a read stopped between packets does, handing out what it read.
TEST_P(WaitInterruptUartTest, ReadEndedInATricklingPacketReturnsWhatItRead)
{
    SimFaults faults;
    faults.frame[3].trickleMs = 200;
    device.setFaults(faults);
    RomCmd::RomCmd rom(std::move(io), QStringLiteral("sim"), DeviceUart);
    QList<int> pieces;
    QObject::connect(&rom, &RomCmd::RomCmd::signalMemoryReadProgress, &rom,
                     [&](uint32_t, uint32_t, uint8_t *, int length, int, int, bool) { pieces << length; });
    QSignalSpy stopped(&rom, &RomCmd::RomCmd::callbackTerminate);
    raiser = std::thread([this, &rom] {
        // The response and the first data packet are in.
        waitFor([this] { return device.hostAckCodes().size() >= 2; }, 30000);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        rom.terminate();
        RomCmd::WaitInterrupt::raise();
    });
    kvntest::MessageCapture log;
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(rom.readMemory(0x0, 0x0, 2000, false), RomCmd::PkgOk);
    // Read out, the packet alone would take 100 s.
    EXPECT_LT(waited.elapsed(), 5000);
    raiser.join();
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(pieces, QList<int>{508});
    EXPECT_TRUE(log.info().contains(QStringLiteral("Read memory terminate! progress: 508 total: 2000")))
        << log.info().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Transports, WaitInterruptUartTest, ::testing::Values(ESimTransport::Uart), transportName);

// Deadlines made one after another share the one grace.
TEST(WaitInterruptDeadline, GraceIsCountedOnceFromTheFirstWaitThatSeesTheRaise)
{
    ASSERT_TRUE(RomCmd::WaitInterrupt::enable());
    RomCmd::WaitInterrupt::lower();
    RomCmd::WaitInterrupt::Deadline before(kLongTimeoutMs);
    EXPECT_GT(before.leftMs(), kLongTimeoutMs - 1000);

    RomCmd::WaitInterrupt::raise();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The raise is only counted from here, where a wait first sees it.
    EXPECT_GT(before.leftMs(), RomCmd::WaitInterrupt::kGraceMs - 50);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RomCmd::WaitInterrupt::Deadline later(kLongTimeoutMs);
    EXPECT_LE(later.leftMs(), RomCmd::WaitInterrupt::kGraceMs - 90);
    std::this_thread::sleep_for(std::chrono::milliseconds(RomCmd::WaitInterrupt::kGraceMs));
    RomCmd::WaitInterrupt::Deadline last(kLongTimeoutMs);
    EXPECT_EQ(last.leftMs(), 0);
    EXPECT_EQ(before.leftMs(), 0);

    // Lowered and raised again, a new grace is counted.
    RomCmd::WaitInterrupt::lower();
    RomCmd::WaitInterrupt::raise();
    RomCmd::WaitInterrupt::Deadline again(kLongTimeoutMs);
    EXPECT_GT(again.leftMs(), RomCmd::WaitInterrupt::kGraceMs - 50);
    RomCmd::WaitInterrupt::lower();
}

TEST(WaitInterruptSleep, EndsWhenRaised)
{
    ASSERT_TRUE(RomCmd::WaitInterrupt::enable());
    RomCmd::WaitInterrupt::lower();
    std::thread raiser([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        RomCmd::WaitInterrupt::raise();
    });
    QElapsedTimer slept;
    slept.start();
    RomCmd::WaitInterrupt::sleepMs(kLongTimeoutMs);
    EXPECT_LT(slept.elapsed(), kPromptMs);
    raiser.join();
    EXPECT_TRUE(RomCmd::WaitInterrupt::isRaised());
    RomCmd::WaitInterrupt::lower();
    EXPECT_FALSE(RomCmd::WaitInterrupt::isRaised());

    // Lowered, a pause lasts its time again.
    slept.restart();
    RomCmd::WaitInterrupt::sleepMs(50);
    EXPECT_GE(slept.elapsed(), 50);
}

} // namespace

#endif // KVN_HAVE_SIMDEVICE
