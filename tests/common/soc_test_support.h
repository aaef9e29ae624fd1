#pragma once

// Helpers for the SoC database and setting file tests: collecting the log
// lines a piece of code writes, and small file utilities.

#include "messagecapture.h"

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace soctest {

// Collects every Qt message written while it lives (one instance at a time).
using LogCapture = kvntest::MessageCapture;

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

}  // namespace soctest
