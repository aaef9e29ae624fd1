#include "xmltreedepth.h"

#include <QXmlDefaultHandler>
#include <QXmlInputSource>
#include <QXmlSimpleReader>

// Qt 5's QDomDocument builds its tree from the events of QXmlSimpleReader,
// which Qt marks deprecated. It is used here on purpose: QXmlStreamReader, its
// replacement, refuses documents the tree parser reads whole (the setting
// file's writer itself leaves control characters of a path in the text), so
// a count by it stops short of what the tree parser goes on to build.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

namespace {

class DepthCounter : public QXmlDefaultHandler
{
public:
    explicit DepthCounter(int limit) : limit(limit) {}

    bool startElement(const QString &, const QString &, const QString &, const QXmlAttributes &) override
    {
        deepest = qMax(deepest, ++depth);
        return depth <= limit;  // false ends the parse
    }

    bool endElement(const QString &, const QString &, const QString &) override
    {
        --depth;
        return true;
    }

    int deepest = 0;

private:
    const int limit;
    int depth = 0;
};

}  // namespace

int XmlTreeDepth::elementDepth(const QString &text, int limit)
{
    QXmlInputSource source;
    source.setData(text);
    QXmlSimpleReader reader;
    // The features and handlers QDomDocument::setContent(text) sets: without
    // namespace processing, prefixes kept as attributes.
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"), false);
    DepthCounter counter(limit);
    reader.setContentHandler(&counter);
    reader.setErrorHandler(&counter);
    reader.setLexicalHandler(&counter);
    reader.setDeclHandler(&counter);
    reader.setDTDHandler(&counter);
    reader.parse(&source);
    return counter.deepest;
}

QT_WARNING_POP
