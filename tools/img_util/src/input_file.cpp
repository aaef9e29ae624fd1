#include "input_file.h"

#include "string_utils.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void printNotRegularFile(const std::string &path)
{
    std::printf("%s is not a regular file\n", oneLine(path).c_str());
}

bool existsButNotRegular(const std::string &path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        return false;
    }
    return !S_ISREG(st.st_mode);
}

EInputOpen openRegularFile(const std::string &path, int *fd, uint64_t *size)
{
    *fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (*fd < 0) {
        return EInputOpen::CannotOpen;
    }
    struct stat st;
    if (::fstat(*fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(*fd);
        *fd = -1;
        printNotRegularFile(path);
        return EInputOpen::NotRegular;
    }
    if (size != nullptr) {
        *size = static_cast<uint64_t>(st.st_size);
    }
    return EInputOpen::Opened;
}

bool isFolder(const std::string &path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
