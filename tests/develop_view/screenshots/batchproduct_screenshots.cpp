// Screenshots of the production commands tab (both stages, an image-folder row
// with its files, one chosen) in the central widget, of the command dialog on
// the write-memory panel and of the package dialog.
// Usage: batchproduct_screenshots [folder]
#include "batchproducttab.h"
#include "buildzippackdlg.h"
#include "centralwidget.h"
#include "commanddlg.h"
#include "commoninfo.h"
#include "kvnguiresources.h"
#include "romtypes.h"
#include "screenshot.h"
#include "settingconfig.h"
#include "stylesheet.h"
#include "tempappfolder.h"
#include "tiptabwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    registerRomMetaTypes();
    const QString folder = kvntest::screenshotFolder(argc, argv);
    kvntest::TempAppFolder appFolder;
    CommonInfo::instance()->parseCommonInfo();

    const QString images = appFolder.filePath("images");
    QDir().mkpath(images);
    for (const char *name : {"app_v1.bin", "app_v2.bin", "bootloader.bin"}) {
        QFile file(images + "/" + QString::fromLatin1(name));
        file.open(QIODevice::WriteOnly);
        file.write("image");
    }
    SettingConfig *settings = SettingConfig::instance();
    settings->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
    settings->model.openCommands = {
        DownloadCommand(CmdQueryRte, {{"rteId", "0"}}),
        DownloadCommand(CmdWriteMemory, {{"address", "0x00000000"}, {"memoryId", "0x0"},
                                         {"word", "0xfcf90001,0x00000007"}, {"verifyChecksum", "1"}}),
        DownloadCommand(CmdWriteMemory, {{"address", "0x80000000"}, {"memoryId", "0x10000"},
                                         {"imageFolder", images}, {"imagePath", images + "/app_v2.bin"}}),
    };
    settings->model.closeCommands = {
        DownloadCommand(CmdEraseRegion, {{"address", "0x80000000"}, {"length", "0x10000"}, {"memoryId", "0x10000"}}),
        DownloadCommand(CmdReset, {{"type", "0"}}),
    };
    settings->save();

    // The main window's sheet lies under the tab in the program.
    qApp->setStyleSheet(StyleSheet::read(QStringLiteral(":/qss/devmainwindow.qss")));
    DevelopViews::CentralWidget central;
    UsbInfo usb;
    usb.devicePath = QStringLiteral("/dev/hidraw0");
    usb.isRomSupportNewCommands = true;
    central.callbackDeviceConnectTest(QVariant::fromValue(usb), DeviceUsbHid, true, {{"romVersion", "F1.0"}});
    central.tabWidget()->setCurrentWidget(central.batchTab());
    DevelopViews::BatchProductTab *tab = central.batchTab();
    tab->treeWidget()->expandItem(tab->stageRoot(DownloadStageOpen)->child(2));
    central.resize(900, 640);
    bool ok = kvntest::saveScreenshot(&central, QDir(folder).filePath(QStringLiteral("batch_production_tab.png")));

    CommandDlg dialog(settings->model.openCommands.at(2).id, DownloadStageOpen, -1, true);
    ok = kvntest::saveScreenshot(&dialog, QDir(folder).filePath(QStringLiteral("command_dialog.png"))) && ok;
    // A new command, nothing chosen yet (read in a sweep only).
    CommandDlg fresh(QString(), DownloadStageOpen, -1, true);
    kvntest::readWithoutPicture(&fresh, QStringLiteral("command_dialog_new.png"));

    // The package dialog with a name, a folder and a password typed, the
    // password shown in clear.
    BuildZipPackDlg package;
    package.findChild<QLineEdit *>("PackageNameEdit")->setText(QStringLiteral("line3_kvn7a00"));
    package.findChild<QLineEdit *>("PackagePathEdit")->setText(images);
    package.findChild<QLineEdit *>("PasswordEdit")->setText(QStringLiteral("factory-17"));
    package.findChild<QToolButton *>("PasswdEyeButton")->click();
    ok = kvntest::saveScreenshot(&package, QDir(folder).filePath(QStringLiteral("package_dialog.png"))) && ok;
    return ok ? 0 : 1;
}
