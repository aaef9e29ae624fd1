// The "-r" command language: one handler per boot-ROM command. Arguments
// are read in order and the first bad one stops the handler with its own
// message; only then is the protocol operation called.

#include "romconsolemode.h"

#include <QDebug>
#include <QFileInfo>
#include <QVector>

#include <climits>
#include <functional>

#include "romcmd.h"
#include "romnumbers.h"
#include "utils.h"

namespace RomCmd {

namespace {

// Hexadecimal 32-bit number, "0x" optional.
uint32_t readHex(const QString &text, bool &ok)
{
    return text.toUInt(&ok, 16);
}

uint32_t readDec(const QString &text, bool &ok)
{
    return text.toUInt(&ok, 10);
}

uint32_t readDecOrHex(const QString &text, bool &ok)
{
    return Utils::parseStr2uint(text, &ok);
}

bool argumentCountIs(const QStringList &parts, int count)
{
    if (parts.size() - 1 == count)
        return true;
    qCritical() << "Number of parameter is incorrect!";
    return false;
}

// Reads one argument; a bad one reports its message.
bool readArgument(uint32_t (*reader)(const QString &, bool &), const QString &text, const char *message,
                  uint32_t &value)
{
    bool ok = false;
    value = reader(text, ok);
    if (!ok)
        qCritical() << message;
    return ok;
}

bool isInlineWordList(const QString &data)
{
    return data.contains(QLatin1String("[[")) && data.contains(QLatin1String("]]"));
}

// The list's words as little-endian bytes; false (reported) for a word that
// is not a number or a list that is too long.
bool readInlineWords(const QString &listText, QByteArray &bytes)
{
    static_assert(RomConsoleMode::MaxInlineWords == 100, "the message names the limit");
    QString badWord;
    switch (parseInlineWords(listText, RomConsoleMode::MaxInlineWords, bytes, &badWord)) {
    case EInlineWords::Ok:
        return true;
    case EInlineWords::TooMany:
        qCritical() << "Number of words is more than 100!";
        return false;
    case EInlineWords::NotANumber:
        break;
    }
    qCritical() << "Parameter is not a number! value: " << badWord;
    return false;
}

// The data argument of write-memory and verify-checksum: an inline word
// list (listText and bytes filled) or an existing file (path kept).
struct DataArgument {
    bool isInline = false;
    QString listText;
    QByteArray bytes;
    QString path;
};

bool readDataArgument(const QString &data, DataArgument &out)
{
    if (isInlineWordList(data)) {
        out.isInline = true;
        out.listText = data.mid(2, data.size() - 4);
        return readInlineWords(out.listText, out.bytes);
    }
    out.path = data;
    const QFileInfo file(data);
    if (!file.isFile()) {
        qCritical() << "Parameter 'path' is not exist!" << " Path: " << data;
        return false;
    }
    // Refused before anything is sent, as load-image refuses it: there is
    // nothing to write, and a checksum over nothing proves nothing.
    if (file.size() == 0) {
        qCritical() << "File is empty!" << " File Path:" << data;
        return false;
    }
    return true;
}

void reportStatus(QDebug debug, int status)
{
    debug << " status: " << status << " message: " << RomConsoleMode::getPackageStatusMsg(status);
}

} // namespace

bool RomConsoleMode::runCommand4RomAPI(const QString &command)
{
    qInfo() << "Run command: " << command;
    const QStringList parts = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        qCritical() << "Number of command parameter is zero!";
        return false;
    }
    using Handler = bool (RomConsoleMode::*)(const QStringList &);
    struct Entry {
        ECommandNames name;
        Handler handler;
    };
    static const Entry handlers[] = {
        {CmdQueryRte, &RomConsoleMode::queryRte},
        {CmdConfigRte, &RomConsoleMode::configRte},
        {CmdConfigMemory, &RomConsoleMode::configMemory},
        {CmdReadMemory, &RomConsoleMode::readMemory},
        {CmdWriteMemory, &RomConsoleMode::writeMemory},
        {CmdVerifyChecksum, &RomConsoleMode::verifyChecksum},
        {CmdEraseRegion, &RomConsoleMode::eraseRegion},
        {CmdEraseChip, &RomConsoleMode::eraseChip},
        {CmdLoadImage, &RomConsoleMode::loadImage},
        {CmdReset, &RomConsoleMode::reset},
        {CmdLoadBlfw, &RomConsoleMode::loadBootloaderFirmware},
        {CmdGenKeyblob, &RomConsoleMode::genKeyblob},
    };
    const QString &name = parts.first();
    for (const Entry &entry : handlers) {
        if (name == RomCmdNameMap.value(entry.name))
            return (this->*entry.handler)(parts);
    }
    qCritical() << "Command is not exist!" << " Command: " << name;
    return false;
}

bool RomConsoleMode::queryRte(const QStringList &parts)
{
    uint32_t rteId = 0;
    uint32_t arg = 0;
    // Three or more arguments are not a query form: the default query runs.
    if (parts.size() == 2 || parts.size() == 3) {
        bool ok = false;
        rteId = readDec(parts.at(1), ok);
        if (ok && parts.size() == 3)
            arg = readHex(parts.at(2), ok);
        if (!ok) {
            qCritical() << "Parameter is not a number!";
            return false;
        }
    }
    const int status = romCmd->queryRTE(rteId, arg);
    if (status == PkgOk)
        return true;
    reportStatus(qCritical() << "QueryRTE failed!" << " rteId: " << rteId << " arg: " << arg, status);
    return false;
}

bool RomConsoleMode::configRte(const QStringList &parts)
{
    uint32_t mask = 0;
    uint32_t baudRate = 0;
    if (!argumentCountIs(parts, 2) || !readArgument(readHex, parts.at(1), "Parameter 'PeripheralMask' is not a number!", mask)
        || !readArgument(readDec, parts.at(2), "Parameter 'BaudRate' is not a number!", baudRate))
        return false;
    SerialInfParam param;
    param.words = 3;
    param.periphMask = mask;
    param.speed = baudRate;
    const int status = romCmd->configRTE(&param, 12);
    if (status == PkgOk)
        return followLineSpeed(mask, baudRate);
    reportStatus(qCritical() << "ConfigRTE failed!" << " peripheral: " << mask << " baudRate: " << baudRate, status);
    return false;
}

bool RomConsoleMode::configMemory(const QStringList &parts)
{
    uint32_t memoryId = 0;
    uint32_t address = 0;
    if (!argumentCountIs(parts, 2) || !readArgument(readHex, parts.at(1), "Parameter 'MemoryId' is not a number!", memoryId)
        || !readArgument(readHex, parts.at(2), "Parameter 'Address' is not a number!", address))
        return false;
    const int status = romCmd->configMemory(memoryId, address);
    if (status == PkgOk)
        return true;
    reportStatus(qCritical() << "Config Memory failed!" << " memoryId: " << memoryId << " address: " << address,
                 status);
    return false;
}

bool RomConsoleMode::readMemory(const QStringList &parts)
{
    uint32_t memoryId = 0;
    uint32_t address = 0;
    uint32_t length = 0;
    // A path cannot hold a blank: more words than a path would be a path
    // with a blank cut in pieces, and reading into its first piece would
    // replace a file nobody named.
    if (parts.size() < 4 || parts.size() > 5) {
        qCritical() << "Number of parameter is incorrect!";
        return false;
    }
    if (!readArgument(readHex, parts.at(1), "Parameter 'Memory' is not a number!", memoryId)
        || !readArgument(readHex, parts.at(2), "Parameter 'Address' is not a number!", address)
        || !readArgument(readDecOrHex, parts.at(3), "Parameter 'Length' is not a number!", length))
        return false;
    const bool toFile = parts.size() > 4;
    const int status = toFile ? romCmd->readMemory2File(memoryId, address, length, parts.at(4))
                              : romCmd->readMemory(memoryId, address, length, false);
    if (status == PkgOk)
        return true;
    QDebug failure = qCritical() << "Read Memory failed!" << " memoryId: " << memoryId << " address: " << address
                                 << " length: " << length;
    if (toFile)
        failure << " filePath: " << parts.at(4);
    reportStatus(failure, status);
    return false;
}

bool RomConsoleMode::writeMemory(const QStringList &parts)
{
    uint32_t memoryId = 0;
    uint32_t address = 0;
    DataArgument data;
    if (!argumentCountIs(parts, 3) || !readArgument(readHex, parts.at(1), "Parameter 'Memory' is not a number!", memoryId)
        || !readArgument(readHex, parts.at(2), "Parameter 'Address' is not a number!", address)
        || !readDataArgument(parts.at(3), data))
        return false;
    const int status = data.isInline ? romCmd->writeMemory(memoryId, address,
                                                           reinterpret_cast<const uint8_t *>(data.bytes.constData()),
                                                           uint32_t(data.bytes.size()))
                                     : romCmd->writeMemoryByFile(memoryId, address, data.path);
    if (status == PkgOk)
        return true;
    QDebug failure = qCritical() << "Write memory failed!" << " memoryId: " << memoryId << " address: " << address;
    if (data.isInline)
        failure << " buffer: " << data.listText;
    else
        failure << " file path: " << data.path;
    reportStatus(failure, status);
    return false;
}

bool RomConsoleMode::verifyChecksum(const QStringList &parts)
{
    uint32_t memoryId = 0;
    uint32_t address = 0;
    DataArgument data;
    if (!argumentCountIs(parts, 3) || !readArgument(readHex, parts.at(1), "Parameter 'Memory' is not a number!", memoryId)
        || !readArgument(readHex, parts.at(2), "Parameter 'Address' is not a number!", address)
        || !readDataArgument(parts.at(3), data))
        return false;
    const int status =
        data.isInline ? romCmd->verifyChecksum(memoryId, address, reinterpret_cast<const uint8_t *>(data.bytes.constData()),
                                               uint32_t(data.bytes.size()))
                      : romCmd->verifyChecksumByFile(memoryId, address, data.path, 0);
    if (status == PkgOk)
        return true;
    QDebug failure = qCritical() << "Verify checksum failed!" << " memoryId: " << memoryId << " address: " << address;
    if (data.isInline)
        failure << " buffer: " << data.listText;
    else
        failure << " file path: " << data.path;
    reportStatus(failure, status);
    return false;
}

bool RomConsoleMode::followLineSpeed(uint32_t mask, uint32_t baudRate)
{
    // The device now talks at the new speed on its UART; when that is the
    // line this run talks over, the port follows, or every later command
    // of the run would fail.
    if (deviceType != DeviceUart || !(mask & kUartPeripheralMask))
        return true;
    if (baudRate > uint32_t(INT_MAX) || !romCmd->setLineSpeed(int(baudRate))) {
        qCritical() << "Switch serial port baud rate failed!" << " baudRate: " << baudRate;
        return false;
    }
    serialPortInfo.baudRate = int(baudRate);
    qInfo() << "Serial port baud rate switched to: " << baudRate;
    return true;
}

unsigned long RomConsoleMode::queryEraseTimeout(const QString &memoryIdText)
{
    flashSize = 0;
    // The query's own messages show. A device's error status lets the
    // erase go on with the normal time-out; a query the device did not
    // answer makes the protocol layer refuse the erase.
    queryRte({RomCmdNameMap.value(CmdQueryRte), QStringLiteral("4"), memoryIdText});
    return eraseTimeoutMs(flashSize);
}

bool RomConsoleMode::eraseRegion(const QStringList &parts)
{
    uint32_t memoryId = 0;
    uint32_t address = 0;
    uint32_t length = 0;
    // Arguments first: a bad one sends nothing, not even the memory query.
    if (!argumentCountIs(parts, 3) || !readArgument(readHex, parts.at(1), "Parameter 'MemoryId' is not a number!", memoryId)
        || !readArgument(readHex, parts.at(2), "Parameter 'Address' is not a number!", address)
        || !readArgument(readDecOrHex, parts.at(3), "Parameter 'Length' is not a number!", length))
        return false;
    const unsigned long eraseTimeout = queryEraseTimeout(parts.at(1));
    qInfo() << "current flash size: " << flashSize << "Mbytes";
    const int status = romCmd->eraseMemory(memoryId, address, length, eraseTimeout);
    if (status == PkgOk)
        return true;
    reportStatus(qCritical() << "Erase region failed!" << " memoryId: " << memoryId << " address: " << address
                             << " length: " << length,
                 status);
    return false;
}

bool RomConsoleMode::eraseChip(const QStringList &parts)
{
    uint32_t memoryId = 0;
    if (!argumentCountIs(parts, 1) || !readArgument(readHex, parts.at(1), "Parameter 'MemoryId' is not a number!", memoryId))
        return false;
    const unsigned long eraseTimeout = queryEraseTimeout(parts.at(1));
    qInfo() << "current flash size: " << flashSize << "Mbytes";
    const int status = romCmd->eraseAll(memoryId, eraseTimeout);
    if (status == PkgOk)
        return true;
    reportStatus(qCritical() << "Erase all failed!" << " memoryId: " << memoryId, status);
    return false;
}

bool RomConsoleMode::loadImage(const QStringList &parts)
{
    if (!argumentCountIs(parts, 1))
        return false;
    const QString &path = parts.at(1);
    const QFileInfo file(path);
    if (!file.isFile()) {
        qCritical() << "File is not exist!" << " File Path:" << path;
        return false;
    }
    if (file.size() == 0) {
        qCritical() << "File is empty!" << " File Path:" << path;
        return false;
    }
    const int status = romCmd->loadImage(path);
    if (status == PkgOk)
        return true;
    reportStatus(qCritical() << "Load image failed!" << " file path: " << path, status);
    return false;
}

bool RomConsoleMode::reset(const QStringList &parts)
{
    uint32_t resetType = 0;
    if (!argumentCountIs(parts, 1) || !readArgument(readDec, parts.at(1), "Parameter 'ResetType' is not a number!", resetType))
        return false;
    const int status = romCmd->reset(resetType);
    if (status == PkgOk)
        return true;
    reportStatus(qCritical() << "Reset failed!" << " resetType: " << resetType, status);
    return false;
}

bool RomConsoleMode::genKeyblob(const QStringList &parts)
{
    // The key blob is made elsewhere; the command is accepted for scripts
    // written for devices that take it.
    Q_UNUSED(parts)
    return true;
}

} // namespace RomCmd
