// The OTP word list reader ("word,value" text and CSV files).
#include "fuzz_support.h"
#include "otpwordscsv.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietLogs();
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    DevelopViews::OtpWordsCsv::parse(bytes, QStringLiteral("fuzz.csv"), 4096);
    return 0;
}
