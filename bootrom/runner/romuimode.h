#ifndef KVN_ROMUIMODE_H
#define KVN_ROMUIMODE_H

// The GUI-side controller of all device work of the graphical programming
// tool. Each main window holds one. It turns a view's request for a device
// into a download task on the global thread pool and relays what the task
// reports, keeps the process-wide device list in step with hot-plug events
// and progress, and runs the connect test of a device: query the ROM
// parameters, load the SoC's boot-loader firmware into a mask ROM and wait
// for the device to come back, query the supported commands and, in the
// production build, run the production command list its life cycle selects.
//
// Everything here runs in the GUI thread; the tasks' signals arrive queued.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <functional>

#include "connecttestinfo.h"
#include "detectdevicesunix.h"
#include "devicetypes.h"
#include "serialportlister.h"

class QTimer;

namespace RomCmd {

class LinkedDownloadTask;
class RunnableDownloadCmd;

class RomUiMode : public QObject
{
    Q_OBJECT
public:
    // Restart-wait poll of a serial port and the give-up time of a USB device.
    static constexpr int UartRestartWaitMs = 2000;
    static constexpr int UsbRestartWaitMs = 10000;
    // A serial port that is not back after this many polls is given up.
    static constexpr int UartRefreshLimit = 4;
    // Firmware loads are made while connectCnt is at most this (3 loads).
    static constexpr int MaxFirmwareLoadIndex = 2;
    // Life cycles above this select the signed firmware and the Close list.
    static constexpr int OpenLifecycleLimit = 4;

    explicit RomUiMode(QObject *parent = nullptr);
    ~RomUiMode() override;

    // Acts only on another platform's native events; nothing on Linux.
    bool nativeEvent(const QByteArray &eventType, void *message);

    // ---- seams for the restart wait ----
    // Names of the serial ports listed now; by default serialPortNames().
    using PortLister = ::RomCmd::PortLister;
    void setPortLister(PortLister lister);
    // Intervals of the restart-wait timers of connect tests started later.
    void setRestartWaitIntervals(int uartMs, int usbMs);

    DetectDevicesUnix *detector() { return &m_detector; }
    bool isStarted() const { return m_isStarted; }
    // The connect tests under way, by task identifier.
    QMap<QString, DeviceConnectTestInfo> connectTests() const { return m_deviceConnectInfoMap; }
    int connectTimerCount() const { return m_connectTimerMap.size(); }
    bool hasOpenLinkedTask(const QString &uuid) const { return m_linkedTaskMap.contains(uuid); }
    // Whether a command list runs now: a plain or stage run, or a linked
    // task that runs, waits to run or ends a list. An open link whose task
    // waits idle for its next list does not count, so it cannot hold off a
    // window's close or import for ever.
    bool isCommandListRunning() const;
    // Ends every open link as slotLinkedCommandsEndSend does (the window
    // closes; no further list will come).
    void endOpenLinkedTasks();

signals:
    void signalUpdateUsbDevice(UsbInfo info, bool isArrival);
    void signalUpdatePortDevice(QString port, bool isArrival);
    void signalDeviceConnectTestFinished(QVariant info, EDeviceType type, bool result,
                                         QMap<QString, QVariant> stepResultInfoMap);
    void callbackDownloadTaskUpdate(QString id, DownloadTaskInfo taskInfo);
    void signalTerminate();
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalRunStarted(bool isShowProgress);
    void signalRunFinished(bool result, QMap<QString, QVariant> resultInfoMap);
    void signalBatchCmdsRunFinished(bool result, QMap<QString, QVariant> resultInfoMap);
    void signalMemoryDataReadFinished(uint32_t address, QVector<uint8_t> dataVec);
    void signalLinkedRomMemoryQueried(QString uuid, uint32_t startAddress, uint32_t endAddress,
                                      uint32_t unitSize, uint32_t memorySize);
    void signalLinkedStepFinished(QString uuid, int step, bool result,
                                  QMap<QString, QVariant> stepResultInfoMap);
    void signalLinkedMemoryDataReadFinished(QString uuid, uint32_t address, QVector<uint8_t> dataVec);
    void signalSetLoadingWidgetHided();
    void signalUpdateLoadingProgressStatus(bool isShowProgress);

public slots:
    void slotLoadUsbDevices();
    void slotDeviceConnectTest(QVariant info, EDeviceType type, int connectCnt);
    void slotNewSerialPort(SerialPortInfo port);
    void slotDownloadStarted(bool isStarted);
    void slotDeviceDownloadTask(QVariant info, EDeviceType type, QList<DownloadCommand> list);
    void slotDeviceLinkedDownloadTask(QVariant info, EDeviceType type, QString uuid,
                                      QList<DownloadCommand> list, QString stepInfo,
                                      bool isEmitFinishSignal = true, bool isDisableOTPQuery = false,
                                      bool isShowProgress = false, bool isShowCmdFinishLog = true);
    void slotStageDownloadTask(QVariant info, EDeviceType type);
    void slotLinkedCommandsEndSend(QString uuid, QMap<QString, QString> endInfoMap);

public:
    // Stage runs of a listed device, started only while a run is on and the
    // device is "Detected" (or config.ini asks for devices in every state).
    void stageDownload2Device(const QVariant &info, EDeviceType type);
    void stageDownload2Device(EDeviceType type, const UsbInfo &info);
    void stageDownload2Device(EDeviceType type, const SerialPortInfo &info);

private slots:
    void slotUpdateUsbDevice(UsbInfo info, bool isArrival);
    void slotUpdatePortDevice(QString port, bool isArrival);
    void slotDownloadTaskUpdateCallback(QString id, DownloadTaskInfo taskInfo);
    void slotDeviceConnectLinkedStepFinished(QString uuid, int step, bool result,
                                             QMap<QString, QVariant> stepResultInfoMap);
    void slotUartDeviceConnectTimeout();
    void slotUsbDeviceConnectTimeout();
    // A linked task's run is over; its identifier is free again.
    void slotLinkedTaskEnded(QString uuid, quintptr task);

private:
    void connectSignals();

    void startStageRun(const QVariant &info, EDeviceType type);
    template <typename Task> void wireCommonSignals(Task *task);
    // Keeps task among the tasks isCommandListRunning looks at, then starts it.
    void startTask(RunnableDownloadCmd *task);

    // ---- connect test ----
    QString getBootLoaderFirmwareCommitId(const QString &path);
    void updateQueryRteStatus(const QString &uuid, const QMap<QString, QVariant> &stepResultInfoMap);
    void removeTimer(const QString &uuid, QTimer *timer);
    void clearDeviceConnectInfoMap(const QVariant &info, EDeviceType type);
    void runBatchCommands(const QString &uuid, const DeviceConnectTestInfo &record);
    void updateConnectFinishedStatus(const QString &uuid, const QString &deviceId, bool result,
                                     const QMap<QString, QVariant> &stepResultInfoMap, bool isLoadBLFW);
    void queryRteCommands(const QString &uuid, const DeviceConnectTestInfo &record);
    bool loadBootLoaderFirmware(const QString &uuid, bool isSigned);
    void handleRomParameters(const QString &uuid, const QString &deviceId,
                             const QMap<QString, QVariant> &stepResultInfoMap);
    // The device handed to a linked task: a serial port at 115200 unless
    // config.ini keeps the configured line speed for firmware loading.
    QVariant deviceForConnectTest(const QVariant &info, EDeviceType type) const;

    bool m_isStarted = false;
    QMap<QString, QPointer<LinkedDownloadTask>> m_linkedTaskMap;
    // Every task started and not yet deleted (each deletes itself in this
    // thread, which clears its pointer).
    QList<QPointer<RunnableDownloadCmd>> m_startedTasks;
    QMap<QString, DeviceConnectTestInfo> m_deviceConnectInfoMap;
    QMap<QString, QSharedPointer<QTimer>> m_connectTimerMap;
    DetectDevicesUnix m_detector;

    PortLister m_portLister;
    int m_uartWaitMs = UartRestartWaitMs;
    int m_usbWaitMs = UsbRestartWaitMs;
};

}  // namespace RomCmd

#endif  // KVN_ROMUIMODE_H
