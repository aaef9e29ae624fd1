#pragma once

#include <QMetaType>

// Outcome of loading an imported setting file in develop mode; the numbers
// are those SettingConfig::reloadInDevelopMode returns. Travels through the
// queued signal ImportConfigThread::signalReloadConfig (registered by
// ImportConfigThread's constructor).
enum ReloadConfigErrorType : int {
    ReloadFileBroken = 0,     // the setting file cannot be read
    ReloadConfigLocked = 1,   // a locked configuration, refused in develop mode
    ReloadSocChanged = 2,     // loaded; it selects another SoC series
    ReloadSameSoc = 3,        // loaded with the same SoC series
    ReloadSaveFailed = 4,     // the setting file cannot be written; nothing was taken
};

Q_DECLARE_METATYPE(ReloadConfigErrorType)
