// Screenshots of the signing page and the EXIP page filled in, for a flash
// boot image of an editor started by the programming tool (so the OTP
// synchronisation rows show). Usage: security_pages_screenshots [folder]
#include "appinfo.h"
#include "controllerdock.h"
#include "editorcommoninfo.h"
#include "editorfileselectwidget.h"
#include "imgexipinfowidget.h"
#include "imgfirmwaretypewidget.h"
#include "imgsigninfowidget.h"
#include "mainwindow.h"
#include "screenshot.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString folder = kvntest::screenshotFolder(argc, argv);
    kvntest::TempAppFolder appFolder;
    using namespace ImageEditor;
    CommonInfo::instance()->init();
    CommonInfo::instance()->setCurrentSocName(QStringLiteral("KVN7A00/KVN7B00"));
    BootParameters boot;
    boot.imageType = FlashImage;
    boot.launchedByMfgTool = true;
    AppInfo::instance()->setBootParams(boot);

    MainWindow window;
    window.resize(1400, 1200);
    window.show();
    window.loadData();
    window.controllerDock()->firmwareTypeWidget()->setFirmwareType(ExecutableFirmware);

    // The signing page as the key generator leaves it: four SRKs and the
    // signing key of SRK 1, from one certificate folder.
    ImgSignInfoWidget *sign = window.controllerDock()->signWidget();
    sign->setChecked(true);
    const QString crts = QStringLiteral("/home/engineer/kvn_tools/tools/signing_tool/certs/20261217101500/crts/");
    SignConfigModel model;
    model.digestType = 0;
    sign->slotClearupPem(model);
    QStringList sgks;
    for (int i = 0; i < 4; ++i) {
        sign->slotRootKeyPemUpdated(crts + QStringLiteral("SRK%1_sha256_prime256v1_v3_ca_crt.pem").arg(i), i);
        sgks << crts + QStringLiteral("SGK%1_sha256_prime256v1_v3_usr_crt.pem").arg(i);
    }
    sign->slotSGKPemUpdated(sgks);
    sign->findChild<QComboBox *>(QStringLiteral("SrkIndexComboBox"))->setCurrentIndex(1);
    sign->findChild<QCheckBox *>(QStringLiteral("SrkHashSyncCheckBox"))->setChecked(true);
    bool ok = kvntest::saveScreenshot(sign, QDir(folder).filePath(QStringLiteral("image_editor_signing_page.png")));

    // The EXIP page: a KEK, two regions, the second with its own key and
    // nonce, and the KEK word of the SoC chosen for the OTP write view.
    auto *exip = qobject_cast<ImgExipInfoWidget *>(window.controllerDock()->page(ItemExip));
    exip->setChecked(true);
    exip->setImageInfo(QJsonDocument::fromJson(R"({"exip_image_info": {
        "kek": "a3f09c1e5b7d2846e1c0b9f8d7a65432", "mem_base_addr": "0x80000000",
        "regions": [["0x80002000", "0x2000"],
                    ["0x80004000", "0x1000", "3b6e0a91c4d25f87e0a1b2c3d4e5f607", "8c1d2e3f40516273"]]}})")
                           .object());
    exip->findChild<QComboBox *>(QStringLiteral("KekWordComboBox"))->setCurrentIndex(0);
    ok = kvntest::saveScreenshot(exip, QDir(folder).filePath(QStringLiteral("image_editor_exip_page.png"))) && ok;
    return ok ? 0 : 1;
}
