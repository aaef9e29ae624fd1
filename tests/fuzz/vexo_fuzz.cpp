// The VEXO OTP export reader. Each input is the clear JSON: it is padded and
// enciphered with the default key first, so the decoded text reaches the
// JSON reader and the word checks.
#include "fuzz_support.h"
#include "vexoprogotpfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietLogs();
    static const QByteArray key("TaLoReNuVe#8315!");
    const QByteArray plain(reinterpret_cast<const char *>(data), int(size));
    QByteArray cipher;
    if (!DevelopViews::aes128Ecb(true, key, DevelopViews::VexoProgOtpFile::addPadding(plain), &cipher))
        return 0;
    DevelopViews::VexoProgOtpFile::decode(cipher, key, QStringLiteral("fuzz.info"), 4096);
    return 0;
}
