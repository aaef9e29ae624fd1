/*
 * Works out what a firmware file already holds by reading its head once and testing the
 * little-endian word at five fixed offsets. The word is compared with the tag of a flash
 * configuration block, at the lower offsets only, and then with the tag and version of a boot
 * header; a match is decoded into the result and the scan moves on. A bad configuration block or
 * signs of encryption end the scan early, with what was found before still in the result. Reads of
 * the head's records go through one bounds-checked helper, which is how short files are handled.
 */
#include "firmwareprobe.h"

#include "inputfile.h"

#include <QFile>
#include <QStringList>
#include <QtDebug>

namespace ImageEditor {

const uint32_t FirmwareProbe::headerOffsets[5] = {0, 0x400, 0x800, 0xC00, 0x1000};

namespace {

// The two records are told apart by opposite halves of their first word: the configuration tag
// fills the upper half, above the word count, while the boot header's tag and version are matched
// in the lower half.
constexpr uint32_t flashConfigTagWord = uint32_t(BootImage::kFlashConfigTag) << 16;
constexpr uint16_t bootHeaderTagVersion = uint16_t(BootImage::kBootHeaderTag | (BootImage::kRecordVersion << 8));
// Enough for a boot header at the last offset, 0x1000, together with its first firmware entry.
constexpr qint64 probeHeadSize = 0x1000 + BootImage::kBootHeaderSize + BootImage::kFirmwareInfoSize;

// Null when the range runs past the end. The sum is made in 64 bits, so a large offset cannot wrap
// round and pass. The pointer leads into head's own buffer and holds only while head lives
// unchanged.
const uint8_t *bytesAt(const QByteArray &head, uint32_t offset, size_t length)
{
    if (qint64(offset) + qint64(length) > head.size())
        return nullptr;
    return reinterpret_cast<const uint8_t *>(head.constData()) + offset;
}

// Stops at the 128th byte that is neither 0x00 nor 0xFF. The threshold does not shrink with the
// data, so a head of fewer than 128 bytes never counts as encrypted.
bool looksEncrypted(const QByteArray &head)
{
    const int size = qMin(head.size(), FirmwareProbe::encryptionTestSize);
    int scrambled = 0;
    for (int i = 0; i < size; ++i) {
        const auto byte = uint8_t(head.at(i));
        if (byte != 0x00 && byte != 0xFF && ++scrambled >= FirmwareProbe::encryptionTestSize / 2)
            return true;
    }
    return false;
}

}  // namespace

QString FirmwareProbe::hexText(uint32_t value, int digits)
{
    return QStringLiteral("0x%1").arg(value, digits, 16, QLatin1Char('0'));
}

FirmwareProbeResult FirmwareProbe::probeFile(const QString &path)
{
    FirmwareProbeResult result;
    QFile file(path);
    if (!InputFile::openRegular(file)) {
        result.status = EFirmwareProbeStatus::OpenFailed;
        return result;
    }
    const QByteArray head = file.read(probeHeadSize);
    // Nothing read from a file that has a size is a read error; a file of size 0 goes on to
    // probeData, which reports EmptyFile.
    if (head.isEmpty() && file.size() > 0) {
        result.status = EFirmwareProbeStatus::OpenFailed;
        return result;
    }
    return probeData(head);
}

FirmwareProbeResult FirmwareProbe::probeData(const QByteArray &head)
{
    FirmwareProbeResult result;
    if (head.isEmpty()) {
        result.status = EFirmwareProbeStatus::EmptyFile;
        return result;
    }
    // A later offset overwrites what an earlier one gave: of two complete boot headers, the one at
    // the higher offset is reported.
    for (uint32_t offset : headerOffsets) {
        const uint8_t *wordBytes = bytesAt(head, offset, 4);
        if (wordBytes == nullptr)
            break;  // the file ends before this offset: nothing further there
        const uint32_t word = BootImage::getLe32(wordBytes);
        if (offset <= lastFlashConfigOffset && (word & 0xFFFF0000u) == flashConfigTagWord) {
            const uint32_t count = word & 0xFFFFu;
            qInfo().noquote() << "Has detected XIP Flash configuration! address: " + hexText(offset, 8) +
                                     " word number: " + QString::number(count);
            // The count leaves out the tag word: 4 makes five words and passes, 5 makes six and is
            // refused. This also bounds the loop below, as the 16-bit count could reach 65535.
            if (count + 1 > uint32_t(maxFlashWords)) {
                result.status = EFirmwareProbeStatus::TooManyWords;
                return result;
            }
            QStringList words{hexText(word, 8)};
            for (uint32_t i = 1; i <= count; ++i) {
                const uint8_t *next = bytesAt(head, offset + 4 * i, 4);
                if (next == nullptr) {
                    // Words the block claims but the file does not hold are
                    // not invented: the block is unreadable.
                    qWarning().noquote() << "Read address length error! Address offset: " +
                                                QStringLiteral("%1").arg(offset, 8, 16, QLatin1Char('0'));
                    result.status = EFirmwareProbeStatus::ReadFailed;
                    return result;
                }
                words << hexText(BootImage::getLe32(next), 8);
            }
            // A count of 1 has given two words, so two zero words follow; a count of 3 or 4 needs
            // none.
            while (words.size() < 4)
                words << QStringLiteral("0x00000000");
            qInfo().noquote() << "Detect flash configuration: " + words.join(QLatin1Char(',')) +
                                     ". The configuration will be replaced by this!";
            result.hasFlashConfig = true;
            result.flashConfigOffset = offset;
            result.flashWords = words;
            continue;
        }
        if ((word & 0xFFFFu) != bootHeaderTagVersion)
            continue;
        qInfo().noquote() << "Has detected Boot Header! address: " + hexText(offset, 8);
        // Tested only when a configuration block was found earlier, because the machine code of a
        // raw binary is also rich in bytes other than 0x00 and 0xFF.
        if (offset == 0x1000 && result.hasFlashConfig && looksEncrypted(head)) {
            result.status = EFirmwareProbeStatus::Encrypted;
            return result;
        }
        // Parsed into locals first, so a failure in either record leaves a header found at an
        // earlier offset untouched in the result.
        boot_image_hdr_t header;
        firmware_info_t firmware;
        const uint8_t *headerBytes = bytesAt(head, offset, BootImage::kBootHeaderSize);
        const uint8_t *entryBytes =
            bytesAt(head, offset + BootImage::kBootHeaderSize, BootImage::kFirmwareInfoSize);
        if (headerBytes == nullptr || entryBytes == nullptr ||
            !BootImage::parse(headerBytes, BootImage::kBootHeaderSize, header) ||
            !BootImage::parse(entryBytes, BootImage::kFirmwareInfoSize, firmware)) {
            qWarning().noquote() << "Read address length error! Address offset: " +
                                        QStringLiteral("%1").arg(offset, 8, 16, QLatin1Char('0'));
            continue;  // a header cut short by the end of the file is no header
        }
        qInfo().noquote() << "Firmware count: " + QString::number(header.fw_count);
        qInfo().noquote() << "firmware0 offset: " + QString::number(firmware.offset);
        qInfo().noquote() << "firmware0 entry: " + QString::number(firmware.entry_point);
        qInfo().noquote() << "firmware0 load address: " + QString::number(firmware.load_addr);
        // The word holding the type, index, hash and encryption nibbles.
        qInfo().noquote() << "firmware0 flags: " + QString::number(BootImage::getLe32(entryBytes + 8));
        result.hasBootHeader = true;
        result.bootHeaderOffset = offset;
        result.header = header;
        result.firmware0 = firmware;
    }
    return result;
}

}  // namespace ImageEditor
