// Curve descriptions of the elliptic-curve module and their reductions.
#include <cstring>

#include "ec_ecc.h"

namespace {

// Turns hexadecimal constants into ready EccCurve tables for P-256 and SM2 and supplies the
// modular reduction that goes with each. A table is built on the first call of its accessor and
// then shared as a constant. Field multiplications reach the reductions through the table's
// mmod_fast pointer, and the reductions in turn fetch the prime from the same accessor. Building a
// table must therefore not perform field arithmetic, or the accessor would re-enter its own
// initialisation.
constexpr int kWords = 8;

// Big-endian hexadecimal text of 64 digits to 8 words.
void hexToWords(const char* hex, ecc_word_t* words) {
    for (int i = 0; i < kWords; ++i) {
        ecc_word_t w = 0;
        // Word 0 is the least significant, so it comes from the last eight digits, at hex + 56,
        // and word 7 from the first eight.
        const char* digits = hex + 8 * (kWords - 1 - i);
        for (int d = 0; d < 8; ++d) {
            const char ch = digits[d];
            // Setting bit 0x20 maps upper-case letters to lower case, so 'F' and 'f' both give 15.
            const int v = ch <= '9' ? ch - '0' : (ch | 0x20) - 'a' + 10;
            w = (w << 4) | ecc_word_t(v);
        }
        words[i] = w;
    }
}

struct CurveText {
    const char* p;
    const char* n;
    const char* gx;
    const char* gy;
    const char* b;
};

EccCurve makeCurve(const CurveText& text, void (*mmod_fast)(ecc_word_t*, ecc_word_t*)) {
    EccCurve curve{};
    curve.num_words = kWords;
    curve.num_bytes = 4 * kWords;
    hexToWords(text.p, curve.p);
    hexToWords(text.n, curve.n);
    hexToWords(text.gx, curve.G);
    hexToWords(text.gy, curve.G + kWords);
    hexToWords(text.b, curve.b);
    // Derived from n instead of being written down; both orders here start with the digit F, which
    // gives 256 bits.
    curve.num_n_bits = uint16_t(ecc_bit_count(curve.n, kWords));
    curve.double_jacobian = ecc_double_jacobian;
    curve.x_side = ecc_x_side;
    curve.mmod_fast = mmod_fast;
    return curve;
}

// secp256r1 (NIST P-256).
const CurveText kP256 = {
    "FFFFFFFF00000001000000000000000000000000FFFFFFFFFFFFFFFFFFFFFFFF",
    "FFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632551",
    "6B17D1F2E12C4247F8BCE6E563A440F277037D812DEB33A0F4A13945D898C296",
    "4FE342E2FE1A7F9B8EE7EB4A7C0F9E162BCE33576B315ECECBB6406837BF51F5",
    "5AC635D8AA3A93E7B3EBBD55769886BC651D06B0CC53B0F63BCE3C3E27D2604B",
};

// The recommended 256-bit SM2 prime curve.
const CurveText kSm2 = {
    "FFFFFFFEFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00000000FFFFFFFFFFFFFFFF",
    "FFFFFFFEFFFFFFFFFFFFFFFFFFFFFFFF7203DF6B21C6052B53BBF40939D54123",
    "32C4AE2C1F1981195F9904466A39C9948FE30BBFF2660BE1715A4589334C74C7",
    "BC3736A2F4F6779C59BDCEE36B692153D0A9877CC62A474002DF32E52139F0A0",
    "28E9FA9E9D9F5E344D5A9E4BCF6509A7F39789F515AB8F92DDBCBD414D940E93",
};

}  // namespace

const EccCurve* ecc_curve_p256() {
    static const EccCurve curve = makeCurve(kP256, ecc_reduce_p256);
    return &curve;
}

const EccCurve* ecc_curve_sm2() {
    static const EccCurve curve = makeCurve(kSm2, ecc_reduce_sm2);
    return &curve;
}

// Rounds the order's bit count up to whole bytes: (256 + 7) / 8 = 32.
int ecc_private_key_size(const EccCurve* curve) { return (curve->num_n_bits + 7) / 8; }

int ecc_public_key_size(const EccCurve* curve) { return 2 * curve->num_bytes; }

// The special form of the P-256 prime allows reduction by additions and
// subtractions of rearranged words of the product:
//   t + 2 s1 + 2 s2 + s3 + s4 - d1 - d2 - d3 - d4,
// accumulated column by column with a signed carry.
void ecc_reduce_p256(ecc_word_t* result, ecc_word_t* product) {
    // The words are widened to signed 64 bits because the columns subtract. Reading them all first
    // also lets the result overlap the product.
    const int64_t c0 = product[0], c1 = product[1], c2 = product[2], c3 = product[3];
    const int64_t c4 = product[4], c5 = product[5], c6 = product[6], c7 = product[7];
    const int64_t c8 = product[8], c9 = product[9], c10 = product[10], c11 = product[11];
    const int64_t c12 = product[12], c13 = product[13], c14 = product[14], c15 = product[15];

    const int64_t column[kWords] = {
        c0 + c8 + c9 - c11 - c12 - c13 - c14,
        c1 + c9 + c10 - c12 - c13 - c14 - c15,
        c2 + c10 + c11 - c13 - c14 - c15,
        c3 + 2 * c11 + 2 * c12 + c13 - c15 - c8 - c9,
        c4 + 2 * c12 + 2 * c13 + c14 - c9 - c10,
        c5 + 2 * c13 + 2 * c14 + c15 - c10 - c11,
        c6 + 3 * c14 + 2 * c15 + c13 - c8 - c9,
        c7 + 3 * c15 + c8 - c10 - c11 - c12 - c13,
    };
    int64_t carry = 0;
    for (int i = 0; i < kWords; ++i) {
        const int64_t v = column[i] + carry;
        result[i] = ecc_word_t(uint64_t(v));
        // The carry may be negative. For v = -1 the stored word is 0xFFFFFFFF, and (-1 -
        // 0xFFFFFFFF) / 2^32 gives a carry of -1.
        carry = (v - int64_t(result[i])) / (int64_t(1) << 32);  // exact: floor division
    }
    // The value is now carry * 2^256 + result. Adding p until the carry is no longer negative,
    // then subtracting p while the carry is positive or the result is not below p, leaves the
    // unique remainder in [0, p - 1].
    const ecc_word_t* p = ecc_curve_p256()->p;
    while (carry < 0) carry += ecc_add(result, result, p, kWords);
    while (carry > 0 || ecc_compare(result, p, kWords) >= 0) carry -= ecc_sub(result, result, p, kWords);
}

// Uses the generic shift-and-subtract reduction, which works on its own copy, so here the product
// stays unchanged.
void ecc_reduce_sm2(ecc_word_t* result, ecc_word_t* product) {
    ecc_mod_reduce(result, product, ecc_curve_sm2()->p, kWords);
}
