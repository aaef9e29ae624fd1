#pragma once
// A private temporary folder (mode 0700, unique name) removed with all its
// content when the object goes out of scope, on every path.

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

private:
    std::string m_path;
};
