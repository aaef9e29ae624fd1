#pragma once

// What the tree parser (QDomDocument) would meet in a document, found without
// building the tree. The tree parser recurses once per level, so a document
// nested tens of thousands deep overflows the stack before any check on the
// tree could run; and it takes time growing with the square of the
// declarations of a document type and of the attributes of one element, so
// a few megabytes of either keep it busy for minutes. This count is made
// first and stops as soon as a bound is passed.

#include <QString>

namespace XmlTreeShape {

struct Limits {
    int depth;         // levels of elements
    int declarations;  // entity, attribute-list and notation declarations
    int attributes;    // attributes of one element
};

// Each up to its limit + 1: a larger count stops the pass there.
struct Shape {
    int depth = 0;         // the deepest nesting of elements
    int declarations = 0;  // declarations of the document type
    int attributes = 0;    // the most attributes of one element

    bool within(const Limits &limits) const
    {
        return depth <= limits.depth && declarations <= limits.declarations && attributes <= limits.attributes;
    }
};

// The shape of what QDomDocument::setContent(text) meets. It is counted by
// the parser the tree is built from, set up the same way, so it sees what
// the tree parser sees: also past a point a stricter reader would call an
// error (an XML 1.1 declaration, an undeclared namespace prefix or entity, a
// control character, a repeated attribute), and the elements an entity
// brings in. Where that parser stops at an error, so does the count.
Shape measure(const QString &text, const Limits &limits);

}  // namespace XmlTreeShape
