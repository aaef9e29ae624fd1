// Decoding of run-time-environment replies: prints the record and keeps the
// two facts other steps need, the queried memory's size and whether the
// boot-loader firmware answered.

#include "romconsolemode.h"

#include <QDebug>

#include "romnumbers.h"
#include "utils.h"

namespace RomCmd {

namespace {

// "%1%2.%3.%4": the top byte as a character, the others in decimal. All four
// are put in at once: a top byte of "%" must not turn into a new placeholder.
QString versionText(uint32_t word)
{
    return QStringLiteral("%1%2.%3.%4")
        .arg(QString(QChar(ushort((word >> 24) & 0xFF))), QString::number((word >> 16) & 0xFF),
             QString::number((word >> 8) & 0xFF), QString::number(word & 0xFF));
}

QString hexWord(uint32_t value)
{
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
}

// Sizes are written as they are, not as quoted text values.
QByteArray sizeText(uint64_t bytes)
{
    return Utils::getMemorySize(bytes).toUtf8();
}

} // namespace

QString RomConsoleMode::getCmdName(int tag)
{
    static const QMap<int, QString> names = {
        {TagQueryRte, QStringLiteral("query-rte")},
        {TagConfigRte, QStringLiteral("config-rte")},
        {TagConfigMemory, QStringLiteral("configure-memory")},
        {TagWriteMemory, QStringLiteral("write-memory")},
        {TagReadMemory, QStringLiteral("read-memory")},
        {TagLoadImage, QStringLiteral("load-image")},
        {TagErase, QStringLiteral("erase")},
        {TagReset, QStringLiteral("reset")},
        {TagGenKeyBlob, QStringLiteral("gen-fwbob")},
        {TagVerifyChecksum, QStringLiteral("verify-checksum")},
    };
    return names.value(tag, QStringLiteral("Unknown command"));
}

void RomConsoleMode::slotRTEQueried(int rteId, const QVariant &variant)
{
    switch (rteId) {
    case RteRomParam: {
        const RomParamInfo info = variant.value<RomParamInfo>();
        const QString romVersion = versionText(info.romVersion);
        qInfo() << "ROM Version: " << romVersion;
        if (isLoadFirmware)
            isFirmwareLoaded = romVersion.startsWith(QLatin1Char('F')) || romVersion.startsWith(QLatin1Char('f'));
        qInfo() << "SoC Revision: " << versionText(info.socRevision);
        qInfo() << "SoC LifeCycle: " << QStringLiteral("%1").arg(info.lifecycle & 0xFF, 2, 16, QLatin1Char('0'));
        for (auto it = RomFeatureDescsMap.cbegin(); it != RomFeatureDescsMap.cend(); ++it) {
            if (info.features & uint32_t(it.key()))
                qInfo().noquote() << it.value();
        }
        break;
    }
    case RteSerialInterface: {
        if (!variant.canConvert<SerialInfParam>())
            break;
        const SerialInfParam param = variant.value<SerialInfParam>();
        if (param.periphMask == 1) {
            qInfo() << "Active peripheral: UART";
            qInfo() << "Baud Rate: " << param.speed;
        } else if (param.periphMask == 16) {
            qInfo() << "Active peripheral: USB-HID";
        }
        break;
    }
    case RteCommandStatus: {
        const CmdStatusInfo info = variant.value<CmdStatusInfo>();
        qInfo() << "Last Command Status Info:" << "\r\nLast Command: " << getCmdName(int(info.lastCommand))
                << "\r\nLast Command Status: " << info.lastCommandStatus;
        break;
    }
    case RteBootStatus: {
        const BootStatusInfo info = variant.value<BootStatusInfo>();
        qInfo() << "Last Boot Status Info:" << "\r\nboot mode: " << uint(info.bootMode)
                << "\r\nboot device: " << info.bootDevice << "\r\nboot status: " << info.bootStatus;
        break;
    }
    case RteMemoryAttribute: {
        const MemoryAttribute attribute = variant.value<MemoryAttribute>();
        // A record that is not there reads as zeros, its unit as one byte.
        const uint64_t unitSize = attribute.unitSizeLog2 < 64 ? uint64_t(1) << attribute.unitSizeLog2 : 0;
        // In 64 bits: a memory of 4 GiB or more keeps its size and its
        // erase time-out.
        const MemoryExtent extent = memoryExtent(attribute);
        qInfo() << "Memory Property:" << "\r\nMemory identifier: " << hexWord(attribute.memoryId)
                << "\r\nMemory unit size: " << sizeText(unitSize).constData()
                << "\r\nMemory start address: " << hexWord(attribute.startAddress)
                << "\r\nMemory end address: " << hexWord(attribute.endAddress)
                << "\r\nMemory Size: " << sizeText(extent.sizeBytes).constData();
        flashSize = extent.sizeMiB;
        if (attribute.memoryWords == 8) {
            qInfo() << "Page Size: " << sizeText(attribute.pageSize).constData()
                    << "\r\nSector Size: " << sizeText(attribute.sectorSize).constData()
                    << "\r\nBlock Size: " << sizeText(attribute.blockSize).constData();
        }
        break;
    }
    case RteSupportedCommands: {
        const uint32_t mask = variant.toUInt();
        // Config-rte and the key blob are never offered by this tool.
        static const ERomSupportCMDType listed[] = {TagQueryRte, TagConfigMemory, TagWriteMemory, TagReadMemory,
                                                    TagLoadImage, TagErase,       TagReset,       TagVerifyChecksum};
        QStringList names;
        for (ERomSupportCMDType tag : listed) {
            if (mask & (uint32_t(1) << tag))
                names << RomSupportCmdDescMap.value(tag);
        }
        qInfo().noquote().nospace() << "Supported commands:\r\n" << names.join(QStringLiteral("\r\n"));
        break;
    }
    default:
        break;
    }
}

} // namespace RomCmd
