#ifndef KVN_DETECTDEVICESUNIX_H
#define KVN_DETECTDEVICESUNIX_H

// Hot-plug detection of hidraw and tty device nodes through the Linux device
// manager, and enumeration of the hidraw devices already present. Lives in
// the GUI thread: the monitor's socket is watched by a QSocketNotifier.

#include <QObject>
#include <QString>

#include "romtypes.h"

class QSocketNotifier;
struct udev;
struct udev_monitor;

class DetectDevicesUnix : public QObject
{
    Q_OBJECT
public:
    // Creates the udev context and arms the monitor. Without a context or a
    // monitor (a sandbox may have neither) the reason goes to the log and the
    // detector simply announces no hot-plug events.
    explicit DetectDevicesUnix(QObject *parent = nullptr);
    ~DetectDevicesUnix() override;

    // Creates the netlink monitor with the hidraw and tty filters and watches
    // its socket.
    void initUdev();
    // Announces every hidraw device present through signalUpdateUsbDevice
    // (isArrival true), in the order the device manager lists them.
    void enumerateUsbDevices();
    // Fills status, vendorId and productId of info from a HID uevent text.
    static void setUsbInfo(const QString &uevent, UsbInfo &info);

    // True when hot-plug events are being watched.
    bool isMonitoring() const { return notifier != nullptr; }

signals:
    void signalUpdateUsbDevice(UsbInfo info, bool isArrival);
    void signalUpdatePortDevice(QString port, bool isArrival);

private slots:
    void slotUDevNotification();

private:
    QSocketNotifier *notifier = nullptr;
    struct udev *udevContext = nullptr;
    struct udev_monitor *udevMonitor = nullptr;
    int monitorSocket = -1;
};

#endif // KVN_DETECTDEVICESUNIX_H
