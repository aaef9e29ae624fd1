#pragma once

// The editor's state as the start-up leaves it for an image of executable
// firmware, for the tests of the firmware pages.

#include "appinfo.h"
#include "editorcommoninfo.h"

#include <QString>

namespace kvntest {

inline void startFirmwareEditor(const QString &soc, ImageEditor::EImageType type)
{
    ImageEditor::CommonInfo::instance()->init();
    ImageEditor::CommonInfo::instance()->setCurrentSocName(soc);
    ImageEditor::AppInfo::instance()->setBootParams(ImageEditor::BootParameters());
    ImageEditor::AppInfo::instance()->setImageType(type);
    ImageEditor::AppInfo::instance()->setFirmwareType(ImageEditor::ExecutableFirmware);
}

}  // namespace kvntest
