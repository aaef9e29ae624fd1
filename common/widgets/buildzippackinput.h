#pragma once

// What the package dialog decides from its fields, apart from the widgets.

#include "buildzippackageinfo.h"

#include <QString>

namespace BuildZipPackInput {

// Name and folder offered for the last package path: the file name up to its
// first "." and the absolute folder.
void prefill(const QString &productionPackagePath, QString &name, QString &folder);

// The checks of OK in order; an empty result means info is filled and the
// dialog may close, otherwise the (translated) warning to show.
QString check(const QString &name, const QString &folder, const QString &password, const QString &confirm,
              BuildZipPackageInfo &info);

}  // namespace BuildZipPackInput
