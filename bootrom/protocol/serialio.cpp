#include "serialio.h"

#include "romprotocol.h"
#include "serialport.h"
#include "waitinterrupt.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace RomCmd {

QMutex serialMutex;

namespace {

SerialPortInfo serialPortInfoOf(const QVariant &device)
{
    registerRomMetaTypes();
    if (device.canConvert<SerialPortInfo>())
        return device.value<SerialPortInfo>();
    return SerialPortInfo();
}

QString hexByte(unsigned char value)
{
    return QStringLiteral("0x%1").arg(value, 2, 16, QLatin1Char('0'));
}

} // namespace

SerialIO::SerialIO(const QVariant &device, QObject *parent)
    : DeviceIO(parent), m_port(serialPortInfoOf(device))
{
    const QByteArray path = m_port.portName.toUtf8();
    QMutexLocker locker(&serialMutex);
    // An empty name is tried like any other, so it fails the same way.
    if (path.size() <= kMaxPortPathBytes)
        m_fd = serial_open(path.constData());
    if (m_fd < 0) {
        status = PkgOpenDeviceFailed;
        qCritical().noquote() << QStringLiteral("Serial port open failed! Name: ") + m_port.portName +
                                     QStringLiteral(" error: ") + QString::number(0);
        qCritical().noquote()
            << QStringLiteral("Please ensure this tool have right permissions to open device!");
        return;
    }
    serial_setup(m_fd, m_port.baudRate);
    serial_set_read_timeout(m_fd, timeout);
}

SerialIO::~SerialIO()
{
    // The close line is written for a port that never opened as well: the
    // log then shows both ends of every transport's life.
    QMutexLocker locker(&serialMutex);
    const int result = m_fd >= 0 ? serial_close(m_fd) : 0;
    // One pass, so a "%" in the port name is printed as it is.
    qInfo().noquote() << QStringLiteral("serial close fd: %1 name: %2 result: %3")
                             .arg(QString::number(m_fd), m_port.portName, QString::number(result));
    m_fd = -1;
}

bool SerialIO::ensureOpen()
{
    if (m_fd >= 0)
        return true;
    status = PkgOpenDeviceFailed;
    qCritical().noquote() << QStringLiteral("Serial port is closed");
    return false;
}

EPackageStatus SerialIO::fail(EPackageStatus failure, const QString &message)
{
    qCritical().noquote() << message;
    status = failure;
    return status;
}

void SerialIO::setTimeout(unsigned int milliseconds)
{
    DeviceIO::setTimeout(milliseconds);
    if (m_fd >= 0)
        serial_set_read_timeout(m_fd, milliseconds);
}

EPackageStatus SerialIO::writePackage(const unsigned char *payload, unsigned short length)
{
    if (!ensureOpen())
        return status;
    // The whole unit goes out in one write: the device sees one burst
    // instead of three, and a short write is completed rather than leaving
    // half a frame on the line.
    const int size = kPackageHeaderSize + length + kCrcSize;
    if (m_tx.size() < size_t(size))
        m_tx.resize(size_t(size));
    unsigned char *frame = m_tx.data();
    fillPackageHeader(frame, length);
    if (length > 0)
        std::memcpy(frame + kPackageHeaderSize, payload, length);
    putLe16(frame + kPackageHeaderSize + length, frameCrc(frame, payload, length));
    if (writeFrame(frame, size, length) != PkgOk)
        return status;
    status = PkgOk;
    return waitAck();
}

EPackageStatus SerialIO::writeFrame(const unsigned char *frame, int size, int payloadLength)
{
    int offset = 0;
    while (offset < size) {
        const int written = serial_write(m_fd, frame + offset, size_t(size - offset));
        if (written <= 0) {
            if (offset < kPackageHeaderSize)
                return fail(PkgWriteHeaderFailed, QStringLiteral("Write header error!"));
            if (offset < kPackageHeaderSize + payloadLength)
                return fail(PkgWritePayloadFailed, QStringLiteral("Write payload error!"));
            return fail(PkgWriteCrcFailed, QStringLiteral("Write crc16 error!"));
        }
        offset += written;
    }
    status = PkgOk;
    return status;
}

bool SerialIO::refill(unsigned int waitMs)
{
    if (m_rxBegin < m_rxEnd)
        return true;
    const int arrived = serial_read_available_within(m_fd, m_rx, sizeof m_rx, waitMs);
    if (arrived <= 0)
        return false;
    m_rxBegin = 0;
    m_rxEnd = arrived;
    return true;
}

int SerialIO::readBytes(unsigned char *out, int count)
{
    int got = 0;
    while (got < count && refill(timeout)) {
        const int take = std::min(count - got, m_rxEnd - m_rxBegin);
        std::memcpy(out + got, m_rx + m_rxBegin, size_t(take));
        m_rxBegin += take;
        got += take;
    }
    return got;
}

bool SerialIO::seekFrameStart()
{
    // Line noise or a banner before the frame start is skipped, but the
    // search as a whole ends after one time-out: a line that never stops
    // talking (a firmware printing on the same UART) would otherwise hold
    // the host for ever, each byte arriving within its own bound.
    WaitInterrupt::Deadline deadline(timeout);
    for (;;) {
        const void *start = std::memchr(m_rx + m_rxBegin, kFrameStart, size_t(m_rxEnd - m_rxBegin));
        if (start) {
            m_rxBegin = int(static_cast<const unsigned char *>(start) - m_rx) + 1;
            return true;
        }
        m_rxBegin = m_rxEnd = 0;
        const long long left = deadline.leftMs();
        if (left <= 0 || !refill(unsigned(left)))
            return false;
    }
}

EPackageStatus SerialIO::waitAck()
{
    if (!ensureOpen())
        return status;
    unsigned char start = 0;
    if (readBytes(&start, 1) != 1)
        return fail(PkgReadAckStartFailed, QStringLiteral("Read ack error!"));
    // Anything but a well-formed acknowledge is a failure: taking stray
    // bytes for an OK would report a unit as delivered that the device may
    // never have accepted.
    if (start != kFrameStart)
        return fail(PkgFailure, QStringLiteral("Read ack error! Unexpected ack start: ") + hexByte(start));
    unsigned char code = 0;
    if (readBytes(&code, 1) != 1)
        return fail(PkgReadAckStatusFailed, QStringLiteral("Read ack error!"));
    status = ackCodeStatus(code);
    if (status == PkgFailure)
        qCritical().noquote() << QStringLiteral("Read ack error! Unknown ack code: ") + hexByte(code);
    return status;
}

EPackageStatus SerialIO::readPackage(unsigned char *buffer, unsigned short &length)
{
    if (!ensureOpen())
        return status;
    const unsigned short capacity = buffer ? length : 0;

    if (!seekFrameStart())
        return fail(PkgTimeOut, QStringLiteral("Read timeout!"));

    unsigned char byte = 0;
    if (readBytes(&byte, 1) != 1 || byte != kFrameMarker)
        return fail(PkgReadPayloadFailed, QStringLiteral("Read payload error!"));

    unsigned char header[kPackageHeaderSize] = {kFrameStart, kFrameMarker, 0, 0};
    if (readBytes(header + 2, 2) != 2)
        return fail(PkgReadPayloadLengthFailed, QStringLiteral("Read payload length error!"));
    const uint16_t payloadLength = getLe16(header + 2);

    if (payloadLength > capacity) {
        // Never copy past the caller's buffer. Drop the rest of the unit so
        // the line is clean for whatever comes next, and refuse it; what has
        // not come within the time-out is left to the next command's clean
        // start.
        discard(payloadLength + kCrcSize);
        qCritical().noquote() << QStringLiteral("Read payload length error! length: %1 exceeds buffer: %2")
                                     .arg(payloadLength)
                                     .arg(capacity);
        sendResponse(kAckNak);
        status = PkgReadPayloadLengthFailed;
        return status;
    }

    if (payloadLength > 0 && readBytes(buffer, payloadLength) != payloadLength)
        return fail(PkgReadPayloadBufferFailed, QStringLiteral("Read payload buffer error!"));

    unsigned char crc[kCrcSize];
    if (readBytes(crc, kCrcSize) != kCrcSize)
        return fail(PkgReadCrcFailed, QStringLiteral("Read crc error!"));

    if (getLe16(crc) == frameCrc(header, buffer, payloadLength)) {
        length = payloadLength;
        return sendResponse(kAckOk);
    }
    if (sendResponse(kAckNak) != PkgOk)
        return status;
    status = PkgNak;
    return status;
}

void SerialIO::discardInput()
{
    if (m_fd < 0)
        return;
    m_rxBegin = m_rxEnd = 0;
    serial_discard_input(m_fd);
}

bool SerialIO::setLineSpeed(int baudRate)
{
    if (m_fd < 0)
        return false;
    // Output already written drains at the old speed first; input that
    // arrived at the old speed is garbage at the new one.
    m_rxBegin = m_rxEnd = 0;
    if (serial_setup(m_fd, baudRate) != 0)
        return false;
    m_port.baudRate = baudRate;
    return true;
}

void SerialIO::discard(int count)
{
    // One time-out for the whole unit, as for the frame-start search: a
    // board that trickles in a unit of 64 KiB would otherwise hold the host
    // for hours, each piece arriving within its own bound.
    WaitInterrupt::Deadline deadline(timeout);
    while (count > 0) {
        const long long left = deadline.leftMs();
        if (left <= 0 || !refill(unsigned(left)))
            return;
        const int take = std::min(count, m_rxEnd - m_rxBegin);
        m_rxBegin += take;
        count -= take;
    }
}

EPackageStatus SerialIO::sendResponse(unsigned char code)
{
    if (!ensureOpen())
        return status;
    const unsigned char ack[kUartAckSize] = {kFrameStart, code};
    if (serial_write(m_fd, ack, sizeof ack) == kUartAckSize) {
        status = PkgOk;
        return status;
    }
    return fail(PkgSendResponseFailed,
                QStringLiteral("Send response failed! resp: ") + QString::number(code));
}

} // namespace RomCmd
