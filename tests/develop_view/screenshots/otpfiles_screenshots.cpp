// A screenshot of the part-number dialog of the fuse-list import, with a part
// number chosen that has random words, over the OTP tab as the program opens
// it (the window's and the central widget's sheets above it).
// Usage: otpfiles_screenshots [folder]
#include "centralwidget.h"
#include "commoninfo.h"
#include "fusepnselectdlg.h"
#include "kvnguiresources.h"
#include "otptab.h"
#include "romtypes.h"
#include "screenshot.h"
#include "settingconfig.h"
#include "stylesheet.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    registerRomMetaTypes();
    const QString folder = kvntest::screenshotFolder(argc, argv);
    kvntest::TempAppFolder appFolder;
    CommonInfo::instance()->parseCommonInfo();
    SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
    app.setStyleSheet(StyleSheet::read(QStringLiteral(":/qss/devmainwindow.qss")));
    DevelopViews::CentralWidget central;
    const QVector<QVector<QString>> rows = {
        {"ADDR", "类型", "KVN7A00ABCD1234", "KVN7A00ABCD5678", "KVN5A00ZZZZ0001"},
        {"8", "key", "random", "0x11111111", "0x1"},
        {"9", "uid", "random", "", ""},
        {"10", "key", "random", "0x22222222", ""},
        {"12", "serial", "0x00000005", "random", ""},
    };
    DevelopViews::FuseListWorkbook::Grid grid(rows.first().size(), QVector<QString>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid[c][r] = rows.at(r).at(c);
    }
    DevelopViews::FusePNSelectdlg dialog(grid, central.otpTab());
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("partNumberList"));
    list->item(0)->setSelected(true);
    dialog.slotPNListItemClicked(list->item(0));
    dialog.findChild<QListWidget *>(QStringLiteral("randomList"))->item(0)->setCheckState(Qt::Checked);
    dialog.resize(520, 420);
    return kvntest::saveScreenshot(&dialog, QDir(folder).filePath(QStringLiteral("fuse_part_number_dialog.png"))) ? 0 : 1;
}
