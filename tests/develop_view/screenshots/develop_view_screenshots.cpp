// A screenshot of the develop build's main window as an engineer sees it
// after connecting a board: the tabs, the log dock with a line of each
// level. Usage: develop_view_screenshots [folder]
#include "appconfiginfo.h"
#include "centralwidget.h"
#include "commoninfo.h"
#include "kvnguiresources.h"
#include "logdock.h"
#include "mainwindow.h"
#include "romuimode.h"
#include "screenshot.h"
#include "settingconfig.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    const QString folder = kvntest::screenshotFolder(argc, argv);
    kvntest::TempAppFolder appFolder;  // the window writes nothing beside the build
    AppConfigInfo::instance().init();
    AppConfigInfo::instance().setLanguage(kvntest::screenshotInChinese() ? 0 : 1);  // 1: English
    CommonInfo::instance()->init();  // the SoC list, as start-up loads it
    SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");

    DevelopViews::MainWindow window;
    window.resize(1280, 800);
    SerialPortInfo port;
    port.portName = QStringLiteral("/dev/ttyUSB0");
    port.isRomSupportNewCommands = true;
    // The run controller's report of a connected board, as the device dock
    // would have asked for it.
    emit window.romUiMode()->signalDeviceConnectTestFinished(QVariant::fromValue(port), DeviceUart, true,
                                                             {{QStringLiteral("romVersion"), QStringLiteral("F1.2.3")}});
    DevelopViews::LogDock *log = window.logDock();
    window.resizeDocks({log}, {180}, Qt::Vertical);  // room for every line
    log->slotAddLogs(QStringLiteral("Commands run start!"), LogDebug);
    log->slotAddLogs(QStringLiteral("Commands run finish! Result: success!"), LogInfo);
    log->slotAddLogs(QStringLiteral("Waiting for the device to restart! Please don't operate the device!"), LogWarning);
    log->slotAddLogs(QStringLiteral("Import failed! The configuration file is broken!"), LogError);
    return kvntest::saveScreenshot(&window, QDir(folder).filePath(QStringLiteral("develop_window.png"))) ? 0 : 1;
}
