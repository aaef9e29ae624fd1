#pragma once

#include <QMainWindow>

class QStatusBar;

namespace ImageEditor {

class ControllerDock;
class ModelDock;

// The editor's only top-level window: no central widget, the layout dock on
// the left and the controller dock on the right. The layout dock keeps the
// smallest width its pictures allow; the controller dock takes the rest.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    // Called once after the window is shown.
    void loadData();

    ModelDock *modelDock() const { return layoutDock; }
    ControllerDock *controllerDock() const { return editDock; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initUi();
    void loadQss();
    void connectSignals();

    QStatusBar *statusBar = nullptr;
    ModelDock *layoutDock = nullptr;
    ControllerDock *editDock = nullptr;
};

}  // namespace ImageEditor
