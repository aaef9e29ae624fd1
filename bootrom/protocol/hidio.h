#ifndef KVN_HIDIO_H
#define KVN_HIDIO_H

// Boot-ROM transport over USB-HID (hidapi, hidraw back end). One payload is
// one report: 0x01, 0xA5, the payload length (little-endian) and the
// payload. No checksum and no byte framing: the USB link protects the data.

#include "deviceio.h"

#include <QList>
#include <QString>
#include <QVariant>

#include "romtypes.h"

struct hid_device_;

namespace RomCmd {

class HidIO : public DeviceIO
{
    Q_OBJECT
public:
    // Report buffers hold 1024 bytes: a 4-byte report header and at most
    // 1020 payload bytes.
    static constexpr int ReportSize = 1024;
    static constexpr int ReportHeaderSize = 4;
    static constexpr int MaxPayload = ReportSize - ReportHeaderSize;
    // At most this many queued reports are dropped before a command starts.
    static constexpr int kMaxDiscardedReports = 256;

    // Opens the device of the handle (a UsbInfo): by its devicePath, or,
    // when the path is empty, the first device with its vendor and product
    // ID. A device that does not open leaves the transport in status 5.
    explicit HidIO(const QVariant &device, QObject *parent = nullptr);
    ~HidIO() override;

    EPackageStatus writePackage(const unsigned char *payload, unsigned short length) override;
    EPackageStatus readPackage(unsigned char *buffer, unsigned short &length) override;
    EPackageStatus waitAck() override;
    EPackageStatus sendResponse(unsigned char code) override;
    void discardInput() override;

    bool isOpen() const { return m_handle != nullptr; }

    // hidraw paths of the devices with the given IDs (0 matches any), in
    // hidapi's enumeration order.
    static QList<QString> hidEnumerateList(unsigned short vendorId, unsigned short productId);

    // While a WaitInterrupt is enabled, reads wait in slices of at most
    // this long, so that they see a stop: hidapi watches no second
    // descriptor.
    static constexpr int kInterruptSliceMs = 100;

private:
    int readTimeoutMs() const;
    // One report within the time-out: its size, 0 when none came (or a
    // raised WaitInterrupt ended the wait), negative on an error.
    int readReport(unsigned char *report, size_t size);

    UsbInfo m_device;
    hid_device_ *m_handle = nullptr;
};

} // namespace RomCmd

#endif // KVN_HIDIO_H
