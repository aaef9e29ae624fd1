#include "otpfilewriter.h"

#include "inputfile.h"
#include "otpfiletypes.h"

#include <QSaveFile>

namespace DevelopViews {
namespace OtpFiles {

namespace {

constexpr QFileDevice::Permissions kReadWriteForAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                      | QFileDevice::ReadOther | QFileDevice::WriteOther;

}  // namespace

const char *const OpenFailedText = QT_TRANSLATE_NOOP("DevelopViews::OTPTab", "Open file failed! Path: ");
const char *const VexoOpenFailedText = QT_TRANSLATE_NOOP("DevelopViews::OTPTab", "Open file failed! path: ");

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error, const char *openFailedText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = OtpText::tr(openFailedText) + path;
        return false;
    }
    file.setPermissions(kReadWriteForAll);
    if (file.write(data) != data.size() || !file.commit()) {
        file.cancelWriting();
        *error = OtpText::tr("Write file failed! Path: ") + path;
        return false;
    }
    QFile::setPermissions(path, kReadWriteForAll);
    return true;
}

bool readWholeFile(const QString &path, qint64 maxBytes, QByteArray *data, QString *error)
{
    qint64 size = -1;
    switch (InputFile::readBounded(path, maxBytes, data, &size)) {
    case InputFile::EReadStatus::Ok:
        return true;
    case InputFile::EReadStatus::TooLarge:
        *error = InputFile::tooLargeText(path, size, maxBytes);
        return false;
    default:
        *error = OtpText::tr(OpenFailedText) + path;
        return false;
    }
}

}  // namespace OtpFiles
}  // namespace DevelopViews
