// Feeds clear XML to the setting file reader: each input is scrambled as the
// tools write the file, so the reader's XML handling is reached (deep nesting
// included) rather than its unscrambling alone.
#include "fuzz_support.h"
#include "scramblekeys.h"
#include "settingconfig.h"
#include "utils.h"

#include <QFileInfo>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietLogs();
    static const QString path = fuzzsupport::scratchPath(SettingConfig::xml_name);
    const QString clear = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QString scrambled = Utils::Encrypt(clear, QString::fromLatin1(ScrambleKeys::kSettingFile));
    if (!fuzzsupport::writeScratch(path, scrambled.toLatin1()))
        return 0;
    SettingConfig settings(QFileInfo(path).absolutePath());
    settings.reload(path);
    return 0;
}
