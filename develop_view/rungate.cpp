/*
 * Decides from a snapshot of running activities whether the window may close or a job may start,
 * and turns a refusal into its warning text. The job check builds on the close check.
 */
#include "rungate.h"

#include <QCoreApplication>

namespace DevelopViews {
namespace RunGate {

EGateRefusal forClose(const JobActivity &activity)
{
    if (activity.packageRunning)
        return EGateRefusal::PackageRunning;
    if (activity.commandListRunning)
        return EGateRefusal::JobsRunning;
    return EGateRefusal::None;
}

EGateRefusal forJobStart(const JobActivity &activity)
{
    // Whatever refuses closing also refuses a job, and a running package keeps its own message
    // even if other jobs run too.
    const EGateRefusal refusal = forClose(activity);
    if (refusal != EGateRefusal::None)
        return refusal;
    if (activity.importRunning || activity.exportRunning)
        return EGateRefusal::JobsRunning;
    return EGateRefusal::None;
}

QString refusalText(EGateRefusal refusal)
{
    switch (refusal) {
    case EGateRefusal::PackageRunning:
        // The context string is part of the lookup key, so changing it would lose the existing
        // translations.
        return QCoreApplication::translate("DevelopViews::MainWindow",
                                           "Build production package is running! Please wait!");
    case EGateRefusal::JobsRunning:
        return QCoreApplication::translate("DevelopViews::MainWindow",
                                           "Some program jobs are running, please wait a moment!");
    case EGateRefusal::None:
        break;
    }
    return QString();
}

}  // namespace RunGate
}  // namespace DevelopViews
