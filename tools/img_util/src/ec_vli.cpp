// Multi-word integer arithmetic of the elliptic-curve module. Additions,
// subtractions, comparisons and the generic reduction run over all words
// without data-dependent branches.
#include <cstring>

#include "ec_ecc.h"

namespace {

// Implements the integer and modular arithmetic on which the curve and point code rests, with
// vectors stored least significant word first. Plain addition and subtraction return the carry or
// borrow, and the modular versions use it to bring the result back below the modulus with one
// correction. Multiplication builds a double-length product that is then reduced, either by the
// generic routine or by the curve's own function. Inversion combines halving and modular
// subtraction. The modular add and subtract expect operands already below the modulus, and the
// callers provide the space for every result.
constexpr int kWordBits = 32;

// Three-word accumulator step: (r2:r1:r0) += a * b.
void ecc_mul_add(ecc_word_t a, ecc_word_t b, ecc_word_t* r0, ecc_word_t* r1, ecc_word_t* r2) {
    const uint64_t product = uint64_t(a) * b;
    uint64_t r01 = (uint64_t(*r1) << kWordBits) | *r0;
    // Unsigned addition wraps, so a sum smaller than the added product means a carry out of 64
    // bits, which goes to r2.
    r01 += product;
    *r2 += ecc_word_t(r01 < product);
    *r1 = ecc_word_t(r01 >> kWordBits);
    *r0 = ecc_word_t(r01);
}

}  // namespace

void ecc_clear(ecc_word_t* v, int num_words) {
    for (int i = 0; i < num_words; ++i) v[i] = 0;
}

ecc_word_t ecc_is_zero(const ecc_word_t* v, int num_words) {
    ecc_word_t bits = 0;
    for (int i = 0; i < num_words; ++i) bits |= v[i];
    return bits == 0;
}

// Returns the masked bit in place, not 1: bit 5 gives 32. The bit's word must exist in the vector.
ecc_word_t ecc_test_bit(const ecc_word_t* v, int bit) {
    return v[bit / kWordBits] & (ecc_word_t(1) << (bit % kWordBits));
}

// Gives 0 for an all-zero vector, because the scan then runs down to index -1.
int ecc_word_count(const ecc_word_t* v, int max_words) {
    int i = max_words - 1;
    while (i >= 0 && v[i] == 0) --i;
    return i + 1;
}

// For the words {0, 5} the top word 5 has three bits, so the result is 32 + 3 = 35.
int ecc_bit_count(const ecc_word_t* v, int max_words) {
    const int words = ecc_word_count(v, max_words);
    if (words == 0) return 0;
    ecc_word_t top = v[words - 1];
    int bits = 0;
    while (top) {
        top >>= 1;
        ++bits;
    }
    return (words - 1) * kWordBits + bits;
}

void ecc_copy(ecc_word_t* dest, const ecc_word_t* src, int num_words) {
    for (int i = 0; i < num_words; ++i) dest[i] = src[i];
}

// The highest word that differs decides, so the scan starts at the top.
int ecc_compare(const ecc_word_t* left, const ecc_word_t* right, int num_words) {
    for (int i = num_words - 1; i >= 0; --i) {
        if (left[i] > right[i]) return 1;
        if (left[i] < right[i]) return -1;
    }
    return 0;
}

ecc_word_t ecc_add(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, int num_words) {
    ecc_word_t carry = 0;
    for (int i = 0; i < num_words; ++i) {
        const ecc_word_t sum = left[i] + right[i] + carry;
        // When the sum equals the left word the carry stays as it was
        // (right + carry was 0 or 2^32).
        carry = ecc_select(carry, ecc_word_t(sum < left[i]), ecc_word_t(sum == left[i]));
        // Stored only after the comparison with left[i], so the result may be the same vector as
        // an operand.
        result[i] = sum;
    }
    return carry;
}

ecc_word_t ecc_sub(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, int num_words) {
    ecc_word_t borrow = 0;
    for (int i = 0; i < num_words; ++i) {
        const ecc_word_t diff = left[i] - right[i] - borrow;
        // An unchanged word means that right + borrow was 0 or 2^32, so the old borrow stands.
        // Otherwise a difference above the left word shows that it wrapped.
        borrow = ecc_select(borrow, ecc_word_t(diff > left[i]), ecc_word_t(diff == left[i]));
        result[i] = diff;
    }
    return borrow;
}

int ecc_compare_ct(const ecc_word_t* left, const ecc_word_t* right, int num_words) {
    ecc_word_t diff[2 * ECC_MAX_WORDS];
    const ecc_word_t borrow = ecc_sub(diff, left, right, num_words);
    const ecc_word_t equal = ecc_is_zero(diff, num_words);
    // A smaller left side gives 1 - 2 = -1, equal sides give 0 - 0 = 0 and a larger left side
    // gives 1 - 0 = 1.
    return int(!equal) - int(2 * borrow);
}

ecc_word_t ecc_differs(const ecc_word_t* left, const ecc_word_t* right, int num_words) {
    ecc_word_t bits = 0;
    for (int i = 0; i < num_words; ++i) bits |= left[i] ^ right[i];
    return bits != 0;
}

void ecc_shift_right1(ecc_word_t* v, int num_words) {
    ecc_word_t carry = 0;
    // Goes from the top down because the lowest bit of each word becomes the highest bit of the
    // word below. {0, 1} becomes {0x80000000, 0}, and the lowest bit of the whole vector is
    // dropped.
    for (int i = num_words - 1; i >= 0; --i) {
        const ecc_word_t word = v[i];
        v[i] = (word >> 1) | carry;
        carry = word << (kWordBits - 1);
    }
}

// Multiplies column by column: column k sums all left[i] * right[k - i]. Several 64-bit products
// meet in one column, so the accumulator needs a third word.
void ecc_mult(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, int num_words) {
    ecc_word_t out[2 * ECC_MAX_WORDS];
    ecc_word_t r0 = 0, r1 = 0, r2 = 0;
    for (int k = 0; k < 2 * num_words - 1; ++k) {
        // Keeps k - i inside the right operand. With 8 words, column 9 starts at i = 2, pairing
        // left[2] with right[7].
        const int first = k < num_words ? 0 : k - num_words + 1;
        for (int i = first; i <= k && i < num_words; ++i) ecc_mul_add(left[i], right[k - i], &r0, &r1, &r2);
        out[k] = r0;
        // Moves the accumulator down one word, so the carry of this column enters the next.
        r0 = r1;
        r1 = r2;
        r2 = 0;
    }
    out[2 * num_words - 1] = r0;
    // Written at the end so the result may overlap an operand.
    ecc_copy(result, out, 2 * num_words);
}

void ecc_mod_add(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, const ecc_word_t* mod,
                 int num_words) {
    const ecc_word_t carry = ecc_add(result, left, right, num_words);
    // With both operands below mod the sum is below 2 * mod, so one subtraction is enough. The sum
    // may pass the top word; the borrow of the subtraction then cancels that carry.
    if (carry || ecc_compare_ct(mod, result, num_words) != 1) ecc_sub(result, result, mod, num_words);
}

void ecc_mod_sub(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, const ecc_word_t* mod,
                 int num_words) {
    const ecc_word_t borrow = ecc_sub(result, left, right, num_words);
    // After a borrow the vector holds the difference plus 2^(32 * num_words). Adding mod wraps
    // past the top and leaves left - right + mod, so the dropped carry is intended.
    if (borrow) ecc_add(result, result, mod, num_words);
}

void ecc_mod_reduce(ecc_word_t* result, const ecc_word_t* product, const ecc_word_t* mod, int num_words) {
    const int total = 2 * num_words;
    ecc_word_t multiple[2 * ECC_MAX_WORDS];
    ecc_word_t buffers[2][2 * ECC_MAX_WORDS];
    ecc_copy(buffers[0], product, total);

    // Shift the modulus up until its top bit is the top bit of the product.
    const int shift = total * kWordBits - ecc_bit_count(mod, num_words);
    // For a 256-bit modulus the shift is 512 - 256 = 256, that is 8 whole words and 0 bits.
    const int word_shift = shift / kWordBits;
    const int bit_shift = shift % kWordBits;
    ecc_clear(multiple, total);
    ecc_word_t carry = 0;
    for (int i = 0; i < num_words && word_shift + i < total; ++i) {
        // A bit shift of 0 is handled apart, because the carry would otherwise need a shift by 32,
        // which is undefined for a 32-bit word.
        multiple[word_shift + i] = bit_shift ? (mod[i] << bit_shift) | carry : mod[i];
        carry = bit_shift ? mod[i] >> (kWordBits - bit_shift) : 0;
    }
    if (word_shift + num_words < total) multiple[word_shift + num_words] = carry;

    // Subtract each shifted multiple where it fits; the borrow chooses which
    // buffer holds the value, so both paths do the same work.
    ecc_word_t keep = 0;
    // The value stays below twice the current multiple, so one subtraction per position is enough.
    // The last round, at position 0, subtracts the modulus itself and leaves a value below it.
    for (int position = shift; position >= 0; --position) {
        const ecc_word_t borrow = ecc_sub(buffers[keep ^ 1], buffers[keep], multiple, total);
        // No borrow means that the multiple fitted, so the buffer with the difference becomes the
        // current one. On a borrow the old value is kept and the difference is overwritten in the
        // next round.
        keep ^= (borrow ^ 1);
        ecc_shift_right1(multiple, total);
    }
    ecc_copy(result, buffers[keep], num_words);
}

void ecc_mod_mult(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, const ecc_word_t* mod,
                  int num_words) {
    ecc_word_t product[2 * ECC_MAX_WORDS];
    ecc_mult(product, left, right, num_words);
    ecc_mod_reduce(result, product, mod, num_words);
}

// The product goes into a local buffer that the curve's reduction may use as scratch, so the
// result may be one of the operands, as the point formulas require.
void ecc_mod_mult_fast(ecc_word_t* result, const ecc_word_t* left, const ecc_word_t* right, const EccCurve* curve) {
    ecc_word_t product[2 * ECC_MAX_WORDS];
    ecc_mult(product, left, right, curve->num_words);
    curve->mmod_fast(result, product);
}

void ecc_mod_square_fast(ecc_word_t* result, const ecc_word_t* left, const EccCurve* curve) {
    ecc_mod_mult_fast(result, left, left, curve);
}

// Divides by 2 modulo an odd mod. An odd v first gets mod added, which makes it even without
// changing its residue: for v = 3 and mod = 7, (3 + 7) / 2 = 5, and 2 * 5 is again 3 modulo 7.
void ecc_mod_half(ecc_word_t* v, const ecc_word_t* mod, int num_words) {
    ecc_word_t carry = 0;
    if (v[0] & 1) carry = ecc_add(v, v, mod, num_words);
    ecc_shift_right1(v, num_words);
    // The addition may have overflowed the vector; its carry is the bit that the shift should
    // bring in at the top.
    if (carry) v[num_words - 1] |= ecc_word_t(1) << (kWordBits - 1);
}

// Needs an odd modulus with no factor in common with the input, which a prime and a non-zero input
// below it satisfy. For input 3 and mod 7 the result is 5, since 3 * 5 = 15 leaves 1.
void ecc_mod_inv(ecc_word_t* result, const ecc_word_t* input, const ecc_word_t* mod, int num_words) {
    // Zero has no inverse and would keep the loop below running forever, as halving 0 never
    // changes it. The zero result makes the affine conversion of a point with Z = 0 give zeros.
    if (ecc_is_zero(input, num_words)) {
        ecc_clear(result, num_words);
        return;
    }
    // Binary extended Euclid: a = u * input and b = v * input (mod m) hold
    // throughout; the loop ends with a = b = 1.
    ecc_word_t a[ECC_MAX_WORDS], b[ECC_MAX_WORDS], u[ECC_MAX_WORDS], v[ECC_MAX_WORDS];
    ecc_copy(a, input, num_words);
    ecc_copy(b, mod, num_words);
    ecc_clear(u, num_words);
    u[0] = 1;
    ecc_clear(v, num_words);
    int cmp;
    while ((cmp = ecc_compare(a, b, num_words)) != 0) {
        // Each step applied to a is repeated on u modulo m, and each step on b on v; leaving one
        // out would break the two relations.
        if (!(a[0] & 1)) {
            ecc_shift_right1(a, num_words);
            ecc_mod_half(u, mod, num_words);
        } else if (!(b[0] & 1)) {
            ecc_shift_right1(b, num_words);
            ecc_mod_half(v, mod, num_words);
        } else if (cmp > 0) {
            // Both values are odd here, so their difference is even and can be halved at once.
            // Subtracting the smaller from the larger keeps it positive.
            ecc_sub(a, a, b, num_words);
            ecc_shift_right1(a, num_words);
            ecc_mod_sub(u, u, v, mod, num_words);
            ecc_mod_half(u, mod, num_words);
        } else {
            ecc_sub(b, b, a, num_words);
            ecc_shift_right1(b, num_words);
            ecc_mod_sub(v, v, u, mod, num_words);
            ecc_mod_half(v, mod, num_words);
        }
    }
    ecc_copy(result, u, num_words);
}

// Byte 0 receives the most significant byte: with 32 bytes it is words[7] >> 24, and byte 31 is
// the low byte of words[0].
void ecc_words_to_bytes(uint8_t* bytes, int num_bytes, const ecc_word_t* words) {
    for (int i = 0; i < num_bytes; ++i) {
        const int b = num_bytes - 1 - i;
        bytes[i] = uint8_t(words[b / 4] >> (8 * (b % 4)));
    }
}

void ecc_bytes_to_words(ecc_word_t* words, const uint8_t* bytes, int num_bytes) {
    // The bytes are merged with OR, so the words must start at zero. Only the words that num_bytes
    // covers are cleared; higher ones keep their content.
    ecc_clear(words, (num_bytes + 3) / 4);
    for (int i = 0; i < num_bytes; ++i) {
        const int b = num_bytes - 1 - i;
        words[b / 4] |= ecc_word_t(bytes[i]) << (8 * (b % 4));
    }
}
