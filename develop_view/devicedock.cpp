/*
 * Puts the device panel under a custom title bar and joins both to the outside by signals.
 * Requests and log lines from the panel leave as the dock's own signals, while arrivals, removals
 * and connection test results enter as dock signals wired to the panel's slots. The dock holds no
 * device state itself; beyond the wiring it handles the title bar buttons and renews its titles
 * after a language change.
 */
#include "devicedock.h"

#include "devicedockwidget.h"
#include "dockbasetitlewidget.h"

#include <QEvent>

namespace DevelopViews {

DeviceDock::DeviceDock(QWidget *parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("DeviceDock"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    m_titleWidget = new DockBaseTitleWidget(tr("Device Window"), this);
    setTitleBarWidget(m_titleWidget);
    m_content = new DeviceDockWidget(this);
    setWidget(m_content);

    connect(m_titleWidget, &DockBaseTitleWidget::signalFloatBtnClicked, this, &DeviceDock::slotFloatBtnClicked);
    connect(m_titleWidget, &DockBaseTitleWidget::signalCloseBtnClicked, this, &DeviceDock::slotCloseBtnClicked);
    connect(m_content, &DeviceDockWidget::signalAddLogs, this, &DeviceDock::signalAddLogs);
    connect(m_content, &DeviceDockWidget::signalUsbRefreshBtnClicked, this, &DeviceDock::signalUsbRefreshBtnClicked);
    connect(m_content, &DeviceDockWidget::signalDeviceConnectTest, this, &DeviceDock::signalDeviceConnectTest);
    connect(m_content, &DeviceDockWidget::signalDeviceDisconnected, this, &DeviceDock::signalDeviceDisconnected);
    connect(this, &DeviceDock::signalUpdateUsbDevice, m_content, &DeviceDockWidget::slotUpdateUsbDevice);
    connect(this, &DeviceDock::signalUpdatePortDevice, m_content, &DeviceDockWidget::slotUpdatePortDevice);
    connect(this, &DeviceDock::signalDeviceConnectTestFinished, m_content,
            &DeviceDockWidget::slotDeviceConnectTestFinished);
    // Comes after the child widgets exist, since retranslateUi writes to m_titleWidget without a
    // null check.
    retranslateUi();
}

void DeviceDock::loadSocData()
{
    if (m_content)
        m_content->loadSoc();
}

void DeviceDock::reloadConfiguration()
{
    if (m_content)
        m_content->slotReloadConfiguration();
}

void DeviceDock::slotFloatBtnClicked()
{
    setFloating(!isFloating());
}

void DeviceDock::slotCloseBtnClicked()
{
    // Without Qt::WA_DeleteOnClose, which is not set here, close() hides the dock and the panel
    // keeps its state for the next show.
    close();
}

void DeviceDock::retranslateUi()
{
    // The window title also names the dock's entry in the "Views" menu.
    setWindowTitle(tr("Device Window"));
    m_titleWidget->setTitle(tr("Device Window"));
}

void DeviceDock::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDockWidget::changeEvent(event);
}

}  // namespace DevelopViews
