#include "kvnresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be expanded outside any namespace.
static void initConfigQrc()
{
    Q_INIT_RESOURCE(config);
}

void kvnInitConfigResources()
{
    static const bool done = (initConfigQrc(), true);
    Q_UNUSED(done);
}
