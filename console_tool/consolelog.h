#ifndef KVN_CONSOLELOG_H
#define KVN_CONSOLELOG_H

#include <cstdio>

// The console tool's log handler: the programming tools' handler with every
// message but debug ones also echoed to the given stream (standard output),
// each followed by an empty line. Install it first thing in main().
void installConsoleLogHandler(FILE *echo = stdout);

#endif // KVN_CONSOLELOG_H
