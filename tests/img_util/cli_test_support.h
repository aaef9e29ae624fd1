// Helpers of the builder's tests: private temporary folders, whole-file
// reads and writes, and running the built program as a child process.
#ifndef KVN_IMG_CLI_TEST_SUPPORT_H
#define KVN_IMG_CLI_TEST_SUPPORT_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace imgtest {

using Bytes = std::vector<uint8_t>;

// A fresh folder under the system's temporary folder, removed with all its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::string m_path;
};

Bytes readBytes(const std::string& path);
std::string readText(const std::string& path);
void writeBytes(const std::string& path, const Bytes& data);
bool fileExists(const std::string& path);
// Deterministic bytes (a simple generator) of the given length.
Bytes patternBytes(size_t length, uint32_t seed = 1);
// CRC-32 (IEEE 802.3) bit by bit, straight from its definition: the running
// register after `size` bytes from `state`, without the final complement.
uint32_t crc32Register(uint32_t state, const uint8_t* data, size_t size);
// The complete CRC-32 of the bytes.
inline uint32_t crc32Of(const Bytes& data) { return ~crc32Register(0xFFFFFFFFu, data.data(), data.size()); }

struct RunResult {
    int status = -1;  // exit status, or -1 when the child did not exit normally
    int signal = 0;   // the signal that ended the child, if one did
    std::string out;
    std::string err;
};
// Runs the built kvn_img_util with the arguments in the folder cwd (empty:
// the current one). argv0 replaces the program name the child sees.
RunResult runTool(const std::vector<std::string>& arguments, const std::string& cwd = std::string(),
                  const std::string& argv0 = std::string());

// How a child is started beyond its arguments.
struct RunSetup {
    std::string cwd;
    std::string tmpDir;              // TMPDIR of the child when not empty
    unsigned long long fileSizeLimit = 0;  // bytes; 0 keeps the limit (SIGXFSZ is then ignored)
    // A child still running this many seconds after its start is killed, so
    // a command that never ends fails its test instead of hanging it. 0: none.
    int deadlineSeconds = 0;
    // Fed to the child's standard input through a pipe, which is then
    // closed; without it the child inherits the test's standard input.
    std::optional<std::string> standardInput;
};

// A running kvn_img_util; wait() collects its output and status.
class ToolProcess {
public:
    ToolProcess(const std::vector<std::string>& arguments, const RunSetup& setup);
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;
    int pid() const { return m_pid; }
    RunResult wait();

private:
    friend RunResult runTool(const std::vector<std::string>&, const std::string&, const std::string&);
    ToolProcess(const std::vector<std::string>& arguments, const RunSetup& setup, const std::string& argv0);
    int m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    bool m_waited = false;
    int m_deadlineSeconds = 0;
};

RunResult runTool(const std::vector<std::string>& arguments, const RunSetup& setup);

// Paths the process holds open (the targets of its descriptors).
std::vector<std::string> openFilesOf(int pid);

}  // namespace imgtest

#endif  // KVN_IMG_CLI_TEST_SUPPORT_H
