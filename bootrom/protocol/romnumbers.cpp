/*
 * Turns a memory-attribute record into a size and an erase time-out, and a typed word list into
 * bytes. No function keeps state, and memoryExtent takes its time-out from eraseTimeoutMs, so both
 * follow the same cap.
 */
#include "romnumbers.h"

#include <QStringList>

namespace RomCmd {

MemoryExtent memoryExtent(const MemoryAttribute &attribute)
{
    MemoryExtent extent;
    const uint64_t units = attribute.memorySize;
    const unsigned shift = attribute.unitSizeLog2;
    // Zero units leave size and time-out at 0. As an example, 8192 units with exponent 9 make
    // 4194304 bytes, so 4 MiB and 40000 ms.
    if (units != 0) {
        // A device's exponent of 64 or more describes no real memory: it
        // saturates rather than becoming an undefined shift.
        extent.sizeBytes = (shift >= 64 || units > (UINT64_MAX >> shift)) ? UINT64_MAX : units << shift;
    }
    extent.sizeMiB = extent.sizeBytes >> 20;
    extent.eraseTimeoutMs = eraseTimeoutMs(extent.sizeMiB);
    return extent;
}

unsigned int eraseTimeoutMs(uint64_t sizeMiB)
{
    // Comparing before multiplying keeps the product inside unsigned int: 4094 gives 40940000, and
    // 4095 or more gives 40950000.
    if (sizeMiB >= MaxEraseTimeoutMs / EraseTimeoutPerMiBMs)
        return MaxEraseTimeoutMs;
    return static_cast<unsigned int>(sizeMiB * EraseTimeoutPerMiBMs);
}

EInlineWords parseInlineWords(const QString &text, int maxWords, QByteArray &bytes, QString *badWord)
{
    const QStringList words = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (words.size() > maxWords)
        return EInlineWords::TooMany;
    // A list refused for its length leaves bytes as it was; a bad word further on leaves the words
    // before it in bytes.
    bytes.clear();
    bytes.reserve(words.size() * 4);
    for (const QString &word : words) {
        bool ok = false;
        const uint32_t value = word.toUInt(&ok, 16);
        if (!ok) {
            if (badWord)
                *badWord = word;
            return EInlineWords::NotANumber;
        }
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((value >> shift) & 0xFF));
    }
    return EInlineWords::Ok;
}

} // namespace RomCmd
