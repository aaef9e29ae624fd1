/*
 * Creates a uniquely named folder under the system's temporary directory, registers it for removal
 * on interruption and deletes it in the destructor. The constructor puts the process id into the
 * name, and removeAbandoned reads it back through ownerOf to find folders whose process is gone.
 * Both sides rely on temporaryBase and kPrefix, so the name pattern and ownerOf must change
 * together.
 */
#include "crypto_temp_dir.h"

#include "interrupt_cleanup.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char *kPrefix = "kvn_img_";

std::filesystem::path temporaryBase()
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : base;
}

// The process id in a name "kvn_img_<pid>_XXXXXX", or 0 for any other name.
pid_t ownerOf(const std::string &name)
{
    const std::string prefix = kPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    size_t at = prefix.size();
    unsigned long long pid = 0;
    const size_t digitsFrom = at;
    // The bound on pid stops the loop before the 64-bit product can overflow. A longer number then
    // fails the checks below.
    while (at < name.size() && name[at] >= '0' && name[at] <= '9' && pid < 0x7FFFFFFF) {
        pid = pid * 10 + unsigned(name[at] - '0');
        ++at;
    }
    // The six characters are those mkdtemp puts in place of XXXXXX. Zero is refused because kill
    // with pid 0 addresses the caller's own process group.
    if (at == digitsFrom || at >= name.size() || name[at] != '_' || name.size() - at - 1 != 6 || pid == 0 ||
        pid > 0x7FFFFFFF) {
        return 0;
    }
    return static_cast<pid_t>(pid);
}

}  // namespace

CryptoTempDir::CryptoTempDir()
{
    const std::string pattern =
        (temporaryBase() / (kPrefix + std::to_string(::getpid()) + "_XXXXXX")).string();
    // mkdtemp overwrites its argument, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    InterruptCleanup::installHandlers();
    if (::mkdtemp(name.data())) {
        m_path = name.data();
        m_ticket = InterruptCleanup::remember(m_path, InterruptCleanup::EKind::Folder);
    }
}

CryptoTempDir::~CryptoTempDir()
{
    if (!m_path.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // Forgotten last, so the folder stays registered while it is being removed.
    InterruptCleanup::forget(m_ticket);
}

std::string CryptoTempDir::filePath(const std::string &name) const
{
    return m_path + "/" + name;
}

void CryptoTempDir::removeAbandoned()
{
    std::error_code ec;
    std::filesystem::directory_iterator it(temporaryBase(), ec);
    if (ec) {
        return;
    }
    for (const std::filesystem::directory_entry &entry : it) {
        const pid_t owner = ownerOf(entry.path().filename().string());
        struct stat st;
        // lstat does not follow links, so a symbolic link with a matching name is skipped.
        if (owner == 0 || owner == ::getpid() || ::lstat(entry.path().c_str(), &st) != 0 ||
            !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
            continue;
        }
        // Only a process that is gone for certain; one of another user
        // answers EPERM and keeps its folder.
        if (::kill(owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
}
