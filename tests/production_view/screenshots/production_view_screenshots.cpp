// Screenshots of the production main window with a configuration loaded (the
// batch commands' image is present, so START is enabled), of its settings
// dialog and of the window after a live switch to the other language.
// Usage: production_view_screenshots [folder]
#include "appconfiginfo.h"
#include "dialogseam.h"
#include "kvnguiresources.h"
#include "mainwindow.h"
#include "programsettingdlg.h"
#include "screenshot.h"
#include "settingconfig.h"
#include "tempappfolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    // Nothing here should ask; if something does, it is cancelled.
    DialogSeam::setHandler([](const DialogSeam::Request &) { return DialogSeam::Answer(); });
    const QString folder = kvntest::screenshotFolder(argc, argv);

    kvntest::TempAppFolder appFolder;
    AppConfigInfo::instance().init();
    AppConfigInfo::instance().setLanguage(kvntest::screenshotInChinese() ? 0 : 1);  // 1: English
    QDir().mkpath(appFolder.filePath("bin"));
    QFile image(appFolder.filePath("bin/app.bin"));
    if (!image.open(QIODevice::WriteOnly))
        return 1;
    image.write(QByteArray(4096, '\x5a'));
    image.close();
    const QMap<QString, QString> target{{"memoryId", "0x9"}, {"address", "0x0"}, {"imagePath", image.fileName()}};
    SettingConfig *settings = SettingConfig::instance();
    settings->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
    settings->model.openCommands = {DownloadCommand(CmdWriteMemory, target), DownloadCommand(CmdVerifyChecksum, target)};
    settings->model.closeCommands = {DownloadCommand(CmdReset, {{"type", "0"}})};

    ProductViews::MainWindow window;
    window.updateInitStatus();
    window.resize(1280, 768);
    bool ok = kvntest::saveScreenshot(&window, folder + "/production_main_window.png");
    {
        ProgramSettingDlg dialog;
        ok = kvntest::saveScreenshot(&dialog, folder + "/production_settings_dialog.png") && ok;
    }
    // The menu's live switch to the other language.
    const bool chinese = kvntest::screenshotInChinese();
    window.findChild<QAction *>(chinese ? QStringLiteral("EnglishAction") : QStringLiteral("ChineseAction"))->trigger();
    ok = kvntest::saveScreenshot(&window, folder + "/production_main_window_switched.png") && ok;
    return ok ? 0 : 1;
}
