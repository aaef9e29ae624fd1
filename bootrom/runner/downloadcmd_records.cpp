// What the runner learns from the ROM: run-time records, transfer progress,
// read data, and the OTP lock word with the checks built on it.
#include "downloadcmd.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>

#include <climits>

#include "commoninfo.h"
#include "downloadstagetype.h"
#include "romcmd.h"
#include "romnumbers.h"
#include "romprotocol.h"
#include "utils.h"

namespace RomCmd {

namespace {

// Pads to at least eight lower-case digits and adds no prefix, so callers write their own "0x":
// 0x20000 becomes "00020000".
QString hex8Digits(uint32_t value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

// Life-cycle values above this one mean the device is closed.
constexpr uint32_t kLastOpenLifecycle = 7;

// Supported-command bits listed in the log, in this order.
constexpr int kListedCommandBits[] = {1, 3, 4, 5, 6, 7, 8, 10};

// OTP word index 0 holds the lock bits; bit b locks words 4b to 4b+3.
constexpr int kWordsPerLockBit = 4;
// Serves both as the digit count of the stored lock text and as the limit of the lock test. With
// four words per bit it covers word indexes 0 to 127; words from 128 on have no lock bit here.
constexpr int kLockBits = 32;

} // namespace

// ---- run-time records --------------------------------------------------------

void DownloadCmd::slotRTEQueried(int rteId, const QVariant &variant)
{
    // Starts the log text of each record. A record that cannot be shown, or an unknown rteId,
    // still logs this line alone.
    QString text = QStringLiteral("DeviceId: %1\r\n").arg(m_deviceId);
    switch (rteId) {
    case RteRomParam: {
        const RomParamInfo info = variant.canConvert<RomParamInfo>() ? variant.value<RomParamInfo>() : RomParamInfo();
        // Only the low byte decides the stage: 0x107 is read as 7 and counts as open, 0x08 counts
        // as closed. A variant of another type falls back to a default record.
        const uint32_t lifecycle = info.lifecycle & 0xFF;
        m_stage = lifecycle > kLastOpenLifecycle ? DownloadStageClose : DownloadStageOpen;
        const QString version = formatVersionWord(info.romVersion);
        const QString revision = formatVersionWord(info.socRevision);
        // The placeholders start at %2, but arg() fills the lowest number present first, so
        // version, revision and lifecycle land in the order they are passed.
        text += QStringLiteral("ROM Version: %2\r\nSoC Revision: %3\r\nSoC LifeCycle: %4\r\n")
                    .arg(version, revision, QStringLiteral("%1").arg(lifecycle, 2, 16, QLatin1Char('0')));
        // Each key is itself the mask tested against the feature word, unlike the
        // supported-command list below, whose entries are bit positions to shift by.
        for (auto it = RomFeatureDescsMap.constBegin(); it != RomFeatureDescsMap.constEnd(); ++it) {
            if (info.features & uint32_t(it.key()))
                text += QCoreApplication::translate("QObject", it.value().toUtf8().constData()) + QStringLiteral("\r\n");
        }
        // Drops everything earlier records or steps put in the map, including romSupportCmds. To
        // keep both results, the ROM parameters must arrive before the supported commands.
        m_stepResultInfoMap.clear();
        m_stepResultInfoMap.insert(QStringLiteral("romVersion"), version);
        m_stepResultInfoMap.insert(QStringLiteral("socRevision"), revision);
        m_stepResultInfoMap.insert(QStringLiteral("lifecycle"), QVariant::fromValue<unsigned char>(lifecycle));
        break;
    }
    case RteSerialInterface: {
        // No default record is used here: without a real one, no peripheral line is added.
        if (!variant.canConvert<SerialInfParam>())
            break;
        const SerialInfParam info = variant.value<SerialInfParam>();
        if (info.periphMask == 1)
            text += QStringLiteral("Active peripheral: UART\r\nBaud Rate: ") + QString::number(info.speed);
        else if (info.periphMask == 16)
            text += QStringLiteral("Active peripheral: USB-HID");
        break;
    }
    case RteCommandStatus: {
        const CmdStatusInfo info =
            variant.canConvert<CmdStatusInfo>() ? variant.value<CmdStatusInfo>() : CmdStatusInfo();
        // The command name is looked up from the low byte of lastCommand alone; the status is
        // printed in decimal as received.
        text += QStringLiteral("Last Command Status Info\r\n----------------------------\r\nLast Command: %1\r\nLast "
                               "Command Status: %2")
                    .arg(getCmdName(info.lastCommand & 0xFF))
                    .arg(info.lastCommandStatus);
        break;
    }
    case RteBootStatus: {
        const BootStatusInfo info =
            variant.canConvert<BootStatusInfo>() ? variant.value<BootStatusInfo>() : BootStatusInfo();
        text += QStringLiteral("Last Boot Status Info\r\n----------------------------\r\nboot mode: %1\r\nboot device: "
                               "%2\r\nboot status: %3")
                    .arg(info.bootMode)
                    .arg(info.bootDevice)
                    .arg(info.bootStatus);
        break;
    }
    case RteMemoryAttribute: {
        const MemoryAttribute info =
            variant.canConvert<MemoryAttribute>() ? variant.value<MemoryAttribute>() : MemoryAttribute();
        // A device's exponent of 32 or more describes no real memory; it
        // must not become an undefined shift.
        const uint64_t unitSize = info.unitSizeLog2 < 32 ? (uint64_t(1) << info.unitSizeLog2) : 0;
        const MemoryExtent extent = memoryExtent(info);
        text += QStringLiteral("Memory Property\r\n----------------------------\r\nMemory identifier: 0x%1\r\nMemory "
                               "unit size: %2\r\nMemory start address: 0x%3\r\nMemory end address: 0x%4\r\nMemory "
                               "Size: %5\r\nMemory words: %6")
                    .arg(hex8Digits(info.memoryId), Utils::getMemorySize(unitSize), hex8Digits(info.startAddress),
                         hex8Digits(info.endAddress), Utils::getMemorySize(extent.sizeBytes),
                         QString::number(info.memoryWords));
        // Replaced by every memory record that arrives, so it describes the last memory queried.
        m_flashSize = extent.sizeMiB;
        // The page, sector and block sizes are listed only for a record that reports exactly eight
        // words.
        if (info.memoryWords == 8) {
            text += QStringLiteral("\r\nPage Size: %1\r\nSector Size: %2\r\nBlock Size: %3")
                        .arg(Utils::getMemorySize(info.pageSize), Utils::getMemorySize(info.sectorSize),
                             Utils::getMemorySize(info.blockSize));
        }
        // The cast loses nothing: the largest accepted exponent, 31, gives 0x80000000, which fits
        // in 32 bits. A rejected exponent is passed on as unit size 0. The memory size sent is the
        // record's own field, not the computed extent.
        emit signalRomMemoryQueried(info.startAddress, info.endAddress, uint32_t(unitSize), info.memorySize);
        break;
    }
    case RteSupportedCommands: {
        const uint32_t mask = variant.canConvert<uint>() ? variant.toUInt() : 0;
        // Cleared first, so that a yes from an earlier record does not outlast a mask without the
        // checksum bit.
        m_isRomSupportNewCommands = false;
        QStringList names;
        for (int bit : kListedCommandBits) {
            // The listed values are bit positions: a mask of 0x0A has bits 1 and 3 set and gives
            // two names. A set bit outside the list is not logged.
            if (mask & (1u << bit))
                names << RomSupportCmdDescMap.value(ERomSupportCMDType(bit));
        }
        if (mask & (1u << TagVerifyChecksum)) {
            m_isRomSupportNewCommands = true;
            m_stepResultInfoMap.insert(QStringLiteral("romSupportCmds"), true);
        }
        text += QStringLiteral("Supported commands:\r\n%1").arg(names.join(QStringLiteral("\r\n")));
        break;
    }
    default:
        break;
    }
    emit signalAddLogs(text, LogDebug);
}

// ---- transfer progress ---------------------------------------------------------

void DownloadCmd::recordTransferProgress(const QString &what, int total, int progress)
{
    // Only the call that reaches the total writes a log line, which keeps long transfers from
    // flooding the log. Every call still updates the task record and reports it.
    if (progress == total)
        emit signalAddLogs(QStringLiteral("%1. DeviceId: %2 Progress: %3 Total: %4")
                               .arg(what, m_deviceId, QString::number(progress), QString::number(total)));
    m_taskInfo.progress = progress;
    m_taskInfo.total = total;
    emitTaskUpdate();
}

// This slot and the three after it differ only in the label they pass on; the shared bookkeeping
// is in recordTransferProgress.
void DownloadCmd::slotMemory2FileReadProgress(int total, int progress)
{
    recordTransferProgress(QStringLiteral("Read Memory to File"), total, progress);
}

void DownloadCmd::slotMemoryWriteProgress(int total, int progress)
{
    recordTransferProgress(QStringLiteral("Write Memory"), total, progress);
}

void DownloadCmd::slotFile2MemoryWriteProgress(int total, int progress)
{
    recordTransferProgress(QStringLiteral("Write File to Memory"), total, progress);
}

void DownloadCmd::slotImageLoadProgress(int total, int progress)
{
    recordTransferProgress(QStringLiteral("Load Image"), total, progress);
}

// Takes one block of read data through three uses: a hex dump, the capture of the OTP lock word if
// this block is that word, and the hand-over to listeners. Progress is reported last, after the
// data has been announced.
void DownloadCmd::slotMemoryReadProgress(uint32_t memoryId, uint32_t address, const uint8_t *value, int length,
                                         int total, int progress, bool isShowLog)
{
    // A null pointer or a negative length counts as no data: nothing is dumped and no lock word is
    // taken, but the finished signal still goes out with an empty vector and progress is still
    // updated.
    const int count = value ? qMax(length, 0) : 0;
    // Copies the bytes, so receivers of the signal do not depend on the caller's buffer staying
    // alive.
    const QVector<uint8_t> data(value, value + count);

    static const char digits[] = "0123456789abcdef";
    // Sixteen bytes per line, the last one shorter: 20 bytes give a line of 16 and a line of 4.
    for (int lineStart = 0; lineStart < count; lineStart += 16) {
        const int lineEnd = qMin(lineStart + 16, count);
        QString line;
        line.reserve((lineEnd - lineStart) * 3);
        for (int i = lineStart; i < lineEnd; ++i) {
            line += QLatin1Char(digits[data[i] >> 4]);
            line += QLatin1Char(digits[data[i] & 0xF]);
            line += QLatin1Char(' ');
        }
        // The flag only chooses where the dump goes, the task log or Qt's message output; the data
        // is handled the same way in both cases.
        if (isShowLog)
            emit signalAddLogs(tr("Read memory: ") + line, LogDebug);
        else
            qInfo().noquote() << tr("Read memory: ") + line;
    }

    // Only a block of exactly four bytes from address 0 of the OTP memory is taken as the lock
    // word. A longer read starting at the same address does not refresh it. The flag is tested
    // because m_otpMemoryIdValue is also 0 when no identifier is known.
    if (m_hasOtpMemoryId && address == 0 && count == 4 && memoryId == m_otpMemoryIdValue) {
        // The lowest byte comes first: 01 02 00 00 gives 0x00000201. Each byte is widened before
        // its shift, so that a high top byte is not shifted into the sign bit of an int.
        const uint32_t word = uint32_t(data[0]) | (uint32_t(data[1]) << 8) | (uint32_t(data[2]) << 16)
                              | (uint32_t(data[3]) << 24);
        // Kept as 32 binary digits with leading zeros, highest bit first, so bit b stands at index
        // 31 - b. For 0x00000201 the ones are at index 31 (bit 0) and index 22 (bit 9).
        // checkOTPWordRWAttribute relies on this layout.
        m_otpLockBits = QStringLiteral("%1").arg(word, kLockBits, 2, QLatin1Char('0'));
        qInfo().noquote() << QStringLiteral("otpFirstWordStr: ") + m_otpLockBits;
    }

    emit signalMemoryDataReadFinished(address, data);
    m_taskInfo.progress = progress;
    m_taskInfo.total = total;
    emitTaskUpdate();
}

// ---- OTP checks ------------------------------------------------------------------

void DownloadCmd::resolveOtpMemoryId()
{
    // The memory view is searched only while no identifier text is held, and the first matching
    // item wins. Later calls just parse the kept text again.
    if (m_otpMemoryId.isEmpty()) {
        const CommonSocInfo soc = CommonInfo::instance()->currentSocInfo();
        for (const MemoryViewItemInfo &item : soc.memoryView) {
            if (item.name == CommonInfo::MEMORYVIEW_OTP_KEY_NAME) {
                m_otpMemoryId = item.value;
                break;
            }
        }
    }
    bool ok = false;
    const uint32_t value = m_otpMemoryId.toUInt(&ok, 16);
    // Text that is missing or not hexadecimal leaves the flag false. isOtpMemory then answers no
    // for every memory, and the OTP check lets all lists pass.
    m_hasOtpMemoryId = ok;
    m_otpMemoryIdValue = ok ? value : 0;
}

bool DownloadCmd::isOtpMemory(const QString &memoryIdText) const
{
    // Identifiers are numbers: "0x00020000", "0x20000" and "131072" name the
    // same memory. The hexadecimal reading is what the device receives; the
    // decimal one is how a person may have written it.
    if (!m_hasOtpMemoryId)
        return false;
    bool ok = false;
    // "131072" read as hexadecimal is 0x131072 and does not match 0x20000, so the decimal reading
    // below has to find it. Text with a "0x" prefix can match only here, since the decimal parse
    // rejects it.
    const uint32_t asHex = memoryIdText.toUInt(&ok, 16);
    if (ok && asHex == m_otpMemoryIdValue)
        return true;
    const uint32_t asDecimal = memoryIdText.toUInt(&ok, 10);
    return ok && asDecimal == m_otpMemoryIdValue;
}

// One OTP read or write is enough. The answer decides whether the lock word is needed at all, so
// lists that leave OTP alone cause no extra device traffic.
bool DownloadCmd::isCommandsIncludeOTPReadWrite(const QList<DownloadCommand> &list) const
{
    for (const DownloadCommand &cmd : list) {
        if ((cmd.type == CmdReadMemory || cmd.type == CmdWriteMemory)
            && isOtpMemory(cmd.params.value(DownloadParamKey::memoryId)))
            return true;
    }
    return false;
}

// Needs resolveOtpMemoryId to have run. The address, length and identifier are those
// slotMemoryReadProgress looks for when it fills m_otpLockBits. Nothing is returned: the caller
// recognises a failed read by the text still being empty.
void DownloadCmd::queryQTPHardLockCmd()
{
    DownloadCommand read(CmdReadMemory, {{DownloadParamKey::memoryId, QStringLiteral("0x%1").arg(hex8Digits(m_otpMemoryIdValue))},
                                         {DownloadParamKey::address, QStringLiteral("0x00000000")},
                                         {DownloadParamKey::length, QStringLiteral("4")},
                                         {DownloadParamKey::showReadMemoryLog, QStringLiteral("false")}});
    read.id = Utils::createUuid();
    runCmd(read);
}

// Decides before the list starts whether all its OTP accesses may run, so one bad command holds
// back the whole list. Commands are checked in list order and the first failure ends the check.
// For range and lock failures the reason is left in m_taskInfo, and the caller publishes it with
// emitTaskUpdate.
bool DownloadCmd::checkOTPWordRWAttribute(const QList<DownloadCommand> &list)
{
    resolveOtpMemoryId();
    if (!isCommandsIncludeOTPReadWrite(list))
        return true;
    // After a stop nothing more is sent; the run reports the stop itself.
    if (isStopRequested())
        return true;

    // A lock word already held is used again without another query.
    if (m_otpLockBits.isEmpty())
        queryQTPHardLockCmd();

    // The fuse map gives the number of OTP words. A SoC without one (the
    // OTP-only build's SoC) gives nothing to check a range against; the
    // device refuses words past its memory itself.
    const int otpWordCount = CommonInfo::instance()->currentSocInfo().fuseMap.size();
    for (const DownloadCommand &cmd : list) {
        if ((cmd.type != CmdReadMemory && cmd.type != CmdWriteMemory)
            || !isOtpMemory(cmd.params.value(DownloadParamKey::memoryId)))
            continue;

        // For OTP the address is a word index, in hexadecimal; text that does not parse counts as
        // 0. The 64-bit type keeps the sum with count below from wrapping: 0xFFFFFFFF plus 2 stays
        // above any word count.
        const uint64_t firstWord = cmd.params.value(DownloadParamKey::address).toUInt(nullptr, 16);
        uint64_t count = 0;
        if (cmd.type == CmdWriteMemory) {
            // One word per comma-separated entry. Empty entries are counted too, so "1,,2" is
            // three words.
            count = uint64_t(cmd.params.value(DownloadParamKey::word).split(QLatin1Char(','), Qt::KeepEmptyParts).size());
        } else {
            const QString lengthText = cmd.params.value(DownloadParamKey::length);
            bool ok = false;
            count = Utils::parseStr2uint(lengthText, &ok);
            if (!ok) {
                emit signalAddLogs(QStringLiteral("Parse length error! Length: ") + lengthText, LogError);
                return false;
            }
        }

        // The end may touch the limit but not pass it: with 128 words, a start of 124 and a count
        // of 4 is accepted, a start of 125 is refused.
        if (otpWordCount > 0 && firstWord + count > uint64_t(otpWordCount)) {
            emit signalAddLogs(tr("The address and length exceed OTP word length! address: %1 length: %2")
                                   .arg(firstWord)
                                   .arg(count),
                               LogError);
            m_taskInfo.commandType = CmdReadMemory;
            // LinkedDownloadTask::run keeps this status at its end instead of replacing it with
            // the general success or failure one.
            m_taskInfo.status = DeviceStatusOtpRangeError;
            return false;
        }

        // Without the lock word nothing tells which words are locked, so no
        // OTP word may be written.
        if (cmd.type == CmdWriteMemory && m_otpLockBits.isEmpty()) {
            emit signalAddLogs(tr("OTP lock word cannot be read, OTP words cannot be written! DeviceId: %1")
                                   .arg(m_deviceId),
                               LogError);
            m_taskInfo.commandType = CmdReadMemory;
            m_taskInfo.status = DeviceStatusOtpHardLocked;
            return false;
        }

        // Every word of the range is looked up, since a range may cross into a group with another
        // lock bit. Word 38 belongs to bit 9, which covers words 36 to 39 and is read at index 22
        // of the text.
        for (uint64_t word = firstWord; word < firstWord + count; ++word) {
            const uint64_t bit = word / kWordsPerLockBit;
            // The bit is capped before it is narrowed to int, so a huge word index cannot wrap
            // into a valid position. With an empty lock text the position is negative and no word
            // counts as locked, so reads go on where writes were refused above.
            const int position = m_otpLockBits.size() - 1 - int(qMin<uint64_t>(bit, kLockBits));
            if (bit < uint64_t(kLockBits) && position >= 0 && m_otpLockBits.at(position) == QLatin1Char('1')) {
                emit signalAddLogs(tr("OTP word is locked and cannot be read or wrote! word index: ")
                                       + QString::number(word),
                                   LogError);
                m_taskInfo.commandType = CmdReadMemory;
                m_taskInfo.status = DeviceStatusOtpHardLocked;
                return false;
            }
        }
    }
    return true;
}

} // namespace RomCmd
