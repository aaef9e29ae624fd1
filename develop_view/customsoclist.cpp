/*
 * Changes the custom SoC list in memory first, then saves, and reverses the change when save()
 * returns false.
 */
#include "customsoclist.h"

#include "devicedocklogic.h"
#include "settingconfig.h"

namespace DevelopViews {
namespace CustomSocList {

bool add(SettingConfig &settings, const CustomSocModelItem &custom)
{
    settings.model.customSocs.append(custom);
    if (settings.save())
        return true;
    settings.model.customSocs.removeLast();
    return false;
}

ERemoveResult remove(SettingConfig &settings, const QString &key)
{
    QList<CustomSocModelItem> &list = settings.model.customSocs;
    for (int i = 0; i < list.size(); ++i) {
        // Entries are compared by key and not by name; with two of equal key, the first goes.
        if (DeviceDockLogic::socKey(list.at(i).vid, list.at(i).pid) != key)
            continue;
        // Both outcomes return from here, so the loop never continues over the shortened list.
        const CustomSocModelItem removed = list.takeAt(i);
        if (settings.save())
            return ERemoveResult::Removed;
        list.insert(i, removed);
        return ERemoveResult::NotSaved;
    }
    return ERemoveResult::NotFound;
}

}  // namespace CustomSocList
}  // namespace DevelopViews
