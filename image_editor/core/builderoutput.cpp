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

// The builder prints each value at the start of a line of its own, and keeps
// every name it prints to the line that names it. A value is therefore only
// taken from a line that begins with its marker: a file name printed in the
// middle of a line ("... extracted from image: <path>") can never hand over
// words of its own. The first well-formed line counts.
template <typename Take>
QString firstLineValue(const QString &output, const QString &marker, Take take)
{
    for (const QStringRef &line : output.splitRef(QLatin1Char('\n'))) {
        if (!line.startsWith(marker))
            continue;
        const QString value = take(line.mid(marker.size()).trimmed());
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

bool hasLineStartingWith(const QString &output, const QString &marker)
{
    for (const QStringRef &line : output.splitRef(QLatin1Char('\n'))) {
        if (line.startsWith(marker))
            return true;
    }
    return false;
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
    return hasLineStartingWith(output, kKekMarker);
}

bool hasSrkHash(const QString &output)
{
    return hasLineStartingWith(output, kSrkOpen);
}

QString kekWords(const QString &output)
{
    // The words run to the line's end: the builder prints nothing after them.
    return firstLineValue(output, kKekMarker, [](const QStringRef &rest) {
        const QString words = rest.toString();
        return isWordList(words, 4) ? words : QString();
    });
}

QString srkHash(const QString &output)
{
    // The closing bracket ends the line.
    return firstLineValue(output, kSrkOpen, [](const QStringRef &rest) {
        if (!rest.endsWith(kSrkClose))
            return QString();
        const QString hash = rest.chopped(kSrkClose.size()).trimmed().toString();
        return isWordList(hash, 8) ? hash : QString();
    });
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
