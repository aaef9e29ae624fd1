#ifndef KVN_TEST_ROMCMD_LINK_H
#define KVN_TEST_ROMCMD_LINK_H

// A boot-ROM connection to a simulated device over either transport: the
// UART through a pseudo terminal, USB-HID through the hidapi test double.
// Tests of RomCmd::RomCmd are parameterised over the two.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <memory>
#include <string>

#include "romcmd.h"
#include "simdevice.h"
#include "simhidbus.h"
#include "simptyserver.h"

namespace romcmdtest {

constexpr uint16_t kVendorId = 0x5A17;
constexpr uint16_t kProductId = 0x0A31;
// Memories of the simulated device (its defaults).
constexpr uint32_t kNorId = 0x10000;
constexpr uint32_t kNorBase = 0x80000000u;
constexpr uint32_t kIlmId = 0x0;
constexpr uint32_t kOtpId = 0x20000;

inline QByteArray toQt(const SimBytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

inline SimBytes toSim(const QByteArray &bytes)
{
    return SimBytes(bytes.begin(), bytes.end());
}

// Deterministic, not repetitive within 64 KiB, so misplaced pieces show.
inline QByteArray patternBytes(int size, uint32_t seed = 1)
{
    QByteArray out(size, '\0');
    uint32_t x = seed * 2654435761u + 12345u;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = char(x >> 24);
    }
    return out;
}

// The device runs on its own thread: what it does after the host's last
// acknowledge may land a moment after the host call returned.
template <typename Predicate>
bool waitFor(Predicate done, int timeoutMs = 2000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline std::string transportName(const ::testing::TestParamInfo<ESimTransport> &info)
{
    return info.param == ESimTransport::Uart ? "Uart" : "UsbHid";
}

class RomCmdLinkTest : public ::testing::TestWithParam<ESimTransport>
{
protected:
    void SetUp() override
    {
        if (GetParam() == ESimTransport::Uart) {
            pty = std::make_unique<SimPtyServer>(device);
            ASSERT_TRUE(pty->start()) << pty->errorString();
            pty->setIdleCompletionMs(kSimLoadQuietMs);
            SerialPortInfo port;
            port.portName = pty->slavePath();
            deviceId = port.portName;
            handle = QVariant::fromValue(port);
        } else {
            static std::atomic<int> counter{0};
            hidPath = "/dev/hidraw-romcmd-" + std::to_string(++counter);
            SimHidBus::instance().setIdleCompletionMs(kSimLoadQuietMs);
            SimHidBus::instance().attach(hidPath, kVendorId, kProductId, device);
            UsbInfo usb;
            usb.devicePath = QString::fromStdString(hidPath);
            deviceId = usb.devicePath;
            handle = QVariant::fromValue(usb);
        }
        reconnect();
    }

    // A fresh connection to the same device (closes the previous one first).
    void reconnect()
    {
        rom.reset();
        rom = std::make_unique<RomCmd::RomCmd>(handle, isUart() ? DeviceUart : DeviceUsbHid);
    }

    void TearDown() override
    {
        rom.reset();
        if (pty)
            pty->stop();
        if (!hidPath.empty())
            SimHidBus::instance().detach(hidPath);
    }

    bool isUart() const { return GetParam() == ESimTransport::Uart; }

    // Sets faults counted from now on.
    void setFaults(const SimFaults &faults) { device.setFaults(faults); }

    // Data bytes of each host unit sent since the wire log was cleared
    // (payload minus the command header and, for commands, parameters).
    std::vector<SimBytes> hostUnits() const { return device.hostUnits(); }

    SimDevice device;
    std::unique_ptr<SimPtyServer> pty;
    std::string hidPath;
    QString deviceId;
    QVariant handle;
    std::unique_ptr<RomCmd::RomCmd> rom;
};

} // namespace romcmdtest

#endif // KVN_TEST_ROMCMD_LINK_H
