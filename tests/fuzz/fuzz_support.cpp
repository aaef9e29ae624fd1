/*
 * Keeps the fuzz targets quiet and gives those that read from disk a file to work on: they ask for
 * a path in one temporary folder and overwrite it with each input.
 */
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace fuzzsupport {

namespace {

void ignoreMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

}  // namespace

void quietLogs()
{
    // A static's initializer runs once, so later inputs skip the install.
    static const bool installed = (qInstallMessageHandler(ignoreMessage), true);
    (void)installed;
}

QString scratchPath(const QString &name)
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kvn-reader-fuzz-XXXXXX"));
    return folder.filePath(name);
}

bool writeScratch(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace fuzzsupport
