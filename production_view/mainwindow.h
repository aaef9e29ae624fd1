#pragma once

#include <QMainWindow>

namespace RomCmd {
class RomUiMode;
}

namespace ProductViews {

// The window title of the production build; also the product title of its
// About box.
extern const QString window_title;

// Main window of the production build: imports a configuration archive and
// programs every attached USB and serial device with it. It owns the device
// run controller of its devices.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Fills the panels from the setting file start-up has loaded; called once
    // after show().
    void updateInitStatus();

    RomCmd::RomUiMode *romUiMode() const { return m_romUiMode; }

signals:
    void signalSettingConfigUpdated(bool isReloaded);

private:
    void initUi();

    RomCmd::RomUiMode *m_romUiMode = nullptr;
};

}  // namespace ProductViews
