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
    const int begin = line.indexOf(kOpen);
    const int closing = line.lastIndexOf(kClose);
    if (begin < 0 || closing < 0)
        return false;
    const int end = closing + kClose.size();
    // "MESSAGE#MESSAGE" and a closing mark before the opening one hold no
    // message.
    if (end - begin < kOpen.size() + kClose.size())
        return false;
    const QString token = line.mid(begin, end - begin);
    const QString payload = token.mid(kOpen.size(), token.size() - kOpen.size() - kClose.size());

    Message result;
    result.remainder = QString(line).remove(token).trimmed();
    for (const Tag &tag : kTags) {
        if (payload.startsWith(tag.text)) {
            result.kind = tag.kind;
            result.payload = payload.mid(tag.text.size());
            break;
        }
    }
    if (result.kind == EKind::Unknown && payload.startsWith(kOpenOtpWriteViewTag))
        result.kind = EKind::OpenOtpWriteView;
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
