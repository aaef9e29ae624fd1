/*
 * Writes and reads whole files, makes repeatable image bytes and checks message order; a failed
 * write or check is recorded without stopping the test.
 */
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace kvntest {

QString writeFile(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.close();
    // Set last, so that a mode without write permission cannot hinder the writing.
    file.setPermissions(permissions);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void expectInOrder(const QStringList &shown, const QStringList &expected)
{
    int from = 0;
    for (const QString &message : expected) {
        // Each search starts after the last match: {a, b, a} against {a, a} matches at 0 and 2. A
        // missing message leaves from unchanged.
        const int at = shown.indexOf(message, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << message.toStdString() << "\nshown:\n"
                         << shown.join("\n").toStdString();
        if (at >= 0)
            from = at + 1;
    }
}

QByteArray imageBytes(int size, uint32_t seed)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps modulo 2^32; the top byte is taken because the low bits of
        // such a sequence repeat soon.
        seed = seed * 1103515245u + 12345u;
        image[i] = char(seed >> 24);
    }
    return image;
}

}  // namespace kvntest
