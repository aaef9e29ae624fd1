#ifndef KVN_ROMCMD_H
#define KVN_ROMCMD_H

// One boot-ROM connection on one device. Every operation blocks its thread,
// sends the command's units, reads the device's response and returns an
// EPackageStatus as int (0 success): transport outcomes pass through, device
// error statuses become 17, 18 or 19. Progress and log lines go out as
// signals on the connection's thread; only terminate() may come from
// another thread.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <memory>

#include "romtypes.h"

namespace RomCmd {

class DeviceIO;

class RomCmd : public QObject
{
    Q_OBJECT
public:
    // The OTP memory: it is read in whole 32-bit words only.
    static constexpr uint32_t OtpMemoryId = 0x20000;
    static constexpr int ReadPieceSize = 512;

    // Opens the transport for the handle: a SerialPortInfo for type 1, a
    // UsbInfo for type 2. A device that does not open still gives a
    // connection; every operation on it then returns 5.
    RomCmd(const QVariant &device, EDeviceType deviceType, QObject *parent = nullptr);
    // A connection over a transport made elsewhere (a test drives it through
    // a scripted one); deviceId names it in the log lines.
    RomCmd(std::unique_ptr<DeviceIO> transport, const QString &deviceId, EDeviceType deviceType,
           QObject *parent = nullptr);
    ~RomCmd() override;

    static QList<QString> hidEnumerateList(unsigned short vendorId, unsigned short productId);

    // A non-zero value replaces the transport time-out for the rest of the
    // connection's life; erases then keep it too.
    void setCustomTimeout(unsigned int milliseconds);
    // Stops the running or next transfer after the packet in flight. Thread-safe.
    void terminate();

    static QString getRespErrorMsg(int status);
    static QString getPackageStatusMsg(EPackageStatus status);

    QString deviceId() const { return m_deviceId; }
    // Current bound of every wait of the transport in milliseconds (0 without one).
    unsigned int transportTimeout() const;
    EDeviceType deviceType() const { return m_deviceType; }
    // Switches the host's side of a serial line to a new speed (after the
    // device acknowledged a config-rte for it). False for other transports.
    bool setLineSpeed(int baudRate);
    // Status of the last exchange when it ended without the device's answer
    // (time-out, missing acknowledge, damaged answer): the line is then out
    // of step, and whatever arrives next may still belong to it. PkgOk
    // otherwise. The next command clears it.
    int outOfStepStatus() const { return m_outOfStep; }

    // Reads the response that follows the command's own units, given their
    // outcome: only OK and Abort go on to read it. After an Abort the
    // response explains it; one with status 0 still ends in Abort (2).
    // isQuery: a query-rte's response, mapped and logged as such.
    int getResponse(EPackageStatus unitsStatus, bool isQuery = false);

    int queryRTE(uint32_t rteId, uint32_t arg = 0);
    int configRTE(const SerialInfParam *param, uint32_t length);
    int configMemory(uint32_t memoryId, uint32_t address);
    int readMemory(uint32_t memoryId, uint32_t address, uint32_t length, bool isShowLog);
    int readMemory2File(uint32_t memoryId, uint32_t address, uint32_t length, const QString &filePath);
    int writeMemory(uint32_t memoryId, uint32_t address, const uint8_t *data, uint32_t length);
    int writeMemoryByFile(uint32_t memoryId, uint32_t address, const QString &filePath);
    int eraseMemory(uint32_t memoryId, uint32_t address, uint32_t length, unsigned long eraseTimeout);
    int eraseAll(uint32_t memoryId, unsigned long eraseTimeout);
    int reset(uint32_t resetType);
    int verifyChecksum(uint32_t memoryId, uint32_t address, uint32_t length, const uint8_t *digest32);
    int verifyChecksum(uint32_t memoryId, uint32_t address, const uint8_t *data, uint32_t length);
    int verifyChecksumByFile(uint32_t memoryId, uint32_t address, const QString &filePath,
                             unsigned long length = 0);
    int loadImage(const QString &filePath);

signals:
    void signalAddLogs(const QString &log, LogLevel level = LogDebug);
    void signalRTEQueried(int rteId, const QVariant &variant);
    // value is valid only during the emission: connect directly and copy.
    void signalMemoryReadProgress(uint32_t memoryId, uint32_t address, uint8_t *value, int length,
                                  int total, int progress, bool isShowLog);
    void signalMemory2FileReadProgress(int total, int progress);
    void signalMemoryWriteProgress(int total, int progress);
    void signalFile2MemoryWriteProgress(int total, int progress);
    void signalImageLoadProgress(int total, int progress);
    void callbackTerminate();

private:
    class FileReader;

    // Starts a command: input left over from earlier exchanges is dropped
    // first, so nothing of theirs is read as this command's answer.
    int sendCommand(const QByteArray &payload);
    // Notes how a unit went: a device's NAK or Abort is an answer, any other
    // failure leaves the line out of step. Returns the status.
    int noteSent(int status);
    int noteReceived(int status);
    int sendData(ERomSupportCMDType tag, const uint8_t *data, int dataLength);
    int readResponse(uint32_t &deviceStatus, int minimumLength);
    int failResponse(uint32_t deviceStatus, bool isQuery);
    int writeUnits(uint32_t memoryId, uint32_t address, uint32_t length, const uint8_t *data,
                   FileReader *file);
    int startRead(uint32_t memoryId, uint32_t address, uint32_t length, const char *failText);
    int receiveData(uint32_t expected, uint32_t received, const uint8_t *&data, int &dataLength);
    int erase(const QByteArray &packet, unsigned long eraseTimeout);
    void logFinish(const char *finishText, int status) const;
    void logTerminate(const char *text, uint64_t done, uint64_t total);
    bool terminated() const { return m_terminate.load(); }
    // True when a packet failed because a stop ended its wait (a raised
    // WaitInterrupt, after the terminate request): a read then ends as a
    // stop between packets does, with what it has read.
    bool stoppedInWait(int status) const;
    QString idPrefix(const char *id = "Id: ") const;

    std::unique_ptr<DeviceIO> m_transport;
    EDeviceType m_deviceType = DeviceNone;
    QString m_deviceId;
    std::atomic<bool> m_terminate{false};
    bool m_customTimeout = false;
    int m_outOfStep = PkgOk;
    // One receive buffer per connection: device payloads are at most 1032 bytes.
    uint8_t m_rxBuffer[1032];
    // One send buffer for data packets, reused for every packet of a transfer.
    uint8_t m_txBuffer[512];
    unsigned short m_rxLength = 0;
};

// Owns a heap connection for a scope; the destructor closes the device.
class RomCmdRaii
{
public:
    RomCmdRaii(const QVariant &device, EDeviceType deviceType);
    ~RomCmdRaii();
    RomCmdRaii(const RomCmdRaii &) = delete;
    RomCmdRaii &operator=(const RomCmdRaii &) = delete;

    RomCmd *getRomCmd() const { return m_romCmd; }

private:
    RomCmd *m_romCmd;
};

} // namespace RomCmd

#endif // KVN_ROMCMD_H
