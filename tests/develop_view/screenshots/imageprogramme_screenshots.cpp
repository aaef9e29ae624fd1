// A screenshot of the image programming tab in the central widget with a
// probed boot image (flash configuration at 0x400, boot header at 0x1000) and
// its custom configuration section. Usage: imageprogramme_screenshots [folder]
#include "centralwidget.h"
#include "commoninfo.h"
#include "imageprogrammetab.h"
#include "kvnguiresources.h"
#include "romtypes.h"
#include "screenshot.h"
#include "settingconfig.h"
#include "tempappfolder.h"
#include "tiptabwidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    registerRomMetaTypes();
    const QString folder = kvntest::screenshotFolder(argc, argv);
    kvntest::TempAppFolder appFolder;
    CommonInfo::instance()->parseCommonInfo();

    // A boot image as the builder lays out an XIP image.
    QByteArray image(0x3000, '\0');
    const char config[] = {'\x01', '\x00', '\xf9', '\xfc', '\x07', '\x00', '\x00', '\x00'};
    image.replace(0x400, sizeof config, QByteArray(config, sizeof config));
    image[0x1000] = char(0xBF);
    image[0x1001] = char(0x10);
    const QString imagePath = appFolder.filePath("boot_demo_xip.bin");
    QFile file(imagePath);
    file.open(QIODevice::WriteOnly);
    file.write(image);
    file.close();

    SettingConfig *settings = SettingConfig::instance();
    settings->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
    settings->model.imgProg.imagePath = imagePath;
    settings->model.imgProg.flashType = QStringLiteral("0x10000");
    settings->model.imgProg.isBootImage = true;
    settings->save();

    DevelopViews::CentralWidget central;
    UsbInfo usb;
    usb.devicePath = QStringLiteral("/dev/hidraw0");
    usb.isRomSupportNewCommands = true;
    central.callbackDeviceConnectTest(QVariant::fromValue(usb), DeviceUsbHid, true, {{"romVersion", "F1.0"}});
    central.tabWidget()->setCurrentWidget(central.imageTab());
    central.resize(960, 620);
    const bool ok =
        kvntest::saveScreenshot(&central, QDir(folder).filePath(QStringLiteral("image_programme_tab.png")));
    return ok ? 0 : 1;
}
