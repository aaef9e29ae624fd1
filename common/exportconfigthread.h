#pragma once

// Exports the configuration (the setting model and every image it names) as
// a configuration archive ".kvnarc": a 7z archive holding
// "settingconfig.kvnmfg" (locked or not, image paths relative) and "bin/".
//
// Owner's use (GUI thread):
//     if (exportThread) { exportThread->requestInterruption(); exportThread->wait(); }
//     exportThread.reset(new DevelopViews::ExportConfigThread(path, locked));
//     connect signalAddLogs, QThread::started / QThread::finished; start().
// The settings are copied when the worker is made, so the run never touches
// the shared SettingConfig. The destructor interrupts and waits.

#include "copyfilethread.h"
#include "settingsmodel.h"

class SettingConfig;

namespace DevelopViews {

class ExportConfigThread : public CopyFileThread
{
    Q_OBJECT
public:
    // settings: whose model is exported and whose file is saved again
    // (default: SettingConfig::instance()).
    ExportConfigThread(const QString &archivePath, bool locked, QObject *parent = nullptr,
                       SettingConfig *settings = nullptr);
    ~ExportConfigThread() override;

protected:
    void run() override;

private:
    bool exportTo(const QString &stagingFolder);

    const QString archivePath;
    const bool locked;
    const QString settingsFolder;     // application folder of the settings' owner
    const SettingsModel settingsCopy;
};

}  // namespace DevelopViews
