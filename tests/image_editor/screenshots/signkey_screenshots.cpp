// A screenshot of the key generator dialog after a generation of P-256 keys
// with the key tool laid out in the build. Usage: signkey_screenshots [folder]
#include "kvnguiresources.h"
#include "screenshot.h"
#include "signingtoolfolder.h"
#include "signkeyconfigdlg.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    const QString folder = kvntest::screenshotFolder(argc, argv);
    kvntest::TempAppFolder appFolder;  // keys are made in a private folder
    if (!kvntest::layOutSigningTool(appFolder.path()))
        return 1;

    ImageEditor::SignKeyConfigDlg dialog;
    // As it opens, its fields showing their hints (read in a sweep only).
    kvntest::readWithoutPicture(&dialog, QStringLiteral("signkey_dialog_new.png"));
    dialog.findChild<QLineEdit *>(QStringLiteral("serialEdit"))->setText(QStringLiteral("20261217"));
    dialog.findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("factory_key-01"));
    dialog.show();
    dialog.slotOkBtnClicked();
    QElapsedTimer timer;
    timer.start();
    while (dialog.isGenerating() && timer.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return kvntest::saveScreenshot(&dialog, QDir(folder).filePath(QStringLiteral("signkey_dialog.png"))) ? 0 : 1;
}
