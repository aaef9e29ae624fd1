// A screenshot of the key generator dialog after a generation of P-256 keys
// with the key tool laid out in the build. Usage: signkey_screenshots [folder]
#include "kvnguiresources.h"
#include "screenshot.h"
#include "signkeyconfigdlg.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

namespace {

bool copyKeyTool(const QString &to)
{
    const QString from = QStringLiteral(KVN_APP_DIR "/tools/signing_tool");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    bool any = false;
    while (it.hasNext()) {
        const QString source = it.next();
        if (source.contains(QLatin1String("/certs/")))
            continue;
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        any = QFile::copy(source, target) || any;
    }
    return any;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    const QString folder = kvntest::screenshotFolder(argc, argv);
    kvntest::TempAppFolder appFolder;  // keys are made in a private folder
    if (!copyKeyTool(appFolder.filePath(QStringLiteral("tools/signing_tool"))))
        return 1;

    ImageEditor::SignKeyConfigDlg dialog;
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
