/*
 * Limits a death-test child's time and address space, then ends it with an exit code that carries
 * its expectations.
 */
#include "boundedchild.h"

#include "tempappfolder.h"

#include <QFile>

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KVN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define KVN_SANITIZED 1
#endif
#endif

namespace kvntest {

bool addressSpaceCanBeBounded()
{
#ifdef KVN_SANITIZED
    return false;
#else
    return true;
#endif
}

void boundChildProcess()
{
    ::alarm(kChildSeconds);
    // The alarm is already set, so sanitizer builds keep the time limit.
    if (!addressSpaceCanBeBounded())
        return;
    // The first field of statm is the address space in pages.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return;
    const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
    // With 4096-byte pages, 50000 pages in use give 204800000 bytes plus 1 GiB.
    const rlim_t limit = rlim_t(pages * ::sysconf(_SC_PAGESIZE) + kChildMemoryBytes);
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
}

void endChildProcess()
{
    removeFoldersThisProcessMade();
    // _exit flushes no stdio buffers, so failure messages would be lost without this.
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
}

}  // namespace kvntest
