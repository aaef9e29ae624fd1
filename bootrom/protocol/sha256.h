#ifndef KVN_SHA256_H
#define KVN_SHA256_H

// SHA-256 for the verify-checksum command: the host hashes the data it wrote
// and the device compares the digest with its own hash of the memory range.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace RomCmd {

using Sha256Digest = std::array<uint8_t, 32>;

// Incremental hash, so files are hashed piece by piece without being held
// in memory. A failure of the crypto library makes ok() false; the digest
// is then not to be used.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void update(const void *data, size_t length);
    // Ends the hash; later updates are ignored.
    Sha256Digest finish();
    bool ok() const { return m_ok; }

    static Sha256Digest of(const void *data, size_t length);

    // Frees what the crypto library keeps for the calling thread (its error
    // queue); a later hash in that thread sets it up again. For a pool
    // thread at the end of a task: Qt's pool threads are detached, so one
    // may still be on its way out while the process's exit handlers tear the
    // library down, and the state it still held would then never be freed.
    static void releaseThreadState();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
    bool m_ok = false;
    bool m_finished = false;
};

} // namespace RomCmd

#endif // KVN_SHA256_H
