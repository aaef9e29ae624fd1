/*
 * Converts between descriptor or field texts and the forms the pages work with; input that does
 * not fit gives zero bits or an empty text, not an error.
 */
#include "editorutils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace ImageEditor {
namespace Utils {

QBitArray converHexStr2Binary(const QString &hex)
{
    QString digits = hex.startsWith(QLatin1String("0x")) ? hex.mid(2) : hex;
    if (digits.size() < 8)
        digits = digits.rightJustified(8, QLatin1Char('0'));
    const int size = digits.size() * 4;
    QBitArray bits(size);
    for (int i = 0; i < digits.size(); ++i) {
        bool ok = false;
        const int value = QString(digits.at(i)).toInt(&ok, 16);
        const int nibble = ok ? value : 0;
        // Text runs from the highest digit, bits from the lowest. For "0x1F", padded to
        // "0000001F", the 1 is digit 6 and its last bit (j = 3) lands on bit 32 - 1 - 27 = 4.
        for (int j = 0; j < 4; ++j)
            bits.setBit(size - 1 - (4 * i + j), (nibble >> (3 - j)) & 1);
    }
    return bits;
}

QString hexFieldText(const QJsonValue &value)
{
    // A number such as 4096 becomes "0x1000"; a negative one falls through to toString, which is
    // empty for a non-string.
    if (value.isDouble() && value.toDouble() >= 0)
        return QStringLiteral("0x") + QString::number(quint64(value.toDouble()), 16);
    return value.toString();
}

QString jsonElementText(const QJsonValue &value)
{
    // A document holds only an object or an array: anything else is shown
    // inside an array.
    const QJsonDocument document =
        value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(QJsonArray{value});
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

}  // namespace Utils
}  // namespace ImageEditor
