#include "mainwindow.h"

#include "controllerdock.h"
#include "editorcommoninfo.h"
#include "fieldstyle.h"
#include "modeldock.h"
#include "stylesheet.h"

#include <QApplication>
#include <QResizeEvent>
#include <QStatusBar>

namespace ImageEditor {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    // The database is read once per process; start-up has read it already.
    CommonInfo::instance()->init();
    initUi();
    loadQss();
    connectSignals();
    setDockNestingEnabled(true);
    setMouseTracking(true);
    resize(1280, 720);
    setWindowTitle(QStringLiteral("Korvane Image Helper"));
    resizeDocks({layoutDock, editDock}, {38400, 89600}, Qt::Horizontal);
}

void MainWindow::initUi()
{
    setObjectName(QStringLiteral("ImageEditorMainWindow"));
    statusBar = QMainWindow::statusBar();
    statusBar->setSizeGripEnabled(false);
    layoutDock = new ModelDock(this);
    addDockWidget(Qt::LeftDockWidgetArea, layoutDock);
    editDock = new ControllerDock(this);
    addDockWidget(Qt::RightDockWidgetArea, editDock);
}

void MainWindow::loadQss()
{
    // Set on the application, so it styles every window and dialog.
    StyleSheet::applyToApplication(QStringLiteral(":/qss/mainwindow.qss"));
    // The sheets' text colours would paint placeholders like typed text.
    keepPlaceholderColours();
}

void MainWindow::connectSignals()
{
    connect(editDock, &ControllerDock::signalItemEnabled, layoutDock, &ModelDock::slotItemEnabled);
    connect(editDock, &ControllerDock::signalImageTypeChanged, layoutDock, &ModelDock::slotImageTypeChanged);
}

void MainWindow::loadData()
{
    editDock->loadData();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (layoutDock == nullptr || editDock == nullptr)
        return;
    // The dock layout holds each dock within its minimum and maximum, so this
    // leaves the layout dock at the narrowest its pictures allow. It has no
    // minimum width of its own, and the dock layout refuses a width of 0.
    const int layoutWidth = qMax(1, layoutDock->minimumSize().width());
    resizeDocks({layoutDock, editDock}, {layoutWidth, width() - layoutWidth}, Qt::Horizontal);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
}

}  // namespace ImageEditor
