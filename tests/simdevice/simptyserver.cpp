#include "simptyserver.h"

#include "simlink.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <optional>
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

// One direction of the line. Bytes queue behind each other at ten bit times
// each (start, eight data bits, stop); a batch handed over while the line is
// idle starts when it was handed over. Each byte counts as delivered when
// its last bit has passed, so a wake-up that comes late never pushes later
// bytes back: their times follow from the previous byte's, not from when
// the server got round to moving them.
class LineSchedule {
public:
    // Hands bytes to the line at `at`; baud 0 moves them without delay.
    void add(const uint8_t* data, size_t length, SimClock::time_point at, uint32_t baud)
    {
        if (length == 0)
            return;
        Batch b;
        b.baud = baud;
        b.start = baud ? std::max(m_free, at) : at;
        b.bytes.assign(data, data + length);
        if (baud)
            m_free = b.start + lineTime(length, baud);
        m_batches.push_back(std::move(b));
    }
    bool empty() const { return m_batches.empty(); }
    void clear() { m_batches.clear(); }

    // Bytes whose line time has passed by `now`, in order, and the time the
    // last of them was delivered. They stay queued until consume().
    SimClock::time_point ready(SimClock::time_point now, SimBytes& out) const
    {
        out.clear();
        SimClock::time_point last{};
        for (const Batch& b : m_batches) {
            const size_t done = delivered(b, now);
            if (done > b.taken) {
                out.insert(out.end(), b.bytes.begin() + long(b.taken), b.bytes.begin() + long(done));
                last = b.baud ? b.start + lineTime(done, b.baud) : b.start;
            }
            if (done < b.bytes.size())
                break;
        }
        return last;
    }
    void consume(size_t count)
    {
        while (count > 0 && !m_batches.empty()) {
            Batch& b = m_batches.front();
            const size_t n = std::min(count, b.bytes.size() - b.taken);
            b.taken += n;
            count -= n;
            if (b.taken == b.bytes.size())
                m_batches.pop_front();
        }
    }
    // When the next piece of at most `piece` bytes has passed (the end of a
    // batch always counts), or nothing when the line is empty.
    std::optional<SimClock::time_point> nextDue(SimClock::duration piece) const
    {
        if (m_batches.empty())
            return std::nullopt;
        const Batch& b = m_batches.front();
        if (!b.baud)
            return b.start;
        const size_t perPiece = std::max<size_t>(1, size_t(double(b.baud) / 10.0 *
                                                          std::chrono::duration<double>(piece).count()));
        return b.start + lineTime(std::min(b.bytes.size(), b.taken + perPiece), b.baud);
    }

    static SimClock::duration lineTime(size_t bytes, uint32_t baud)
    {
        return std::chrono::nanoseconds(int64_t(bytes) * 10'000'000'000LL / int64_t(baud));
    }

private:
    struct Batch {
        SimClock::time_point start;
        uint32_t baud = 0;
        SimBytes bytes;
        size_t taken = 0;
    };
    static size_t delivered(const Batch& b, SimClock::time_point now)
    {
        if (!b.baud)
            return b.bytes.size();
        if (now < b.start)
            return 0;
        const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - b.start).count();
        // Bytes whose last bit has passed: ns * baud / 10^10, without overflow
        // for any wait this server sees.
        const int64_t n = ns / 10'000'000'000LL * int64_t(b.baud) +
                          ns % 10'000'000'000LL * int64_t(b.baud) / 10'000'000'000LL;
        return std::min(b.bytes.size(), size_t(n));
    }

    std::deque<Batch> m_batches;
    SimClock::time_point m_free{};  // when the last byte handed over has passed
};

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
} // namespace

void SimPtyServer::run()
{
    // The wake-ups of this thread are the line's timing; the kernel's default
    // slack of tens of microseconds would add to every acknowledge.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    SimUartLink link(m_device);
    LineSchedule inbound;   // host to device
    LineSchedule outbound;  // device to host
    SimBytes piece;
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
                inbound.add(buf, size_t(n), now, paced ? m_device.lineSpeed() : 0);
            }
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // No slave side open right now; do not spin.
            poll(&fds[1], 1, 5);
        }
    }
}
