#pragma once

#include <cstdint>

namespace OtpLimits {

// The largest OTP, in 32-bit words, of any SoC the tools know: the bound of
// the word counts a device answers and of every OTP word index read from a
// file.
constexpr uint32_t kMaxOtpWords = 4096;

}  // namespace OtpLimits
