// Screenshots of the develop build's own dialogs that no other picture
// shows (the custom SoC, firmware information, the package dialog before it
// is filled, export, About and permission dialogs) over the develop window's
// application sheet, and of the window after a live switch to the other
// language. Together with the other pictures they cover every dialog with a
// Cancel/OK row, so a change to the shared dialog frame or window chrome can
// be compared pixel by pixel. Usage: dialogs_screenshots [folder]
#include "aboutdlg.h"
#include "appconfiginfo.h"
#include "buildzippackdlg.h"
#include "commoninfo.h"
#include "customsocdlg.h"
#include "dialogseam.h"
#include "exportconfigdlg.h"
#include "firmwareinfodlg.h"
#include "linuxrulenotedlg.h"
#include "mainwindow.h"
#include "screenshot.h"
#include "settingconfig.h"
#include "tempappfolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DialogSeam::setHandler([](const DialogSeam::Request &) { return DialogSeam::Answer(); });
    const QString folder = kvntest::screenshotFolder(argc, argv);
    const bool chinese = kvntest::screenshotInChinese();
    kvntest::TempAppFolder appFolder;
    AppConfigInfo::instance().init();
    AppConfigInfo::instance().setLanguage(chinese ? 0 : 1);  // 1: English
    CommonInfo::instance()->init();
    SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");

    // The window installs the application sheet every dialog is seen under.
    DevelopViews::MainWindow window;
    window.resize(1280, 720);
    const auto shot = [&folder](QWidget *widget, const char *name) {
        return kvntest::saveScreenshot(widget, QDir(folder).filePath(QString::fromLatin1(name)));
    };
    bool ok = true;
    {
        CustomSocDlg dialog;
        ok &= shot(&dialog, "custom_soc_dialog.png");
    }
    {
        FirmwareInfoDlg dialog;
        ok &= shot(&dialog, "firmware_info_dialog.png");
    }
    {
        // Filled in, as an engineer edits an entry (read in a sweep only).
        FirmwareInfoDlg dialog;
        ImgEditFirmwareInfo info;
        info.isExipOffset = true;
        info.offset = QStringLiteral("0x2000");
        info.hashType = QStringLiteral("sha256");
        info.isEncrypted = true;
        info.loadAddress = QStringLiteral("0x80003000");
        info.entryPoint = QStringLiteral("0x80003000");
        info.binaryPath = appFolder.filePath(QStringLiteral("app.bin"));
        dialog.setInfo(info);
        kvntest::readWithoutPicture(&dialog, QStringLiteral("firmware_info_dialog_filled.png"));
    }
    {
        BuildZipPackDlg dialog;
        ok &= shot(&dialog, "package_dialog_empty.png");
    }
    {
        ExportConfigDlg dialog;
        ok &= shot(&dialog, "export_dialog.png");
    }
    {
        AboutDlg dialog(DevelopViews::window_title);
        ok &= shot(&dialog, "develop_about_dialog.png");
    }
    {
        LinuxRuleNoteDlg dialog;
        ok &= shot(&dialog, "permission_note_dialog.png");
    }
    ok &= shot(&window, "develop_window_first.png");
    // The menu's language switch, to the other language.
    window.findChild<QAction *>(chinese ? QStringLiteral("EnglishAction") : QStringLiteral("ChineseAction"))->trigger();
    ok &= shot(&window, "develop_window_switched.png");
    return ok ? 0 : 1;
}
