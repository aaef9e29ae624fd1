// Screenshots of the production build's message boxes and file dialog,
// opened through the dialog seam as the program opens them: the warning of
// a first start without batch commands, the notice that Import asks and
// Import's file dialog. In a readability sweep it also reads a box of each
// kind (information, warning, question, own buttons) and a file dialog
// opened from the window and from its central widget, and a box opened
// with no parent.
// Usage: production_boxes_screenshots [folder]
#include "appconfiginfo.h"
#include "dialogseam.h"
#include "kvnguiresources.h"
#include "mainwindow.h"
#include "screenshot.h"
#include "settingconfig.h"
#include "tempappfolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

QString text(const char *context, const char *source)
{
    return QCoreApplication::translate(context, source);
}

// A box of each kind, in texts the production view shows, opened from
// parent; read in a sweep as "production_<kind>_<place>.png".
bool readBoxesFrom(QWidget *parent, const QString &place)
{
    const char *const window = "ProductViews::MainWindow";
    const char *const central = "ProductViews::CentralWidget";
    const QString notice = text(window, "Importing will overwrite all current configuration contents (including BIN "
                                        "images). Are you sure you want to import the configuration?");
    return kvntest::readDialogsWithoutPicture(
        QStringLiteral("production"),
        {
            {"information_box",
             [&] {
                 DialogSeam::information(parent, text(window, "Notice"), notice, QMessageBox::Yes | QMessageBox::No);
             }},
            {"warning_box",
             [&] {
                 DialogSeam::warning(parent, text(central, "Warning"),
                                     text(central, "Current configuration doesn't have any batch commands!"));
             }},
            {"question_box", [&] { DialogSeam::question(parent, text(window, "Notice"), notice); }},
            {"custom_box",
             [&] {
                 DialogSeam::custom(parent, QMessageBox::Information, text("QWidget", "Tips"),
                                    text("QWidget",
                                         "An image folder parameter in write memory command has been detected:"),
                                    {text("QWidget", "Yes, change image path"), text("QWidget", "No, start directly")});
             }},
        },
        place);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    // Nothing but the boxes taken here should ask; anything else is cancelled.
    DialogSeam::setHandler([](const DialogSeam::Request &) { return DialogSeam::Answer(); });
    // Absolute: the program moves into its application folder below.
    const QString folder = QDir(kvntest::screenshotFolder(argc, argv)).absolutePath();
    kvntest::TempAppFolder appFolder;
    AppConfigInfo::instance().init();
    AppConfigInfo::instance().setLanguage(kvntest::screenshotInChinese() ? 0 : 1);  // 1: English
    SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
    QDir::setCurrent(appFolder.path());  // where the file dialog starts: an archive beside it
    QFile archive(appFolder.filePath("line3.kvnarc"));
    if (archive.open(QIODevice::WriteOnly))
        archive.write("archive");
    archive.close();

    ProductViews::MainWindow window;
    window.resize(1280, 768);
    window.show();
    const auto path = [&folder](const char *name) { return QDir(folder).filePath(QString::fromLatin1(name)); };
    // A first start without batch commands warns.
    bool ok = kvntest::saveDialogScreenshot([&] { window.updateInitStatus(); },
                                            path("production_no_commands_warning.png"));
    QAction *import = window.findChild<QAction *>(QStringLiteral("ImportAction"));
    ok = kvntest::saveDialogScreenshot([&] { import->trigger(); }, path("production_import_notice.png")) && ok;
    ok = kvntest::saveDialogScreenshot([&] { import->trigger(); }, path("production_import_file_dialog.png"),
                                       {QMessageBox::Yes})
         && ok;

    ok = readBoxesFrom(&window, QStringLiteral("window")) && ok;
    ok = readBoxesFrom(window.centralWidget(), QStringLiteral("central_widget")) && ok;
    ok = readBoxesFrom(nullptr, QStringLiteral("unparented")) && ok;
    ok = kvntest::readDialogWithoutPicture(
             [&] {
                 DialogSeam::getOpenFileName(window.centralWidget(), text("QWidget", "Open File"), appFolder.path(),
                                             QStringLiteral("Bin (*.bin)"));
             },
             QStringLiteral("production_file_dialog_central_widget.png"))
         && ok;
    return ok ? 0 : 1;
}
