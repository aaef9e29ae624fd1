// Screenshots of the image editor's main window as it starts for a boot
// image ("--type boot_image") and for a custom data image ("--type
// user_data"). Usage: image_editor_screenshots [folder]
#include "appinfo.h"
#include "editorcommoninfo.h"
#include "kvnguiresources.h"
#include "mainwindow.h"
#include "screenshot.h"
#include "startup.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

namespace {

bool editorWindow(const QString &folder, const QString &type)
{
    QCommandLineParser parser;
    ImageEditor::addStartupOptions(parser);
    parser.parse({QStringLiteral("kvn_image_helper"), QStringLiteral("--soc"), QStringLiteral("KVN7A00/KVN7B00"),
                  QStringLiteral("--language"),
                  kvntest::screenshotInChinese() ? QStringLiteral("CN") : QStringLiteral("EN"), QStringLiteral("--type"), type});
    const ImageEditor::StartupOptions options = ImageEditor::readStartupOptions(parser);
    ImageEditor::AppInfo::instance()->setBootParams(options.boot);
    if (!ImageEditor::chooseStartupSoc(options.boot.socName))
        return false;

    ImageEditor::MainWindow window;
    window.show();
    window.loadData();
    return kvntest::saveScreenshot(&window, QDir(folder).filePath(QStringLiteral("image_editor_") + type +
                                                                  QStringLiteral(".png")));
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    const QString folder = kvntest::screenshotFolder(argc, argv);
    kvntest::TempAppFolder appFolder;  // the editor writes nothing beside the build
    ImageEditor::CommonInfo::instance()->init();
    bool ok = editorWindow(folder, QStringLiteral("boot_image"));
    ok = editorWindow(folder, QStringLiteral("user_data")) && ok;
    return ok ? 0 : 1;
}
