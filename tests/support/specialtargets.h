#pragma once

// Special files put where a writer expects to write a file: a FIFO that is
// read (its reader takes everything until the writer closes it), a FIFO
// nobody reads, a bound Unix socket and a node of the null device; and what
// kind of file a path holds afterwards.

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace kvntest {

// "missing", "file", "folder", "FIFO", "socket", "character device", "block
// device", "link" or "other" for what is at path, links not followed.
QString fileKind(const QString &path);

// A FIFO at path, no reader.
bool makeFifo(const QString &path);
// A Unix socket bound at path; the socket file stays after this returns.
bool makeSocket(const QString &path);
// A character device node of the null device at path: only the superuser
// may make one, false otherwise.
bool makeNullDevice(const QString &path);

class FifoReader;

// What the writer tables put at a writer's target.
enum class ETarget {
    ReadFifo,    // a FIFO with a reader (FifoReader)
    UnreadFifo,  // a FIFO nobody reads
    Socket,
    Folder,
    NullDevice,  // a node of the null device
    LinkToFile,  // a link to a file that holds "older"
};
const ETarget kAllTargets[] = {ETarget::ReadFifo, ETarget::UnreadFifo, ETarget::Socket,
                               ETarget::Folder,   ETarget::NullDevice, ETarget::LinkToFile};

const char *targetName(ETarget target);
// What fileKind() tells at the path after any write: a target is never replaced.
QString targetKind(ETarget target);
// Whether a writer succeeds there: a FIFO with a reader, a device and a link
// take the bytes; the others fail the open.
bool takesBytes(ETarget target);
// Puts target at path: for ReadFifo the reader goes to *reader, for
// LinkToFile the link points at linked. False when it cannot be made here
// (a device node needs the superuser); a failure to make the others fails
// the test.
bool makeTarget(ETarget target, const QString &path, const QString &linked, std::unique_ptr<FifoReader> *reader);

// A FIFO at path that has a reader from the start: a thread takes all that
// writers put in until the last one closes it.
class FifoReader
{
public:
    explicit FifoReader(const QString &path);
    ~FifoReader();
    FifoReader(const FifoReader &) = delete;
    FifoReader &operator=(const FifoReader &) = delete;

    bool isValid() const { return fd >= 0; }
    // All that was written, once a writer has closed the FIFO (or timeoutMs
    // passed: then *closed is false).
    QByteArray takeAll(int timeoutMs = 30000, bool *closed = nullptr);

private:
    void readUntilClosed();

    int fd = -1;
    std::mutex mutex;
    std::condition_variable changed;
    QByteArray received;
    bool done = false;
    bool stop = false;
    std::thread reader;
};

}  // namespace kvntest
