// Screenshots of the shared widgets as their holders style them: the global
// settings dialog, the hex view holding 4 KiB with marks, and the loading
// overlay in the middle of a command list. Usage: widgets_screenshots [folder]
#include "appconfiginfo.h"
#include "devicetypes.h"
#include "dialogseam.h"
#include "globalsettingdlg.h"
#include "hexviewwidget.h"
#include "kvnguiresources.h"
#include "loadingwidget.h"
#include "screenshot.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

// The rules the develop view's sheets give these widgets.
const char kHexViewSheet[] = R"(
#HexViewWidget {
    border: 1px solid #454545; border-top: none;
    border-bottom-left-radius: 10px; border-bottom-right-radius: 10px;
    color: grey; font-size: 14px; background: #232323; alternate-background-color: #303030;
    outline: none;
}
#HexViewWidget QHeaderView { background: transparent; }
#HexViewWidget QHeaderView::section {
    font-size: 10px; font-style: italic; color: #9ca0a7; background: rgb(70, 70, 70); border: none;
}
#HexViewWidget QHeaderView::section:checked { background: rgb(55, 55, 55); }
#HexViewWidget QTableCornerButton::section { background: rgb(84, 87, 90); }
)";

const char kLoadingSheet[] = R"(
#LoadingWidget { background: #101010; }
#LoadingWidget #StepLabel { font-size: 20px; color: #C0C4CC; }
ProgressWidget { margin-top: 20px; margin-bottom: 20px; }
ProgressWidget QLabel { background: transparent; color: #C0C4CC; }
ProgressWidget QLabel:disabled { color: rgb(70, 70, 70); }
ProgressWidget QProgressBar { min-height: 10px; max-height: 10px; border-radius: 5px; background: #303030; }
ProgressWidget QProgressBar::chunk {
    border-radius: 5px;
    background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 #4CCAFF, stop: 1 #357DE2);
}
)";

bool settingsDialog(const QString &folder)
{
    kvntest::TempAppFolder appFolder;
    QFile config(appFolder.filePath("config.ini"));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write("[Base]\nFwLoadType=2\nCmdTimeout=3000\nAutoAddPort=1\n");
    config.close();
    AppConfigInfo::instance().init();
    GlobalSettingDlg dialog;
    const bool ok = kvntest::saveScreenshot(&dialog, folder + "/global_setting_dlg.png");
    // The defaults: the time-out field empty and disabled (read in a sweep only).
    config.remove();
    AppConfigInfo::instance().init();
    GlobalSettingDlg defaults;
    kvntest::readWithoutPicture(&defaults, QStringLiteral("global_setting_dlg_defaults.png"));
    return ok;
}

bool hexView(const QString &folder)
{
    HexViewWidget view;
    view.setStyleSheet(QString::fromLatin1(kHexViewSheet));
    view.resize(1100, 600);
    view.clearData();
    view.setInitialInfo("0x80000000", 4096);
    // 4 KiB in 512-byte pieces, as a read arrives: some text, then a byte
    // pattern. A compared file differs in a few places, some in the first rows
    // so they are on screen.
    const QByteArray text("KVN boot image: header, firmware entries, then the image itself.");
    for (int piece = 0; piece < 8; ++piece) {
        QVector<unsigned char> data(512);
        QVector<unsigned int> marks;
        for (int i = 0; i < 512; ++i) {
            const int offset = piece * 512 + i;
            data[i] = static_cast<unsigned char>(offset < text.size() ? text.at(offset) : (offset * 7) & 0xFF);
            if (offset == 17 || offset == 18 || offset == 100 || (offset % 331) == 5)
                marks << static_cast<unsigned int>(offset);
        }
        view.appendData(data, marks);
    }
    view.selectionModel()->select(view.model()->index(2, 5), QItemSelectionModel::ClearAndSelect);
    return kvntest::saveScreenshot(&view, folder + "/hex_view_4k_marks.png");
}

bool loadingOverlay(const QString &folder)
{
    LoadingWidget overlay;
    overlay.setStyleSheet(QString::fromLatin1(kLoadingSheet));
    overlay.setAttribute(Qt::WA_StyledBackground);
    overlay.resize(1280, 720);
    overlay.setShowProgress(true);
    DownloadTaskInfo info;
    info.commandIndex = 2;
    info.commandCount = 5;
    info.progress = 17;
    info.total = 40;
    overlay.slotTaskInfoUpdated(QStringLiteral("/dev/ttyUSB0"), info);
    return kvntest::saveScreenshot(&overlay, folder + "/loading_overlay.png");
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    // Nothing here should ask; if something does, it is cancelled.
    DialogSeam::setHandler([](const DialogSeam::Request &) { return DialogSeam::Answer(); });
    const QString folder = kvntest::screenshotFolder(argc, argv);
    bool ok = settingsDialog(folder);
    ok = hexView(folder) && ok;
    ok = loadingOverlay(folder) && ok;
    return ok ? 0 : 1;
}
