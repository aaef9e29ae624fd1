/*
 * Creates the single AppInfo object on the first instance() call.
 */
#include "appinfo.h"

namespace ImageEditor {

AppInfo *AppInfo::instance()
{
    static AppInfo info;
    return &info;
}

}  // namespace ImageEditor
