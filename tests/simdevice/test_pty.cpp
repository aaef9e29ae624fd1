// The pseudo-terminal front end and the standalone program, over real
// descriptors opened the way a host opens a serial port.

#include "simptyserver.h"
#include "test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Exercises the device through a real pseudo-terminal, served first from inside the test process
// and then by the standalone program. Port plays the host: it opens the terminal path in raw mode,
// writes frames, reads with a time-out and acknowledges what it receives. Program starts the
// executable with pipes, takes the terminal path from its first output line and ends it by closing
// its standard input. Tests with Program therefore read that line before opening a Port, and close
// stdin before waiting for the exit code.
class Port {
public:
    explicit Port(const std::string& path)
    {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
        termios tio{};
        if (m_fd >= 0 && tcgetattr(m_fd, &tio) == 0) {
            cfmakeraw(&tio);
            // With both values zero, read returns at once with what is there. The waiting is left
            // to poll, which can hold to a deadline.
            tio.c_cc[VMIN] = 0;
            tio.c_cc[VTIME] = 0;
            tcsetattr(m_fd, TCSAFLUSH, &tio);
        }
    }
    ~Port()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }
    void write(const SimBytes& b) { ASSERT_EQ(::write(m_fd, b.data(), b.size()), ssize_t(b.size())); }
    // Reads exactly n bytes or what came within the time-out.
    SimBytes read(size_t n, int timeoutMs = 5000)
    {
        SimBytes out;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (out.size() < n) {
            // Worked out again in each round, so the time-out limits the whole read and not each
            // piece of it.
            const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            pollfd p{m_fd, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, left) <= 0)
                break;
            uint8_t buf[4096];
            // Takes no more than was asked for, so a response that arrives together with the
            // acknowledge stays in the terminal for the next read.
            const ssize_t r = ::read(m_fd, buf, std::min(sizeof buf, n - out.size()));
            if (r <= 0)
                break;
            out.insert(out.end(), buf, buf + r);
        }
        return out;
    }
    // One command: frame, acknowledge, response frame, host acknowledge.
    SimBytes exchange(const SimBytes& payload)
    {
        write(SimUartLink::frame(payload));
        EXPECT_EQ(hex(read(2)), "5A A1");
        return readUnit();
    }
    SimBytes readUnit()
    {
        const SimBytes head = read(4);
        if (head.size() != 4)
            return {};
        const size_t n = size_t(head[2]) | size_t(head[3]) << 8;
        // The payload is followed by the two CRC bytes.
        SimBytes rest = read(n + 2);
        SimBytes frame = head;
        frame.insert(frame.end(), rest.begin(), rest.end());
        // Framing the payload again and comparing all bytes checks the start bytes, the length and
        // the CRC in one go.
        EXPECT_EQ(SimUartLink::frame(SimBytes(frame.begin() + 4, frame.begin() + 4 + long(n))), frame);
        // The host must acknowledge the frame; a speed change, for one, takes effect only after
        // this.
        write({0x5A, 0xA1});
        return SimBytes(frame.begin() + 4, frame.begin() + 4 + long(n));
    }

private:
    int m_fd = -1;
};

TEST(SimPty, RoundTripOverTheTerminalAsASerialPort)
{
    SimDevice dev;
    dev.setRomVersion("V1.0");
    SimPtyServer pty(dev);
    ASSERT_TRUE(pty.start()) << pty.errorString();
    const QString path = pty.slavePath();
    ASSERT_TRUE(path.startsWith("/dev/pts/"));
    {
        Port port(path.toStdString());
        ASSERT_TRUE(port.isOpen());
        // Written out byte by byte, CRC included, so the wire format is checked without relying on
        // SimUartLink::frame.
        port.write({0x5A, 0xA5, 0x08, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x75, 0xE8});
        EXPECT_EQ(hex(port.read(2)), "5A A1");
        const SimBytes r = port.readUnit();
        ASSERT_EQ(r.size(), 24u);
        // The version word holds the letter in its top byte and the numbers below it: 0x56 is V,
        // then 1, 0, 0.
        EXPECT_EQ(rd32(r, 8), 0x56010000u);
        // Control characters that a terminal would act on pass untouched.
        const SimBytes data = {0x0A, 0x0D, 0x03, 0x11, 0x13, 0x7F, 0x04, 0x1A};
        port.write(SimUartLink::frame(command(SimTag::WriteMemory, {0x40, 8, SimMemId::Ilm}, 0, data)));
        EXPECT_EQ(hex(port.read(2)), "5A A1");
        EXPECT_EQ(rd32(port.readUnit(), 4), 0u);
        EXPECT_EQ(dev.peek(SimMemId::Ilm, 0x40, 8), data);
    }
    // The host closes and opens the port again.
    {
        Port again(path.toStdString());
        EXPECT_EQ(rd32(again.exchange(command(SimTag::QueryRte, {5})), 4), 0u);
    }
    pty.stop();
    EXPECT_FALSE(pty.isRunning());
    ASSERT_TRUE(pty.start());
    // The path is asked for again after the restart instead of reusing the earlier one.
    Port third(pty.slavePathStd());
    EXPECT_EQ(rd32(third.exchange(command(SimTag::QueryRte, {5})), 4), 0u);
}

TEST(SimPty, PacedLineFollowsTheConfiguredSpeed)
{
    SimDevice dev;
    dev.setLineSpeed(230400);
    SimPtyServer pty(dev);
    pty.setPaced(true);
    ASSERT_TRUE(pty.start());
    Port port(pty.slavePathStd());
    const uint32_t length = 6000;
    auto timedRead = [&]() {
        const auto start = Clock::now();
        EXPECT_EQ(rd32(port.exchange(command(SimTag::ReadMemory, {0, length, SimMemId::Ilm})), 4), 0u);
        size_t got = 0;
        while (got < length) {
            const SimBytes p = port.readUnit();
            // An empty or header-only unit ends the loop, so missing data shows up as a wrong
            // total and not as an endless wait.
            if (p.size() <= 4)
                break;
            got += p.size() - 4;
        }
        EXPECT_EQ(got, length);
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    // 6000 data bytes plus framing at 23040 bytes per second.
    const double slow = timedRead();
    // Ten bit times per byte make 23040 bytes per second, so the data alone takes about 0.26 s.
    // Framing and acknowledges can only add to that.
    EXPECT_GE(slow, 6000.0 / 23040.0);
    EXPECT_EQ(rd32(port.exchange(command(SimTag::ConfigRte, {1, 3, 1, 2000000})), 4), 0u);
    // The switch follows the host's acknowledge, which is on the paced line too.
    for (int i = 0; i < 500 && dev.lineSpeed() != 2000000u; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The speed must have changed before the second measurement, or part of it would run at the
    // old rate.
    EXPECT_EQ(dev.lineSpeed(), 2000000u);
    const double fast = timedRead();
    EXPECT_GE(fast, 6000.0 / 200000.0);
    // Compared with the first run because a busy machine slows both. The data needs 0.03 s at this
    // speed against 0.26 s before, which leaves a wide margin below 60 percent.
    EXPECT_LT(fast, slow * 0.6);
}

// Runs the standalone program with pipes on its standard input and output.
class Program {
public:
    explicit Program(const std::vector<std::string>& args)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            // The child must also drop its copy of the write end of its own stdin, as done below;
            // while it held that, it would never see end of file.
            dup2(in[0], 0);
            dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            std::vector<char*> argv = {const_cast<char*>(KVN_SIM_DEVICE_PATH)};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only if execv fails. _exit skips the exit handlers and buffered output
            // inherited from the test process, and 127 differs from the codes 0 and 2 the tests
            // expect.
            _exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        m_stdin = in[1];
        m_stdout = out[0];
    }
    ~Program()
    {
        if (m_stdin >= 0)
            ::close(m_stdin);
        // A program that was not waited for is killed and reaped, so a failed test leaves no
        // process behind. After wait the pid may belong to another process and must not be
        // signalled.
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_stdout >= 0)
            ::close(m_stdout);
    }
    std::string firstLine()
    {
        std::string line;
        char c;
        pollfd p{m_stdout, POLLIN, 0};
        // Reads byte by byte up to the newline, waiting at most 10 s for each. On a time-out or
        // end of file it returns what it has, which the callers' check of the path then rejects.
        while (poll(&p, 1, 10000) > 0 && ::read(m_stdout, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    void closeStdin()
    {
        ::close(m_stdin);
        // Keeps the destructor from closing the same descriptor number a second time.
        m_stdin = -1;
    }
    int wait()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_reaped = true;
        // A program ended by a signal gives -1, which no expected exit code matches.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_stdin = -1, m_stdout = -1;
    bool m_reaped = false;
};

TEST(SimProgram, ServesADeviceWithTheGivenValuesUntilStdinCloses)
{
    // mkdtemp writes the final name into this array, so it has to be writable.
    char dir[] = "/tmp/simdevice-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string logPath = std::string(dir) + "/wire.log";
    Program program({"--rom-version", "F2.0", "--lifecycle", "7", "--status", "8=1002000", "--wire-log", logPath});
    const std::string path = program.firstLine();
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    {
        Port port(path);
        const SimBytes r = port.exchange(command(SimTag::QueryRte, {0}));
        ASSERT_EQ(r.size(), 24u);
        EXPECT_EQ(simVersionText(rd32(r, 8)), "F2.0.0");
        EXPECT_EQ(rd32(r, 16), 7u);
        // Tag 8 is Reset here: the status given on the command line comes back in its response.
        EXPECT_EQ(rd32(port.exchange(command(SimTag::Reset, {0})), 4), 1002000u);
    }
    program.closeStdin();
    // The log is read after the program has exited, so that everything it wrote is there.
    EXPECT_EQ(program.wait(), 0);
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    // The first line is 52 characters and the second 17, newlines included, which gives 69.
    EXPECT_EQ(text.str().substr(0, 69),
              "host-unit 5A A5 08 00 01 01 00 00 00 00 00 00 75 E8\ndevice-ack 5A A1\n");
    std::remove(logPath.c_str());
    rmdir(dir);
}

TEST(SimProgram, AbortStatusIsTheResponseAfterAnAbort)
{
    Program program({"--abort-unit", "1", "--abort-status", "0"});
    const std::string path = program.firstLine();
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    {
        Port port(path);
        port.write(SimUartLink::frame(command(SimTag::Reset, {0})));
        EXPECT_EQ(hex(port.read(2)), "5A A3");
        const SimBytes response = port.readUnit();
        // Four header bytes and the status word: the abort is followed by an ordinary response
        // that claims success.
        ASSERT_EQ(response.size(), 8u);
        EXPECT_EQ(rd32(response, 4), 0u);
        // Only the unit named is aborted.
        EXPECT_EQ(rd32(port.exchange(command(SimTag::QueryRte, {5})), 4), 0u);
    }
    program.closeStdin();
    EXPECT_EQ(program.wait(), 0);
}

TEST(SimProgram, EndlessNoiseFollowsTheAcknowledge)
{
    Program program({"--endless-noise", "1"});
    const std::string path = program.firstLine();
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    {
        Port port(path);
        port.write(SimUartLink::frame(command(SimTag::QueryRte, {0})));
        EXPECT_EQ(hex(port.read(2)), "5A A1");
        // Far more than any answer, and no frame start in it.
        const SimBytes noise = port.read(256 * 1024, 30000);
        // A frame with a 16-bit length ends after 65541 bytes at most, so 262144 bytes cannot be
        // one long answer.
        EXPECT_EQ(noise.size(), 256u * 1024);
        EXPECT_EQ(std::count(noise.begin(), noise.end(), uint8_t(0x5A)), 0);
    }
    program.closeStdin();
    EXPECT_EQ(program.wait(), 0);
}

TEST(SimProgram, RefusesUnknownOptions)
{
    Program program({"--no-such-option"});
    // Stdin is still open here, so the program must exit by itself.
    EXPECT_EQ(program.wait(), 2);
}

} // namespace
