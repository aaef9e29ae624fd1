#include "simptyserver.h"

#include "simlink.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

SimPtyServer::SimPtyServer(SimDevice& device) : m_device(device) {}

SimPtyServer::~SimPtyServer() { stop(); }

bool SimPtyServer::start()
{
    if (isRunning())
        return true;
    m_error.clear();
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    char name[256] = {};
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0 ||
        ptsname_r(m_master, name, sizeof name) != 0) {
        m_error = std::string("cannot open a pseudo terminal: ") + std::strerror(errno);
        stop();
        return false;
    }
    m_slavePath = name;
    // Holding the slave open keeps the master readable between the host's
    // opens; nothing ever reads from this descriptor.
    m_slaveKeep = ::open(name, O_RDWR | O_NOCTTY);
    termios tio{};
    if (m_slaveKeep < 0 || tcgetattr(m_slaveKeep, &tio) != 0) {
        m_error = std::string("cannot set up the pseudo terminal: ") + std::strerror(errno);
        stop();
        return false;
    }
    cfmakeraw(&tio);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    tcsetattr(m_slaveKeep, TCSANOW, &tio);
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    if (pipe(m_stopPipe) != 0) {
        m_error = std::string("cannot create a pipe: ") + std::strerror(errno);
        stop();
        return false;
    }
    m_device.setTransport(ESimTransport::Uart);
    m_thread = std::thread([this] { run(); });
    return true;
}

void SimPtyServer::stop()
{
    if (m_thread.joinable()) {
        const char c = 'x';
        (void)!::write(m_stopPipe[1], &c, 1);
        m_thread.join();
    }
    for (int* fd : {&m_master, &m_slaveKeep, &m_stopPipe[0], &m_stopPipe[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

namespace {
using Ms = std::chrono::duration<double, std::milli>;

SimClock::duration lineTime(size_t bytes, uint32_t baud)
{
    // Ten bit times per byte: start, eight data bits, stop.
    const double seconds = double(bytes) * 10.0 / double(baud ? baud : 115200);
    return std::chrono::duration_cast<SimClock::duration>(std::chrono::duration<double>(seconds));
}
} // namespace

void SimPtyServer::run()
{
    SimUartLink link(m_device);
    std::deque<std::pair<SimClock::time_point, SimBytes>> inbound;  // paced arrivals
    SimBytes outbuf;
    SimClock::time_point inFree{}, outFree{};
    int generation = m_device.restartGeneration();
    uint8_t buf[4096];

    for (;;) {
        SimClock::time_point now = SimClock::now();
        link.setIdleCompletionMs(m_idleMs);
        const bool paced = m_paced;
        const uint32_t baud = m_device.lineSpeed();

        if (m_device.restartGeneration() != generation) {
            generation = m_device.restartGeneration();
            link.resetLink();
            inbound.clear();
        }
        const bool away = m_device.isAway(now);

        while (!inbound.empty() && inbound.front().first <= now) {
            if (!away)
                link.feed(inbound.front().second, now);
            inbound.pop_front();
        }
        link.tickUart(now);
        for (auto& chunk : link.takeDue(now))
            outbuf.insert(outbuf.end(), chunk.bytes.begin(), chunk.bytes.end());

        // Write what the line allows now.
        bool wantWrite = false;
        if (!outbuf.empty() && (!paced || now >= outFree)) {
            size_t n = outbuf.size();
            if (paced)
                n = std::min<size_t>(n, std::max<size_t>(1, baud / 10 / 500));  // ~2 ms of line
            const ssize_t w = ::write(m_master, outbuf.data(), n);
            if (w > 0) {
                outbuf.erase(outbuf.begin(), outbuf.begin() + w);
                m_sent += uint64_t(w);
                if (paced)
                    outFree = std::max(outFree, now) + lineTime(size_t(w), baud);
            } else if (w < 0 && errno != EAGAIN && errno != EINTR) {
                outbuf.clear();  // nobody can take it
            }
            wantWrite = !outbuf.empty() && (!paced || now >= outFree);
        }

        // How long nothing needs doing.
        SimClock::time_point wake = now + std::chrono::milliseconds(50);
        if (auto t = link.nextDeadline())
            wake = std::min(wake, *t);
        if (!inbound.empty())
            wake = std::min(wake, inbound.front().first);
        if (!outbuf.empty() && paced)
            wake = std::min(wake, outFree);
        int timeout = int(std::ceil(Ms(wake - now).count()));
        if (timeout < 0)
            timeout = 0;
        pollfd fds[2] = {{m_master, short(POLLIN | (wantWrite ? POLLOUT : 0)), 0}, {m_stopPipe[0], POLLIN, 0}};
        const int r = poll(fds, 2, timeout);
        if (r < 0 && errno != EINTR)
            break;
        if (fds[1].revents)
            break;
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n > 0) {
                m_received += uint64_t(n);
                now = SimClock::now();
                if (m_device.isAway(now))
                    continue;  // a restarting device hears nothing
                if (paced) {
                    inFree = std::max(inFree, now) + lineTime(size_t(n), m_device.lineSpeed());
                    inbound.emplace_back(inFree, SimBytes(buf, buf + n));
                } else {
                    link.feed(buf, size_t(n), now);
                }
            }
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // No slave side open right now; do not spin.
            poll(&fds[1], 1, 5);
        }
    }
}
