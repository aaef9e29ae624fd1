// The OTP word list reader ("word,value" text and CSV files).
//
// Oracle: a text that holds a line longer than the bound of one text
// (OtpLimits::kMaxTextChars), as the text decodes, is refused whole.
#include "fuzz_support.h"
#include "otplimits.h"
#include "otpwordscsv.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietLogs();
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const DevelopViews::OtpImportResult result =
        DevelopViews::OtpWordsCsv::parse(bytes, QStringLiteral("fuzz.csv"), 4096);
    const int nul = bytes.indexOf('\0');
    int longest = 0;
    for (const QString &line : QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul)).split(QLatin1Char('\n')))
        longest = qMax(longest, line.size());
    if (longest > OtpLimits::kMaxTextChars && (result.ok || !result.map.isEmpty()))
        std::abort();
    return 0;
}
