#include "input_file.h"

#include <cstdio>
#include <sys/stat.h>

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
