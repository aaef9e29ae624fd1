// Screenshots of the develop build's main window at the size it opens with,
// as an engineer sees it after connecting a board over a pseudo terminal:
// the image programming tab with a log line of each level, the memory view
// tab after a read with a few compare marks, the production command tab, and
// the image programming tab again after an archive import refused for want
// of disk space, and a window started on a setting file it refused, before
// and after the first save moved that file aside.
// Usage: develop_view_screenshots [folder]
#include "appconfiginfo.h"
#include "archivelisting.h"
#include "batchproducttab.h"
#include "centralwidget.h"
#include "commoninfo.h"
#include "devicedock.h"
#include "devicedockwidget.h"
#include "hexviewwidget.h"
#include "imageprogrammetab.h"
#include "kvnguiresources.h"
#include "logdock.h"
#include "mainwindow.h"
#include "memoryviewtab.h"
#include "romuimode.h"
#include "screenshot.h"
#include "settingconfig.h"
#include "tempappfolder.h"
#include "tiptabwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Two stages of commands, one of them writing an image chosen from a folder.
void fillProductionLists(const QString &images)
{
    QDir().mkpath(images);
    for (const char *name : {"app_v1.bin", "app_v2.bin"}) {
        QFile file(images + "/" + QString::fromLatin1(name));
        if (file.open(QIODevice::WriteOnly))
            file.write("image");
    }
    SettingConfig *settings = SettingConfig::instance();
    settings->model.openCommands = {
        DownloadCommand(CmdQueryRte, {{"rteId", "0"}}),
        DownloadCommand(CmdWriteMemory, {{"address", "0x80000000"}, {"memoryId", "0x10000"},
                                         {"imageFolder", images}, {"imagePath", images + "/app_v2.bin"}}),
    };
    settings->model.closeCommands = {DownloadCommand(CmdReset, {{"type", "0"}})};
    settings->save();
}

}  // namespace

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
    fillProductionLists(appFolder.filePath("images"));

    DevelopViews::MainWindow window;  // at the size it opens with
    // A simulated device's terminal, listed as KVN_EXTRA_SERIAL_PORTS lists it.
    const QString port = QStringLiteral("/dev/pts/12");
    DevelopViews::DeviceDockWidget *dock = window.deviceDock()->content();
    dock->setPortLister([port]() { return QStringList{port, QStringLiteral("ttyUSB0")}; });
    dock->findChild<QComboBox *>("SltDeviceCbb")->setCurrentIndex(1);
    dock->findChild<QComboBox *>("UartPortCbb")->setCurrentIndex(0);
    SerialPortInfo device;
    device.portName = port;
    device.isRomSupportNewCommands = true;
    // The run controller's report of a connected board, as the device dock
    // would have asked for it.
    emit window.romUiMode()->signalDeviceConnectTestFinished(QVariant::fromValue(device), DeviceUart, true,
                                                             {{QStringLiteral("romVersion"), QStringLiteral("F1.2.3")}});
    // A line of each level, in the words (and language) the program logs them.
    auto text = [](const char *context, const char *source) { return QCoreApplication::translate(context, source); };
    DevelopViews::LogDock *log = window.logDock();
    log->slotAddLogs(text("DevelopViews::MainWindow", "Commands run start!"), LogDebug);
    log->slotAddLogs(text("DevelopViews::MainWindow", "Commands run finish! Result: ")
                         + text("DevelopViews::MainWindow", "success!"),
                     LogInfo);
    log->slotAddLogs(text("RomCmd::RomUiMode", "Waiting for the device to restart! Please don't operate the device!"),
                     LogWarning);
    log->slotAddLogs(text("DevelopViews::MainWindow", "Import failed! The configuration file is broken!"), LogError);
    bool ok = kvntest::saveScreenshot(&window, QDir(folder).filePath(QStringLiteral("develop_window.png")));

    DevelopViews::CentralWidget *central = window.centralView();
    DevelopViews::MemoryViewTab *memory = central->memoryViewTab();
    central->tabWidget()->setCurrentWidget(memory);
    memory->findChild<QLineEdit *>("LengthLineEdit")->clear();  // its placeholder shows
    memory->hexView()->setInitialInfo(QStringLiteral("0x80000000"), 4096);
    QVector<unsigned char> bytes(4096);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    memory->hexView()->appendData(bytes, {0x12, 0x13, 0x40, 0x41, 0x42, 0x7f});
    ok = kvntest::saveScreenshot(&window, QDir(folder).filePath(QStringLiteral("develop_memory_view.png"))) && ok;

    DevelopViews::BatchProductTab *batch = central->batchTab();
    central->tabWidget()->setCurrentWidget(batch);
    batch->treeWidget()->expandAll();
    ok = kvntest::saveScreenshot(&window, QDir(folder).filePath(QStringLiteral("develop_production_commands.png")))
         && ok;

    // An import refused for want of disk space logs the longest line the log
    // shows: the archive's path, what it unpacks to and the free space.
    ArchiveListing listing;
    listing.feed("----------\nPath = bin/app_v2.bin\nSize = 3221225472\n\nPath = kvnsetting.xml\nSize = 4096\n");
    listing.finish();
    central->tabWidget()->setCurrentWidget(central->imageTab());
    log->slotClearAllText();
    log->slotAddLogs(text("ImportConfigThread", "Start import configuration..."), LogDebug);
    log->slotAddLogs(QStringLiteral("/home/engineer/line3.kvnarc: ") + listing.refusal(Q_INT64_C(5368709120)),
                     LogError);
    log->slotAddLogs(text("ImportConfigThread", "Importing configuration finished, result: ")
                         + text("ImportConfigThread", "failed"),
                     LogError);
    ok = kvntest::saveScreenshot(&window, QDir(folder).filePath(QStringLiteral("develop_import_refused_log.png")))
         && ok;

    // A setting file with one command more in stage Open than a stage holds:
    // the reader refuses it at start, the window says so, and the first save
    // moves it aside.
    SettingConfig *settings = SettingConfig::instance();
    settings->model.openCommands.clear();
    for (int i = 0; i <= SettingConfig::kMaxStageCommands; ++i)
        settings->model.openCommands.append(DownloadCommand(CmdQueryRte, {{"rteId", "0"}}));
    settings->save();
    settings->init();
    DevelopViews::MainWindow refusedWindow;
    ok = kvntest::saveScreenshot(&refusedWindow,
                                 QDir(folder).filePath(QStringLiteral("develop_refused_setting_file.png")))
         && ok;
    settings->save();
    QCoreApplication::processEvents();
    ok = kvntest::saveScreenshot(&refusedWindow,
                                 QDir(folder).filePath(QStringLiteral("develop_refused_setting_file_kept.png")))
         && ok;
    return ok ? 0 : 1;
}
