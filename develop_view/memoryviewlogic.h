#pragma once

// The memory view's computations, apart from its widgets: lengths typed by
// the engineer, the address range check of a command list against what the
// device reported for a memory, and the byte-by-byte comparison of an image
// file with the memory read back.
//
// Sizes and addresses are 64-bit here: an eMMC target is a sector index
// (512 bytes each), and a memory of 4 GiB or more has an end that a 32-bit
// address cannot describe.

#include "devicetypes.h"

#include <QFile>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

namespace DevelopViews {
namespace MemoryViewLogic {

// The text read as a decimal unsigned integer, else as hexadecimal ("0x"
// allowed), else 0.
uint64_t convertLength2Num(const QString &text);

// Bytes per address unit of a memory id text (hexadecimal): 512 for the eMMC
// memories 0x30000 and 0x30001, 1 for every other memory.
uint64_t addressUnit(const QString &memoryId);

// A memory's extent in bytes, both ends inclusive.
struct MemoryRange {
    uint64_t start = 0;
    uint64_t end = 0;
};

// The range of a memory-attribute answer: from the start address over unit
// size x size in units bytes; the reported end address when that product is
// 0 (a memory that reports no size).
MemoryRange memoryRange(uint32_t startAddress, uint32_t endAddress, uint32_t unitSize, uint32_t memorySize);

// "Address range is error! Range: 0x%1:0x%2" for the range.
QString rangeErrorText(const MemoryRange &range);

// Whether every read-memory and erase-region command of the list lies
// inside the range (other commands pass); false at the first that does not.
bool checkCmdListMemoryRangeCorrect(const QList<DownloadCommand> &list, const MemoryRange &range);

// Compares the chunks of a memory read with an image file, in order, from
// the start of the file.
class ImageComparison
{
public:
    // Differences logged per comparison; all are marked and counted.
    static constexpr int MaxLoggedErrors = 100;

    ImageComparison(QSharedPointer<QFile> file, uint64_t compareLength);

    struct ChunkResult {
        QVector<unsigned int> marks;  // offsets from the start of the image
        QString logText;              // the chunk's "Compare error!" lines; empty when none
    };
    // Compares the chunk with the file's next bytes.
    ChunkResult compareChunk(const QVector<uint8_t> &data);

    int64_t errorCount() const { return m_errorCount; }
    uint64_t compareLength() const { return m_length; }
    // The read delivered every byte of the compare length.
    bool isComplete() const { return m_compared >= m_length; }
    const QSharedPointer<QFile> &file() const { return m_file; }

    // The line that ends the comparison and its level: the success or
    // error summary when the read ran to its end and its link succeeded, an
    // error line when it did not.
    QPair<QString, LogLevel> summary(bool linkResult) const;

private:
    QSharedPointer<QFile> m_file;
    uint64_t m_length = 0;
    uint64_t m_compared = 0;
    int64_t m_errorCount = 0;
    int m_loggedErrors = 0;
};

}  // namespace MemoryViewLogic
}  // namespace DevelopViews
