#pragma once

// What a firmware file chosen on the firmware 0 page already holds: an XIP
// flash configuration block (at 0 or 0x400), a boot header with its first
// firmware entry (at 0, 0x400, 0x800, 0xC00 or 0x1000), or nothing, for a raw
// application binary. The records are read with the builder's own parsers,
// so the editor reads exactly the layout the builder writes. No widgets: the
// page shows the outcome.

#include "boot_image.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace ImageEditor {

enum class EFirmwareProbeStatus {
    Ok,             // the file was read; the flags tell what it holds
    OpenFailed,     // the file cannot be opened or read
    EmptyFile,      // 0 bytes: no firmware at all
    Encrypted,      // a flash image whose first 256 bytes look encrypted
    TooManyWords,   // a configuration block claims more words than an image may carry
    ReadFailed,     // a configuration block is cut short by the end of the file:
                    // what the offsets before it held is kept, nothing after
};

struct FirmwareProbeResult {
    EFirmwareProbeStatus status = EFirmwareProbeStatus::Ok;

    bool hasFlashConfig = false;
    uint32_t flashConfigOffset = 0;
    // "0x%08x" each, the tag word first, padded with zero words to four.
    QStringList flashWords;

    bool hasBootHeader = false;
    uint32_t bootHeaderOffset = 0;
    boot_image_hdr_t header;
    firmware_info_t firmware0;
};

class FirmwareProbe
{
public:
    // The offsets a boot header is looked for at, in order.
    static const uint32_t headerOffsets[5];
    // A configuration block is only looked for at or below this offset.
    static constexpr uint32_t lastFlashConfigOffset = 0x400;
    // The builder writes at most this many configuration words.
    static constexpr int maxFlashWords = 5;
    // The encryption test looks at this many bytes from the start of a flash
    // image; half of them being neither 0x00 nor 0xFF means a key blob.
    static constexpr int encryptionTestSize = 256;

    // Reads only the first 0x1000 + 16 + 128 bytes of the file. A file that
    // ends before an offset simply holds nothing there; one that ends inside
    // the words of a configuration block fails the probe (ReadFailed).
    static FirmwareProbeResult probeFile(const QString &path);
    static FirmwareProbeResult probeData(const QByteArray &head);

    // "0x" and the value in lower-case hexadecimal, at least `digits` digits.
    static QString hexText(uint32_t value, int digits);
};

}  // namespace ImageEditor
