// The production command editors show their texts whole, in English and in
// Chinese: the command dialog's write-memory page without a line or a row
// cut by its scroll area, and the production command rows with their long
// descriptions ending in "…" rather than cut mid-word.
#include "apptranslation.h"
#include "batchproducttab.h"
#include "centralwidget.h"
#include "commanddlg.h"
#include "commoninfo.h"
#include "itemwidget.h"
#include "readability.h"
#include "settingconfig.h"
#include "stylesheet.h"
#include "tempappfolder.h"
#include "tiptabwidget.h"
#include "windowtexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTranslator>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace DevelopViews;

namespace {

class WholeTexts : public kvntest::TempAppFolderTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        AppTranslation::apply(new QTranslator(qApp), new QTranslator(qApp), GetParam());
        CommonInfo::instance()->init();
        SettingConfig::instance()->model = SettingsModel();
        SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
        // The develop window's application sheet, under every widget.
        qApp->setStyleSheet(StyleSheet::read(QStringLiteral(":/qss/devmainwindow.qss")));
        images = appFolder.filePath("images");
        QDir().mkpath(images);
    }
    void TearDown() override
    {
        qApp->setStyleSheet(QString());
        kvntest::removeTranslators();
    }

    // A write-memory command of an image folder under a long path, one of
    // its files chosen.
    DownloadCommand folderCommand() const
    {
        return DownloadCommand(CmdWriteMemory, {{"address", "0x80000000"}, {"memoryId", "0x10000"},
                                                {"imageFolder", images}, {"imagePath", images + "/app_v2.bin"}});
    }

    QString images;
};

std::string lines(const QStringList &texts)
{
    return texts.join(QLatin1Char('\n')).toStdString();
}

// The command dialog opens as tall as its layout asks for at its width,
// where the screen has room for that; at that height the page needs no
// scrolling and no text of the dialog is cut (the folder row at the page's
// foot included).
void expectPageWhole(QDialog &dialog, QScrollArea &area)
{
    QLayout *layout = dialog.layout();
    const int wanted = layout->hasHeightForWidth() ? layout->totalHeightForWidth(dialog.width())
                                                   : dialog.sizeHint().height();
    EXPECT_EQ(dialog.height(), qMin(wanted, dialog.screen()->availableGeometry().height()));
    dialog.resize(dialog.width(), wanted);  // a screen with room for it
    QApplication::processEvents();
    EXPECT_EQ(area.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(lines(kvntest::cutTexts(&dialog)), "");
}

}  // namespace

TEST_P(WholeTexts, CommandDialogShowsTheWriteMemoryPageWhole)
{
    SettingConfig::instance()->model.openCommands = {folderCommand()};
    CommandDlg dialog(SettingConfig::instance()->model.openCommands.at(0).id, DownloadStageOpen, -1, true);
    dialog.show();
    QApplication::processEvents();
    auto *area = dialog.findChild<QScrollArea *>("MethodScrollArea");
    ASSERT_TRUE(area);
    expectPageWhole(dialog, *area);

    // Switching to another command and back keeps it so.
    auto *commands = dialog.findChild<QComboBox *>("CommandComboBox");
    commands->setEnabled(true);
    commands->setCurrentIndex(commands->findData(int(CmdReset)));
    commands->setCurrentIndex(commands->findData(int(CmdWriteMemory)));
    QApplication::processEvents();
    expectPageWhole(dialog, *area);
}

TEST_P(WholeTexts, ProductionCommandRowsEndLongTextsWithAnEllipsis)
{
    SettingConfig::instance()->model.openCommands = {
        DownloadCommand(CmdWriteMemory, {{"address", "0x00000000"}, {"memoryId", "0x0"},
                                         {"word", "0xfcf90001,0x00000007,0x00000000,0x00000000,0x11111111"}}),
        folderCommand()};
    CentralWidget central;
    UsbInfo usb;
    usb.devicePath = QStringLiteral("/dev/hidraw0");
    central.callbackDeviceConnectTest(QVariant::fromValue(usb), DeviceUsbHid, true, {});
    central.tabWidget()->setCurrentWidget(central.batchTab());
    BatchProductTab *tab = central.batchTab();
    QTreeWidgetItem *folder = tab->stageRoot(DownloadStageOpen)->child(1);
    ASSERT_TRUE(folder);
    tab->treeWidget()->expandItem(folder);
    const QList<ItemWidget *> rows = tab->findChildren<ItemWidget *>();
    ASSERT_FALSE(rows.isEmpty());
    // From wide enough for every text to narrower than the folder's path.
    for (int width : {1600, 900, 700}) {
        central.resize(width, 640);
        QApplication::processEvents();
        EXPECT_EQ(lines(kvntest::cutTexts(tab)), "") << width;
        for (ItemWidget *row : rows) {
            auto *description = row->findChild<QLabel *>("DescLabel");
            ASSERT_TRUE(description);
            const QString shown = description->text();
            if (shown != row->description()) {
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << width << ": " << shown.toStdString();
            }
        }
    }
    // Wide enough, the row shows its whole description again.
    central.resize(1600, 640);
    QApplication::processEvents();
    for (ItemWidget *row : rows)
        EXPECT_EQ(row->findChild<QLabel *>("DescLabel")->text(), row->description());
}

INSTANTIATE_TEST_SUITE_P(Languages, WholeTexts, ::testing::Values(AppTranslation::english, AppTranslation::chinese),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == AppTranslation::english ? "English" : "Chinese";
                         });
