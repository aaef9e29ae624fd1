#include "serialio.h"

#include "romprotocol.h"
#include "serialport.h"

#include <QDebug>
#include <QMutexLocker>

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
    if (!path.isEmpty() && path.size() <= kMaxPortPathBytes)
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
    if (m_fd < 0)
        return;
    QMutexLocker locker(&serialMutex);
    const int result = serial_close(m_fd);
    qInfo().noquote() << QStringLiteral("serial close fd: %1 name: %2 result: %3")
                             .arg(m_fd)
                             .arg(m_port.portName)
                             .arg(result);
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
    unsigned char header[kPackageHeaderSize];
    fillPackageHeader(header, length);
    if (serial_write(m_fd, header, sizeof header) < 0)
        return fail(PkgWriteHeaderFailed, QStringLiteral("Write header error!"));
    if (serial_write(m_fd, payload, length) < 0)
        return fail(PkgWritePayloadFailed, QStringLiteral("Write payload error!"));
    unsigned char crc[kCrcSize];
    putLe16(crc, frameCrc(header, payload, length));
    if (serial_write(m_fd, crc, sizeof crc) < 0)
        return fail(PkgWriteCrcFailed, QStringLiteral("Write crc16 error!"));
    status = PkgOk;
    return waitAck();
}

EPackageStatus SerialIO::waitAck()
{
    if (!ensureOpen())
        return status;
    unsigned char start = 0;
    if (serial_read(m_fd, &start, 1) != 1)
        return fail(PkgReadAckStartFailed, QStringLiteral("Read ack error!"));
    // Anything but a well-formed acknowledge is a failure: taking stray
    // bytes for an OK would report a unit as delivered that the device may
    // never have accepted.
    if (start != kFrameStart)
        return fail(PkgFailure, QStringLiteral("Read ack error! Unexpected ack start: ") + hexByte(start));
    unsigned char code = 0;
    if (serial_read(m_fd, &code, 1) != 1)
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

    // Skip line noise or a banner up to the frame start.
    unsigned char byte = 0;
    do {
        if (serial_read(m_fd, &byte, 1) != 1)
            return fail(PkgTimeOut, QStringLiteral("Read timeout!"));
    } while (byte != kFrameStart);

    if (serial_read(m_fd, &byte, 1) != 1 || byte != kFrameMarker)
        return fail(PkgReadPayloadFailed, QStringLiteral("Read payload error!"));

    unsigned char header[kPackageHeaderSize] = {kFrameStart, kFrameMarker, 0, 0};
    if (serial_read(m_fd, header + 2, 2) != 2)
        return fail(PkgReadPayloadLengthFailed, QStringLiteral("Read payload length error!"));
    const uint16_t payloadLength = getLe16(header + 2);

    if (payloadLength > capacity) {
        // Never copy past the caller's buffer. Drop the rest of the unit so
        // the line is clean for whatever comes next, and refuse it.
        discard(payloadLength + kCrcSize);
        qCritical().noquote() << QStringLiteral("Read payload length error! length: %1 exceeds buffer: %2")
                                     .arg(payloadLength)
                                     .arg(capacity);
        sendResponse(kAckNak);
        status = PkgReadPayloadLengthFailed;
        return status;
    }

    if (payloadLength > 0 && serial_read(m_fd, buffer, payloadLength) != payloadLength)
        return fail(PkgReadPayloadBufferFailed, QStringLiteral("Read payload buffer error!"));

    unsigned char crc[kCrcSize];
    if (serial_read(m_fd, crc, kCrcSize) != kCrcSize)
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

void SerialIO::discard(int count)
{
    unsigned char sink[256];
    while (count > 0) {
        const int piece = count < int(sizeof sink) ? count : int(sizeof sink);
        const int got = serial_read(m_fd, sink, size_t(piece));
        if (got <= 0)
            return;
        count -= got;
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
