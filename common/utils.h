#pragma once

#include <QBitArray>
#include <QString>

#include <cstdint>

// Stateless helpers shared by the programming tools. Every function is
// re-entrant and may run on any thread.
namespace Utils {

// Text scrambler used for log lines and the setting file: Base64, XOR with the
// key's Latin-1 characters, Base64 again. Not encryption: it only keeps the
// files from being read or edited casually. The result holds Base64 characters
// only; an empty text gives an empty text.
QString Encrypt(const QString &text, const QString &key);

// Reverses Encrypt under the same key. A different key gives garbage, not an
// error; the result stops at the first NUL byte of the decoded text.
QString Uncrypt(const QString &text, const QString &key);

// Text from outside (a path, a name) as a line prints it: carriage return and
// line feed written as the two characters \r and \n, everything else as it
// is. A reader that acts on whole lines can then never find the text on a
// line of its own.
QString oneLine(const QString &text);

// A byte count as text with a unit: "1023 bytes", "1 Kbytes", "1.50 Mbytes"...
QString getMemorySize(uint64_t bytes);

// Size in bytes of a regular file; 0 when it cannot be opened or is not a
// regular file.
uint64_t getFileSize(const char *path);

// Bit array (index 0 = least significant bit) as lower-case hex digits, most
// significant first, padded with leading zero bits to whole digits.
QString convertBinary2HexStr(const QBitArray &bits);

// Hex text (optional lower-case "0x" prefix) as a bit array of 4 bits per
// digit, the leftmost digit in the most significant bits. A character that is
// not a hex digit counts as 0.
QBitArray converHexStr2Binary(const QString &hex);

// A new random UUID: 36 lower-case characters, no braces.
QString createUuid();

// A new random 32-bit value as 8 lower-case hex digits.
QString createUuid432Bit();

// Decimal if the text reads as an unsigned 32-bit decimal number, else
// hexadecimal (optional "0x"/"0X"). *ok receives the success; 0 on failure.
uint32_t parseStr2uint(const QString &text, bool *ok);

// Hexadecimal text as typed in a field: surrounding blanks and an optional
// "0x"/"0X" are allowed. *ok receives the success; 0 on failure.
uint64_t parseHex(const QString &text, bool *ok);

}  // namespace Utils
