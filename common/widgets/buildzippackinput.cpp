/*
 * Holds the rules behind the package dialog: prefill() splits a stored path into the two fields,
 * and check() joins them again and validates the result.
 */
#include "buildzippackinput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace BuildZipPackInput {

void prefill(const QString &productionPackagePath, QString &name, QString &folder)
{
    // name and folder keep the caller's values when nothing is stored. Otherwise "/out/app.v2.zip"
    // gives "app" and "/out".
    if (productionPackagePath.isEmpty())
        return;
    const QFileInfo info(productionPackagePath);
    name = info.baseName();
    folder = info.absolutePath();
}

QString check(const QString &name, const QString &folder, const QString &password, const QString &confirm,
              BuildZipPackageInfo &info)
{
    info = BuildZipPackageInfo();
    if (name.isEmpty())
        return QCoreApplication::translate("BuildZipPackDlg", "Package name can not be empty!");
    // The package goes into the folder: a file of that name is no place.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QCoreApplication::translate("BuildZipPackDlg", "Package path is not exist!");
    const QString packagePath = QDir::toNativeSeparators(folder) + QLatin1Char('/') + name + QStringLiteral(".zip");
    const QFileInfo target(packagePath);
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to find the
    // name taken in that case too.
    if (target.exists() || target.isSymLink())
        return QCoreApplication::translate("BuildZipPackDlg", "Package name in the package path is exist!");
    if (!password.isEmpty() && password != confirm)
        return QCoreApplication::translate("BuildZipPackDlg", "Password is not matched with ensure password!");
    // Reached only when every test passed, so a warning always goes with an empty info.
    info.packagePath = packagePath;
    info.password = password;
    return QString();
}

}  // namespace BuildZipPackInput
