#pragma once

// The editor message lines: how the image editor, started by the programming
// tool, hands back on its standard output the path of the image it built, the
// EXIP key-encryption-key words with their enable and lock settings, the
// super-root-key hash, and a request to open the OTP write view. One line is
//   "MESSAGE#" kind "#" payload "#MESSAGE"
// ("MESSAGE#OpenOTPWriteView#MESSAGE" has no payload). The editor composes
// the lines here and the programming tool reads them back here, so both sides
// share one format. The lines are never translated.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace EditorMessageLine {

enum class EKind {
    Unknown,
    File,              // payload: the image path
    ExipKek,           // "<first OTP word>;<four KEK words>"
    ExipEnable,        // "<0|1>,<enable bit text>"
    ExipLock,          // "<0|1>,<first OTP word>,<word count>"
    SrkHash,           // "<OTP word>;<eight hash words>"
    OpenOtpWriteView,  // no payload
};

struct Message {
    EKind kind = EKind::Unknown;
    // The text behind the kind's tag up to the closing "#MESSAGE"; what the
    // programming tool hands on unchanged.
    QString payload;
};

// Composing. A payload that holds a line break would split the line and is
// refused: the result is then an empty text, which the writer must not send.
QString composeFile(const QString &imagePath);
QString composeExipKek(int kekOtpWord, const QString &kekWords);
QString composeExipEnable(bool enabled, const QString &enableBit);
// The word count is the number of parts of kekWords split at "," (empty parts
// counted), 4 for four words.
QString composeExipLock(bool hardLock, int kekOtpWord, const QString &kekWords);
QString composeSrkHash(int srkHashAddress, const QString &srkHash);
QString composeOpenOtpWriteView();

// Reads one line (its line end, LF or CR LF, may be left on). Only a whole
// line is a message: it starts with "MESSAGE#" and ends with "#MESSAGE"; the
// tag runs from after "MESSAGE#" to the next "#" and the payload lies between
// that "#" and the final "#MESSAGE". Text before or after a message makes the
// line no message, so nothing the editor merely echoes (a file name in its
// start line, say) can pose as one. False for every other line; a message of
// no known tag gives true with EKind::Unknown.
bool parse(const QString &line, Message *message);

// Splits a byte stream into whole lines. A line that has not ended yet is
// kept until its line feed arrives, so a message written in two pieces is
// still read whole. Each line is cut at a zero byte and at a carriage return
// before its line feed, and decoded in the local 8-bit encoding. A line that
// grows beyond kMaxLineBytes is dropped up to its line feed, so a stream
// without line feeds cannot grow the buffer without end.
class Reader
{
public:
    static constexpr int kMaxLineBytes = 1 << 20;

    // The lines that the bytes complete, in order.
    QStringList feed(const QByteArray &bytes);
    // The unfinished line at the end of the stream, if any, and forgets it.
    QString finish();

    // feed() and parse() together: the messages the bytes complete. Lines
    // without a message are left out.
    QList<Message> feedMessages(const QByteArray &bytes);

private:
    QByteArray pending;
    bool dropping = false;  // inside an overlong line, until its line feed
};

}  // namespace EditorMessageLine
