// Inputs whose size the builder needs. Only a regular file (after links are
// followed) has a size worth trusting: a folder reads as an error or as an
// absurd length, a pipe or a device as an endless stream.
#ifndef KVN_IMG_INPUT_FILE_H
#define KVN_IMG_INPUT_FILE_H

#include <cstdint>
#include <string>
#include <vector>

// Largest inputs the builder reads whole into memory, each far above any real
// file of its kind.
namespace InputBounds {
// The image descriptor (JSON text).
constexpr uint64_t kDescriptorBytes = 16ull << 20;
// Certificates, private keys and the pass-phrase file beside them.
constexpr uint64_t kKeyFileBytes = 1ull << 20;
// The part of a command data file or a wakeup application that is read.
constexpr uint64_t kDataFileBytes = 256ull << 20;
}  // namespace InputBounds

// Message of a refused input: "<path> is not a regular file".
void printNotRegularFile(const std::string &path);

// Message of an input larger than its kind holds:
// "<path> is too large: <size> bytes, at most <maxBytes> bytes".
void printTooLarge(const std::string &path, uint64_t size, uint64_t maxBytes);

// True when the path names something that exists and is not a regular file
// (a folder, a pipe, a device, a link that ends in one of these). A missing
// path is left to the reader, which reports it in its own words.
bool existsButNotRegular(const std::string &path);

// Outcome of openRegularFile.
enum class EInputOpen {
    Opened,
    CannotOpen,  // nothing printed: the caller names the failure in its own words
    NotRegular,  // "<path> is not a regular file" printed
};

// Opens a regular file for reading, returning its descriptor in fd and, when
// size is not null, its size. The open does not wait, so a FIFO put in the
// file's place cannot hold it; what was opened is refused as soon as its kind
// is known, and only then is anything read.
EInputOpen openRegularFile(const std::string &path, int *fd, uint64_t *size);

// openRegularFile for a reader that names its own failure to open: prints
// cannotOpenFormat with the path (on one line) for its %s when the file cannot
// be opened. True when the file is open.
bool openInputFile(const std::string &path, int *fd, uint64_t *size, const char *cannotOpenFormat)
    __attribute__((format(printf, 4, 0)));

// Outcome of readRegularFile.
enum class EInputRead {
    Read,
    CannotOpen,  // nothing printed, as for openRegularFile
    NotRegular,  // "<path> is not a regular file" printed
    TooLarge,    // "<path> is too large: ..." printed
    ReadFailed,  // nothing printed
};

// Reads a whole regular file of at most maxBytes, opened through
// openRegularFile, into out (emptied on any failure). A file that grows
// while it is read is read no further than the size it had when opened.
EInputRead readRegularFile(const std::string &path, uint64_t maxBytes, std::string &out);
EInputRead readRegularFile(const std::string &path, uint64_t maxBytes, std::vector<uint8_t> &out);

// Closes a descriptor when it goes out of scope.
class FdCloser {
public:
    explicit FdCloser(int fd) : m_fd(fd) {}
    ~FdCloser();
    FdCloser(const FdCloser &) = delete;
    FdCloser &operator=(const FdCloser &) = delete;

private:
    int m_fd;
};

#endif  // KVN_IMG_INPUT_FILE_H
