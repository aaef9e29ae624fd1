#include "editormessageline.h"

namespace EditorMessageLine {

namespace {

const QString kOpen = QStringLiteral("MESSAGE#");
const QString kClose = QStringLiteral("#MESSAGE");
const QString kOpenOtpWriteViewTag = QStringLiteral("OpenOTPWriteView");

struct Tag {
    EKind kind;
    QString text;
};

// The order in which a payload's tag is tried.
const Tag kTags[] = {
    {EKind::File, QStringLiteral("FILE#")},
    {EKind::ExipKek, QStringLiteral("EXIPKEK#")},
    {EKind::ExipEnable, QStringLiteral("EXIPENABLE#")},
    {EKind::ExipLock, QStringLiteral("EXIPLOCK#")},
    {EKind::SrkHash, QStringLiteral("SRKHASH#")},
};

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QString compose(const QString &tag, const QString &payload)
{
    if (hasLineBreak(payload))
        return QString();
    return kOpen + tag + payload + kClose;
}

// A line's bytes up to a zero byte, without the carriage return of a CR LF
// line end.
QString decodeLine(QByteArray line)
{
    const int zero = line.indexOf('\0');
    if (zero >= 0)
        line.truncate(zero);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromLocal8Bit(line);
}

QString tagOf(EKind kind)
{
    for (const Tag &tag : kTags) {
        if (tag.kind == kind)
            return tag.text;
    }
    return QString();
}

}  // namespace

QString composeFile(const QString &imagePath)
{
    return compose(tagOf(EKind::File), imagePath);
}

QString composeExipKek(int kekOtpWord, const QString &kekWords)
{
    return compose(tagOf(EKind::ExipKek), QString::number(kekOtpWord) + QLatin1Char(';') + kekWords);
}

QString composeExipEnable(bool enabled, const QString &enableBit)
{
    return compose(tagOf(EKind::ExipEnable), QStringLiteral("%1,%2").arg(enabled ? 1 : 0).arg(enableBit));
}

QString composeExipLock(bool hardLock, int kekOtpWord, const QString &kekWords)
{
    const int count = kekWords.split(QLatin1Char(',')).size();
    return compose(tagOf(EKind::ExipLock), QStringLiteral("%1,%2,%3").arg(hardLock ? 1 : 0).arg(kekOtpWord).arg(count));
}

QString composeSrkHash(int srkHashAddress, const QString &srkHash)
{
    return compose(tagOf(EKind::SrkHash), QString::number(srkHashAddress) + QLatin1Char(';') + srkHash);
}

QString composeOpenOtpWriteView()
{
    return kOpen + kOpenOtpWriteViewTag + kClose;
}

bool parse(const QString &line, Message *message)
{
    // Only a whole line is a message: a line that merely contains one (the
    // editor's start line echoing a file name, a path in a log line) would
    // otherwise let any text the editor prints hand over OTP words.
    QString whole = line;
    if (whole.endsWith(QLatin1Char('\n')))
        whole.chop(1);
    if (whole.endsWith(QLatin1Char('\r')))
        whole.chop(1);
    if (!whole.startsWith(kOpen) || !whole.endsWith(kClose) || whole.size() < kOpen.size() + kClose.size())
        return false;
    // The tag runs to the next "#" (at the latest the one of the closing
    // mark); the payload lies between it and the closing mark.
    const int tagEnd = whole.indexOf(QLatin1Char('#'), kOpen.size());
    const int payloadEnd = whole.size() - kClose.size();
    if (tagEnd > payloadEnd)
        return false;  // "MESSAGE#MESSAGE": the two marks overlap
    const QString tag = whole.mid(kOpen.size(), tagEnd - kOpen.size());
    Message result;
    if (tag == kOpenOtpWriteViewTag) {
        result.kind = EKind::OpenOtpWriteView;
    } else {
        for (const Tag &known : kTags) {
            if (known.text == tag + QLatin1Char('#')) {
                result.kind = known.kind;
                result.payload = tagEnd < payloadEnd ? whole.mid(tagEnd + 1, payloadEnd - tagEnd - 1) : QString();
                break;
            }
        }
    }
    if (message != nullptr)
        *message = result;
    return true;
}

QStringList Reader::feed(const QByteArray &bytes)
{
    QStringList lines;
    int from = 0;
    while (from < bytes.size()) {
        const int lineEnd = bytes.indexOf('\n', from);
        const int pieceEnd = lineEnd < 0 ? bytes.size() : lineEnd;
        if (!dropping) {
            pending.append(bytes.constData() + from, pieceEnd - from);
            if (pending.size() > kMaxLineBytes) {
                pending.clear();
                dropping = true;
            }
        }
        if (lineEnd < 0)
            break;
        if (dropping) {
            dropping = false;
        } else {
            lines << decodeLine(pending);
        }
        pending.clear();
        from = lineEnd + 1;
    }
    return lines;
}

QString Reader::finish()
{
    const QString line = dropping ? QString() : decodeLine(pending);
    pending.clear();
    dropping = false;
    return line;
}

QList<Message> Reader::feedMessages(const QByteArray &bytes)
{
    QList<Message> messages;
    for (const QString &line : feed(bytes)) {
        Message message;
        if (parse(line, &message))
            messages << message;
    }
    return messages;
}

}  // namespace EditorMessageLine
