#pragma once
// The simulated USB bus behind the hidapi test double (library
// kvn_hid_double). Code linked against the double instead of hidapi sees the
// devices that tests attach here:
//
//   SimDevice dev;
//   SimHidBus::instance().attach("/dev/hidraw-sim0", 0x5A17, 0x0001, dev);
//   ... host code opens "/dev/hidraw-sim0" through hid_open_path ...
//   SimHidBus::instance().detach("/dev/hidraw-sim0");
//
// A device that restarts (load-image with LeaveAndReturn, reset) leaves the
// bus for its restart time: open handles fail from then on and the path can
// be opened again once the device is back.

#include "simdevice.h"

#include <string>

class SimHidBus {
public:
    static SimHidBus& instance();

    // The device must outlive its attachment.
    void attach(const std::string& path, uint16_t vendorId, uint16_t productId, SimDevice& device);
    void detach(const std::string& path);
    void detachAll();
    // How long the host must be quiet before a pending load-image counts as
    // complete when it does not read (a read with nothing queued finishes it
    // at once).
    void setIdleCompletionMs(int ms);
    // Input reports of a real device have a fixed size; with a size set,
    // the device's reports are padded with zeros to it (0 = not padded).
    void setInputReportSize(size_t bytes);
    // Counters of the double, for tests that check the host's use of it.
    int openHandles() const;
    int initCount() const;   // hid_init calls minus hid_exit calls
    void resetCounters();

private:
    SimHidBus() = default;
};
