/*
 * Opens a pseudo-terminal pair in raw mode and moves bytes over its master end while other code
 * opens the slave by its path. The object owns both descriptors, and -1 marks one that is not
 * open. Once the master is closed, sending does nothing and receiving returns an empty array.
 */
#include "ptypeer.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPeer::PtyPeer()
{
    char name[256] = {0};
    termios raw;
    std::memset(&raw, 0, sizeof raw);
    cfmakeraw(&raw);
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // Without close-on-exec a child process could inherit the master and keep the line up after
    // hangUp().
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_slavePath = QString::fromLocal8Bit(name);
}

PtyPeer::~PtyPeer()
{
    hangUp();
    if (m_slave >= 0)
        ::close(m_slave);
}

void PtyPeer::hangUp()
{
    if (m_master >= 0)
        ::close(m_master);
    // The destructor calls hangUp() again; the -1 keeps it from closing the descriptor twice.
    m_master = -1;
}

void PtyPeer::send(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    int left = bytes.size();
    while (left > 0 && m_master >= 0) {
        const ssize_t written = ::write(m_master, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        left -= int(written);
    }
}

QByteArray PtyPeer::receive(int count, std::chrono::milliseconds wait)
{
    QByteArray out;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (m_master >= 0 && (count < 0 || out.size() < count)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd watched{m_master, POLLIN, 0};
        if (::poll(&watched, 1, int(left.count())) <= 0)
            break;
        char buffer[4096];
        // Never reads past the requested count: with 6 of 10 bytes held, it asks for 4 and leaves
        // the rest for the next call.
        const int want = count < 0 ? int(sizeof buffer) : std::min<int>(sizeof buffer, count - out.size());
        const ssize_t got = ::read(m_master, buffer, size_t(want));
        if (got <= 0)
            break;
        out.append(buffer, int(got));
    }
    return out;
}

QByteArray bytesFromHex(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}
