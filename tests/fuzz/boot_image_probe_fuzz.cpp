// The programming tool's boot-image probe over a file holding the input,
// with and without the custom configuration words.
#include "bootimageprobe.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietLogs();
    static const QString path = fuzzsupport::scratchPath(QStringLiteral("image.bin"));
    if (!fuzzsupport::writeScratch(path, QByteArray(reinterpret_cast<const char *>(data), int(size))))
        return 0;
    for (bool custom : {false, true}) {
        const BootImageProbe::Result result = BootImageProbe::checkBootImage(path, custom);
        BootImageProbe::programAddress(result, QStringLiteral("0x80000000"));
    }
    return 0;
}
