/*
 * Opens and reads input files, accepting only regular ones. openRegularFile() does the opening and
 * the check of the kind; openInputFile() adds the caller's message, and both readRegularFile()
 * overloads go through readWhole(), which adds the size limit and the read. A refusal for the
 * wrong kind is printed once, at the lowest level, so the callers above stay silent about it.
 */
#include "input_file.h"

#include "output_file.h"
#include "string_utils.h"

#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

void printNotRegularFile(const std::string &path)
{
    std::printf("%s is not a regular file\n", oneLine(path).c_str());
}

void printTooLarge(const std::string &path, uint64_t size, uint64_t maxBytes)
{
    std::printf("%s is too large: %llu bytes, at most %llu bytes\n", oneLine(path).c_str(),
                static_cast<unsigned long long>(size), static_cast<unsigned long long>(maxBytes));
}

// Looks at the path only; openRegularFile() decides again on the descriptor it has opened.
bool existsButNotRegular(const std::string &path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        return false;
    }
    return !S_ISREG(st.st_mode);
}

EInputOpen openRegularFile(const std::string &path, int *fd, uint64_t *size)
{
    *fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (*fd < 0) {
        return EInputOpen::CannotOpen;
    }
    // fstat() asks about the open descriptor, so a file swapped in under the same path cannot
    // change the answer. On refusal the descriptor is closed and *fd set back to -1: the caller
    // owns one only after Opened.
    struct stat st;
    if (::fstat(*fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(*fd);
        *fd = -1;
        printNotRegularFile(path);
        return EInputOpen::NotRegular;
    }
    if (size != nullptr) {
        *size = static_cast<uint64_t>(st.st_size);
    }
    return EInputOpen::Opened;
}

bool openInputFile(const std::string &path, int *fd, uint64_t *size, const char *cannotOpenFormat)
{
    switch (openRegularFile(path, fd, size)) {
    case EInputOpen::CannotOpen:
        std::printf(cannotOpenFormat, oneLine(path).c_str());
        return false;
    case EInputOpen::NotRegular:
        return false;
    case EInputOpen::Opened:
        break;
    }
    return true;
}

namespace {

// Buffer is std::string or std::vector<uint8_t>; it needs clear(), resize(), data() and size()
// over one-byte elements.
template <class Buffer>
EInputRead readWhole(const std::string &path, uint64_t maxBytes, Buffer &out)
{
    out.clear();
    int fd = -1;
    uint64_t size = 0;
    switch (openRegularFile(path, &fd, &size)) {
    case EInputOpen::CannotOpen:
        return EInputRead::CannotOpen;
    case EInputOpen::NotRegular:
        return EInputRead::NotRegular;
    case EInputOpen::Opened:
        break;
    }
    // Owns the descriptor from here on, so each return below closes it.
    FdCloser closer(fd);
    // Checked before the resize, so an oversized file costs no memory.
    if (size > maxBytes) {
        printTooLarge(path, size, maxBytes);
        return EInputRead::TooLarge;
    }
    // A failed resize leaves out empty, as clear() left it, and is reported as a failed read
    // instead of an exception.
    try {
        out.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc &) {
        return EInputRead::ReadFailed;
    }
    const long long n = readFully(fd, out.data(), out.size());
    if (n < 0) {
        out.clear();
        return EInputRead::ReadFailed;
    }
    // A short read still counts as Read: if 60 of 100 bytes arrive, out is cut to 60 and holds no
    // zero padding.
    out.resize(static_cast<size_t>(n));
    return EInputRead::Read;
}

}  // namespace

EInputRead readRegularFile(const std::string &path, uint64_t maxBytes, std::string &out)
{
    return readWhole(path, maxBytes, out);
}

EInputRead readRegularFile(const std::string &path, uint64_t maxBytes, std::vector<uint8_t> &out)
{
    return readWhole(path, maxBytes, out);
}

FdCloser::~FdCloser()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}
