#include "interrupt_cleanup.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace InterruptCleanup {
namespace {

constexpr int kSlots = 32;
enum : int { kFree = 0, kFilling = 1, kActive = 2 };

struct Slot {
    std::atomic<int> state{kFree};
    EKind kind = EKind::File;
    char path[PATH_MAX] = {};
};

Slot g_slots[kSlots];

void onSignal(int signal);

// Removes the entries of a flat folder with raw system calls (opendir and
// readdir may allocate, which a signal handler must not).
void emptyFolder(const char *path)
{
    const int dir = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        return;
    }
    alignas(8) char buffer[4096];
    for (;;) {
        const long n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        bool removed = false;
        for (long at = 0; at < n;) {
            // struct linux_dirent64: inode, offset, record length, type, name.
            unsigned short length;
            std::memcpy(&length, buffer + at + 16, sizeof length);
            const char *name = buffer + at + 19;
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
                removed = ::unlinkat(dir, name, 0) == 0 || removed;
            }
            at += length;
        }
        if (removed) {
            // Entries moved under us; start over from the beginning.
            ::lseek(dir, 0, SEEK_SET);
        }
    }
    ::close(dir);
}

void removeSlot(Slot &slot)
{
    if (slot.state.load() != kActive) {
        return;
    }
    if (slot.kind == EKind::Folder) {
        emptyFolder(slot.path);
        ::rmdir(slot.path);
    } else {
        ::unlink(slot.path);
    }
}

void onSignal(int signal)
{
    const int savedErrno = errno;
    removeAll();
    errno = savedErrno;
    // The handler was installed with SA_RESETHAND: the signal now ends the
    // process with its usual status.
    ::raise(signal);
}

}  // namespace

void installHandlers()
{
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) {
        return;
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESETHAND;
    sigfillset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous;
        // A signal the parent chose to ignore stays ignored.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(signal, &action, nullptr);
    }
}

int remember(const std::string &path, EKind kind)
{
    if (path.empty() || path.size() >= PATH_MAX) {
        return -1;
    }
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (g_slots[i].state.compare_exchange_strong(expected, kFilling)) {
            g_slots[i].kind = kind;
            std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
            g_slots[i].state.store(kActive);
            return i;
        }
    }
    return -1;
}

void forget(int ticket)
{
    if (ticket >= 0 && ticket < kSlots) {
        g_slots[ticket].state.store(kFree);
    }
}

void removeAll()
{
    for (Slot &slot : g_slots) {
        if (slot.kind == EKind::File) {
            removeSlot(slot);
        }
    }
    for (Slot &slot : g_slots) {
        if (slot.kind == EKind::Folder) {
            removeSlot(slot);
        }
    }
}

}  // namespace InterruptCleanup
