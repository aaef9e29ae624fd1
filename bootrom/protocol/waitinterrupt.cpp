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
    const auto now = std::chrono::steady_clock::now();
    // Once brought forward, a later raise check moves the end no more.
    if (isRaised())
        m_end = std::min(m_end, now + std::chrono::milliseconds(kGraceMs));
    return std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(m_end - now).count());
}

} // namespace WaitInterrupt
} // namespace RomCmd
