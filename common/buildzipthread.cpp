/*
 * Builds the production package: program, settings, libraries and the archiver are copied into a
 * staging folder, which is then packed into the zip file. The constructor takes its own copy of
 * the settings, and the worker thread uses that copy instead of the shared instance. run() calls
 * stage() and packs only when it succeeded; the staging folder is removed in either case. stage()
 * gives up at the first copy that fails or when it sees an interruption.
 */
#include "buildzipthread.h"

#include "settingconfig.h"

#include <QDir>
#include <QFileInfo>

namespace DevelopViews {

namespace {

SettingConfig *orInstance(SettingConfig *settings)
{
    return settings != nullptr ? settings : SettingConfig::instance();
}

}  // namespace

// Folder and model are read here, in the thread that makes the worker, and the settings pointer is
// not kept. Changes made to the settings afterwards do not reach the package.
BuildZipThread::BuildZipThread(const BuildZipPackageInfo &packageInfo, QObject *parent, SettingConfig *settings)
    : CopyFileThread(parent),
      info(packageInfo),
      settingsFolder(orInstance(settings)->applicationFolder),
      settingsCopy(orInstance(settings)->model)
{
}

BuildZipThread::~BuildZipThread()
{
    // Must happen in this destructor: run() uses info and settingsCopy, which are gone by the time
    // the base destructors run.
    stopAndWait();
}

void BuildZipThread::run()
{
    emit signalAddLogs(tr("Start creating zip package..."), LogDebug);
    const QString stagingFolder = createStagingFolder(info.packagePath);
    bool ok = false;
    if (stagingFolder.isEmpty()) {
        emit signalAddLogs(tr("Create temp folder failed"), LogError);
    } else if (stage(stagingFolder)) {
        emit signalAddLogs(tr("Start compress package, please don't close the tool!"), LogDebug);
        ok = packStagingFolder(stagingFolder, info.packagePath, info.password);
    }
    // Also reached after a failure or interruption; an empty name is ignored there. The result
    // line follows, so it comes after the clean-up.
    removeStagingFolder(stagingFolder);
    if (ok)
        emit signalAddLogs(tr("Creating zip package finished, result: ") + tr("success!"), LogInfo);
    else
        emit signalAddLogs(tr("Creating zip package finished, result: ") + tr("failed"), LogError);
}

// targetName may differ from the name in relative, which is how a program gets another name in the
// package.
bool BuildZipThread::copyRequiredFile(const QString &relative, const QString &stagingFolder,
                                      const QString &targetName)
{
    const QString source = applicationFolder + QLatin1Char('/') + relative;
    if (!QFileInfo::exists(source)) {
        emit signalAddLogs(source + tr(" is not exist!"), LogError);
        return false;
    }
    if (!copyFile(source, stagingFolder + QLatin1Char('/') + targetName, true)) {
        emit signalAddLogs(tr("Copy file failed! Path: ") + source, LogError);
        return false;
    }
    return true;
}

bool BuildZipThread::stage(const QString &stagingFolder)
{
    // The production build of the graphical tool runs in the package under
    // the develop program's name.
    if (!copyRequiredFile(QStringLiteral("tools/kvn_production_tool"), stagingFolder,
                          QStringLiteral("kvn_manufacturing_gui"))
        || !copyRequiredFile(QStringLiteral("dummy_cfg.bin"), stagingFolder, QStringLiteral("dummy_cfg.bin")))
        return false;

    // A separate copy, so that whatever copyBinFile changes in the command lists stays out of
    // settingsCopy, which is saved further down.
    SettingsModel packaged = settingsCopy;
    if (!copyBinFile(packaged.openCommands, stagingFolder) || !copyBinFile(packaged.closeCommands, stagingFolder))
        return false;

    emit signalAddLogs(tr("Copy settingconfig.kvnmfg"), LogDebug);
    // Scratch instances: the shared SettingConfig belongs to the GUI thread.
    SettingConfig writer(settingsFolder);
    writer.model = packaged;
    if (!writer.saveAs(stagingFolder + QLatin1Char('/') + SettingConfig::xml_name, true))
        return false;
    SettingConfig own(settingsFolder);
    own.model = settingsCopy;
    own.save();

    const QString app = applicationFolder + QLatin1Char('/');
    const QString staged = stagingFolder + QLatin1Char('/');
    // All three folders are required, as copyDir fails when its source is missing. Hidden entries
    // are left out by its default.
    for (const QString &folder : {QStringLiteral("bl_fw"), QStringLiteral("lib"), QStringLiteral("plugins")}) {
        if (!copyDir(app + folder, staged + folder, true))
            return false;
    }
    // Needs its own step, because the suffix "conf" is not among those the loop at the end takes.
    if (!copyFile(app + QStringLiteral("qt.conf"), staged + QStringLiteral("qt.conf"), true)) {
        emit signalAddLogs(tr("Copy file failed! Path: ") + app + QStringLiteral("qt.conf"), LogError);
        return false;
    }
    // Keeps the same relative place, so that archiverPath finds 7-Zip below the unpacked package
    // as well.
    if (!copyDir(app + QStringLiteral("tools/zip"), staged + QStringLiteral("tools/zip"), true))
        return false;

    // Takes only files directly in the application folder. This loop does not go through copyDir,
    // so it has to check for interruption itself.
    const QFileInfoList files = QDir(applicationFolder).entryInfoList(QDir::Files, QDir::NoSort);
    for (const QFileInfo &file : files) {
        if (isInterruptionRequested()) {
            emit signalAddLogs(tr("Execute interrupt!"), LogWarning);
            return false;
        }
        // The suffix is what follows the last dot and is compared with case: "a.b.txt" is taken,
        // "A.TXT" is not.
        const QString suffix = file.suffix();
        if (suffix != QLatin1String("dll") && suffix != QLatin1String("txt") && suffix != QLatin1String("ini"))
            continue;
        if (!copyFile(file.absoluteFilePath(), staged + file.fileName(), true)) {
            emit signalAddLogs(tr("Copy file failed! Path: ") + file.absoluteFilePath(), LogError);
            return false;
        }
    }
    return true;
}

}  // namespace DevelopViews
