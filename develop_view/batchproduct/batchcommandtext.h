#pragma once

// What the batch tab shows of a command and of an image folder, apart from
// any widget.

#include "devicetypes.h"

#include <QFileInfoList>
#include <QString>

namespace DevelopViews {

// The command type's name ("Unknown Command" for a type without one); a
// write-memory command with "verifyChecksum" "1" adds " & verify-checksum"
// while the connected device supports it.
QString batchRowName(const DownloadCommand &cmd, bool supportVerify);

// "key: value; " for every parameter in key order. Write-memory leaves
// "verifyChecksum" out and brackets its word list.
QString batchRowDescription(const DownloadCommand &cmd);
// One parameter's part of the description.
QString filterDescription(int type, const QString &key, const QString &value);

// The files an image folder offers: regular, not hidden, directly inside,
// by name ignoring case, with the suffix "bin" exactly (so "a.BIN" is not
// offered and "c.x.bin" is).
QFileInfoList batchImageFiles(const QString &folder);

}  // namespace DevelopViews
