#ifndef KVN_TEST_LOGCAPTURE_H
#define KVN_TEST_LOGCAPTURE_H

// Collects the Qt log lines written while it lives (any thread).
#include "messagecapture.h"

using LogCapture = kvntest::MessageCapture;

#endif // KVN_TEST_LOGCAPTURE_H
