#pragma once

// The utilities of the image editor: the shared ones, plus its own hex word
// conversion, which pads to a whole 32-bit word.

#include "utils.h"

#include <QBitArray>
#include <QJsonValue>
#include <QString>

namespace ImageEditor {
namespace Utils {

using ::Utils::convertBinary2HexStr;
using ::Utils::createUuid;
using ::Utils::Encrypt;
using ::Utils::Uncrypt;

// The bits of a hexadecimal word text, bit k of the result being bit k of the
// number. A leading "0x" (lower-case x only) is dropped and the digits are
// padded on the left to eight, so every word has at least 32 bits; longer
// texts keep all their digits. A character that is no hexadecimal digit
// reads as 0.
QBitArray converHexStr2Binary(const QString &hex);

// A descriptor value restored into a hexadecimal field: the builder also
// takes a number, which becomes "0x" and lower-case digits so that it is not
// lost on the next Generate; a string stays as written, anything else is
// empty.
QString hexFieldText(const QJsonValue &value);

// A descriptor element as one line of compact JSON, for messages about
// elements the editor could not read.
QString jsonElementText(const QJsonValue &value);

}  // namespace Utils
}  // namespace ImageEditor
