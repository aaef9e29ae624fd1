#pragma once

// Copies the key tool laid out by the build (tools/signing_tool: the openssl
// wrapper and its configuration) into a test's application folder, without
// certificates of earlier runs. Returns false when nothing could be copied.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace kvntest {

inline bool layOutSigningTool(const QString &appFolder)
{
    const QString from = QStringLiteral(KVN_APP_DIR "/tools/signing_tool");
    const QString to = appFolder + QStringLiteral("/tools/signing_tool");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    bool copied = false;
    while (it.hasNext()) {
        const QString source = it.next();
        if (source.contains(QLatin1String("/certs/")))
            continue;
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target))
            return false;
        copied = true;
    }
    return copied;
}

}  // namespace kvntest
