// The image editor's firmware probe over a file holding the input.
#include "firmwareprobe.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietLogs();
    static const QString path = fuzzsupport::scratchPath(QStringLiteral("firmware.bin"));
    if (!fuzzsupport::writeScratch(path, QByteArray(reinterpret_cast<const char *>(data), int(size))))
        return 0;
    ImageEditor::FirmwareProbe::probeFile(path);
    return 0;
}
