/*
 * Builds hostile input for the tests by repeating short tokens, so nesting a hundred thousand
 * levels deep needs no recursion here. Workbooks pass through one path: fuseWorkbookParts lists
 * the parts, a test may replace some, and writeWorkbook zips them in list order. Fifo runs a guard
 * thread from construction to destruction, sharing two atomic flags with it.
 */
#include "hostile_support.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostiletest {

QByteArray deepXml(const QByteArray &root, int levels)
{
    return "<" + root + ">" + QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels) + "</" + root
           + ">";
}

QByteArray deepJsonArray(int levels)
{
    return QByteArray("[").repeated(levels) + QByteArray("]").repeated(levels);
}

QByteArray deepJsonObject(int levels)
{
    // The innermost {} adds one object to the count: levels = 2 gives {"a":{"a":{}}}, three
    // objects.
    return QByteArray("{\"a\":").repeated(levels) + "{}" + QByteArray("}").repeated(levels);
}

bool writeWorkbook(const QString &path, const QList<QPair<QString, QByteArray>> &parts)
{
    QFile::remove(path);
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &part : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.first)))
            return false;
        const bool written = file.write(part.second) == part.second.size();
        // Closing finishes the entry, so its zip error is read only afterwards.
        file.close();
        if (!written || file.getZipError() != ZIP_OK)
            return false;
    }
    // The zip's central directory is written here, so a failure can still show after every part
    // succeeded.
    zip.close();
    return zip.getZipError() == ZIP_OK;
}

QList<QPair<QString, QByteArray>> fuseWorkbookParts(const QByteArray &sheetXml, const QByteArray &stringsXml)
{
    QList<QPair<QString, QByteArray>> parts{
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"r\"><sheets><sheet name=\"KVN7A00XX\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheetXml}};
    // Tests null, not empty: an empty but non-null array still adds an empty shared strings part.
    if (!stringsXml.isNull())
        parts.append({"xl/sharedStrings.xml", stringsXml});
    return parts;
}

bool writeFuseWorkbook(const QString &path, const QByteArray &sheetXml, const QByteArray &stringsXml)
{
    return writeWorkbook(path, fuseWorkbookParts(sheetXml, stringsXml));
}

QStringList texts(const DevelopViews::OtpLogLines &lines)
{
    QStringList out;
    for (const DevelopViews::OtpLogLine &line : lines)
        out << line.text;
    return out;
}

Fifo::Fifo(const QString &fifoPath) : path(fifoPath)
{
    // mkfifo fails if the path exists; then no guard starts and the destructor leaves that file
    // alone.
    valid = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (!valid)
        return;
    guard = std::thread([this]() {
        while (!stop) {
            // Succeeds only while a reader has the FIFO open (or waits in
            // open()); closing at once gives that reader an empty file.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

Fifo::~Fifo()
{
    // Must precede the join, since the guard loops until it sees the flag, at most about one 20 ms
    // sleep later.
    stop = true;
    if (guard.joinable())
        guard.join();
    if (valid)
        QFile::remove(path);
}

}  // namespace hostiletest
