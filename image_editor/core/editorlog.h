#pragma once

#include "custommessagehandler.h"

namespace ImageEditor {

// The editor's log: daily files under logs/kvn_image_helper scrambled with
// the editor's key, the source of every message but info ones in the file
// prefix, and every message's bare text echoed (debug, info and warning to
// standard output, where the programming tool reads the editor message
// lines; the others to standard error). The file never keeps the EXIP KEK
// words: they are written there as "<hidden>".
MessageLog::Settings logSettings();

// Configures and installs the process message handler; the first thing
// main() does.
void installLogHandler();

}  // namespace ImageEditor
