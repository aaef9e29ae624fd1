#include "xmltreeshape.h"

#include <QIODevice>
#include <QXmlDefaultHandler>
#include <QXmlInputSource>
#include <QXmlSimpleReader>

#include <limits>

// Qt 5's QDomDocument builds its tree from the events of QXmlSimpleReader,
// which Qt marks deprecated. It is used here on purpose: QXmlStreamReader, its
// replacement, refuses documents the tree parser reads whole (the setting
// file's writer itself leaves control characters of a path in the text), so
// a count by it stops short of what the tree parser goes on to build.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

namespace {

// Returning false from a handler ends the parse.
class ShapeCounter : public QXmlDefaultHandler
{
public:
    explicit ShapeCounter(const XmlTreeShape::Limits &limits) : limits(limits) {}

    bool startElement(const QString &, const QString &, const QString &, const QXmlAttributes &attributes) override
    {
        shape.depth = qMax(shape.depth, ++depth);
        shape.attributes = qMax(shape.attributes, attributes.count());
        return shape.within(limits);
    }

    bool endElement(const QString &, const QString &, const QString &) override
    {
        --depth;
        return true;
    }

    bool attributeDecl(const QString &, const QString &, const QString &, const QString &, const QString &) override
    {
        return declared();
    }

    bool internalEntityDecl(const QString &, const QString &) override { return declaredEntity(); }

    bool externalEntityDecl(const QString &, const QString &, const QString &) override { return declaredEntity(); }

    bool notationDecl(const QString &, const QString &, const QString &) override { return declared(); }

    bool unparsedEntityDecl(const QString &, const QString &, const QString &, const QString &) override
    {
        return declaredEntity();
    }

    XmlTreeShape::Shape shape;

private:
    bool declared()
    {
        ++shape.declarations;
        return shape.within(limits);
    }

    // The reader calls this once the declaration is read, before anything
    // can refer to it: stopping here, nothing has been expanded.
    bool declaredEntity()
    {
        ++shape.entities;
        return declared();
    }

    const XmlTreeShape::Limits limits;
    int depth = 0;
};

}  // namespace

namespace {

XmlTreeShape::Shape measureSource(QXmlInputSource *source, const XmlTreeShape::Limits &limits)
{
    QXmlSimpleReader reader;
    // The features and handlers QDomDocument::setContent(text) sets: without
    // namespace processing, prefixes kept as attributes.
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"), false);
    ShapeCounter counter(limits);
    reader.setContentHandler(&counter);
    reader.setErrorHandler(&counter);
    reader.setLexicalHandler(&counter);
    reader.setDeclHandler(&counter);
    reader.setDTDHandler(&counter);
    reader.parse(source);
    return counter.shape;
}

}  // namespace

XmlTreeShape::Shape XmlTreeShape::measure(const QString &text, const Limits &limits)
{
    QXmlInputSource source;
    source.setData(text);
    return measureSource(&source, limits);
}

XmlTreeShape::Decoder::Decoder(QIODevice *device) : device(device), source(new QXmlInputSource(device)) {}

XmlTreeShape::Decoder::~Decoder()
{
    delete source;
}

QString XmlTreeShape::Decoder::next()
{
    // The source reads a small piece of the device at a time and decodes it
    // with what it learnt from the pieces before; a piece may give no
    // character yet (the start of a character, the bytes that name the
    // encoding).
    for (;;) {
        source->fetchData();
        const QString chars = source->data();
        if (!chars.isEmpty() || device->atEnd() || !device->isReadable())
            return chars;
    }
}

XmlTreeShape::Shape XmlTreeShape::measureProlog(QIODevice *device)
{
    // One level is past a bound of none, so the count stops at the first
    // element, or at the first declaration.
    QXmlInputSource source(device);
    return measureSource(&source, {0, 0, std::numeric_limits<int>::max(), 0});
}

QT_WARNING_POP
