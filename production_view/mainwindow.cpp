#include "mainwindow.h"

#include "romuimode.h"

namespace ProductViews {

const QString window_title = QStringLiteral("Korvane Manufacturing Util");

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_romUiMode(new RomCmd::RomUiMode(this))
{
    initUi();
    m_romUiMode->slotLoadUsbDevices();
}

MainWindow::~MainWindow() = default;

void MainWindow::updateInitStatus()
{
    emit signalSettingConfigUpdated(false);
}

void MainWindow::initUi()
{
    setObjectName(QStringLiteral("ProductMainWindow"));
    resize(1280, 768);
    setWindowTitle(window_title);
    setAccessibleName(windowTitle());
}

}  // namespace ProductViews
