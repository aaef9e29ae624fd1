// The production window's serial port dialog as the operator sees it over
// the window's style sheet: every drop-down shows its arrow, and the list of
// ports reads, the ports already in use greyed but legible.
#include "devicelistinfo.h"
#include "mainwindow.h"
#include "production_fixture.h"
#include "readability.h"
#include "serialportsettingdlg.h"
#include "windowtexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyleOptionComboBox>

#include <memory>

using namespace prodtest;

namespace {

class ProductionReadability : public ProductionViewTest
{
protected:
    void TearDown() override
    {
        if (!usedPort.isEmpty())
            DeviceListInfo::instance()->removeDevice(DeviceUart, usedPort);
        window.reset();
        qApp->setStyleSheet(QString());
        kvntest::removeTranslators();
    }

    std::unique_ptr<ProductViews::MainWindow> window;
    QString usedPort;  // a port the test marked in use, freed also when a check stops it early
};

using kvntest::describe;

}  // namespace

TEST_F(ProductionReadability, SerialPortDialogDropDownsShowTheirArrowAndPortsRead)
{
    AppConfigInfo::instance().setLanguage(1);
    window = std::make_unique<ProductViews::MainWindow>();  // its sheet is the application's
    const QStringList ports{"/dev/ttyUSB0", "/dev/ttyS0"};
    SerialPortInfo used;
    used.portName = ports.first();
    DeviceListInfo::instance()->addDevice(used);
    usedPort = used.portName;
    SerialPortSettingDlg dialog(nullptr, [ports]() { return ports; });
    dialog.show();
    QApplication::processEvents();

    const QList<QComboBox *> combos = dialog.findChildren<QComboBox *>();
    ASSERT_EQ(combos.size(), 5);
    for (QComboBox *combo : combos) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        const kvntest::AreaColours colours = kvntest::paintedColours(&dialog, combo, arrow);
        EXPECT_GE(colours.contrast, 3.0) << combo->objectName().toStdString() << ": " << describe(colours);
    }

    // The port list opened: the port in use is greyed out, yet readable.
    auto *portBox = dialog.findChild<QComboBox *>("PortBox");
    ASSERT_TRUE(portBox);
    portBox->showPopup();
    QAbstractItemView *list = portBox->view();
    QWidget *popup = list->window();
    const QImage shown = popup->grab().toImage();  // at once: the pop-up closes when events run
    for (int row = 0; row < portBox->count(); ++row) {
        const QRect item = list->visualRect(portBox->model()->index(row, 0)).translated(list->viewport()->mapTo(popup, QPoint(0, 0)));
        const kvntest::AreaColours colours = kvntest::areaColours(shown, item);
        EXPECT_GE(colours.contrast, kvntest::kReadable) << portBox->itemText(row).toStdString() << ": " << describe(colours);
    }
    portBox->hidePopup();
}
