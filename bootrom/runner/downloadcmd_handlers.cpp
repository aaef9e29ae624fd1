// The command handlers of the runner: parameters in, one link call, a line
// for the log pane on failure.
#include "downloadcmd.h"

#include <QDebug>
#include <QStringList>

#include "romcmd.h"
#include "romnumbers.h"
#include "utils.h"

namespace RomCmd {

namespace {

// Pads to eight digits so that ids and addresses look alike in every log line: 0x9 is printed as
// 0x00000009, and a full 32-bit value still fits without being cut.
QString hex32(uint32_t value)
{
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
}

} // namespace

// ---- parameter helpers ------------------------------------------------------

bool DownloadCmd::requireParam(const DownloadCommand &cmd, const QString &key, const QString &lackLine)
{
    // Only presence is tested, so an empty value passes here and is left for the parse step to
    // refuse. The lackLine text must hold a %1, which takes the device id.
    if (cmd.params.contains(key))
        return true;
    emit signalAddLogs(lackLine.arg(m_deviceId), LogError);
    return false;
}

bool DownloadCmd::parseHexParam(const DownloadCommand &cmd, const QString &key, uint32_t &value)
{
    // A memory id or address that is not a number is refused: reading it as
    // 0 would aim the command at another memory or at its first byte.
    const QString text = cmd.params.value(key);
    bool ok = false;
    // Base 16 accepts the text with or without a 0x prefix, so "10" and "0x10" both give 16. Empty
    // text, stray characters and numbers above 32 bits clear ok and leave value at 0, which is why
    // callers must stop on false and not look at value.
    value = text.toUInt(&ok, 16);
    if (ok)
        return true;
    emit signalAddLogs(QStringLiteral("Parameter is not a number! value: %1! DeviceId: %2").arg(text, m_deviceId),
                       LogError);
    return false;
}

bool DownloadCmd::parseLengthParam(const DownloadCommand &cmd, uint32_t &value)
{
    const QString text = cmd.params.value(DownloadParamKey::length);
    bool ok = false;
    // Lengths go through their own text parser, not the hexadecimal one used for ids and
    // addresses, so this helper and parseHexParam can't be swapped. On false, value must not be
    // used.
    value = Utils::parseStr2uint(text, &ok);
    if (ok)
        return true;
    emit signalAddLogs(QStringLiteral("Parse length error! Length: ") + text, LogError);
    return false;
}

bool DownloadCmd::parseWords(const QString &text, QByteArray &bytes)
{
    QString badWord;
    // The parser tells three outcomes apart so that each gets its own log line. On Ok, bytes holds
    // the words as raw data, at most 256 words or 1024 bytes, and callers send bytes.size() as the
    // length.
    switch (parseInlineWords(text, MaxWordsPerCommand, bytes, &badWord)) {
    case EInlineWords::Ok:
        return true;
    case EInlineWords::TooMany:
        // The count is taken from the separators: "1,2,3" has two commas and so counts as 3 words.
        emit signalAddLogs(tr("Too many words! At most %1 words in one command. count: %2 DeviceId: %3")
                               .arg(MaxWordsPerCommand)
                               .arg(text.count(QLatin1Char(',')) + 1)
                               .arg(m_deviceId),
                           LogError);
        return false;
    case EInlineWords::NotANumber:
        break;
    }
    // Reached only for NotANumber, the one outcome that breaks out of the switch; badWord names
    // the single entry at fault instead of repeating the whole list.
    emit signalAddLogs(QStringLiteral("Parameter is not a number! value: %1! DeviceId: %2").arg(badWord, m_deviceId),
                       LogError);
    return false;
}

void DownloadCmd::reportFailure(const QString &line, int status)
{
    // The specific failure goes out first, so the general boot mode hint always follows the line
    // it belongs to. Handlers use this only when the link returned a status; parameter errors emit
    // their own line and give no hint.
    emit signalAddLogs(line, LogError);
    displayBootModeTips(status);
}

void DownloadCmd::displayBootModeTips(int status)
{
    // The test relies on the numeric order of the status values: the hint is given for those from
    // PkgOk up to PkgFailure, and a status outside that range gets none.
    if (status >= PkgOk && status <= PkgFailure)
        emit signalAddLogs(tr("Please check whether the boot mode is correct!"), LogError);
}

void DownloadCmd::logParams(const DownloadCommand &cmd) const
{
    // Builds one line of key:value pairs, such as "address:0x0; memoryId:0x9; ", and sends it to
    // the Qt message log rather than through signalAddLogs. noquote keeps Qt from adding quotes
    // and escapes to the text.
    QString line;
    for (auto it = cmd.params.constBegin(); it != cmd.params.constEnd(); ++it)
        line += it.key() + QLatin1Char(':') + it.value() + QStringLiteral("; ");
    qInfo().noquote() << line;
}

// ---- handlers -----------------------------------------------------------------

bool DownloadCmd::queryRte(const DownloadCommand &cmd)
{
    // The record id is read as decimal, while the memory below is read as hexadecimal like the
    // other memory ids.
    uint32_t rteId = cmd.params.value(DownloadParamKey::rteId).toUInt(nullptr, 10);
    uint32_t arg = 0;
    const QString memory = cmd.params.value(DownloadParamKey::memory);
    // A memory parameter takes precedence over rteId: with memory "0x9" the query becomes
    // RteMemoryAttribute with argument 9, whatever rteId said. queryMemoryAttribute relies on this
    // and passes the memory alone.
    if (!memory.isEmpty()) {
        arg = memory.toUInt(nullptr, 16);
        rteId = RteMemoryAttribute;
    }
    // Only the status comes back from this call; the content of the record is not available here.
    // Like the other handlers, this one uses m_romCmd without testing it and depends on runCmd
    // having refused a run without a link.
    const int status = m_romCmd->queryRTE(rteId, arg);
    if (status == PkgOk)
        return true;
    reportFailure(QStringLiteral("QueryRTE failed! deviceId: %1 rteId: %2 arg: %3 status: %4")
                      .arg(m_deviceId, QString::number(rteId), QString::number(arg), getPackageStatusMsg(status)),
                  status);
    return false;
}

bool DownloadCmd::configRte(const DownloadCommand &cmd)
{
    if (!requireParam(cmd, DownloadParamKey::baudRate, QStringLiteral("Lack Parameter: baudRate! DeviceId: %1")))
        return false;
    const QString text = cmd.params.value(DownloadParamKey::baudRate);
    bool ok = false;
    // Decimal only: "921600" is accepted, whereas "0x1c200" clears ok and is refused before
    // anything is sent.
    const uint32_t baudRate = text.toUInt(&ok, 10);
    if (!ok || baudRate == 0) {
        // A speed of 0 would leave the device unreachable.
        emit signalAddLogs(QStringLiteral("Parameter is not a number! value: %1! DeviceId: %2").arg(text, m_deviceId),
                           LogError);
        return false;
    }
    // The record counts its own words: three words of 4 bytes make the 12 bytes passed to
    // configRTE, so the two numbers have to change together. The failure line below repeats the
    // mask 1 as a fixed 0x1.
    SerialInfParam param;
    param.words = 3;
    param.periphMask = 1;
    param.speed = baudRate;
    const int status = m_romCmd->configRTE(&param, 12);
    if (status == PkgOk) {
        // The speed is recorded only once the ROM has accepted it, because afterRunCmds needs the
        // true current speed to decide whether to switch back to 115200. Other device types have
        // no line speed to restore, so the field stays as it was.
        if (m_deviceType == DeviceUart)
            m_currentRomBaudRate = int(baudRate);
        return true;
    }
    reportFailure(QStringLiteral("ConfigRTE failed! peripheral: 0x1 baudRate: %1 status: %2")
                      .arg(baudRate)
                      .arg(getPackageStatusMsg(status)),
                  status);
    return false;
}

// Most memory commands start with a memory id and an address; the text for a
// missing memory id differs between commands, so the caller names it.
bool DownloadCmd::parseMemoryTarget(const DownloadCommand &cmd, const QString &lackMemoryLine, uint32_t &memoryId,
                                    uint32_t &address)
{
    // Evaluation stops at the first missing parameter, so one refused command yields one line and
    // not a series.
    if (!requireParam(cmd, DownloadParamKey::memoryId, lackMemoryLine)
        || !requireParam(cmd, DownloadParamKey::address, QStringLiteral("Lack Parameter: address! DeviceId: %1")))
        return false;
    // The id is parsed before the address. When the address fails, memoryId has already been
    // filled in, so the outputs count only if the result is true.
    return parseHexParam(cmd, DownloadParamKey::memoryId, memoryId)
           && parseHexParam(cmd, DownloadParamKey::address, address);
}

// Read and erase name a memory range: every parameter is checked for presence
// before any is parsed, so a missing one is reported first.
bool DownloadCmd::parseMemoryRange(const DownloadCommand &cmd, uint32_t &memoryId, uint32_t &address, uint32_t &length)
{
    if (!requireParam(cmd, DownloadParamKey::memoryId, QStringLiteral("Lack Parameter: memoryId! DeviceId: %1"))
        || !requireParam(cmd, DownloadParamKey::address, QStringLiteral("Lack Parameter: address! DeviceId: %1"))
        || !requireParam(cmd, DownloadParamKey::length, QStringLiteral("Lack Parameter: length! DeviceId: %1")))
        return false;
    // Parsing runs in the order id, address, length and ends at the first failure, which leaves
    // later outputs at the values the caller gave them.
    return parseHexParam(cmd, DownloadParamKey::memoryId, memoryId)
           && parseHexParam(cmd, DownloadParamKey::address, address) && parseLengthParam(cmd, length);
}

bool DownloadCmd::configMemory(const DownloadCommand &cmd)
{
    uint32_t memoryId = 0;
    uint32_t address = 0;
    // Both values are validated before the link is touched, so a malformed command never reaches
    // the device.
    if (!parseMemoryTarget(cmd, QStringLiteral("Lack Parameter: memory! DeviceId: %1"), memoryId, address))
        return false;
    const int status = m_romCmd->configMemory(memoryId, address);
    if (status == PkgOk)
        return true;
    reportFailure(QStringLiteral("Config Memory failed!\r\n deviceId: %1 memoryId: %2 address: %3 status: %4")
                      .arg(m_deviceId, hex32(memoryId), hex32(address), getPackageStatusMsg(status)),
                  status);
    return false;
}

bool DownloadCmd::writeMemory(const DownloadCommand &cmd)
{
    // Logged before any check, so that a command refused for its parameters still leaves a record
    // of what was asked.
    logParams(cmd);
    uint32_t memoryId = 0;
    uint32_t address = 0;
    if (!parseMemoryTarget(cmd, QStringLiteral("Lack Parameter: memory id! DeviceId: %1"), memoryId, address))
        return false;

    // Presence decides the source, not content: a command with both word and imagePath writes the
    // words and ignores the file, and an empty word entry does not fall through to the file.
    if (cmd.params.contains(DownloadParamKey::word)) {
        const QString words = cmd.params.value(DownloadParamKey::word);
        emit signalAddLogs(QStringLiteral("Write memory by hexadecimal: ") + words, LogDebug);
        QByteArray bytes;
        if (!parseWords(words, bytes))
            return false;
        // The length is in bytes, so four words are sent as 16. The buffer is a local that lives
        // until this function returns, which covers the blocking call.
        const int status = m_romCmd->writeMemory(memoryId, address, reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                 uint32_t(bytes.size()));
        if (status == PkgOk)
            return true;
        reportFailure(
            QStringLiteral("Write memory failed!\r\n deviceId: %1 memoryId: %2 address: %3 buffer: %4 status: %5")
                .arg(m_deviceId, hex32(memoryId), hex32(address), words, getPackageStatusMsg(status)),
            status);
        return false;
    }
    if (cmd.params.contains(DownloadParamKey::imagePath)) {
        const QString path = cmd.params.value(DownloadParamKey::imagePath);
        emit signalAddLogs(QStringLiteral("Write memory by image path: ") + path, LogDebug);
        // The path is handed on unchecked; any failure comes back as a status and is reported like
        // a refused write.
        const int status = m_romCmd->writeMemoryByFile(memoryId, address, path);
        if (status == PkgOk)
            return true;
        // All texts go into one arg call, which fills the places in a single pass. With chained
        // calls, a path containing something like %5 would be taken for a place and garble the
        // message.
        reportFailure(
            QStringLiteral("Write memory failed!\r\n deviceId: %1 memoryId: %2 address: %3 file path: %4 status: %5")
                .arg(m_deviceId, hex32(memoryId), hex32(address), path, getPackageStatusMsg(status)),
            status);
        return false;
    }
    // Neither source was given, so nothing is sent. There is no status to judge, hence no boot
    // mode hint.
    emit signalAddLogs(QStringLiteral("Lack Parameter: write content! DeviceId: %1").arg(m_deviceId), LogError);
    return false;
}

// Takes the same memory id, address and word or imagePath parameters as writeMemory, with the same
// precedence of word over file. That match is what lets optimizeCmds place a verify after a write;
// keep the two in step.
bool DownloadCmd::verifyChecksum(const DownloadCommand &cmd)
{
    logParams(cmd);
    uint32_t memoryId = 0;
    uint32_t address = 0;
    if (!parseMemoryTarget(cmd, QStringLiteral("Lack Parameter: memory id! DeviceId: %1"), memoryId, address))
        return false;

    int status = PkgOk;
    if (cmd.params.contains(DownloadParamKey::word)) {
        const QString words = cmd.params.value(DownloadParamKey::word);
        QByteArray bytes;
        if (!parseWords(words, bytes))
            return false;
        status = m_romCmd->verifyChecksum(memoryId, address, reinterpret_cast<const uint8_t *>(bytes.constData()),
                                          uint32_t(bytes.size()));
        if (status != PkgOk) {
            reportFailure(
                QStringLiteral("Verify checksum failed!\r\n deviceId: %1 memoryId: %2 address: %3 buffer: %4 status: %5")
                    .arg(m_deviceId, hex32(memoryId), hex32(address), words, getPackageStatusMsg(status)),
                status);
            return false;
        }
    } else if (cmd.params.contains(DownloadParamKey::imagePath)) {
        const QString path = cmd.params.value(DownloadParamKey::imagePath);
        // 0 (absent or not a number) hashes the whole file.
        const unsigned long length = cmd.params.value(DownloadParamKey::length).toULong(nullptr, 10);
        // The length is decimal here, unlike the address: "4096" limits the check to the first
        // 4096 bytes of the file.
        status = m_romCmd->verifyChecksumByFile(memoryId, address, path, length);
        if (status != PkgOk) {
            reportFailure(QStringLiteral("Verify checksum failed!\r\n deviceId: %1 memoryId: %2 address: %3 file "
                                         "path: %4 file length: %5 status: %6")
                              .arg(m_deviceId, hex32(memoryId), hex32(address), path, QString::number(length),
                                   getPackageStatusMsg(status)),
                          status);
            return false;
        }
    } else {
        emit signalAddLogs(QStringLiteral("Lack Parameter: write content! DeviceId: %1").arg(m_deviceId), LogError);
        return false;
    }
    // Both branches return early on failure, so this line is reached only after a match.
    emit signalAddLogs(QStringLiteral("Verify checksum success! memoryId: %1, address: %2")
                           .arg(hex32(memoryId), hex32(address)),
                       LogDebug);
    return true;
}

bool DownloadCmd::readMemory(const DownloadCommand &cmd)
{
    uint32_t memoryId = 0;
    uint32_t address = 0;
    uint32_t length = 0;
    if (!parseMemoryRange(cmd, memoryId, address, length))
        return false;

    const QString path = cmd.params.value(DownloadParamKey::path);
    // An empty path counts as absent. With a path the data goes to the file, and showReadMemoryLog
    // has no effect on that route.
    if (!path.isEmpty()) {
        const int status = m_romCmd->readMemory2File(memoryId, address, length, path);
        if (status == PkgOk)
            return true;
        reportFailure(QStringLiteral("Read Memory failed!\r\n deviceId: %1 memoryId: %2 address: %3 length: %4 "
                                     "filePath: %5 status: %6")
                          .arg(m_deviceId, hex32(memoryId), hex32(address), QString::number(length), path,
                               getPackageStatusMsg(status)),
                      status);
        return false;
    }
    // Showing the data is the default when the parameter is absent. When present, only "true" in
    // any letter case keeps it on; "1" or an empty value turns it off.
    const bool show = !cmd.params.contains(DownloadParamKey::showReadMemoryLog)
                      || cmd.params.value(DownloadParamKey::showReadMemoryLog).toLower() == QLatin1String("true");
    const int status = m_romCmd->readMemory(memoryId, address, length, show);
    if (status == PkgOk)
        return true;
    reportFailure(QStringLiteral("Read Memory failed!\r\n deviceId: %1 memoryId: %2 address: %3 length: %4 status: %5")
                      .arg(m_deviceId, hex32(memoryId), hex32(address), QString::number(length),
                           getPackageStatusMsg(status)),
                  status);
    return false;
}

bool DownloadCmd::loadImage(const DownloadCommand &cmd)
{
    if (!requireParam(cmd, DownloadParamKey::imagePath, QStringLiteral("Lack Parameter: image path! DeviceId: %1")))
        return false;
    const QString path = cmd.params.value(DownloadParamKey::imagePath);
    // The image path is the only input: memoryId and address parameters are not looked at.
    const int status = m_romCmd->loadImage(path);
    if (status == PkgOk)
        return true;
    reportFailure(QStringLiteral("Load image failed!\r\n deviceId: %1 file path: %2 status: %3")
                      .arg(m_deviceId, path, getPackageStatusMsg(status)),
                  status);
    return false;
}

void DownloadCmd::queryMemoryAttribute(const DownloadCommand &cmd)
{
    // The memory's size sets the erase time-out. Without a memory id there
    // is nothing to ask; the erase then refuses the command itself.
    m_flashSize = 0;
    const QString memoryId = cmd.params.value(DownloadParamKey::memoryId);
    if (memoryId.isEmpty())
        return;
    // The result is ignored on purpose of the flow: a failed query logs its line but does not stop
    // the erase, which then runs with the time-out for size 0. Clearing m_flashSize first keeps
    // the size of an earlier memory from being used for this one.
    queryRte(DownloadCommand(CmdQueryRte, {{DownloadParamKey::memory, memoryId}}));
}

bool DownloadCmd::eraseRegion(const DownloadCommand &cmd)
{
    uint32_t memoryId = 0;
    uint32_t address = 0;
    uint32_t length = 0;
    if (!parseMemoryRange(cmd, memoryId, address, length))
        return false;
    qInfo().noquote().nospace() << "current flash size: " << m_flashSize << "Mbytes";
    // The time-out is derived from m_flashSize, which this handler reads but does not query, so
    // queryMemoryAttribute has to run first for the same memory.
    const int status =
        m_romCmd->eraseMemory(memoryId, address, length, eraseTimeoutMs(m_flashSize));
    if (status == PkgOk) {
        // Erases report no progress, so this line is how the log shows that the region is done.
        // The length is printed in decimal, the id and address in hexadecimal.
        emit signalAddLogs(QStringLiteral("Erase region success! memoryId: %1 address: %2 length: %3")
                               .arg(hex32(memoryId), hex32(address))
                               .arg(length),
                           LogInfo);
        return true;
    }
    reportFailure(QStringLiteral("Erase region failed!\r\n deviceId: %1 memoryId: %2 address: %3 length: %4 status: %5")
                      .arg(m_deviceId, hex32(memoryId), hex32(address), QString::number(length),
                           getPackageStatusMsg(status)),
                  status);
    return false;
}

bool DownloadCmd::eraseChip(const DownloadCommand &cmd)
{
    // Only the memory id is needed, since the whole memory is erased; an address or length in the
    // command is ignored.
    if (!requireParam(cmd, DownloadParamKey::memoryId, QStringLiteral("Lack Parameter: memoryId! DeviceId: %1")))
        return false;
    uint32_t memoryId = 0;
    if (!parseHexParam(cmd, DownloadParamKey::memoryId, memoryId))
        return false;
    qInfo().noquote().nospace() << "current flash size: " << m_flashSize << "Mbytes";
    // Uses the same size-based time-out as eraseRegion, and so needs the same earlier size query.
    const int status = m_romCmd->eraseAll(memoryId, eraseTimeoutMs(m_flashSize));
    if (status == PkgOk) {
        emit signalAddLogs(QStringLiteral("Erase chip success! memoryId: %1").arg(hex32(memoryId)), LogInfo);
        return true;
    }
    reportFailure(QStringLiteral("Erase all failed!\r\n deviceId: %1 memoryId: %2 status: %3")
                      .arg(m_deviceId, hex32(memoryId), getPackageStatusMsg(status)),
                  status);
    return false;
}

bool DownloadCmd::reset(const DownloadCommand &cmd)
{
    if (!requireParam(cmd, DownloadParamKey::type, QStringLiteral("Lack Parameter: reset type! DeviceId: %1")))
        return false;
    const QString text = cmd.params.value(DownloadParamKey::type);
    bool ok = false;
    const uint32_t type = text.toUInt(&ok, 10);
    // Only unreadable text is refused. Unlike a baud rate, a type of 0 passes, so ok has to be
    // tested rather than the value: "0" is sent, while "abc" also yields 0 but is stopped here.
    if (!ok) {
        emit signalAddLogs(QStringLiteral("Parameter is not a number! value: %1! DeviceId: %2").arg(text, m_deviceId),
                           LogError);
        return false;
    }
    const int status = m_romCmd->reset(type);
    if (status == PkgOk)
        return true;
    reportFailure(QStringLiteral("Reset failed!\r\n deviceId: %1 resetType: %2 status: %3")
                      .arg(m_deviceId, QString::number(type), getPackageStatusMsg(status)),
                  status);
    return false;
}

} // namespace RomCmd
