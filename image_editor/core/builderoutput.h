#pragma once

// The two values the editor takes from the boot-image builder's output, and
// the log file's view of that output. The values feed OTP fuses, which cannot
// be written twice, so only well-formed ones are taken:
// - the KEK words: the rest of a line that begins with "kek otp words  ="
//   (two blanks), exactly four words of "0x" and eight hexadecimal digits
//   separated by ",";
// - the SRK hash: the text inside "SRK_HASH:[" and "]" on a line that begins
//   with the one and ends with the other, exactly eight such words.
// Only a line that begins with the marker counts, so a file name the builder
// prints within a line cannot pose as a value; the first well-formed line is
// taken.

#include <QString>

namespace ImageEditor {
namespace BuilderOutput {

// Whether a line begins with the marker at all (a present but malformed
// value counts as missing, not as absent).
bool hasKekLine(const QString &output);
bool hasSrkHash(const QString &output);

// The trimmed value, or an empty text when the output holds none or a
// malformed one.
QString kekWords(const QString &output);
QString srkHash(const QString &output);

// count words of "0x" + 8 hexadecimal digits (either case) joined by ",".
bool isWordList(const QString &text, int count);

// The text as the daily log file may keep it: the KEK words of a kek otp
// words line and of an EXIPKEK message line become "<hidden>". Standard
// output and the output page keep the words.
QString hideKekWords(const QString &text);

}  // namespace BuilderOutput
}  // namespace ImageEditor
