// Screenshots of the image editor's main window as it starts for a boot
// image ("--type boot_image") and for a custom data image ("--type
// user_data"), of the output page after the real builder ran, of one of
// the editor's message boxes, of its refusal of a descriptor whose commands
// container is too long, and of its file dialog. In a readability sweep
// it also reads a box of each kind (information, warning, question, own
// buttons) opened from the window, the controller dock, a page and no
// parent. Usage: image_editor_screenshots [folder]
#include "appinfo.h"
#include "cmdcontainercommand.h"
#include "controllerdock.h"
#include "descriptorfiles.h"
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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// The error the editor shows at start when imageutil.json holds a commands
// container of one command more than a container takes; the descriptor is
// removed afterwards, so the other pictures start without one.
bool containerBeyondBound(const QString &folder)
{
    QJsonArray sequence;
    for (int i = 0; i <= ImageEditor::kMaxContainerCommands; ++i)
        sequence.append(QJsonObject{{QStringLiteral("command"), QStringLiteral("reset")}});
    const QJsonArray entries{QJsonObject{{QStringLiteral("fw_type"), QStringLiteral("application")}},
                             QJsonObject{{QStringLiteral("fw_type"), QStringLiteral("command sequence")},
                                         {QStringLiteral("command_seq"), sequence}}};
    const QJsonObject descriptor{{QStringLiteral("boot_image"), QJsonObject{{QStringLiteral("firmware_info"), entries}}}};
    QFile file(ImageEditor::DescriptorFiles::descriptorPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(descriptor).toJson()) < 0)
        return false;
    file.close();
    if (!startFor(QStringLiteral("boot_image")))
        return false;
    ImageEditor::MainWindow window;
    window.show();
    const bool ok = kvntest::saveDialogScreenshot(
        [&] { window.loadData(); },
        QDir(folder).filePath(QStringLiteral("image_editor_container_bound_error.png")));
    file.remove();
    return ok;
}

// A box of each kind in the editor's texts, and a file dialog, opened from
// parent; read in a sweep as "image_editor_<kind>_<place>.png".
bool readBoxesFrom(QWidget *parent, const QString &place)
{
    const auto text = [](const char *source) { return QCoreApplication::translate("ImageEditor::ControllerDock", source); };
    const QString synchronized = text("SRK HASH value has been synchronized to OTP write view!")
                                 + text("Do you want to open OTP write view directly?");
    return kvntest::readDialogsWithoutPicture(
        QStringLiteral("image_editor"),
        {
            {"information_box",
             [&] {
                 DialogSeam::information(parent, text("Information"), synchronized, QMessageBox::Yes | QMessageBox::No);
             }},
            {"warning_box",
             [&] {
                 DialogSeam::warning(parent, text("Warn"),
                                     text("Synchronizing SRK HASH value to OTP write view failed! Please generate it "
                                          "again or add it manually!"));
             }},
            {"question_box", [&] { DialogSeam::question(parent, text("Information"), synchronized); }},
            {"custom_box",
             [&] {
                 DialogSeam::custom(parent, QMessageBox::Information, text("Information"), synchronized,
                                    {QCoreApplication::translate("QPlatformTheme", "&Yes"),
                                     QCoreApplication::translate("QPlatformTheme", "&No")});
             }},
            {"file_dialog",
             [&] {
                 DialogSeam::getOpenFileName(parent, QCoreApplication::translate("ImageEditor::ImgUserDataWidget",
                                                                                 "Select Bin File"),
                                             QString(), QStringLiteral("File(*.bin)"));
             }},
        },
        place);
}

// The editor's boxes and file dialog wherever they are opened, and a picture
// of its file dialog as a page opens it.
bool boxesAndFileDialog(const QString &folder, const kvntest::TempAppFolder &appFolder)
{
    if (!startFor(QStringLiteral("user_data")))
        return false;
    ImageEditor::MainWindow window;
    window.show();
    window.loadData();
    QWidget *page = window.controllerDock()->imageTypePage();
    bool ok = kvntest::saveDialogScreenshot(
        [&] {
            DialogSeam::getOpenFileName(page, QCoreApplication::translate("ImageEditor::ImgUserDataWidget",
                                                                          "Select Bin File"),
                                        appFolder.path(), QStringLiteral("File(*.bin)"));
        },
        QDir(folder).filePath(QStringLiteral("image_editor_file_dialog.png")));
    ok = readBoxesFrom(&window, QStringLiteral("window")) && ok;
    ok = readBoxesFrom(window.controllerDock(), QStringLiteral("dock")) && ok;
    ok = readBoxesFrom(page, QStringLiteral("page")) && ok;
    ok = readBoxesFrom(nullptr, QStringLiteral("unparented")) && ok;
    return ok;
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
    ok = containerBeyondBound(folder) && ok;
    ok = boxesAndFileDialog(folder, appFolder) && ok;
    ok = outputPageAfterRun(folder, appFolder) && ok;
    return ok ? 0 : 1;
}
