#pragma once

// How deep the tree parser (QDomDocument) would nest a document's elements,
// found without building the tree. The tree parser recurses once per level,
// so a document nested tens of thousands deep overflows the stack before any
// check on the tree could run; this count is made first and stops early.

#include <QString>

namespace XmlTreeDepth {

// The deepest nesting of elements that QDomDocument::setContent(text) meets,
// counted up to limit + 1 (a deeper document gives limit + 1). It is counted
// by the parser the tree is built from, set up the same way, so it sees what
// the tree parser sees: also past a point a stricter reader would call an
// error (an XML 1.1 declaration, an undeclared namespace prefix or entity, a
// control character, a repeated attribute), and the elements an entity
// brings in. Where that parser stops at an error, so does the count.
int elementDepth(const QString &text, int limit);

}  // namespace XmlTreeDepth
