#ifndef KVN_TASKRESULTKEYS_H
#define KVN_TASKRESULTKEYS_H

// Keys the download tasks add to the step result map of signalRunFinished
// and signalLinkedStepFinished (the runner writes "romVersion",
// "socRevision", "lifecycle" and "romSupportCmds").

#include <QString>

namespace RomCmd {
namespace TaskResultKey {
// bool: the list that was to run was empty.
inline const QString noCommandExecuted = QStringLiteral("noCommandExecuted");
// bool: the views print their finish line.
inline const QString showCmdFinishLog = QStringLiteral("showCmdFinishLog");
// QString: the step name of a linked step.
inline const QString linkedStepInfo = QStringLiteral("linkedStepInfo");
// DownloadTaskInfo: the linked task's progress record.
inline const QString linkedTaskInfo = QStringLiteral("linkedTaskInfo");
// EDeviceType of the linked task's device.
inline const QString linkedDeviceType = QStringLiteral("linkedDeviceType");
// QVariant holding the linked task's SerialPortInfo or UsbInfo.
inline const QString linkedDeviceInfo = QStringLiteral("linkedDeviceInfo");
// QString: the linked task's identifier (final map only).
inline const QString linkedUuid = QStringLiteral("linkedUuid");
} // namespace TaskResultKey
} // namespace RomCmd

#endif // KVN_TASKRESULTKEYS_H
