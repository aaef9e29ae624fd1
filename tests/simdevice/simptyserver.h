#pragma once
// Serves a SimDevice on a pseudo terminal. The host opens slavePath() exactly
// as it opens a serial port; the server runs the device's UART link on its
// own thread.
//
//   SimDevice dev;
//   dev.setRomVersion("V1.0");
//   SimPtyServer pty(dev);
//   pty.start();
//   QString path = pty.slavePath();

#include "simdevice.h"

#include <QString>

#include <atomic>
#include <thread>

class SimPtyServer {
public:
    explicit SimPtyServer(SimDevice& device);
    ~SimPtyServer();  // stops
    SimPtyServer(const SimPtyServer&) = delete;
    SimPtyServer& operator=(const SimPtyServer&) = delete;

    // Opens the pseudo terminal in raw mode and starts the thread. False (and
    // errorString()) when the terminal cannot be opened.
    bool start();
    void stop();
    bool isRunning() const { return m_thread.joinable(); }
    QString slavePath() const { return QString::fromStdString(m_slavePath); }
    std::string slavePathStd() const { return m_slavePath; }
    std::string errorString() const { return m_error; }

    // Pace both directions at the device's line speed (baud / 10 bytes per
    // second, following config-rte), as a real line would. Off by default.
    void setPaced(bool paced) { m_paced = paced; }
    // Bytes the host sends while its side of the line runs at another speed
    // than the device's are garbage to the device and dropped as noise, as
    // on a real line. Off by default.
    void setCheckHostSpeed(bool check) { m_checkHostSpeed = check; }
    // How long the host must be quiet before an image whose size is a
    // multiple of 508 counts as complete.
    void setIdleCompletionMs(int ms) { m_idleMs = ms; }
    // Bytes moved so far (for throughput figures).
    uint64_t bytesReceived() const { return m_received; }
    uint64_t bytesSent() const { return m_sent; }

private:
    void run();

    SimDevice& m_device;
    std::thread m_thread;
    int m_master = -1;
    int m_slaveKeep = -1;  // keeps the slave side alive between host opens
    int m_stopPipe[2] = {-1, -1};
    std::string m_slavePath;
    std::string m_error;
    bool hostSpeedMatches() const;

    std::atomic<bool> m_paced{false};
    std::atomic<bool> m_checkHostSpeed{false};
    std::atomic<int> m_idleMs{200};
    std::atomic<uint64_t> m_received{0};
    std::atomic<uint64_t> m_sent{0};
};
