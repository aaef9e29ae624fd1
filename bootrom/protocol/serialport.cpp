#include "serialport.h"

#include "waitinterrupt.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Read time-out per open descriptor. A lookup per read call costs nothing
// next to the wait itself.
std::mutex g_timeoutMutex;
std::unordered_map<int, unsigned int> g_readTimeouts;

unsigned int readTimeoutOf(int fd)
{
    std::lock_guard<std::mutex> lock(g_timeoutMutex);
    const auto it = g_readTimeouts.find(fd);
    return it == g_readTimeouts.end() ? 0 : it->second;
}

void forgetReadTimeout(int fd)
{
    std::lock_guard<std::mutex> lock(g_timeoutMutex);
    g_readTimeouts.erase(fd);
}

struct SpeedEntry {
    int baudRate;
    speed_t speed;
};

constexpr SpeedEntry kSpeeds[] = {
    {1200, B1200},       {2400, B2400},       {4800, B4800},       {9600, B9600},
    {19200, B19200},     {38400, B38400},     {57600, B57600},     {115200, B115200},
    {230400, B230400},   {460800, B460800},   {500000, B500000},   {576000, B576000},
    {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000},
    {4000000, B4000000},
};

speed_t speedOf(int baudRate)
{
    for (const SpeedEntry &entry : kSpeeds) {
        if (entry.baudRate == baudRate)
            return entry.speed;
    }
    std::printf("Warning: unsupported standard baud rate(%d), set to default(57600)\n", baudRate);
    std::fflush(stdout);
    return B57600;
}

// Waits until the descriptors are readable; the number ready, 0 on
// time-out, -1 on an error.
int pollReadable(pollfd *watched, nfds_t count, int waitMs)
{
    // poll rather than select: select cannot watch descriptors numbered
    // FD_SETSIZE or above, which a busy process reaches.
    for (;;) {
        const int ready = ::poll(watched, count, waitMs);
        if (ready >= 0 || errno != EINTR)
            return ready;
    }
}

// Waits until fd is readable; false on time-out or error. A hung-up peer
// also ends the wait; the read that follows sees it.
bool waitReadable(int fd, unsigned int timeoutMs)
{
    const int waitMs = timeoutMs > 0x7FFFFFFFu ? 0x7FFFFFFF : int(timeoutMs);
    // The interrupt's descriptor is -1 (ignored by poll) unless enabled.
    pollfd watched[2] = {{fd, POLLIN, 0}, {RomCmd::WaitInterrupt::descriptor(), POLLIN, 0}};
    if (!RomCmd::WaitInterrupt::isRaised()) {
        if (pollReadable(watched, 2, waitMs) <= 0)
            return false;
        if (watched[1].revents == 0)
            return true;
    }
    // A stop: what is still on its way is taken within what is left of the
    // grace, and nothing once it has passed, however much is at hand.
    const int graceMs = int(std::min<long long>(waitMs, RomCmd::WaitInterrupt::graceLeftMs()));
    return graceMs > 0 && pollReadable(watched, 1, graceMs) > 0;
}

// Every unit waits for its acknowledge, and common USB-serial adapters hold
// received bytes up to 16 ms before passing them on; the driver's
// low-latency mode hands them on at once. Drivers without the mode (pseudo
// terminals among them) refuse the request, which changes nothing.
void requestLowLatency(int fd)
{
    serial_struct serial;
    std::memset(&serial, 0, sizeof serial);
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return;
    if (serial.flags & ASYNC_LOW_LATENCY)
        return;
    serial.flags |= ASYNC_LOW_LATENCY;
    (void)::ioctl(fd, TIOCSSERIAL, &serial);
}

} // namespace

int serial_open(const char *path)
{
    // Only a terminal is a port: a regular file named by mistake would
    // otherwise be overwritten with protocol frames. The type is checked
    // before opening (no side effect on a file or a FIFO) and again on the
    // open descriptor (the path may have changed in between).
    struct stat info;
    if (::stat(path, &info) == 0 && !S_ISCHR(info.st_mode)) {
        std::fprintf(stderr, "Could not open serial port: %s is not a terminal device.\n", path);
        return -1;
    }
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        std::fputs("Could not open serial port.\n", stderr);
        return -1;
    }
    if (!::isatty(fd)) {
        ::close(fd);
        std::fprintf(stderr, "Could not open serial port: %s is not a terminal device.\n", path);
        return -1;
    }
    // Reads wait in poll; the descriptor itself blocks as a port normally does.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    requestLowLatency(fd);
    // A descriptor number may be reused: a new port starts without the
    // previous owner's time-out.
    forgetReadTimeout(fd);
    return fd;
}

int serial_setup(int fd, int baudRate)
{
    termios options;
    std::memset(&options, 0, sizeof options);
    cfmakeraw(&options);
    options.c_oflag = 0;
    options.c_lflag = 0;
    options.c_cflag &= ~(CSIZE | CSTOPB | PARENB | CRTSCTS);
    options.c_cflag |= CS8 | CREAD | HUPCL | CLOCAL;
    const speed_t speed = speedOf(baudRate);
    cfsetispeed(&options, speed);
    cfsetospeed(&options, speed);
    // Reads return what is there at once; serial_read does the waiting.
    options.c_cc[VMIN] = 0;
    options.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSAFLUSH, &options) == 0 ? 0 : -1;
}

int serial_set_read_timeout(int fd, unsigned int milliseconds)
{
    std::lock_guard<std::mutex> lock(g_timeoutMutex);
    g_readTimeouts[fd] = milliseconds;
    return 0;
}

int serial_write(int fd, const void *bytes, size_t count)
{
    const ssize_t written = ::write(fd, bytes, count);
    return written < 0 ? -1 : int(written);
}

int serial_read(int fd, void *buffer, size_t count)
{
    const unsigned int timeoutMs = readTimeoutOf(fd);
    auto *out = static_cast<unsigned char *>(buffer);
    size_t received = 0;
    while (received < count) {
        if (!waitReadable(fd, timeoutMs))
            break;
        const ssize_t got = ::read(fd, out + received, count - received);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            break;
        received += size_t(got);
    }
    return int(received);
}

int serial_read_available(int fd, void *buffer, size_t count)
{
    return serial_read_available_within(fd, buffer, count, readTimeoutOf(fd));
}

int serial_read_available_within(int fd, void *buffer, size_t count, unsigned int timeoutMs)
{
    for (;;) {
        if (count == 0 || !waitReadable(fd, timeoutMs))
            return 0;
        const ssize_t got = ::read(fd, buffer, count);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        return got > 0 ? int(got) : 0;
    }
}

int serial_discard_input(int fd)
{
    return ::tcflush(fd, TCIFLUSH) == 0 ? 0 : -1;
}

int serial_close(int fd)
{
    forgetReadTimeout(fd);
    return ::close(fd);
}
