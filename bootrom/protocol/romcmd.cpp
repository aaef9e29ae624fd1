/*
 * Runs boot-ROM commands over a DeviceIO transport: memory writes, reads and erases, image loads,
 * checksum checks, resets and run-time queries. A command normally goes out through sendCommand(),
 * larger transfers continue with data packets, and getResponse() turns the device's answer into a
 * package status. The calls share one receive buffer and m_outOfStep, which remembers an exchange
 * whose answer may still be on its way; erase() refuses to start on top of one. terminate() only
 * sets a flag that the transfer loops look at between units. Without a transport the commands
 * return PkgOpenDeviceFailed and send nothing.
 */
#include "romcmd.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <climits>
#include <cstring>

#include "deviceio.h"
#include "hidio.h"
#include "inputfile.h"
#include "romprotocol.h"
#include "serialio.h"
#include "sha256.h"
#include "targetfile.h"
#include "waitinterrupt.h"

namespace RomCmd {

namespace {

// Pads to eight digits, so 0x1021 is shown as 0x00001021.
QString hex32(uint32_t value)
{
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
}

// Progress signals carry int; a transfer is at most 4 GiB - 1, so clamp
// rather than wrap for the (theoretical) transfers above 2 GiB.
int progressValue(uint64_t bytes)
{
    // 3000000000 bytes are reported as 2147483647. Total and progress are clamped alike, so above
    // that point both show the same number while data still moves.
    return bytes > uint64_t(INT_MAX) ? INT_MAX : int(bytes);
}

} // namespace

// A file read piece by piece for a write, a load or a checksum, without
// holding it in memory.
class RomCmd::FileReader
{
public:
    // Opening reports nothing by itself: callers check isOpen(), and a file that did not open has
    // size 0. The size is taken once here, so later growth of the file does not change what a
    // transfer announces.
    explicit FileReader(const QString &path)
        : m_file(path)
    {
        if (InputFile::openRegular(m_file))
            m_size = uint64_t(m_file.size());
    }
    bool isOpen() const { return m_file.isOpen(); }
    uint64_t size() const { return m_size; }
    // Fills up to `length` bytes; fewer only at the end of the file or on
    // an error.
    uint32_t read(uint8_t *buffer, uint32_t length)
    {
        // A single QFile read may deliver less than asked, so the loop goes on until the request
        // is filled. Both 0 (end) and -1 (error) stop it, and the caller sees either one only as a
        // count below `length`.
        uint32_t done = 0;
        while (done < length) {
            const qint64 got = m_file.read(reinterpret_cast<char *>(buffer) + done, length - done);
            if (got <= 0)
                break;
            done += uint32_t(got);
        }
        return done;
    }

private:
    QFile m_file;
    uint64_t m_size = 0;
};

// Picks the transport from the device type and keeps the device path or port name as the ID for
// log lines. A variant that holds the wrong record type yields an empty ID. An unknown type leaves
// m_transport null, which is why the commands test it before use.
RomCmd::RomCmd(const QVariant &device, EDeviceType deviceType, QObject *parent)
    : QObject(parent)
    , m_deviceType(deviceType)
{
    registerRomMetaTypes();
    if (deviceType == DeviceUsbHid) {
        const UsbInfo info = device.canConvert<UsbInfo>() ? device.value<UsbInfo>() : UsbInfo();
        m_deviceId = info.devicePath;
        m_transport.reset(new HidIO(device));
    } else if (deviceType == DeviceUart) {
        const SerialPortInfo info =
            device.canConvert<SerialPortInfo>() ? device.value<SerialPortInfo>() : SerialPortInfo();
        m_deviceId = info.portName;
        m_transport.reset(new SerialIO(device));
    } else {
        qCritical().noquote() << idPrefix()
                                     + QStringLiteral("Rom command device type error! Type: %1").arg(int(deviceType));
    }
}

// Takes ownership of a ready transport, so a caller can supply its own DeviceIO implementation. A
// null one is accepted and behaves like a device that did not open.
RomCmd::RomCmd(std::unique_ptr<DeviceIO> transport, const QString &deviceId, EDeviceType deviceType,
               QObject *parent)
    : QObject(parent)
    , m_transport(std::move(transport))
    , m_deviceType(deviceType)
    , m_deviceId(deviceId)
{
    registerRomMetaTypes();
}

// Defined here because unique_ptr needs the complete DeviceIO type to delete the transport.
RomCmd::~RomCmd() = default;

unsigned int RomCmd::transportTimeout() const
{
    return m_transport ? m_transport->timeout : 0;
}

QList<QString> RomCmd::hidEnumerateList(unsigned short vendorId, unsigned short productId)
{
    return HidIO::hidEnumerateList(vendorId, productId);
}

// Zero is ignored and leaves the current bound in place. Any other value also sets
// m_customTimeout, which stops erase() from raising the time-out: the caller's choice then holds
// for long erases too.
void RomCmd::setCustomTimeout(unsigned int milliseconds)
{
    if (milliseconds == 0)
        return;
    m_customTimeout = true;
    if (m_transport)
        m_transport->setTimeout(milliseconds);
}

// Sends nothing to the device. The transfer loops look at the flag after each unit, so a unit
// under way is finished first unless a raised WaitInterrupt cuts the wait short.
void RomCmd::terminate()
{
    m_terminate.store(true);
}

bool RomCmd::setLineSpeed(int baudRate)
{
    return m_transport && m_transport->setLineSpeed(baudRate);
}

// A status that is not in the map gets the generic text, so a code this host does not know can
// still be logged.
QString RomCmd::getRespErrorMsg(int status)
{
    return CmdRespMsgMap.value(ECmdRespStatus(status), QStringLiteral("unknown error message"));
}

QString RomCmd::getPackageStatusMsg(EPackageStatus status)
{
    return PkgStatusMsgMap.value(status);
}

// The trailing line break puts the message that follows on its own log line, below the device ID.
QString RomCmd::idPrefix(const char *id) const
{
    return QLatin1String(id) + m_deviceId + QStringLiteral("\r\n");
}

void RomCmd::logFinish(const char *finishText, int status) const
{
    qInfo().noquote() << idPrefix() + QLatin1String(finishText) + QString::number(status)
                             + QStringLiteral(" message: ") + getPackageStatusMsg(EPackageStatus(status));
}

// Callers leave their loop right after this. Marking the exchange as out of step makes an erase()
// that follows directly refuse to run, because the data still arriving could be taken for its
// answer.
void RomCmd::logTerminate(const char *text, uint64_t done, uint64_t total)
{
    // The rest of the transfer and the device's answer are left unread.
    m_outOfStep = PkgCommandExecuteFailed;
    qInfo().noquote() << QLatin1String(text) + QString::number(done) + QStringLiteral(" total: ")
                             + QString::number(total);
    emit callbackTerminate();
}

// Tells a wait that was cut short on request from a genuine failure. The interrupted wait comes
// back as an ordinary error (HidIO gives PkgTimeOut), so the status alone is not enough: both the
// terminate flag and the raised interrupt must agree.
bool RomCmd::stoppedInWait(int status) const
{
    return status != PkgOk && terminated() && WaitInterrupt::isRaised();
}

// OK, NAK and Abort are acknowledges the peer did send, so none is outstanding. After any other
// status, such as a time-out, the acknowledge may still arrive later and be read by the next
// exchange; that is what m_outOfStep records.
int RomCmd::noteSent(int status)
{
    if (status != PkgOk && status != PkgNak && status != PkgAbort)
        m_outOfStep = status;
    return status;
}

// Stricter than noteSent(): whenever a unit was not received properly, the answer may still be
// coming, so every status but PkgOk counts.
int RomCmd::noteReceived(int status)
{
    if (status != PkgOk)
        m_outOfStep = status;
    return status;
}

// Starts a new exchange. Stale input has to be dropped before the write, or a late acknowledge
// would be read as the one for this command. Clearing m_outOfStep forgets the previous exchange,
// so code that cares about it must look before calling this.
int RomCmd::sendCommand(const QByteArray &payload)
{
    m_transport->discardInput();
    m_outOfStep = PkgOk;
    // The length travels as 16 bits, so a command packet must stay below 65536 bytes.
    return noteSent(m_transport->writePackage(reinterpret_cast<const unsigned char *>(payload.constData()),
                                              static_cast<unsigned short>(payload.size())));
}

// Continues a transfer and therefore neither drops input nor clears m_outOfStep, unlike
// sendCommand(). A packet that cannot be built returns PkgFailure before anything goes out.
int RomCmd::sendData(ERomSupportCMDType tag, const uint8_t *data, int dataLength)
{
    const int size = fillDataPacket(m_txBuffer, tag, data, dataLength);
    if (size < 0)
        return PkgFailure;
    return noteSent(m_transport->writePackage(m_txBuffer, static_cast<unsigned short>(size)));
}

// Reads the unit that carries the device's status word and leaves it in m_rxBuffer, with its size
// in m_rxLength, for callers that need the values behind the status. `deviceStatus` is written
// only when PkgOk is returned.
int RomCmd::readResponse(uint32_t &deviceStatus, int minimumLength)
{
    // In: the capacity of the buffer; out: the payload length. m_rxLength is zeroed first so that
    // a failed read does not leave the size of an earlier response behind.
    unsigned short length = sizeof m_rxBuffer;
    m_rxLength = 0;
    const int status = noteReceived(m_transport->readPackage(m_rxBuffer, length));
    if (status != PkgOk)
        return status;
    m_rxLength = length;
    if (length < minimumLength) {
        m_outOfStep = PkgReadPayloadBufferFailed;
        // Too short for what it has to carry: no value may come from bytes
        // left in the buffer by an earlier unit.
        qCritical().noquote() << idPrefix()
                                     + QStringLiteral("ROM response too short! length: %1 expected: %2")
                                           .arg(length)
                                           .arg(minimumLength);
        return PkgReadPayloadBufferFailed;
    }
    deviceStatus = getLe32(m_rxBuffer + kResponseStatusOffset);
    return PkgOk;
}

// The exchange itself was complete here, so m_outOfStep stays untouched: an error the device
// reports does not block a later erase.
int RomCmd::failResponse(uint32_t deviceStatus, bool isQuery)
{
    const QString message = QStringLiteral("ROM response failed! status: %1 message: %2")
                                .arg(deviceStatus)
                                .arg(getRespErrorMsg(int(deviceStatus)));
    emit signalAddLogs(message, LogError);
    qCritical().noquote() << idPrefix(isQuery ? "id: " : "Id: ") + message;
    // The query-rte tag selects the one exception of the mapping; every
    // other command maps alike.
    return mapDeviceStatus(deviceStatus, isQuery ? TagQueryRte : TagWriteMemory);
}

// Combines the result of sending with the device's own verdict. A NAK or a transport error is
// returned at once, without waiting for a response. After an Abort the response is still read,
// because it may name the reason: an error status in it wins, while Abort with RespSuccess stays
// PkgAbort.
int RomCmd::getResponse(EPackageStatus unitsStatus, bool isQuery)
{
    if (unitsStatus != PkgOk && unitsStatus != PkgAbort)
        return unitsStatus;
    if (!m_transport)
        return PkgOpenDeviceFailed;
    uint32_t deviceStatus = 0;
    const int status = readResponse(deviceStatus, kResponseValuesOffset);
    if (status != PkgOk)
        return status;
    if (deviceStatus != RespSuccess)
        return failResponse(deviceStatus, isQuery);
    if (unitsStatus == PkgAbort) {
        // The device gave the command up; a response that names no error
        // does not undo that, and reporting success would claim work never
        // done.
        qCritical().noquote() << idPrefix() + QStringLiteral("ROM aborted the command! response status: 0");
        return PkgAbort;
    }
    return PkgOk;
}

// Asks for one record and hands it out decoded through signalRTEQueried. An ID outside the record
// table is still sent, and is refused only after the device has answered it with success, since
// the host has no size to decode it by.
int RomCmd::queryRTE(uint32_t rteId, uint32_t arg)
{
    qInfo().noquote() << QStringLiteral("query rte rteId: %1 arg: %2").arg(rteId).arg(hex32(arg));
    if (!m_transport)
        return PkgOpenDeviceFailed;
    // The send is an argument, so it runs before getResponse() gets to its own transport check;
    // the null test above is what protects it. Passing true selects the query's exception in the
    // status mapping.
    const int status = getResponse(EPackageStatus(sendCommand(buildQueryRtePacket(rteId, arg))), true);
    if (status != PkgOk)
        return status;
    qInfo().noquote() << QStringLiteral("QueryRTE success. rteId: %1 arg: %2").arg(rteId).arg(hex32(arg));

    const int recordCount = int(sizeof kRteRecordSizes / sizeof kRteRecordSizes[0]);
    if (rteId >= uint32_t(recordCount)) {
        qCritical().noquote() << QStringLiteral("QueryRTE failed. rteId: %1 arg: %2 status: %3 message: %4")
                                     .arg(rteId)
                                     .arg(hex32(arg))
                                     .arg(int(RespSuccess))
                                     .arg(getRespErrorMsg(RespSuccess));
        return PkgFailure;
    }
    const int recordSize = kRteRecordSizes[rteId];
    // getResponse() only guaranteed the status word. The record starts at kResponseValuesOffset,
    // so a 12-byte record needs a unit of at least that offset plus 12 bytes.
    if (m_rxLength < kResponseValuesOffset + recordSize) {
        // A record cut short is refused rather than completed with zeros.
        qCritical().noquote() << idPrefix("id: ")
                                     + QStringLiteral("QueryRTE failed. rteId: %1 record too short! length: %2")
                                           .arg(rteId)
                                           .arg(m_rxLength);
        return PkgReadPayloadBufferFailed;
    }
    emit signalRTEQueried(int(rteId), decodeRteRecord(rteId, m_rxBuffer + kResponseValuesOffset, recordSize));
    return PkgOk;
}

int RomCmd::configRTE(const SerialInfParam *param, uint32_t length)
{
    // A null `param` is logged as a default record instead of being dereferenced; the command then
    // ends in PkgFailure with nothing sent.
    const SerialInfParam shown = param ? *param : SerialInfParam();
    qInfo().noquote() << QStringLiteral("config rte speed: %1 words: %2 periphMask: %3")
                             .arg(shown.speed)
                             .arg(shown.words)
                             .arg(shown.periphMask);
    if (!m_transport)
        return PkgOpenDeviceFailed;
    // Stays PkgFailure when the parameters are refused, so that path still reaches the finish log.
    int status = PkgFailure;
    // The words sent are read out of the record: never past its end.
    if (param && length <= sizeof(SerialInfParam)) {
        status = getResponse(EPackageStatus(sendCommand(buildConfigRtePacket(*param, length))));
    }
    logFinish("Cmd 'Config RTE' finished! Status: ", status);
    return status;
}

int RomCmd::configMemory(uint32_t memoryId, uint32_t address)
{
    qInfo().noquote() << QStringLiteral("Config memory id: %1 address: %2").arg(hex32(memoryId), hex32(address));
    if (!m_transport)
        return PkgOpenDeviceFailed;
    const int status = getResponse(EPackageStatus(sendCommand(buildConfigMemoryPacket(memoryId, address))));
    logFinish("Cmd 'Config Memory' finished! Status: ", status);
    return status;
}

// Shared by both memory writes: one of `data` and `file` is given, the other is null. The first
// piece travels inside the command packet and the rest in data packets. `length` must not be 0:
// the loop would send nothing and getResponse() would then wait for an answer to no command.
int RomCmd::writeUnits(uint32_t memoryId, uint32_t address, uint32_t length, const uint8_t *data,
                       FileReader *file)
{
    uint8_t piece[kMaxDataPacketBytes];
    uint32_t remaining = length;
    const char *terminateText =
        file ? "Write memory by file terminate! progress: " : "Write memory terminate! progress: ";
    int status = PkgOk;
    bool first = true;
    while (remaining > 0) {
        // The first piece has its own limit because it shares its packet with the command's
        // fields.
        const uint32_t chunk = std::min(remaining, first ? uint32_t(kMaxFirstWriteBytes) : uint32_t(kMaxDataPacketBytes));
        // With `length` 1000 and 400 bytes remaining, the next piece starts at data + 600. For a
        // file, `piece` is filled by the read on the next line.
        const uint8_t *bytes = data ? data + (length - remaining) : piece;
        if (file && file->read(piece, chunk) != chunk) {
            // The file shrank or failed since its size was taken; the
            // device already expects `length` bytes, so the command ends.
            qCritical().noquote() << idPrefix()
                                         + QStringLiteral("Write memory by file read file failed! progress: %1 total: %2")
                                               .arg(length - remaining)
                                               .arg(length);
            return PkgFailure;
        }
        if (first) {
            status = sendCommand(buildWriteMemoryPacket(address, length, memoryId, bytes));
        } else {
            status = sendData(TagWriteMemory, bytes, int(chunk));
        }
        first = false;
        // Any send status but OK ends the sending, yet control still reaches getResponse(), which
        // reads the device's reason after an Abort.
        if (status != PkgOk)
            break;
        remaining -= chunk;
        const int total = progressValue(length);
        const int done = progressValue(length - remaining);
        if (file)
            emit signalFile2MemoryWriteProgress(total, done);
        else
            emit signalMemoryWriteProgress(total, done);
        // A stopped write returns an error without asking for the response, since the device has
        // not been given a complete command to confirm.
        if (terminated()) {
            logTerminate(terminateText, length - remaining, length);
            return PkgCommandExecuteFailed;
        }
    }
    return getResponse(EPackageStatus(status));
}

int RomCmd::writeMemory(uint32_t memoryId, uint32_t address, const uint8_t *data, uint32_t length)
{
    qInfo().noquote() << QStringLiteral("Write memory id: %1 address: %2 length: %3")
                             .arg(hex32(memoryId), hex32(address))
                             .arg(length);
    if (!m_transport)
        return PkgOpenDeviceFailed;
    int status = PkgFailure;
    if (length == 0 || !data)
        qWarning().noquote() << idPrefix() + QStringLiteral("Write memory refused: no data to write!");
    else
        status = writeUnits(memoryId, address, length, data, nullptr);
    logFinish("Cmd 'Write Memory' finished! Status: ", status);
    return status;
}

// Opens the file before the transport check so that the log line can show its size. A file that is
// missing, unreadable or empty returns PkgOpenDeviceFailed, the same code as a missing transport.
int RomCmd::writeMemoryByFile(uint32_t memoryId, uint32_t address, const QString &filePath)
{
    FileReader file(filePath);
    qInfo().noquote() << QStringLiteral("Write memory by file id: %1 address: %2 file: %3 file length: %4")
                             .arg(hex32(memoryId), hex32(address), filePath, QString::number(file.size()));
    if (!m_transport)
        return PkgOpenDeviceFailed;
    if (!file.isOpen() || file.size() == 0)
        return PkgOpenDeviceFailed;
    int status = PkgFailure;
    // The command's length field has 32 bits: 4294967295 bytes are still accepted, one more is
    // refused before the narrowing cast below.
    if (file.size() > UINT32_MAX)
        qCritical().noquote() << idPrefix()
                                     + QStringLiteral("Write memory by file refused: the file is larger than 4 GiB! file: ")
                                     + filePath;
    else
        status = writeUnits(memoryId, address, uint32_t(file.size()), nullptr, &file);
    logFinish("Cmd 'Write Memory' finished! Status: ", status);
    return status;
}

// Sends the file as a bare run of data packets with no command packet in front. As sendCommand()
// is not involved, pending input is not dropped and an earlier m_outOfStep is kept.
int RomCmd::loadImage(const QString &filePath)
{
    qInfo().noquote() << QStringLiteral("Load image filePath: %1").arg(filePath);
    if (!m_transport)
        return PkgOpenDeviceFailed;
    FileReader file(filePath);
    // An empty image is refused before anything is sent, as an empty write is.
    if (!file.isOpen() || file.size() == 0)
        return PkgOpenDeviceFailed;
    const uint64_t size = file.size();
    uint8_t piece[kMaxDataPacketBytes];
    uint64_t sent = 0;
    int status = PkgOk;
    // Only the size taken at the start is sent, so progress never passes
    // its total and a growing file cannot keep the loop going.
    while (sent < size) {
        const uint32_t chunk = uint32_t(std::min<uint64_t>(size - sent, uint32_t(kMaxDataPacketBytes)));
        if (file.read(piece, chunk) != chunk) {
            qCritical().noquote() << idPrefix()
                                         + QStringLiteral("Load image read file failed! progress: %1 total: %2")
                                               .arg(sent)
                                               .arg(size);
            status = PkgFailure;
            break;
        }
        status = sendData(TagLoadImage, piece, int(chunk));
        if (status != PkgOk)
            break;
        sent += chunk;
        emit signalImageLoadProgress(progressValue(size), progressValue(sent));
        if (terminated()) {
            logTerminate("Load image terminate! progress: ", sent, size);
            status = PkgCommandExecuteFailed;
            break;
        }
    }
    // Only a fully sent image or an Abort has a response worth reading. Local failures and a stop
    // keep their own status.
    if (status == PkgOk || status == PkgAbort)
        status = getResponse(EPackageStatus(status));
    logFinish("Cmd 'Load Image' finished! Status: ", status);
    return status;
}

// Opens a read: sends the command and takes the response that precedes the data packets. A refusal
// by the device becomes PkgCommandExecuteFailed whatever its code; the code itself appears only in
// the log, under the caller's `failText`.
int RomCmd::startRead(uint32_t memoryId, uint32_t address, uint32_t length, const char *failText)
{
    const int sendStatus = sendCommand(buildReadMemoryPacket(address, length, memoryId));
    if (sendStatus == PkgAbort)
        return PkgAbort;
    uint32_t deviceStatus = 0;
    const int status = readResponse(deviceStatus, kResponseValuesOffset);
    if (status != PkgOk)
        return status;
    if (deviceStatus != RespSuccess) {
        qCritical().noquote() << idPrefix() + QLatin1String(failText) + QString::number(deviceStatus)
                                     + QStringLiteral(" message: ") + getRespErrorMsg(int(deviceStatus));
        return PkgCommandExecuteFailed;
    }
    return PkgOk;
}

// Takes one data packet. `data` points into m_rxBuffer and is valid only until the next unit is
// read.
int RomCmd::receiveData(uint32_t expected, uint32_t received, const uint8_t *&data, int &dataLength)
{
    unsigned short length = sizeof m_rxBuffer;
    const int status = noteReceived(m_transport->readPackage(m_rxBuffer, length));
    if (status != PkgOk)
        return status;
    // A data packet carries its 4-byte header and at least one byte, and
    // never more than is still owed: anything else would be a short or
    // overlong result reported as a complete one.
    if (length <= kCommandHeaderSize || uint32_t(length - kCommandHeaderSize) > expected - received) {
        m_outOfStep = PkgReadPayloadBufferFailed;
        qCritical().noquote() << idPrefix()
                                     + QStringLiteral("Read memory data packet invalid! length: %1 received: %2 total: %3")
                                           .arg(length)
                                           .arg(received)
                                           .arg(expected);
        return PkgReadPayloadBufferFailed;
    }
    data = m_rxBuffer + kCommandHeaderSize;
    dataLength = length - kCommandHeaderSize;
    return PkgOk;
}

// Regroups packets of any size into pieces of ReadPieceSize and emits each one as it fills. Every
// signal carries the start address of the whole read, so a receiver places a piece by the progress
// value, which counts up to the piece's end. A stopped read returns PkgOk; callbackTerminate is
// what tells it from a complete one.
int RomCmd::readMemory(uint32_t memoryId, uint32_t address, uint32_t length, bool isShowLog)
{
    qInfo().noquote() << QStringLiteral("Read memory id: %1 address: %2 length: %3")
                             .arg(hex32(memoryId), hex32(address))
                             .arg(length);
    if (!m_transport)
        return PkgOpenDeviceFailed;
    if (memoryId == OtpMemoryId && length % 4 != 0) {
        qWarning().noquote() << QStringLiteral("OTP only supports quering by multiple of four bytes.");
        return PkgFailure;
    }
    int status = startRead(memoryId, address, length, "Cmd 'Read Memory' read package failed! resp status: ");
    if (status == PkgOk && length > 0) {
        // One buffer is reused for all pieces, so a receiver must use or copy the bytes before its
        // slot returns.
        uint8_t piece[ReadPieceSize];
        int pieceFill = 0;
        // `received` counts bytes taken from the device and `handedOut` bytes already emitted;
        // they differ by what waits in `piece`.
        uint32_t received = 0;
        uint32_t handedOut = 0;
        while (status == PkgOk) {
            const uint8_t *data = nullptr;
            int dataLength = 0;
            status = receiveData(length, received, data, dataLength);
            if (stoppedInWait(status)) {
                logTerminate("Read memory terminate! progress: ", received, length);
                // Back to PkgOk so that the bytes collected so far are still handed out after the
                // loop.
                status = PkgOk;
                break;
            }
            if (status != PkgOk)
                break;
            received += uint32_t(dataLength);
            while (dataLength > 0) {
                // If 24 bytes are free in the piece and the packet holds 100, 24 complete it and
                // are emitted, and the other 76 start the next piece.
                const int take = std::min(dataLength, ReadPieceSize - pieceFill);
                std::memcpy(piece + pieceFill, data, size_t(take));
                pieceFill += take;
                data += take;
                dataLength -= take;
                if (pieceFill == ReadPieceSize) {
                    handedOut += ReadPieceSize;
                    emit signalMemoryReadProgress(memoryId, address, piece, ReadPieceSize, progressValue(length),
                                                  progressValue(handedOut), isShowLog);
                    pieceFill = 0;
                }
            }
            if (terminated()) {
                logTerminate("Read memory terminate! progress: ", received, length);
                break;
            }
            if (received == length)
                break;
        }
        // The last piece is usually shorter than ReadPieceSize. After an error it is dropped,
        // though full pieces before it have already been emitted.
        if (status == PkgOk && pieceFill > 0) {
            handedOut += uint32_t(pieceFill);
            emit signalMemoryReadProgress(memoryId, address, piece, pieceFill, progressValue(length),
                                          progressValue(handedOut), isShowLog);
        }
    }
    logFinish("Cmd 'Read Memory' finished! Status: ", status);
    return status;
}

// The target is opened only after the device has accepted the read, so a refused command leaves an
// existing file alone. A read of length 0 creates no file.
int RomCmd::readMemory2File(uint32_t memoryId, uint32_t address, uint32_t length, const QString &filePath)
{
    qInfo().noquote() << QStringLiteral("Read memory to file id: %1 address: %2 length: %3 filePath: %4")
                             .arg(hex32(memoryId), hex32(address))
                             .arg(length)
                             .arg(filePath);
    if (!m_transport)
        return PkgOpenDeviceFailed;
    int status =
        startRead(memoryId, address, length, "Cmd 'Read Memory to File' read package failed! resp status: ");
    if (status == PkgOk && length > 0) {
        // Written beside the target and renamed once complete: a failed or
        // stopped read leaves no file that looks finished. A FIFO or a
        // device takes the bytes in place.
        TargetFile file(filePath);
        if (!file.open()) {
            qCritical().noquote() << idPrefix() + QStringLiteral("Cmd 'Read Memory to File' open file failed!");
            status = PkgOpenDeviceFailed;
        } else {
            uint32_t received = 0;
            // A stop leaves the status at PkgOk, so this flag is what keeps a partial file from
            // being committed.
            bool stopped = false;
            while (status == PkgOk && received < length) {
                const uint8_t *data = nullptr;
                int dataLength = 0;
                status = receiveData(length, received, data, dataLength);
                if (stoppedInWait(status)) {
                    logTerminate("Read memory to file terminate! progress: ", received, length);
                    status = PkgOk;
                    stopped = true;
                    break;
                }
                if (status != PkgOk)
                    break;
                if (!file.write(reinterpret_cast<const char *>(data), dataLength)) {
                    qCritical().noquote() << idPrefix()
                                                 + QStringLiteral("Cmd 'Read Memory to File' write file failed!");
                    status = PkgOpenDeviceFailed;
                    break;
                }
                received += uint32_t(dataLength);
                emit signalMemory2FileReadProgress(progressValue(length), progressValue(received));
                if (terminated()) {
                    logTerminate("Read memory to file terminate! progress: ", received, length);
                    stopped = true;
                    break;
                }
            }
            // The commit can fail as well; the status then changes and the check below cancels the
            // file like any other failed read.
            if (status == PkgOk && !stopped && !file.commit()) {
                qCritical().noquote() << idPrefix() + QStringLiteral("Cmd 'Read Memory to File' write file failed!");
                status = PkgOpenDeviceFailed;
            }
            if (status != PkgOk || stopped)
                file.cancelWriting();
        }
    }
    logFinish("Cmd 'Read Memory to File' finished! Status: ", status);
    return status;
}

// Common end of both erase commands. m_outOfStep has to be tested before sendCommand(), which
// clears it. A refusal does not clear it, so repeated erases stay refused until some other command
// starts a new exchange.
int RomCmd::erase(const QByteArray &packet, unsigned long eraseTimeout)
{
    if (m_outOfStep != PkgOk) {
        // The memory query before the erase got no answer in time: its
        // acknowledge and response may still be on their way and would be
        // read as the erase's own, reporting an erase that never finished.
        const int reason = m_outOfStep;
        qCritical().noquote() << idPrefix()
                                     + QStringLiteral("Erase refused: the exchange before it got no answer from the "
                                                      "device! status: %1 message: %2")
                                           .arg(reason)
                                           .arg(getPackageStatusMsg(EPackageStatus(reason)));
        logFinish("Cmd 'Erase Memory' finished! Status: ", reason);
        return reason;
    }
    const unsigned int previous = m_transport->timeout;
    // The transport counts milliseconds in 32 bits; a longer erase
    // time-out waits as long as it can rather than wrapping to a short one.
    const unsigned int wanted = eraseTimeout > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(eraseTimeout);
    // The time-out is only ever raised: from 10000 ms, a request for 60000 takes effect and one
    // for 5000 changes nothing. A time-out set by the user is left as it is.
    const bool raise = !m_customTimeout && previous < wanted;
    if (raise) {
        qInfo().noquote() << QStringLiteral("set erase time out: %1ms").arg(eraseTimeout);
        m_transport->setTimeout(wanted);
    }
    // The longer bound covers both the acknowledge and the response, because the whole exchange
    // runs inside this line. It is put back afterwards whatever the result, so later commands fail
    // as quickly as before.
    const int status = getResponse(EPackageStatus(sendCommand(packet)));
    if (raise)
        m_transport->setTimeout(previous);
    logFinish("Cmd 'Erase Memory' finished! Status: ", status);
    return status;
}

int RomCmd::eraseMemory(uint32_t memoryId, uint32_t address, uint32_t length, unsigned long eraseTimeout)
{
    qInfo().noquote() << QStringLiteral("Erase memory id: %1 address: %2 length: %3")
                             .arg(hex32(memoryId), hex32(address))
                             .arg(length);
    if (!m_transport)
        return PkgOpenDeviceFailed;
    return erase(buildEraseRegionPacket(memoryId, address, length), eraseTimeout);
}

int RomCmd::eraseAll(uint32_t memoryId, unsigned long eraseTimeout)
{
    qInfo().noquote() << QStringLiteral("Erase all memory id: %1").arg(hex32(memoryId));
    if (!m_transport)
        return PkgOpenDeviceFailed;
    return erase(buildEraseAllPacket(memoryId), eraseTimeout);
}

int RomCmd::reset(uint32_t resetType)
{
    qInfo().noquote() << QStringLiteral("Reset resetType: %1").arg(resetType);
    if (!m_transport)
        return PkgOpenDeviceFailed;
    const int status = getResponse(EPackageStatus(sendCommand(buildResetPacket(resetType))));
    logFinish("Cmd 'Reset' finished! Status: ", status);
    return status;
}

// The device does the comparison: it gets the range and the expected 32-byte digest, and a
// mismatch can only show as an error in its response. A null digest returns PkgFailure with
// nothing sent.
int RomCmd::verifyChecksum(uint32_t memoryId, uint32_t address, uint32_t length, const uint8_t *digest32)
{
    qInfo().noquote() << QStringLiteral("Verify checksum id: %1 address: %2 length: %3")
                             .arg(hex32(memoryId), hex32(address))
                             .arg(length);
    if (!m_transport)
        return PkgOpenDeviceFailed;
    int status = PkgFailure;
    if (digest32) {
        status = getResponse(EPackageStatus(sendCommand(buildVerifyChecksumPacket(address, length, memoryId, digest32))));
    }
    logFinish("Cmd 'Verify Checksum' finished! Status: ", status);
    return status;
}

// Hashes the caller's bytes and passes the digest to the overload above. The two differ only in
// the order of the last two arguments: data before length here, length before digest there.
int RomCmd::verifyChecksum(uint32_t memoryId, uint32_t address, const uint8_t *data, uint32_t length)
{
    if (!m_transport)
        return PkgOpenDeviceFailed;
    Sha256 hash;
    hash.update(data, length);
    const Sha256Digest digest = hash.finish();
    // Checked after finish() so that a failure in any hashing step is caught before the digest is
    // sent.
    if (!hash.ok()) {
        qCritical().noquote() << idPrefix() + QStringLiteral("Verify checksum: SHA-256 failed!");
        return PkgFailure;
    }
    return verifyChecksum(memoryId, address, length, digest.data());
}

int RomCmd::verifyChecksumByFile(uint32_t memoryId, uint32_t address, const QString &filePath,
                                 unsigned long length)
{
    FileReader file(filePath);
    qInfo().noquote() << QStringLiteral("Verify checksum by file id: %1 address: %2 file: %3 file length: %4")
                             .arg(hex32(memoryId), hex32(address), filePath, QString::number(length));
    if (!m_transport)
        return PkgOpenDeviceFailed;
    if (!file.isOpen())
        return PkgOpenDeviceFailed;
    // A `length` of 0 stands for the whole file; any other value limits the hash to the first
    // `length` bytes.
    const uint64_t wanted = length == 0 ? file.size() : uint64_t(length);
    if (wanted > UINT32_MAX) {
        qCritical().noquote() << idPrefix()
                                     + QStringLiteral("Verify checksum by file refused: more than 4 GiB! file: ")
                                     + filePath;
        return PkgFailure;
    }
    Sha256 hash;
    // Hashing piece by piece keeps the memory use constant, however large the file is.
    uint8_t piece[ReadPieceSize];
    uint64_t hashed = 0;
    while (hashed < wanted) {
        const uint32_t chunk = uint32_t(std::min<uint64_t>(wanted - hashed, sizeof piece));
        const uint32_t got = file.read(piece, chunk);
        hash.update(piece, got);
        hashed += got;
        if (got < chunk)
            break; // end of the file
    }
    const Sha256Digest digest = hash.finish();
    if (!hash.ok()) {
        qCritical().noquote() << idPrefix() + QStringLiteral("Verify checksum: SHA-256 failed!");
        return PkgFailure;
    }
    return verifyChecksum(memoryId, address, uint32_t(wanted), digest.data());
}

// Ties a connection to a scope: the RomCmd made here is deleted by the destructor, which also
// releases its transport, so pointers to it must not outlive this object.
RomCmdRaii::RomCmdRaii(const QVariant &device, EDeviceType deviceType)
    : m_romCmd(new RomCmd(device, deviceType))
{
}

RomCmdRaii::~RomCmdRaii()
{
    delete m_romCmd;
}

} // namespace RomCmd
