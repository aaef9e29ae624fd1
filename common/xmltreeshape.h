#pragma once

// What the tree parser (QDomDocument) would meet in a document, found without
// building the tree. The tree parser recurses once per level, so a document
// nested tens of thousands deep overflows the stack before any check on the
// tree could run; and it takes time growing with the square of the
// declarations of a document type and of the attributes of one element, so
// a few megabytes of either keep it busy for minutes. This count is made
// first and stops as soon as a bound is passed.
//
// It also stops at the first entity the document type declares. A reference
// to a declared entity is the one thing in XML that produces more text than
// it takes: Qt's parsers bound one expansion (4,096 characters) but not how
// often an entity is used, and gather an element's text or an attribute's
// value, references expanded, into one string, so a few megabytes of
// references become gigabytes before any check on that text could run. The
// programs never declare an entity in what they write, and no format they
// read from others needs one, so every XML they read from outside is refused
// at the declaration, before the first reference is expanded. Predefined
// entities and character references, which the writers produce, produce no
// more than they take and read as before.

#include <QString>

class QIODevice;
class QXmlInputSource;

namespace XmlTreeShape {

struct Limits {
    int depth;         // levels of elements
    int declarations;  // entity, attribute-list and notation declarations
    int attributes;    // attributes of one element
    int entities;      // entity declarations (general and parameter)
};

// Each up to its limit + 1: a larger count stops the pass there.
struct Shape {
    int depth = 0;         // the deepest nesting of elements
    int declarations = 0;  // declarations of the document type
    int attributes = 0;    // the most attributes of one element
    int entities = 0;      // entity declarations of the document type

    bool within(const Limits &limits) const
    {
        return depth <= limits.depth && declarations <= limits.declarations && attributes <= limits.attributes
               && entities <= limits.entities;
    }
};

// The shape of what QDomDocument::setContent(text) meets. It is counted by
// the parser the tree is built from, set up the same way, so it sees what
// the tree parser sees: also past a point a stricter reader would call an
// error (an XML 1.1 declaration, an undeclared namespace prefix or entity, a
// control character, a repeated attribute), and the elements an entity
// brings in. Where that parser stops at an error, so does the count.
Shape measure(const QString &text, const Limits &limits);

// For a reader other than the tree parser (QXmlStreamReader): a document
// decoded as the tree parser's reader decodes it (a byte order mark or the
// encoding declaration, UTF-8 otherwise), read from device piece by piece as
// the reader needs it, so that a document is never held whole. That reader
// parses these characters, not the bytes, so the checks below see the very
// characters it reads.
class Decoder
{
public:
    explicit Decoder(QIODevice *device);
    ~Decoder();
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    // The next characters; empty once the device has nothing more.
    QString next();

private:
    QIODevice *device;
    QXmlInputSource *source;
};

// The prolog of the document on device measured, up to its first element,
// where it stops, or to the first declaration of its document type, where it
// stops too: for a reader that applies what a document type declares
// (QXmlStreamReader gives every element the default of a declared attribute,
// however long). It reads the device only as far as it measures. depth is 1
// when the first element was reached; declarations is 1 when anything was
// declared before it, and entities is 1 when that was an entity. A prolog
// that reaches no element was not read to its end, so a reader that reads on
// might meet what it was not shown.
Shape measureProlog(QIODevice *device);

}  // namespace XmlTreeShape
