#include "hidio.h"

#include <QDebug>

#include <hidapi/hidapi.h>

#include "romprotocol.h"
#include "waitinterrupt.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace RomCmd {

namespace {

UsbInfo usbInfoOf(const QVariant &device)
{
    qRegisterMetaType<UsbInfo>("UsbInfo");
    if (device.canConvert<UsbInfo>())
        return device.value<UsbInfo>();
    return UsbInfo();
}

} // namespace

HidIO::HidIO(const QVariant &device, QObject *parent)
    : DeviceIO(parent)
    , m_device(usbInfoOf(device))
{
    if (!m_device.devicePath.isEmpty()) {
        const QByteArray path = m_device.devicePath.toUtf8();
        m_handle = hid_open_path(path.constData());
    } else {
        m_handle = hid_open(static_cast<unsigned short>(m_device.vendorId),
                            static_cast<unsigned short>(m_device.productId), nullptr);
    }
    if (!m_handle) {
        status = PkgOpenDeviceFailed;
        qCritical().noquote() << QStringLiteral("Usb device open failed! vid: %1 pid: %2 devicePath: %3")
                                     .arg(m_device.vendorId)
                                     .arg(m_device.productId)
                                     .arg(m_device.devicePath);
        qCritical().noquote() << QStringLiteral("Please ensure this tool have right permissions to open device!");
    }
}

HidIO::~HidIO()
{
    if (m_handle)
        hid_close(m_handle);
}

int HidIO::readTimeoutMs() const
{
    // hidapi takes a signed count and treats a negative one as "wait for
    // ever"; a very long erase time-out must stay a bounded wait.
    return timeout > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(timeout);
}

int HidIO::readReport(unsigned char *report, size_t size)
{
    const int timeoutMs = readTimeoutMs();
    if (WaitInterrupt::descriptor() < 0)
        return hid_read_timeout(m_handle, report, size, timeoutMs);
    // A report on its way is still taken within the grace; once it has
    // passed, not even one already queued.
    WaitInterrupt::Deadline deadline{unsigned(timeoutMs)};
    for (;;) {
        const long long left = deadline.leftMs();
        if (left == 0 && WaitInterrupt::isRaised())
            return 0;
        const int slice = int(std::min<long long>(left, kInterruptSliceMs));
        const int received = hid_read_timeout(m_handle, report, size, slice);
        if (received != 0 || left <= slice)
            return received;
    }
}

EPackageStatus HidIO::writePackage(const unsigned char *payload, unsigned short length)
{
    if (!m_handle)
        return status = PkgOpenDeviceFailed;
    if (length > MaxPayload || (length > 0 && !payload)) {
        // A report cannot carry it; refuse before anything goes out.
        return status = PkgFailure;
    }
    unsigned char report[ReportSize];
    report[0] = kHidReportId;
    report[1] = kFrameMarker;
    report[2] = static_cast<unsigned char>(length & 0xFF);
    report[3] = static_cast<unsigned char>(length >> 8);
    if (length > 0)
        std::memcpy(report + ReportHeaderSize, payload, length);
    if (hid_write(m_handle, report, size_t(length) + ReportHeaderSize) < 0)
        return status = PkgWritePayloadFailed;
    status = PkgOk;
    return waitAck();
}

EPackageStatus HidIO::waitAck()
{
    if (!m_handle)
        return status = PkgOpenDeviceFailed;
    status = PkgOk;
    unsigned char ack[kHidAckSize] = {0, 0, 0, 0};
    const int received = readReport(ack, sizeof ack);
    if (received < 0)
        return status = PkgSetTimeoutFailed;
    if (received == 0)
        return status = PkgTimeOut;
    if (received < 2)
        return status = PkgFailure; // no code byte in the report
    return status = ackCodeStatus(ack[1]);
}

EPackageStatus HidIO::readPackage(unsigned char *buffer, unsigned short &length)
{
    if (!m_handle)
        return status = PkgOpenDeviceFailed;
    status = PkgOk;
    unsigned char report[ReportSize];
    const int received = readReport(report, sizeof report);
    if (received < 0)
        return status = PkgReadPayloadFailed;
    if (received == 0)
        return status = PkgTimeOut;
    if (received < ReportHeaderSize)
        return status = PkgReadPayloadLengthFailed;
    const int payloadLength = report[2] | (report[3] << 8);
    if (payloadLength > received - ReportHeaderSize || payloadLength > length) {
        // The length field claims more than the report holds, or more than
        // the caller's buffer takes: copy nothing rather than bytes the
        // device never sent or past the buffer.
        return status = PkgReadPayloadBufferFailed;
    }
    std::memcpy(buffer, report + ReportHeaderSize, size_t(payloadLength));
    length = static_cast<unsigned short>(payloadLength);
    return sendResponse(kAckOk);
}

EPackageStatus HidIO::sendResponse(unsigned char code)
{
    if (!m_handle)
        return status = PkgOpenDeviceFailed;
    status = PkgOk;
    const unsigned char ack[kHidAckSize] = {kHidReportId, code, 0x00, 0x00};
    if (hid_write(m_handle, ack, sizeof ack) < 0)
        status = PkgSendResponseFailed;
    return status;
}

void HidIO::discardInput()
{
    if (!m_handle)
        return;
    // Reports already queued are taken without waiting; a bound keeps a
    // device that never stops talking from holding the host here.
    unsigned char report[ReportSize];
    for (int i = 0; i < kMaxDiscardedReports; ++i) {
        if (hid_read_timeout(m_handle, report, sizeof report, 0) <= 0)
            return;
    }
}

QList<QString> HidIO::hidEnumerateList(unsigned short vendorId, unsigned short productId)
{
    QList<QString> paths;
    hid_device_info *devices = hid_enumerate(vendorId, productId);
    for (hid_device_info *device = devices; device; device = device->next) {
        if ((vendorId == 0 || device->vendor_id == vendorId)
            && (productId == 0 || device->product_id == productId) && device->path)
            paths.append(QString::fromUtf8(device->path));
    }
    hid_free_enumeration(devices);
    return paths;
}

} // namespace RomCmd
