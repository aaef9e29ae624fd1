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

private:
    int readTimeoutMs() const;

    UsbInfo m_device;
    hid_device_ *m_handle = nullptr;
};

} // namespace RomCmd

#endif // KVN_HIDIO_H
