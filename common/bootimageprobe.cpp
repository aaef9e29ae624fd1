/*
 * Looks at a few bytes at five fixed offsets of an image file and gathers the findings, log lines
 * and stop reason in one Result that the steps pass along by reference. checkBootImage opens the
 * file and calls checkBootImageKeyword for each offset; a false answer means result.stop is set
 * and ends the probe without a summary. A find does not end the loop, so a later match of the same
 * kind replaces the earlier offset. programAddress needs only the finished Result, not the file.
 */
#include "bootimageprobe.h"

#include "boot_image.h"
#include "inputfile.h"

#include <QFile>

namespace BootImageProbe {

const uint32_t kOffsets[5] = {0, 0x400, 0x800, 0xC00, 0x1000};

namespace {

const QString kSummaryPrefix = QStringLiteral("Check boot image finished! ");

// Pads with zeros to eight digits without a prefix: 0x400 gives "00000400".
QString plainHex8(uint32_t value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

void log(Result &result, const QString &text, LogLevel level)
{
    result.logs.append(qMakePair(text, level));
}

// The upper 16 bits of the little-endian word hold the tag; the lower 16 are the word count that
// readFlashConfig takes out.
bool isFlashConfigWord(const uint8_t *b)
{
    return BootImage::getLe32(b) >> 16 == BootImage::kFlashConfigTag;
}

bool isBootHeader(const uint8_t *b)
{
    return b[0] == BootImage::kBootHeaderTag && b[1] == BootImage::kRecordVersion;
}

// The file must stand just behind firstWord, where checkBootImageKeyword leaves it after reading
// four bytes, because the following words are read from the current position.
bool readFlashConfig(QFile &file, uint32_t offset, uint32_t firstWord, bool keepCustomWords, Result &result)
{
    // The count excludes firstWord. A low half of 2 gives two more words and, after padding, one
    // zero word; a low half of 9 is cut to 3, which makes four words without padding.
    const int count = std::min<int>(firstWord & 0xFFFF, kMaxFollowingWords);
    result.flashCfgOffset = offset;
    log(result,
        QStringLiteral("Has detected XIP Flash configuration! address: 0x%1 word number: %2")
            .arg(plainHex8(offset))
            .arg(count),
        LogInfo);
    // The offset is already recorded, so programAddress still takes the configuration into account
    // while flashWords stays empty.
    if (keepCustomWords) {
        log(result,
            QStringLiteral("Custom flash configuration! The configuration will not be replaced by which in boot image."),
            LogWarning);
        return true;
    }
    QStringList words{hex8(firstWord)};
    const QByteArray more = file.read(qint64(count) * 4);
    if (more.size() != count * 4) {
        log(result, QStringLiteral("Read address length error! Address offset: %1").arg(plainHex8(offset)), LogDebug);
        result.stop = EStop::ReadFailed;
        return false;
    }
    for (int i = 0; i < count; ++i)
        words << hex8(BootImage::getLe32(reinterpret_cast<const uint8_t *>(more.constData()) + 4 * i));
    while (words.size() < kMinWordCount)
        words << hex8(0);
    result.flashWords = words;
    log(result,
        QStringLiteral("Detect flash configuration: %1. The configuration will be replaced by this!")
            .arg(words.join(QLatin1Char(','))),
        LogInfo);
    return true;
}

// Reached only when no offset stopped the probe. The levels follow what was found: both is
// information, a header alone a warning, and no header an error, in line with usable().
void summarise(Result &result)
{
    if (result.flashCfgOffset && result.bootHeaderOffset) {
        log(result,
            QStringLiteral("%1 Flash config address: 0x%2. Boot Header address: 0x%3")
                .arg(kSummaryPrefix, plainHex8(*result.flashCfgOffset), plainHex8(*result.bootHeaderOffset)),
            LogInfo);
    } else if (result.flashCfgOffset) {
        log(result,
            QStringLiteral("%1 Flash config address: 0x%2. Boot Header can not be located!")
                .arg(kSummaryPrefix, plainHex8(*result.flashCfgOffset)),
            LogError);
    } else if (result.bootHeaderOffset) {
        log(result,
            QStringLiteral("%1 Boot Header address: 0x%2. Flash config can not be located!")
                .arg(kSummaryPrefix, plainHex8(*result.bootHeaderOffset)),
            LogWarning);
    } else {
        log(result, QStringLiteral("%1 Boot Header address and flash config can not be located!").arg(kSummaryPrefix),
            LogError);
    }
}

}  // namespace

QString hex8(uint32_t value)
{
    return QStringLiteral("0x") + plainHex8(value);
}

bool checkBootImageKeyword(QFile &file, uint32_t offset, bool keepCustomWords, Result &result)
{
    // Fewer than four bytes at an offset hold no record: a file that ends at
    // (or just after) an offset is simply shorter than the records there.
    if (file.size() - qint64(offset) < 4)
        return true;
    if (!file.seek(offset)) {
        log(result, QStringLiteral("Seek file error! Error: %1").arg(int(file.error())), LogDebug);
        result.stop = EStop::SeekFailed;
        return false;
    }
    const QByteArray head = file.read(4);
    if (head.size() != 4) {
        log(result, QStringLiteral("Read address length error! Address offset: %1").arg(plainHex8(offset)), LogDebug);
        result.stop = EStop::ReadFailed;
        return false;
    }
    const auto *b = reinterpret_cast<const uint8_t *>(head.constData());
    // Beyond 0x400 a configuration tag is not accepted; such a word is only tested as a boot
    // header.
    if (offset <= kLastFlashConfigOffset && isFlashConfigWord(b))
        return readFlashConfig(file, offset, BootImage::getLe32(b), keepCustomWords, result);
    if (isBootHeader(b)) {
        result.bootHeaderOffset = offset;
        log(result, QStringLiteral("Has detected Boot Header! address: 0x%1").arg(plainHex8(offset)), LogInfo);
    }
    return true;
}

Result checkBootImage(const QString &path, bool keepCustomWords)
{
    Result result;
    if (path.isEmpty()) {
        result.stop = EStop::Empty;
        return result;
    }
    log(result, QStringLiteral("Check boot image whether it is valid: %1").arg(path), LogDebug);
    QFile file(path);
    // An image that cannot be read is a failure the engineer must see, not a
    // detail: it is reported as an error.
    if (!InputFile::openRegular(file)) {
        log(result, QStringLiteral("Open file failed: %1").arg(path), LogError);
        result.stop = EStop::OpenFailed;
        return result;
    }
    for (uint32_t offset : kOffsets) {
        // The log lines and finds gathered so far stay in the result.
        if (!checkBootImageKeyword(file, offset, keepCustomWords, result))
            return result;
    }
    summarise(result);
    return result;
}

std::optional<QString> programAddress(const Result &result, const QString &memoryBase)
{
    if (result.stop != EStop::None)
        return std::nullopt;
    // An optional holding an empty text is not the same as nullopt: the first empties the address
    // field, the second leaves it as it is.
    if (!result.bootHeaderOffset)
        return result.flashCfgOffset ? std::nullopt : std::optional<QString>(QString());
    // Text that is not a hexadecimal number gives 0, so the address is then the bare offset.
    const uint32_t base = memoryBase.toUInt(nullptr, 16);
    uint32_t offset = 0;
    // For the base "0x30000000", a configuration at 0 with a header gives "0x30000400", and one at
    // 0x400 gives "0x30000000". A header alone at 0 gives "0x30001000".
    if (result.flashCfgOffset)
        offset = *result.flashCfgOffset == 0 ? 0x400 : 0;
    else
        offset = *result.bootHeaderOffset == 0 ? 0x1000 : 0;
    return hex8(base + offset);
}

}  // namespace BootImageProbe
