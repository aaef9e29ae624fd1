#include "simptyserver.h"

#include "simlineschedule.h"
#include "simlink.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/prctl.h>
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

// Waits at most `until` for the descriptors, to the microsecond.
int waitUntil(pollfd* fds, nfds_t count, SimClock::time_point until)
{
    const int64_t ns = std::max<int64_t>(
        0, std::chrono::duration_cast<std::chrono::nanoseconds>(until - SimClock::now()).count());
    const timespec timeout{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
    return ppoll(fds, count, &timeout, nullptr);
}

// Line pieces are handed on about this often inside a long unit; the end of
// every unit is handed on exactly when its line time has passed.
constexpr auto kPiece = std::chrono::milliseconds(1);

// What a device that never stops talking sends, piece after piece: text a
// firmware prints, which holds no frame start (0x5A, "Z").
SimBytes noisePiece()
{
    static const char kLine[] = "boot: firmware log, all cores up, waiting for work\r\n";
    SimBytes piece;
    while (piece.size() < 256)
        piece.insert(piece.end(), kLine, kLine + sizeof kLine - 1);
    return piece;
}
} // namespace

bool SimPtyServer::hostSpeedMatches() const
{
    // The termios of a pseudo terminal belong to the terminal, not to one
    // descriptor: this one shows the speed the host set on its own.
    static const struct {
        uint32_t baud;
        speed_t speed;
    } kSpeeds[] = {{9600, B9600},     {19200, B19200},     {38400, B38400},     {57600, B57600},
                   {115200, B115200}, {230400, B230400},   {460800, B460800},   {921600, B921600},
                   {1000000, B1000000}, {2000000, B2000000}, {3000000, B3000000}};
    termios tio{};
    if (tcgetattr(m_slaveKeep, &tio) != 0)
        return true;
    const auto matches = [&](uint32_t baud) {
        for (const auto& entry : kSpeeds) {
            if (entry.baud == baud)
                return cfgetospeed(&tio) == entry.speed;
        }
        return true;  // a speed not in the table is not checked
    };
    // While a speed change waits for the host's acknowledge, the host may
    // already have switched by the time its acknowledge is read here: both
    // speeds are taken then.
    const uint32_t pending = m_device.pendingLineSpeed();
    return matches(m_device.lineSpeed()) || (pending != 0 && matches(pending));
}

void SimPtyServer::run()
{
    // The wake-ups of this thread are the line's timing; the kernel's default
    // slack of tens of microseconds would add to every acknowledge.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    SimUartLink link(m_device);
    SimLineSchedule inbound;   // host to device
    SimLineSchedule outbound;  // device to host
    SimBytes piece;
    const SimBytes noise = noisePiece();
    int generation = m_device.restartGeneration();
    uint8_t buf[4096];

    for (;;) {
        SimClock::time_point now = SimClock::now();
        link.setIdleCompletionMs(m_idleMs);
        const bool paced = m_paced;

        if (m_device.restartGeneration() != generation) {
            generation = m_device.restartGeneration();
            link.resetLink();
            inbound.clear();
        }

        // The device hears what the line has delivered, at the time it was
        // delivered.
        const SimClock::time_point arrived = inbound.ready(now, piece);
        if (!piece.empty()) {
            inbound.consume(piece.size());
            if (!m_device.isAway(now))
                link.feed(piece, arrived);
        }
        link.tickUart(now);
        for (auto& chunk : link.takeDue(now))
            outbound.add(chunk.bytes.data(), chunk.bytes.size(), chunk.due, paced ? m_device.lineSpeed() : 0);
        // Noise follows whatever the link still had to send, and only as
        // fast as the host takes it.
        const bool noisy = m_device.sendsEndlessNoise() && !link.hasPendingOutput() && outbound.empty();
        if (noisy)
            outbound.add(noise, now, paced ? m_device.lineSpeed() : 0);

        // The host sees what the line has carried so far.
        bool blocked = false;
        outbound.ready(now, piece);
        if (!piece.empty()) {
            const ssize_t w = ::write(m_master, piece.data(), piece.size());
            if (w > 0) {
                outbound.consume(size_t(w));
                m_sent += uint64_t(w);
                blocked = size_t(w) < piece.size();
            } else if (w < 0 && errno != EAGAIN && errno != EINTR) {
                outbound.clear();  // nobody can take it
            } else {
                blocked = true;
            }
        }

        // How long nothing needs doing.
        SimClock::time_point wake = now + std::chrono::milliseconds(50);
        if (auto t = link.nextDeadline())
            wake = std::min(wake, *t);
        if (noisy)
            wake = std::min(wake, now + kPiece);
        if (auto t = inbound.nextDue(kPiece))
            wake = std::min(wake, *t);
        if (!blocked) {
            if (auto t = outbound.nextDue(kPiece))
                wake = std::min(wake, *t);
        }
        pollfd fds[2] = {{m_master, short(POLLIN | (blocked ? POLLOUT : 0)), 0}, {m_stopPipe[0], POLLIN, 0}};
        const int r = waitUntil(fds, 2, wake);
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
                if (m_checkHostSpeed && !hostSpeedMatches()) {
                    SimWireEvent noise;
                    noise.kind = SimWireEvent::Noise;
                    noise.bytes.assign(buf, buf + n);
                    m_device.logWire(noise);
                    continue;
                }
                inbound.add(buf, size_t(n), now, paced ? m_device.lineSpeed() : 0);
            }
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // No slave side open right now; do not spin.
            poll(&fds[1], 1, 5);
        }
    }
}
