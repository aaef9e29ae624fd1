#pragma once

// How many download tasks may run at once. A task spends its time waiting on
// a serial or USB line, not computing, and a linked task keeps its thread
// until it is ended, so the limit must not follow the PC's core count: with
// Qt's default (one thread per core) a 4-core line PC would program 4 of 16
// boards at a time, and with as many links open as cores every further
// command would wait in the pool's queue until a link ended.

class QThreadPool;

namespace RomCmd {

// At least this many devices work at once, whatever the core count.
constexpr int MinDeviceThreads = 64;

// The thread limit for device work on a PC with coreCount cores: never fewer
// than MinDeviceThreads, never fewer than the cores.
int deviceThreadLimit(int coreCount);

// Gives pool the device thread limit for coreCount cores. The run controller
// does this to the global pool when it is made; the pool's other settings
// (expiry, active-thread count) are left as they are.
void sizeDeviceThreadPool(QThreadPool *pool, int coreCount);

}  // namespace RomCmd
