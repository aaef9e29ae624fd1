#include "waitinterrupt.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace RomCmd {
namespace WaitInterrupt {

namespace {

// A pipe rather than a flag alone: a signal that lands just before a wait
// begins still ends it, because the byte written stays readable.
std::atomic<int> g_readEnd{-1};
std::atomic<int> g_writeEnd{-1};
std::atomic<bool> g_raised{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");
// End of the grace in steady-clock ticks; 0 until a wait saw the raise.
// Counted once for the process: a grace per wait would let a board whose
// bytes keep coming within it hold the stop for as long as it talks.
std::atomic<std::chrono::steady_clock::rep> g_graceEnd{0};

std::chrono::steady_clock::time_point graceEnd()
{
    using Clock = std::chrono::steady_clock;
    Clock::rep end = g_graceEnd.load();
    if (end == 0) {
        const Clock::rep started = (Clock::now() + std::chrono::milliseconds(kGraceMs)).time_since_epoch().count();
        // Of waits on several threads, the first one's start counts.
        end = g_graceEnd.compare_exchange_strong(end, started) ? started : end;
    }
    return Clock::time_point(Clock::duration(end));
}

long long millisecondsUntil(std::chrono::steady_clock::time_point end)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    return std::max<long long>(0, left);
}

} // namespace

bool enable()
{
    if (g_readEnd.load() >= 0)
        return true;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    g_writeEnd.store(ends[1]);
    g_readEnd.store(ends[0]);
    if (g_raised.load())
        raise();
    return true;
}

void raise()
{
    const int savedErrno = errno;
    g_raised.store(true);
    const int fd = g_writeEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        // A full pipe is readable already.
        (void)!::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

bool isRaised()
{
    return g_raised.load();
}

int descriptor()
{
    return g_readEnd.load();
}

long long graceLeftMs()
{
    return millisecondsUntil(graceEnd());
}

void sleepMs(unsigned int milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    // Without a descriptor poll only sleeps (a negative one is ignored).
    pollfd watched{descriptor(), POLLIN, 0};
    while (!isRaised()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return;
        // Only another signal's interruption sleeps on.
        if (::poll(&watched, 1, int(std::min<decltype(left)>(left, INT_MAX))) >= 0 || errno != EINTR)
            return;
    }
}

void lower()
{
    g_raised.store(false);
    g_graceEnd.store(0);
    const int fd = g_readEnd.load();
    if (fd < 0)
        return;
    char sink[64];
    while (::read(fd, sink, sizeof sink) > 0) {
    }
}

Deadline::Deadline(unsigned int timeoutMs)
    : m_end(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs))
{
}

long long Deadline::leftMs()
{
    if (isRaised())
        m_end = std::min(m_end, graceEnd());
    return millisecondsUntil(m_end);
}

} // namespace WaitInterrupt
} // namespace RomCmd
