#ifndef KVN_STOPPABLECHILD_H
#define KVN_STOPPABLECHILD_H

// Runs one child program to its end on the calling thread, as the console
// tool runs the boot-image builder: standard input empty, standard output
// and error merged and handed on as they arrive. A stop of the console
// (RomCmd::WaitInterrupt raised by its SIGINT and SIGTERM handlers) ends the
// wait at once: the child and everything it started get SIGTERM, and SIGKILL
// once the stop's one grace (WaitInterrupt::kGraceMs) has passed, so a child
// that ignores SIGTERM cannot hold the stop and none is left running after
// it. The child runs in a process group of its own for that reason.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace StoppableChild {

enum EEnd {
    StartFailed,  // not started; error says why
    Exited,       // ended by itself; exitCode holds its status
    Crashed,      // ended by a signal nobody here sent
    Stopped,      // ended because the console was told to stop
};

struct Outcome {
    EEnd end = StartFailed;
    int exitCode = -1;
    QString error;
};

// Output as it arrived: each call holds what was there to read at once.
using OutputSink = std::function<void(const QByteArray &bytes)>;

// Runs program with the arguments in the current working directory and
// returns once it has ended (without a time limit unless stopped). A stop
// raised before the call starts nothing.
Outcome run(const QString &program, const QStringList &arguments, const OutputSink &output);

} // namespace StoppableChild

#endif // KVN_STOPPABLECHILD_H
