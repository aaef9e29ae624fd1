// Screenshot of the firmware 0 page of a flash boot image after it probed a
// flash image: the firmware information table, the flash form and the boot
// header form filled from the file, and the flash option dialog, on those
// words and as "CUSTOM" opens it on KVN3A00. Usage:
// firmware_pages_screenshots [folder]
#include "appinfo.h"
#include "boot_image.h"
#include "controllerdock.h"
#include "editorcommoninfo.h"
#include "editorflashconfigdlg.h"
#include "imgfirmware0widget.h"
#include "imgfirmwaretypewidget.h"
#include "imgflashwidget.h"
#include "kvnguiresources.h"
#include "mainwindow.h"
#include "screenshot.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <vector>

namespace {

// A flash boot image: configuration block at 0x400, boot header at 0x1000.
QByteArray flashImage() {
  std::vector<uint8_t> data(0x3000, 0);
  uint8_t *bytes = data.data();
  BootImage::putLe32(bytes + 0x400, 0xFCF90001);
  BootImage::putLe32(bytes + 0x404, 0x00000007);
  boot_image_hdr_t header;
  header.software_version = 3;
  header.fuse_version = 1;
  header.fw_count = 1;
  firmware_info_t entry;
  entry.offset = 0x2000;
  entry.load_addr = 0x80003000;
  entry.entry_point = 0x80003000;
  entry.hash_type = BootImage::kHashSha256;
  BootImage::serialize(header, bytes + 0x1000);
  BootImage::serialize(entry, bytes + 0x1010);
  return QByteArray(reinterpret_cast<const char *>(data.data()),
                    int(data.size()));
}

} // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  kvnInitGuiResources();
  const QString folder = kvntest::screenshotFolder(argc, argv);
  kvntest::TempAppFolder appFolder;
  using namespace ImageEditor;
  CommonInfo::instance()->init();
  CommonInfo::instance()->setCurrentSocName(QStringLiteral("KVN7A00/KVN7B00"));
  BootParameters boot;
  boot.imageType = FlashImage;
  AppInfo::instance()->setBootParams(boot);

  QFile image(QDir(appFolder.path()).filePath(QStringLiteral("flash_xip.bin")));
  if (!image.open(QIODevice::WriteOnly) || image.write(flashImage()) < 0)
    return 1;
  image.close();

  MainWindow window;
  window.resize(1400, 1200);
  window.show();
  window.loadData();
  window.controllerDock()->firmwareTypeWidget()->setFirmwareType(
      ExecutableFirmware);
  ImgFirmware0Widget *page = window.controllerDock()->firmware0Widget();
  page->setFirmwarePath(image.fileName());
  QApplication::processEvents();
  bool ok =
      kvntest::saveScreenshot(page, QDir(folder).filePath(QStringLiteral(
                                        "image_editor_firmware0_flash.png")));

  // The flash option dialog opened on the words the probe found.
  FlashConfigDlg dialog(
      QStringLiteral("0xfcf90001,0x00000607,0x00000000,0x00000000"), &window);
  ok = kvntest::saveScreenshot(&dialog,
                               QDir(folder).filePath(QStringLiteral(
                                   "image_editor_flash_option_dialog.png"))) &&
       ok;
  dialog.close();

  // "CUSTOM" chosen on a SoC whose pin group defaults to the second group:
  // the dialog the form opens starts from the SoC's defaults.
  CommonInfo::instance()->setCurrentSocName(QStringLiteral("KVN3A00"));
  ImgFlashWidget custom(false, &window);
  custom.setWindowFlags(Qt::Window);
  auto *types = custom.findChild<QComboBox *>(QStringLiteral("FlashTypeComboBox"));
  bool customShot = false;
  QTimer::singleShot(0, &custom, [&]() {
    auto *opened =
        qobject_cast<FlashConfigDlg *>(QApplication::activeModalWidget());
    if (opened == nullptr)
      return;
    customShot = kvntest::saveScreenshot(
        opened, QDir(folder).filePath(QStringLiteral(
                    "image_editor_flash_option_dialog_custom_kvn3a00.png")));
    opened->reject();
  });
  types->setCurrentIndex(types->count() - 1);
  return ok && customShot ? 0 : 1;
}
