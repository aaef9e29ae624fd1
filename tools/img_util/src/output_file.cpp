#include "output_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

OutputFile::OutputFile() = default;

OutputFile::~OutputFile() { abort(); }

bool OutputFile::open(const std::string& path) {
    abort();
    m_failed = false;
    m_used = 0;
    struct stat st;
    if (path.empty()) return false;
    m_target = path;
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // Replace the file the link points to, not the link itself.
            char resolved[PATH_MAX];
            if (!::realpath(path.c_str(), resolved)) return false;
            m_target = resolved;
            if (::stat(m_target.c_str(), &st) != 0) return false;
        }
        if (S_ISDIR(st.st_mode)) return false;
        if (!S_ISREG(st.st_mode)) {
            // A device or a pipe cannot be replaced by renaming; write to it directly.
            m_fd = ::open(m_target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            m_temporary.clear();
            if (m_fd < 0) return false;
            m_buffer.resize(kBufferSize);
            return true;
        }
    }
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        m_temporary = m_target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) break;
        if (errno != EEXIST) break;
    }
    if (m_fd < 0) {
        m_temporary.clear();
        return false;
    }
    m_buffer.resize(kBufferSize);
    return true;
}

bool OutputFile::flush() {
    size_t done = 0;
    while (done < m_used) {
        const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_used - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            m_failed = true;
            break;
        }
        done += size_t(n);
    }
    m_used = 0;
    return !m_failed;
}

char* OutputFile::reserve(size_t size) {
    if (m_buffer.size() - m_used < size) {
        flush();
        if (m_buffer.size() < size) m_buffer.resize(size);
    }
    return m_buffer.data() + m_used;
}

bool OutputFile::write(const void* data, size_t size) {
    if (m_fd < 0) return false;
    const char* p = static_cast<const char*>(data);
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
    if (::close(m_fd) != 0) ok = false;
    m_fd = -1;
    if (ok && !m_temporary.empty() && ::rename(m_temporary.c_str(), m_target.c_str()) != 0) ok = false;
    if (!ok && !m_temporary.empty()) ::unlink(m_temporary.c_str());
    m_temporary.clear();
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    return ok;
}

void OutputFile::abort() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
    m_temporary.clear();
    m_used = 0;
}

bool isSameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

long long readFully(int fd, void* buffer, size_t size) {
    size_t done = 0;
    char* p = static_cast<char*>(buffer);
    while (done < size) {
        const ssize_t n = ::read(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += size_t(n);
    }
    return static_cast<long long>(done);
}
