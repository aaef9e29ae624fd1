#ifndef KVN_DOWNLOADCMD_H
#define KVN_DOWNLOADCMD_H

// Runs command lists against one device through one boot-ROM link. It turns
// each command's text parameters into the arguments of the matching
// RomCmd::RomCmd operation, raises the UART line speed before a run and
// lowers it again afterwards, refuses lists the ROM cannot execute, protects
// locked OTP words, decodes the ROM's run-time records into log text and
// reports progress, log lines and results through signals.
//
// It is the base of the download tasks: a task calls, in its worker thread,
//   beforeRunCmds(); checkOTPWordRWAttribute(list); runCmds(list); afterRunCmds();
// Only slotTerminate may be called from another thread.

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <atomic>
#include <cstdint>

#include "romtypes.h"

namespace RomCmd {

class RomCmd;

class DownloadCmd : public QObject
{
    Q_OBJECT
public:
    // The ROM's UART speed before any change and after every run.
    static constexpr int DefaultRomBaudRate = 115200;
    // Words of one word-form write or verify (1024 bytes).
    static constexpr int MaxWordsPerCommand = 256;
    // Step name of the connect test's query list; it may ask for the
    // supported-command record whatever the ROM is known to support.
    static const QString LinkedStepInfoQueryCmd;  // "linkedStepInfoQueryCmd"

    // device holds a SerialPortInfo for type 1 and a UsbInfo for type 2.
    DownloadCmd(const QVariant &device, EDeviceType type, QObject *parent = nullptr);
    // Closes a link that is still open, switching a raised UART line speed
    // back first (as afterRunCmds does).
    ~DownloadCmd() override;

    // UART line speed change (when the port is set to another speed than
    // 115200), supported-command query, opens the link. False when the
    // speed change is refused; no link is opened then.
    virtual bool beforeRunCmds();
    // Switches a raised UART line speed back to 115200 (unless told to keep
    // it), whether beforeRunCmds or a config-rte of the list raised it, on
    // every path (failure and stop too; through a temporary link when none
    // is open), then closes the link. Always true.
    virtual bool afterRunCmds();
    // Runs a list: expansion, supported-command test, then each command in
    // order. False at the first failure, after a stop, or without a link.
    virtual bool runCmds(const QList<DownloadCommand> &list);

    // Runs one command. False without a link, on failure, or when a stop was
    // requested before or while it ran.
    bool runCmd(const DownloadCommand &cmd);
    // OTP range and lock check of a whole list; on a violation the task
    // information holds status 12 or 13 (commandType 5), not yet emitted.
    bool checkOTPWordRWAttribute(const QList<DownloadCommand> &list);
    // Show progress unless the list erases (erases report no progress).
    void updateShowProgressStatus(const QList<DownloadCommand> &list);
    // Switches the ROM's UART speed through a temporary link while no link
    // is open; true for other device types and for an unchanged speed.
    bool changeRomBaudrate(int baudRate);
    // Opens the link for the stored device record and wires it.
    void newRomCmd();
    // Unwires and closes the link; nothing without one.
    void deleteRomCmd();
    // The list with a verify-checksum inserted after every write-memory
    // whose verifyChecksum parameter is "1".
    QList<DownloadCommand> optimizeCmds(const QList<DownloadCommand> &list) const;
    // False when a command of the list needs commands this ROM lacks.
    bool checkRomSupportNewCommands(const QList<DownloadCommand> &list) const;

    // Status text for log lines; status 5 adds the permission hint.
    static QString getPackageStatusMsg(int status);
    // Name of a wire command tag (the last-command record).
    static QString getCmdName(uint32_t tag);

    // True once slotTerminate was called: no further command is sent.
    bool isStopRequested() const { return m_stopRequested.load(); }
    bool hasRomCmd() const;
    QString deviceId() const { return m_deviceId; }
    const DownloadTaskInfo &taskInfo() const { return m_taskInfo; }
    QVariantMap stepResultInfoMap() const { return m_stepResultInfoMap; }
    int stage() const { return m_stage; }
    int currentRomBaudRate() const { return m_currentRomBaudRate; }
    uint64_t flashSizeMiB() const { return m_flashSize; }
    bool isShowProgress() const { return m_isShowProgress; }
    bool isRomSupportNewCommands() const { return m_isRomSupportNewCommands; }

signals:
    void callbackDownloadTaskUpdate(QString id, DownloadTaskInfo taskInfo);
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalRunStarted(bool isShowProgress = true);
    void signalRunFinished(bool result, QVariantMap stepResultInfoMap);
    void signalMemoryDataReadFinished(uint32_t address, QVector<uint8_t> dataVec);
    void signalRomMemoryQueried(uint32_t startAddress, uint32_t endAddress, uint32_t unitSize,
                                uint32_t memorySize);

public slots:
    // Thread-safe. Ends the running transfer after the packet in flight and
    // keeps every later command of this runner from being sent.
    void slotTerminate();

private slots:
    void slotRTEQueried(int rteId, const QVariant &variant);
    void slotMemoryReadProgress(uint32_t memoryId, uint32_t address, const uint8_t *value, int length,
                                int total, int progress, bool isShowLog);
    void slotMemory2FileReadProgress(int total, int progress);
    void slotMemoryWriteProgress(int total, int progress);
    void slotFile2MemoryWriteProgress(int total, int progress);
    void slotImageLoadProgress(int total, int progress);
    void slotTerminateCallback();

protected:
    // Emits callbackDownloadTaskUpdate with a copy of the task information.
    void emitTaskUpdate();
    // Status 11 and its update (once), for a command that a stop ended.
    void markStopped();

    // State shared with the tasks; used from the worker thread unless noted.
    QString m_deviceId;
    DownloadTaskInfo m_taskInfo;
    int m_stage = 0;  // EDownloadStageType learned from the life cycle
    QVariant m_device;
    EDeviceType m_deviceType = DeviceNone;
    int m_currentRomBaudRate = DefaultRomBaudRate;
    // Set from the GUI thread before the task's own stop flag.
    std::atomic<bool> m_keepBaudRate{false};
    QVariantMap m_stepResultInfoMap;
    uint64_t m_flashSize = 0;  // MiB
    bool m_isShowProgress = true;
    QString m_otpMemoryId;
    QString m_otpLockBits;  // lock word as 32 binary digits, MSB first
    bool m_isRomSupportNewCommands = false;
    QString m_linkedStepName;

private:
    // Opens the link on the given device record (the stored one, or a copy at
    // another UART speed).
    void openRomCmd(const QVariant &device);
    void connectSignals(RomCmd *link);
    void disconnectSignals(RomCmd *link);
    bool dispatchCmd(const DownloadCommand &cmd);
    QVariant deviceAtBaudRate(int baudRate) const;

    bool queryRte(const DownloadCommand &cmd);
    bool configRte(const DownloadCommand &cmd);
    bool configMemory(const DownloadCommand &cmd);
    bool writeMemory(const DownloadCommand &cmd);
    bool readMemory(const DownloadCommand &cmd);
    bool loadImage(const DownloadCommand &cmd);
    bool eraseRegion(const DownloadCommand &cmd);
    bool eraseChip(const DownloadCommand &cmd);
    bool reset(const DownloadCommand &cmd);
    bool verifyChecksum(const DownloadCommand &cmd);
    void queryMemoryAttribute(const DownloadCommand &cmd);

    // Parameter helpers; each emits its own level-3 line on failure.
    bool requireParam(const DownloadCommand &cmd, const QString &key, const QString &lackLine);
    void recordTransferProgress(const QString &what, int total, int progress);
    bool parseHexParam(const DownloadCommand &cmd, const QString &key, uint32_t &value);
    bool parseMemoryTarget(const DownloadCommand &cmd, const QString &lackMemoryLine, uint32_t &memoryId,
                           uint32_t &address);
    bool parseMemoryRange(const DownloadCommand &cmd, uint32_t &memoryId, uint32_t &address, uint32_t &length);
    bool parseLengthParam(const DownloadCommand &cmd, uint32_t &value);
    bool parseWords(const QString &text, QByteArray &bytes);
    void reportFailure(const QString &line, int status);
    void displayBootModeTips(int status);
    void logParams(const DownloadCommand &cmd) const;

    // OTP checks.
    void resolveOtpMemoryId();
    bool isOtpMemory(const QString &memoryIdText) const;
    bool isCommandsIncludeOTPReadWrite(const QList<DownloadCommand> &list) const;
    void queryQTPHardLockCmd();

    RomCmd *m_romCmd = nullptr;
    int m_linkBaudRate = DefaultRomBaudRate;  // UART speed the link was opened at
    uint32_t m_otpMemoryIdValue = 0;
    bool m_hasOtpMemoryId = false;
    std::atomic<bool> m_stopRequested{false};
    // Guards m_romCmd against slotTerminate while the worker replaces it.
    mutable QMutex m_linkMutex;
};

} // namespace RomCmd

#endif // KVN_DOWNLOADCMD_H
