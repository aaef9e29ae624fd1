// hidapi, as far as the boot-ROM layer uses it, served by simulated devices.
// Link this library instead of the real hidapi.

#include "simhidbus.h"
#include "simlink.h"

#include <hidapi/hidapi.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <list>

namespace {

// One simulated device on the bus. The device belongs to the caller of attach and must outlive the
// attachment; the link is owned here, so the struct can be moved but not copied.
struct Attached {
    std::string path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    SimDevice* device = nullptr;
    std::unique_ptr<SimHidLink> link;
    std::deque<SimBytes> ready;  // reports the host may read now
    // The device's restart generation as last seen by follow(); handles compare their own copy
    // with it.
    int generation = 0;
};

// State shared by SimHidBus and the hidapi functions, guarded by mutex. changed is signalled on
// attach, detach and write to wake a waiting reader. A list keeps the address of an Attached
// stable while others come and go, so a pointer from find holds as long as the mutex is held.
struct Bus {
    std::mutex mutex;
    std::condition_variable changed;
    std::list<Attached> devices;
    int openHandles = 0;
    int inits = 0;
    int idleMs = 200;
    // Reports shorter than this are padded with zeros when read; 0 leaves them at their own
    // length.
    size_t reportSize = 0;

    Attached* find(const std::string& path)
    {
        for (auto& a : devices)
            if (a.path == path)
                return &a;
        return nullptr;
    }
};

Bus& bus()
{
    static Bus b;
    return b;
}

// Holds the reason of a failed open, when there is no handle to carry it. It is per thread, so
// hid_error(nullptr) has to be called on the thread that tried to open.
thread_local std::wstring g_lastError;

void setError(const wchar_t* text) { g_lastError = text; }

// Brings the attachment up to the device's current life: a restart drops
// what was in flight.
void follow(Attached& a)
{
    // Needs the bus mutex. Nothing tells the bus of a restart; it is noticed here, on the next
    // open, read or write.
    const int g = a.device->restartGeneration();
    if (g != a.generation) {
        a.generation = g;
        a.link->resetLink();
        a.ready.clear();
    }
}

} // namespace

// Completes the struct that hidapi.h declares, so it must stay outside the unnamed namespace. It
// keeps the path and not a pointer, so a handle may outlive its attachment.
struct hid_device_ {
    std::string path;
    int generation = 0;
    bool nonblocking = false;
    std::wstring error;
};

// ---- bus control -----------------------------------------------------------

SimHidBus& SimHidBus::instance()
{
    static SimHidBus b;
    return b;
}

void SimHidBus::attach(const std::string& path, uint16_t vendorId, uint16_t productId, SimDevice& device)
{
    Bus& b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    // A path names one attachment at most; a new device under the same path takes the old one's
    // place.
    b.devices.remove_if([&](const Attached& a) { return a.path == path; });
    device.setTransport(ESimTransport::Hid);
    Attached a;
    a.path = path;
    a.vendorId = vendorId;
    a.productId = productId;
    a.device = &device;
    a.link = std::make_unique<SimHidLink>(device);
    a.link->setIdleCompletionMs(b.idleMs);
    // Starting from the device's current generation keeps restarts before the attach from counting
    // as a new one.
    a.generation = device.restartGeneration();
    b.devices.push_back(std::move(a));
    b.changed.notify_all();
}

void SimHidBus::detach(const std::string& path)
{
    Bus& b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    // Handles to this path stay allocated and must still be closed. A reader blocked on one wakes
    // through the signal below, no longer finds the path and returns -1.
    b.devices.remove_if([&](const Attached& a) { return a.path == path; });
    b.changed.notify_all();
}

void SimHidBus::detachAll()
{
    Bus& b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.devices.clear();
    b.changed.notify_all();
}

void SimHidBus::setIdleCompletionMs(int ms)
{
    Bus& b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.idleMs = ms;
    // Links copy the value, so those already attached are updated here; later ones take idleMs in
    // attach.
    for (auto& a : b.devices)
        a.link->setIdleCompletionMs(ms);
}

void SimHidBus::setInputReportSize(size_t bytes)
{
    std::lock_guard<std::mutex> lock(bus().mutex);
    bus().reportSize = bytes;
}

int SimHidBus::openHandles() const
{
    std::lock_guard<std::mutex> lock(bus().mutex);
    return bus().openHandles;
}

int SimHidBus::initCount() const
{
    std::lock_guard<std::mutex> lock(bus().mutex);
    return bus().inits;
}

// Call it with the handles closed: one closed afterwards would take the count to -1.
void SimHidBus::resetCounters()
{
    std::lock_guard<std::mutex> lock(bus().mutex);
    bus().inits = 0;
    bus().openHandles = 0;
}

// ---- hidapi ----------------------------------------------------------------

int HID_API_EXPORT HID_API_CALL hid_init(void)
{
    std::lock_guard<std::mutex> lock(bus().mutex);
    ++bus().inits;
    return 0;
}

int HID_API_EXPORT HID_API_CALL hid_exit(void)
{
    std::lock_guard<std::mutex> lock(bus().mutex);
    // initCount is therefore a balance: two inits and one exit leave 1.
    --bus().inits;
    return 0;
}

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
    Bus& b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    hid_device_info* head = nullptr;
    hid_device_info** tail = &head;
    const auto now = SimClock::now();
    for (auto& a : b.devices) {
        // An id of 0 matches any device, as in hidapi: ids 0 and 5 list each vendor's product 5.
        if ((vendor_id && a.vendorId != vendor_id) || (product_id && a.productId != product_id))
            continue;
        if (a.device->isAway(now))
            continue;  // off the bus while it restarts
        // The zeroed block leaves next null, which ends the list after the last node. The strings
        // are heap copies because hid_free_enumeration releases each one with free.
        auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
        info->path = strdup(a.path.c_str());
        info->vendor_id = a.vendorId;
        info->product_id = a.productId;
        info->serial_number = wcsdup(L"");
        info->manufacturer_string = wcsdup(L"Simulated");
        info->product_string = wcsdup(L"Simulated boot ROM");
        info->interface_number = 0;
        info->bus_type = HID_API_BUS_USB;
        *tail = info;
        tail = &info->next;
    }
    return head;
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs)
{
    while (devs) {
        // Read before the node that holds it is freed.
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

// Call with the bus mutex held. A null attachment is the caller's way to say that nothing matched.
static hid_device* openAttached(Attached* a)
{
    if (!a) {
        setError(L"no such device");
        return nullptr;
    }
    if (a->device->isAway(SimClock::now())) {
        setError(L"device is restarting");
        return nullptr;
    }
    // Must come before the generation is copied, or a handle opened after a restart would be stale
    // from the start.
    follow(*a);
    auto* dev = new hid_device_;
    dev->path = a->path;
    dev->generation = a->generation;
    ++bus().openHandles;
    return dev;
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path)
{
    std::lock_guard<std::mutex> lock(bus().mutex);
    return openAttached(path ? bus().find(path) : nullptr);
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open(unsigned short vendor_id, unsigned short product_id,
                                                const wchar_t* serial_number)
{
    (void)serial_number;
    std::lock_guard<std::mutex> lock(bus().mutex);
    Attached* match = nullptr;
    const auto now = SimClock::now();
    // Takes the first match in attach order. Unlike in hid_enumerate, an id of 0 is no wildcard,
    // and a restarting device is passed over, so the reason given is "no such device".
    for (auto& a : bus().devices)
        if (a.vendorId == vendor_id && a.productId == product_id && !a.device->isAway(now)) {
            match = &a;
            break;
        }
    return openAttached(match);
}

// The attachment behind a handle, or null when the device left since the
// handle was opened.
static Attached* live(hid_device* dev)
{
    if (!dev)
        return nullptr;
    Attached* a = bus().find(dev->path);
    if (!a) {
        dev->error = L"device was removed";
        return nullptr;
    }
    follow(*a);
    // A handle opened at generation 0 stays dead once the device has restarted to generation 1,
    // even when it is back on the bus; the host has to open it again.
    if (a->generation != dev->generation || a->device->isAway(SimClock::now())) {
        dev->error = L"device was disconnected";
        return nullptr;
    }
    return a;
}

int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char* data, size_t length)
{
    Bus& b = bus();
    std::lock_guard<std::mutex> lock(b.mutex);
    Attached* a = live(dev);
    if (!a || !data)
        return -1;
    a->link->hostReport(data, length, SimClock::now());
    // A read on another thread releases the mutex while it waits; the signal lets it look at once
    // for an answer to this report.
    b.changed.notify_all();
    return int(length);
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data, size_t length, int milliseconds)
{
    Bus& b = bus();
    std::unique_lock<std::mutex> lock(b.mutex);
    const auto start = SimClock::now();
    const bool forever = milliseconds < 0;
    const auto deadline = start + std::chrono::milliseconds(forever ? 0 : milliseconds);
    for (;;) {
        // Looked up anew on each pass, because the wait below releases the mutex and detach may
        // remove the attachment meanwhile.
        Attached* a = live(dev);
        if (!a)
            return -1;
        auto now = SimClock::now();
        for (auto& chunk : a->link->takeDue(now))
            a->ready.push_back(std::move(chunk.bytes));
        if (!a->ready.empty()) {
            SimBytes report = std::move(a->ready.front());
            a->ready.pop_front();
            if (report.size() < b.reportSize)
                report.resize(b.reportSize, 0);
            // What does not fit is dropped with the report. With a report size of 64, a 10-byte
            // report and a length of 32, the report grows to 64 bytes and the first 32 are
            // returned.
            const size_t n = std::min(length, report.size());
            if (n)
                std::memcpy(data, report.data(), n);
            return int(n);
        }
        // The host waits for the device: an image whose size is a multiple
        // of the packet size is complete now.
        a->link->hostWaiting(now);
        // Output that is due already is fetched by another pass before the timeout is tested, so
        // even a read with timeout 0 can return it.
        if (a->link->hasPendingOutput() && a->link->nextDeadline() <= std::optional(now))
            continue;
        if (!forever && now >= deadline)
            return 0;
        // The cap makes the loop look at the device again within 50 ms, since a restart sends no
        // signal. A 120 ms timeout wakes at about 50, 100 and 120 ms, or earlier for a link
        // deadline.
        auto wake = now + std::chrono::milliseconds(50);
        if (!forever)
            wake = std::min(wake, deadline);
        if (auto t = a->link->nextDeadline())
            wake = std::min(wake, *t);
        b.changed.wait_until(lock, wake);
    }
}

int HID_API_EXPORT HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length)
{
    // The nonblocking flag matters only here; hid_read_timeout goes by its argument. A null handle
    // passes -1 but fails in live() before any wait.
    return hid_read_timeout(dev, data, length, dev && dev->nonblocking ? 0 : -1);
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device* dev, int nonblock)
{
    if (!dev)
        return -1;
    dev->nonblocking = nonblock != 0;
    return 0;
}

void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev)
{
    if (!dev)
        return;
    // Closing works for a removed device too, since the handle needs no attachment.
    std::lock_guard<std::mutex> lock(bus().mutex);
    --bus().openHandles;
    delete dev;
}

HID_API_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device* dev)
{
    // The pointer is into the handle's own string, so it is valid until that text changes or the
    // handle is closed. A later success does not clear the text.
    if (dev)
        return dev->error.empty() ? L"Success" : dev->error.c_str();
    return g_lastError.empty() ? L"Success" : g_lastError.c_str();
}
