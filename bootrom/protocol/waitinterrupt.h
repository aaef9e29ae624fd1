#ifndef KVN_WAITINTERRUPT_H
#define KVN_WAITINTERRUPT_H

// Ends the transports' waits for a device promptly when a process is told
// to stop. The console tool enables it and raises it from its SIGINT and
// SIGTERM handlers: a wait for an acknowledge, a response, data or an erase,
// or the search for a frame on a line that never stops talking, then ends
// as if the device had stayed silent, instead of after its time-out (up to
// hours for an erase). The first wait that sees the raise starts one grace
// of kGraceMs for the whole process: what arrives within it is still taken,
// so a packet on its way completes and a transfer ends with its own stop
// after it. Once the grace has passed every wait ends at once, even with
// bytes at hand: a board that keeps sending a little at a time can never
// hold the stop, however many waits follow. Nothing enables it in the
// windows, whose stop reaches a transfer between packets.
//
// A raise is kept for the rest of the process.

#include <chrono>

namespace RomCmd {
namespace WaitInterrupt {

// How long a wait goes on once it sees a raise: several times the longest
// frame's line time at 115200 baud.
constexpr unsigned int kGraceMs = 250;

// Prepares the descriptor the waits watch. Idempotent; false when no pipe
// could be made (the waits then run to their time-outs as before).
bool enable();
// Async-signal-safe: ends the wait in progress and every later one.
void raise();
bool isRaised();
// Readable once raised; -1 until enabled. Waits poll it beside a device.
int descriptor();
// Milliseconds a wait that has seen the raise may still go on: what is left
// of the one grace, which the first call starts; 0 once it has passed.
long long graceLeftMs();
// Sleeps for the milliseconds, or until raised.
void sleepMs(unsigned int milliseconds);
// Takes a raise and its grace back (tests that raise it one after another).
void lower();

// The end of a wait made of several reads: its time-out, brought forward to
// the end of the grace once leftMs() sees a raise. A wait whose reads keep
// returning (a line that never stops talking) or that reads in slices
// (hidapi watches no second descriptor) checks it between reads.
class Deadline
{
public:
    explicit Deadline(unsigned int timeoutMs);
    // Milliseconds left, 0 once passed.
    long long leftMs();

private:
    std::chrono::steady_clock::time_point m_end;
};

} // namespace WaitInterrupt
} // namespace RomCmd

#endif // KVN_WAITINTERRUPT_H
