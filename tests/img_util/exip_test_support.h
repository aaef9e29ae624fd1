// Independent reference for the EXIP tests: key unwrapping and counter-mode
// decryption done with OpenSSL from the published format, not with the
// builder's own code.
#ifndef KVN_IMG_EXIP_TEST_SUPPORT_H
#define KVN_IMG_EXIP_TEST_SUPPORT_H

#include <openssl/evp.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace exiptest {

using Bytes = std::vector<uint8_t>;

inline Bytes opensslWrap(const uint8_t* kek, const Bytes& plain, bool encrypt) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CIPHER_CTX_set_flags(ctx, EVP_CIPHER_CTX_FLAG_WRAP_ALLOW);
    Bytes out(plain.size() + 16);
    int len = 0, fin = 0;
    const bool ok = EVP_CipherInit_ex(ctx, EVP_aes_128_wrap(), nullptr, kek, nullptr, encrypt ? 1 : 0) == 1 &&
                    EVP_CipherUpdate(ctx, out.data(), &len, plain.data(), int(plain.size())) == 1 &&
                    EVP_CipherFinal_ex(ctx, out.data() + len, &fin) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return Bytes();
    out.resize(size_t(len + fin));
    return out;
}

inline void aesEcb(const uint8_t* key, const uint8_t in[16], uint8_t out[16]) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_EncryptUpdate(ctx, out, &len, in, 16);
    EVP_CIPHER_CTX_free(ctx);
    if (len != 16) throw std::runtime_error("AES-ECB failed");
}

inline uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A region as the device learns it from the key blob.
struct Region {
    uint8_t key[16];
    uint8_t nonce[8];
    uint32_t start;  // as wrapped (translated)
    uint32_t end;
    bool used() const { return start != 0 && end != 0; }
};

// Unwraps one 64-byte key blob entry; the plaintext must end in 8 zeros.
inline bool unwrapEntry(const uint8_t* kek, const uint8_t* entry, Region& region, Bytes* plainOut = nullptr) {
    const Bytes plain = opensslWrap(kek, Bytes(entry, entry + 48), false);
    if (plain.size() != 40) return false;
    std::memcpy(region.key, plain.data(), 16);
    std::memcpy(region.nonce, plain.data() + 16, 8);
    region.start = le32(plain.data() + 24);
    region.end = le32(plain.data() + 28);
    if (plainOut) *plainOut = plain;
    for (int i = 32; i < 40; ++i) {
        if (plain[size_t(i)]) return false;
    }
    return true;
}

inline uint32_t translate(uint32_t address) { return address > 0xAFFFFFFFu ? address - 0x30000000u : address; }

// Decrypts in place every 16-byte block of `image` (whose first byte sits at
// `base`) whose address lies in [start, end]; the counter block carries the
// nonce, the XOR of its two halves and the big-endian translated address.
inline void ctrCryptRegion(Bytes& image, uint32_t base, const uint8_t* key, const uint8_t* nonce, uint32_t start,
                           uint32_t end) {
    for (uint64_t a = (uint64_t(base) & ~uint64_t(15)); a < uint64_t(base) + image.size(); a += 16) {
        const uint32_t address = uint32_t(a);
        if (address < start || address > end) continue;
        uint8_t counter[16], stream[16];
        std::memcpy(counter, nonce, 8);
        for (int i = 0; i < 4; ++i) counter[8 + i] = nonce[i] ^ nonce[4 + i];
        const uint32_t t = translate(address);
        counter[12] = uint8_t(t >> 24);
        counter[13] = uint8_t(t >> 16);
        counter[14] = uint8_t(t >> 8);
        counter[15] = uint8_t(t);
        aesEcb(key, counter, stream);
        for (int i = 0; i < 16; ++i) {
            const uint64_t at = a + uint64_t(i);
            if (at >= base && at < uint64_t(base) + image.size()) image[size_t(at - base)] ^= stream[i];
        }
    }
}

}  // namespace exiptest

#endif  // KVN_IMG_EXIP_TEST_SUPPORT_H
