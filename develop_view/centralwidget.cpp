/*
 * Puts four pages into one tab widget and passes signals between them and whoever owns this
 * widget. A run request from a page leaves as a signal of this widget, with m_deviceInfo and
 * m_deviceType added at that moment. Replies to linked runs arrive as signals of this widget too
 * and are connected onward to the OTP and memory view pages. callbackDeviceConnectTest() sets the
 * two device members; a failed test or forgetDevice() clears them. Because tabs can be dragged, a
 * page is found by its pointer and not by a fixed index.
 */
#include "centralwidget.h"

#include "batchproducttab.h"
#include "imageprogrammetab.h"
#include "memoryviewtab.h"
#include "otptab.h"
#include "stylesheet.h"
#include "tiptabbar.h"
#include "tiptabwidget.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace DevelopViews {

namespace {

// The type decides which structure is taken out of the QVariant, so info and type must belong
// together: value<T>() gives a default-constructed T when the variant holds something else.
// DeviceNone and any further type give false without touching info.
bool verifyChecksumFlag(const QVariant &info, EDeviceType type)
{
    if (type == DeviceUsbHid)
        return info.value<UsbInfo>().isRomSupportNewCommands;
    if (type == DeviceUart)
        return info.value<SerialPortInfo>().isRomSupportNewCommands;
    return false;
}

}  // namespace

CentralWidget::CentralWidget(QWidget *parent) : QWidget(parent)
{
    // initUi() has to run before connectSignals(), which hands the page pointers to connect();
    // with a null sender or receiver no connection is made.
    setObjectName(QStringLiteral("CentralWidget"));
    initUi();
    loadQss();
    connectSignals();
    // No tab is usable before a device is connected.
    setEnabled(false);
}

void CentralWidget::initUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabWidget = new TipTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("CentralTabWidget"));
    m_tabWidget->setTabsClosable(false);
    // Dragging changes a page's index at run time, so code that needs a tab must look it up
    // through its page, as retranslateUi() and slotShowTabsDotTips() do.
    m_tabWidget->setMovable(true);
    layout->addWidget(m_tabWidget);

    m_imageTab = new ImageProgrammeTab(m_tabWidget);
    m_otpTab = new OTPTab(m_tabWidget);
    m_memoryViewTab = new MemoryViewTab(m_tabWidget);
    m_batchTab = new BatchProductTab(m_tabWidget);
    // The titles stay empty here because retranslateUi() sets them below and again on a language
    // change, which keeps the texts in one place.
    m_tabWidget->addTab(m_imageTab, QString());
    m_tabWidget->addTab(m_otpTab, QString());
    m_tabWidget->addTab(m_memoryViewTab, QString());
    m_tabWidget->addTab(m_batchTab, QString());
    retranslateUi();
}

void CentralWidget::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/devcentralwidget.qss"));
}

void CentralWidget::retranslateUi()
{
    // The user may have moved the tabs: each title goes to its page's tab.
    const QList<QPair<QWidget *, QString>> titles = {
        {m_imageTab, tr("Image Program")},
        {m_otpTab, tr("OTP")},
        {m_memoryViewTab, tr("Memory View")},
        {m_batchTab, tr("Production Commands")},
    };
    for (const auto &title : titles) {
        const int index = m_tabWidget->indexOf(title.first);
        // indexOf() gives -1 for a page the tab widget does not hold; such a title is skipped.
        if (index >= 0)
            m_tabWidget->setTabText(index, title.second);
    }
    m_tabWidget->setAccessibleName(tr("Work tabs"));
}

void CentralWidget::connectSignals()
{
    // Connects signal to signal, so a page's log entry is passed on with its level and no slot in
    // between.
    connect(m_imageTab, &ImageProgrammeTab::signalAddLogs, this, &CentralWidget::signalAddLogs);
    connect(m_imageTab, &ImageProgrammeTab::signalImageProgrammeRun, this, &CentralWidget::slotSingleStageCommandsRun);
    // This signal has two receivers, called in the order they are connected: the production page
    // first comes to the front, then reloads its configuration.
    connect(m_imageTab, &ImageProgrammeTab::signalBatchProdCmdUpdate, this, &CentralWidget::slotBatchProdCmdUpdate);
    connect(m_imageTab, &ImageProgrammeTab::signalBatchProdCmdUpdate, m_batchTab,
            &BatchProductTab::slotSettingConfigReload);
    // These signals go straight from the image page to the OTP page; they start no run and so need
    // no device attached.
    connect(m_imageTab, &ImageProgrammeTab::signalOTPEXIPAdded, m_otpTab, &OTPTab::slotOTPEXIPAdded);
    connect(m_imageTab, &ImageProgrammeTab::signalOTPEXIPEnabled, m_otpTab, &OTPTab::slotOTPEXIPEnabled);
    connect(m_imageTab, &ImageProgrammeTab::signalOTPEXIPLocked, m_otpTab, &OTPTab::slotOTPEXIPLocked);
    connect(m_imageTab, &ImageProgrammeTab::signalOTPSRKHashAdded, m_otpTab, &OTPTab::slotOTPSRKHashAdded);
    connect(m_imageTab, &ImageProgrammeTab::signalOTPWriteViewShown, m_otpTab, &OTPTab::slotShowOTPWriteView);

    connect(m_otpTab, &OTPTab::signalAddLogs, this, &CentralWidget::signalAddLogs);
    connect(m_otpTab, &OTPTab::signalCommondsRun, this, &CentralWidget::slotSingleStageCommandsRun);
    connect(m_otpTab, &OTPTab::signalLinkedCommandsRun, this, &CentralWidget::slotLinkedCommandsRun);
    connect(m_otpTab, &OTPTab::signalLinkedCommandsEndSend, this, &CentralWidget::signalLinkedCommandsEndSend);
    connect(m_otpTab, &OTPTab::signalBatchProdCmdUpdate, this, &CentralWidget::slotBatchProdCmdUpdate);
    connect(m_otpTab, &OTPTab::signalBatchProdCmdUpdate, m_batchTab, &BatchProductTab::slotSettingConfigReload);
    connect(m_otpTab, &OTPTab::signalOpenOTPTabs, this, &CentralWidget::slotOpenOTPTabs);
    connect(m_otpTab, &OTPTab::signalShowTabsDotTips, this, &CentralWidget::slotShowTabsDotTips);

    connect(m_batchTab, &BatchProductTab::signalAddLogs, this, &CentralWidget::signalAddLogs);
    connect(m_batchTab, &BatchProductTab::signalStageCommandsRun, this, &CentralWidget::slotStageCommandsRun);
    connect(m_batchTab, &BatchProductTab::signalCreateProductionZipBtnClicked, this,
            &CentralWidget::signalCreateProductionZipBtnClicked);

    connect(m_memoryViewTab, &MemoryViewTab::signalAddLogs, this, &CentralWidget::signalAddLogs);
    connect(m_memoryViewTab, &MemoryViewTab::signalCommondsRun, this, &CentralWidget::slotSingleStageCommandsRun);
    connect(m_memoryViewTab, &MemoryViewTab::signalLinkedCommandsRun, this, &CentralWidget::slotLinkedCommandsRun);
    connect(m_memoryViewTab, &MemoryViewTab::signalLinkedCommandsEndSend, this,
            &CentralWidget::signalLinkedCommandsEndSend);

    // Both tabs hear every linked reply; each acts on its own link ids.
    connect(this, &CentralWidget::signalLinkedRomMemoryQueried, m_otpTab, &OTPTab::slotLinkedRomMemoryQueried);
    connect(this, &CentralWidget::signalLinkedRomMemoryQueried, m_memoryViewTab,
            &MemoryViewTab::slotLinkedRomMemoryQueried);
    // The lambda takes three of the signal's four arguments, so stepResultInfoMap does not reach
    // the page. The same holds for the memory view page below.
    connect(this, &CentralWidget::signalLinkedStepFinished, m_otpTab,
            [this](QString uuid, int step, bool result) { m_otpTab->slotLinkedStepFinished(uuid, step, result); });
    connect(this, &CentralWidget::signalLinkedStepFinished, m_memoryViewTab,
            [this](QString uuid, int step, bool result) {
                m_memoryViewTab->slotLinkedStepFinished(uuid, step, result);
            });
    connect(this, &CentralWidget::signalLinkedMemoryDataReadFinished, m_otpTab,
            &OTPTab::slotLinkedMemoryDataReadFinished);
    connect(this, &CentralWidget::signalLinkedMemoryDataReadFinished, m_memoryViewTab,
            &MemoryViewTab::slotLinkedMemoryDataReadFinished);
    connect(this, &CentralWidget::signalMenuImageEditClicked, m_imageTab,
            &ImageProgrammeTab::slotMenuImageEditClicked);
}

bool CentralWidget::isSupportVerifyChecksum() const
{
    return verifyChecksumFlag(m_deviceInfo, m_deviceType);
}

bool CentralWidget::hasConnectedDevice() const
{
    return m_deviceType == DeviceUart || m_deviceType == DeviceUsbHid;
}

void CentralWidget::callbackDeviceConnectTest(QVariant info, EDeviceType type, bool result,
                                              QMap<QString, QVariant> stepResultInfoMap)
{
    // The new device is stored before the log signal and the reload below, so code that calls
    // connectedDevice() during either already sees it. A failed test clears both members again
    // before its log entry goes out.
    m_deviceInfo = info;
    m_deviceType = type;
    setEnabled(result);
    // Built from the parameter and not from m_deviceType, which is already reset when the failure
    // is logged. Each type other than DeviceUsbHid is written as UART.
    const QString typeText = type == DeviceUsbHid ? QStringLiteral("USB-HID") : QStringLiteral("UART");
    if (!result) {
        m_deviceInfo = QVariant();
        m_deviceType = DeviceNone;
        emit signalAddLogs(tr("Connect Device Failed! Type: ") + typeText, LogError);
        return;
    }
    const bool supportsChecksum = verifyChecksumFlag(info, type);
    // A map without this key gives an empty string, and the success entry then shows no version.
    const QString romVersion = stepResultInfoMap.value(QStringLiteral("romVersion")).toString();
    emit signalAddLogs(tr("Connect Device Success! Type: ") + typeText + tr(" ROM Version: ") + romVersion +
                           tr(" Support Verify Checksum: ") + QString::number(supportsChecksum ? 1 : 0),
                       LogInfo);
    // Every passed test may be another board (also on the same port): the
    // words read from the previous one must not be exported or bound imports.
    m_otpTab->clearReadView();
    slotReloadTabConfiguration();
}

void CentralWidget::forgetDevice()
{
    setEnabled(false);
    m_deviceInfo = QVariant();
    m_deviceType = DeviceNone;
}

void CentralWidget::slotDeviceDisconnected()
{
    // The device stays remembered until the next connect test.
    setEnabled(false);
}

void CentralWidget::slotCmdRunFinished(bool result, QMap<QString, QVariant> resultInfoMap)
{
    // Among the pages, only the OTP page is told the result of a run that is not linked.
    if (m_otpTab)
        m_otpTab->slotCmdRunFinished(result, resultInfoMap);
}

// Runs at the end of each passed connect test and, being a public slot, can also be triggered from
// outside. It reloads the pages whether or not a device is remembered.
void CentralWidget::slotReloadTabConfiguration()
{
    m_imageTab->reloadConfiguration();
    m_otpTab->reloadConfiguration();
    m_memoryViewTab->reloadConfiguration();
    m_batchTab->reloadConfiguration();
}

void CentralWidget::openOTPTabWriteView()
{
    if (!m_otpTab)
        return;
    // The view is switched before the page becomes current, so the page appears with its write
    // view already chosen.
    m_otpTab->openOTPTabWriteView();
    m_tabWidget->setCurrentWidget(m_otpTab);
}

// The device is read when the request is sent, not when the page built its list. After a plain
// disconnect that is still the last device; after forgetDevice() it is an empty QVariant with
// DeviceNone.
void CentralWidget::slotSingleStageCommandsRun(QList<DownloadCommand> cmdList)
{
    emit signalDeviceDownloadTask(m_deviceInfo, m_deviceType, cmdList);
}

void CentralWidget::slotLinkedCommandsRun(QString uuid, QList<DownloadCommand> cmdList, bool isDisableOTPQuery,
                                          bool isShowProgress, bool isShowCmdFinishLog)
{
    // The step text is always empty and the finish signal always asked for.
    emit signalLinkedDeviceDownloadTask(m_deviceInfo, m_deviceType, uuid, cmdList, QString(), true,
                                        isDisableOTPQuery, isShowProgress, isShowCmdFinishLog);
}

// Carries no command list, unlike the two slots above: the receiver gets only the device.
void CentralWidget::slotStageCommandsRun()
{
    emit signalStageDownloadTask(m_deviceInfo, m_deviceType);
}

void CentralWidget::slotBatchProdCmdUpdate()
{
    m_tabWidget->setCurrentWidget(m_batchTab);
}

void CentralWidget::slotOpenOTPTabs()
{
    // The page is made current before the window is asked to come to the top, so the window comes
    // up showing it.
    m_tabWidget->setCurrentWidget(m_otpTab);
    emit signalSetWindowToTop();
}

void CentralWidget::slotShowTabsDotTips(bool isVisible)
{
    // sender() tells which page asked, so this slot is meant to be reached through a signal
    // connection; without a sending widget it does nothing.
    auto *page = qobject_cast<QWidget *>(sender());
    if (!page)
        return;
    // Turns the page into its present tab index. If the OTP page, added at index 1, was dragged to
    // the end, the loop finds it at 3 and sets the dot there.
    for (int index = 0; index < m_tabWidget->count(); ++index) {
        if (m_tabWidget->widget(index) == page)
            m_tabWidget->getTipTabBar()->setDotTipsVisible(index, isVisible);
    }
}

void CentralWidget::paintEvent(QPaintEvent *event)
{
    // Lets the style sheet's background apply to this plain widget.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void CentralWidget::changeEvent(QEvent *event)
{
    // tr() translates at the moment of the call, so texts already set keep the old language until
    // they are set again. The event still goes to the base class afterwards.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

}  // namespace DevelopViews
