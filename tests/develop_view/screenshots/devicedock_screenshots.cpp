// Screenshots of the device dock (a SoC chosen, the UART page with a port, a
// connected board), the flash configuration dialog of the first SoC series and
// the memory view with read data and a few compare marks.
// Usage: devicedock_screenshots [folder]
#include "centralwidget.h"
#include "commoninfo.h"
#include "devicedock.h"
#include "devicedockwidget.h"
#include "flashconfigdlg.h"
#include "hexviewwidget.h"
#include "kvnguiresources.h"
#include "memoryviewtab.h"
#include "screenshot.h"
#include "settingconfig.h"
#include "stylesheet.h"
#include "tiptabwidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    const QString folder = kvntest::screenshotFolder(argc, argv);
    CommonInfo::instance()->parseExcludeSocList(QByteArray());
    CommonInfo::instance()->parseCommonInfo();
    SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
    bool ok = true;

    // The develop window's sheet lies under the dock in the program (its
    // title bar's buttons take their icons from it).
    qApp->setStyleSheet(StyleSheet::read(QStringLiteral(":/qss/devmainwindow.qss")));
    // A board that enumerates with IDs of its own: a custom SoC.
    SettingConfig::instance()->model.customSocs = {
        CustomSocModelItem{QStringLiteral("KVN7A00_VID1234_PID00ab"), 0x1234, 0xab, QStringLiteral("KVN7A00/KVN7B00")}};
    DevelopViews::DeviceDock dock;
    dock.content()->setPortLister([]() { return QStringList{"ttyUSB0", "ttyUSB1", "/dev/pts/5"}; });
    dock.loadSocData();
    dock.content()->findChild<QComboBox *>("SltDeviceCbb")->setCurrentIndex(1);
    dock.resize(360, 420);
    ok &= kvntest::saveScreenshot(&dock, QDir(folder).filePath("device_dock_uart.png"));
    // The SoC list opened: the custom SoC with its trash button.
    auto *socs = dock.content()->findChild<QComboBox *>("SltSocCbb");
    socs->showPopup();
    ok &= kvntest::saveScreenshotWithPopup(&dock, socs->view()->window(),
                                           QDir(folder).filePath("device_dock_soc_list.png"));
    socs->hidePopup();
    dock.content()->findChild<QComboBox *>("SltDeviceCbb")->setCurrentIndex(0);
    UsbInfo board;
    board.devicePath = QStringLiteral("/dev/hidraw3");
    board.vendorId = 0x5a17;
    board.productId = 1;
    emit dock.signalUpdateUsbDevice(board, true);
    ok &= kvntest::saveScreenshot(&dock, QDir(folder).filePath("device_dock_usb.png"));
    // Connected: the selectors locked behind "Disconnect", Edit still usable.
    emit dock.signalDeviceConnectTestFinished(QVariant::fromValue(board), DeviceUsbHid, true);
    ok &= kvntest::saveScreenshot(&dock, QDir(folder).filePath("device_dock_connected.png"));
    emit dock.signalDeviceConnectTestFinished(QVariant::fromValue(board), DeviceUsbHid, false);

    FlashConfigDlg dialog(MemoryTypeFlash);
    dialog.resize(900, 330);
    ok &= kvntest::saveScreenshot(&dialog, QDir(folder).filePath("flash_config_dialog.png"));

    // The memory view tab in the central widget, whose sheet styles it.
    DevelopViews::CentralWidget central;
    UsbInfo connected;
    connected.devicePath = QStringLiteral("/dev/hidraw0");
    central.callbackDeviceConnectTest(QVariant::fromValue(connected), DeviceUsbHid, true, {});
    DevelopViews::MemoryViewTab &tab = *central.memoryViewTab();
    central.tabWidget()->setCurrentWidget(&tab);
    tab.findChild<QLineEdit *>("LengthLineEdit")->setText("4096");
    tab.hexView()->setInitialInfo("0", 4096);
    QVector<unsigned char> bytes(4096);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    tab.hexView()->appendData(bytes, {0x12, 0x13, 0x40, 0x41, 0x42, 0x7f});
    central.resize(980, 580);
    ok &= kvntest::saveScreenshot(&central, QDir(folder).filePath("memory_view_tab.png"));
    return ok ? 0 : 1;
}
