// The production window with an imported configuration programs sixteen
// simulated serial devices, added one by one through the serial port settings
// dialog, and two simulated USB-HID devices at once; one serial device
// refuses its write. Every row ends in its own state, and the panel agrees.
#include "mainwindow.h"

#include "centralwidget.h"
#include "devicelistinfo.h"
#include "deviceportwidget.h"
#include "devicestacklist.h"
#include "deviceusbwidget.h"
#include "downloadinfogroup.h"
#include "production_fixture.h"
#include "romcmd.h"
#include "scripteddialogs.h"
#include "simdeviceprogram.h"
#include "serialportsettingdlg.h"
#include "simhidbus.h"
#include "switchbutton.h"
#include "testfiles.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QThreadPool>
#include <QTranslator>

using namespace prodtest;

namespace {

// Used both to build the address text of the commands, where base 16 turns it into "0x1000", and
// to read the devices back.
const uint32_t kAddress = 0x1000;
const int kSerialDevices = 16;
// Counted from zero, as in the devices vector. The serial table has its "Add New" row on top, so
// device 5 is shown in row 6.
const int kFailingDevice = 5;

bool poolIdle()
{
    return QThreadPool::globalInstance()->activeThreadCount() == 0;
}

QByteArray imageOf(int size)
{
    return kvntest::imageBytes(size, 0x2468ace1);
}

// Keeps the window, the simulated serial programs and the simulated USB devices alive for one
// test. The helpers build on each other: the window with its configuration has to be opened first,
// because adding serial or USB devices goes through its tables and its romUiMode().
class ProductionTablesRunTest : public ProductionViewTest
{
protected:
    void SetUp() override
    {
        ProductionViewTest::SetUp();
        AppConfigInfo::instance().setLanguage(1);
        DeviceListInfo::instance()->usbList.clear();
        DeviceListInfo::instance()->portList.clear();
    }

    // Takes things down in order of use: the run, the pool's tasks, the window, then the simulated
    // devices on both sides. The shared lists are cleared last so that the next test counts from
    // zero.
    void TearDown() override
    {
        // The pointer is still null if the test failed before the window was opened.
        if (runSwitch != nullptr && runSwitch->isChecked())
            runSwitch->clicked();
        (void)QTest::qWaitFor(poolIdle, 30000);
        window.reset();
        // The bus works on the usbDevices members themselves, as the later peek at their memory
        // shows, so they are detached before the fixture and its members go away.
        SimHidBus::instance().detachAll();
        devices.clear();
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        DeviceListInfo::instance()->usbList.clear();
        DeviceListInfo::instance()->portList.clear();
    }

    // The window imports a setting file whose stage Open writes the image
    // and verifies its checksum.
    void openWindowWithImportedConfiguration(const QByteArray &image)
    {
        const QString imagePath = writeFile("bin/app.bin", image);
        const QMap<QString, QString> target{
            {"memoryId", "0x0"}, {"address", QStringLiteral("0x%1").arg(kAddress, 0, 16)}, {"imagePath", imagePath}};
        // The commands go into a separate object and not into SettingConfig::instance(), so the
        // window can learn of them only by importing the saved file.
        SettingConfig scratch(folder.path());
        scratch.model.base.socType = "KVN7A00/KVN7B00";
        scratch.model.openCommands = {DownloadCommand(CmdWriteMemory, target),
                                      DownloadCommand(CmdVerifyChecksum, target)};
        const QString setting = folder.filePath("in/line.kvnmfg");
        QDir().mkpath(folder.filePath("in"));
        ASSERT_TRUE(scratch.saveAs(setting, false));

        window = std::make_unique<ProductViews::MainWindow>();
        central = window->findChild<ProductViews::CentralWidget *>();
        runSwitch = window->findChild<SwitchButton *>("RunSwitchButton");
        tables = window->findChild<DeviceStackList *>();
        ASSERT_TRUE(central && runSwitch && tables);
        kvntest::ScriptedDialogs dialogs({"Yes", setting + ";;KVNMFG (*.kvnmfg)"});
        QMetaObject::invokeMethod(window.get(), "slotMenuBarImportClicked", Q_ARG(bool, false));
        // Checked at once, without waiting: importing a setting file has to be finished by the
        // time the slot returns.
        ASSERT_TRUE(dialogs.texts().contains("Import configuration success!")) << dialogs.texts().join("|").toStdString();
        ASSERT_TRUE(runSwitch->isEnabled());
    }

    // Starts the serial devices and adds each through "Add New" and the
    // settings dialog, which lists the pseudo terminals among other ports.
    void addSerialDevicesThroughTheDialog()
    {
        // An extra port that no step selects. It makes the list 17 entries long, so the dialog
        // step has to find each port by name and not by position.
        QStringList system{"/dev/ttyS0"};
        for (int i = 0; i < kSerialDevices; ++i) {
            QStringList arguments{"--rom-version", "F1.0"};
            // Only this device gets the extra argument pair, which ties the number of the write
            // command to the status 1001002. Its run is the one expected to fail.
            if (i == kFailingDevice)
                arguments << "--status" << QStringLiteral("%1=1001002").arg(int(CmdWriteMemory));
            devices.push_back(std::make_unique<kvntest::SimDeviceProgram>(arguments));
            ASSERT_FALSE(devices.back()->port.isEmpty());
            system << devices.back()->port;
        }
        // Built after the loop and holding its own copy of the list, so it names all the ports and
        // stays valid after this function returns.
        const RomCmd::RomUiMode::PortLister lister = [system]() { return system; };
        tables->setPortLister(lister);
        // The tables and the window's own port handling get the same lister, so they agree on
        // which ports exist.
        window->romUiMode()->setPortLister(lister);

        QTableWidget *table = tables->portWidget()->table();
        kvntest::ScriptedDialogs dialogs;
        for (const auto &device : devices) {
            // The box shows names without the leading "/dev/": for example, "/dev/pts/3" is looked
            // up as "pts/3". findText needs an exact match and gives -1 otherwise, which would
            // leave no port selected.
            const QString shown = device->port.mid(QStringLiteral("/dev/").size());
            // Registered before the click below, because the dialog opens and closes within that
            // click. One handler and one "Add" answer are supplied for each device.
            dialogs.onDialog<SerialPortSettingDlg>([shown](SerialPortSettingDlg &dialog) {
                QComboBox *ports = dialog.findChild<QComboBox *>("PortBox");
                ports->setCurrentIndex(ports->findText(shown));
            });
            dialogs.push("Add");
            // Row 0 is the "Add New" row and stays on top, so the same cell serves for every
            // device.
            emit table->itemClicked(table->item(0, 0));
        }
        // Sixteen devices plus the "Add New" row make 17 rows, while the device list holds the 16
        // ports alone.
        ASSERT_EQ(table->rowCount(), kSerialDevices + 1);
        ASSERT_EQ(DeviceListInfo::instance()->portList.size(), kSerialDevices);
    }

    // Two USB-HID devices of the configuration's SoC, announced as the
    // hot-plug monitor announces them.
    void attachUsbDevices()
    {
        for (int i = 0; i < 2; ++i) {
            usbDevices[i].setRomVersion("F1.0");
            const QString path = QStringLiteral("/dev/hidraw-sim-prod%1").arg(i);
            // The device is put on the bus before it is announced, so that it can already be
            // reached under this path when the window hears of it. The vendor and product numbers
            // match those in the announcement below.
            SimHidBus::instance().attach(path.toStdString(), 0x5A17, 0x0001, usbDevices[i]);
            UsbInfo info;
            info.devicePath = path;
            info.instanceId = path;
            info.vendorId = 0x5A17;
            info.productId = 0x0001;
            info.status = DeviceStatusDetected;
            emit window->romUiMode()->detector()->signalUpdateUsbDevice(info, true);
        }
        // This table has no "Add New" row, so USB device i is in row i.
        ASSERT_EQ(tables->usbWidget()->table()->rowCount(), 2);
        ASSERT_EQ(DeviceListInfo::instance()->usbList.size(), 2);
    }

    QByteArray readBack(const QString &port, int length)
    {
        SerialPortInfo info;
        info.portName = port;
        const QString file = folder.filePath("readback.bin");
        // Removes the previous device's bytes, so a read that produces no file compares as empty
        // and not as a match.
        QFile::remove(file);
        RomCmd::RomCmd rom(QVariant::fromValue(info), DeviceUart);
        EXPECT_EQ(rom.readMemory2File(0, kAddress, uint32_t(length), file), 0) << port.toStdString();
        return readFile(file);
    }

    // Finds a number on the panel by the accessible name of its label. An unknown name yields
    // "missing", which then shows up in the failed comparison.
    QString figure(const QString &name) const
    {
        for (QLabel *label : window->findChild<DownloadInfoGroup *>()->findChildren<QLabel *>()) {
            if (label->accessibleName() == name)
                return label->text();
        }
        return QStringLiteral("missing");
    }

    std::unique_ptr<ProductViews::MainWindow> window;
    ProductViews::CentralWidget *central = nullptr;
    SwitchButton *runSwitch = nullptr;
    DeviceStackList *tables = nullptr;
    std::vector<std::unique_ptr<kvntest::SimDeviceProgram>> devices;
    SimDevice usbDevices[2];
};

TEST_F(ProductionTablesRunTest, SixteenSerialAndTwoUsbDevicesEndInTheirOwnStates)
{
    const QByteArray image = imageOf(24000);
    openWindowWithImportedConfiguration(image);
    addSerialDevicesThroughTheDialog();
    attachUsbDevices();

    QSignalSpy finished(central, &ProductViews::CentralWidget::signalRunFinished);
    runSwitch->clicked();  // START
    // The refused device reports a finished run too, so 16 + 2 = 18 reports are awaited, not 17.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return finished.size() >= kSerialDevices + 2; }, 120000))
        << finished.size();
    runSwitch->clicked();  // STOP
    ASSERT_TRUE(QTest::qWaitFor(poolIdle, 30000));
    // Lets the last queued reports reach the tables and the panel before their texts are read.
    QCoreApplication::processEvents();

    QTableWidget *serialTable = tables->portWidget()->table();
    for (int i = 0; i < kSerialDevices; ++i) {
        const int row = i + 1;
        const QString port = devices[i]->port;
        // Rows have to follow the order in which the devices were added. If they did not, the
        // checks below would judge the wrong device, so the test stops here.
        ASSERT_EQ(serialTable->item(row, 0)->text(), port);
        const QString expected = i == kFailingDevice ? "Failed! Please reconnect device!" : "Run success!";
        EXPECT_EQ(serialTable->item(row, 2)->text(), expected) << port.toStdString();
        // "2/2" stands for both commands, the write and the checksum, being done. The refused
        // device is left out because it fails at the first.
        if (i != kFailingDevice) {
            EXPECT_EQ(serialTable->item(row, 1)->text(), "2/2") << port.toStdString();
        }
    }
    QTableWidget *usbTable = tables->usbWidget()->table();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(usbTable->item(i, 2)->text(), "Run success!");
        EXPECT_EQ(usbTable->item(i, 1)->text(), "2/2");
        // Looks straight into the simulated device's memory, so the USB side needs no second
        // connection to compare the image.
        const SimBytes written = usbDevices[i].peek(0, kAddress, uint32_t(image.size()));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(written.data()), int(written.size())), image);
    }
    // The serial simulators are separate objects reached by port, so their memory is read back
    // over the line. The refused device is skipped, as its write was turned down.
    for (int i = 0; i < kSerialDevices; ++i) {
        if (i != kFailingDevice) {
            EXPECT_EQ(readBack(devices[i]->port, image.size()), image) << devices[i]->port.toStdString();
        }
    }

    // The figures have to add up with the rows above: 15 successes and 1 failure make 16, and 1 /
    // 16 = 0.0625 is shown as 6.25%. For USB, 0 of 2 gives 0.00%, with two decimals kept.
    EXPECT_EQ(figure("Serial connected"), "16");
    EXPECT_EQ(figure("Serial success"), "15");
    EXPECT_EQ(figure("Serial failure"), "1");
    EXPECT_EQ(figure("Serial failed rate"), "6.25%");
    EXPECT_EQ(figure("USB connected"), "2");
    EXPECT_EQ(figure("USB success"), "2");
    EXPECT_EQ(figure("USB failure"), "0");
    EXPECT_EQ(figure("USB failed rate"), "0.00%");
}

}  // namespace
