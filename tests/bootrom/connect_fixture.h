/*
 * Runs a RomUiMode against simulated devices in the Qt event loop of the test and records what it
 * signals. SetUp resets the process-wide settings and writes two firmware files before it creates
 * the controller. A test then adds devices with addDevice, starts them with connectTest and lets
 * waitForBatchResults spin the loop until enough results are in. The units container is the shared
 * state: the port lister and the USB watcher both read it, so they report a device only while it
 * is in there. TearDown ends the controller before the devices, because tasks may still be talking
 * to them.
 */
#ifndef KVN_TEST_CONNECT_FIXTURE_H
#define KVN_TEST_CONNECT_FIXTURE_H

// A device run controller beside simulated devices: serial ports on pseudo
// terminals, USB-HID devices on the hidapi double, a temporary application
// folder with generated boot-loader firmware, and the controller's signals
// collected. The operating system lists neither the pseudo terminals nor the
// simulated USB devices, so the fixture plays that part: its port lister
// lists a serial device only while it is not restarting, and a hot-plug
// watcher announces a USB device's departure and return to the detector's
// signal as the device manager would.

#include <QByteArray>
#include <QCoreApplication>
#include <QThreadPool>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <memory>
#include <string>

#include <unistd.h>

#include "appconfiginfo.h"
#include "commoninfo.h"
#include "devicelistinfo.h"
#include "romuimode.h"
#include "settingconfig.h"
#include "simdevice.h"
#include "simhidbus.h"
#include "simptyserver.h"
#include "tempappfolder.h"

namespace connecttest {

constexpr uint16_t kVendorId = 0x5A17;
constexpr uint16_t kProductId = 0x0A31;
// One entry covers two parts. The folder below has the slash turned into an underscore, and the
// file names are in lower case as well.
const QString kSocEntry = QStringLiteral("KVN7A00/KVN7B00");
const QString kBlfwFolder = QStringLiteral("bl_fw/KVN7A00_KVN7B00");
const QString kSignedName = QStringLiteral("kvn7a00_kvn7b00_blfw_signed.bin");
const QString kUnsignedName = QStringLiteral("kvn7a00_kvn7b00_blfw_unsigned.bin");
// Compared as a whole line, so it has to equal the controller's text character for character.
const QString kGiveUpLine = QStringLiteral(
    "Cannot detect device connection automatically. Please reset the device and connect it again.");

inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

// A firmware image of size bytes whose commit id (8 bytes at 144) is id;
// the size is not a multiple of 508, so the device knows when it is complete.
inline QByteArray firmwareImage(int size, const QByteArray &id, char fill)
{
    QByteArray image(size, fill);
    // The step of 7 makes neighbouring bytes differ, so a lost or shifted block shows up in a
    // comparison. With fill 's' (115) the bytes start 115, 122, and the values wrap at the width
    // of char.
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(fill + i * 7);
    // 152 is 144 + 8, the first size with room for the whole id. Shorter images keep the plain
    // pattern and ignore id; an id of another length than 8 would change the image size.
    if (size >= 152)
        image.replace(144, 8, id);
    return image;
}

// A device with its link: pty is set for a serial device, hidPath for a USB one. The pty is
// declared after the device and so is destroyed before it.
struct SimUnit {
    SimDevice device;
    std::unique_ptr<SimPtyServer> pty;
    std::string hidPath;
    QVariant handle;
    EDeviceType type = DeviceNone;
    // The port name or the USB device path, in the form connectDeviceId returns, so that test
    // results can be matched to a unit.
    QString id;
    // hot-plug watcher state (USB)
    int seenGeneration = 0;
    // True from the announced departure to the announced return; it keeps the watcher from
    // repeating the departure on each tick.
    bool announcedAway = false;
};

class ConnectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CommonSocInfo soc;
        soc.name = kSocEntry;
        soc.vid = kVendorId;
        soc.pid = kProductId;
        // The lowest revision, so that no device is refused firmware unless a test raises the
        // limit.
        soc.minSocRevision = QStringLiteral("0.0.0");
        // These singletons outlive a single test, so whatever an earlier test changed is set again
        // here.
        CommonInfo::instance()->socInfoList = {soc};
        SettingConfig::instance()->model.base.socType = kSocEntry;
        SettingConfig::instance()->model.openCommands.clear();
        SettingConfig::instance()->model.closeCommands.clear();
        AppConfigInfo::instance().fwLoadType = AppConfigInfo::FwLoadByLifeCycle;
        AppConfigInfo::instance().fwLoadUseCustomBaudRate = false;
        DeviceListInfo::instance()->usbList.clear();
        DeviceListInfo::instance()->portList.clear();

        signedImage = firmwareImage(1000, QByteArray::fromHex("0123456789abcdef"), 's');
        unsignedImage = firmwareImage(1100, QByteArray::fromHex("fedcba9876543210"), 'u');
        writeFirmware(kSignedName, signedImage);
        writeFirmware(kUnsignedName, unsignedImage);

        SimHidBus::instance().setIdleCompletionMs(kSimLoadQuietMs);
        ui = std::make_unique<RomCmd::RomUiMode>();
        // Serial ports are polled at the first interval and given up on the fifth poll, here after
        // about 200 ms. The second value is how long a USB device may stay away.
        ui->setRestartWaitIntervals(40, 3000);
        ui->setPortLister([this]() {
            QStringList ports;
            for (const auto &unit : units) {
                if (unit->type == DeviceUart && !unit->device.isAway())
                    ports << unit->id;
            }
            // A port that belongs to no unit: the list is never empty, and a poll has to find its
            // device by name.
            ports << QStringLiteral("ttyS-not-ours");
            return ports;
        });
        // These lambdas have no context object, so they run in the emitting thread. The lists have
        // no lock, which requires the controller to emit in the test's thread.
        QObject::connect(ui.get(), &RomCmd::RomUiMode::signalAddLogs,
                         [this](const QString &line, LogLevel level) { logs.push_back({line, level}); });
        QObject::connect(ui.get(), &RomCmd::RomUiMode::signalDeviceConnectTestFinished,
                         [this](const QVariant &info, EDeviceType type, bool result, const QVariantMap &) {
                             testResults.push_back({RomCmd::connectDeviceId(info, type), result});
                         });
        QObject::connect(ui.get(), &RomCmd::RomUiMode::signalBatchCmdsRunFinished,
                         [this](bool result, const QVariantMap &map) {
                             batchResults.push_back(result);
                             batchMaps.push_back(map);
                         });
        QObject::connect(ui.get(), &RomCmd::RomUiMode::signalSetLoadingWidgetHided, [this]() { ++overlayHidden; });

        hotplug.setInterval(5);
        QObject::connect(&hotplug, &QTimer::timeout, [this]() { watchUsbBus(); });
        hotplug.start();
    }

    void TearDown() override
    {
        // The watcher uses ui, so it must stop before ui is reset below.
        hotplug.stop();
        // Let tasks that are ending finish while the controller still takes
        // their last signals.
        (void)QTest::qWaitFor([]() { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 5000);
        // An idle thread pool does not mean its queued signals have arrived; this runs the loop
        // once more to deliver them.
        QTest::qWait(20);
        ui.reset();
        // Tasks still running end once their devices are gone.
        for (auto &unit : units) {
            if (unit->pty)
                unit->pty->stop();
            if (!unit->hidPath.empty())
                SimHidBus::instance().detach(unit->hidPath);
        }
        QThreadPool::globalInstance()->waitForDone(20000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Last, after the wait for the pool, so that no task outlives the device it talks to.
        units.clear();
    }

    void writeFirmware(const QString &name, const QByteArray &bytes)
    {
        // A failed ASSERT leaves only this function; the caller goes on with the test already
        // marked as failed.
        ASSERT_TRUE(QDir().mkpath(appFolder.filePath(kBlfwFolder)));
        QFile file(appFolder.filePath(kBlfwFolder + "/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A device in its power-on state: mask ROM "V1.0" that restarts into the
    // firmware "F1.2.3" after a load.
    SimUnit &addDevice(EDeviceType type, int restartMs = 60)
    {
        // With the process id this gives each USB device a path of its own, even across tests, so
        // nothing left from an earlier device can match.
        static std::atomic<int> counter{0};
        units.push_back(std::make_unique<SimUnit>());
        SimUnit &unit = *units.back();
        unit.type = type;
        unit.device.setRomVersion("V1.0");
        unit.device.setFirmwareVersion("F1.2.3");
        unit.device.setLoadEffect(ESimLoadEffect::LeaveAndReturn);
        unit.device.setRestartTimeMs(restartMs);
        if (type == DeviceUart) {
            unit.pty = std::make_unique<SimPtyServer>(unit.device);
            // EXPECT, because ASSERT can only be used in a function returning void.
            EXPECT_TRUE(unit.pty->start()) << unit.pty->errorString();
            unit.pty->setIdleCompletionMs(kSimLoadQuietMs);
            SerialPortInfo port;
            port.portName = unit.pty->slavePath();
            port.status = DeviceStatusDetected;
            unit.id = port.portName;
            unit.handle = QVariant::fromValue(port);
        } else {
            unit.hidPath = "/dev/hidraw-connect-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
            SimHidBus::instance().attach(unit.hidPath, kVendorId, kProductId, unit.device);
            UsbInfo usb;
            usb.devicePath = QString::fromStdString(unit.hidPath);
            usb.instanceId = usb.devicePath;
            usb.vendorId = kVendorId;
            usb.productId = kProductId;
            usb.status = DeviceStatusDetected;
            unit.id = usb.devicePath;
            // The handle holds a copy. A test that changes the port or USB data has to store it
            // back here.
            unit.handle = QVariant::fromValue(usb);
        }
        return unit;
    }

    // The device manager's view of the simulated USB bus.
    void watchUsbBus()
    {
        for (auto &unit : units) {
            if (unit->type != DeviceUsbHid)
                continue;
            // Read before isAway. In the other order, a restart beginning between the two reads
            // would be paired with a stale "not away", and its real return would never be
            // announced.
            const int generation = unit->device.restartGeneration();
            const bool away = unit->device.isAway();
            // Comparing generations also catches a restart that began and ended between two ticks:
            // departure and return are then both announced in this pass.
            if (generation != unit->seenGeneration && !unit->announcedAway) {
                unit->announcedAway = true;
                // The departure is known by its path alone; the return below sends the full handle
                // with vendor and product id.
                UsbInfo gone;
                gone.devicePath = unit->id;
                gone.instanceId = unit->id;
                gone.status = DeviceStatusDetected;
                emit ui->detector()->signalUpdateUsbDevice(gone, false);
            }
            if (unit->announcedAway && !away) {
                unit->announcedAway = false;
                unit->seenGeneration = generation;
                emit ui->detector()->signalUpdateUsbDevice(unit->handle.value<UsbInfo>(), true);
            }
        }
    }

    void connectTest(const SimUnit &unit) { ui->slotDeviceConnectTest(unit.handle, unit.type, 0); }

    bool waitForBatchResults(size_t count, int timeoutMs = 20000)
    {
        // Counts results since batchResults was last cleared, so a test that loops over cases must
        // clear it before each one. A timeout returns false and leaves the failure to the caller.
        return QTest::qWaitFor([&]() { return batchResults.size() >= count; }, timeoutMs);
    }

    int countLines(const QString &text) const
    {
        int n = 0;
        for (const auto &line : logs)
            n += line.first == text ? 1 : 0;
        return n;
    }
    int countLinesStarting(const QString &prefix) const
    {
        int n = 0;
        for (const auto &line : logs)
            n += line.first.startsWith(prefix) ? 1 : 0;
        return n;
    }
    QStringList allLines() const
    {
        QStringList out;
        for (const auto &line : logs)
            out << line.first;
        return out;
    }
    LogLevel levelOf(const QString &text) const
    {
        for (const auto &line : logs) {
            if (line.first == text)
                return line.second;
        }
        // No real level, so comparing levelOf with an expected level also proves that the line was
        // logged.
        return LogLevel(-1);
    }
    QByteArray loadedImage(const SimUnit &unit) const
    {
        const SimBytes bytes = unit.device.loadedImage();
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
    }

    // Declared first and so destroyed last, after the controller and the devices.
    kvntest::TempAppFolder appFolder;
    QByteArray signedImage;
    QByteArray unsignedImage;
    std::deque<std::unique_ptr<SimUnit>> units;
    std::unique_ptr<RomCmd::RomUiMode> ui;
    QTimer hotplug;

    std::vector<std::pair<QString, LogLevel>> logs;
    std::vector<std::pair<QString, bool>> testResults;
    // Filled together with batchMaps, so the same index in both belongs to the same run.
    std::vector<bool> batchResults;
    std::vector<QVariantMap> batchMaps;
    int overlayHidden = 0;
};

}  // namespace connecttest

#endif  // KVN_TEST_CONNECT_FIXTURE_H
