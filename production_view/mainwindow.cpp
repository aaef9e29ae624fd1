/*
 * Connects the menu, the central widget and the run controller, and carries out imports.
 * Construction has a fixed order: the chrome object, the widgets that use it, the signal
 * connections, and last the controller's first device call. An import of either kind that succeeds
 * ends in signalSettingConfigUpdated(true), and one that fails ends in a warning. A setting file
 * is parsed directly in the menu slot, while an archive goes to a thread object that the window
 * keeps until the next archive import or its own end.
 */
#include "mainwindow.h"

#include "aboutdlg.h"
#include "appfolder.h"
#include "centralwidget.h"
#include "dialogseam.h"
#include "importconfigthread.h"
#include "importfile.h"
#include "loadingwidget.h"
#include "mainwindowchrome.h"
#include "romtypes.h"
#include "programsettingdlg.h"
#include "settingconfig.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QThreadPool>
#include <QUrl>
#include <QVector>

#include <cstdint>

namespace ProductViews {

const QString window_title = QStringLiteral("Korvane Manufacturing Util");

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_romUiMode(this)
{
    setObjectName(QStringLiteral("ProductMainWindow"));
    initSettings();
    // Needs m_chrome from the step before, for the language menu, the status bar and the texts.
    initUi();
    m_chrome->loadQss(QStringLiteral(":/qss/promainwindow.qss"));
    connectSignals();
    resize(1280, 768);
    setWindowTitle(window_title);
    setAccessibleName(window_title);
    // Comes after connectSignals(), so that devices reported from here on find their receivers
    // connected.
    m_romUiMode.slotLoadUsbDevices();
}

MainWindow::~MainWindow()
{
    // No running thread is destroyed: an import still under way is stopped
    // (its 7-Zip child killed) and waited for before its object goes.
    stopImport();
    // Deletes the thread object while the window's child widgets and the controller still exist.
    m_importThread.reset();
}

void MainWindow::updateInitStatus()
{
    emit signalSettingConfigUpdated(false);
}

void MainWindow::initSettings()
{
    // Before any widget text is made, so that construction already
    // translates.
    m_chrome = new MainWindowChrome(this);
}

void MainWindow::initUi()
{
    m_centralWidget = new CentralWidget(this);
    m_centralWidget->setAccessibleName(tr("Production"));
    setCentralWidget(m_centralWidget);
    initMenuBar();
    m_chrome->initStatusBar(QStringLiteral("StatusBar"));
    m_loadingWidget = new LoadingWidget(this);
    m_loadingWidget->setAccessibleName(tr("Loading"));
    // Matches the window's present size; resizeEvent() keeps the two in step afterwards.
    m_loadingWidget->setFixedSize(size());
    m_loadingWidget->hide();
    retranslateUi();
}

// Actions and the help menu are created without text, because retranslateUi() supplies it both at
// start-up and after a language change.
void MainWindow::initMenuBar()
{
    m_menuBar = menuBar();
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    m_importAction = m_menuBar->addAction(QString());
    m_importAction->setObjectName(QStringLiteral("ImportAction"));
    connect(m_importAction, &QAction::triggered, this, &MainWindow::slotMenuBarImportClicked);

    m_helpMenu = m_menuBar->addMenu(QString());
    m_helpMenu->setObjectName(QStringLiteral("HelpMenu"));
    m_chrome->addLanguageMenu(m_helpMenu);
    m_settingsAction = m_helpMenu->addAction(QString());
    m_settingsAction->setObjectName(QStringLiteral("SettingsAction"));
    connect(m_settingsAction, &QAction::triggered, this, &MainWindow::slotMenuBarProgramSettingClicked);
    m_aboutAction = m_helpMenu->addAction(QString());
    m_aboutAction->setObjectName(QStringLiteral("AboutAction"));
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::slotMenuBarAboutClicked);
}

void MainWindow::connectSignals()
{
    // A queued connection stores copies of its arguments, for which Qt must know their types. With
    // a type it does not know, Qt prints a warning and drops the call, so the registration comes
    // before the connections.
    registerRomMetaTypes();
    qRegisterMetaType<LogLevel>("LogLevel&");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<uint32_t>("uint32_t&");
    qRegisterMetaType<QVector<uint8_t>>("QVector<uint8_t>");
    qRegisterMetaType<QVector<uint8_t>>("QVector<uint8_t>&");

    RomCmd::RomUiMode *controller = &m_romUiMode;
    connect(this, &MainWindow::signalSettingConfigUpdated, m_centralWidget, &CentralWidget::slotSettingConfigUpdate);
    connect(controller, &RomCmd::RomUiMode::signalDeviceConnectTestFinished, m_centralWidget,
            &CentralWidget::signalDeviceConnectTestFinished);
    connect(controller, &RomCmd::RomUiMode::signalUpdateUsbDevice, m_centralWidget,
            &CentralWidget::signalUpdateUsbDevice);
    connect(controller, &RomCmd::RomUiMode::signalUpdatePortDevice, m_centralWidget,
            &CentralWidget::signalUpdatePortDevice);
    // The two device events go to the central widget and also to this window, which announces them
    // in the status bar.
    connect(controller, &RomCmd::RomUiMode::signalUpdateUsbDevice, this, &MainWindow::slotUpdateUsbDevice);
    connect(controller, &RomCmd::RomUiMode::signalUpdatePortDevice, this, &MainWindow::slotUpdatePortDevice);
    // slotAddLogs has two overloads, so its plain address would be ambiguous; this picks the one
    // that takes a level.
    connect(controller, &RomCmd::RomUiMode::signalAddLogs, this,
            qOverload<const QString &, LogLevel>(&MainWindow::slotAddLogs));
    connect(controller, &RomCmd::RomUiMode::callbackDownloadTaskUpdate, m_centralWidget,
            &CentralWidget::signalDownloadTaskUpdate);
    connect(controller, &RomCmd::RomUiMode::signalRunFinished, m_centralWidget, &CentralWidget::signalRunFinished);
    connect(m_centralWidget, &CentralWidget::callbackNewSerialPort, controller, &RomCmd::RomUiMode::slotNewSerialPort);
    connect(m_centralWidget, &CentralWidget::signalDownloadStarted, controller,
            &RomCmd::RomUiMode::slotDownloadStarted);
    // The signal that reaches the controller also reaches this window, which uses it to switch the
    // Import action.
    connect(m_centralWidget, &CentralWidget::signalDownloadStarted, this, &MainWindow::slotDownloadStarted);
}

void MainWindow::retranslateUi()
{
    m_importAction->setText(tr("Import"));
    m_helpMenu->setTitle(tr("Help"));
    m_helpMenu->setAccessibleName(tr("Help"));
    m_settingsAction->setText(tr("Settings"));
    m_aboutAction->setText(tr("About"));
    m_menuBar->setAccessibleName(tr("Menu"));
    m_chrome->retranslateUi();
}

// An empty text or a level other than the four named ones writes nothing. noquote() keeps Qt from
// putting quotation marks round the text and escaping characters in it.
void MainWindow::slotAddLogs(const QString &log, LogLevel level)
{
    if (log.isEmpty())
        return;
    switch (level) {
    case LogDebug: qDebug().noquote() << log; break;
    case LogInfo: qInfo().noquote() << log; break;
    case LogWarning: qWarning().noquote() << log; break;
    case LogError: qCritical().noquote() << log; break;
    default: break;
    }
}

void MainWindow::slotAddLogs(const QString &log)
{
    slotAddLogs(log, LogDebug);
}

// Asks for consent first, then for the file, and only then changes anything. A cancelled file
// dialog leaves the path empty, so importFileFor() returns None and neither import starts.
void MainWindow::slotMenuBarImportClicked(bool checked)
{
    Q_UNUSED(checked);
    const QMessageBox::StandardButton answer = DialogSeam::information(
        this, tr("Notice"),
        tr("Importing will overwrite all current configuration contents (including BIN images). "
           "Are you sure you want to import the configuration?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // Receives the filter the operator picked, which decides the kind whatever the path ends in:
    // "a.bin" under the archive filter becomes "a.bin.kvnarc".
    QString filter;
    const QString chosen =
        DialogSeam::getOpenFileName(this, tr("Open File"), QString(),
                                    import_archive_filter + QStringLiteral(";;") + import_setting_filter, &filter);
    const ImportFile file = importFileFor(chosen, filter);
    if (file.type == EImportFileType::Archive)
        importConfigByKvnarc(file.path);
    else if (file.type == EImportFileType::SettingFile)
        importConfigByKvnmfg(file.path);
}

void MainWindow::importConfigByKvnmfg(const QString &path)
{
    // Read aside first: a file that cannot be read changes neither the
    // configuration in memory nor the one on disk.
    SettingConfig *settings = SettingConfig::instance();
    SettingsModel imported;
    if (!settings->trialParse(path, imported)) {
        slotAddLogs(path + QStringLiteral(" settingconfig.kvnmfg is invalid!"), LogError);
        DialogSeam::warning(this, tr("Warning"), tr("Import configuration failed!"));
        return;
    }
    // Assigned before the signal goes out, since true asks for the configuration in memory to be
    // checked and saved.
    settings->model = imported;
    emit signalSettingConfigUpdated(true);
}

// Starts the import and returns at once; the outcome arrives later through the signals connected
// here, all of them before start() so that none is missed.
void MainWindow::importConfigByKvnarc(const QString &path)
{
    // The reset below destroys the previous thread object, and destroying a QThread that still
    // runs is fatal in Qt, so that thread is ended first.
    stopImport();
    m_importThread.reset(new ImportConfigThread(path, false, nullptr));
    ImportConfigThread *thread = m_importThread.data();
    connect(thread, &ImportConfigThread::signalAddLogs, this,
            qOverload<const QString &, LogLevel>(&MainWindow::slotAddLogs));
    connect(thread, &ImportConfigThread::signalReloadConfig, this, &MainWindow::slotUpdateReloadStatusByReloadType);
    // started() is emitted from the new thread. With this window as the context object the lambda
    // runs in the window's own thread, where widgets may be touched, and the connection ends with
    // the window.
    connect(thread, &QThread::started, this, [this]() {
        m_loadingWidget->setShowProgress(false);
        m_loadingWidget->show();
        m_loadingWidget->raise();
    });
    connect(thread, &ImportConfigThread::signalRunFinished, this, [this](bool result) {
        if (result)
            emit signalSettingConfigUpdated(true);
        else
            DialogSeam::warning(this, tr("Warning"), tr("Import configuration failed!"));
    });
    // Tied to the end of the thread and not to its result, so the overlay goes away after success
    // and failure alike.
    connect(thread, &QThread::finished, this, [this]() { m_loadingWidget->hide(); });
    thread->start(QThread::InheritPriority);
}

// Blocks the caller until the thread has ended. requestInterruption() only sets a flag that the
// thread has to look at, so the wait lasts until it does or finishes by itself. For a thread that
// has already finished, wait() returns at once.
void MainWindow::stopImport()
{
    if (m_importThread.isNull())
        return;
    m_importThread->requestInterruption();
    m_importThread->wait();
}

bool MainWindow::isImportRunning() const
{
    // The pointer stays set after an import has ended, so a non-null pointer alone does not mean
    // that one is running.
    return !m_importThread.isNull() && m_importThread->isRunning();
}

void MainWindow::slotMenuBarUserGuideClicked(bool checked)
{
    Q_UNUSED(checked);
    const QString path = AppFolder::path() + QStringLiteral("/doc/user_manual.html");
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void MainWindow::slotMenuBarAboutClicked(bool checked)
{
    Q_UNUSED(checked);
    // Lives on the stack without a parent, so it is destroyed exactly once, on return.
    AboutDlg dialog(window_title, nullptr);
    DialogSeam::exec(&dialog);
}

void MainWindow::slotMenuBarProgramSettingClicked(bool checked)
{
    Q_UNUSED(checked);
    ProgramSettingDlg dialog(nullptr);
    DialogSeam::exec(&dialog);
}

void MainWindow::slotUpdateUsbDevice(const UsbInfo &info, bool isArrival)
{
    const QString text = isArrival ? tr("Detected usb device arrival: ") : tr("Detected usb device remove: ");
    // The message clears itself after 3000 ms unless a newer one replaces it sooner.
    statusBar()->showMessage(text + info.instanceId, 3000);
}

void MainWindow::slotUpdatePortDevice(const QString &port, bool isArrival)
{
    const QString text =
        isArrival ? tr("Detected serial port device arrival: ") : tr("Detected serial port device remove: ");
    statusBar()->showMessage(text + port, 3000);
}

void MainWindow::slotDownloadStarted(bool isStarted)
{
    // While a run is on, the menu cannot start an import that would replace the configuration
    // under it.
    m_importAction->setEnabled(!isStarted);
}

// Warns for two types and passes over any other value in silence; the overall result comes
// separately, through signalRunFinished.
void MainWindow::slotUpdateReloadStatusByReloadType(ReloadConfigErrorType type)
{
    if (type == ReloadConfigLocked)
        DialogSeam::warning(this, tr("Warning"), tr("Import failed! The configuration is locked!"));
    else if (type == ReloadFileBroken)
        DialogSeam::warning(this, tr("Warning"), tr("Import failed! The configuration file is broken!"));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    // The overlay is in no layout, so its size has to follow the window by hand. The pointer is
    // null until initUi() has made it.
    if (m_loadingWidget != nullptr) {
        // Without this Qt does not paint the palette's window brush behind the child widget.
        m_loadingWidget->setAutoFillBackground(true);
        QPalette palette = m_loadingWidget->palette();
        // Black with an alpha of 150 out of 255 is about 59% opaque, so the window stays visible
        // but dimmed.
        palette.setBrush(QPalette::All, QPalette::Window, QColor(0, 0, 0, 150));
        m_loadingWidget->setPalette(palette);
        m_loadingWidget->setFixedSize(event->size());
    }
    QMainWindow::resizeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Device tasks on the pool, or an archive import, must end first: no
    // running thread goes down with the window.
    if (QThreadPool::globalInstance()->activeThreadCount() >= 1 || isImportRunning()) {
        DialogSeam::warning(this, tr("Warn"), tr("Some program jobs are running, please wait a moment!"));
        // A close event arrives accepted, so returning without this would still close the window.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool MainWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    // The controller sees the message first, but its outcome is not used here: the return value is
    // that of QMainWindow.
    m_romUiMode.nativeEvent(eventType, message);
    return QMainWindow::nativeEvent(eventType, message, result);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}

}  // namespace ProductViews
