#pragma once

#include <QMainWindow>

namespace RomCmd {
class RomUiMode;
}

namespace DevelopViews {

// The window title of the develop build; also the product title of its
// About box.
extern const QString window_title;

// Main window of the develop build: one board, command lists, OTP words and
// configuration archives. It owns the device run controller of its devices.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    RomCmd::RomUiMode *romUiMode() const { return m_romUiMode; }

private:
    void initUi();

    RomCmd::RomUiMode *m_romUiMode = nullptr;
};

}  // namespace DevelopViews
