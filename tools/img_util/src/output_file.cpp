/*
 * Collects output in a buffer and writes it to a file that takes the target's name only at commit.
 * open() chooses between writing in place and building a new file in the target's folder; write,
 * writeFill and reserve fill the buffer, and commit or abort ends the work. An empty m_temporary
 * means there is nothing to rename or unlink, which is how in-place and scratch output pass
 * through the same code. Write errors stick in m_failed, so a caller may check only the result of
 * commit().
 */
#include "output_file.h"

#include "interrupt_cleanup.h"
#include "outputtarget.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

OutputFile::OutputFile() = default;

OutputFile::~OutputFile() { abort(); }

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool inGroup(gid_t gid) {
    if (gid == ::getegid()) return true;
    gid_t groups[256];
    const int n = ::getgroups(256, groups);
    for (int i = 0; i < n; ++i)
        if (groups[i] == gid) return true;
    return false;
}

// Whether the user may write an existing file. The superuser passes every
// access check, but a file whose permission bits deny writing to the one
// running the builder is still not the builder's to replace.
bool mayWrite(const std::string& path, const struct stat& st) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    // Only the first matching class counts, as in the system's own check: an owner without the
    // owner bit is refused even if the group or others may write.
    const mode_t bit = st.st_uid == ::geteuid() ? S_IWUSR : inGroup(st.st_gid) ? S_IWGRP : S_IWOTH;
    return (st.st_mode & bit) != 0;
}

// giveName() links through this folder, so without it a nameless file could never get its name;
// openBeside() then uses a named one from the start.
bool procFdAvailable() { return ::access("/proc/self/fd", X_OK) == 0; }

}  // namespace

bool OutputFile::open(const std::string& path) {
    abort();
    m_failed = false;
    m_used = 0;
    m_scratch = false;
    if (path.empty()) return false;
    m_target = OutputTarget::finalPath(path);
    if (m_target.empty()) return false;
    switch (OutputTarget::kindOf(m_target)) {
    case OutputTarget::EKind::Refuse:
        return false;
    case OutputTarget::EKind::InPlace:
        // A FIFO or a device is never replaced: written as it is.
        m_fd = OutputTarget::openInPlace(m_target);
        m_temporary.clear();
        if (m_fd < 0) return false;
        break;
    case OutputTarget::EKind::Replace: {
        struct stat st;
        // rename() needs rights on the folder only and would replace a read-only file, so the
        // file's own permissions are tested here.
        if (::stat(m_target.c_str(), &st) == 0 && !mayWrite(m_target, st)) return false;
        if (!openBeside()) return false;
        break;
    }
    }
    m_buffer.resize(kBufferSize);
    return true;
}

bool OutputFile::openBeside() {
    if (procFdAvailable()) {
        // The file is made in the target's folder because linkat() and rename() do not work across
        // file systems.
        m_fd = ::open(folderOf(m_target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_nameless = true;
            return true;
        }
    }
    // A file system without nameless files: a named temporary file, removed
    // on interruption too.
    return claimTemporaryName([this](const std::string& name) {
        m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return m_fd >= 0;
    });
}

bool OutputFile::claimTemporaryName(const std::function<bool(const std::string&)>& create) {
    InterruptCleanup::installHandlers();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        m_temporary = m_target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        // Registered before the file exists, so an interruption right after its creation still
        // finds the name to remove.
        m_ticket = InterruptCleanup::remember(m_temporary, InterruptCleanup::EKind::File);
        if (create(m_temporary)) return true;
        InterruptCleanup::forget(m_ticket);
        m_ticket = -1;
        if (errno != EEXIST) break;
    }
    m_temporary.clear();
    return false;
}

bool OutputFile::openScratch(const std::string& folder) {
    abort();
    m_failed = false;
    m_used = 0;
    m_scratch = true;
    m_target.clear();
    m_fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        // Without nameless files: a private name, unlinked at once.
        std::string pattern = folder + "/scratch-XXXXXX";
        m_fd = ::mkostemp(&pattern[0], O_CLOEXEC);
        if (m_fd < 0) return false;
        ::unlink(pattern.c_str());
    }
    m_buffer.resize(kBufferSize);
    return true;
}

// Links the nameless file under a temporary name beside the target, ready
// to be renamed over it.
bool OutputFile::giveName() {
    // linkat() follows this /proc link to the open file. It cannot replace an existing name, which
    // is why the file gets a temporary one first and commit() renames it.
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    return claimTemporaryName([&self](const std::string& name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
}

bool OutputFile::writeThrough(const char* data, size_t size) {
    // The flag is never cleared here, so after one failed write the later ones report failure too.
    if (!OutputTarget::writeAll(m_fd, data, size)) m_failed = true;
    return !m_failed;
}

bool OutputFile::flush() {
    const bool ok = writeThrough(m_buffer.data(), m_used);
    // The buffer is emptied even after a failure; the data is lost, but commit() can no longer
    // succeed.
    m_used = 0;
    return ok;
}

// The pointer is valid only until the next call that writes or reserves. A failed flush is not
// reported here but shows in failed() and commit().
char* OutputFile::reserve(size_t size) {
    if (m_buffer.size() - m_used < size) {
        flush();
        if (m_buffer.size() < size) m_buffer.resize(size);
    }
    return m_buffer.data() + m_used;
}

// The threshold is a quarter of the buffer, 256 KiB at the initial size. Such a write flushes
// first so that earlier bytes keep their place ahead of it.
bool OutputFile::write(const void* data, size_t size) {
    if (m_fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    // Large data goes straight to the file: a copy into the buffer would
    // only add memory traffic to a write that is large already.
    if (size >= m_buffer.size() / 4) return flush() && writeThrough(p, size);
    while (size > 0) {
        if (m_used == m_buffer.size() && !flush()) return false;
        const size_t n = std::min(size, m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, p, n);
        m_used += n;
        p += n;
        size -= n;
    }
    return !m_failed;
}

bool OutputFile::writeFill(uint8_t byte, uint64_t count) {
    if (m_fd < 0) return false;
    while (count > 0) {
        if (m_used == m_buffer.size() && !flush()) return false;
        // The minimum is taken in 64 bits before narrowing, so a count beyond size_t is split
        // instead of truncated.
        const size_t n = size_t(std::min<uint64_t>(count, m_buffer.size() - m_used));
        std::memset(m_buffer.data() + m_used, byte, n);
        m_used += n;
        count -= n;
    }
    return !m_failed;
}

bool OutputFile::commit() {
    if (m_fd < 0) return false;
    bool ok = flush() && !m_failed;
    // A scratch file stays open after commit, as its data is read back through fd().
    if (m_scratch) return ok;
    // The order is fixed: linking needs the open descriptor, and close() may report a late write
    // error, which must be known before the rename replaces the old file.
    if (ok && m_nameless) ok = giveName();
    if (::close(m_fd) != 0) ok = false;
    m_fd = -1;
    m_nameless = false;
    if (ok && !m_temporary.empty() && ::rename(m_temporary.c_str(), m_target.c_str()) != 0) ok = false;
    if (!ok && !m_temporary.empty()) ::unlink(m_temporary.c_str());
    // Forgotten only after the rename or unlink, so the temporary name stays covered for as long
    // as it exists.
    InterruptCleanup::forget(m_ticket);
    m_ticket = -1;
    m_temporary.clear();
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    return ok;
}

// May be called at any time and repeatedly. After commit() has renamed the file, no descriptor or
// temporary name is left, so the destructor does not touch the finished output. m_failed keeps its
// value.
void OutputFile::abort() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
    InterruptCleanup::forget(m_ticket);
    m_ticket = -1;
    m_nameless = false;
    m_temporary.clear();
    m_used = 0;
}

bool isSameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    // stat() follows symbolic links, so a link and its target count as the same file. If either
    // path is missing the answer is false.
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool isSameFile(int fd, const std::string& path) {
    struct stat sa, sb;
    if (::fstat(fd, &sa) != 0 || ::stat(path.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

long long readFully(int fd, void* buffer, size_t size) {
    size_t done = 0;
    char* p = static_cast<char*>(buffer);
    while (done < size) {
        const ssize_t n = ::read(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // An error after some bytes were read still gives -1; a short count therefore means
            // end of file.
            return -1;
        }
        if (n == 0) break;
        done += size_t(n);
    }
    return static_cast<long long>(done);
}
