// Screenshots of the develop build's message boxes and file dialogs, opened
// through the dialog seam as the program opens them, with a board connected:
// the "Sync to..." stage question, the memory view's warning after Read with
// no address, the image tab's file dialog and the warning of a full stage
// (from the command dialog and from Sync). In a readability sweep it also
// reads a box of each kind (information, warning, question, own buttons) and
// a file dialog opened from each part of the window: a tab, the device dock,
// the main window, the command dialog and no parent at all, since each of
// them lays other style sheets over the box.
// Usage: develop_boxes_screenshots [folder]
#include "appconfiginfo.h"
#include "appfolder.h"
#include "centralwidget.h"
#include "commanddlg.h"
#include "commoninfo.h"
#include "devicedock.h"
#include "devicedockwidget.h"
#include "dialogseam.h"
#include "icmdwidget.h"
#include "imageprogrammetab.h"
#include "importchoice.h"
#include "kvnguiresources.h"
#include "mainwindow.h"
#include "memoryviewtab.h"
#include "otptab.h"
#include "romtypes.h"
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
#include <QToolButton>

namespace {

QString text(const char *context, const char *source)
{
    return QCoreApplication::translate(context, source);
}

// A box of each kind, in texts the develop view shows, and a file dialog,
// opened from parent; read in a sweep as "develop_<kind>_<place>.png".
bool readBoxesFrom(QWidget *parent, const QString &place)
{
    const char *const tab = "DevelopViews::ImageProgrammeTab";
    const char *const batch = "DevelopViews::BatchProductTab";
    const char *const window = "DevelopViews::MainWindow";
    const char *const memory = "DevelopViews::MemoryViewTab";
    return kvntest::readDialogsWithoutPicture(
        QStringLiteral("develop"),
        {
            {"information_box",
             [&] {
                 DialogSeam::information(parent, text(window, "Notice"),
                                         text(window, "Importing will overwrite all current configuration contents "
                                                      "(including BIN images). Are you sure you want to import the "
                                                      "configuration?"),
                                         QMessageBox::Yes | QMessageBox::No);
             }},
            {"warning_box",
             [&] {
                 DialogSeam::warning(parent, text(memory, "Warning"),
                                     text(memory, "Please input the length of read region at first!"));
             }},
            {"question_box",
             [&] {
                 DialogSeam::question(parent, text(batch, "Warning"),
                                      text(batch, "Do you really want to delete the selected command?"));
             }},
            {"custom_box",
             [&] {
                 DialogSeam::custom(parent, QMessageBox::Information, text(tab, "Synchronize Tip"),
                                    text(tab, "Do you want to reset the original batch command or append the "
                                              "commands to the batch commands?"),
                                    {text(tab, "Reset"), text(tab, "Append"), text(tab, "Cancel")});
             }},
            {"file_dialog",
             [&] {
                 DialogSeam::getOpenFileName(parent, text(window, "Open File"), AppFolder::path(),
                                             DevelopViews::ImportFilter::all());
             }},
        },
        place);
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    registerRomMetaTypes();
    // Nothing but the boxes taken here should ask; anything else is cancelled.
    DialogSeam::setHandler([](const DialogSeam::Request &) { return DialogSeam::Answer(); });
    const QString folder = kvntest::screenshotFolder(argc, argv);
    kvntest::TempAppFolder appFolder;
    AppConfigInfo::instance().init();
    AppConfigInfo::instance().setLanguage(kvntest::screenshotInChinese() ? 0 : 1);  // 1: English
    CommonInfo::instance()->init();
    SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
    // What the file dialogs list: the images beside the tool.
    for (const char *name : {"app_v1.bin", "app_v2.bin", "bootloader.bin"}) {
        QFile file(appFolder.filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write("image");
    }

    DevelopViews::MainWindow window;
    SerialPortInfo device;
    device.portName = QStringLiteral("/dev/pts/12");
    device.isRomSupportNewCommands = true;
    emit window.romUiMode()->signalDeviceConnectTestFinished(QVariant::fromValue(device), DeviceUart, true,
                                                             {{QStringLiteral("romVersion"), QStringLiteral("F1.2.3")}});
    window.show();
    DevelopViews::CentralWidget *central = window.centralView();
    DevelopViews::ImageProgrammeTab *imageTab = central->imageTab();
    DevelopViews::MemoryViewTab *memoryTab = central->memoryViewTab();
    const auto path = [&folder](const char *name) { return QDir(folder).filePath(QString::fromLatin1(name)); };

    // The stage question of "Sync to...", as the image tab asks it.
    bool ok = kvntest::saveDialogScreenshot(
        [&] {
            const char *const tab = "DevelopViews::ImageProgrammeTab";
            DialogSeam::custom(imageTab, QMessageBox::Information, text(tab, "Tips"),
                               text(tab, "Which stage in Production Commands do you want the commands synchronize to?"),
                               {text(tab, "Open Stage"), text(tab, "Close Stage"), text(tab, "Cancel")});
        },
        path("develop_sync_stage_question.png"));
    // Memory View > Read with no address.
    central->tabWidget()->setCurrentWidget(memoryTab);
    memoryTab->findChild<QLineEdit *>("AddressLineEdit")->clear();
    ok = kvntest::saveDialogScreenshot([&] { memoryTab->findChild<QToolButton *>("TitleLoadButton")->click(); },
                                       path("develop_memory_read_warning.png"))
         && ok;
    // The image tab's file dialog, from its browse button.
    central->tabWidget()->setCurrentWidget(imageTab);
    ok = kvntest::saveDialogScreenshot([&] { imageTab->findChild<QToolButton *>("SelectButton")->click(); },
                                       path("develop_file_dialog.png"))
         && ok;

    // A stage at its bound: a new command's OK in the command dialog, and
    // Sync (of the image tab; read from the OTP tab too), refuse in the same
    // words.
    SettingConfig *settings = SettingConfig::instance();
    settings->model.openCommands =
        QVector<DownloadCommand>(SettingConfig::kMaxStageCommands, DownloadCommand(CmdReset, {})).toList();
    {
        CommandDlg dialog(QString(), DownloadStageOpen, -1, true);
        auto *commands = dialog.findChild<QComboBox *>("CommandComboBox");
        commands->setCurrentIndex(commands->findData(int(CmdReset)));
        dialog.show();
        ok = kvntest::saveDialogScreenshot([&] { dialog.findChild<QToolButton *>("OkButton")->click(); },
                                           path("develop_stage_full_error.png"))
             && ok;
    }
    settings->model.openCommands.clear();
    const auto stageFull = [](QWidget *parent) {
        return [parent] {
            DialogSeam::warning(parent, text("DevelopViews::ImageProgrammeTab", "Warning"),
                                SettingConfig::stageFullText(), QMessageBox::Ok);
        };
    };
    ok = kvntest::saveDialogScreenshot(stageFull(imageTab), path("develop_sync_stage_full_warning.png")) && ok;
    ok = kvntest::readDialogWithoutPicture(stageFull(central->otpTab()),
                                           QStringLiteral("develop_sync_stage_full_warning_otp_tab.png"))
         && ok;

    ok = readBoxesFrom(memoryTab, QStringLiteral("tab")) && ok;
    ok = readBoxesFrom(window.deviceDock()->content(), QStringLiteral("dock")) && ok;
    ok = readBoxesFrom(&window, QStringLiteral("window")) && ok;
    ok = readBoxesFrom(nullptr, QStringLiteral("unparented")) && ok;
    {
        CommandDlg dialog(QString(), DownloadStageOpen, -1, true);
        dialog.show();
        ok = readBoxesFrom(dialog.findChild<ICmdWidget *>(), QStringLiteral("command_dialog")) && ok;
    }
    return ok ? 0 : 1;
}
