/*
 * Moves whole files between memory and disk for the OTP codecs and turns a failure into one
 * translated message in *error. Writing goes through TargetFile in a fixed order: open,
 * permissions, data, commit. Reading is bounded by the caller's limit.
 */
#include "otpfilewriter.h"

#include "inputfile.h"
#include "otpfiletypes.h"
#include "targetfile.h"

#include <QFile>

namespace DevelopViews {
namespace OtpFiles {

namespace {

constexpr QFileDevice::Permissions kReadWriteForAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                      | QFileDevice::ReadOther | QFileDevice::WriteOther;

}  // namespace

// The macro only marks the text for translation; tr() looks it up when the message is made, so the
// language in use at that moment applies.
const char *const OpenFailedText = QT_TRANSLATE_NOOP("DevelopViews::OTPTab", "Open file failed! Path: ");
const char *const VexoOpenFailedText = QT_TRANSLATE_NOOP("DevelopViews::OTPTab", "Open file failed! path: ");

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error, const char *openFailedText)
{
    TargetFile file(path);
    if (!file.open()) {
        *error = OtpText::tr(openFailedText) + path;
        return false;
    }
    file.setPermissions(kReadWriteForAll);
    // commit() runs only after a complete write; otherwise the function returns with the target
    // uncommitted.
    if (!file.write(data) || !file.commit()) {
        *error = OtpText::tr("Write file failed! Path: ") + path;
        return false;
    }
    // A FIFO or a device written in place keeps its own permissions.
    if (!file.isInPlace())
        QFile::setPermissions(path, kReadWriteForAll);
    return true;
}

bool readWholeFile(const QString &path, qint64 maxBytes, QByteArray *data, QString *error)
{
    // Stays -1 unless readBounded reports a size; it is used only in the too-large message.
    qint64 size = -1;
    switch (InputFile::readBounded(path, maxBytes, data, &size)) {
    case InputFile::EReadStatus::Ok:
        return true;
    case InputFile::EReadStatus::TooLarge:
        *error = InputFile::tooLargeText(path, size, maxBytes);
        return false;
    // Every status other than Ok and TooLarge ends up with the open-failure text.
    default:
        *error = OtpText::tr(OpenFailedText) + path;
        return false;
    }
}

}  // namespace OtpFiles
}  // namespace DevelopViews
