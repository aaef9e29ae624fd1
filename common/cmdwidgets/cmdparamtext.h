#pragma once

// The text rules of the command panels, apart from any widget: the patterns
// their fields accept, the address form stored for write-memory and
// verify-checksum, the word-list form and the read-memory file name.

#include <QString>

namespace CmdParamText {

// "0x" and one to eight hexadecimal digits.
extern const QString hexAddressPattern;
// One to eight hexadecimal digits, "0x" optional.
extern const QString lengthPattern;
// Start address of an OTP memory: decimal or hexadecimal, any length.
extern const QString otpAddressPattern;
// Words separated by single commas, each "0x" and one to eight digits.
extern const QString wordListPattern;
// What the word field lets stand while typing (unfinished words, a trailing
// comma); the complete form is checked when the panel is read back.
extern const QString wordListTypingPattern;

// A text that reads whole as an unsigned 32-bit decimal number becomes
// "0x" and eight lower-case hexadecimal digits ("100" -> "0x00000064");
// any other text is kept as typed ("0x100", "1f", "0x").
QString normaliseAddress(const QString &text);

// Whether text is a complete word list (wordListPattern).
bool isWordList(const QString &text);

// The name a read-memory result is saved under: ".bin" appended unless the
// name already ends with it (case-sensitive, so "A.BIN" gets it too).
QString binFileName(const QString &chosen);

}  // namespace CmdParamText
