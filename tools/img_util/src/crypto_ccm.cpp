/*
 * Implements CCM over a forward block cipher passed in as a function, which ccm_block_encrypt_for
 * builds from a key. Both entry points validate the parameters, then run two passes: compute_tag
 * chains the header block, associated data and plain text through CbcMac, and ctr_crypt xors the
 * data with encrypted counter blocks. Encryption computes the tag first and decryption computes it
 * last, since the MAC covers plain text in both directions. Counter 0 masks the tag and counters
 * from 1 mask the data, so they share no keystream block.
 */
#include "crypto_ccm.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr size_t kBlock = CRYPTO_BLOCK_SIZE;
// Keystream blocks made per call of the block function.
constexpr size_t kBatchBlocks = 256;

// The helpers below do not repeat these checks. They rely on a nonce of 7 to 13 bytes, which keeps
// q between 2 and 8 and the nonce copies inside their 16-byte blocks.
bool params_valid(const CcmParams &p, size_t length)
{
    if (p.nonceLength < 7 || p.nonceLength > 13 || !p.nonce) {
        return false;
    }
    if (p.tagLength < 4 || p.tagLength > 16 || p.tagLength % 2 != 0) {
        return false;
    }
    if (p.aadLength > 0 && !p.aad) {
        return false;
    }
    // The length field has q = 15 - nonce length bytes.
    const size_t q = 15 - p.nonceLength;
    // With a 13-byte nonce q is 2, so 65535 bytes pass, while 65536 >> 16 = 1 is refused. The q
    // test comes first because shifting a size_t by its full width is undefined.
    if (q < sizeof(size_t) && (length >> (8 * q)) != 0) {
        return false;
    }
    return true;
}

void xor_block(uint8_t *x, const uint8_t *y, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        x[i] ^= y[i];
    }
}

// Running CBC-MAC: X = E(X xor B) per block.
class CbcMac {
public:
    explicit CbcMac(const CcmBlockEncrypt &encrypt) : m_encrypt(encrypt) {}

    bool absorbBlock(const uint8_t *block, size_t n)
    {
        xor_block(m_state, block, n);
        // Encrypts in place, so the block function must accept one buffer as both input and
        // output.
        return m_encrypt(m_state, m_state, 1);
    }

    // Absorbs bytes, zero-padding only at flush().
    bool absorb(const uint8_t *data, size_t n)
    {
        while (n > 0) {
            // A 2-byte length header and 20 bytes of associated data fill one block and leave 6
            // bytes pending, which flush() pads with 10 zeros.
            const size_t take = (kBlock - m_fill < n) ? kBlock - m_fill : n;
            std::memcpy(m_pending + m_fill, data, take);
            m_fill += take;
            data += take;
            n -= take;
            if (m_fill == kBlock && !flush()) {
                return false;
            }
        }
        return true;
    }

    // Ends a section of the MAC input. On a block boundary nothing is pending, and no extra zero
    // block is absorbed.
    bool flush()
    {
        if (m_fill == 0) {
            return true;
        }
        std::memset(m_pending + m_fill, 0, kBlock - m_fill);
        m_fill = 0;
        return absorbBlock(m_pending, kBlock);
    }

    const uint8_t *value() const { return m_state; }

    ~CbcMac()
    {
        OPENSSL_cleanse(m_state, sizeof m_state);
        OPENSSL_cleanse(m_pending, sizeof m_pending);
    }

private:
    const CcmBlockEncrypt &m_encrypt;
    uint8_t m_state[kBlock] = {};
    uint8_t m_pending[kBlock] = {};
    size_t m_fill = 0;
};

// Stores value big-endian in the last q bytes and leaves the flags and nonce before them alone.
// With q = 2, the value 258 sets bytes 14 and 15 to 01 02.
void put_counter(uint8_t *block, size_t q, uint64_t value)
{
    for (size_t i = 0; i < q; ++i) {
        block[kBlock - 1 - i] = (i < 8) ? static_cast<uint8_t>(value >> (8 * i)) : 0;
    }
}

// MAC over B0, the encoded associated data and the plain text, then the tag
// T = MSB_t(MAC) xor MSB_t(E(Ctr0)). `plain` may be null when plainLength is 0.
bool compute_tag(const CcmBlockEncrypt &encrypt, const CcmParams &p, const uint8_t *plain, size_t plainLength,
                 uint8_t *tagOut)
{
    const size_t q = 15 - p.nonceLength;
    uint8_t b0[kBlock] = {};
    // With associated data, a 16-byte tag and a 13-byte nonce this gives 0x40 | (7 << 3) | 1 =
    // 0x79.
    b0[0] = static_cast<uint8_t>((p.aadLength > 0 ? 0x40 : 0) | (((p.tagLength - 2) / 2) << 3) | (q - 1));
    std::memcpy(b0 + 1, p.nonce, p.nonceLength);
    put_counter(b0, q, plainLength);

    CbcMac mac(encrypt);
    if (!mac.absorbBlock(b0, kBlock)) {
        return false;
    }
    if (p.aadLength > 0) {
        uint8_t head[10];
        size_t headLength = 0;
        const uint64_t a = p.aadLength;
        // The short form stops below 0xFF00, so a leading 0xFF marks a longer form. A length of 20
        // becomes 00 14, and 65536 becomes FF FE 00 01 00 00.
        if (a < 0xFF00) {
            head[0] = static_cast<uint8_t>(a >> 8);
            head[1] = static_cast<uint8_t>(a);
            headLength = 2;
        } else if (a <= 0xFFFFFFFFu) {
            head[0] = 0xFF;
            head[1] = 0xFE;
            for (int i = 0; i < 4; ++i) {
                head[2 + i] = static_cast<uint8_t>(a >> (8 * (3 - i)));
            }
            headLength = 6;
        } else {
            head[0] = 0xFF;
            head[1] = 0xFF;
            for (int i = 0; i < 8; ++i) {
                head[2 + i] = static_cast<uint8_t>(a >> (8 * (7 - i)));
            }
            headLength = 10;
        }
        // Header and data are flushed together as one padded section, so the plain text starts on
        // a fresh block.
        if (!mac.absorb(head, headLength) || !mac.absorb(p.aad, p.aadLength) || !mac.flush()) {
            return false;
        }
    }
    if (plainLength > 0 && (!mac.absorb(plain, plainLength) || !mac.flush())) {
        return false;
    }

    uint8_t ctr0[kBlock] = {};
    ctr0[0] = static_cast<uint8_t>(q - 1);
    std::memcpy(ctr0 + 1, p.nonce, p.nonceLength);
    uint8_t s0[kBlock];
    if (!encrypt(ctr0, s0, 1)) {
        return false;
    }
    for (size_t i = 0; i < p.tagLength; ++i) {
        tagOut[i] = mac.value()[i] ^ s0[i];
    }
    OPENSSL_cleanse(s0, sizeof s0);
    return true;
}

// out = in xor E(Ctr1), E(Ctr2), ...; in and out may be the same buffer.
bool ctr_crypt(const CcmBlockEncrypt &encrypt, const CcmParams &p, const uint8_t *in, size_t length, uint8_t *out)
{
    const size_t q = 15 - p.nonceLength;
    std::unique_ptr<uint8_t[]> counters(new uint8_t[kBatchBlocks * kBlock]);
    std::unique_ptr<uint8_t[]> stream(new uint8_t[kBatchBlocks * kBlock]);
    uint64_t counter = 1;
    size_t done = 0;
    bool ok = true;
    while (ok && done < length) {
        const size_t remaining = length - done;
        // Rounds up to cover a partial last block: 5000 bytes take 256 blocks, then 57 for the
        // remaining 904 bytes, leaving 8 keystream bytes unused.
        const size_t blocks = std::min(kBatchBlocks, (remaining + kBlock - 1) / kBlock);
        for (size_t b = 0; b < blocks; ++b) {
            uint8_t *c = counters.get() + b * kBlock;
            std::memset(c, 0, kBlock);
            c[0] = static_cast<uint8_t>(q - 1);
            std::memcpy(c + 1, p.nonce, p.nonceLength);
            put_counter(c, q, counter++);
        }
        ok = encrypt(counters.get(), stream.get(), blocks);
        const size_t n = std::min(remaining, blocks * kBlock);
        for (size_t i = 0; ok && i < n; ++i) {
            out[done + i] = in[done + i] ^ stream[i];
        }
        done += n;
    }
    OPENSSL_cleanse(stream.get(), kBatchBlocks * kBlock);
    return ok;
}

} // namespace

CcmBlockEncrypt ccm_block_encrypt_for(ECcmCipher cipher, const uint8_t *key, size_t keyLength)
{
    const EVP_CIPHER *ecb = nullptr;
    if (cipher == CCM_CIPHER_SM4 && keyLength == 16) {
        ecb = EVP_sm4_ecb();
    } else if (cipher == CCM_CIPHER_AES && keyLength == 16) {
        ecb = EVP_aes_128_ecb();
    } else if (cipher == CCM_CIPHER_AES && keyLength == 32) {
        ecb = EVP_aes_256_ecb();
    }
    if (!ecb || !key) {
        return {};
    }
    // Copies of the returned function share this context, and the last one frees it. It holds
    // mutable state, so copies must not run concurrently.
    std::shared_ptr<EVP_CIPHER_CTX> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), ecb, nullptr, key, nullptr) != 1
        || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
        return {};
    }
    return [ctx](const uint8_t *in, uint8_t *out, size_t blockCount) {
        int written = 0;
        const int n = static_cast<int>(blockCount * kBlock);
        return EVP_EncryptUpdate(ctx.get(), out, &written, in, n) == 1 && written == n;
    };
}

bool ccm_encrypt(const CcmBlockEncrypt &blockEncrypt, const CcmParams &params, const uint8_t *in, size_t length,
                 uint8_t *out, uint8_t *tag)
{
    if (!blockEncrypt || !tag || (length > 0 && (!in || !out)) || !params_valid(params, length)) {
        return false;
    }
    // The MAC covers the plain text, so it runs before an in-place encryption.
    return compute_tag(blockEncrypt, params, in, length, tag) && ctr_crypt(blockEncrypt, params, in, length, out);
}

bool ccm_decrypt(const CcmBlockEncrypt &blockEncrypt, const CcmParams &params, const uint8_t *in, size_t length,
                 uint8_t *out, const uint8_t *tag)
{
    if (!blockEncrypt || !tag || (length > 0 && (!in || !out)) || !params_valid(params, length)) {
        return false;
    }
    uint8_t expected[kBlock];
    // The output holds unverified plain text until the comparison succeeds. The MAC reads out, not
    // in, because an in-place call has already overwritten the input. CRYPTO_memcmp takes the same
    // time wherever the bytes differ.
    bool ok = ctr_crypt(blockEncrypt, params, in, length, out)
        && compute_tag(blockEncrypt, params, out, length, expected)
        && CRYPTO_memcmp(expected, tag, params.tagLength) == 0;
    OPENSSL_cleanse(expected, sizeof expected);
    if (!ok && length > 0) {
        OPENSSL_cleanse(out, length);
    }
    return ok;
}
