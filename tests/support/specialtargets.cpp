/*
 * Makes special file system objects for tests to use as targets, and tells what kind of object
 * lies at a path. makeTarget() picks the maker for each kind; a FIFO with a reader gets a
 * FifoReader, whose thread drains it until the writers are gone. That thread and its owner share
 * the received bytes and the stop and done flags under one mutex, and a condition variable
 * announces the end.
 */
#include "specialtargets.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace kvntest {

QString fileKind(const QString &path)
{
    struct stat st;
    // lstat does not follow links, so a link is reported as a link even when its target is gone.
    // Any failure reads as "missing", an unreachable folder included.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    switch (st.st_mode & S_IFMT) {
    case S_IFREG:
        return QStringLiteral("file");
    case S_IFDIR:
        return QStringLiteral("folder");
    case S_IFIFO:
        return QStringLiteral("FIFO");
    case S_IFSOCK:
        return QStringLiteral("socket");
    case S_IFCHR:
        return QStringLiteral("character device");
    case S_IFBLK:
        return QStringLiteral("block device");
    case S_IFLNK:
        return QStringLiteral("link");
    default:
        return QStringLiteral("other");
    }
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool makeSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The name must leave room for the terminating zero that the zeroed address supplies: with
    // Linux's 108 bytes, 107 is the longest that fits.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // bind() creates the socket's node at the path, and closing the descriptor does not remove it.
    // What stays is a socket nobody listens on.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

bool makeNullDevice(const QString &path)
{
    // Character device 1, 3 is Linux's null device. Making a node normally needs privileges, so
    // false is the usual result for an ordinary user.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

const char *targetName(ETarget target)
{
    switch (target) {
    case ETarget::ReadFifo:
        return "FIFO with a reader";
    case ETarget::UnreadFifo:
        return "FIFO nobody reads";
    case ETarget::Socket:
        return "socket";
    case ETarget::Folder:
        return "folder";
    case ETarget::NullDevice:
        return "null device node";
    case ETarget::LinkToFile:
        return "link to a file";
    }
    return "";
}

QString targetKind(ETarget target)
{
    switch (target) {
    case ETarget::ReadFifo:
    case ETarget::UnreadFifo:
        return QStringLiteral("FIFO");
    case ETarget::Socket:
        return QStringLiteral("socket");
    case ETarget::Folder:
        return QStringLiteral("folder");
    case ETarget::NullDevice:
        return QStringLiteral("character device");
    case ETarget::LinkToFile:
        return QStringLiteral("link");
    }
    return QString();
}

bool takesBytes(ETarget target)
{
    return target == ETarget::ReadFifo || target == ETarget::NullDevice || target == ETarget::LinkToFile;
}

bool makeTarget(ETarget target, const QString &path, const QString &linked, std::unique_ptr<FifoReader> *reader)
{
    bool made = false;
    switch (target) {
    case ETarget::ReadFifo:
        *reader = std::make_unique<FifoReader>(path);
        made = (*reader)->isValid();
        break;
    case ETarget::UnreadFifo:
        made = makeFifo(path);
        break;
    case ETarget::Socket:
        made = makeSocket(path);
        break;
    case ETarget::Folder:
        made = QDir().mkpath(path);
        break;
    case ETarget::NullDevice:
        // Returns past the expectation below, so a refused node does not fail the test by itself;
        // the caller has the result to go by.
        return makeNullDevice(path);
    case ETarget::LinkToFile:
        // The file comes first, then the link at path that points to it.
        made = !writeFile(linked, "older").isEmpty() && QFile::link(linked, path);
        break;
    }
    EXPECT_TRUE(made) << targetName(target) << " at " << path.toStdString();
    return made;
}

FifoReader::FifoReader(const QString &path)
{
    if (!makeFifo(path))
        return;
    // Opened without waiting, so the FIFO has its reader before any writer
    // comes; poll() reports the hang-up only after a writer has been there.
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Without a descriptor no thread starts, which is why the destructor asks joinable() before it
    // joins.
    if (fd >= 0)
        reader = std::thread([this]() { readUntilClosed(); });
}

FifoReader::~FifoReader()
{
    {
        // The thread looks at stop between polls, so the join waits about 50 ms when the FIFO is
        // quiet. The descriptor is closed only after the join, while nothing can still be reading
        // from it.
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    if (reader.joinable())
        reader.join();
    if (fd >= 0)
        ::close(fd);
}

void FifoReader::readUntilClosed()
{
    char buffer[65536];
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stop)
                return;
        }
        pollfd watch{fd, POLLIN, 0};
        // The mutex is not held here or during the read, so takeAll() and the destructor can get
        // it meanwhile. A timeout only leads back to the stop check.
        if (::poll(&watch, 1, 50) <= 0)
            continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        std::lock_guard<std::mutex> lock(mutex);
        if (n > 0) {
            received.append(buffer, int(n));
        } else if (n == 0 && (watch.revents & POLLHUP)) {
            done = true;
            changed.notify_all();
            return;
        }
    }
}

QByteArray FifoReader::takeAll(int timeoutMs, bool *closed)
{
    std::unique_lock<std::mutex> lock(mutex);
    // Checking done also covers a writer that finished before this call. On a timeout the bytes so
    // far are returned with closed false; received is not emptied, so another call gives them
    // again.
    const bool ended = changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this]() { return done; });
    if (closed)
        *closed = ended;
    return received;
}

}  // namespace kvntest
