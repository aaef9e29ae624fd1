/*
 * Streams a file, or a checked range of it, to a callback in zero-padded pieces. Both ways of
 * opening go through openAt, which drops the previous file and resets the walk state, and then set
 * the range and its padded size. Walks read by absolute position, so each begins at the start of
 * the range without a rewind. The CRC of the first completed walk is the reference for later ones.
 */
#include "firmware_source.h"

#include "crc32.h"
#include "input_file.h"
#include "string_utils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr uint64_t kBlock = 16;

}  // namespace

FirmwareSource::~FirmwareSource() { close(); }

void FirmwareSource::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        // Marks the source as closed, so the destructor does not close the descriptor a second
        // time.
        m_fd = -1;
    }
}

bool FirmwareSource::openAt(const std::string &path, uint64_t *fileSize)
{
    close();
    m_path = path;
    m_offset = m_length = m_padded = 0;
    m_walked = false;
    if (!openInputFile(path, &m_fd, fileSize, "Cannot open %s"))
        return false;
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

bool FirmwareSource::openFile(const std::string &path)
{
    uint64_t fileSize = 0;
    if (!openAt(path, &fileSize)) {
        return false;
    }
    m_length = fileSize;
    // Rounds up to whole blocks: 17 becomes 32, while 16 and 0 stay as they are.
    m_padded = (m_length + kBlock - 1) / kBlock * kBlock;
    return true;
}

bool FirmwareSource::openRange(const std::string &path, uint64_t offset, uint64_t length)
{
    uint64_t available = 0;
    if (!openAt(path, &available)) {
        return false;
    }
    // Subtracting avoids a sum that could wrap. With 100 bytes available, offset 90 and length 20
    // fail because 20 exceeds 10.
    if (offset > available || length > available - offset) {
        std::printf("The range 0x%llx+0x%llx lies outside %s\n", static_cast<unsigned long long>(offset),
                    static_cast<unsigned long long>(length), oneLine(path).c_str());
        close();
        return false;
    }
    m_offset = offset;
    m_length = length;
    m_padded = (m_length + kBlock - 1) / kBlock * kBlock;
    return true;
}

bool FirmwareSource::forEachPiece(const std::function<bool(uint8_t *data, size_t length)> &consume)
{
    if (m_fd < 0) {
        return false;
    }
    m_piece.resize(kPieceSize);
    Crc32 fingerprint;
    for (uint64_t done = 0; done < m_padded;) {
        const size_t length = static_cast<size_t>(std::min<uint64_t>(kPieceSize, m_padded - done));
        const size_t fromFile = done < m_length ? static_cast<size_t>(std::min<uint64_t>(length, m_length - done)) : 0;
        for (size_t got = 0; got < fromFile;) {
            const ssize_t n = ::pread(m_fd, m_piece.data() + got, fromFile - got,
                                      static_cast<off_t>(m_offset + done + got));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // Zero means the file now ends before the range does.
            if (n <= 0) {
                std::printf("Unexpected read termination of %s\n", oneLine(m_path).c_str());
                return false;
            }
            got += static_cast<size_t>(n);
        }
        std::memset(m_piece.data() + fromFile, 0, length - fromFile);
        // Taken before consume, which may change the piece in place.
        fingerprint.update(m_piece.data(), length);
        if (!consume(m_piece.data(), length)) {
            return false;
        }
        done += length;
    }
    // Only the first walk may set what the data is.
    if (m_walked && fingerprint.final() != m_fingerprint) {
        std::printf("%s changed while the image was being built\n", oneLine(m_path).c_str());
        return false;
    }
    // Reached only after a complete walk, so one that was cut short never becomes the reference.
    m_walked = true;
    m_fingerprint = fingerprint.final();
    return true;
}
