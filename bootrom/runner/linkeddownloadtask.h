#ifndef KVN_LINKEDDOWNLOADTASK_H
#define KVN_LINKEDDOWNLOADTASK_H

// A per-device worker that keeps running queued command lists (linked steps)
// on one ROM link until it is told to stop; each step reports its own
// result. The run controller uses it for a device's connect test and for the
// lists it then runs on that device.
//
// The GUI thread only queues and stops: addCommands and stopTask hold the
// queue lock for a moment, never for the length of a command. Everything
// that touches the device - the lists, a line-speed change asked for by a
// newer device record, the replacement of the ROM link - happens in the
// task's pool thread between two steps.
//
// Lifetime as for every task (runnabledownloadcmd.h): the task deletes
// itself in the GUI thread after signalLinkedTaskEnded; a controller keeps
// it in a QPointer and forgets it on that signal.

#include <QList>
#include <QMutex>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <QWaitCondition>

#include <atomic>

#include "runnabledownloadcmd.h"

namespace RomCmd {

class LinkedDownloadTask : public RunnableDownloadCmd
{
    Q_OBJECT
public:
    // Pause after a step before the next queued list is taken.
    static constexpr int DefaultPollIntervalMs = 100;
    // endInfoMap key of stopTask: "1" when the task ends because boot-loader
    // firmware was loaded, so the line speed is left as it is.
    static const QString EndInfoLoadBlfwKey;  // "isLoadBLFWCmd"

    LinkedDownloadTask(const QVariant &device, EDeviceType type, const QString &uuid,
                       const QList<DownloadCommand> &list, const QString &stepInfo, bool isEmitFinishSignal,
                       bool isDisableOTPQuery, bool isShowProgress, bool isShowCmdFinishLog,
                       QObject *parent = nullptr);

    void run() override;

    // Queues one more list (GUI thread). device is the newest record of the
    // device: its supports-new-commands flag applies from this list on and,
    // in the production build, a serial port's new line speed is set on the
    // ROM before the list runs. An empty list ends the task instead (status
    // 15 "no command"). False when nothing was queued: an empty list, or a
    // task that is already stopping or has ended.
    bool addCommands(const QList<DownloadCommand> &list, const QVariant &device, const QString &stepInfo);
    // The same, also replacing the flags given at construction: whether the
    // end emits signalRunFinished even after success, whether this list
    // skips the OTP check, whether the final map asks for the finish line.
    bool addCommands(const QList<DownloadCommand> &list, const QVariant &device, const QString &stepInfo,
                     bool isEmitFinishSignal, bool isDisableOTPQuery, bool isShowCmdFinishLog);
    // Ends the loop after the step that runs now (GUI thread, never blocks
    // for long). endInfoMap may hold EndInfoLoadBlfwKey.
    void stopTask(const QMap<QString, QString> &endInfoMap = {});

    QString uuid() const { return m_uuid; }
    // True while a list is queued or runs, or the task opens or ends its
    // link; false while it waits idle for its next list (any thread).
    bool isRunningList() const override;
    // Pause between steps; tests shorten it. Set before start.
    void setPollInterval(int milliseconds) { m_pollIntervalMs = milliseconds; }

signals:
    void signalLinkedStepFinished(QString uuid, int step, bool result, QVariantMap stepResultInfoMap);
    void signalLinkedRomMemoryQueried(QString uuid, uint32_t startAddress, uint32_t endAddress, uint32_t unitSize,
                                      uint32_t memorySize);
    void signalLinkedMemoryDataReadFinished(QString uuid, uint32_t address, QVector<uint8_t> dataVec);
    // run() has returned; task is this task's address, so that a controller
    // can tell it from a newer task under the same identifier.
    void signalLinkedTaskEnded(QString uuid, quintptr task);

private slots:
    void slotRomMemoryQueried(uint32_t startAddress, uint32_t endAddress, uint32_t unitSize, uint32_t memorySize);
    void slotMemoryDataReadFinished(uint32_t address, QVector<uint8_t> dataVec);

private:
    struct QueuedStep {
        QList<DownloadCommand> list;
        QString stepInfo;
        QVariant device;  // invalid for the first list: the construction record applies
        bool isDisableOTPQuery = false;
    };

    bool enqueue(const QList<DownloadCommand> &list, const QVariant &device, const QString &stepInfo,
                 const bool *flags);
    void connectSignals();
    // Applies a newer device record before its list runs; false when the
    // ROM refused the new line speed.
    bool updateDeviceInfo(const QVariant &device);
    bool runStep(const QueuedStep &step, bool previousResult);
    void waitForNextPass(bool ranStep);
    void taskEnded() override;

    const QString m_uuid;
    QList<QueuedStep> m_queue;
    mutable QMutex m_queueMutex;
    QWaitCondition m_queueChanged;
    std::atomic<bool> m_stop{false};
    bool m_isEnded = false;              // under m_queueMutex
    bool m_isStepRunning = false;        // under m_queueMutex
    bool m_isNoCommandPending = false;   // under m_queueMutex: an empty list ended the task
    int m_stepCounter = 0;
    bool m_isEmitFinishSignal;           // under m_queueMutex
    const bool m_isShowProgressAtStart;
    bool m_isShowCmdFinishLog;           // under m_queueMutex
    bool m_isDisableOTPQuery;            // under m_queueMutex: for lists queued without flags
    int m_pollIntervalMs = DefaultPollIntervalMs;
};

} // namespace RomCmd

#endif // KVN_LINKEDDOWNLOADTASK_H
