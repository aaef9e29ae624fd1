#pragma once

// When the develop window refuses to close or to start a configuration job.
// Two jobs never run at once and no job runs beside a command list: one
// would read the setting model and the image folder while the other writes
// them.

#include <QString>

namespace DevelopViews {

struct JobActivity {
    bool packageRunning = false;
    bool importRunning = false;
    bool exportRunning = false;
    // A command list runs on the device (an idle open link does not count).
    bool commandListRunning = false;
};

enum class EGateRefusal {
    None,
    PackageRunning,  // "Build production package is running! Please wait!"
    JobsRunning,     // "Some program jobs are running, please wait a moment!"
};

namespace RunGate {

// Closing the window: refused while a package is built or a command list
// runs. A running import or export does not refuse it; the window ends it.
EGateRefusal forClose(const JobActivity &activity);
// Starting an import, an export or a package: refused while any job or a
// command list runs.
EGateRefusal forJobStart(const JobActivity &activity);
// The warning shown for a refusal; empty for None.
QString refusalText(EGateRefusal refusal);

}  // namespace RunGate
}  // namespace DevelopViews
