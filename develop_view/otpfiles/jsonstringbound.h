#pragma once

// Finds the first string of a JSON text, a member name or a value, that is
// longer than a bound, in the characters QJsonDocument would read it as
// (an escape is one character, one above U+FFFF two), without decoding any
// string: a file can then be refused before its texts are read.

#include <QByteArray>
#include <QString>

namespace JsonStringBound {

// True when a string of json is longer than maxChars; *where is then its
// place, such as "info[3].value" ("$" for the whole document; a member name
// is named by its first characters and "..."). Only the structure before it
// is looked at, so a text QJsonDocument would refuse anyway may be named
// after its first error.
bool findLongString(const QByteArray &json, int maxChars, QString *where);

}  // namespace JsonStringBound
