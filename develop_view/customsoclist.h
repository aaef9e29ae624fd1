#pragma once

// The custom SoC list of the setting file, changed only together with the
// file: every change is saved at once, and a change the file could not take
// is undone, so the list in memory never shows what the next start would not
// find (an added SoC missing, a removed one back).

#include "settingsmodel.h"

#include <QString>

class SettingConfig;

namespace DevelopViews {
namespace CustomSocList {

// Appends custom and saves the setting file. False when the file could not
// be written; the list is then as it was.
bool add(SettingConfig &settings, const CustomSocModelItem &custom);

enum class ERemoveResult {
    Removed,   // taken out and saved
    NotFound,  // no custom SoC has the key; nothing saved
    NotSaved,  // the file could not be written; the entry is back in its place
};

// Removes the first custom SoC whose key (DeviceDockLogic::socKey of its
// vendor and product ID) is key, and saves the setting file.
ERemoveResult remove(SettingConfig &settings, const QString &key);

}  // namespace CustomSocList
}  // namespace DevelopViews
