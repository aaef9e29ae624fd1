// Screenshots of the production window with device rows in mixed states on
// both pages and the figures of the information panel, and of the serial port
// settings dialog with one port already listed.
// Usage: production_tables_screenshots [folder]
#include "appconfiginfo.h"
#include "centralwidget.h"
#include "commoninfo.h"
#include "devicelistinfo.h"
#include "deviceportwidget.h"
#include "devicestacklist.h"
#include "dialogseam.h"
#include "downloadinfogroup.h"
#include "kvnguiresources.h"
#include "mainwindow.h"
#include "screenshot.h"
#include "serialportsettingdlg.h"
#include "settingconfig.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QToolButton>

namespace {

// Builds the record a table row is fed with; the command type is the same for every row. Index and
// count give the command step, done and total the progress within that command: (1, 2, 45000,
// 100000) is step 1 of 2 at 45 percent.
DownloadTaskInfo progress(int type, int status, int index, int count, int done, int total)
{
    DownloadTaskInfo info;
    info.deviceType = type;
    info.commandType = CmdWriteMemory;
    info.status = status;
    info.commandIndex = index;
    info.commandCount = count;
    info.progress = done;
    info.total = total;
    return info;
}

// Wraps a task record the way slotRunFinished takes it, as a variant map under "linkedTaskInfo".
// Only the device type is set, because it is what tells the panel's two transports apart here.
QVariantMap runOf(int type)
{
    DownloadTaskInfo last;
    last.deviceType = type;
    return {{"linkedTaskInfo", QVariant::fromValue(last)}};
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    // Each request gets a default answer, so a box cannot hold up an unattended run. Set before
    // the window exists, since updateInitStatus may already ask.
    DialogSeam::setHandler([](const DialogSeam::Request &) { return DialogSeam::Answer(); });
    const QString folder = kvntest::screenshotFolder(argc, argv);

    // Declared before the window and the dialog, so it is destroyed after them.
    kvntest::TempAppFolder appFolder;
    AppConfigInfo::instance().init();
    AppConfigInfo::instance().setLanguage(kvntest::screenshotInChinese() ? 0 : 1);  // 1: English
    CommonInfo::instance()->init();
    // QFile::open creates the file but not a missing folder.
    QDir().mkpath(appFolder.filePath("bin"));
    QFile image(appFolder.filePath("bin/app.bin"));
    if (!image.open(QIODevice::WriteOnly))
        return 1;
    image.write(QByteArray(4096, '\x5a'));
    // Closed before the commands name the image, so that all 4096 bytes are on disk and not in the
    // write buffer.
    image.close();
    const QMap<QString, QString> target{{"memoryId", "0x0"}, {"address", "0x1000"}, {"imagePath", image.fileName()}};
    SettingConfig *settings = SettingConfig::instance();
    settings->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
    settings->model.openCommands = {DownloadCommand(CmdWriteMemory, target), DownloadCommand(CmdVerifyChecksum, target)};

    // The first four get a row below; "/dev/ttyS0" gets none and so stays free in the settings
    // dialog.
    const QStringList ports{"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyACM0", "/dev/ttyS0"};
    ProductViews::MainWindow window;
    window.updateInitStatus();
    auto *tables = window.findChild<DeviceStackList *>();
    auto *panel = window.findChild<DownloadInfoGroup *>();
    // A fixed list in place of the machine's ports keeps the pictures the same everywhere.
    tables->setPortLister([ports]() { return ports; });

    const struct {
        const char *path;
        DownloadTaskInfo info;
    } usbRows[] = {
        {"/dev/hidraw0", progress(DeviceUsbHid, DeviceStatusRunSuccess, 2, 2, 1, 1)},
        {"/dev/hidraw1", progress(DeviceUsbHid, DeviceStatusRunCommand, 1, 2, 45000, 100000)},
        {"/dev/hidraw2", progress(DeviceUsbHid, DeviceStatusFailed, 1, 2, 12000, 100000)},
        {"/dev/hidraw3", progress(DeviceUsbHid, DeviceStatusWaiting, 0, 2, 0, 0)},
    };
    // The row has to be there before its state: the signal announces the device, then the update
    // addresses it by the same path.
    for (const auto &row : usbRows) {
        UsbInfo usb;
        usb.devicePath = usb.instanceId = row.path;
        usb.vendorId = 0x5A17;
        usb.productId = 0x0001;
        usb.status = DeviceStatusDetected;
        emit tables->signalUpdateUsbDevice(usb, true);
        tables->slotDownloadTaskUpdate(row.path, row.info);
    }
    const struct {
        const char *path;
        DownloadTaskInfo info;
    } portRows[] = {
        {"/dev/ttyUSB0", progress(DeviceUart, DeviceStatusRunSuccess, 2, 2, 1, 1)},
        {"/dev/ttyUSB1", progress(DeviceUart, DeviceStatusRunCommand, 1, 2, 70000, 100000)},
        {"/dev/ttyUSB2", progress(DeviceUart, DeviceStatusFailed, 1, 2, 30000, 100000)},
        {"/dev/ttyACM0", progress(DeviceUart, DeviceStatusDetected, 0, 0, 0, 0)},
    };
    for (const auto &row : portRows) {
        SerialPortInfo port;
        port.portName = row.path;
        port.status = DeviceStatusDetected;
        // The slot is found by name at run time, so renaming it breaks this call without a compile
        // error. Caller and widget share a thread, so the slot runs at once and the row exists
        // before the update that follows.
        QMetaObject::invokeMethod(tables->portWidget(), "slotAddNewSerialPort", Q_ARG(SerialPortInfo, port));
        tables->slotDownloadTaskUpdate(row.path, row.info);
    }
    // Gives each transport three connections, one successful run and one failed run.
    for (int type : {DeviceUsbHid, DeviceUart}) {
        for (int i = 0; i < 3; ++i)
            panel->slotDeviceConnectTestFinished(QVariant(), EDeviceType(type), true, {});
        panel->slotRunFinished(true, runOf(type));
        panel->slotRunFinished(false, runOf(type));
    }

    bool ok = true;
    window.resize(1280, 768);
    // The picture is taken before the earlier result is looked at, so one failure does not skip
    // the pictures that follow and still turns the exit code to 1.
    ok = kvntest::saveScreenshot(&window, folder + "/production_tables_usb.png") && ok;
    window.findChild<QToolButton *>("TabPortButton")->click();
    ok = kvntest::saveScreenshot(&window, folder + "/production_tables_serial.png") && ok;

    SerialPortSettingDlg dialog(nullptr, [ports]() { return ports; });
    dialog.setWindowTitle(QStringLiteral("Serial port settings"));
    auto *portBox = dialog.findChild<QComboBox *>("PortBox");
    // Index 4 is "/dev/ttyS0", the only port without a row.
    portBox->setCurrentIndex(4);
    ok = kvntest::saveScreenshot(&dialog, folder + "/serial_port_setting_dialog.png") && ok;
    // The port list opened as the operator first sees it, nothing chosen
    // yet: the ports already in the table are greyed out.
    window.hide();
    // Takes back the choice made for the picture before.
    portBox->setCurrentIndex(-1);
    portBox->showPopup();
    // The popup is a top-level window of its own, so it is handed over beside the dialog.
    ok = kvntest::saveScreenshotWithPopup(&dialog, portBox->view()->window(),
                                          folder + "/serial_port_setting_dialog_dropdown.png")
         && ok;
    portBox->hidePopup();
    return ok ? 0 : 1;
}
