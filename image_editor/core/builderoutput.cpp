#include "builderoutput.h"

#include <QRegularExpression>
#include <QStringList>

namespace ImageEditor {
namespace BuilderOutput {

namespace {

const QString kKekMarker = QStringLiteral("kek otp words  =");
const QString kSrkOpen = QStringLiteral("SRK_HASH:[");
const QString kSrkClose = QStringLiteral("]");
const QString kExipKekOpen = QStringLiteral("MESSAGE#EXIPKEK#");
const QString kMessageClose = QStringLiteral("#MESSAGE");
const QString kHidden = QStringLiteral("<hidden>");

// The end of the line that holds position: its CR or LF, or the text's end.
int lineEnd(const QString &text, int position)
{
    int end = text.size();
    for (const QChar stop : {QLatin1Char('\r'), QLatin1Char('\n')}) {
        const int at = text.indexOf(stop, position);
        if (at >= 0 && at < end)
            end = at;
    }
    return end;
}

}  // namespace

bool isWordList(const QString &text, int count)
{
    static const QRegularExpression word(QStringLiteral("\\A0x[0-9A-Fa-f]{8}\\z"));
    const QStringList words = text.split(QLatin1Char(','));
    if (words.size() != count)
        return false;
    for (const QString &w : words) {
        if (!word.match(w).hasMatch())
            return false;
    }
    return true;
}

bool hasKekLine(const QString &output)
{
    return output.contains(kKekMarker);
}

bool hasSrkHash(const QString &output)
{
    return output.contains(kSrkOpen);
}

QString kekWords(const QString &output)
{
    const int marker = output.indexOf(kKekMarker);
    if (marker < 0)
        return QString();
    // The builder prints nothing after the words on their line; reading on
    // to a later "kek" would take in the rest of its output.
    const int from = marker + kKekMarker.size();
    const QString words = output.mid(from, lineEnd(output, from) - from).trimmed();
    return isWordList(words, 4) ? words : QString();
}

QString srkHash(const QString &output)
{
    const int open = output.indexOf(kSrkOpen);
    if (open < 0)
        return QString();
    const int from = open + kSrkOpen.size();
    const int close = output.indexOf(kSrkClose, from);
    if (close < 0)
        return QString();
    const QString hash = output.mid(from, close - from).trimmed();
    return isWordList(hash, 8) ? hash : QString();
}

QString hideKekWords(const QString &text)
{
    if (!text.contains(kKekMarker) && !text.contains(kExipKekOpen))
        return text;
    QString result = text;
    for (int at = result.indexOf(kKekMarker); at >= 0; at = result.indexOf(kKekMarker, at + 1)) {
        const int from = at + kKekMarker.size();
        const QString replacement = QLatin1Char(' ') + kHidden;
        result.replace(from, lineEnd(result, from) - from, replacement);
    }
    for (int at = result.indexOf(kExipKekOpen); at >= 0; at = result.indexOf(kExipKekOpen, at + 1)) {
        // The first OTP word stays; everything behind ";" up to the closing
        // mark (or the line's end) is the key.
        const int end = lineEnd(result, at);
        int close = result.indexOf(kMessageClose, at + kExipKekOpen.size());
        if (close < 0 || close > end)
            close = end;
        int from = result.indexOf(QLatin1Char(';'), at + kExipKekOpen.size());
        if (from < 0 || from > close)
            from = at + kExipKekOpen.size();
        else
            from += 1;
        result.replace(from, close - from, kHidden);
    }
    return result;
}

}  // namespace BuilderOutput
}  // namespace ImageEditor
