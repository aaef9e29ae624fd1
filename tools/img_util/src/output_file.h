// File helpers of the commands: an output file that appears under its name
// only when it is complete, an identity test for two paths, and reading
// with retry on interruption.
#ifndef KVN_IMG_OUTPUT_FILE_H
#define KVN_IMG_OUTPUT_FILE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Writes into a temporary file beside the target and renames it over the
// target in commit(). Anything not committed (an error, an early return, an
// interruption) is removed, so a failed command never leaves a half-written
// output behind and an existing file of that name stays as it was. The
// temporary file has no name until commit() where the system allows it, so
// even a process killed outright leaves nothing.
//
// What is at the output decides as for every writer of the programs
// (OutputTarget, common/outputtarget): a symbolic link writes to the link's
// target (created when missing); a FIFO or a device is written in place, and
// a FIFO nobody reads fails the open at once; a folder or a socket is
// refused. An existing file the user may not write is refused, not
// replaced. A scratch file (openScratch) never gets a name at all: it holds
// data the process reads back through fd().
class OutputFile {
public:
    static constexpr size_t kBufferSize = 1 << 20;

    OutputFile();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False when the file cannot be created (missing folder, no permission,
    // the target is a folder, a socket or a FIFO without a reader).
    bool open(const std::string& path);
    // A nameless read-write file in `folder` that disappears with the
    // process; commit() only flushes it.
    bool openScratch(const std::string& folder);
    int fd() const { return m_fd; }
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
    bool writeThrough(const char* data, size_t size);
    bool openBeside();
    bool giveName();
    // Tries names "<target>.tmp-<pid>-<n>" (each covered by the interruption
    // cleanup) until `create` makes one; stops at any failure but EEXIST.
    bool claimTemporaryName(const std::function<bool(const std::string&)>& create);
    int m_fd = -1;
    bool m_scratch = false;
    bool m_nameless = false;  // O_TMPFILE: linked to m_temporary in commit()
    int m_ticket = -1;        // interruption cleanup of m_temporary
    std::string m_target;
    std::string m_temporary;
    std::vector<char> m_buffer;
    size_t m_used = 0;
    bool m_failed = false;
};

// True when both paths name the same existing file (same device and inode),
// whatever the spelling of the paths.
bool isSameFile(const std::string& a, const std::string& b);
// The same for an open file and a path.
bool isSameFile(int fd, const std::string& path);

// read() that retries on interruption and reads until size or end of file.
// Returns the count read, or -1 on error.
long long readFully(int fd, void* buffer, size_t size);

#endif  // KVN_IMG_OUTPUT_FILE_H
