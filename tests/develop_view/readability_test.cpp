// The develop window's texts read on its dark style, measured on what the
// widgets paint with the window's style sheets: the production command
// rows, the custom SoC's trash button and the SoC list, the central tabs,
// the package dialog, the command dialog's radio buttons, the OTP words
// dialog, the fuse list's part-number dialog, the file dialog's folder
// buttons and the log's scroll bars.
#include "batchproducttab.h"
#include "buildzippackdlg.h"
#include "centralwidget.h"
#include "commanddlg.h"
#include "commoninfo.h"
#include "devicedock.h"
#include "devicedockwidget.h"
#include "fusepnselectdlg.h"
#include "imageprogrammetab.h"
#include "itemremovewidget.h"
#include "itemwidget.h"
#include "logdock.h"
#include "otptab.h"
#include "otpwordsdlg.h"
#include "plaintextbrowser.h"
#include "readability.h"
#include "settingconfig.h"
#include "stylesheet.h"
#include "tempappfolder.h"
#include "tiptabwidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace DevelopViews;

namespace {

using kvntest::describe;
using kvntest::kReadable;

class DevelopReadability : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        CommonInfo::instance()->init();
        SettingConfig::instance()->model = SettingsModel();
        SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
        // The develop window's application sheet, under every widget.
        qApp->setStyleSheet(StyleSheet::read(QStringLiteral(":/qss/devmainwindow.qss")));
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    // A connected central widget, as the window shows it.
    void connect(CentralWidget &central)
    {
        UsbInfo usb;
        usb.devicePath = QStringLiteral("/dev/hidraw0");
        central.callbackDeviceConnectTest(QVariant::fromValue(usb), DeviceUsbHid, true, {});
        central.resize(1000, 600);
    }
};

}  // namespace

TEST_F(DevelopReadability, ProductionCommandRowsRead)
{
    SettingConfig::instance()->model.openCommands = {DownloadCommand(CmdQueryRte, {{"rteId", "0"}})};
    SettingConfig::instance()->model.closeCommands = {DownloadCommand(CmdReset, {{"type", "0"}})};
    CentralWidget central;
    connect(central);
    central.tabWidget()->setCurrentWidget(central.batchTab());
    const QList<ItemWidget *> rows = central.batchTab()->findChildren<ItemWidget *>();
    ASSERT_EQ(rows.size(), 2);
    for (ItemWidget *row : rows) {
        for (const char *name : {"TitleLabel", "DescLabel"}) {
            auto *label = row->findChild<QLabel *>(name);
            ASSERT_TRUE(label);
            const kvntest::AreaColours colours = kvntest::paintedColours(&central, label);
            EXPECT_GE(colours.contrast, kReadable) << name << ": " << describe(colours);
        }
    }
    // The stage rows' own texts too.
    QTreeWidget *tree = central.batchTab()->treeWidget();
    const QRect stageRow = tree->visualItemRect(central.batchTab()->stageRoot(DownloadStageOpen));
    const kvntest::AreaColours stage = kvntest::paintedColours(&central, tree->viewport(), stageRow);
    EXPECT_GE(stage.contrast, kReadable) << describe(stage);
}

TEST_F(DevelopReadability, CentralTabsFollowTheirRules)
{
    CentralWidget central;
    connect(central);
    QTabBar *tabs = central.tabWidget()->tabBar();
    central.tabWidget()->setCurrentIndex(0);
    central.show();
    QApplication::processEvents();
    EXPECT_EQ(tabs->tabRect(0).height(), 40);
    // The selected tab and a tab behind it, each with readable text.
    const kvntest::AreaColours selected = kvntest::paintedColours(&central, tabs, tabs->tabRect(0).adjusted(12, 4, -12, -4));
    const kvntest::AreaColours behind = kvntest::paintedColours(&central, tabs, tabs->tabRect(1).adjusted(12, 4, -12, -4));
    EXPECT_EQ(selected.background, QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(behind.background, QColor(0x40, 0x40, 0x40));
    EXPECT_GE(selected.contrast, kReadable) << describe(selected);
    EXPECT_GE(behind.contrast, kReadable) << describe(behind);
}

TEST_F(DevelopReadability, CustomSocTrashButtonAndSocListRead)
{
    SettingConfig::instance()->model.customSocs = {
        CustomSocModelItem{QStringLiteral("KVN7A00_VID1234_PID00ab"), 0x1234, 0xab, QStringLiteral("KVN7A00/KVN7B00")}};
    DeviceDock dock;
    dock.loadSocData();
    dock.show();
    auto *socs = dock.findChild<QComboBox *>("SltSocCbb");
    auto *list = dock.findChild<QListWidget *>("SocComboListWgt");
    ASSERT_TRUE(socs && list);
    socs->showPopup();
    QApplication::processEvents();
    // Measured on one picture of the open list, taken at once: the pop-up
    // closes when events run.
    QWidget *popup = list->window();
    QToolButton *trash = list->findChild<QToolButton *>("TrashButton");
    ASSERT_TRUE(trash);
    EXPECT_FALSE(trash->icon().isNull());
    list->scrollToItem(list->item(list->count() - 1));  // the custom SoC comes last
    const QImage shown = popup->grab().toImage();
    const QRect trashArea(trash->mapTo(popup, QPoint(0, 0)), trash->size());
    const kvntest::AreaColours icon = kvntest::areaColours(shown, trashArea);
    EXPECT_GE(icon.contrast, 3.0) << "trash button " << describe(icon);

    // Each name is drawn once, by its row widget, whole: under the row
    // widgets the list draws no text, and each row is as tall as its widget.
    for (int i = 0; i < list->count(); ++i) {
        QWidget *row = list->itemWidget(list->item(i));
        ASSERT_TRUE(row);
        EXPECT_GE(list->visualItemRect(list->item(i)).height(), row->sizeHint().height()) << i;
        row->hide();
    }
    const QRect second = list->visualItemRect(list->item(1)).translated(list->viewport()->mapTo(popup, QPoint(0, 0)));
    const kvntest::AreaColours bare = kvntest::areaColours(popup->grab().toImage(), second);
    EXPECT_LT(bare.contrast, 1.2) << "text under the row widgets: " << describe(bare);
    socs->hidePopup();
}

TEST_F(DevelopReadability, PackageDialogFieldsAndButtonsFollowTheSheet)
{
    BuildZipPackDlg dialog;
    dialog.show();
    QApplication::processEvents();
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        EXPECT_EQ(edit->height(), 35) << edit->objectName().toStdString();
        EXPECT_EQ(edit->font().pixelSize(), 18) << edit->objectName().toStdString();
    }
    for (QToolButton *button : dialog.findChildren<QToolButton *>()) {
        const QString name = button->objectName();
        if (name == QLatin1String("SelectButton") || name == QLatin1String("PasswdEyeButton"))
            EXPECT_EQ(button->size(), QSize(35, 35)) << name.toStdString();
        else
            EXPECT_EQ(button->size(), QSize(120, 40)) << name.toStdString();
    }
    const kvntest::AreaColours field = kvntest::paintedColours(&dialog, dialog.findChild<QLineEdit *>("PackageNameEdit"), 3);
    EXPECT_EQ(field.background, QColor(0x2B, 0x2B, 0x2B));
}

TEST_F(DevelopReadability, CommandDialogShowsWhichRadioButtonIsChosen)
{
    SettingConfig::instance()->model.openCommands = {
        DownloadCommand(CmdWriteMemory, {{"address", "0x80000000"}, {"memoryId", "0x10000"}, {"word", "0x1"}})};
    CommandDlg dialog(SettingConfig::instance()->model.openCommands.at(0).id, DownloadStageOpen, -1, true);
    dialog.show();
    QApplication::processEvents();
    QRadioButton *chosen = nullptr;
    QRadioButton *other = nullptr;
    for (QRadioButton *radio : dialog.findChildren<QRadioButton *>()) {
        if (!radio->isVisible())
            continue;
        (radio->isChecked() ? chosen : other) = radio;
    }
    ASSERT_TRUE(chosen && other);
    // The indicators as painted: the chosen one carries the accent colour.
    auto indicator = [&dialog](QRadioButton *radio) {
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect area = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        return kvntest::paintedColours(&dialog, radio, area);
    };
    const kvntest::AreaColours on = indicator(chosen);
    const kvntest::AreaColours off = indicator(other);
    EXPECT_GT(on.ink.saturation(), 150) << "chosen: " << describe(on);
    EXPECT_LT(off.ink.saturation(), 60) << "not chosen: " << describe(off);
}

// The OTP words dialog composes the OTP tab's words and reads as the tab:
// field names light on their word's dark cells, every column title whole,
// the values given the room the names leave, and the word list a dark field
// like the others.
TEST_F(DevelopReadability, OtpWordsDialogReadsAsTheOtpTab)
{
    OTPWordsDlg dialog;
    dialog.show();
    QApplication::processEvents();
    auto *table = dialog.findChild<QTableWidget *>("templateTable");
    ASSERT_TRUE(table);
    const QList<QCheckBox *> names = table->findChildren<QCheckBox *>();
    ASSERT_FALSE(names.isEmpty());
    for (QCheckBox *name : names.mid(0, 6)) {
        // The name beside the box, not the box.
        QStyleOptionButton option;
        option.initFrom(name);
        const QRect text = name->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, name);
        const kvntest::AreaColours colours = kvntest::paintedColours(&dialog, name, text);
        EXPECT_GE(colours.contrast, kReadable) << name->text().toStdString() << ": " << describe(colours);
    }
    const QHeaderView *header = table->horizontalHeader();
    for (int column = 0; column < table->columnCount(); ++column) {
        const QString title = table->horizontalHeaderItem(column)->text();
        EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(title) + 8)
            << title.toStdString();
    }
    // The value columns share the width the names leave.
    EXPECT_EQ(header->sectionResizeMode(2), QHeaderView::Stretch);
    EXPECT_EQ(header->sectionResizeMode(4), QHeaderView::Stretch);
    auto *words = dialog.findChild<QPlainTextEdit *>("wordsEdit");
    ASSERT_TRUE(words);
    dialog.findChild<QTabWidget *>()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_LT(kvntest::paintedColours(&dialog, words, 4).background.lightness(), 64);
}

// The part-number dialog of the fuse-list import, over the OTP tab as the
// program opens it: the chosen part number keeps its highlight colour and
// reads on the dialog's ground, and so do the dialog's other texts, its
// lists' entries and its buttons.
TEST_F(DevelopReadability, PartNumberDialogShowsThePartNumberReadably)
{
    const QVector<QVector<QString>> rows = {
        {"ADDR", QString::fromUtf8("类型"), "KVN7A00ABCD1234", "KVN7A00ABCD5678"},
        {"8", "key", "random", "0x11111111"},
        {"9", "uid", "random", ""},
    };
    FuseListWorkbook::Grid grid(rows.first().size(), QVector<QString>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid[c][r] = rows.at(r).at(c);
    }
    CentralWidget central;
    connect(central);
    FusePNSelectdlg dialog(grid, central.otpTab());
    auto *partNumbers = dialog.findChild<QListWidget *>("partNumberList");
    auto *randoms = dialog.findChild<QListWidget *>("randomList");
    ASSERT_TRUE(partNumbers && randoms);
    partNumbers->item(0)->setSelected(true);
    dialog.slotPNListItemClicked(partNumbers->item(0));
    randoms->item(0)->setCheckState(Qt::Checked);
    dialog.resize(520, 420);
    dialog.show();
    QApplication::processEvents();

    // The part number leads the description of its random words.
    auto *description = dialog.findChild<QLabel *>("randomDescLabel");
    ASSERT_TRUE(description && description->isVisible());
    const QString partNumber = partNumbers->item(0)->text();
    const QRect first = description->contentsRect();
    const QRect shown(first.topLeft(), QSize(description->fontMetrics().horizontalAdvance(partNumber),
                                             description->fontMetrics().height()));
    const kvntest::AreaColours number = kvntest::paintedColours(&dialog, description, shown);
    const QColor highlight(0xAC, 0xBE, 0x0C);
    EXPECT_LE(qAbs(number.ink.red() - highlight.red()) + qAbs(number.ink.green() - highlight.green()) +
                  qAbs(number.ink.blue() - highlight.blue()),
              24)
        << "the part number's colour: " << describe(number);
    EXPECT_GE(kvntest::contrastRatio(highlight, number.background), kReadable)
        << "the part number on " << number.background.name().toStdString();

    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (!label->isVisible())
            continue;
        const kvntest::AreaColours colours = kvntest::paintedColours(&dialog, label);
        EXPECT_GE(colours.contrast, kReadable) << label->objectName().toStdString() << ": " << describe(colours);
    }
    // Each entry's text, the chosen part number's too; the random groups
    // beside their check marks.
    for (QListWidget *list : {partNumbers, randoms}) {
        for (int i = 0; i < list->count(); ++i) {
            QRect text = list->visualItemRect(list->item(i)).adjusted(2, 2, -2, -2);
            if (list == randoms)
                text.setLeft(text.left() + 30);
            const kvntest::AreaColours colours = kvntest::paintedColours(&dialog, list->viewport(), text);
            EXPECT_GE(colours.contrast, kReadable)
                << list->item(i)->text().toStdString() << ": " << describe(colours);
        }
    }
    // The random groups' boxes show, ticked or not.
    for (int i = 0; i < randoms->count(); ++i) {
        const QRect item = randoms->visualItemRect(randoms->item(i));
        const QRect box(item.left() + 2, item.top() + 2, 26, item.height() - 4);
        const kvntest::AreaColours colours = kvntest::paintedColours(&dialog, randoms->viewport(), box);
        EXPECT_GE(colours.contrast, 3.0) << "box of " << randoms->item(i)->text().toStdString() << ": "
                                         << describe(colours);
    }
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        const kvntest::AreaColours colours = kvntest::paintedColours(&dialog, button, 4);
        EXPECT_GE(colours.contrast, kReadable) << button->text().toStdString() << ": " << describe(colours);
    }
}

// The file dialog's folder buttons (back, forward, parent, new folder, list
// and detail views) show their icons whatever opens the dialog: a tab, the
// device dock or nothing. Each button is painted with its icon and without;
// the icon must change at least half as many pixels as it has.
TEST_F(DevelopReadability, FileDialogFolderButtonsShowTheirIcons)
{
    CentralWidget central;
    connect(central);
    DeviceDock dock;
    const struct {
        const char *opener;
        QWidget *parent;
    } openers[] = {
        {"image tab", central.imageTab()},
        {"device dock", dock.content()},
        {"no parent", nullptr},
    };
    for (const auto &opener : openers) {
        QFileDialog dialog(opener.parent, QStringLiteral("Select"), appFolder.path(), QStringLiteral("Bin (*.bin)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QApplication::processEvents();
        int buttons = 0;
        for (QToolButton *button : dialog.findChildren<QToolButton *>()) {
            if (!button->isVisible() || button->icon().isNull())
                continue;
            ++buttons;
            const QIcon icon = button->icon();
            const QImage with = kvntest::paintedImage(&dialog, button);
            button->setIcon(QIcon());
            const QImage without = kvntest::paintedImage(&dialog, button);
            button->setIcon(icon);
            int changed = 0;
            for (int y = 0; y < with.height() && y < without.height(); ++y) {
                for (int x = 0; x < with.width() && x < without.width(); ++x)
                    changed += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
            }
            const QImage drawn = icon.pixmap(button->iconSize()).toImage();
            int iconPixels = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x)
                    iconPixels += qAlpha(drawn.pixel(x, y)) > 128 ? 1 : 0;
            }
            EXPECT_GE(changed, iconPixels / 2) << opener.opener << ": " << button->objectName().toStdString() << " "
                                               << button->width() << "x" << button->height();
        }
        EXPECT_GE(buttons, 5) << opener.opener;
    }
}

// A line wider than the log (an archive refused for its size names the path,
// the sizes and the free space) and more lines than it shows bring up both
// scroll bars: they keep the log's dark ground, and their handles stand out
// from it.
TEST_F(DevelopReadability, LogScrollBarsKeepTheLogsDarkGround)
{
    QMainWindow window;
    auto *log = new LogDock(&window);
    window.addDockWidget(Qt::BottomDockWidgetArea, log);
    window.setCentralWidget(new QWidget);
    window.resize(640, 400);
    window.show();
    for (int i = 0; i < 30; ++i)
        log->slotAddLogs(QStringLiteral("Update image folder"), LogDebug);
    // Last, so it is in view: the log measures the lines it lays out.
    log->slotAddLogs(QString(300, QLatin1Char('x')), LogError);
    QApplication::processEvents();
    for (QScrollBar *bar : {log->textBrowser()->horizontalScrollBar(), log->textBrowser()->verticalScrollBar()}) {
        ASSERT_TRUE(bar->isVisible()) << bar->orientation();
        const kvntest::AreaColours colours = kvntest::paintedColours(&window, bar);
        EXPECT_EQ(colours.background, QColor(0x23, 0x23, 0x23)) << bar->orientation() << ": " << describe(colours);
        EXPECT_GE(colours.contrast, 2.0) << bar->orientation() << ": " << describe(colours);
    }
}
