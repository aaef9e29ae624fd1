#pragma once
// Helpers of the crypto helper tests: fixture paths, private temporary
// folders, hex conversion and independent signature checks with the library.

#include "crypto_utils.h"

#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace crypto_test {

inline std::string keysDir()
{
    return std::string(KVN_TEST_DATA_DIR) + "/keys";
}
inline std::string cert(const std::string &name)
{
    return keysDir() + "/crts/" + name + "_crt.pem";
}
inline std::string key(const std::string &name)
{
    return keysDir() + "/keys/" + name + "_key.pem";
}

inline std::vector<uint8_t> unhex(const std::string &text)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
    }
    return out;
}

inline std::string hex(const uint8_t *data, size_t length)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}
inline std::string hex(const std::vector<uint8_t> &data)
{
    return hex(data.data(), data.size());
}

inline std::vector<uint8_t> readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeAll(const std::string &path, const std::vector<uint8_t> &data)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(data.data()), static_cast<std::streamsize>(data.size()));
}

inline std::vector<uint8_t> randomData(size_t length)
{
    std::vector<uint8_t> data(length);
    if (length > 0) {
        EXPECT_EQ(random_bytes(data.data(), length), CRYPTO_SUCCESS);
    }
    return data;
}

// DER form of a fixed-width r || s signature.
inline std::vector<uint8_t> derFromRs(const uint8_t *rs, size_t length)
{
    const int c = static_cast<int>(length / 2);
    ECDSA_SIG *sig = ECDSA_SIG_new();
    ECDSA_SIG_set0(sig, BN_bin2bn(rs, c, nullptr), BN_bin2bn(rs + c, c, nullptr));
    unsigned char *der = nullptr;
    const int derLength = i2d_ECDSA_SIG(sig, &der);
    std::vector<uint8_t> out(der, der + (derLength > 0 ? derLength : 0));
    OPENSSL_free(der);
    ECDSA_SIG_free(sig);
    return out;
}

// Verifies r || s over `message` with the certificate's public key the way
// a verifier would: ECDSA with the digest, or SM2 with SM3 and the default
// identity (the library computes Z itself).
inline bool verifyWithCertificate(const std::string &certPath, const std::vector<uint8_t> &message,
                                  const uint8_t *rs, size_t rsLength, const EVP_MD *md, bool sm2)
{
    X509Ptr x509 = load_certificate(certPath);
    if (!x509) {
        return false;
    }
    EVP_PKEY *pub = X509_get0_pubkey(x509.get());
    const std::vector<uint8_t> der = derFromRs(rs, rsLength);
    EVP_MD_CTX *mdCtx = EVP_MD_CTX_new();
    EVP_PKEY_CTX *pctx = EVP_PKEY_CTX_new_from_pkey(nullptr, pub, nullptr);
    bool ok = mdCtx && pctx;
    if (ok && sm2) {
        ok = EVP_PKEY_CTX_set1_id(pctx, "1234567812345678", 16) == 1;
    }
    if (ok) {
        EVP_MD_CTX_set_pkey_ctx(mdCtx, pctx);
        ok = EVP_DigestVerifyInit(mdCtx, nullptr, md, nullptr, pub) == 1
            && EVP_DigestVerify(mdCtx, der.data(), der.size(), message.data(), message.size()) == 1;
    }
    EVP_MD_CTX_free(mdCtx);
    EVP_PKEY_CTX_free(pctx);
    return ok;
}

// A FIFO nobody writes, for as long as it lives. A reader that waits on it
// would wait for ever; a guard thread opens the writing end whenever a reader
// waits and closes it at once, so that reader sees an empty file, goes on and
// is caught by wasOpened(). The guard first lets a second pass: a reader that
// opens the FIFO without waiting, to refuse it on what it opened, holds it
// open only for a moment, and a guard that happened to look in that moment
// would take it for one that waits.
class GuardedFifo {
public:
    explicit GuardedFifo(const std::string &path) : m_path(path)
    {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        m_guard = std::thread([this]() {
            const auto firstLook = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (!m_stop && std::chrono::steady_clock::now() < firstLook)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            while (!m_stop) {
                const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~GuardedFifo()
    {
        m_stop = true;
        m_guard.join();
        ::unlink(m_path.c_str());
    }
    GuardedFifo(const GuardedFifo &) = delete;
    GuardedFifo &operator=(const GuardedFifo &) = delete;
    bool wasOpened() const { return m_opened; }

private:
    std::string m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_guard;
};

// A private temporary folder for one test.
class TempFolderTest : public ::testing::Test {
protected:
    CryptoTempDir m_dir;
    std::string path(const std::string &name) const { return m_dir.filePath(name); }
};

} // namespace crypto_test
