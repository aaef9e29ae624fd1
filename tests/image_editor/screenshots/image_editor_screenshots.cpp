// Screenshots of the image editor's main window as it starts for a boot
// image ("--type boot_image") and for a custom data image ("--type
// user_data"), of the output page after the real builder ran, and of one of
// the editor's message boxes. Usage: image_editor_screenshots [folder]
#include "appinfo.h"
#include "controllerdock.h"
#include "dialogseam.h"
#include "editorcommoninfo.h"
#include "imgoutputwidget.h"
#include "imguserguidewidget.h"
#include "kvnguiresources.h"
#include "mainwindow.h"
#include "screenshot.h"
#include "startup.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

namespace {

bool startFor(const QString &type, const QString &path = QString())
{
    QCommandLineParser parser;
    ImageEditor::addStartupOptions(parser);
    QStringList arguments{QStringLiteral("kvn_image_helper"), QStringLiteral("--soc"), QStringLiteral("KVN7A00/KVN7B00"),
                          QStringLiteral("--language"),
                          kvntest::screenshotInChinese() ? QStringLiteral("CN") : QStringLiteral("EN"),
                          QStringLiteral("--type"), type};
    if (!path.isEmpty())
        arguments << QStringLiteral("--path") << path;
    parser.parse(arguments);
    const ImageEditor::StartupOptions options = ImageEditor::readStartupOptions(parser);
    ImageEditor::AppInfo::instance()->setBootParams(options.boot);
    return ImageEditor::chooseStartupSoc(options.boot.socName);
}

bool editorWindow(const QString &folder, const QString &type)
{
    if (!startFor(type))
        return false;
    ImageEditor::MainWindow window;
    window.show();
    window.loadData();
    return kvntest::saveScreenshot(&window, QDir(folder).filePath(QStringLiteral("image_editor_") + type +
                                                                  QStringLiteral(".png")));
}

// A firmware built by the real builder (tools/kvn_img_util of the build's
// application folder): the output page shows its report and the result.
bool outputPageAfterRun(const QString &folder, const kvntest::TempAppFolder &appFolder)
{
    QDir().mkpath(appFolder.filePath("tools"));
    QFile::link(QStringLiteral(KVN_APP_DIR "/tools/kvn_img_util"), appFolder.filePath("tools/kvn_img_util"));
    QByteArray firmware(0x1800, '\0');
    for (int i = 0; i < firmware.size(); ++i)
        firmware[i] = char(i * 7 + 3);
    QFile file(appFolder.filePath("app.bin"));
    if (!file.open(QIODevice::WriteOnly) || file.write(firmware) != firmware.size())
        return false;
    file.close();
    if (!startFor(QStringLiteral("boot_image"), file.fileName()))
        return false;

    // A page that refused would ask; the box is written out and answered.
    DialogSeam::setHandler([](const DialogSeam::Request &request) {
        QTextStream(stderr) << "asked: " << request.title << ": " << request.text << '\n';
        return DialogSeam::Answer();
    });
    ImageEditor::MainWindow window;
    window.show();
    window.loadData();
    // What the engineer types: where the application runs, and the output.
    for (const char *name : {"LoadAddressEdit", "EntryPointEdit"})
        window.controllerDock()->findChild<QLineEdit *>(name)->setText(QStringLiteral("0x80003000"));
    ImageEditor::ImgOutputWidget *output = window.controllerDock()->outputPageWidget();
    output->setImageInfo({{QStringLiteral("output_path"), appFolder.filePath("image.bin")}});
    output->findChild<QToolButton *>("GenerateBtn")->click();
    auto *log = output->findChild<QPlainTextEdit *>("OutputLogBrowser");
    const QString success = QCoreApplication::translate("ImageEditor::ControllerDock", " create success!");
    const QString failure = QCoreApplication::translate("ImageEditor::ControllerDock", " create failed!");
    QElapsedTimer clock;
    clock.start();
    while (!log->toPlainText().contains(success) && !log->toPlainText().contains(failure) && clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!log->toPlainText().contains(success)) {
        DialogSeam::setHandler(nullptr);
        QTextStream(stderr) << "the builder did not succeed:\n" << log->toPlainText() << '\n';
        return false;
    }
    DialogSeam::setHandler(nullptr);
    window.controllerDock()->findChild<QScrollArea *>()->ensureWidgetVisible(output);
    return kvntest::saveScreenshot(&window, QDir(folder).filePath(QStringLiteral("image_editor_output_page.png")));
}

// The question the editor asks when the firmware of a RAM image is a flash
// image, as the box shows it over the window.
bool messageBox(const QString &folder)
{
    if (!startFor(QStringLiteral("boot_image")))
        return false;
    ImageEditor::MainWindow window;
    window.show();
    window.loadData();
    ImageEditor::ImgUserGuideWidget *imageType = window.controllerDock()->imageTypePage();
    imageType->findChild<QRadioButton *>("RamImageRadioButton")->click();
    ImageEditor::AppInfo::instance()->setFirmwareType(ImageEditor::ExecutableFirmware);
    bool saved = false;
    // The box is modal: it is taken and answered from inside its own loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        poll.stop();
        saved = kvntest::saveScreenshot(box, QDir(folder).filePath(QStringLiteral("image_editor_message_box.png")));
        box->done(QMessageBox::No);
    });
    poll.start(50);
    imageType->slotFlashFirmwareUpdate(true);
    return saved;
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
    ok = messageBox(folder) && ok;
    ok = outputPageAfterRun(folder, appFolder) && ok;
    return ok ? 0 : 1;
}
