/*
 * Turns a core count into a thread limit and applies it to a pool: 4 cores give 64, 96 cores give
 * 96.
 */
#include "devicethreadlimit.h"

#include <QThreadPool>
#include <QtGlobal>

namespace RomCmd {

int deviceThreadLimit(int coreCount)
{
    return qMax(MinDeviceThreads, coreCount);
}

void sizeDeviceThreadPool(QThreadPool *pool, int coreCount)
{
    pool->setMaxThreadCount(deviceThreadLimit(coreCount));
}

}  // namespace RomCmd
