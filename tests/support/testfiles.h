#pragma once

// Small helpers several test suites share: files written for a test, and
// messages expected in order among what a program showed.
#include "qtprinters.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace kvntest {

// Writes bytes to path, making its folder as needed; a file that cannot be
// written fails the test. Returns path.
QString writeFile(const QString &path, const QByteArray &bytes,
                  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner);

// The whole file, or an empty array when it cannot be read.
QByteArray readFile(const QString &path);

// size bytes of a fixed pseudo-random pattern (a linear congruential
// sequence from seed): an image whose every byte tells where it belongs.
QByteArray imageBytes(int size, uint32_t seed);

// Expects each of the expected messages among shown, in this order (others
// may come between them).
void expectInOrder(const QStringList &shown, const QStringList &expected);

}  // namespace kvntest
