#pragma once
// A private temporary folder (mode 0700, unique name) removed with all its
// content when the object goes out of scope, on every path, and when the
// process is interrupted. The folder's name carries the process id, so a
// later run can remove folders left by a process that was killed outright.

#include <string>

class CryptoTempDir {
public:
    CryptoTempDir();
    ~CryptoTempDir();
    CryptoTempDir(const CryptoTempDir &) = delete;
    CryptoTempDir &operator=(const CryptoTempDir &) = delete;

    // False when the folder could not be created.
    bool valid() const { return !m_path.empty(); }
    const std::string &path() const { return m_path; }
    // Path of a file named `name` inside the folder.
    std::string filePath(const std::string &name) const;

    // Removes the private folders of this user that builder processes which
    // no longer exist left in the temporary folder.
    static void removeAbandoned();

private:
    std::string m_path;
    int m_ticket = -1;
};
