// The production build end to end in the application folder: an archive made
// by the export worker is imported through the window with the real 7-Zip,
// four simulated devices on pseudo terminals are added as serial ports, START
// programs all of them, and STOP ends a paced run.
#include "mainwindow.h"

#include "centralwidget.h"
#include "devicelistinfo.h"
#include "devicestacklist.h"
#include "exportconfigthread.h"
#include "postedevents.h"
#include "production_fixture.h"
#include "romcmd.h"
#include "scripteddialogs.h"
#include "simdeviceprogram.h"
#include "switchbutton.h"
#include "testfiles.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThreadPool>
#include <QTranslator>

using namespace prodtest;

namespace {

// Looked up in the list of dialog texts, where only an entry equal to the whole string counts, so
// even a changed punctuation mark would let the import wait run out.
const QString kSuccess = "Import configuration success!";
// The address readBack reads from. It has to agree with the literal 0x1000 that exportArchive puts
// in the commands.
const uint32_t kAddress = 0x1000;

// True once no thread of the global pool is running a task. The tests poll it with qWaitFor, which
// keeps handling events, so reports queued by the tasks still reach the window during the wait.
bool poolIdle()
{
    return QThreadPool::globalInstance()->activeThreadCount() == 0;
}

class ProductionRunTest : public ProductionViewTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because it empties the application folder, which would also
        // take away the tools/zip link made below.
        ProductionViewTest::SetUp();
        AppConfigInfo::instance().setLanguage(1);
        // These lists belong to a process-wide object, so ports left by an earlier test would
        // upset the exact count in addDevices.
        DeviceListInfo::instance()->usbList.clear();
        DeviceListInfo::instance()->portList.clear();
        const QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));
        ASSERT_FALSE(sevenZip.isEmpty()) << "7zz is installed by scripts/setup.sh";
        QDir().mkpath(folder.filePath("tools/zip"));
        // The link is named 7zzs although the program found is 7zz. QFile::link fails if the name
        // already exists, hence the need for the emptied folder.
        ASSERT_TRUE(QFile::link(sevenZip, folder.filePath("tools/zip/7zzs")));
    }

    // Runs even when a check in SetUp or in the test stopped early, so the window may never have
    // been made and a run may still be going. The order matters: stop the run, let the pool empty,
    // drop the window, and only then end the simulated devices it was talking to.
    void TearDown() override
    {
        if (window && runSwitch && runSwitch->isChecked())
            runSwitch->clicked();
        (void)QTest::qWaitFor(poolIdle, 30000);
        window.reset();
        devices.clear();
        // Translators parented to the application outlive the window, so they are uninstalled and
        // deleted here to keep them from the next test. findChildren returns a separate list, so
        // deleting inside the loop is fine.
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        DeviceListInfo::instance()->portList.clear();
    }

    // An archive exported from a configuration whose stage Open writes the
    // image and verifies its checksum; the application folder is then
    // emptied of that configuration and its images.
    QString exportArchive(const QByteArray &image)
    {
        const QString imagePath = writeFile("bin/app.bin", image);
        const QMap<QString, QString> target{{"memoryId", "0x0"}, {"address", QStringLiteral("0x1000")},
                                            {"imagePath", imagePath}};
        SettingConfig::instance()->model.base.socType = "KVN7A00/KVN7B00";
        // Both commands share one target, so the checksum covers the same image and address that
        // the write used. The test later expects exactly these two after the import.
        SettingConfig::instance()->model.openCommands = {DownloadCommand(CmdWriteMemory, target),
                                                         DownloadCommand(CmdVerifyChecksum, target)};
        const QString archive = folder.filePath("out/line.kvnarc");
        QDir().mkpath(folder.filePath("out"));
        {
            DevelopViews::ExportConfigThread exporter(archive, false);
            exporter.start();
            // The wait comes before the closing brace because a QThread must not be destroyed
            // while it runs. EXPECT is used since ASSERT cannot return from a function with a
            // result.
            EXPECT_TRUE(exporter.wait(60000));
        }
        // wait() blocks without an event loop, so whatever the exporter posted to this thread is
        // delivered only now.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(QFile::exists(archive));
        // From here the archive in out/ is the only carrier of the commands and the image, so
        // finding them later shows that the import brought them back.
        SettingConfig::instance()->model.reset();
        QDir(folder.filePath("bin")).removeRecursively();
        QFile::remove(SettingConfig::instance()->path);
        return archive;
    }

    void importThroughTheWindow(const QString &archive)
    {
        window = std::make_unique<ProductViews::MainWindow>();
        central = window->findChild<ProductViews::CentralWidget *>();
        runSwitch = window->findChild<SwitchButton *>("RunSwitchButton");
        ASSERT_TRUE(central && runSwitch);
        // Set up before the slot is invoked, so the answers are ready when the import asks. The
        // second one joins the chosen path and the file filter with ";;".
        kvntest::ScriptedDialogs dialogs({"Yes", archive + ";;KVNARC (*.kvnarc)"});
        QMetaObject::invokeMethod(window.get(), "slotMenuBarImportClicked", Q_ARG(bool, false));
        // The success text may come after the slot has returned, so it is awaited for up to a
        // minute. On failure the dialogs seen so far are printed.
        ASSERT_TRUE(QTest::qWaitFor([&]() { return dialogs.texts().contains(kSuccess); }, 60000))
            << dialogs.texts().join(" | ").toStdString();
        ASSERT_TRUE(runSwitch->isEnabled());
    }

    void addDevices(int count, const QStringList &arguments)
    {
        auto *tables = central->findChild<DeviceStackList *>();
        for (int i = 0; i < count; ++i) {
            devices.push_back(std::make_unique<kvntest::SimDeviceProgram>(arguments));
            ASSERT_FALSE(devices.back()->port.isEmpty());
            SerialPortInfo port;
            port.portName = devices.back()->port;
            port.status = DeviceStatusDetected;
            // The port list is checked right after the loop with no events handled in between, so
            // each port has to be taken in during this call.
            emit tables->callbackNewSerialPort(port);
        }
        ASSERT_EQ(DeviceListInfo::instance()->portList.size(), count);
    }

    // Reads the device's memory over a connection of its own, so call it only when the run has
    // stopped and the pool is idle.
    QByteArray readBack(const QString &port, int length)
    {
        SerialPortInfo info;
        info.portName = port;
        const QString file = folder.filePath("readback.bin");
        // Without this, a failed read could pass on the bytes of the device read before. With the
        // file gone, readFile returns an empty array instead.
        QFile::remove(file);
        RomCmd::RomCmd rom(QVariant::fromValue(info), DeviceUart);
        EXPECT_EQ(rom.readMemory2File(0, kAddress, uint32_t(length), file), 0) << port.toStdString();
        return readFile(file);
    }

    static QByteArray imageOf(int size) { return kvntest::imageBytes(size, 0x12345678); }

    // Owns the widgets that central and runSwitch point to, so both pointers are dead once it is
    // reset.
    std::unique_ptr<ProductViews::MainWindow> window;
    ProductViews::CentralWidget *central = nullptr;
    SwitchButton *runSwitch = nullptr;
    std::vector<std::unique_ptr<kvntest::SimDeviceProgram>> devices;
};

TEST_F(ProductionRunTest, ImportedArchiveProgramsFourSerialDevices)
{
    const QByteArray image = imageOf(40000);
    const QString archive = exportArchive(image);
    importThroughTheWindow(archive);
    ASSERT_EQ(SettingConfig::instance()->model.openCommands.size(), 2);
    // exportArchive deleted bin/, so this file can only have come out of the archive.
    EXPECT_EQ(readFile(folder.filePath("bin/app.bin")), image);

    addDevices(4, {"--rom-version", "F1.0"});
    // The spy is connected before START so that no early finish is missed.
    QSignalSpy finished(central, &ProductViews::CentralWidget::signalRunFinished);
    runSwitch->clicked();  // START
    ASSERT_TRUE(QTest::qWaitFor([&]() { return finished.size() >= 4; }, 60000)) << finished.size();
    for (const QList<QVariant> &run : finished)
        EXPECT_TRUE(run.at(0).toBool());
    // The switch is turned off and the pool awaited before readBack opens the same ports.
    runSwitch->clicked();  // STOP
    ASSERT_TRUE(QTest::qWaitFor(poolIdle, 30000));
    for (const auto &device : devices)
        EXPECT_EQ(readBack(device->port, image.size()), image) << device->port.toStdString();
}

TEST_F(ProductionRunTest, StopDuringAPacedRunEndsTheRest)
{
    // About 20 s per device at the line speed: STOP comes long before.
    const QByteArray image = imageOf(230000);
    importThroughTheWindow(exportArchive(image));
    // The --pace argument holds the devices to line speed: 230000 bytes in about 20 s is some
    // 11500 bytes a second, which leaves time to stop midway.
    addDevices(4, {"--rom-version", "F1.0", "--pace"});
    QSignalSpy finished(central, &ProductViews::CentralWidget::signalRunFinished);
    QSignalSpy progress(central, &ProductViews::CentralWidget::signalDownloadTaskUpdate);
    runSwitch->clicked();  // START
    ASSERT_TRUE(QTest::qWaitFor(
        [&]() {
            // Scans every update recorded so far for a write with progress above zero, so STOP
            // falls inside a transfer and not before the first bytes.
            for (const QList<QVariant> &update : progress) {
                const auto info = update.at(1).value<DownloadTaskInfo>();
                if (info.commandType == CmdWriteMemory && info.progress > 0)
                    return true;
            }
            return false;
        },
        30000));
    // The pool then has 15 s to empty, less than the 20 s or so of a full write, so a stop that
    // merely let the transfers finish would not pass.
    runSwitch->clicked();  // STOP
    // The tasks end, then the GUI thread takes their last reports.
    EXPECT_TRUE(QTest::qWaitFor(poolIdle, 15000));
    ASSERT_TRUE(kvntest::waitForPostedEvents());
    // Every run that reported ended without success; none reached the checksum.
    for (const QList<QVariant> &run : finished)
        EXPECT_FALSE(run.at(0).toBool());
    // The checksum is the second command, so an update naming it would mean that some device got
    // past its write.
    for (const QList<QVariant> &update : progress)
        EXPECT_NE(update.at(1).value<DownloadTaskInfo>().commandType, int(CmdVerifyChecksum));
}

}  // namespace
