#include "workbookpart.h"

#include "xmltreeshape.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

namespace {

// The characters decoded and measured before the parser gets them: enough
// that the parser, which looks at a token it has not finished again with
// every piece, sees a long one only a few times.
constexpr int kPieceChars = 64 * 1024;

// The part's messages are the workbook reader's.
class WorkbookText
{
    Q_DECLARE_TR_FUNCTIONS(WorkbookReader)
};

}  // namespace

// The part's bytes as they are unpacked, no more than the bound: one byte
// past it ends the device, and so does a failed read, each noted.
class WorkbookPart::BoundedDevice : public QIODevice
{
public:
    BoundedDevice(QIODevice *source, qint64 limit) : source(source), limit(limit)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return ended; }

    bool tooLarge = false;
    bool failed = false;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (ended)
            return 0;
        // The size in the part's header is only a claim: one byte more than
        // the bound is asked for, to see whether there is one.
        const qint64 n = source->read(data, qMin(maxSize, limit - consumed + 1));
        if (n <= 0) {
            failed = n < 0;
            ended = true;
            return 0;
        }
        consumed += n;
        if (consumed > limit) {
            tooLarge = true;
            ended = true;
            return 0;
        }
        return n;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *source;
    const qint64 limit;
    qint64 consumed = 0;
    bool ended = false;
};

WorkbookPart::WorkbookPart(QFile *workbook, const QString &name, const Limits &limits)
    : workbook(workbook), name(name), limits(limits)
{
}

WorkbookPart::~WorkbookPart()
{
    closeStream();
}

bool WorkbookPart::openStream()
{
    closeStream();
    file = std::make_unique<QuaZipFile>(zip.get());
    if (!file->open(QIODevice::ReadOnly)) {
        error = WorkbookText::tr("The workbook part %1 cannot be read.").arg(name);
        return false;
    }
    device = std::make_unique<BoundedDevice>(file.get(), limits.bytes);
    return true;
}

void WorkbookPart::closeStream()
{
    decoder.reset();
    device.reset();
    if (file && file->isOpen())
        file->close();
    file.reset();
}

bool WorkbookPart::checkDevice()
{
    if (device->tooLarge)
        error = WorkbookText::tr("The workbook part %1 is too large to read.").arg(name);
    else if (device->failed)
        error = WorkbookText::tr("The workbook part %1 cannot be read.").arg(name);
    return error.isEmpty();
}

bool WorkbookPart::open(bool required)
{
    // Every part comes from the file the reader opened: the path is never
    // opened again, so nothing put in its place later (a FIFO would block
    // the open) is read.
    zip = std::make_unique<QuaZip>(workbook);
    zip->setAutoClose(false);
    if (!zip->open(QuaZip::mdUnzip)) {
        error = WorkbookText::tr("The file is not a workbook (no zip archive).");
        return false;
    }
    if (!zip->setCurrentFile(name)) {
        if (required)
            error = WorkbookText::tr("The workbook has no part %1.").arg(name);
        return false;
    }
    QuaZipFileInfo64 info;
    if (zip->getCurrentFileInfo(&info) && static_cast<qint64>(info.uncompressedSize) > limits.bytes) {
        error = WorkbookText::tr("The workbook part %1 is too large to read.").arg(name);
        return false;
    }
    // A few kilobytes of references to an entity would be gigabytes of text
    // once read, and a declared attribute's default is given to every
    // element: a part that declares anything is refused before it is parsed.
    // The prolog is read on its own, then the part again from its start.
    if (!openStream())
        return false;
    const XmlTreeShape::Shape prolog = XmlTreeShape::measureProlog(device.get());
    if (!checkDevice())
        return false;
    if (prolog.declarations > 0) {
        error = WorkbookText::tr("The workbook part %1 declares entities or attributes, which no workbook does; it "
                                 "is refused.")
                    .arg(name);
        return false;
    }
    if (prolog.depth == 0) {
        error = WorkbookText::tr("The workbook part %1 is damaged.").arg(name);
        return false;
    }
    if (!openStream())
        return false;
    decoder = std::make_unique<XmlTreeShape::Decoder>(device.get());
    meter = std::make_unique<XmlTextMeter>(limits.textChars, limits.markupChars);
    return true;
}

bool WorkbookPart::feedMore()
{
    if (ended || !decoder)
        return false;
    QString piece = held;
    held.clear();
    while (piece.size() < kPieceChars) {
        const QString more = decoder->next();
        if (more.isEmpty())
            break;
        piece += more;
    }
    if (!checkDevice()) {
        ended = true;
        return false;
    }
    if (piece.isEmpty()) {
        ended = true;
        return false;
    }
    // The parser takes its characters through UTF-8: the two halves of a
    // pair must reach it together.
    if (piece.size() > 1 && piece.at(piece.size() - 1).isHighSurrogate()) {
        held = piece.right(1);
        piece.chop(1);
    }
    const int taken = meter->feed(piece);
    if (taken < piece.size()) {
        excess = meter->excess();
        ended = true;
        const int bound = excess == XmlTextMeter::EExcess::Markup ? limits.markupChars : limits.textChars;
        if (excess == XmlTextMeter::EExcess::Text)
            error = WorkbookText::tr("The workbook part %1 holds a text longer than %2 characters (line %3); it is "
                                     "refused.");
        else if (excess == XmlTextMeter::EExcess::AttributeValue)
            error = WorkbookText::tr("The workbook part %1 holds an attribute value longer than %2 characters (line "
                                     "%3); it is refused.");
        else
            error = WorkbookText::tr("The workbook part %1 holds markup longer than %2 characters (line %3); it is "
                                     "refused.");
        error = error.arg(name).arg(bound).arg(meter->line());
        piece.truncate(taken);
    }
    // What comes before the refused piece still goes to the parser: the
    // elements that hold it are then known to the reader.
    if (!piece.isEmpty())
        stream.addData(piece);
    return !piece.isEmpty();
}

QXmlStreamReader::TokenType WorkbookPart::readNext()
{
    for (;;) {
        const QXmlStreamReader::TokenType token = stream.readNext();
        if (token != QXmlStreamReader::Invalid || stream.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return token;
        if (!feedMore())
            return QXmlStreamReader::Invalid;
    }
}

bool WorkbookPart::finish()
{
    if (refused())
        return false;
    if (!device)
        return true;
    char buffer[65536];
    while (device->read(buffer, sizeof buffer) > 0) {
    }
    if (!checkDevice())
        return false;
    file->close();
    if (file->getZipError() != UNZ_OK) {
        error = WorkbookText::tr("The workbook part %1 is damaged.").arg(name);
        return false;
    }
    return true;
}
