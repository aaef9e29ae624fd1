// Key material, key blob area and the address-driven counter-mode cipher of
// EXIP images.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include <openssl/evp.h>

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/platform_util.h>

#include "exip.h"
#include "keywrap.h"

namespace {

// Addresses from 0xB0000000 upward count as an alias of the memory 0x30000000 below them, so
// 0xB0001000 stands for 0x80001000.
constexpr uint32_t kAliasThreshold = 0xAFFFFFFFu;
constexpr uint32_t kAliasDistance = 0x30000000u;
constexpr uint32_t kFlagBit = 1u << 2;  // bit 2 of the end carries the context's flag
constexpr size_t kBlock = 16;
constexpr size_t kBatchBlocks = 512;  // key stream computed 8 KB at a time

// Any fixed text serves: it only separates this generator's output from
// other users of the same entropy source.
const char kPersonalisation[] = "kvn_img_util exip key generator";

// Owns one generator together with its entropy source. Nothing is seeded until the first fill(),
// so a run that needs no random bytes gathers no entropy.
class RandomGenerator {
public:
    RandomGenerator() {
        mbedtls_entropy_init(&m_entropy);
        mbedtls_ctr_drbg_init(&m_drbg);
    }
    ~RandomGenerator() {
        // The generator goes first because, once seeded, it holds a pointer to the entropy
        // context.
        mbedtls_ctr_drbg_free(&m_drbg);
        mbedtls_entropy_free(&m_entropy);
    }
    bool fill(uint8_t* out, size_t length) {
        // A failed seeding leaves the flag clear, so the next call tries to seed again.
        if (!m_seeded) {
            if (mbedtls_ctr_drbg_seed(&m_drbg, mbedtls_entropy_func, &m_entropy,
                                      reinterpret_cast<const unsigned char*>(kPersonalisation),
                                      sizeof kPersonalisation - 1) != 0) {
                return false;
            }
            m_seeded = true;
        }
        while (length > 0) {
            // One call to the library refuses more than MBEDTLS_CTR_DRBG_MAX_REQUEST bytes, so
            // longer requests are split.
            const size_t n = std::min<size_t>(length, MBEDTLS_CTR_DRBG_MAX_REQUEST);
            if (mbedtls_ctr_drbg_random(&m_drbg, out, n) != 0) return false;
            out += n;
            length -= n;
        }
        return true;
    }

private:
    mbedtls_entropy_context m_entropy;
    mbedtls_ctr_drbg_context m_drbg;
    bool m_seeded = false;
};

RandomGenerator& randomGenerator() {
    static RandomGenerator generator;
    return generator;
}

// A context with either bound at zero is unused: the encryptor sets up no cipher for it and it
// matches no address.
bool contextUsed(const ExipContext& c) { return c.start != 0 && c.end != 0; }

void putLe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// Works eight bytes at a time and finishes the remainder singly. The memcpy calls allow buffers of
// any alignment, and XOR gives the same bytes in either host byte order.
void xorInto(uint8_t* out, const uint8_t* stream, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t a, b;
        std::memcpy(&a, out + i, 8);
        std::memcpy(&b, stream + i, 8);
        a ^= b;
        std::memcpy(out + i, &a, 8);
    }
    for (; i < n; ++i) out[i] ^= stream[i];
}

}  // namespace

uint32_t swap_bytes32(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

// Zero bytes is a success even with a null pointer. On failure the message is printed here, and
// part of the buffer may already be filled.
bool exip_random_bytes(uint8_t* out, size_t length) {
    if (length == 0) return true;
    if (!out || !randomGenerator().fill(out, length)) {
        printf("Failed to generate random bytes\r\n");
        return false;
    }
    return true;
}

// Stores an inclusive range widened to whole alignment units, which must be a power of two. If the
// unit were 0x400, start 0x60001234 with length 0x100 would have its last byte at 0x60001333 and
// give 0x60001000 to 0x600013FF. An empty range, or one passing 4 GiB, is refused and leaves the
// context unchanged.
bool exip_set_region(ExipContext& context, uint32_t start, uint32_t length) {
    // The end follows the unrounded start, so every requested byte is
    // covered even when rounding the start down moved it.
    const uint64_t last = uint64_t(start) + length - 1;
    if (length == 0 || last > 0xFFFFFFFFu) return false;
    context.start = start & ~(EXIP_REGION_ALIGN - 1);
    context.end = uint32_t(last) | (EXIP_REGION_ALIGN - 1);
    return true;
}

uint32_t exip_translate_address(uint32_t address) {
    return address > kAliasThreshold ? address - kAliasDistance : address;
}

// Lays out the 40 bytes to be wrapped: key at 0, nonce at 16, start at 24 and end at 28, both
// little-endian, then eight zero bytes.
void exip_context_plaintext(const ExipContext& context, uint8_t out[40]) {
    uint32_t start = context.start;
    uint32_t end = context.end;
    // Both bounds follow the start: a region is translated as a whole.
    if (start > kAliasThreshold) {
        start -= kAliasDistance;
        end -= kAliasDistance;
    }
    std::memcpy(out, context.key, EXIP_KEY_SIZE);
    std::memcpy(out + 16, context.nonce, EXIP_NONCE_SIZE);
    putLe32(out + 24, start);
    // The bit is cleared only in this output; the context keeps its full end for address matching.
    // An end of 0x600013FF is written as 0x600013FB.
    putLe32(out + 28, end & ~kFlagBit);
    std::memset(out + 32, 0, 8);
}

// Fills an entry for each context, used or not: the wrapped 40 bytes first, then 16 random bytes
// at offset 48. Bytes outside the entries are left alone, so the caller must initialise the area.
// After a failure the area is incomplete and must not be used.
bool exip_build_key_blob_area(const ExipConfig& config, uint8_t out[EXIP_KEY_BLOB_AREA_SIZE]) {
    uint8_t plain[40];
    bool ok = true;
    for (int i = 0; i < EXIP_MAX_CONTEXTS && ok; ++i) {
        uint8_t* entry = out + EXIP_CONTEXT_ENTRY_SIZE * i;
        exip_context_plaintext(config.contexts[i], plain);
        ok = aes_key_wrap(plain, entry, config.kek) && exip_random_bytes(entry + 48, 16);
    }
    // Reached on failure too, as the loop ends through ok instead of returning. A plain memset on
    // a buffer about to go out of scope could be optimised away.
    mbedtls_platform_zeroize(plain, sizeof plain);
    return ok;
}

// Bytes 0 to 7 are the nonce, 8 to 11 its two halves XORed, and 12 to 15 the translated block
// address, big-endian. Nonce 01 02 03 04 05 06 07 08 with address 0x60001234 gives 04 04 04 0c,
// then 60 00 12 30.
void exip_counter_block(const uint8_t nonce[EXIP_NONCE_SIZE], uint32_t address, uint8_t out[16]) {
    const uint32_t a = exip_translate_address(address) & ~uint32_t(kBlock - 1);
    std::memcpy(out, nonce, 8);
    for (int i = 0; i < 4; ++i) out[8 + i] = uint8_t(nonce[i] ^ nonce[4 + i]);
    out[12] = uint8_t(a >> 24);
    out[13] = uint8_t(a >> 16);
    out[14] = uint8_t(a >> 8);
    out[15] = uint8_t(a);
}

// The key stream is made by encrypting a batch of counter blocks at once:
// OpenSSL's ECB runs several AES blocks through the cipher unit in parallel,
// which a block-at-a-time interface cannot. (The counter steps by 16 per
// block, with the address, so a standard counter-mode run does not apply.)
struct ExipEncryptor::Impl {
    // Stays null for unused contexts; the others are owned here and freed by the destructor.
    EVP_CIPHER_CTX* cipher[EXIP_MAX_CONTEXTS] = {};
    ExipContext contexts[EXIP_MAX_CONTEXTS];
    bool used[EXIP_MAX_CONTEXTS] = {};
};

// Copies the contexts, so the config need not outlive the encryptor. A cipher that cannot be set
// up only clears m_ok, so callers must check ok() before apply().
ExipEncryptor::ExipEncryptor(const ExipConfig& config) : m_impl(new Impl) {
    m_ok = true;
    for (int i = 0; i < EXIP_MAX_CONTEXTS; ++i) {
        m_impl->contexts[i] = config.contexts[i];
        m_impl->used[i] = contextUsed(config.contexts[i]);
        if (!m_impl->used[i]) continue;
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        m_impl->cipher[i] = ctx;
        if (!ctx || EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, config.contexts[i].key, nullptr) != 1 ||
            EVP_CIPHER_CTX_set_padding(ctx, 0) != 1) {
            m_ok = false;
        }
    }
}

ExipEncryptor::~ExipEncryptor() {
    // EVP_CIPHER_CTX_free accepts null, which covers unused contexts.
    for (EVP_CIPHER_CTX* ctx : m_impl->cipher) EVP_CIPHER_CTX_free(ctx);
    mbedtls_platform_zeroize(m_impl->contexts, sizeof m_impl->contexts);
    delete m_impl;
}

// Bounds are inclusive and compared with the address before alias translation. Where regions
// overlap, the lowest index wins.
int ExipEncryptor::contextFor(uint32_t address) const {
    for (int i = 0; i < EXIP_MAX_CONTEXTS; ++i) {
        const ExipContext& c = m_impl->contexts[i];
        if (m_impl->used[i] && c.start <= address && address <= c.end) return i;
    }
    return -1;
}

// Splits the data into runs that share one context, or none, and leaves bytes outside all regions
// unchanged. On failure, earlier runs have already been changed in place.
bool ExipEncryptor::apply(uint8_t* data, uint32_t address, size_t length) const {
    size_t pos = 0;
    while (pos < length) {
        const uint32_t a = uint32_t(address + pos);
        const int c = contextFor(a);
        // The run ends where membership can change: the end of the matching
        // region, the start of a region that takes precedence, or the wrap
        // of the address space.
        uint64_t runEnd = uint64_t(1) << 32;
        if (c >= 0) runEnd = uint64_t(m_impl->contexts[c].end) + 1;
        // Only a lower index can take over inside a matching region, while outside any region each
        // used context can begin one. With context 0 at 0x60002000-0x600023FF inside context 1 at
        // 0x60001000-0x60002FFF, a run from 0x60001000 stops at 0x60002000, the next at
        // 0x60002400, and context 1 then resumes.
        const int limit = c >= 0 ? c : EXIP_MAX_CONTEXTS;
        for (int j = 0; j < limit; ++j) {
            if (m_impl->used[j] && m_impl->contexts[j].start > a) {
                runEnd = std::min<uint64_t>(runEnd, m_impl->contexts[j].start);
            }
        }
        // runEnd is greater than a in every case, so n is at least 1 and the loop advances.
        const size_t n = size_t(std::min<uint64_t>(length - pos, runEnd - a));
        if (c >= 0 && !applyRun(c, data + pos, a, n)) return false;
        pos += n;
    }
    return true;
}

// XORs one run with its key stream; the whole run must lie in the given context. It may start or
// end inside a block, since the stream depends on the address alone.
bool ExipEncryptor::applyRun(int context, uint8_t* data, uint32_t address, size_t length) const {
    EVP_CIPHER_CTX* cipher = m_impl->cipher[context];
    // Only the address word changes from block to block.
    uint8_t prefix[kBlock];
    exip_counter_block(m_impl->contexts[context].nonce, 0, prefix);
    uint8_t stream[kBatchBlocks * kBlock];
    // The run never crosses the end of the address space, so 64-bit
    // arithmetic on the addresses is exact.
    uint64_t cur = address;
    const uint64_t end = cur + length;
    while (cur < end) {
        // For address 0x1008 and length 0x10, first is 0x1000 and two blocks are made; the XOR
        // then starts 8 bytes into the stream. Later batches start on a block boundary.
        const uint64_t first = cur & ~uint64_t(kBlock - 1);
        const size_t blocks = size_t(std::min<uint64_t>(kBatchBlocks, (end - first + kBlock - 1) / kBlock));
        for (size_t i = 0; i < blocks; ++i) {
            uint8_t* block = stream + kBlock * i;
            const uint32_t a = exip_translate_address(uint32_t(first + kBlock * i));
            std::memcpy(block, prefix, 12);
            block[12] = uint8_t(a >> 24);
            block[13] = uint8_t(a >> 16);
            block[14] = uint8_t(a >> 8);
            block[15] = uint8_t(a);
        }
        int produced = 0;
        // The counter blocks are overwritten by their own encryption, which OpenSSL allows when
        // input and output are the same buffer.
        if (EVP_EncryptUpdate(cipher, stream, &produced, stream, int(kBlock * blocks)) != 1 ||
            size_t(produced) != kBlock * blocks) {
            mbedtls_platform_zeroize(stream, sizeof stream);
            return false;
        }
        const uint64_t stop = std::min<uint64_t>(end, first + kBlock * blocks);
        xorInto(data + (cur - address), stream + (cur - first), size_t(stop - cur));
        cur = stop;
    }
    mbedtls_platform_zeroize(stream, sizeof stream);
    return true;
}

// Extends the length to the next block boundary of the address, not of the length, and only if the
// last byte is in a region. Address 0x1004 with length 0x10 ends at 0x1013, so inside a region the
// result is 0x1C.
size_t ExipEncryptor::paddedLength(uint32_t address, size_t length) const {
    if (length == 0) return 0;
    const uint32_t last = uint32_t(address + length - 1);
    if (contextFor(last) < 0) return length;
    const size_t tail = (last + 1) & (kBlock - 1);
    return tail == 0 ? length : length + kBlock - tail;
}

// The buffer needs room for up to 15 bytes beyond length. They are zeroed before encryption, and
// length is updated only on success.
bool exip_encrypt_chunk(const ExipConfig& config, uint8_t* chunk, uint32_t address, size_t& length) {
    ExipEncryptor encryptor(config);
    if (!encryptor.ok()) return false;
    const size_t padded = encryptor.paddedLength(address, length);
    std::memset(chunk + length, 0, padded - length);
    if (!encryptor.apply(chunk, address, padded)) return false;
    length = padded;
    return true;
}

void exip_print_summary(const ExipConfig& config) {
    uint32_t w[4];
    for (int i = 0; i < 4; ++i) {
        const uint8_t* p = config.kek + 4 * i;
        // Words are assembled little-endian and printed last word first, so key bytes 00 01 02 03
        // at the front appear as 0x03020100 at the end of the line.
        w[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    printf("Image for EXIP has been generated successfully, summary as below:\r\n");
    printf("kek otp words  = 0x%08x,0x%08x,0x%08x,0x%08x\r\n", w[3], w[2], w[1], w[0]);
    printf("\t%s\r\n", std::string(92, '-').c_str());
    for (int i = 0; i < EXIP_MAX_CONTEXTS; ++i) {
        const ExipContext& c = config.contexts[i];
        printf("\tctx[%d]:", i);
        printf("\tstart  = 0x%08x\r\n", c.start);
        printf("\tend    = 0x%08x\r\n", c.end);
        printf("\tcounter=");
        for (uint8_t b : c.nonce) printf(" 0x%02x", b);
        printf("\r\n\r\n");
    }
    fflush(stdout);
}
