/*
 * Exports a snapshot of the settings in one pass on the worker thread. The constructor takes the
 * snapshot, and run() makes a staging folder, has exportTo() fill and pack it, then removes it
 * whether or not that worked. Any failed step skips the ones after it and ends in the "failed" log
 * line.
 */
#include "exportconfigthread.h"

#include "settingconfig.h"

namespace DevelopViews {

namespace {

SettingConfig *orInstance(SettingConfig *settings)
{
    return settings != nullptr ? settings : SettingConfig::instance();
}

}  // namespace

ExportConfigThread::ExportConfigThread(const QString &path, bool lock, QObject *parent, SettingConfig *settings)
    : CopyFileThread(parent),
      archivePath(path),
      locked(lock),
      settingsFolder(orInstance(settings)->applicationFolder),
      settingsCopy(orInstance(settings)->model)
{
}

ExportConfigThread::~ExportConfigThread()
{
    // Must happen here, not only in a base destructor: run() reads this class's members, which are
    // gone by then.
    stopAndWait();
}

void ExportConfigThread::run()
{
    emit signalAddLogs(tr("Start export configuration..."), LogDebug);
    const QString stagingFolder = createStagingFolder(archivePath);
    bool ok = false;
    if (stagingFolder.isEmpty())
        emit signalAddLogs(tr("Create temp folder failed"), LogError);
    else
        ok = exportTo(stagingFolder);
    removeStagingFolder(stagingFolder);
    if (ok)
        emit signalAddLogs(tr("Exporting configuration finished, result: ") + tr("success!"), LogInfo);
    else
        emit signalAddLogs(tr("Exporting configuration finished, result: ") + tr("failed"), LogError);
}

bool ExportConfigThread::exportTo(const QString &stagingFolder)
{
    // Only this copy gets relative paths, e.g. "/a/x.bin" becomes "bin/x.bin"; settingsCopy keeps
    // the original ones for the save below.
    SettingsModel archived = settingsCopy;
    if (!archived.imgProg.imagePath.isEmpty()) {
        QString relative;
        if (!copyBinFile(archived.imgProg.imagePath, stagingFolder, relative))
            return false;
        archived.imgProg.imagePath = relative;
    }
    // Both lists and the image above share one set of gathered names, so a source used twice is
    // copied once.
    if (!copyBinFile(archived.openCommands, stagingFolder) || !copyBinFile(archived.closeCommands, stagingFolder))
        return false;

    emit signalAddLogs(tr("Copy settingconfig.kvnmfg"), LogDebug);
    // Scratch instances: the shared SettingConfig belongs to the GUI thread.
    SettingConfig writer(settingsFolder);
    writer.model = archived;
    if (!writer.saveAs(stagingFolder + QLatin1Char('/') + SettingConfig::xml_name, locked))
        return false;
    // Saved with the original paths and before packing, so a failed pack does not undo it.
    SettingConfig own(settingsFolder);
    own.model = settingsCopy;
    own.save();

    return packStagingFolder(stagingFolder, archivePath, QString());
}

}  // namespace DevelopViews
