#pragma once

// The boot-image probe: looks into an image file for a flash configuration
// word and a boot header at the offsets where the boot ROM looks for them,
// and derives from them the configuration words and the program address.
// A plain function over a file, so the image programming tab and the image
// editor read images the same way. It changes nothing: the caller applies
// the words and the address.

#include "devicetypes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QFile;

namespace BootImageProbe {

// Offsets examined, in this order. A flash configuration word counts only at
// the first two; a boot header at any of them.
extern const uint32_t kOffsets[5];
constexpr uint32_t kLastFlashConfigOffset = 0x400;
// The configuration word count is capped here, and detected words are padded
// with zero words up to kMinWordCount.
constexpr int kMaxFollowingWords = 3;
constexpr int kMinWordCount = 4;

enum class EStop {
    None,        // every offset examined
    Empty,       // no path given
    OpenFailed,  // the file could not be opened for reading
    SeekFailed,
    ReadFailed,  // a configuration block ends before its words
};

using LogLine = QPair<QString, LogLevel>;

struct Result {
    EStop stop = EStop::None;
    std::optional<uint32_t> flashCfgOffset;
    std::optional<uint32_t> bootHeaderOffset;
    // The words of a detected flash configuration as "0x%08x" texts, padded
    // to four; empty when none was found or the custom words are kept.
    QStringList flashWords;
    // What the probe has to say, in order, with its level.
    QList<LogLine> logs;

    // The probe's answer: every offset examined and a boot header found.
    // A flash configuration without a header is not programmable.
    bool usable() const { return stop == EStop::None && bootHeaderOffset.has_value(); }
    bool opened() const { return stop != EStop::Empty && stop != EStop::OpenFailed; }
};

// Probes the file at path. keepCustomWords: the engineer's own configuration
// words stand, so a detected configuration is reported but not read.
Result checkBootImage(const QString &path, bool keepCustomWords);

// Examines one offset of an open file; false stops the probe (result.stop
// tells why). Fewer than four bytes left at the offset means nothing is there.
bool checkBootImageKeyword(QFile &file, uint32_t offset, bool keepCustomWords, Result &result);

// The program address a probe gives a flash memory whose window starts at
// memoryBase (hexadecimal text, "0x" allowed), as "0x%08x":
//  - configuration and header: base + 0x400 when the configuration starts the
//    file, the base when it sits at 0x400;
//  - header only: base + 0x1000 when the header starts the file, else the base;
//  - neither: an empty text (the address field is emptied).
// Nothing when the probe stopped or found a configuration without a header:
// the address field keeps its text then.
std::optional<QString> programAddress(const Result &result, const QString &memoryBase);

// "0x" and eight lower-case hexadecimal digits.
QString hex8(uint32_t value);

}  // namespace BootImageProbe
