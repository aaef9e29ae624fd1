/*
 * Joins the docks, the central tabs and the ROM command layer by signal connections, and owns the
 * threads that import, export and package configurations. Starting such a thread first passes a
 * gate fed by jobActivity; startJob then records the job, raises the overlay and starts the
 * thread, and slotJobFinished takes the record back. Command runs and jobs share the overlay
 * through m_overlayHolds, so one ending does not uncover the window while another still holds it.
 * Closing relies on the same record: a running import or export is interrupted, and its end calls
 * close again.
 */
#include "mainwindow.h"

#include "aboutdlg.h"
#include "appfolder.h"
#include "buildzippackdlg.h"
#include "buildzipthread.h"
#include "centralwidget.h"
#include "devicedock.h"
#include "devicemonitornotice.h"
#include "dialogseam.h"
#include "exportconfigdlg.h"
#include "exportconfigthread.h"
#include "globalsettingdlg.h"
#include "importchoice.h"
#include "importconfigthread.h"
#include "loadingwidget.h"
#include "logdock.h"
#include "mainwindowchrome.h"
#include "refusedsettingfiles.h"
#include "romtypes.h"
#include "romuimode.h"
#include "settingconfig.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QResizeEvent>
#include <QTimer>

namespace DevelopViews {

const QString window_title = QStringLiteral("Korvane Programmer");

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_romUiMode(new RomCmd::RomUiMode(this))
{
    setObjectName(QStringLiteral("DevelopMainWindow"));
    // The order of these steps matters. initSettings makes m_chrome, which initUI needs for the
    // status bar and the language menu; connectSignals needs the docks and the central widget; the
    // refusal report needs the log dock. loadSocData follows the connections, so lines the device
    // dock emits meanwhile reach the log pane.
    initSettings();
    initUI();
    m_chrome->loadQss(QStringLiteral(":/qss/devmainwindow.qss"));
    connectSignals();
    reportRefusedSettingFile();
    m_deviceDock->loadSocData();
    // Without a device monitor the window still works, without hot plug.
    if (!m_romUiMode->detector()->isMonitoring())
        DeviceMonitorNotice::showOnce(this);
    setDockNestingEnabled(true);
    setMouseTracking(true);
    resize(1280, 720);
    // Shares of the height the window opens with, not of the height it had
    // while it was being built, which left the log two lines.
    resizeDocks({m_deviceDock, m_logDock}, {int(height() * 0.8), int(height() * 0.2)}, Qt::Vertical);
    setWindowTitle(window_title);
    setAccessibleName(windowTitle());
}

MainWindow::~MainWindow()
{
    // Normally every job has ended before the window closes; should the
    // window go another way, no thread object is destroyed while it runs.
    const QList<QThread *> jobs = {m_importThread.data(), m_exportThread.data(), m_zipThread.data()};
    // All jobs are asked to stop before the first wait, so they wind down side by side and not one
    // after another. The request only sets a flag that the thread has to look at; the wait below
    // is what guarantees the end.
    for (QThread *job : jobs) {
        if (job)
            job->requestInterruption();
    }
    for (QThread *job : jobs) {
        if (job)
            job->wait();
    }
}

// ---- construction ----

void MainWindow::initSettings()
{
    // Before any widget text is made, so that construction already
    // translates.
    m_chrome = new MainWindowChrome(this);
}

void MainWindow::initUI()
{
    m_centralWidget = new CentralWidget(this);
    setCentralWidget(m_centralWidget);
    m_deviceDock = new DeviceDock(this);
    addDockWidget(Qt::LeftDockWidgetArea, m_deviceDock);
    m_logDock = new LogDock(this);
    addDockWidget(Qt::BottomDockWidgetArea, m_logDock);
    // Takes the toggle actions of both docks, so it has to follow their creation.
    initMenuBar();
    m_chrome->initStatusBar(QStringLiteral("MainStatusBar"));

    // Parented to the window and kept out of any layout, so that it can lie over the docks and the
    // central widget. resizeEvent keeps it at the window's size from then on.
    m_loadingWidget = new LoadingWidget(this);
    m_loadingWidget->setAccessibleName(tr("Loading"));
    m_loadingWidget->resize(size());
    m_loadingWidget->hide();
}

void MainWindow::initMenuBar()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenuBar"));

    m_imageEditAction = new QAction(this);
    m_imageEditAction->setObjectName(QStringLiteral("ImageEditAction"));
    // Stays disabled until a connection test succeeds; the two device slots of this window switch
    // it afterwards.
    m_imageEditAction->setEnabled(false);
    m_userGuideAction = new QAction(this);
    m_userGuideAction->setObjectName(QStringLiteral("UserGuideAction"));
    m_aboutAction = new QAction(this);
    m_aboutAction->setObjectName(QStringLiteral("AboutAction"));
    m_importAction = new QAction(this);
    m_importAction->setObjectName(QStringLiteral("ImportAction"));
    m_exportAction = new QAction(this);
    m_exportAction->setObjectName(QStringLiteral("ExportAction"));

    // Menus and actions are created without text. The retranslateUi call at the end of this method
    // fills them in, so the first language and any later change take the same path.
    m_viewsMenu = bar->addMenu(QString());
    m_viewsMenu->setObjectName(QStringLiteral("ViewsMenu"));
    // The action belongs to the dock: it follows the dock's visibility by itself and needs no
    // connection here.
    m_viewsMenu->addAction(m_deviceDock->toggleViewAction());
    m_viewsMenu->addAction(m_logDock->toggleViewAction());
    m_viewsMenu->addAction(m_imageEditAction);

    m_configMenu = bar->addMenu(QString());
    m_configMenu->setObjectName(QStringLiteral("ConfigurationMenu"));
    m_configMenu->addAction(m_importAction);
    m_configMenu->addAction(m_exportAction);

    m_helpMenu = bar->addMenu(QString());
    m_helpMenu->setObjectName(QStringLiteral("HelpMenu"));
    m_helpMenu->addAction(m_userGuideAction);
    m_chrome->addLanguageMenu(m_helpMenu);
    m_helpMenu->addAction(m_aboutAction);

    retranslateUi();
}

void MainWindow::retranslateUi()
{
    m_viewsMenu->setTitle(tr("Views"));
    m_helpMenu->setTitle(tr("Help"));
    m_configMenu->setTitle(tr("Configuration"));
    m_imageEditAction->setText(tr("Image Edit Window"));
    m_userGuideAction->setText(tr("User Guide"));
    m_aboutAction->setText(tr("About"));
    m_importAction->setText(tr("Import"));
    m_exportAction->setText(tr("Export"));
    menuBar()->setAccessibleName(tr("Menu bar"));
    m_chrome->retranslateUi();
}

void MainWindow::connectSignals()
{
    // A queued connection needs its argument types in Qt's metatype registry; without them Qt
    // drops the call with a warning. Registering before the connections are made lets signals sent
    // from other threads carry these types, some of which are also entered under their reference
    // spelling.
    registerRomMetaTypes();
    qRegisterMetaType<QVector<uint8_t>>("QVector<uint8_t>");
    qRegisterMetaType<QVector<uint8_t>>("QVector<uint8_t>&");
    qRegisterMetaType<LogLevel>("LogLevel");
    qRegisterMetaType<LogLevel>("LogLevel&");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<uint32_t>("uint32_t&");
    qRegisterMetaType<EDeviceType>("EDeviceType");
    qRegisterMetaType<QProcess::ExitStatus>("QProcess::ExitStatus");
    qRegisterMetaType<QProcess::ExitStatus>("QProcess::ExitStatus&");
    qRegisterMetaType<ReloadConfigErrorType>("ReloadConfigErrorType");
    qRegisterMetaType<ReloadConfigErrorType>("ReloadConfigErrorType&");

    connect(m_imageEditAction, &QAction::triggered, this, &MainWindow::signalImageEditClicked);
    connect(m_userGuideAction, &QAction::triggered, this, &MainWindow::slotMenuBarUserGuideClicked);
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::slotMenuBarAboutClicked);
    connect(m_importAction, &QAction::triggered, this, &MainWindow::slotMenuBarConfigImportClicked);
    connect(m_exportAction, &QAction::triggered, this, &MainWindow::slotMenuBarConfigExportClicked);

    RomCmd::RomUiMode *ui = m_romUiMode;
    connect(m_deviceDock, &DeviceDock::signalAddLogs, m_logDock, &LogDock::slotAddLogs);
    connect(m_deviceDock, &DeviceDock::signalUsbRefreshBtnClicked, ui, &RomCmd::RomUiMode::slotLoadUsbDevices);
    connect(m_deviceDock, &DeviceDock::signalDeviceConnectTest, ui, &RomCmd::RomUiMode::slotDeviceConnectTest);
    connect(m_deviceDock, &DeviceDock::signalDeviceDisconnected, m_centralWidget,
            &CentralWidget::slotDeviceDisconnected);
    connect(m_deviceDock, &DeviceDock::signalDeviceDisconnected, this, &MainWindow::slotDeviceDisconnected);
    connect(ui, &RomCmd::RomUiMode::signalUpdateUsbDevice, m_deviceDock, &DeviceDock::signalUpdateUsbDevice);
    connect(ui, &RomCmd::RomUiMode::signalUpdatePortDevice, m_deviceDock, &DeviceDock::signalUpdatePortDevice);
    // The test result goes to three receivers: the device dock, the central widget and this
    // window. Slots on one signal are called in the order they were connected, so the dock hears
    // of it before the tabs do.
    connect(ui, &RomCmd::RomUiMode::signalDeviceConnectTestFinished, m_deviceDock,
            [this](QVariant info, EDeviceType type, bool result) {
                emit m_deviceDock->signalDeviceConnectTestFinished(info, type, result);
            });
    connect(ui, &RomCmd::RomUiMode::signalDeviceConnectTestFinished, m_centralWidget,
            &CentralWidget::callbackDeviceConnectTest);
    connect(ui, &RomCmd::RomUiMode::signalDeviceConnectTestFinished, this,
            [this](QVariant info, EDeviceType type, bool result) {
                slotDeviceConnectTestFinished(info, type, result);
            });
    connect(ui, &RomCmd::RomUiMode::signalAddLogs, m_logDock, &LogDock::slotAddLogs);
    connect(ui, &RomCmd::RomUiMode::callbackDownloadTaskUpdate, m_loadingWidget,
            &LoadingWidget::slotTaskInfoUpdated);
    connect(ui, &RomCmd::RomUiMode::signalMemoryDataReadFinished, m_centralWidget,
            &CentralWidget::signalMemoryDataReadFinished);
    connect(ui, &RomCmd::RomUiMode::signalLinkedRomMemoryQueried, m_centralWidget,
            &CentralWidget::signalLinkedRomMemoryQueried);
    connect(ui, &RomCmd::RomUiMode::signalLinkedStepFinished, m_centralWidget,
            &CentralWidget::signalLinkedStepFinished);
    connect(ui, &RomCmd::RomUiMode::signalLinkedMemoryDataReadFinished, m_centralWidget,
            &CentralWidget::signalLinkedMemoryDataReadFinished);
    // The lambda ignores the data that was read; each finished read just schedules a repaint of
    // the overlay.
    connect(ui, &RomCmd::RomUiMode::signalLinkedMemoryDataReadFinished, m_loadingWidget,
            [this]() { m_loadingWidget->update(); });
    connect(ui, &RomCmd::RomUiMode::signalRunStarted, this, &MainWindow::slotCmdRunStarted);
    connect(ui, &RomCmd::RomUiMode::signalRunFinished, this, &MainWindow::slotCmdRunFinished);
    connect(ui, &RomCmd::RomUiMode::signalSetLoadingWidgetHided, this, &MainWindow::slotSetLoadingWidgetHided);
    connect(ui, &RomCmd::RomUiMode::signalUpdateLoadingProgressStatus, this,
            &MainWindow::slotSetLoadingShowProgress);

    // The outward half of the traffic: command lists leave the central widget here for the ROM
    // layer, whose start, finish and read results return by the connections above.
    connect(m_centralWidget, &CentralWidget::signalAddLogs, m_logDock, &LogDock::slotAddLogs);
    connect(m_centralWidget, &CentralWidget::signalDeviceDownloadTask, ui, &RomCmd::RomUiMode::slotDeviceDownloadTask);
    connect(m_centralWidget, &CentralWidget::signalLinkedDeviceDownloadTask, ui,
            &RomCmd::RomUiMode::slotDeviceLinkedDownloadTask);
    connect(m_centralWidget, &CentralWidget::signalLinkedCommandsEndSend, ui,
            &RomCmd::RomUiMode::slotLinkedCommandsEndSend);
    connect(m_centralWidget, &CentralWidget::signalStageDownloadTask, ui, &RomCmd::RomUiMode::slotStageDownloadTask);
    connect(m_centralWidget, &CentralWidget::signalSetWindowToTop, this, &MainWindow::slotSetWindowtoTop);
    connect(m_centralWidget, &CentralWidget::signalCreateProductionZipBtnClicked, this,
            &MainWindow::slotCreateProductionZipBtnClicked);
    connect(this, &MainWindow::signalImageEditClicked, m_centralWidget, &CentralWidget::signalMenuImageEditClicked);
    connect(this, &MainWindow::signalCmdRunFinishedNotify, m_centralWidget, &CentralWidget::slotCmdRunFinished);

    // Any save may move a refused setting file aside, the archive jobs' from
    // their threads: the lines arrive queued then.
    RefusedSettingFiles *refused = RefusedSettingFiles::instance();
    connect(refused, &RefusedSettingFiles::signalRefusedFileKept, this,
            [this](const QString &path, const QString &kept) {
                // The signal names the file it concerns, and the comparison is made when it
                // arrives. A report about a file other than the current setting file adds no line
                // to the pane.
                if (path == SettingConfig::instance()->path)
                    slotAddLogs(tr("The refused setting file was moved aside and is kept as %1").arg(kept),
                                LogWarning);
            });
    connect(refused, &RefusedSettingFiles::signalRefusedFileNotKept, this,
            [this](const QString &path, const QString &error) {
                if (path == SettingConfig::instance()->path)
                    slotAddLogs(tr("The refused setting file %1 could not be moved aside (%2); it is not replaced, "
                                   "and the settings are not saved.")
                                    .arg(path, error),
                                LogError);
            });
}

// The reader refused the setting file before this window existed; its log
// lines went to the log file only. The pane says it too, in the window's
// language, and where the file is.
void MainWindow::reportRefusedSettingFile()
{
    const QString path = SettingConfig::instance()->path;
    SettingFileRefusal refusal;
    // Besides answering, the call fills in refusal, whose text becomes the reason in the error
    // line. For a file that was accepted nothing is logged.
    if (!RefusedSettingFiles::instance()->isRefused(path, &refusal))
        return;
    slotAddLogs(tr("The setting file %1 was refused: %2. The defaults are shown.").arg(path, refusal.text()),
                LogError);
    if (RefusedSettingFiles::holdsBytesToKeep(path))
        slotAddLogs(tr("The refused setting file is kept: the first save moves it aside in its folder."),
                    LogWarning);
}

// ---- menus ----

void MainWindow::slotMenuBarUserGuideClicked(bool)
{
    const QString path = AppFolder::path() + QStringLiteral("/doc/user_manual.html");
    // The guide's location is shown, not opened. If the document is absent, the user gets an error
    // line in the log and no dialog.
    if (QFileInfo::exists(path))
        DialogSeam::information(this, tr("Tips"), tr("You can obtain the user guide in ") + path);
    else
        slotAddLogs(tr("Can not find document ") + path, LogError);
}

void MainWindow::slotMenuBarAboutClicked(bool)
{
    AboutDlg dialog(window_title, nullptr);
    DialogSeam::exec(&dialog);
}

void MainWindow::slotMenuBarSettingClicked(bool)
{
    GlobalSettingDlg dialog(this);
    DialogSeam::exec(&dialog);
}

void MainWindow::slotMenuBarConfigImportClicked(bool)
{
    // Asked before the confirmation, so nobody agrees to overwrite the configuration only to learn
    // that an import cannot start now.
    if (!passGate(RunGate::forJobStart(jobActivity())))
        return;
    const QMessageBox::StandardButton answer = DialogSeam::information(
        this, tr("Notice"),
        tr("Importing will overwrite all current configuration contents (including BIN images). Are you sure "
           "you want to import the configuration?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    QString selectedFilter;
    const QString path =
        DialogSeam::getOpenFileName(this, tr("Open File"), QString(), ImportFilter::all(), &selectedFilter);
    // An empty path, as from a cancelled dialog, gives the kind None, so neither branch below runs
    // and the configuration stays untouched. With the archive filter, "setup" is imported as
    // "setup.kvnarc".
    const ImportChoice choice = importChoice(path, selectedFilter);
    if (choice.kind == EImportKind::Kvnarc)
        importConfigByKvnarc(choice.path);
    else if (choice.kind == EImportKind::Kvnmfg)
        importConfigByKvnmfg(choice.path);
}

void MainWindow::slotMenuBarConfigExportClicked(bool)
{
    if (!passGate(RunGate::forJobStart(jobActivity())))
        return;
    ExportConfigDlg dialog(nullptr);
    connect(&dialog, &ExportConfigDlg::signalExportConfig, this, &MainWindow::slotConfigurationExported);
    DialogSeam::exec(&dialog);
}

// ---- configuration jobs ----

JobActivity MainWindow::jobActivity() const
{
    // The window's own record of its jobs, not QThread::isRunning(): a
    // thread still counts as running for a moment after its finished signal
    // has been handled here.
    JobActivity activity;
    activity.packageRunning = m_overlayHolds.isJobRunning(EOverlayJob::Package);
    activity.importRunning = m_overlayHolds.isJobRunning(EOverlayJob::Import);
    activity.exportRunning = m_overlayHolds.isJobRunning(EOverlayJob::Export);
    // The ROM layer is asked directly about command lists, while the three job flags above come
    // from the overlay record that startJob and slotJobFinished maintain.
    activity.commandListRunning = m_romUiMode->isCommandListRunning();
    return activity;
}

// Callers only have to return on false: the user has then already seen the reason. With nothing in
// the way no dialog appears.
bool MainWindow::passGate(EGateRefusal refusal)
{
    if (refusal == EGateRefusal::None)
        return true;
    DialogSeam::warning(this, tr("Warn"), RunGate::refusalText(refusal));
    return false;
}

bool MainWindow::isUiCanbeUsed()
{
    // Closing has its own rule, separate from that for starting a job. closeEvent deals with a
    // running import or export itself once this has let the request through.
    return passGate(RunGate::forClose(jobActivity()));
}

namespace {

// A finished job of the kind makes way for the next one; a running one is
// stopped first (the gate keeps that from happening while it works).
template <typename Job>
void retireJob(QSharedPointer<Job> &job)
{
    // Destroying a QThread that still runs aborts the program, so the thread must have ended
    // before the reset. The wait also covers a job whose finished signal was handled a moment ago
    // but which still reports itself as running. It blocks the calling thread meanwhile.
    if (job && job->isRunning()) {
        job->requestInterruption();
        job->wait();
    }
    job.reset();
}

}  // namespace

void MainWindow::startJob(QThread *thread, EOverlayJob job)
{
    // Connected before the start, so that even a job that ends at once is noticed. The window is
    // the context object, so the lambda runs in the window's thread although the signal is emitted
    // from the worker.
    connect(thread, &QThread::finished, this, [this, job]() { slotJobFinished(job); });
    // Recorded before the thread runs, so that a request arriving right afterwards already finds
    // the job in jobActivity, and the overlay is up before work begins.
    m_overlayHolds.setJobRunning(job, true);
    updateOverlay();
    thread->start(QThread::InheritPriority);
}

void MainWindow::slotJobFinished(EOverlayJob job)
{
    m_overlayHolds.setJobRunning(job, false);
    updateOverlay();
    // Completes a close that closeEvent put off. While either archive job is still recorded as
    // running nothing happens; the last one to end calls close, and closeEvent then finds no job
    // left to wait for. The record must be cleared above before this test.
    if (m_isClosePending && !m_overlayHolds.isJobRunning(EOverlayJob::Import)
        && !m_overlayHolds.isJobRunning(EOverlayJob::Export))
        close();
}

void MainWindow::importConfigByKvnarc(const QString &path)
{
    retireJob(m_importThread);
    m_importThread.reset(new ImportConfigThread(path, true));
    connect(m_importThread.data(), &ImportConfigThread::signalAddLogs, this, &MainWindow::slotAddLogs);
    // The window lives in the GUI thread, so a result emitted from the worker is queued, and the
    // docks and tabs are reloaded in the thread that owns them.
    connect(m_importThread.data(), &ImportConfigThread::signalReloadConfig, this,
            &MainWindow::slotUpdateReloadStatusByReloadType);
    startJob(m_importThread.data(), EOverlayJob::Import);
}

void MainWindow::importConfigByKvnmfg(const QString &path)
{
    // Runs in the calling thread, without a job record or overlay. Its number is cast to the type
    // that the archive job reports, so both kinds of import end in the same handler.
    const int result = SettingConfig::instance()->reloadInDevelopMode(path);
    slotUpdateReloadStatusByReloadType(ReloadConfigErrorType(result));
}

void MainWindow::slotConfigurationExported(QString filePath, bool isLocked)
{
    // Checked again although the menu slot has passed the gate: the export dialog was opened in
    // between, and what is running can have changed since.
    if (!passGate(RunGate::forJobStart(jobActivity())))
        return;
    retireJob(m_exportThread);
    m_exportThread.reset(new ExportConfigThread(filePath, isLocked));
    connect(m_exportThread.data(), &ExportConfigThread::signalAddLogs, this, &MainWindow::slotAddLogs);
    startJob(m_exportThread.data(), EOverlayJob::Export);
}

void MainWindow::slotCreateProductionZipBtnClicked()
{
    if (!passGate(RunGate::forJobStart(jobActivity())))
        return;
    // Tested before the dialog opens, so package details are not asked for when the command list
    // cannot be packaged.
    if (!SettingConfig::instance()->checkBatchCommandValidation()) {
        DialogSeam::warning(this, tr("Warning"), tr("Please select an specify image of write-memory command list!"));
        return;
    }
    BuildZipPackDlg dialog(nullptr);
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return;
    startProductionPackage(dialog.getPackageInfo());
}

void MainWindow::startProductionPackage(const BuildZipPackageInfo &info)
{
    // The package dialog ran its own event loop after the previous check, so the answer may be
    // different by now.
    if (!passGate(RunGate::forJobStart(jobActivity())))
        return;
    SettingConfig *settings = SettingConfig::instance();
    // Stored and saved before the thread starts, so the chosen path is remembered even when
    // building the package fails, and this save does not overlap with the new job.
    settings->model.base.productionPackagePath = info.packagePath;
    settings->save();
    retireJob(m_zipThread);
    m_zipThread.reset(new BuildZipThread(info));
    connect(m_zipThread.data(), &BuildZipThread::signalAddLogs, this, &MainWindow::slotAddLogs);
    startJob(m_zipThread.data(), EOverlayJob::Package);
}

bool MainWindow::resetLockedConfiguration()
{
    SettingConfig *settings = SettingConfig::instance();
    // False means that the configuration was not locked and nothing was changed; true tells the
    // caller that a reset took place and the window was reloaded.
    if (!settings->isLocked())
        return false;
    // The texts are start-up's own (translation context QObject).
    DialogSeam::warning(this, QObject::tr("Clear Configuration Warning"),
                        QObject::tr("The configuration is locked and will be reset right row in develop mode!"));
    settings->removeImageHelperConfig();
    settings->reset();
    // The docks and tabs still show the locked file's SoC and lists.
    slotUpdateReloadStatusByReloadType(ReloadSocChanged);
    return true;
}

void MainWindow::slotUpdateReloadStatusByReloadType(ReloadConfigErrorType type)
{
    // The three failure results only log, leaving docks and tabs as they are. The other two reload
    // the tabs, and a changed SoC also reloads the device dock before them. A number outside the
    // five, possible through the cast in importConfigByKvnmfg, has no effect.
    switch (type) {
    case ReloadFileBroken:
        slotAddLogs(tr("Import failed! The configuration file is broken!"), LogError);
        break;
    case ReloadConfigLocked:
        slotAddLogs(tr("Import failed! The configuration is locked!"), LogError);
        break;
    case ReloadSaveFailed:
        slotAddLogs(tr("Import failed! Cannot write the setting file: ") + SettingConfig::instance()->path, LogError);
        break;
    case ReloadSocChanged:
        // Another SoC series: the engineer connects again. The board of the
        // old series is forgotten before the tabs reload, so its ROM's
        // answers (no verify-checksum) cannot strip the imported lists.
        m_centralWidget->forgetDevice();
        m_deviceDock->reloadConfiguration();
        m_centralWidget->slotReloadTabConfiguration();
        break;
    case ReloadSameSoc:
        m_centralWidget->slotReloadTabConfiguration();
        break;
    }
}

// ---- runs and the overlay ----

void MainWindow::slotCmdRunStarted(bool isShowProgress)
{
    slotAddLogs(tr("Commands run start!"), LogDebug);
    m_overlayHolds.runStarted(isShowProgress);
    updateOverlay();
}

void MainWindow::slotCmdRunFinished(bool result, QMap<QString, QVariant> resultInfoMap)
{
    // Gives up the run's hold only; updateOverlay then keeps the overlay visible if a job still
    // needs it.
    m_overlayHolds.runEnded();
    updateOverlay();
    // Only the presence of the keys counts.
    if (resultInfoMap.contains(QStringLiteral("noCommandExecuted"))) {
        // This key wins over showCmdFinishLog: if both are present, no success or failure line is
        // written.
        slotAddLogs(tr("There is no command to be executed!"), LogWarning);
    } else if (resultInfoMap.contains(QStringLiteral("showCmdFinishLog"))) {
        if (result)
            slotAddLogs(tr("Commands run finish! Result: ") + tr("success!"), LogInfo);
        else
            slotAddLogs(tr("Commands run finish! Result: ") + tr("failed!"), LogError);
    }
    // Sent in all cases, also when neither key was present and nothing was logged, so the central
    // widget learns of each finished run after the overlay has been updated.
    emit signalCmdRunFinishedNotify(result, resultInfoMap);
}

void MainWindow::slotSetLoadingWidgetHided()
{
    // Releases the hold and does not hide the widget directly, so a request from the ROM layer
    // cannot uncover the window while a job is at work.
    m_overlayHolds.runEnded();
    updateOverlay();
}

void MainWindow::slotSetLoadingShowProgress(bool isShowProgress)
{
    m_overlayHolds.setRunShowProgress(isShowProgress);
    // The widget gets what the holds report after the change, not the raw argument, because jobs
    // have a say in the display too.
    m_loadingWidget->setShowProgress(m_overlayHolds.isShowProgress());
}

void MainWindow::updateOverlay()
{
    if (!m_overlayHolds.isVisible()) {
        setLoadingWidgetVisible(false);
        return;
    }
    // Set before the widget is shown, so it does not appear in the mode left over from its last
    // use.
    m_loadingWidget->setShowProgress(m_overlayHolds.isShowProgress());
    setLoadingWidgetVisible(true);
}

void MainWindow::setLoadingWidgetVisible(bool visible)
{
    // Being visible is not enough: the docks and the central widget are siblings that may lie
    // above it, hence the raise that follows.
    m_loadingWidget->setVisible(visible);
    if (visible)
        m_loadingWidget->raise();
}

// ---- device ----

void MainWindow::slotDeviceDisconnected()
{
    m_imageEditAction->setEnabled(false);
}

void MainWindow::slotDeviceConnectTestFinished(QVariant, EDeviceType, bool result)
{
    // A failed test disables the action too, even if an earlier test had enabled it.
    m_imageEditAction->setEnabled(result);
}

void MainWindow::slotSetWindowtoTop()
{
    // The flags are captured by value and put back after 100 ms, so the window comes to the front
    // without staying above other programs. Qt hides a window whose flags change, which is why
    // show follows both changes.
    const Qt::WindowFlags flags = windowFlags();
    setWindowFlags(flags | Qt::WindowStaysOnTopHint);
    show();
    QTimer::singleShot(100, this, [this, flags]() {
        setWindowFlags(flags);
        show();
    });
}

void MainWindow::slotAddLogs(QString logs, LogLevel level)
{
    // A line that comes while there is no log dock is dropped.
    if (m_logDock)
        m_logDock->slotAddLogs(logs, level);
}

// ---- events ----

void MainWindow::resizeEvent(QResizeEvent *event)
{
    // Without automatic filling the Window brush would not be painted. Its alpha of 150 out of 255
    // gives black at about 59 percent, which dims the window but leaves its contents recognisable.
    m_loadingWidget->setAutoFillBackground(true);
    QPalette palette = m_loadingWidget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QColor(0, 0, 0, 150));
    m_loadingWidget->setPalette(palette);
    m_loadingWidget->setFixedSize(event->size());
    QMainWindow::resizeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    const bool archiveJobRunning =
        m_overlayHolds.isJobRunning(EOverlayJob::Import) || m_overlayHolds.isJobRunning(EOverlayJob::Export);
    // Only the first request passes the gate and the OTP question. Once a close is pending, the
    // close call from slotJobFinished skips both, so the user is not asked a second time.
    if (!m_isClosePending) {
        if (!isUiCanbeUsed()) {
            event->ignore();
            return;
        }
        if (m_centralWidget->isEnabled() && SettingConfig::instance()->isOTPWriteViewShowTips()) {
            const int answer = DialogSeam::custom(
                this, QMessageBox::Information, tr("OTP Warning"),
                tr("There are OTP words in OTP write view, please ensure that words are wrote or synchronized to "
                   "batch command list!"),
                {tr("Enter OTP write view"), tr("Quit")});
            // 0 is the index of the first button text, "Enter OTP write view", which cancels the
            // close and opens that view. Any other answer lets the closing go on.
            if (answer == 0) {
                m_centralWidget->openOTPTabWriteView();
                event->ignore();
                return;
            }
        }
        if (archiveJobRunning) {
            // Closes when they have ended (they look for the request every
            // 100 ms); the overlay they hold covers the wait.
            m_isClosePending = true;
            // A set pointer does not mean a running job, since a finished thread object stays
            // until retireJob clears it. The request has no effect on a thread that has ended, so
            // testing for null is enough.
            if (m_importThread)
                m_importThread->requestInterruption();
            if (m_exportThread)
                m_exportThread->requestInterruption();
            updateOverlay();
            event->ignore();
            return;
        }
    } else if (archiveJobRunning) {
        // A repeated attempt while an archive job is still winding down is turned away without a
        // message; the pending close remains in force.
        event->ignore();
        return;
    }
    // No list will come for an open link any more.
    m_romUiMode->endOpenLinkedTasks();
    event->accept();
}

bool MainWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    // The ROM layer is given each native message first, but the base class still handles it and
    // decides the return value.
    m_romUiMode->nativeEvent(eventType, message);
    return QMainWindow::nativeEvent(eventType, message, result);
}

void MainWindow::changeEvent(QEvent *event)
{
    // Action and menu texts are plain strings fixed when they were set, so they have to be fetched
    // again once the translator changes.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}

}  // namespace DevelopViews
