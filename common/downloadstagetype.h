#pragma once

#include <QMetaType>

// The two production command lists of a device: stage Open runs while the
// device's life cycle still allows it, stage Close afterwards. The numbers are
// used by the setting file's list operations and by the stage download tasks.
enum EDownloadStageType : int {
    DownloadStageNone = 0,
    DownloadStageOpen = 1,
    DownloadStageClose = 2,
};

// Carried by the signals that name the stage a command went into.
Q_DECLARE_METATYPE(EDownloadStageType)
