// A screenshot of the part-number dialog of the fuse-list import, with a part
// number chosen that has random words. Usage: otpfiles_screenshots [folder]
#include "fusepnselectdlg.h"
#include "kvnguiresources.h"
#include "screenshot.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    const QString folder = kvntest::screenshotFolder(argc, argv);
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
    DevelopViews::FusePNSelectdlg dialog(grid);
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("partNumberList"));
    list->item(0)->setSelected(true);
    dialog.slotPNListItemClicked(list->item(0));
    dialog.findChild<QListWidget *>(QStringLiteral("randomList"))->item(0)->setCheckState(Qt::Checked);
    dialog.resize(520, 420);
    return kvntest::saveScreenshot(&dialog, QDir(folder).filePath(QStringLiteral("fuse_part_number_dialog.png"))) ? 0 : 1;
}
