#include "crypto_temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

CryptoTempDir::CryptoTempDir()
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        base = "/tmp";
    }
    std::string pattern = (base / "kvn_img_XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data())) {
        m_path = name.data();
    }
}

CryptoTempDir::~CryptoTempDir()
{
    if (!m_path.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
}

std::string CryptoTempDir::filePath(const std::string &name) const
{
    return m_path + "/" + name;
}
