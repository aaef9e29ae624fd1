/*
 * Queues one error box on the event loop and keeps a process-wide flag that the request was made.
 */
#include "devicemonitornotice.h"

#include "dialogseam.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace DevelopViews {
namespace DeviceMonitorNotice {

namespace {
bool shown = false;
}

void showOnce(QWidget *window)
{
    if (shown)
        return;
    // Set when the box is queued, not when it appears, so a second call made before the event loop
    // runs returns early instead of queueing another.
    shown = true;
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [guard]() {
        if (!guard)
            return;
        DialogSeam::critical(nullptr, QCoreApplication::translate("DevelopViews::DeviceMonitorNotice", "Error"),
                             QCoreApplication::translate("DevelopViews::DeviceMonitorNotice",
                                                         "Unable to create an udev monitor. No devices can be "
                                                         "detected!"));
    });
}

bool wasShown()
{
    return shown;
}

}  // namespace DeviceMonitorNotice
}  // namespace DevelopViews
