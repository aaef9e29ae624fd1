// Removal of the builder's named temporary files and private folders when
// the process is interrupted. SIGINT, SIGTERM and SIGHUP remove everything
// registered, then end the process with the signal's usual status; the
// removal uses only calls that are safe inside a signal handler.
#ifndef KVN_IMG_INTERRUPT_CLEANUP_H
#define KVN_IMG_INTERRUPT_CLEANUP_H

#include <string>

namespace InterruptCleanup {

enum class EKind { File, Folder };

// Installs the handlers of the three signals (once per process).
void installHandlers();

// Registers a path to remove on interruption; a folder is removed with the
// files in it. Returns a ticket for forget(), or -1 when the path is too
// long or every slot is taken (the path is then simply not covered).
int remember(const std::string &path, EKind kind);
// The path has been removed or has become a finished file.
void forget(int ticket);

// Removes everything registered now (the last guard of the program uses it).
void removeAll();

}  // namespace InterruptCleanup

#endif  // KVN_IMG_INTERRUPT_CLEANUP_H
