/*
 * Turns typed lengths, memory ids and a device's memory attributes into 64-bit byte quantities,
 * and judges commands and image files with them. The free functions keep no state: the range built
 * from the attributes is what the command check later measures scaled addresses against. The image
 * comparison does keep state: a chunk moves the file position and the counters on, and the closing
 * summary is drawn from those counters, so chunks have to be passed in the order they were read.
 */
#include "memoryviewlogic.h"

#include "commoninfo.h"
#include "utils.h"

#include <QObject>

namespace DevelopViews {
namespace MemoryViewLogic {

using Utils::parseHex;

// Decimal wins when both readings fit: "10" is ten, while "1F" and "0x10" fail the decimal parse
// and become 31 and 16.
uint64_t convertLength2Num(const QString &text)
{
    bool ok = false;
    const uint64_t decimal = text.toULongLong(&ok, 10);
    if (ok)
        return decimal;
    const uint64_t hex = parseHex(text, &ok);
    return ok ? hex : 0;
}

uint64_t addressUnit(const QString &memoryId)
{
    bool ok = false;
    const uint64_t id = parseHex(memoryId, &ok);
    return ok && (id == 0x30000 || id == 0x30001) ? 512 : 1;
}

MemoryRange memoryRange(uint32_t startAddress, uint32_t endAddress, uint32_t unitSize, uint32_t memorySize)
{
    MemoryRange range;
    range.start = startAddress;
    const uint64_t extent = uint64_t(unitSize) * uint64_t(memorySize);
    // Widening before the multiplication keeps the product from wrapping at 32 bits. With start
    // 0x60000000, unit 1024 and size 8192 the extent is 0x800000 and the inclusive end 0x607FFFFF.
    range.end = extent > 0 ? range.start + extent - 1 : endAddress;
    return range;
}

QString rangeErrorText(const MemoryRange &range)
{
    return QStringLiteral("Address range is error! Range: 0x%1:0x%2")
        .arg(range.start, 8, 16, QLatin1Char('0'))
        .arg(range.end, 8, 16, QLatin1Char('0'));
}

bool checkCmdListMemoryRangeCorrect(const QList<DownloadCommand> &list, const MemoryRange &range)
{
    for (const DownloadCommand &command : list) {
        if (command.type != CmdReadMemory && command.type != CmdEraseRegion)
            continue;
        const uint64_t unit = addressUnit(command.params.value(DownloadParamKey::memoryId));
        bool ok = false;
        const uint64_t address = parseHex(command.params.value(DownloadParamKey::address), &ok);
        const uint64_t length = convertLength2Num(command.params.value(DownloadParamKey::length));
        // An address too large for 64 bits after scaling lies outside any range.
        const bool overflow = address > UINT64_MAX / unit;
        const uint64_t byteAddress = overflow ? UINT64_MAX : address * unit;
        // The bounds are tested before the subtraction, which would wrap for an address past the
        // end. In a range 0x0 to 0xFF, address 0xF0 leaves room for 16 bytes.
        if (overflow || byteAddress < range.start || byteAddress > range.end ||
            length > range.end - byteAddress + 1)
            return false;
    }
    return true;
}

ImageComparison::ImageComparison(QSharedPointer<QFile> file, uint64_t compareLength)
    : m_file(std::move(file)), m_length(compareLength)
{
}

ImageComparison::ChunkResult ImageComparison::compareChunk(const QVector<uint8_t> &data)
{
    ChunkResult result;
    if (!m_file)
        return result;
    // Taken before the read, which moves it: the offset of a difference is this position plus its
    // index in the chunk.
    const qint64 position = m_file->pos();
    const QByteArray fileBytes = m_file->read(data.size());
    // When the file ends inside the chunk, the memory bytes beyond it are neither compared nor
    // counted.
    const int count = qMin(fileBytes.size(), data.size());
    for (int i = 0; i < count; ++i) {
        const uint8_t memoryByte = data[i];
        const uint8_t fileByte = uint8_t(fileBytes[i]);
        if (memoryByte == fileByte)
            continue;
        const uint64_t offset = uint64_t(position) + uint64_t(i);
        result.marks << unsigned(offset);
        ++m_errorCount;
        if (m_loggedErrors < MaxLoggedErrors) {
            ++m_loggedErrors;
            result.logText += QStringLiteral("Compare error! address offset: 0x%1, memory value: 0x%2, file value: 0x%3\r\n")
                                  .arg(offset, 8, 16, QLatin1Char('0'))
                                  .arg(memoryByte, 2, 16, QLatin1Char('0'))
                                  .arg(fileByte, 2, 16, QLatin1Char('0'));
            if (m_loggedErrors == MaxLoggedErrors)
                result.logText += QStringLiteral("Further compare errors are only marked in the memory view!\r\n");
        }
    }
    m_compared += uint64_t(count);
    return result;
}

QPair<QString, LogLevel> ImageComparison::summary(bool linkResult) const
{
    // Completeness is judged before the error count, so a read that broke off without differences
    // is not reported as a success.
    if (!linkResult || !isComplete())
        return {QStringLiteral("The comparison between image and memory did not run to its end! Compared %1 of %2 "
                               "bytes, %3 compared errors found.")
                    .arg(m_compared)
                    .arg(m_length)
                    .arg(m_errorCount),
                LogError};
    if (m_errorCount < 1)
        return {QStringLiteral("There are %1 compared errors! The comparison between image and memory is success!")
                    .arg(m_errorCount),
                LogInfo};
    return {QStringLiteral("There are %1 compared errors! Please review the errors in the memory view!").arg(m_errorCount),
            LogError};
}

}  // namespace MemoryViewLogic
}  // namespace DevelopViews
