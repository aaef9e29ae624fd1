#include "mainwindow.h"

#include "romuimode.h"

namespace DevelopViews {

const QString window_title = QStringLiteral("Korvane Programmer");

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_romUiMode(new RomCmd::RomUiMode(this))
{
    initUi();
}

MainWindow::~MainWindow() = default;

void MainWindow::initUi()
{
    setObjectName(QStringLiteral("DevelopMainWindow"));
    setWindowTitle(window_title);
    setAccessibleName(windowTitle());
    setDockNestingEnabled(true);
    setMouseTracking(true);
    resize(1280, 720);
}

}  // namespace DevelopViews
