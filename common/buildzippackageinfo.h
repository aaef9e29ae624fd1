#pragma once

#include <QString>

// What the package dialog hands the package builder.
struct BuildZipPackageInfo {
    QString packagePath;  // chosen folder + "/" + name + ".zip"
    QString password;     // 1 to 16 ASCII characters; empty: no password
};
