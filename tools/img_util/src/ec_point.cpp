// Points, scalar multiplication, keys and random scalars of the
// elliptic-curve module.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ec_ecc.h"

namespace {

ecc_rng_function g_rng = ecc_default_rng;

using Words = ecc_word_t[ECC_MAX_WORDS];

// (x, y) to Jacobian coordinates with the given Z: (x z^2, y z^3).
void ecc_apply_z(ecc_word_t* X1, ecc_word_t* Y1, const ecc_word_t* Z, const EccCurve* curve) {
    Words t;
    ecc_mod_square_fast(t, Z, curve);
    ecc_mod_mult_fast(X1, X1, t, curve);
    ecc_mod_mult_fast(t, t, Z, curve);
    ecc_mod_mult_fast(Y1, Y1, t, curve);
}

// From the affine point in (X1, Y1): (X1, Y1) becomes 2P and (X2, Y2)
// becomes P, both sharing the Z returned in `Z`.
void ecc_coz_initial_double(ecc_word_t* X1, ecc_word_t* Y1, ecc_word_t* X2, ecc_word_t* Y2,
                            const ecc_word_t* initial_Z, ecc_word_t* Z, const EccCurve* curve) {
    const int n = curve->num_words;
    ecc_copy(X2, X1, n);
    ecc_copy(Y2, Y1, n);
    ecc_clear(Z, n);
    if (initial_Z) {
        ecc_copy(Z, initial_Z, n);
    } else {
        Z[0] = 1;
    }
    ecc_apply_z(X1, Y1, Z, curve);
    curve->double_jacobian(X1, Y1, Z, curve);
    ecc_apply_z(X2, Y2, Z, curve);
}

// Co-Z addition. P = (X1, Y1) and Q = (X2, Y2) share Z. Afterwards
// (X2, Y2) = P + Q and (X1, Y1) = P, both under the new common Z.
void ecc_coz_add(ecc_word_t* X1, ecc_word_t* Y1, ecc_word_t* X2, ecc_word_t* Y2, ecc_word_t* Z,
                 const EccCurve* curve) {
    const int n = curve->num_words;
    const ecc_word_t* p = curve->p;
    Words lambda, a, b, c, d, x3, t;
    ecc_mod_sub(lambda, X2, X1, p, n);
    ecc_mod_mult_fast(Z, Z, lambda, curve);
    ecc_mod_square_fast(a, lambda, curve);
    ecc_mod_mult_fast(b, X1, a, curve);  // X1 under the new Z
    ecc_mod_mult_fast(c, X2, a, curve);
    ecc_mod_sub(d, Y2, Y1, p, n);
    ecc_mod_sub(t, c, b, p, n);
    ecc_mod_mult_fast(Y1, Y1, t, curve);  // Y1 under the new Z
    ecc_mod_square_fast(x3, d, curve);
    ecc_mod_sub(x3, x3, b, p, n);
    ecc_mod_sub(x3, x3, c, p, n);
    ecc_mod_sub(t, b, x3, p, n);
    ecc_mod_mult_fast(t, d, t, curve);
    ecc_mod_sub(Y2, t, Y1, p, n);
    ecc_copy(X2, x3, n);
    ecc_copy(X1, b, n);
}

// Conjugate co-Z addition. Afterwards (X2, Y2) = P + Q and (X1, Y1) = P - Q,
// both under the new common Z.
void ecc_coz_addc(ecc_word_t* X1, ecc_word_t* Y1, ecc_word_t* X2, ecc_word_t* Y2, ecc_word_t* Z,
                  const EccCurve* curve) {
    const int n = curve->num_words;
    const ecc_word_t* p = curve->p;
    Words lambda, a, b, c, d, f, e, t, xs, ys, xd, yd;
    ecc_mod_sub(lambda, X2, X1, p, n);
    ecc_mod_mult_fast(Z, Z, lambda, curve);
    ecc_mod_square_fast(a, lambda, curve);
    ecc_mod_mult_fast(b, X1, a, curve);
    ecc_mod_mult_fast(c, X2, a, curve);
    ecc_mod_sub(d, Y2, Y1, p, n);
    ecc_mod_add(f, Y2, Y1, p, n);
    ecc_mod_sub(t, c, b, p, n);
    ecc_mod_mult_fast(e, Y1, t, curve);
    // Sum: x = d^2 - b - c, y = d (b - x) - e.
    ecc_mod_square_fast(xs, d, curve);
    ecc_mod_sub(xs, xs, b, p, n);
    ecc_mod_sub(xs, xs, c, p, n);
    ecc_mod_sub(t, b, xs, p, n);
    ecc_mod_mult_fast(ys, d, t, curve);
    ecc_mod_sub(ys, ys, e, p, n);
    // Difference (Q negated): x = f^2 - b - c, y = f (x - b) - e.
    ecc_mod_square_fast(xd, f, curve);
    ecc_mod_sub(xd, xd, b, p, n);
    ecc_mod_sub(xd, xd, c, p, n);
    ecc_mod_sub(t, xd, b, p, n);
    ecc_mod_mult_fast(yd, f, t, curve);
    ecc_mod_sub(yd, yd, e, p, n);
    ecc_copy(X2, xs, n);
    ecc_copy(Y2, ys, n);
    ecc_copy(X1, xd, n);
    ecc_copy(Y1, yd, n);
}

// Jacobian point to affine (x, y); writes zeros for Z = 0.
void toAffine(ecc_word_t* result, const ecc_word_t* X, const ecc_word_t* Y, const ecc_word_t* Z,
              const EccCurve* curve) {
    const int n = curve->num_words;
    Words zinv, t;
    ecc_mod_inv(zinv, Z, curve->p, n);
    ecc_mod_square_fast(t, zinv, curve);
    ecc_mod_mult_fast(result, X, t, curve);
    ecc_mod_mult_fast(t, t, zinv, curve);
    ecc_mod_mult_fast(result + n, Y, t, curve);
}

}  // namespace

void ecc_set_rng(ecc_rng_function rng) { g_rng = rng; }

ecc_rng_function ecc_get_rng() { return g_rng; }

int ecc_default_rng(uint8_t* dest, unsigned size) {
    if (!dest || size == 0) return 0;
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) fd = ::open("/dev/random", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    unsigned got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, dest + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return 0;
        }
        got += unsigned(n);
    }
    ::close(fd);
    return 1;
}

ecc_word_t ecc_point_is_zero(const ecc_word_t* point, const EccCurve* curve) {
    return ecc_is_zero(point, 2 * curve->num_words);
}

void ecc_double_jacobian(ecc_word_t* X1, ecc_word_t* Y1, ecc_word_t* Z1, const EccCurve* curve) {
    const int n = curve->num_words;
    const ecc_word_t* p = curve->p;
    if (ecc_is_zero(Z1, n)) return;
    Words gamma, beta, delta, alpha, t, s;
    ecc_mod_square_fast(gamma, Y1, curve);     // Y^2
    ecc_mod_mult_fast(beta, X1, gamma, curve);  // X Y^2
    ecc_mod_square_fast(gamma, gamma, curve);  // Y^4
    ecc_mod_square_fast(delta, Z1, curve);     // Z^2
    ecc_mod_mult_fast(Z1, Y1, Z1, curve);
    ecc_mod_add(Z1, Z1, Z1, p, n);  // Z3 = 2 Y Z
    // With a = -3: alpha = 3 (X - Z^2)(X + Z^2).
    ecc_mod_add(t, X1, delta, p, n);
    ecc_mod_sub(alpha, X1, delta, p, n);
    ecc_mod_mult_fast(alpha, alpha, t, curve);
    ecc_mod_add(t, alpha, alpha, p, n);
    ecc_mod_add(alpha, t, alpha, p, n);
    // s = 4 X Y^2; X3 = alpha^2 - 2 s; Y3 = alpha (s - X3) - 8 Y^4.
    ecc_mod_add(s, beta, beta, p, n);
    ecc_mod_add(s, s, s, p, n);
    ecc_mod_square_fast(X1, alpha, curve);
    ecc_mod_sub(X1, X1, s, p, n);
    ecc_mod_sub(X1, X1, s, p, n);
    ecc_mod_sub(t, s, X1, p, n);
    ecc_mod_mult_fast(Y1, alpha, t, curve);
    ecc_mod_add(gamma, gamma, gamma, p, n);
    ecc_mod_add(gamma, gamma, gamma, p, n);
    ecc_mod_add(gamma, gamma, gamma, p, n);
    ecc_mod_sub(Y1, Y1, gamma, p, n);
}

void ecc_x_side(ecc_word_t* result, const ecc_word_t* x, const EccCurve* curve) {
    const int n = curve->num_words;
    Words three;
    ecc_clear(three, n);
    three[0] = 3;
    ecc_mod_square_fast(result, x, curve);
    ecc_mod_sub(result, result, three, curve->p, n);
    ecc_mod_mult_fast(result, result, x, curve);
    ecc_mod_add(result, result, curve->b, curve->p, n);
}

void ecc_point_mult(ecc_word_t* result, const ecc_word_t* point, const ecc_word_t* scalar,
                    const ecc_word_t* initial_Z, int num_bits, const EccCurve* curve) {
    const int n = curve->num_words;
    // Montgomery ladder: R0 = m P and R1 = (m + 1) P for the scalar's bits
    // seen so far, starting from the top bit, which is taken as set.
    Words Rx[2], Ry[2], Z;
    ecc_copy(Rx[1], point, n);
    ecc_copy(Ry[1], point + n, n);
    ecc_coz_initial_double(Rx[1], Ry[1], Rx[0], Ry[0], initial_Z, Z, curve);
    for (int i = num_bits - 2; i >= 0; --i) {
        const int bit = ecc_test_bit(scalar, i) ? 1 : 0;
        // (R_b - R_!b, R_b + R_!b), then their sum 2 R_b beside R_b + R_!b.
        ecc_coz_addc(Rx[bit], Ry[bit], Rx[1 - bit], Ry[1 - bit], Z, curve);
        ecc_coz_add(Rx[1 - bit], Ry[1 - bit], Rx[bit], Ry[bit], Z, curve);
    }
    toAffine(result, Rx[0], Ry[0], Z, curve);
}

ecc_word_t ecc_regularize_k(const ecc_word_t* k, ecc_word_t* k0, ecc_word_t* k1, const EccCurve* curve) {
    const int n = curve->num_words;
    const int bits = curve->num_n_bits;
    ecc_word_t carry = ecc_add(k0, k, curve->n, n);
    if (bits < n * 32) carry = carry || ecc_test_bit(k0, bits);
    ecc_add(k1, k0, curve->n, n);
    return carry;
}

int ecc_compute_public_point(ecc_word_t* result, const ecc_word_t* private_scalar, const EccCurve* curve) {
    const int n = curve->num_words;
    Words k0, k1, one, n_minus;
    const ecc_word_t use_k0 = ecc_regularize_k(private_scalar, k0, k1, curve);
    ecc_point_mult(result, curve->G, use_k0 ? k0 : k1, nullptr, curve->num_n_bits + 1, curve);

    // The co-Z ladder meets a doubling or the point at infinity on its way
    // for exactly three scalars of an order above 2^255: 1, n - 1 and n - 2
    // (their regularised forms pass through the multiples 0, -1 or (n-1)/2
    // of the order). Their products are G, -G and -2G.
    ecc_clear(one, n);
    one[0] = 1;
    ecc_sub(n_minus, curve->n, one, n);  // n - 1
    const bool is_one = !ecc_differs(private_scalar, one, n);
    const bool is_minus_one = !ecc_differs(private_scalar, n_minus, n);
    ecc_sub(n_minus, n_minus, one, n);  // n - 2
    const bool is_minus_two = !ecc_differs(private_scalar, n_minus, n);
    if (is_one || is_minus_one) {
        ecc_copy(result, curve->G, 2 * n);
    } else if (is_minus_two) {
        Words X, Y, Z;
        ecc_copy(X, curve->G, n);
        ecc_copy(Y, curve->G + n, n);
        ecc_clear(Z, n);
        Z[0] = 1;
        curve->double_jacobian(X, Y, Z, curve);
        toAffine(result, X, Y, Z, curve);
    }
    if (is_minus_one || is_minus_two) {
        ecc_word_t zero[ECC_MAX_WORDS] = {};
        ecc_mod_sub(result + n, zero, result + n, curve->p, n);
    }
    return !ecc_point_is_zero(result, curve);
}

int ecc_compute_public_key(const uint8_t* private_key, uint8_t* public_key, const EccCurve* curve) {
    const int n = curve->num_words;
    Words key;
    ecc_word_t point[2 * ECC_MAX_WORDS];
    ecc_bytes_to_words(key, private_key, ecc_private_key_size(curve));
    if (ecc_is_zero(key, n) || ecc_compare(curve->n, key, n) != 1) return 0;
    if (!ecc_compute_public_point(point, key, curve)) return 0;
    ecc_words_to_bytes(public_key, curve->num_bytes, point);
    ecc_words_to_bytes(public_key + curve->num_bytes, curve->num_bytes, point + n);
    return 1;
}

int ecc_valid_point(const ecc_word_t* point, const EccCurve* curve) {
    const int n = curve->num_words;
    if (ecc_point_is_zero(point, curve)) return -1;
    if (ecc_compare_ct(curve->p, point, n) != 1 || ecc_compare_ct(curve->p, point + n, n) != 1) return -2;
    Words lhs, rhs;
    ecc_mod_square_fast(lhs, point + n, curve);
    curve->x_side(rhs, point, curve);
    return ecc_differs(lhs, rhs, n) ? -3 : 0;
}

int ecc_valid_public_key(const uint8_t* public_key, const EccCurve* curve) {
    const int n = curve->num_words;
    ecc_word_t point[2 * ECC_MAX_WORDS];
    ecc_bytes_to_words(point, public_key, curve->num_bytes);
    ecc_bytes_to_words(point + n, public_key + curve->num_bytes, curve->num_bytes);
    if (!ecc_differs(point, curve->G, 2 * n)) return -4;
    return ecc_valid_point(point, curve);
}

int ecc_random_scalar(ecc_word_t* result, const ecc_word_t* bound, int num_words) {
    if (!g_rng) return 0;
    const int bits = ecc_bit_count(bound, num_words);
    for (int tries = 0; tries < 64; ++tries) {
        uint8_t bytes[4 * ECC_MAX_WORDS];
        if (!g_rng(bytes, unsigned(4 * num_words))) return 0;
        std::memcpy(result, bytes, size_t(4 * num_words));
        // Keep only as many bits as the bound has.
        for (int w = 0; w < num_words; ++w) {
            const int low = 32 * w;
            if (low >= bits) {
                result[w] = 0;
            } else if (bits - low < 32) {
                result[w] &= (ecc_word_t(1) << (bits - low)) - 1;
            }
        }
        if (!ecc_is_zero(result, num_words) && ecc_compare_ct(bound, result, num_words) == 1) return 1;
    }
    return 0;
}
