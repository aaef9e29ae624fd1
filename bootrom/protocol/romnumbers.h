#ifndef KVN_ROMNUMBERS_H
#define KVN_ROMNUMBERS_H

// Numbers both programming tools derive the same way from what the user
// typed or the device reported: inline word lists, a memory's size and the
// erase time-out that follows from it. Kept in one place so the console and
// the runner cannot drift apart.

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "rterecords.h"

namespace RomCmd {

// An erase waits this long per whole MiB of the memory it erases.
constexpr uint64_t EraseTimeoutPerMiBMs = 10000;
// The longest erase time-out a device's record can give: that of a memory
// of 4095 MiB, the largest a 32-bit byte count describes. A record that
// claims more (an eMMC of several GiB, or a faulty board) waits this long
// rather than days.
constexpr unsigned int MaxEraseTimeoutMs = 4095 * EraseTimeoutPerMiBMs;

// Size of a memory as a memory-attribute record gives it, and the erase
// time-out that follows.
struct MemoryExtent {
    uint64_t sizeBytes = 0;       // units times the unit size, saturating
    uint64_t sizeMiB = 0;         // whole MiB, any remainder dropped
    unsigned int eraseTimeoutMs = 0;  // sizeMiB x EraseTimeoutPerMiBMs, at most MaxEraseTimeoutMs
};
MemoryExtent memoryExtent(const MemoryAttribute &attribute);
// The erase time-out of a memory of sizeMiB whole MiB, held to
// MaxEraseTimeoutMs.
unsigned int eraseTimeoutMs(uint64_t sizeMiB);

// A list of hexadecimal 32-bit words separated by "," (empty parts count as
// words, and are refused), turned into bytes, each word least significant
// byte first.
enum class EInlineWords {
    Ok,
    TooMany,    // more than maxWords words
    NotANumber, // badWord holds the first word that is not a number
};
EInlineWords parseInlineWords(const QString &text, int maxWords, QByteArray &bytes, QString *badWord = nullptr);

} // namespace RomCmd

#endif // KVN_ROMNUMBERS_H
