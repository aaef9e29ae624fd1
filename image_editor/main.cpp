// kvn_image_helper: the graphical boot-image editor.
#include "appinfo.h"
#include "editorcommoninfo.h"
#include "editorlog.h"
#include "kvnguiresources.h"
#include "mainwindow.h"
#include "screenplacement.h"
#include "startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <QIcon>
#include <QTimer>
#include <QTranslator>

// Brings the editor up in a fixed order: logging, the application object, the command line, the
// translation, the SoC choice, then the main window and the event loop. The boot parameters are
// stored before the window is built. The translators are declared ahead of the window and live
// until main returns, so they outlast it.
int main(int argc, char *argv[])
{
    ImageEditor::installLogHandler();

    // Qt reads the scaling attribute while the application object is made, so it must be set
    // before that.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication::setApplicationName(QStringLiteral("KVN Image Helper"));
    QApplication::setApplicationVersion(QStringLiteral("0.3.0"));
    QApplication app(argc, argv);
    kvnInitGuiResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/icon.ico")));

    QString arguments;
    // The temporary QDebug writes its text into the string by the end of this statement, so the
    // next one can read it.
    QDebug(&arguments) << QCoreApplication::arguments();
    qInfo().noquote() << QStringLiteral("KVN Image Helper Start! Args: ") + arguments.trimmed();

    QCommandLineParser parser;
    ImageEditor::addStartupOptions(parser);
    parser.process(app);  // an unknown option or a missing value ends with 1
    const ImageEditor::StartupOptions options = ImageEditor::readStartupOptions(parser);
    ImageEditor::AppInfo::instance()->setBootParams(options.boot);

    QTranslator translator;
    QTranslator qtTranslator;
    ImageEditor::installTranslation(translator, qtTranslator, options.english);

    ImageEditor::CommonInfo::instance()->init();
    // Covers a dialog left without a choice and a name the database does not hold.
    if (!ImageEditor::chooseStartupSoc(options.boot.socName))
        return -1;

    ImageEditor::MainWindow window;
    moveToScreenCenter(&window);
    window.show();
    window.loadData();
    // Logged from the event loop: the window is up and answering.
    QTimer::singleShot(0, &window, [&window]() {
        qInfo().noquote() << QStringLiteral("Main window shown: ") + window.windowTitle();
    });
    return QApplication::exec();
}
