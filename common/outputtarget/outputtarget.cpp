#include "outputtarget.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OutputTarget {

namespace {

bool writtenInPlace(mode_t mode) { return S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode); }

}  // namespace

std::string finalPath(const std::string &path)
{
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
        if (n <= 0)
            return std::string();
        std::string link(buffer, size_t(n));
        if (link[0] != '/') {
            const size_t slash = current.rfind('/');
            if (slash != std::string::npos)
                link = current.substr(0, slash + 1) + link;
        }
        current = link;
    }
    return std::string();
}

EKind kindOf(const std::string &path)
{
    struct stat st;
    // Nothing there (or nothing that can be looked at): the write beside the
    // target decides.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return EKind::Replace;
    return writtenInPlace(st.st_mode) ? EKind::InPlace : EKind::Refuse;
}

int openInPlace(const std::string &path)
{
    // O_NONBLOCK only for the open: a FIFO nobody reads fails with ENXIO
    // instead of waiting for a reader, and a terminal opens without waiting
    // for its line. O_NOCTTY keeps a terminal from becoming ours.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (!writtenInPlace(st.st_mode)) {
        // Replaced by a regular file since it was looked at: such a file
        // is never written in place.
        error = EINVAL;
    } else {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            error = errno;
    }
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const void *data, size_t size)
{
    // SIGPIPE is blocked in this thread while it writes; one the write
    // raises is taken back, so the failure shows as EPIPE only. One that
    // was pending before is not ours and stays.
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    const bool pendingBefore = sigismember(&pending, SIGPIPE) == 1;

    const char *bytes = static_cast<const char *>(data);
    size_t done = 0;
    int error = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        done += size_t(n);
    }
    if (error == EPIPE && !pendingBefore) {
        const timespec none{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (error != 0)
        errno = error;
    return error == 0;
}

}  // namespace OutputTarget
