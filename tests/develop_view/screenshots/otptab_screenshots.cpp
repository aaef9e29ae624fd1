// Screenshots of the OTP tab: the read view after a read (word 0 locks the
// secret words 12 to 15) with a word's field tool tip over it, the write view
// with its groups, and the OTP words dialog. Usage: otptab_screenshots [folder]
#include "commoninfo.h"
#include "fieldstyle.h"
#include "kvnguiresources.h"
#include "otptab.h"
#include "otpwordsdlg.h"
#include "romtypes.h"
#include "screenshot.h"
#include "settingconfig.h"
#include "stylesheet.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

QVector<uint8_t> block(uint32_t address)
{
    QVector<uint8_t> out;
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t index = address + k;
        const uint32_t value = index == 0 ? 0x8 : index == 1 ? 0x30010003 : index * 0x01010101u;
        for (int b = 0; b < 4; ++b)
            out.append(uint8_t(value >> (8 * b)));
    }
    return out;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    registerRomMetaTypes();
    // The develop window's style: tool tips and tables as the engineer sees them.
    app.setStyleSheet(StyleSheet::read(QStringLiteral(":/qss/devmainwindow.qss")));
    keepPlaceholderColours();  // as the window does with its sheet
    const QString folder = kvntest::screenshotFolder(argc, argv);
    kvntest::TempAppFolder appFolder;
    CommonInfo::instance()->parseCommonInfo();
    SettingConfig *settings = SettingConfig::instance();
    settings->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");

    // In the program the tab lies in the central widget, whose sheet styles it.
    QWidget holder;
    holder.setObjectName(QStringLiteral("CentralWidget"));
    holder.setAttribute(Qt::WA_StyledBackground);
    holder.setStyleSheet(StyleSheet::read(QStringLiteral(":/qss/devcentralwidget.qss")));
    auto *layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    DevelopViews::OTPTab &tab = *new DevelopViews::OTPTab(&holder);
    layout->addWidget(&tab);
    QList<QString> requests;
    QObject::connect(&tab, &DevelopViews::OTPTab::signalLinkedCommandsRun, &tab,
                     [&](QString, QList<DownloadCommand> list, bool, bool, bool) {
                         requests << list.first().params.value(QStringLiteral("address"));
                     });
    tab.reloadConfiguration();
    tab.slotRefreshBtnClicked();
    const QString uuid = tab.currentLinkUuid();
    tab.slotLinkedRomMemoryQueried(uuid, 0, 127, 4, 128);
    for (int i = 0; i < requests.size() && i < 64; ++i) {
        if (requests.at(i).isEmpty())
            continue;  // the memory query
        const uint32_t address = requests.at(i).toUInt(nullptr, 16);
        tab.slotLinkedMemoryDataReadFinished(uuid, address, block(address));
    }
    holder.resize(1000, 560);
    bool ok = kvntest::saveScreenshot(&holder, QDir(folder).filePath(QStringLiteral("otp_read_view.png")));

    // The read view with the tool tip of word 1 over it.
    auto *table = tab.findChild<QTableWidget *>(QStringLiteral("otpReadTable"));
    QTableWidgetItem *item = table->item(0, 1);
    const QRect cell = table->visualItemRect(item);
    const QPoint at = table->viewport()->mapToGlobal(cell.center());
    QToolTip::showText(at, item->toolTip(), table->viewport());
    QTest::qWait(200);
    QPixmap picture = holder.grab();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible()) {
            QPainter painter(&picture);
            painter.drawPixmap(holder.mapFromGlobal(top->pos()), top->grab());
        }
    }
    ok = kvntest::savePicture(picture, QDir(folder).filePath(QStringLiteral("otp_read_view_tooltip.png"))) && ok;
    QToolTip::hideText();

    QVector<OTPWordModel> key(4);
    for (int i = 0; i < 4; ++i)
        key[i].value = 0x11223344u * uint32_t(i + 1);
    tab.slotOTPWordsAdd(96, key);
    QVector<OTPWordModel> uid(2);
    uid[0].isRandom = true;
    uid[1].isRandom = true;
    tab.slotOTPWordsAdd(8, uid);
    tab.slotOTPEXIPEnabled(QStringLiteral("1,24,12,1"));
    tab.slotOTPEXIPLocked(QStringLiteral("1,96,4"));
    tab.openOTPTabWriteView();
    ok = kvntest::saveScreenshot(&holder, QDir(folder).filePath(QStringLiteral("otp_write_view.png"))) && ok;

    DevelopViews::OTPWordsDlg dialog;
    ok = kvntest::saveScreenshot(&dialog, QDir(folder).filePath(QStringLiteral("otp_words_dialog.png"))) && ok;
    // The custom page before anything is typed: the fields show their hints.
    dialog.findChild<QTabWidget *>()->setCurrentIndex(1);
    ok = kvntest::saveScreenshot(&dialog, QDir(folder).filePath(QStringLiteral("otp_words_dialog_custom.png"))) && ok;
    return ok ? 0 : 1;
}
