#pragma once

// Main window of the develop build: one board, command lists, OTP words and
// configuration archives. It owns the device run controller of its devices
// and wires it to the central widget and the docks; it offers the menus; it
// runs the three configuration jobs (archive import, archive export,
// production package) on their own threads; and it keeps the user from
// closing or starting a job while another job or a command list runs.
//
// No job thread is ever destroyed while it runs: a job of a kind is only
// replaced once it has ended, and closing the window during an import or an
// export interrupts the job and closes when it has ended, the overlay
// covering the wait.

#include "devicetypes.h"
#include "overlayholds.h"
#include "reloadconfigerrortype.h"
#include "rungate.h"

#include <QMainWindow>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

class ImportConfigThread;
class LoadingWidget;
class MainWindowChrome;
class QAction;
class QMenu;
class QThread;
struct BuildZipPackageInfo;

namespace RomCmd {
class RomUiMode;
}

namespace DevelopViews {

class BuildZipThread;
class CentralWidget;
class DeviceDock;
class ExportConfigThread;
class LogDock;

// The window title of the develop build; also the product title of its
// About box.
extern const QString window_title;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    RomCmd::RomUiMode *romUiMode() const { return m_romUiMode; }
    CentralWidget *centralView() const { return m_centralWidget; }
    LogDock *logDock() const { return m_logDock; }
    DeviceDock *deviceDock() const { return m_deviceDock; }
    LoadingWidget *loadingWidget() const { return m_loadingWidget; }
    QAction *imageEditAction() const { return m_imageEditAction; }

    // Whether the window may close now: false (with the warning shown)
    // while a package is built or a command list runs.
    bool isUiCanbeUsed();
    void importConfigByKvnarc(const QString &path);
    void importConfigByKvnmfg(const QString &path);
    // Builds the package described by info (the package dialog's answer).
    void startProductionPackage(const BuildZipPackageInfo &info);
    // At start-up, over the shown window: a locked setting file (from a
    // production package; the develop build does not work on one) is reset
    // after a warning, and the window then shows the reset configuration as
    // after an import of another SoC. True when it was reset.
    bool resetLockedConfiguration();
    // The jobs and runs under way as the window records them: a job counts
    // until the window has handled its end.
    JobActivity jobActivity() const;

signals:
    void signalImageEditClicked();
    void signalCmdRunFinishedNotify(bool result, QMap<QString, QVariant> resultInfoMap);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *event) override;

private slots:
    void slotMenuBarUserGuideClicked(bool checked = false);
    void slotMenuBarAboutClicked(bool checked = false);
    void slotMenuBarSettingClicked(bool checked = false);
    void slotMenuBarConfigImportClicked(bool checked = false);
    void slotMenuBarConfigExportClicked(bool checked = false);
    void slotCmdRunStarted(bool isShowProgress);
    void slotCmdRunFinished(bool result, QMap<QString, QVariant> resultInfoMap);
    void slotDeviceDisconnected();
    void slotDeviceConnectTestFinished(QVariant info, EDeviceType type, bool result);
    void slotSetLoadingWidgetHided();
    void slotSetLoadingShowProgress(bool isShowProgress);
    void slotConfigurationExported(QString filePath, bool isLocked);
    void slotUpdateReloadStatusByReloadType(ReloadConfigErrorType type);
    void slotCreateProductionZipBtnClicked();
    void slotSetWindowtoTop();
    void slotAddLogs(QString logs, LogLevel level = LogDebug);

private:
    void initSettings();
    void initUI();
    void initMenuBar();
    void connectSignals();
    void reportRefusedSettingFile();
    void retranslateUi();
    void setLoadingWidgetVisible(bool visible);
    // Shows, hides or switches the overlay as the runs and jobs holding it
    // ask.
    void updateOverlay();

    // Shows the warning of a refusal; true when the gate is open.
    bool passGate(EGateRefusal refusal);
    // Wires a new job thread to the log, the overlay and the pending close,
    // then starts it.
    void startJob(QThread *thread, EOverlayJob job);
    void slotJobFinished(EOverlayJob job);

    RomCmd::RomUiMode *m_romUiMode = nullptr;
    QSharedPointer<BuildZipThread> m_zipThread;
    QSharedPointer<ExportConfigThread> m_exportThread;
    QSharedPointer<ImportConfigThread> m_importThread;

    LoadingWidget *m_loadingWidget = nullptr;
    CentralWidget *m_centralWidget = nullptr;
    LogDock *m_logDock = nullptr;
    DeviceDock *m_deviceDock = nullptr;
    QMenu *m_viewsMenu = nullptr;
    QMenu *m_configMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_imageEditAction = nullptr;
    QAction *m_userGuideAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_importAction = nullptr;
    QAction *m_exportAction = nullptr;
    MainWindowChrome *m_chrome = nullptr;

    OverlayHolds m_overlayHolds;
    bool m_overlayShowsProgress = false;
    // The user closed the window while an import or export ran: it closes
    // once they have ended.
    bool m_isClosePending = false;
};

}  // namespace DevelopViews
