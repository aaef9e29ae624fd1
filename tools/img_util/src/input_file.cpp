#include "input_file.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void printNotRegularFile(const std::string &path)
{
    std::printf("%s is not a regular file\n", path.c_str());
}

bool existsButNotRegular(const std::string &path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        return false;
    }
    return !S_ISREG(st.st_mode);
}

bool isFolder(const std::string &path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int openRegularFile(const std::string &path)
{
    if (path.empty()) {
        return -1;
    }
    // Non-blocking so that a pipe without a writer is refused rather than
    // waited for; the flag means nothing to a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        printNotRegularFile(path);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
