#pragma once

#include <cstdint>

namespace OtpLimits {

// The largest OTP, in 32-bit words, of any SoC the tools know: the bound of
// the word counts a device answers and of every OTP word index read from a
// file.
constexpr uint32_t kMaxOtpWords = 4096;

// The longest text, in characters, the OTP imports take from a file: a cell
// of a fuse-list workbook (and a sheet name or any other text of its parts),
// a line of an OTP word list, a field of a VEXO file. What such texts really
// hold is a word index, a value, a type or a part number of a few dozen
// characters, so this is far above any of them; it is there because a
// workbook of a few kilobytes can unpack into a text of tens of millions of
// characters, which the part-number list and the log then took minutes to
// lay out. A longer text refuses the whole file, found while the file is
// read, before the text is ever held whole.
constexpr int kMaxTextChars = 64 * 1024;

}  // namespace OtpLimits
