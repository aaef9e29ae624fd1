#pragma once

#include <QByteArray>
#include <QString>

namespace DevelopViews {
namespace OtpFiles {

// Writes data to path through a temporary file beside it, renamed into place
// only when everything was written, so a failure leaves no half file and an
// older file as it was. The file gets the permissions 0666: the tool runs as
// root and the engineer edits the file as an ordinary user. On failure *error
// holds the message to log.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error);

// Reads a whole file, or returns false with *error set to the message to log.
bool readWholeFile(const QString &path, QByteArray *data, QString *error);

}  // namespace OtpFiles
}  // namespace DevelopViews
