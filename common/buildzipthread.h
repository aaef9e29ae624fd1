#pragma once

// Builds a production package: a ".zip" (optionally with a password) holding
// the production build of the graphical tool as "kvn_manufacturing_gui",
// "dummy_cfg.bin", the images of both production command lists in "bin/", a
// locked setting file pointing into "bin/", "bl_fw/", "lib/", "plugins/",
// "qt.conf", "tools/zip/" and the application folder's own .dll/.txt/.ini
// files.
//
// Owner's use (GUI thread):
//     if (zipThread) { zipThread->requestInterruption(); zipThread->wait(); }
//     zipThread.reset(new DevelopViews::BuildZipThread(info, this));
//     connect signalAddLogs, QThread::started / QThread::finished; start().
// The settings are copied when the worker is made. The destructor interrupts
// and waits.

#include "buildzippackageinfo.h"
#include "copyfilethread.h"
#include "settingsmodel.h"

class SettingConfig;

namespace DevelopViews {

class BuildZipThread : public CopyFileThread
{
    Q_OBJECT
public:
    // settings: whose command lists go into the package and whose file is
    // saved again (default: SettingConfig::instance()).
    BuildZipThread(const BuildZipPackageInfo &info, QObject *parent = nullptr, SettingConfig *settings = nullptr);
    ~BuildZipThread() override;

protected:
    void run() override;

private:
    bool stage(const QString &stagingFolder);
    bool copyRequiredFile(const QString &relative, const QString &stagingFolder, const QString &targetName);

    const BuildZipPackageInfo info;
    const QString settingsFolder;
    const SettingsModel settingsCopy;
};

}  // namespace DevelopViews
