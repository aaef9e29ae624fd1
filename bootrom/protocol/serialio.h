#ifndef KVN_SERIALIO_H
#define KVN_SERIALIO_H

// Boot-ROM transport over a serial port. A unit is framed as 5A A5,
// length, payload and CRC-16/XMODEM; acknowledges are 5A and a code.

#include "deviceio.h"
#include "romtypes.h"

#include <QMutex>
#include <QVariant>

#include <vector>

namespace RomCmd {

// Serialises opening (with line set-up) and closing of serial ports across
// threads; reads and writes run unlocked.
extern QMutex serialMutex;

class SerialIO : public DeviceIO
{
    Q_OBJECT
public:
    // Longest port path accepted; a longer one counts as a failed open.
    static constexpr int kMaxPortPathBytes = 259;

    // Opens the port of the handle (a SerialPortInfo; only portName and
    // baudRate are used, the line is always 8N1). A port that does not open
    // leaves the transport in status 5 for its whole life.
    explicit SerialIO(const QVariant &device, QObject *parent = nullptr);
    ~SerialIO() override;

    EPackageStatus writePackage(const unsigned char *payload, unsigned short length) override;
    EPackageStatus readPackage(unsigned char *buffer, unsigned short &length) override;
    void setTimeout(unsigned int milliseconds) override;
    EPackageStatus waitAck() override;
    EPackageStatus sendResponse(unsigned char code) override;
    void discardInput() override;
    bool setLineSpeed(int baudRate) override;

    bool isOpen() const { return m_fd >= 0; }
    const SerialPortInfo &portInfo() const { return m_port; }

private:
    // False (status 5, logged) when the port never opened.
    bool ensureOpen();
    EPackageStatus fail(EPackageStatus failure, const QString &message);
    // True when the receive buffer holds bytes, after waiting at most waitMs
    // for more when it was empty.
    bool refill(unsigned int waitMs);
    // Reads count bytes, waiting at most the time-out for each piece; returns
    // how many arrived. Served from the receive buffer first.
    int readBytes(unsigned char *out, int count);
    // Reads and drops up to count bytes: what comes within one time-out
    // from the start, however slowly it trickles in.
    void discard(int count);
    // Drops input up to and including the next 0x5A; false when none came
    // within one time-out from the start, however much else arrived.
    bool seekFrameStart();
    // Writes all bytes of a unit; on failure, the offset reached tells which
    // part (header, payload, CRC) did not go out.
    EPackageStatus writeFrame(const unsigned char *frame, int size, int payloadLength);

    SerialPortInfo m_port;
    int m_fd = -1;
    // Bytes read from the line but not yet consumed. One read call takes
    // whatever has arrived, so a frame costs one wake-up instead of five.
    unsigned char m_rx[4096];
    int m_rxBegin = 0;
    int m_rxEnd = 0;
    // Frame being sent, kept between units.
    std::vector<unsigned char> m_tx;
};

} // namespace RomCmd

#endif // KVN_SERIALIO_H
