#pragma once

// Imports a configuration archive ".kvnarc" into the application: unpacks it
// with 7-Zip into a staging folder, checks its setting file on a scratch
// SettingConfig (a broken file, or in develop mode a locked one, fails before
// anything changes, and so does a file that names an image the archive's
// "bin/" lacks), replaces the application's "bin/" (the old one kept as
// "bin_bak" until the new one is complete and, in develop mode, the imported
// settings are in the setting file) and only then commits the setting model.
//
// The shared SettingConfig is GUI-thread only, so the commit runs in the
// thread that owns this object (the GUI thread): signalReloadConfig (develop
// mode), the "success!" line and signalRunFinished(true) are emitted there,
// before QThread::finished reaches the owner. Failures emit the "failed" line
// and signalRunFinished(false) from the worker thread.
//
// Owner's use (GUI thread):
//     if (importThread) { importThread->requestInterruption(); importThread->wait(); }
//     importThread.reset(new ImportConfigThread(path, developMode));
//     connect signals, QThread::started / QThread::finished; start().
// The destructor interrupts and waits, and commits an import whose images
// were already swapped in but whose commit had not been delivered yet.

#include "archiverthread.h"
#include "reloadconfigerrortype.h"
#include "settingsmodel.h"

#include <QMutex>

class SettingConfig;

class ImportConfigThread : public ArchiverThread
{
    Q_OBJECT
public:
    // settings: the configuration that receives the import (default:
    // SettingConfig::instance()).
    ImportConfigThread(const QString &archivePath, bool developMode, QObject *parent = nullptr,
                       SettingConfig *settings = nullptr);
    ~ImportConfigThread() override;

signals:
    // Develop mode only: ReloadSocChanged or ReloadSameSoc once committed.
    void signalReloadConfig(ReloadConfigErrorType resType);
    void signalRunFinished(bool result);

protected:
    void run() override;

private slots:
    void slotCommitImport();

private:
    bool importInto(const QString &stagingFolder, SettingsModel &imported);
    bool copyArchive(const QString &copy);
    bool checkListing(const QString &source, const QString &workingFolder);
    bool checkNoLinks(const QString &stagingFolder);
    bool checkNamedImages(const QString &stagingFolder, const SettingsModel &imported);
    bool replaceImageFolder(const QString &stagedBin, const SettingsModel &imported);
    bool writeSettings(const SettingsModel &adopted);
    bool takePending(SettingsModel &imported);

    const QString archivePath;
    const bool developMode;
    SettingConfig *const settings;

    QMutex pendingMutex;
    bool hasPending = false;
    SettingsModel pendingModel;
};
