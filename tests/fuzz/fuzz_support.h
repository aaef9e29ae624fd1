#pragma once

// Shared by the Qt readers' fuzz targets: a silent message handler (the
// readers log every refusal; printing millions of lines would be all the
// fuzzer did) and a private folder for the readers that take a path.

#include <QByteArray>
#include <QString>

namespace fuzzsupport {

// Installs the silent handler once; call at the start of every input.
void quietLogs();

// A file in a private folder made once per process (removed at exit).
QString scratchPath(const QString &name);

// Writes bytes to path, replacing it; false on failure.
bool writeScratch(const QString &path, const QByteArray &bytes);

}  // namespace fuzzsupport
