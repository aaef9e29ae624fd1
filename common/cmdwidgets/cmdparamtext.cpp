/*
 * Defines the text forms for addresses, lengths and word lists, and converts or checks text by
 * them. The address and length patterns serve field validators, while isWordList tests a finished
 * list and normaliseAddress rewrites plain decimal numbers.
 */
#include "cmdparamtext.h"

#include <QRegularExpression>

namespace CmdParamText {

// No closing "$" is needed in a QRegExpValidator, which matches the whole text. Used in a plain
// search, this pattern would also accept "0x1zz".
const QString hexAddressPattern = QStringLiteral("^0x[0-9a-fA-F]{1,8}");
const QString lengthPattern = QStringLiteral("^(0x)?[0-9a-fA-F]{1,8}");
const QString otpAddressPattern = QStringLiteral("^(0x)?[0-9a-fA-F]+");
// The closing "$" matters here because isWordList searches with QRegularExpression: without it
// "0x1," would pass on its first word.
const QString wordListPattern = QStringLiteral("^0x[0-9a-fA-F]{1,8}(,0x[0-9a-fA-F]{1,8})*$");
const QString wordListTypingPattern =
    QStringLiteral("^(0x[0-9a-fA-F]{1,8}|0x|[0x]|)(,(0x[0-9a-fA-F]{0,8}|0x|[,0x]|))*$");

QString normaliseAddress(const QString &text)
{
    // Digits only: the number parser would also take a sign or blanks.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return text;
    bool ok = false;
    // Base 10 is fixed, so "0100" reads as 100, not as octal. "4294967295" gives "0xffffffff";
    // "4294967296" overflows and is returned as typed.
    const uint value = text.toUInt(&ok, 10);
    if (!ok)
        return text;  // beyond 32 bits
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
}

bool isWordList(const QString &text)
{
    static const QRegularExpression form(wordListPattern);
    return form.match(text).hasMatch();
}

QString binFileName(const QString &chosen)
{
    const QString suffix = QStringLiteral(".bin");
    return chosen.endsWith(suffix, Qt::CaseSensitive) ? chosen : chosen + suffix;
}

}  // namespace CmdParamText
