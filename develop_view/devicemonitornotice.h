#pragma once

// The one box that tells the engineer the device manager cannot watch for
// devices (no udev in a sandbox or container): USB-HID devices are then not
// announced, serial ports can still be listed with Refresh.

class QWidget;

namespace DevelopViews {
namespace DeviceMonitorNotice {

// Shows the error box once per process, after the window's construction
// has returned to the event loop.
void showOnce(QWidget *window);
// Whether the box was asked for in this process.
bool wasShown();

}  // namespace DeviceMonitorNotice
}  // namespace DevelopViews
