#pragma once

// One XML part of a workbook, parsed as it is unpacked. Nothing of it is held
// whole: its bytes are decoded a piece at a time, measured by an
// XmlTextMeter and only then handed to QXmlStreamReader, which so never
// receives a text, an attribute value or a piece of markup longer than its
// bound; the first character past a bound ends the part with a refusal that
// names its line. Before that, the part's prolog is measured by the tree
// parser's reader (XmlTreeShape::measureProlog), and a part that declares
// anything is refused before the stream reader sees a character of it.

#include "xmltextmeter.h"

#include <QString>
#include <QXmlStreamReader>

#include <memory>

class QFile;
class QuaZip;
class QuaZipFile;

namespace XmlTreeShape {
class Decoder;
}

class WorkbookPart
{
public:
    // The bounds of one part: its uncompressed bytes, each text and attribute
    // value (characters) and each piece of markup (characters as written).
    struct Limits
    {
        qint64 bytes;
        int textChars;
        int markupChars;
    };

    // workbook is the open workbook file; every part is read from it.
    WorkbookPart(QFile *workbook, const QString &name, const Limits &limits);
    ~WorkbookPart();
    WorkbookPart(const WorkbookPart &) = delete;
    WorkbookPart &operator=(const WorkbookPart &) = delete;

    // Finds the part and checks its prolog. False with errorString() when the
    // file is no zip, or the part is too large, cannot be read, is damaged or
    // declares entities or attributes; false with an empty errorString()
    // when it is missing and not required.
    bool open(bool required);

    // The next token, more of the part decoded and measured as the parser
    // needs it. Invalid at the end of what it may read: then either
    // refused() (a bound was passed or the part cannot be read) or xml()
    // holds the parser's error.
    QXmlStreamReader::TokenType readNext();
    QXmlStreamReader &xml() { return stream; }

    // Reads the rest of the part once the parser has reached the document's
    // end, so its checksum is checked; false with errorString() when it does
    // not match or the part is larger than its bound.
    bool finish();

    bool refused() const { return !error.isEmpty(); }
    // A text run longer than the bound was met (errorString() names its line).
    bool textTooLong() const { return excess == XmlTextMeter::EExcess::Text; }
    QString errorString() const { return error; }

private:
    class BoundedDevice;

    bool openStream();
    void closeStream();
    bool feedMore();
    bool checkDevice();

    QFile *workbook;
    const QString name;
    const Limits limits;
    std::unique_ptr<QuaZip> zip;
    std::unique_ptr<QuaZipFile> file;
    std::unique_ptr<BoundedDevice> device;
    std::unique_ptr<XmlTreeShape::Decoder> decoder;
    std::unique_ptr<XmlTextMeter> meter;
    QXmlStreamReader stream;
    QString held;  // a first half of a surrogate pair, kept for its second
    bool ended = false;
    XmlTextMeter::EExcess excess = XmlTextMeter::EExcess::None;
    QString error;
};
