// File helpers of the commands: an output file that appears under its name
// only when it is complete, an identity test for two paths, and reading
// with retry on interruption.
#ifndef KVN_IMG_OUTPUT_FILE_H
#define KVN_IMG_OUTPUT_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes into a temporary file beside the target and renames it over the
// target in commit(). Anything not committed (an error, an early return) is
// removed, so a failed command never leaves a half-written output behind and
// an existing file of that name stays as it was.
class OutputFile {
public:
    static constexpr size_t kBufferSize = 1 << 20;

    OutputFile();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False when the file cannot be created (missing folder, no permission,
    // the target is a folder).
    bool open(const std::string& path);
    bool isOpen() const { return m_fd >= 0; }
    bool write(const void* data, size_t size);
    bool writeFill(uint8_t byte, uint64_t count);
    // Space for at least `size` more bytes in the buffer; finish with
    // commitSpace(). Lets formatters write straight into the buffer.
    char* reserve(size_t size);
    void commitSpace(size_t used) { m_used += used; }
    // Flushes, closes and renames over the target. False on any write error
    // (the temporary file is then removed).
    bool commit();
    // Removes the temporary file.
    void abort();
    bool failed() const { return m_failed; }

private:
    bool flush();
    int m_fd = -1;
    std::string m_target;
    std::string m_temporary;
    std::vector<char> m_buffer;
    size_t m_used = 0;
    bool m_failed = false;
};

// True when both paths name the same existing file (same device and inode),
// whatever the spelling of the paths.
bool isSameFile(const std::string& a, const std::string& b);

// read() that retries on interruption and reads until size or end of file.
// Returns the count read, or -1 on error.
long long readFully(int fd, void* buffer, size_t size);

#endif  // KVN_IMG_OUTPUT_FILE_H
