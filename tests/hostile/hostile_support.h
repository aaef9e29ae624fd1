#pragma once

// What the hostile-file tables share: documents nested very deep, a FIFO
// that nobody writes (with a guard that lets a reader that opens it anyway
// go on, so such a reader fails the test instead of hanging it), and the
// texts of an import's log lines.

#include "otpfiletypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

namespace hostiletest {

constexpr int kDeepLevels = 100000;

// "<a><a>...</a></a>" levels deep inside <root>.
QByteArray deepXml(const QByteArray &root, int levels = kDeepLevels);
// "[[...]]" levels deep.
QByteArray deepJsonArray(int levels = kDeepLevels);
// {"a":{"a":...{}}} levels deep.
QByteArray deepJsonObject(int levels = kDeepLevels);

// Zips parts (name, bytes) into a workbook at path.
bool writeWorkbook(const QString &path, const QList<QPair<QString, QByteArray>> &parts);
// The parts of a fuse-list workbook whose sheet part is sheetXml (and, when
// given, whose shared strings part is stringsXml), and that workbook zipped.
QList<QPair<QString, QByteArray>> fuseWorkbookParts(const QByteArray &sheetXml,
                                                    const QByteArray &stringsXml = QByteArray());
bool writeFuseWorkbook(const QString &path, const QByteArray &sheetXml, const QByteArray &stringsXml = QByteArray());

QStringList texts(const DevelopViews::OtpLogLines &lines);

// Makes a FIFO at path while it lives. A reader that opens it anyway would
// block for ever; a guard thread opens the writing end and closes it again
// whenever a reader waits, so that reader sees an empty file and goes on.
class Fifo
{
public:
    explicit Fifo(const QString &path);
    ~Fifo();
    Fifo(const Fifo &) = delete;
    Fifo &operator=(const Fifo &) = delete;
    bool isValid() const { return valid; }
    // True when a reader opened the FIFO (and the guard had to free it).
    bool wasOpened() const { return opened; }

private:
    QString path;
    bool valid = false;
    std::atomic<bool> stop{false};
    std::atomic<bool> opened{false};
    std::thread guard;
};

}  // namespace hostiletest
