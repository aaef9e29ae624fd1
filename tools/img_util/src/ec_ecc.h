// Elliptic-curve arithmetic over 256-bit prime fields: multi-word integer
// arithmetic, the P-256 and SM2 curves, point multiplication, public-key
// computation and validation, and random scalars. Self-contained; curves
// must have a = p - 3.
//
// Word vectors hold unsigned integers as 32-bit words, least significant
// word first. Curve values use 8 words, full products 16.
#ifndef KVN_IMG_EC_ECC_H
#define KVN_IMG_EC_ECC_H

#include <cstdint>

using ecc_word_t = uint32_t;
constexpr int ECC_MAX_WORDS = 8;

// Fills `dest` with `size` random bytes; 1 on success, 0 on failure.
using ecc_rng_function = int (*)(uint8_t* dest, unsigned size);

struct EccCurve {
    uint8_t num_words;    // 8
    uint8_t num_bytes;    // 32
    uint16_t num_n_bits;  // bit count of the group order
    ecc_word_t p[ECC_MAX_WORDS];
    ecc_word_t n[ECC_MAX_WORDS];
    ecc_word_t G[2 * ECC_MAX_WORDS];  // x then y
    ecc_word_t b[ECC_MAX_WORDS];
    // Jacobian doubling in place; a point with Z = 0 stays unchanged.
    void (*double_jacobian)(ecc_word_t* X1, ecc_word_t* Y1, ecc_word_t* Z1, const EccCurve* curve);
    // x^3 - 3x + b modulo p.
    void (*x_side)(ecc_word_t* result, const ecc_word_t* x, const EccCurve* curve);
    // Reduces a 16-word product modulo p (the product is used as scratch).
    void (*mmod_fast)(ecc_word_t* result, ecc_word_t* product);
};

// Random-source hook, initially ecc_default_rng.
void ecc_set_rng(ecc_rng_function rng);
ecc_rng_function ecc_get_rng();
// Reads /dev/urandom, or /dev/random when that cannot be opened.
int ecc_default_rng(uint8_t* dest, unsigned size);

const EccCurve* ecc_curve_p256();
const EccCurve* ecc_curve_sm2();

int ecc_private_key_size(const EccCurve* curve);
int ecc_public_key_size(const EccCurve* curve);

// Public key (x then y, big-endian) of a big-endian private key. 1 on
// success; 0 when the key is 0, not below n, or gives the point at infinity.
int ecc_compute_public_key(const uint8_t* private_key, uint8_t* public_key, const EccCurve* curve);
// 0 valid; -4 when the key is G itself; otherwise the code of ecc_valid_point.
int ecc_valid_public_key(const uint8_t* public_key, const EccCurve* curve);
// 0 valid; -1 all words zero; -2 x or y not below p; -3 not on the curve.
int ecc_valid_point(const ecc_word_t* point, const EccCurve* curve);
// G multiplied by the scalar; 1 unless the result is the point at infinity.
int ecc_compute_public_point(ecc_word_t* result, const ecc_word_t* private_scalar, const EccCurve* curve);
// 1 and a uniform value in [1, bound - 1]; 0 when the hook fails or 64
// draws are refused.
int ecc_random_scalar(ecc_word_t* result, const ecc_word_t* bound, int num_words);

void ecc_words_to_bytes(uint8_t* bytes, int num_bytes, const ecc_word_t* words);
void ecc_bytes_to_words(ecc_word_t* words, const uint8_t* bytes, int num_bytes);

// Word-vector operations.
void ecc_clear(ecc_word_t* v, int num_words);
ecc_word_t ecc_is_zero(const ecc_word_t* v, int num_words);  // 1 when zero
ecc_word_t ecc_test_bit(const ecc_word_t* v, int bit);       // non-zero when set
int ecc_word_count(const ecc_word_t* v, int max_words);      // significant words
int ecc_bit_count(const ecc_word_t* v, int max_words);       // significant bits
void ecc_copy(ecc_word_t* dest, const ecc_word_t* src, int num_words);
int ecc_compare(const ecc_word_t* left, const ecc_word_t* right, int num_words);     // sign, early exit
int ecc_compare_ct(const ecc_word_t* left, const ecc_word_t* right, int num_words);  // sign, constant time
ecc_word_t ecc_differs(const ecc_word_t* left, const ecc_word_t* right, int num_words);
// `if_true` when cond is 1, `if_false` when it is 0, without a branch.
inline ecc_word_t ecc_select(ecc_word_t if_true, ecc_word_t if_false, ecc_word_t cond) {
    const ecc_word_t mask = ecc_word_t(0) - (cond & 1);
    return (if_true & mask) | (if_false & ~mask);
}
ecc_word_t ecc_add(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, int num_words);
ecc_word_t ecc_sub(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, int num_words);
void ecc_shift_right1(ecc_word_t* v, int num_words);
void ecc_mult(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, int num_words);
void ecc_mod_add(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, const ecc_word_t* mod,
                 int num_words);
void ecc_mod_sub(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, const ecc_word_t* mod,
                 int num_words);
void ecc_mod_reduce(ecc_word_t* result, const ecc_word_t* product, const ecc_word_t* mod, int num_words);
void ecc_mod_mult(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, const ecc_word_t* mod,
                  int num_words);
void ecc_mod_mult_fast(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, const EccCurve* curve);
void ecc_mod_square_fast(ecc_word_t* result, const ecc_word_t* left, const EccCurve* curve);
void ecc_mod_half(ecc_word_t* v, const ecc_word_t* mod, int num_words);
void ecc_mod_inv(ecc_word_t* result, const ecc_word_t* input, const ecc_word_t* mod, int num_words);

// The curves' fast reductions of a 16-word product.
void ecc_reduce_p256(ecc_word_t* result, ecc_word_t* product);
void ecc_reduce_sm2(ecc_word_t* result, ecc_word_t* product);

// Point steps (points are x then y in word form).
ecc_word_t ecc_point_is_zero(const ecc_word_t* point, const EccCurve* curve);
void ecc_double_jacobian(ecc_word_t* X1, ecc_word_t* Y1, ecc_word_t* Z1, const EccCurve* curve);
void ecc_x_side(ecc_word_t* result, const ecc_word_t* x, const EccCurve* curve);
// Scalar multiplication over `num_bits` bits of `scalar` (the top bit is
// taken as set); initial_Z may be null.
void ecc_point_mult(ecc_word_t* result, const ecc_word_t* point, const ecc_word_t* scalar,
                    const ecc_word_t* initial_Z, int num_bits, const EccCurve* curve);
// k0 = k + n, k1 = k0 + n; returns 1 when k0 is the one to use.
ecc_word_t ecc_regularize_k(const ecc_word_t* k, ecc_word_t* k0, ecc_word_t* k1, const EccCurve* curve);

#endif  // KVN_IMG_EC_ECC_H
