// The graphical programming tool. Both builds compile this file: the develop
// build (kvn_manufacturing_gui) and the production build
// (tools/kvn_production_tool) differ only in AppConfigInfo::isDevelopMode().
#include "appconfiginfo.h"
#include "commoninfo.h"
#include "custommessagehandler.h"
#include "dialogseam.h"
#include "kvnguiresources.h"
#include "linuxenvcheck.h"
#include "linuxrulenotedlg.h"
#include "screenplacement.h"

#include "develop_view/mainwindow.h"
#include "production_view/mainwindow.h"

#include <QApplication>
#include <QDebug>
#include <QIcon>

namespace {

const QString kApplicationName = QStringLiteral("KVN Manufacturing Tool");
const QString kApplicationVersion = QStringLiteral("0.6.0");

void logWindowShown(const QMainWindow &window)
{
    qInfo().noquote() << QStringLiteral("Main window shown: ") + window.windowTitle();
}

int runProductionView(QApplication &application)
{
    // The window lives on the stack of this function, so it is destroyed after the event loop ends
    // and before the QApplication that main owns.
    ProductViews::MainWindow window;
    moveToScreenCenter(&window);
    window.show();
    logWindowShown(window);
    window.updateInitStatus();
    return application.exec();
}

int runDevelopView(QApplication &application)
{
    DevelopViews::MainWindow window;
    moveToScreenCenter(&window);
    window.show();
    logWindowShown(window);
    window.resetLockedConfiguration();
    return application.exec();
}

}  // namespace

int main(int argc, char *argv[])
{
    // Installed before anything else so that messages logged during the environment check and Qt's
    // own start-up already pass through it.
    qInstallMessageHandler(CustomMessageHandler);

    // Runs ahead of the QApplication constructor, which aborts the process when it cannot connect
    // to a display. That case leaves with exit code 0 instead.
    const int environment = checkLinuxEnv(argc, argv);
    if (environment == LinuxEnv::EnvNoDisplay)
        return 0;

    // Qt evaluates the scaling attribute while constructing the application object, so setting it
    // afterwards would have no effect.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication application(argc, argv);
    kvnInitGuiResources();

    qInfo().noquote() << QStringLiteral("\r\nKVN Manufacturing Tool Start! Version: ") + QLatin1Char(' ')
                             + kApplicationVersion + QLatin1Char(' ') + QStringLiteral("\r\n");
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/mfg_icon.ico")));
    QApplication::setApplicationName(kApplicationName);
    QApplication::setApplicationVersion(kApplicationVersion);

    // config.ini first: the exclude list read by CommonInfo depends on it.
    AppConfigInfo::instance().init();
    CommonInfo::instance()->init();

    // The result of the early check is acted on only now because a dialog needs the QApplication.
    // Accepting the note ends the program with code 0; any other result continues to the main
    // window.
    if (environment == LinuxEnv::EnvNotRoot) {
        LinuxRuleNoteDlg note(nullptr);
        if (DialogSeam::exec(&note) == QDialog::Accepted)
            return 0;
    }

    // Either function returns only when the event loop quits, and its code becomes the exit code
    // of the process.
    return AppConfigInfo::isDevelopMode() ? runDevelopView(application) : runProductionView(application);
}
