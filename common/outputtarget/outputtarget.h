#pragma once

// The one rule by which every program here writes a file that a user names
// or that the application folder holds. Plain C++ without Qt, so the
// boot-image builder shares it with the Qt programs (common/targetfile.h).
//
// A missing target or a regular file gets a complete new file written beside
// it and renamed over it: a failed write never leaves a half file that looks
// finished. Any other existing target is not the writer's to replace: a FIFO
// or a device node is written in place, as a shell redirection would, and a
// folder or a socket is refused. Symbolic links are followed: the file a link
// ends in is written, the link itself stays.

#include <cstddef>
#include <string>

namespace OutputTarget {

enum class EKind {
    Replace,  // missing or a regular file: written beside it and renamed
    InPlace,  // a FIFO or a device node: opened and written as it is
    Refuse,   // a folder, a socket or anything else
};

// The path a chain of symbolic links starting at path ends in (path itself
// when it is no link); that path need not exist. Empty for a loop or a link
// that cannot be read.
std::string finalPath(const std::string &path);

// What a writer does with what is at path now (links followed).
EKind kindOf(const std::string &path);

// Opens the FIFO or device node at path for writing in place. It never
// waits: a FIFO without a reader fails at once (errno ENXIO). Writes on the
// descriptor returned block as usual. -1, with errno set, when the target
// cannot be opened or what was opened is neither a FIFO nor a device.
int openInPlace(const std::string &path);

// Writes all of size bytes to fd, retrying on interruption. A FIFO whose
// reader has gone fails the write (errno EPIPE) rather than ending the
// process with SIGPIPE.
bool writeAll(int fd, const void *data, size_t size);

}  // namespace OutputTarget
