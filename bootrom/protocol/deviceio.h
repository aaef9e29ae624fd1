#ifndef KVN_DEVICEIO_H
#define KVN_DEVICEIO_H

#include "romstatus.h"

#include <QObject>

namespace RomCmd {

// Transport of the boot-ROM protocol: moves one payload per transfer unit
// and exchanges the acknowledge that follows every unit. RomCmd::RomCmd talks
// only to this interface; SerialIO and HidIO implement it.
//
// Every operation stores its result in `status` and returns it. A transport
// is used by one thread at a time.
class DeviceIO : public QObject
{
    Q_OBJECT
public:
    static constexpr unsigned int kDefaultTimeoutMs = 10000;

    explicit DeviceIO(QObject *parent = nullptr);
    ~DeviceIO() override;

    // Sends one unit carrying `length` payload bytes and waits for the
    // peer's acknowledge (OK, NAK or Abort).
    virtual EPackageStatus writePackage(const unsigned char *payload, unsigned short length) = 0;

    // Receives one unit and acknowledges it. On entry `length` is the
    // capacity of `buffer`; on success it becomes the payload length. A unit
    // larger than the buffer is refused and nothing is copied past it.
    virtual EPackageStatus readPackage(unsigned char *buffer, unsigned short &length) = 0;

    // Bound of every wait, in milliseconds.
    virtual void setTimeout(unsigned int milliseconds);

    // Reads one acknowledge from the peer.
    virtual EPackageStatus waitAck() = 0;

    // Sends one acknowledge (0xA1 OK, 0xA2 NAK, 0xA3 Abort).
    virtual EPackageStatus sendResponse(unsigned char code) = 0;

    // Drops whatever the peer sent that nobody read yet (the late answer of
    // an exchange the host gave up), without waiting for more.
    virtual void discardInput() {}

    // Serial lines: the host's side follows a new line speed. False where
    // the transport has no line speed.
    virtual bool setLineSpeed(int baudRate)
    {
        Q_UNUSED(baudRate)
        return false;
    }

    // Bound of every wait in milliseconds; the connection reads it to raise
    // and restore it around long commands.
    unsigned int timeout = kDefaultTimeoutMs;
    // Result of the last operation; the next one overwrites it.
    EPackageStatus status = PkgOk;
};

} // namespace RomCmd

#endif // KVN_DEVICEIO_H
