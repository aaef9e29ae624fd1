#include "otpfilewriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

namespace DevelopViews {
namespace OtpFiles {

namespace {

constexpr QFileDevice::Permissions kReadWriteForAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                      | QFileDevice::ReadOther | QFileDevice::WriteOther;

QString tr(const char *text)
{
    return QCoreApplication::translate("DevelopViews::OTPTab", text);
}

}  // namespace

const char *const OpenFailedText = QT_TRANSLATE_NOOP("DevelopViews::OTPTab", "Open file failed! Path: ");
const char *const VexoOpenFailedText = QT_TRANSLATE_NOOP("DevelopViews::OTPTab", "Open file failed! path: ");

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error, const char *openFailedText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = tr(openFailedText) + path;
        return false;
    }
    file.setPermissions(kReadWriteForAll);
    if (file.write(data) != data.size() || !file.commit()) {
        file.cancelWriting();
        *error = tr("Write file failed! Path: ") + path;
        return false;
    }
    QFile::setPermissions(path, kReadWriteForAll);
    return true;
}

bool readWholeFile(const QString &path, QByteArray *data, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr(OpenFailedText) + path;
        return false;
    }
    *data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = tr(OpenFailedText) + path;
        return false;
    }
    return true;
}

}  // namespace OtpFiles
}  // namespace DevelopViews
