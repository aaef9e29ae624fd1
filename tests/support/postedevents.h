#pragma once

namespace kvntest {

// Waits until this thread's event loop has handled every event posted to it
// so far, the queued signals of a worker thread that has ended among them: an
// event posted now is taken after all of those. False when timeoutMs passes
// first.
bool waitForPostedEvents(int timeoutMs = 10000);

}  // namespace kvntest
