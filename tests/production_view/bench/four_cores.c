/* Preloaded into the parallel benchmark: the machine answers that it has four
 * cores, as a typical line PC does. Qt's idealThreadCount() reads
 * sysconf(_SC_NPROCESSORS_ONLN); an affinity mask (taskset) does not change
 * it. Everything else goes to the C library. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <unistd.h>

long sysconf(int name)
{
    static long (*real)(int);
    if (name == _SC_NPROCESSORS_ONLN)
        return 4;
    if (real == NULL)
        real = (long (*)(int))dlsym(RTLD_NEXT, "sysconf");
    return real(name);
}
