/*
 * Computes a SHA-256 digest through OpenSSL's EVP interface: the constructor sets up the context,
 * update() feeds it and finish() closes it once. m_ok carries a failure of an earlier step
 * forward, so a caller can check ok() a single time, after finish().
 */
#include "sha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace RomCmd {

struct Sha256::Context {
    EVP_MD_CTX *md = nullptr;
    ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256()
    : m_context(new Context)
{
    m_context->md = EVP_MD_CTX_new();
    m_ok = m_context->md && EVP_DigestInit_ex(m_context->md, EVP_sha256(), nullptr) == 1;
}

Sha256::~Sha256() = default;

void Sha256::update(const void *data, size_t length)
{
    if (!m_ok || m_finished || length == 0)
        return;
    if (EVP_DigestUpdate(m_context->md, data, length) != 1)
        m_ok = false;
}

Sha256Digest Sha256::finish()
{
    Sha256Digest digest{};
    // A second finish() also clears ok(), so its all-zero digest cannot pass for a result.
    if (!m_ok || m_finished) {
        m_ok = false;
        return digest;
    }
    m_finished = true;
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(m_context->md, digest.data(), &size) != 1 || size != digest.size()) {
        m_ok = false;
        digest.fill(0);
    }
    return digest;
}

Sha256Digest Sha256::of(const void *data, size_t length)
{
    Sha256 hash;
    hash.update(data, length);
    return hash.finish();
}

void Sha256::releaseThreadState()
{
    OPENSSL_thread_stop();
}

} // namespace RomCmd
