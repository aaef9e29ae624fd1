/*
 * Serves one simulated device over the chosen transport, builds a runner for it and records the
 * signals the runner emits. open() fills handle and deviceId and then calls makeRunner(), which
 * creates the runner first and the spies on it second. Tests then look from two sides: at the
 * signals through logs() and updates(), and at the device's memory and wire log. makeRunner() may
 * be called again for a new runner on the same device, once handle is set. close() ends everything
 * in the opposite order, with the transport last.
 */
#ifndef KVN_TEST_RUNNER_FIXTURE_H
#define KVN_TEST_RUNNER_FIXTURE_H

// A command runner wired to a simulated device over the UART (pseudo
// terminal) or USB-HID (hidapi double), with spies on everything it reports.

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "testfiles.h"
#include "commoninfo.h"
#include "downloadcmd.h"
#include "romcmd_link.h"
#include "settingconfig.h"
#include "simdevice.h"
#include "simhidbus.h"
#include "simptyserver.h"

namespace runnertest {

using romcmdtest::kIlmId;
using romcmdtest::kNorBase;
using romcmdtest::kNorId;
using romcmdtest::kOtpId;
using romcmdtest::toQt;
using romcmdtest::waitFor;

// The bit number is the tag, so bits 1 to 10 are set and bit 0 stays clear: 2048 - 2 = 0x7FE.
constexpr uint32_t kAllTags = 0x7FE;  // tags 1-10, verify-checksum included

// The runner with its protected state open to the tests, as the tasks see it.
class TestRunner : public RomCmd::DownloadCmd
{
public:
    using RomCmd::DownloadCmd::DownloadCmd;
    using RomCmd::DownloadCmd::m_linkedStepName;
    using RomCmd::DownloadCmd::m_otpLockBits;
};

// The type is a plain int, so a test can also pass a number that belongs to no command, such as
// 99.
inline DownloadCommand command(int type, const QMap<QString, QString> &params)
{
    return DownloadCommand(type, params);
}

// Selects a SoC whose OTP memory has the given id text and word count.
inline void selectTestSoc(const QString &otpIdText, int otpWords)
{
    static const QString name = QStringLiteral("RUNNER_TEST_SOC");
    CommonInfo *info = CommonInfo::instance();
    // The list belongs to a singleton and outlives a test, so an entry of an earlier call is taken
    // out before the new one goes in. Walking from the end keeps the indexes still to be visited
    // valid after a removal.
    for (int i = info->socInfoList.size() - 1; i >= 0; --i) {
        if (info->socInfoList.at(i).name == name)
            info->socInfoList.removeAt(i);
    }
    CommonSocInfo soc;
    soc.name = name;
    MemoryViewItemInfo ilm;
    ilm.name = QStringLiteral("ILM");
    ilm.value = QStringLiteral("0x0");
    soc.memoryView.append(ilm);
    // An empty id text gives a SoC without an OTP memory.
    if (!otpIdText.isEmpty()) {
        MemoryViewItemInfo otp;
        otp.name = CommonInfo::MEMORYVIEW_OTP_KEY_NAME;
        otp.value = otpIdText;
        soc.memoryView.append(otp);
    }
    // The words are numbered from 0 without gaps; a count of 0 leaves the fuse map empty.
    for (int i = 0; i < otpWords; ++i) {
        FuseWordInfo word;
        word.index = i;
        soc.fuseMap.append(word);
    }
    info->socInfoList.append(soc);
    SettingConfig::instance()->model.base.socType = name;
}

class RunnerFixture
{
public:
    ~RunnerFixture() { close(); }

    // Serves the device and builds a runner for it; baudRate is the serial
    // port's setting (UART only).
    void open(ESimTransport transport, int baudRate = 115200)
    {
        m_transport = transport;
        if (transport == ESimTransport::Uart) {
            pty = std::make_unique<SimPtyServer>(device);
            ASSERT_TRUE(pty->start()) << pty->errorString();
            pty->setIdleCompletionMs(kSimLoadQuietMs);
            SerialPortInfo port;
            port.portName = pty->slavePath();
            port.baudRate = baudRate;
            // The update signals name the device by this text, and updates() compares each of them
            // with it.
            deviceId = port.portName;
            handle = QVariant::fromValue(port);
        } else {
            // The counter is shared by all fixtures of the process, so every HID device opened
            // here gets a path of its own on the shared bus, beginning with /dev/hidraw-runner-1.
            static std::atomic<int> counter{0};
            hidPath = "/dev/hidraw-runner-" + std::to_string(++counter);
            SimHidBus::instance().setIdleCompletionMs(kSimLoadQuietMs);
            SimHidBus::instance().attach(hidPath, romcmdtest::kVendorId, romcmdtest::kProductId, device);
            UsbInfo usb;
            usb.devicePath = QString::fromStdString(hidPath);
            deviceId = usb.devicePath;
            handle = QVariant::fromValue(usb);
        }
        makeRunner();
    }

    void makeRunner()
    {
        // The old spies go before the runner they watch. The new ones can only be attached to a
        // finished runner, so signals from its constructor are not recorded.
        spies.reset();
        runner = std::make_unique<TestRunner>(
            handle, m_transport == ESimTransport::Uart ? DeviceUart : DeviceUsbHid);
        spies = std::make_unique<Spies>(runner.get());
    }

    void close()
    {
        spies.reset();
        // The runner must go while the transport is still being served, because its destructor may
        // still talk to the device, for instance to switch the line speed back.
        runner.reset();
        if (pty)
            pty->stop();
        pty.reset();
        // The path is empty on the UART and after a first close(), so nothing is detached then and
        // a second call has no effect.
        if (!hidPath.empty())
            SimHidBus::instance().detach(hidPath);
        hidPath.clear();
    }

    // Lines of the log pane at one level.
    QStringList logs(LogLevel level) const
    {
        QStringList out;
        for (const QList<QVariant> &args : spies->logs) {
            // The log signal carries the text first and its level second.
            if (args.at(1).value<LogLevel>() == level)
                out << args.at(0).toString();
        }
        return out;
    }
    QStringList allLogs() const
    {
        QStringList out;
        for (const QList<QVariant> &args : spies->logs)
            out << args.at(0).toString();
        return out;
    }

    QList<DownloadTaskInfo> updates() const
    {
        QList<DownloadTaskInfo> out;
        for (const QList<QVariant> &args : spies->updates) {
            // Each call checks again that every update names this device, so a wrong id also fails
            // tests that look only at the records.
            EXPECT_EQ(args.at(0).toString(), deviceId);
            out << args.at(1).value<DownloadTaskInfo>();
        }
        return out;
    }
    DownloadTaskInfo lastUpdate() const
    {
        const QList<DownloadTaskInfo> all = updates();
        // Without any update a default record is returned, so the caller's comparison fails where
        // last() on an empty list would not be allowed.
        return all.isEmpty() ? DownloadTaskInfo() : all.last();
    }

    std::vector<uint8_t> hostTags() const { return device.hostTags(); }
    std::vector<uint32_t> configRteSpeeds() const { return device.configRteSpeeds(); }

    QString writeFile(const QString &name, const QByteArray &content)
    {
        return kvntest::writeFile(dir.filePath(name), content);
    }

    struct Spies {
        explicit Spies(RomCmd::DownloadCmd *runner)
            : updates(runner, &RomCmd::DownloadCmd::callbackDownloadTaskUpdate)
            , logs(runner, &RomCmd::DownloadCmd::signalAddLogs)
            , data(runner, &RomCmd::DownloadCmd::signalMemoryDataReadFinished)
            , memories(runner, &RomCmd::DownloadCmd::signalRomMemoryQueried)
        {
        }
        // The spies store the signal arguments as QVariants, which is why the readers take them
        // out with value().
        QSignalSpy updates;
        QSignalSpy logs;
        QSignalSpy data;
        QSignalSpy memories;
    };

    // Members are destroyed in reverse order, so the device, declared first, outlives the server,
    // the runner and the spies.
    SimDevice device;
    std::unique_ptr<SimPtyServer> pty;
    std::string hidPath;
    QString deviceId;
    // Kept so that makeRunner() can be repeated and a test can build a second runner for the same
    // device.
    QVariant handle;
    std::unique_ptr<TestRunner> runner;
    std::unique_ptr<Spies> spies;
    // The folder and the files in it are removed on destruction, after the destructor has already
    // closed the runner.
    QTemporaryDir dir;

private:
    // The default lets a test fill handle itself and call makeRunner() without open(); the runner
    // is then built for USB-HID.
    ESimTransport m_transport = ESimTransport::Hid;
};

// GoogleTest accepts only letters, digits and underscores here, so the name for USB-HID has no
// hyphen.
inline std::string transportName(const ::testing::TestParamInfo<ESimTransport> &info)
{
    return info.param == ESimTransport::Uart ? "Uart" : "UsbHid";
}

} // namespace runnertest

#endif // KVN_TEST_RUNNER_FIXTURE_H
