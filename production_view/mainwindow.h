#pragma once

// Main window of the production build: imports a configuration (an archive
// ".kvnarc" on its own thread, or a setting file ".kvnmfg"), shows the central
// widget with its START/STOP switch and device tables, and owns the device run
// controller, whose events it relays to the central widget and to which it
// passes the central widget's start, stop and new-port requests. It refuses
// to close while device work or an archive import runs.

#include "devicetypes.h"
#include "reloadconfigerrortype.h"
#include "romuimode.h"

#include <QMainWindow>
#include <QSharedPointer>

class QAction;
class QMenu;
class QMenuBar;
class ImportConfigThread;
class LoadingWidget;
class MainWindowChrome;

namespace ProductViews {

class CentralWidget;

// The window title of the production build; also the product title of its
// About box.
extern const QString window_title;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Lets the central widget check the setting file start-up has loaded;
    // called once after show().
    void updateInitStatus();

    RomCmd::RomUiMode *romUiMode() { return &m_romUiMode; }

signals:
    // false: check the configuration in memory; true: also save it and report
    // the import.
    void signalSettingConfigUpdated(bool saveTip);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *event) override;

private slots:
    void slotAddLogs(const QString &log, LogLevel level);
    void slotAddLogs(const QString &log);
    void slotMenuBarImportClicked(bool checked);
    void slotMenuBarUserGuideClicked(bool checked);
    void slotMenuBarAboutClicked(bool checked);
    void slotMenuBarProgramSettingClicked(bool checked);
    void slotUpdateUsbDevice(const UsbInfo &info, bool isArrival);
    void slotUpdatePortDevice(const QString &port, bool isArrival);
    void slotDownloadStarted(bool isStarted);
    void slotUpdateReloadStatusByReloadType(ReloadConfigErrorType type);

private:
    void initSettings();
    void initUi();
    void initMenuBar();
    void connectSignals();
    void retranslateUi();
    void importConfigByKvnarc(const QString &path);
    void importConfigByKvnmfg(const QString &path);
    void stopImport();
    bool isImportRunning() const;

    LoadingWidget *m_loadingWidget = nullptr;
    CentralWidget *m_centralWidget = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QAction *m_importAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_settingsAction = nullptr;
    QMenu *m_helpMenu = nullptr;
    MainWindowChrome *m_chrome = nullptr;
    // Declared before the import thread, so the thread goes first.
    RomCmd::RomUiMode m_romUiMode;
    QSharedPointer<ImportConfigThread> m_importThread;
};

}  // namespace ProductViews
