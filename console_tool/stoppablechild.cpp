#include "stoppablechild.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "waitinterrupt.h"

extern char **environ;

namespace StoppableChild {

namespace {

namespace WaitInterrupt = RomCmd::WaitInterrupt;

// Without a process descriptor (kernels before 5.3) the end of a child is
// noticed this often; output and a stop still end a wait at once.
constexpr int kExitPollMs = 100;
// At most this much output is handed on at a time, so a child that writes
// without pause still lets the wait look at a stop between pieces.
constexpr int kMaxPieceBytes = 1 << 20;

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// Starts the program in a new process group (its number the child's own
// process id) with its output on outputFd and the signals a stop sends at
// their default actions, whatever this program does with them.
bool spawn(const QString &program, const QStringList &arguments, int outputFd, pid_t *pid, QString *error)
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The output first: it may sit on descriptor 0 when this program was
    // started without standard input.
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    const int result = ::posix_spawn(pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        *error = errorText(result);
        return false;
    }
    return true;
}

// Readable once the process has ended; -1 where the kernel has none.
int openExitDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid)
    return -1;
#endif
}

class ChildWatch
{
public:
    ChildWatch(pid_t pid, int outputFd, const OutputSink &output)
        : m_pid(pid), m_output(outputFd), m_exit(openExitDescriptor(pid)), m_sink(output)
    {
    }

    // The child has ended. It is left unreaped: while it is a zombie its
    // process id, and so its group's number, cannot be given to another
    // process, and the group can still be swept.
    bool hasEnded() const
    {
        siginfo_t info;
        std::memset(&info, 0, sizeof info);
        for (;;) {
            if (::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0)
                return info.si_pid == m_pid;
            if (errno != EINTR)
                return true;
        }
    }

    // Waits until output comes (and hands it on), the child ends, a stop is
    // raised (when watchStop) or timeoutMs (-1: none) passes, whichever is
    // first; a signal caught meanwhile ends it too.
    void waitOnce(int timeoutMs, bool watchStop)
    {
        pollfd watched[3];
        nfds_t count = 0;
        if (m_output.get() >= 0)
            watched[count++] = {m_output.get(), POLLIN, 0};
        if (m_exit.get() >= 0)
            watched[count++] = {m_exit.get(), POLLIN, 0};
        else
            timeoutMs = timeoutMs < 0 ? kExitPollMs : std::min(timeoutMs, kExitPollMs);
        if (watchStop)
            watched[count++] = {WaitInterrupt::descriptor(), POLLIN, 0};
        if (::poll(watched, count, timeoutMs) > 0 && m_output.get() >= 0 && watched[0].revents != 0)
            takeOutput();
    }

    // Hands on what the pipe holds now; closes it at its end.
    void takeOutput()
    {
        if (m_output.get() < 0)
            return;
        QByteArray bytes;
        char buffer[65536];
        while (bytes.size() < kMaxPieceBytes) {
            const ssize_t got = ::read(m_output.get(), buffer, sizeof buffer);
            if (got > 0) {
                bytes.append(buffer, int(got));
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            // Nothing more for now, or the end (every writer gone).
            if (got == 0 || errno != EAGAIN)
                m_output.close();
            break;
        }
        if (!bytes.isEmpty())
            m_sink(bytes);
    }

    // Sends the signal to the child's group, and to the child itself should
    // it have left that group.
    void signalAll(int signal) const
    {
        ::kill(-m_pid, signal);
        ::kill(m_pid, signal);
    }

    // The exit status; the child has ended or been killed.
    int reap() const
    {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }

private:
    pid_t m_pid;
    Descriptor m_output;
    Descriptor m_exit;
    const OutputSink &m_sink;
};

} // namespace

Outcome run(const QString &program, const QStringList &arguments, const OutputSink &output)
{
    Outcome outcome;
    if (WaitInterrupt::isRaised()) {
        outcome.end = Stopped;
        return outcome;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        outcome.error = errorText(errno);
        return outcome;
    }
    Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);
    ::fcntl(readEnd.get(), F_SETFL, ::fcntl(readEnd.get(), F_GETFL) | O_NONBLOCK);
    pid_t pid = 0;
    if (!spawn(program, arguments, writeEnd.get(), &pid, &outcome.error))
        return outcome;
    writeEnd.close();
    ChildWatch watch(pid, readEnd.release(), output);

    bool stopped = false;
    while (!watch.hasEnded()) {
        // The stop's descriptor stays readable once raised, so a stop that
        // comes between this look and the wait still ends the wait.
        if (WaitInterrupt::isRaised()) {
            stopped = true;
            break;
        }
        watch.waitOnce(-1, true);
    }
    if (stopped) {
        watch.signalAll(SIGTERM);
        // Output on its way is still handed on meanwhile.
        for (long long left = WaitInterrupt::graceLeftMs(); left > 0 && !watch.hasEnded();
             left = WaitInterrupt::graceLeftMs())
            watch.waitOnce(int(left), false);
        // The child if it held out, and whatever it started in its group.
        watch.signalAll(SIGKILL);
    }
    const int status = watch.reap();
    // What is left in the pipe; a process the child left behind may keep it
    // open, so this takes only what is there.
    watch.takeOutput();

    if (stopped) {
        outcome.end = Stopped;
    } else if (WIFEXITED(status)) {
        outcome.end = Exited;
        outcome.exitCode = WEXITSTATUS(status);
    } else {
        outcome.end = Crashed;
    }
    return outcome;
}

} // namespace StoppableChild
