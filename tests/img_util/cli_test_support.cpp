/*
 * Gives tests scratch folders and file helpers, and runs the tool as a child process whose output
 * and end can be checked. Both runTool forms build a ToolProcess and call wait() on it at once; a
 * test that must look at the running child holds the object itself. The constructor sets up pipes,
 * arguments and environment, then forks, and wait() drains both output pipes until they close
 * before it reaps the child. The process id, the pipe ends and the m_waited flag link these steps,
 * and the flag lets the child be collected only once.
 */
#include "cli_test_support.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace imgtest {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kvn-img-test-XXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    m_path = buffer.data();
}

// FTW_DEPTH visits contents before their folder, as a folder can only be removed once empty.
// FTW_PHYS removes symbolic links themselves instead of following them out of the folder.
TempDir::~TempDir() {
    ::nftw(
        m_path.c_str(),
        [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

// A folder that cannot be opened gives an empty list, the same as an empty folder.
std::vector<std::string> TempDir::entries() const {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(m_path.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.emplace_back(e->d_name);
        }
        ::closedir(dir);
    }
    // readdir returns names in no fixed order, so sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as empty; fileExists tells the two cases apart.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const std::string& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

// Also true for folders, and it follows symbolic links, so a dangling link counts as absent.
bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

Bytes patternBytes(size_t length, uint32_t seed) {
    Bytes data(length);
    // A zero state would stay zero through the shifts and XORs below, so seed 0 is replaced by 1
    // and gives the same bytes as seed 1.
    uint32_t x = seed ? seed : 1;
    for (auto& b : data) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = uint8_t(x);
    }
    return data;
}

// The result can be passed back as state to go on with the next piece of data.
uint32_t crc32Register(uint32_t state, const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        state ^= data[i];
        for (int k = 0; k < 8; ++k) state = (state & 1) ? (state >> 1) ^ 0xEDB88320u : state >> 1;
    }
    return state;
}

// Leaves the other RunSetup fields at their defaults, so no deadline applies and the call blocks
// until the child closes its output.
RunResult runTool(const std::vector<std::string>& arguments, const std::string& cwd, const std::string& argv0) {
    RunSetup setup;
    setup.cwd = cwd;
    return ToolProcess(arguments, setup, argv0).wait();
}

RunResult runTool(const std::vector<std::string>& arguments, const RunSetup& setup) {
    return ToolProcess(arguments, setup).wait();
}

ToolProcess::ToolProcess(const std::vector<std::string>& arguments, const RunSetup& setup)
    : ToolProcess(arguments, setup, std::string()) {}

ToolProcess::ToolProcess(const std::vector<std::string>& arguments, const RunSetup& setup, const std::string& argv0) {
    // The -1 entries mark that no input pipe exists; the child and the parent both test for them
    // later.
    int outPipe[2], errPipe[2], inPipe[2] = {-1, -1};
    // O_CLOEXEC keeps these descriptors out of executed programs. The copies made by dup2 lose the
    // flag, so the tool gets just its standard streams.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (setup.standardInput) {
        // Written whole and closed before the child exists (the input is small
        // enough for the pipe's buffer), so a child that never reads it cannot
        // make the write wait or fail.
        const std::string& input = *setup.standardInput;
        if (::pipe2(inPipe, O_CLOEXEC) != 0 ||
            ::write(inPipe[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
            throw std::runtime_error("standard input not written");
        ::close(inPipe[1]);
    }
    // Everything the child needs is prepared before fork.
    std::string name = argv0.empty() ? std::string(KVN_IMG_UTIL_PATH) : argv0;
    // execve takes pointers to writable characters, so the strings are copied and must outlive the
    // argv array that points into them.
    std::vector<std::string> copy = arguments;
    std::vector<char*> argv;
    argv.push_back(&name[0]);
    for (auto& a : copy) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    // Drops an inherited TMPDIR when a new one is set, so the child sees a single value.
    for (char** e = environ; *e; ++e) {
        if (setup.tmpDir.empty() || std::strncmp(*e, "TMPDIR=", 7) != 0) environment.emplace_back(*e);
    }
    if (!setup.tmpDir.empty()) environment.push_back("TMPDIR=" + setup.tmpDir);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        if (inPipe[0] >= 0) ::dup2(inPipe[0], 0);
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        // Runs in the child, so the test's own folder stays unchanged. Exit statuses 126 here and
        // 125 after a failed execve mark a child that never became the tool.
        if (!setup.cwd.empty() && ::chdir(setup.cwd.c_str()) != 0) ::_exit(126);
        if (setup.fileSizeLimit != 0) {
            // A write past the limit then fails with EFBIG instead of killing the child.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(KVN_IMG_UTIL_PATH, argv.data(), envp.data());
        ::_exit(125);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (inPipe[0] >= 0) ::close(inPipe[0]);
    m_deadlineSeconds = setup.deadlineSeconds;
    m_out = outPipe[0];
    m_err = errPipe[0];
}

// Kills and reaps a child nobody waited for, so that a test that ends early leaves no process
// behind.
ToolProcess::~ToolProcess() {
    if (!m_waited && m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        wait();
    }
}

RunResult ToolProcess::wait() {
    RunResult result;
    // A second call returns the default result, with status -1 and empty texts.
    if (m_waited) return result;
    m_waited = true;
    pollfd fds[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    // Counts the pipes that have not reached end of file. Reading both in one loop keeps the child
    // from blocking on a full pipe while the other is being read.
    int open = 2;
    char buffer[65536];
    // Counted from this call, on a clock that changes to the system time do not move.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_deadlineSeconds);
    bool killed = false;
    while (open > 0) {
        if (m_deadlineSeconds > 0 && !killed && std::chrono::steady_clock::now() >= deadline) {
            ::kill(m_pid, SIGKILL);
            killed = true;
        }
        // With a deadline, poll wakes at least every 100 ms so the check above can run; without
        // one it sleeps until a pipe has news. Timeouts and interrupted calls simply go round
        // again.
        if (::poll(fds, 2, m_deadlineSeconds > 0 ? 100 : -1) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A hang-up must lead to a read as well, because the read returning 0 is what closes
            // the pipe and ends the loop.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, size_t(n));
            } else {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the finished pipe is no longer watched.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    // A child killed at the deadline therefore shows status -1 and signal SIGKILL.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

std::vector<std::string> openFilesOf(int pid) {
    std::vector<std::string> paths;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            char target[4096];
            // readlink adds no terminating null, so the path is built from the returned length.
            // The entries "." and ".." are not links, so they fail here and are left out.
            const ssize_t n = ::readlink((folder + "/" + e->d_name).c_str(), target, sizeof target - 1);
            if (n > 0) paths.emplace_back(target, size_t(n));
        }
        ::closedir(dir);
    }
    return paths;
}

}  // namespace imgtest
