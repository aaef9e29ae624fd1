/*
 * Converts OTP words between numbers and text and collects an import's warnings. Both parsers
 * gather digits in a 64-bit total and store to *value only once the whole text is accepted, so on
 * failure the caller's variable keeps what it held.
 */
#include "otpfiletypes.h"

namespace DevelopViews {
namespace OtpFiles {

// The first callback keeps the pointer, so the list must outlive this object.
LineWarnings::LineWarnings(OtpLogLines *lines)
    : WarningCap([lines](const QString &text) { *lines << OtpLogLine{text, LogWarning}; },
                 [](qint64 leftOut) {
                     return OtpText::tr("%1 more warnings of this import were left out.").arg(leftOut);
                 })
{
}

QString formatWord(uint32_t value)
{
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
}

bool parseHexWord(const QString &text, uint32_t *value)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    if (digits.isEmpty())
        return false;
    uint64_t result = 0;
    for (const QChar c : digits) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            return false;
        result = result * 16 + static_cast<uint64_t>(digit);
        // Tested after each digit, so the total stays far from 64-bit overflow, and leading zeros
        // beyond eight digits are still accepted.
        if (result > 0xFFFFFFFFull)
            return false;
    }
    *value = static_cast<uint32_t>(result);
    return true;
}

bool parseDecimalWord(const QString &text, uint32_t *value)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return false;
    uint64_t result = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        result = result * 10 + static_cast<uint64_t>(c.unicode() - '0');
        // 4294967295 passes; 4294967296 is refused at its last digit.
        if (result > 0xFFFFFFFFull)
            return false;
    }
    *value = static_cast<uint32_t>(result);
    return true;
}

}  // namespace OtpFiles
}  // namespace DevelopViews
