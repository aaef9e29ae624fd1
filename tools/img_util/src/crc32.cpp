#include "crc32.h"

#if defined(__x86_64__) || defined(__i386__)
#define KVN_CRC32_FOLDING 1
#include <immintrin.h>
#endif

namespace {

// Eight tables let the loop consume eight bytes per step; table 0 is the
// classic byte-at-a-time table.
struct Crc32Tables {
    uint32_t t[8][256];
    Crc32Tables() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            t[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i)
            for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
};

const Crc32Tables& tables() {
    static const Crc32Tables instance;
    return instance;
}

#ifdef KVN_CRC32_FOLDING

// Folding works on the message as a polynomial over GF(2): 16 bytes loaded
// little-endian hold, from bit 0 on, its coefficients from the highest power
// down. A block A that lies D bits before a block B adds A * x^D to B's
// frame, and A * x^D can be replaced by anything congruent modulo the CRC
// polynomial P without changing the CRC. Splitting A into its first (L) and
// second (H) 64 bits, A * x^D = L * x^(D+64) + H * x^D; a carry-less product
// of two such bit-reversed 64-bit halves carries one extra factor x, so L
// is multiplied by x^(D+63) mod P and H by x^(D-1) mod P, both written as
// x^32 * (x^(D+31) mod P) and x^32 * (x^(D-33) mod P) to fit 64 bits.

// x^n mod P with P = 0x104C11DB7, bit d holding the coefficient of x^d.
constexpr uint32_t xPowerModP(unsigned n) {
    uint32_t r = 1;
    for (unsigned i = 0; i < n; ++i) r = (r << 1) ^ ((r & 0x80000000u) ? 0x04C11DB7u : 0u);
    return r;
}

constexpr uint32_t reflect32(uint32_t v) {
    uint32_t r = 0;
    for (int i = 0; i < 32; ++i)
        if (v & (1u << i)) r |= 1u << (31 - i);
    return r;
}

// The multipliers that move a block D bits on: low half for L, high for H.
struct FoldPair {
    uint64_t forFirstHalf;
    uint64_t forSecondHalf;
};

constexpr FoldPair foldBy(unsigned bits) {
    return {reflect32(xPowerModP(bits + 31)), reflect32(xPowerModP(bits - 33))};
}

constexpr FoldPair kFold512 = foldBy(512);  // four blocks ahead
constexpr FoldPair kFold128 = foldBy(128);  // one block ahead

__attribute__((target("pclmul,sse2"))) inline __m128i fold(__m128i a, __m128i multipliers, __m128i next) {
    const __m128i first = _mm_clmulepi64_si128(a, multipliers, 0x00);
    const __m128i second = _mm_clmulepi64_si128(a, multipliers, 0x11);
    return _mm_xor_si128(_mm_xor_si128(first, second), next);
}

__attribute__((target("sse2"))) inline __m128i load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

__attribute__((target("pclmul,sse2"))) uint32_t foldedUpdate(uint32_t state, const uint8_t* p, size_t size) {
    if (size < 64) return Crc32Paths::tables(state, p, size);
    const __m128i by512 = _mm_set_epi64x(static_cast<long long>(kFold512.forSecondHalf),
                                         static_cast<long long>(kFold512.forFirstHalf));
    const __m128i by128 = _mm_set_epi64x(static_cast<long long>(kFold128.forSecondHalf),
                                         static_cast<long long>(kFold128.forFirstHalf));
    // The running register enters as if XORed into the first four bytes of
    // a message processed from a zero register.
    __m128i x0 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(state)));
    __m128i x1 = load(p + 16);
    __m128i x2 = load(p + 32);
    __m128i x3 = load(p + 48);
    p += 64;
    size -= 64;
    // Four independent chains keep the multiplier busy.
    while (size >= 64) {
        x0 = fold(x0, by512, load(p));
        x1 = fold(x1, by512, load(p + 16));
        x2 = fold(x2, by512, load(p + 32));
        x3 = fold(x3, by512, load(p + 48));
        p += 64;
        size -= 64;
    }
    __m128i x = fold(fold(fold(x0, by128, x1), by128, x2), by128, x3);
    while (size >= 16) {
        x = fold(x, by128, load(p));
        p += 16;
        size -= 16;
    }
    // What is left is congruent to the whole message: its 16 bytes through
    // the tables from a zero register, then the tail.
    alignas(16) uint8_t rest[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(rest), x);
    return Crc32Paths::tables(Crc32Paths::tables(0, rest, sizeof rest), p, size);
}

#endif  // KVN_CRC32_FOLDING

using UpdateFunction = uint32_t (*)(uint32_t, const uint8_t*, size_t);

UpdateFunction chosenUpdate() {
    static const UpdateFunction chosen = Crc32Paths::foldingAvailable() ? Crc32Paths::folded : Crc32Paths::tables;
    return chosen;
}

}  // namespace

namespace Crc32Paths {

uint32_t tables(uint32_t c, const uint8_t* p, size_t size) {
    const uint32_t(*t)[256] = ::tables().t;
    while (size >= 8) {
        const uint32_t lo = c ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        const uint32_t hi = uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24;
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
            t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
        p += 8;
        size -= 8;
    }
    while (size--) c = t[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
    return c;
}

bool foldingAvailable() {
#ifdef KVN_CRC32_FOLDING
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
#else
    return false;
#endif
}

uint32_t folded(uint32_t state, const uint8_t* data, size_t size) {
#ifdef KVN_CRC32_FOLDING
    return foldedUpdate(state, data, size);
#else
    return tables(state, data, size);
#endif
}

}  // namespace Crc32Paths

void Crc32::update(const void* data, size_t size) {
    m_state = chosenUpdate()(m_state, static_cast<const uint8_t*>(data), size);
}
