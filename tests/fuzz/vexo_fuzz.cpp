// The VEXO OTP export reader. Each input is the clear JSON: it is padded and
// enciphered with the default key first, so the decoded text reaches the
// JSON reader and the word checks.
//
// Oracle: a file that is read holds no string, member name or value, longer
// than the bound of one text (OtpLimits::kMaxTextChars).
#include "fuzz_support.h"
#include "otplimits.h"
#include "vexoprogotpfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

int longestString(const QJsonValue &value)
{
    int longest = 0;
    if (value.isString()) {
        longest = value.toString().size();
    } else if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            longest = qMax(longest, longestString(element));
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            longest = qMax(longest, qMax(it.key().size(), longestString(it.value())));
    }
    return longest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietLogs();
    static const QByteArray key("TaLoReNuVe#8315!");
    const QByteArray plain(reinterpret_cast<const char *>(data), int(size));
    const QByteArray padded = DevelopViews::VexoProgOtpFile::addPadding(plain);
    QByteArray cipher;
    if (!DevelopViews::aes128Ecb(true, key, padded, &cipher))
        return 0;
    const DevelopViews::OtpImportResult result =
        DevelopViews::VexoProgOtpFile::decode(cipher, key, QStringLiteral("fuzz.info"), 4096);
    if (result.ok) {
        const QJsonDocument document =
            QJsonDocument::fromJson(DevelopViews::VexoProgOtpFile::removePadding(padded));
        const QJsonValue root = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        if (longestString(root) > OtpLimits::kMaxTextChars)
            std::abort();
    }
    return 0;
}
