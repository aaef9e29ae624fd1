/*
 * Builds the production window's content from top to bottom and wires it once, in the constructor.
 * Device, progress and result events enter as signals of this widget and go on to the device pages
 * or the panel; new serial ports travel the other way, out through callbackNewSerialPort. A press
 * on the switch reaches slotRunBtnClicked, which walks the commands in SettingConfig and emits
 * signalDownloadStarted(true) only if no image-folder question was abandoned. SettingConfig is
 * shared state: the checks read it, and a newly chosen image path is written back to it.
 */
#include "centralwidget.h"

#include "devicestacklist.h"
#include "dialogseam.h"
#include "downloadinfogroup.h"
#include "settingconfig.h"
#include "switchbutton.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace ProductViews {

CentralWidget::CentralWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CentralWidget"));
    initUi();
    connectSignals();
    // The click runs slotDeviceTabClicked, which checks the USB button and shows the USB page. It
    // has to follow connectSignals(), or the window would open without that slot having run.
    m_usbTabButton->click();
}

// The order of calls is the order on screen, since the helpers append to m_mainLayout.
// retranslateUi() comes last because it uses the switch, the panel and both tab buttons without
// null checks.
void CentralWidget::initUi()
{
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(10, 10, 10, 10);
    m_mainLayout->setSpacing(0);
    initControlViewUi();
    m_mainLayout->addSpacing(20);
    initTabButtonUi();
    initDeviceListUi();
    retranslateUi();
}

void CentralWidget::initControlViewUi()
{
    auto *layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mainLayout->addLayout(layout);
    m_infoGroup = new DownloadInfoGroup(tr("Download Infomation"), this);
    m_infoGroup->setAccessibleName(tr("Download Infomation"));
    layout->addWidget(m_infoGroup);
    layout->addSpacing(20);
    initSwitchButtonUi(layout);
}

// Gives the switch one colour family per state: grey when disabled, red when checked (STOP), green
// when unchecked (START). Hover colours are darker than the normal ones, for example red 135
// becomes 105 at the start colour.
void CentralWidget::initSwitchButtonUi(QHBoxLayout *layout)
{
    m_runSwitch = new SwitchButton(this);
    m_runSwitch->setObjectName(QStringLiteral("RunSwitchButton"));
    m_runSwitch->setFontSize(50);
    m_runSwitch->setFixedSize(260, 260);
    m_runSwitch->setOutBorderWidth(10);
    m_runSwitch->setInBorderWidth(15);

    m_runSwitch->setDisableBorderInColorStart(QColor(165, 165, 165, 255));
    m_runSwitch->setDisableBorderInColorEnd(QColor(165, 165, 165, 100));
    m_runSwitch->setDisabledNormalColorStart(QColor(135, 135, 135, 255));
    m_runSwitch->setDisabledNormalColorEnd(QColor(200, 200, 200, 255));

    m_runSwitch->setCheckedBorderInColorStart(QColor(155, 0, 0, 255));
    m_runSwitch->setCheckedBorderInColorEnd(QColor(155, 0, 0, 100));
    m_runSwitch->setCheckedNormalColorStart(QColor(135, 0, 0, 255));
    m_runSwitch->setCheckedNormalColorEnd(QColor(220, 120, 120, 255));
    m_runSwitch->setCheckedHoverColorStart(QColor(105, 0, 0, 255));
    m_runSwitch->setCheckedHoverColorEnd(QColor(180, 90, 90, 255));

    m_runSwitch->setUncheckedBorderInColorStart(QColor(0, 155, 0, 255));
    m_runSwitch->setUncheckedBorderInColorEnd(QColor(0, 155, 0, 100));
    m_runSwitch->setUncheckedNormalColorStart(QColor(0, 135, 0, 255));
    m_runSwitch->setUncheckedNormalColorEnd(QColor(120, 220, 120, 255));
    m_runSwitch->setUncheckedHoverColorStart(QColor(0, 105, 0, 255));
    m_runSwitch->setUncheckedHoverColorEnd(QColor(90, 180, 90, 255));
    layout->addWidget(m_runSwitch);
}

void CentralWidget::initTabButtonUi()
{
    auto *layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mainLayout->addLayout(layout);
    layout->addStretch();
    m_usbTabButton = new QToolButton(this);
    m_usbTabButton->setObjectName(QStringLiteral("TabUsbButton"));
    m_usbTabButton->setCheckable(true);
    layout->addWidget(m_usbTabButton);
    m_portTabButton = new QToolButton(this);
    m_portTabButton->setObjectName(QStringLiteral("TabPortButton"));
    m_portTabButton->setCheckable(true);
    layout->addWidget(m_portTabButton);
    layout->addStretch();
}

void CentralWidget::initDeviceListUi()
{
    m_deviceList = new DeviceStackList(this);
    // Stretch factor 1 gives the tables the spare height; the control row and the tab row are
    // added with factor 0.
    m_mainLayout->addWidget(m_deviceList, 1);
}

// Must run after initUi(), because it connects child widgets that have to exist. Where a signal is
// connected to another signal, this widget is a plain relay and needs no slot.
void CentralWidget::connectSignals()
{
    connect(this, &CentralWidget::signalUpdateUsbDevice, m_deviceList, &DeviceStackList::signalUpdateUsbDevice);
    connect(this, &CentralWidget::signalUpdatePortDevice, m_deviceList, &DeviceStackList::signalUpdatePortDevice);
    connect(this, &CentralWidget::signalDeviceConnectTestFinished, m_infoGroup,
            &DownloadInfoGroup::slotDeviceConnectTestFinished);
    connect(this, &CentralWidget::signalRunFinished, m_infoGroup, &DownloadInfoGroup::slotRunFinished);
    connect(this, &CentralWidget::signalDownloadTaskUpdate, m_deviceList, &DeviceStackList::slotDownloadTaskUpdate);
    connect(this, &CentralWidget::signalDownloadTaskUpdate, this, &CentralWidget::slotDownloadTaskUpdate);
    connect(m_deviceList, &DeviceStackList::callbackNewSerialPort, this, &CentralWidget::callbackNewSerialPort);
    connect(m_runSwitch, &SwitchButton::signalClicked, this, &CentralWidget::slotRunBtnClicked);
    connect(m_usbTabButton, &QToolButton::clicked, this, &CentralWidget::slotDeviceTabClicked);
    connect(m_portTabButton, &QToolButton::clicked, this, &CentralWidget::slotDeviceTabClicked);
}

void CentralWidget::retranslateUi()
{
    m_usbTabButton->setText(tr("USB"));
    m_usbTabButton->setAccessibleName(tr("USB"));
    m_portTabButton->setText(tr("Serial Port"));
    m_portTabButton->setAccessibleName(tr("Serial Port"));
    m_runSwitch->setUncheckedText(tr("START"));
    m_runSwitch->setCheckedText(tr("STOP"));
    m_runSwitch->setAccessibleName(tr("START") + QLatin1Char('/') + tr("STOP"));
    m_infoGroup->setTitle(tr("Download Infomation"));
    m_infoGroup->setAccessibleName(tr("Download Infomation"));
    m_runSwitch->update();
}

// The switch is set before a dialog opens, so START is already disabled while the warning is up.
// The checks decide only the state of the switch; with isExportConfig true, the save follows
// whichever branch was taken.
void CentralWidget::slotSettingConfigUpdate(bool isExportConfig)
{
    SettingConfig *config = SettingConfig::instance();
    if (!config->hasBatchProdCommands()) {
        m_runSwitch->setEnabled(false);
        DialogSeam::warning(this, tr("Warning"), tr("Current configuration doesn't have any batch commands!"));
    } else {
        QString missingPath;
        if (!config->isBatchProdCommandsPathExist(missingPath)) {
            m_runSwitch->setEnabled(false);
            DialogSeam::warning(this, tr("Warning"),
                                tr("Image path in configuration is not exist! Path: ") + missingPath);
        } else {
            m_runSwitch->setEnabled(true);
        }
    }
    m_runSwitch->repaint();

    if (!isExportConfig)
        return;
    // Success is reported only for a configuration that reached the disk.
    if (config->save())
        DialogSeam::information(this, tr("Tip"), tr("Import configuration success!"));
    else
        DialogSeam::warning(this, tr("Warning"), tr("Import configuration failed!"));
}

// checked is the new state of the switch: false reports a stop at once, true asks for a run. On
// START a command may bring up a question, and the first one abandoned ends the walk before
// signalDownloadStarted(true).
void CentralWidget::slotRunBtnClicked(bool checked)
{
    qInfo().noquote() << QStringLiteral("Switch Button Clicked! Status: ")
                             + (checked ? QStringLiteral("true") : QStringLiteral("false"));
    if (!checked) {
        emit signalDownloadStarted(false);
        return;
    }
    // Copies: a path chosen on the way changes the model, not the walk.
    const QList<DownloadCommand> openCommands = SettingConfig::instance()->model.openCommands;
    for (const DownloadCommand &cmd : openCommands) {
        if (!imageFolderInWriteMemoryDetect(cmd))
            return;
    }
    // Close commands are asked about up front too, so the start signal waits for both lists.
    const QList<DownloadCommand> closeCommands = SettingConfig::instance()->model.closeCommands;
    for (const DownloadCommand &cmd : closeCommands) {
        if (!imageFolderInWriteMemoryDetect(cmd))
            return;
    }
    emit signalDownloadStarted(true);
}

// Commands other than CmdWriteMemory, and those without an imageFolder parameter, pass without a
// question. Otherwise the answer decides: starting directly or choosing a file gives true, while
// closing either dialog resets the switch and gives false.
bool CentralWidget::imageFolderInWriteMemoryDetect(const DownloadCommand &cmd)
{
    if (cmd.type != CmdWriteMemory || !cmd.params.contains(DownloadParamKey::imageFolder))
        return true;

    const QString folder = cmd.params.value(DownloadParamKey::imageFolder);
    const bool hasImage = cmd.params.contains(DownloadParamKey::imagePath);
    // QWidget::tr looks translations up in the "QWidget" context, not in this class's own, so a
    // plain tr() here would search elsewhere.
    const QString detected = QWidget::tr("An image folder parameter in write memory command has been detected:");
    QString text;
    QStringList buttons{QWidget::tr("Yes, change image path")};
    // Without an image path the only button is the one that chooses a file, at index 0. Index 1,
    // starting directly, is added only when a path is already set.
    if (!hasImage) {
        // One argument call: a "%" inside the folder name stays as it is.
        text = QStringLiteral("%1\r\n\r\n %2 \r\n\r\n%3")
                   .arg(detected, folder, QWidget::tr("And no file is selected. Please select a bin file at first!"));
    } else {
        text = QStringLiteral("%1\r\n\r\n %2 \r\n\r\n%3\r\n\r\n %4 \r\n\r\n%5")
                   .arg(detected, folder, QWidget::tr("And the selected file is: "),
                        cmd.params.value(DownloadParamKey::imagePath), QWidget::tr("Do you want to change it?"));
        buttons << QWidget::tr("No, start directly");
    }

    const int choice = DialogSeam::custom(this, QMessageBox::Information, QWidget::tr("Tips"), text, buttons);
    if (choice == 1)
        return true;
    if (choice == 0) {
        const QString path =
            DialogSeam::getOpenFileName(this, QWidget::tr("Open File"), folder, QStringLiteral("Bin (*.bin)"));
        if (!path.isEmpty()) {
            // The path goes into the shared configuration under the command's id; cmd is const and
            // comes from the caller's copied list, so it keeps its old value.
            SettingConfig::instance()->insertImagePath2WriteMemoryCmd(cmd.id, path);
            return true;
        }
    }
    // Closed, or no file chosen: back to START, which tells the controller.
    m_runSwitch->clicked();
    return false;
}

// A checkable button toggles itself when clicked, so a second click on the active tab would
// uncheck it; setChecked(true) puts it back. The two buttons are kept exclusive by hand.
// setChecked() emits toggled but not clicked, so this slot does not trigger itself.
void CentralWidget::slotDeviceTabClicked(bool checked)
{
    Q_UNUSED(checked);
    if (sender() == m_usbTabButton) {
        m_usbTabButton->setChecked(true);
        m_portTabButton->setChecked(false);
        m_deviceList->setCurrentWidgetByType(DeviceTabUsb);
    } else if (sender() == m_portTabButton) {
        m_portTabButton->setChecked(true);
        m_usbTabButton->setChecked(false);
        m_deviceList->setCurrentWidgetByType(DeviceTabSerialPort);
    }
}

void CentralWidget::slotDownloadTaskUpdate(const QString &id, const DownloadTaskInfo &taskInfo)
{
    Q_UNUSED(id);
    Q_UNUSED(taskInfo);
}

// A QWidget subclass does not draw a style sheet background by itself; painting PE_Widget through
// the style makes such rules show.
void CentralWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// Qt sends LanguageChange when a translator is installed or removed. The base class still receives
// the event, like other changes.
void CentralWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

}  // namespace ProductViews
