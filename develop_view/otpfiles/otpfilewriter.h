#pragma once

#include <QByteArray>
#include <QString>

namespace DevelopViews {
namespace OtpFiles {

// The text before the path of a file that cannot be opened: the text files'
// "Open file failed! Path: " and the VEXO export's own "Open file failed! path: ".
extern const char *const OpenFailedText;
extern const char *const VexoOpenFailedText;

// Writes data to path through a temporary file beside it, renamed into place
// only when everything was written, so a failure leaves no half file and an
// older file as it was (a FIFO or a device takes the data in place, a folder
// or a socket is refused: TargetFile). The file gets the permissions 0666:
// the tool runs as root and the engineer edits the file as an ordinary user. On failure *error
// holds the message to log (openFailedText, translated, when the file cannot
// be opened).
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error,
                         const char *openFailedText = OpenFailedText);

// Largest OTP word list or VEXO file read: a list of every word of the
// largest OTP is well below 1 MiB.
constexpr qint64 kMaxOtpFileBytes = 4 * 1024 * 1024;

// Reads a whole regular file of at most maxBytes, or returns false with
// *error set to the message to log (the open failure with the path, or the
// file's size when it is larger).
bool readWholeFile(const QString &path, qint64 maxBytes, QByteArray *data, QString *error);

}  // namespace OtpFiles
}  // namespace DevelopViews
