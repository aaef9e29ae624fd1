// The elliptic-curve module against OpenSSL: curve constants, field
// multiplication and point multiplication on both curves.
#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>

#include <memory>
#include <random>
#include <vector>

#include "ec_ecc.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Lets a Bn own its BIGNUM, so a number is still released when an ASSERT returns early from a test
// body.
struct BnDeleter {
    void operator()(BIGNUM* b) const { BN_free(b); }
};
using Bn = std::unique_ptr<BIGNUM, BnDeleter>;

// Words are stored least significant first, while BN_bin2bn reads big-endian bytes, so the value
// passes through a byte buffer of 4 bytes per word. The caller owns the result.
Bn bnFromWords(const ecc_word_t* words, int count) {
    Bytes be(size_t(4 * count));
    ecc_words_to_bytes(be.data(), 4 * count, words);
    return Bn(BN_bin2bn(be.data(), int(be.size()), nullptr));
}

// Inverse of bnFromWords. BN_bn2binpad pads on the left to the full width, so small values fill
// their upper words with zeros. It returns -1 for a value that does not fit; the ASSERT then
// leaves only this helper, with words unwritten, and the calling test runs on.
void wordsFromBn(const BIGNUM* bn, ecc_word_t* words, int count) {
    Bytes be(size_t(4 * count));
    ASSERT_EQ(BN_bn2binpad(bn, be.data(), int(be.size())), int(be.size()));
    ecc_bytes_to_words(words, be.data(), int(be.size()));
}

struct CurveCase {
    const char* name;
    const EccCurve* (*curve)();
    int nid;
};

// Both curves are 256 bits wide, which is why the tests can fix 8 words per number, 32 bytes per
// scalar and 64 bytes per public key.
const CurveCase kCurves[] = {
    {"P256", ecc_curve_p256, NID_X9_62_prime256v1},
    {"SM2", ecc_curve_sm2, NID_sm2},
};

class EcCurveTest : public ::testing::TestWithParam<CurveCase> {
protected:
    // A fatal failure here skips the test body but not TearDown, whose two free functions accept
    // null pointers.
    void SetUp() override {
        curve = GetParam().curve();
        group = EC_GROUP_new_by_curve_name(GetParam().nid);
        ctx = BN_CTX_new();
        ASSERT_NE(group, nullptr);
    }
    void TearDown() override {
        BN_CTX_free(ctx);
        EC_GROUP_free(group);
    }

    // Public key (x || y, big-endian) computed by OpenSSL.
    Bytes referencePublicKey(const Bytes& priv) {
        Bn k(BN_bin2bn(priv.data(), int(priv.size()), nullptr));
        EC_POINT* point = EC_POINT_new(group);
        // With the point and second scalar null, EC_POINT_mul computes k times the group's
        // generator, which is the public key of k.
        EXPECT_EQ(EC_POINT_mul(group, point, k.get(), nullptr, nullptr, ctx), 1);
        Bn x(BN_new()), y(BN_new());
        EXPECT_EQ(EC_POINT_get_affine_coordinates(group, point, x.get(), y.get(), ctx), 1);
        EC_POINT_free(point);
        Bytes out(64);
        // Padding to 32 bytes keeps each coordinate in its own half even when it has leading zero
        // bytes.
        BN_bn2binpad(x.get(), out.data(), 32);
        BN_bn2binpad(y.get(), out.data() + 32, 32);
        return out;
    }

    // Gives n - d as 32 big-endian bytes, with d in the lowest word of the subtrahend. d = 0
    // yields n itself, the smallest nonzero scalar that must be refused.
    Bytes orderMinus(uint32_t d) {
        ecc_word_t w[8], sub[8] = {d};
        ecc_sub(w, curve->n, sub, 8);
        Bytes out(32);
        ecc_words_to_bytes(out.data(), 32, w);
        return out;
    }

    const EccCurve* curve = nullptr;
    EC_GROUP* group = nullptr;
    BN_CTX* ctx = nullptr;
};

TEST_P(EcCurveTest, ConstantsAreThePublishedDomainParameters) {
    Bn p(BN_new()), a(BN_new()), b(BN_new());
    ASSERT_EQ(EC_GROUP_get_curve(group, p.get(), a.get(), b.get(), ctx), 1);
    ecc_word_t w[8];
    wordsFromBn(p.get(), w, 8);
    EXPECT_FALSE(ecc_differs(w, curve->p, 8));
    wordsFromBn(b.get(), w, 8);
    EXPECT_FALSE(ecc_differs(w, curve->b, 8));
    // Both curves have a = p - 3. This compares two OpenSSL values; no field of curve takes part.
    Bn pMinus3(BN_dup(p.get()));
    BN_sub_word(pMinus3.get(), 3);
    EXPECT_EQ(BN_cmp(a.get(), pMinus3.get()), 0);
    wordsFromBn(EC_GROUP_get0_order(group), w, 8);
    EXPECT_FALSE(ecc_differs(w, curve->n, 8));
    EXPECT_EQ(curve->num_n_bits, 256);
    Bn gx(BN_new()), gy(BN_new());
    ASSERT_EQ(EC_POINT_get_affine_coordinates(group, EC_GROUP_get0_generator(group), gx.get(), gy.get(), ctx), 1);
    // G is one array of 16 words, x in words 0 to 7 and y in words 8 to 15.
    ecc_word_t g[16];
    wordsFromBn(gx.get(), g, 8);
    wordsFromBn(gy.get(), g + 8, 8);
    EXPECT_FALSE(ecc_differs(g, curve->G, 16));
    EXPECT_EQ(ecc_private_key_size(curve), 32);
    EXPECT_EQ(ecc_public_key_size(curve), 64);
}

TEST_P(EcCurveTest, FastAndGenericReductionsAgreeWithOpenSsl) {
    // The fixed seed makes the round number in a failure message enough to reproduce the operands.
    std::mt19937 rng(99);
    Bn p = bnFromWords(curve->p, 8);
    ecc_word_t pm1[8], one[8] = {1};
    ecc_sub(pm1, curve->p, one, 8);
    for (int round = 0; round < 300; ++round) {
        ecc_word_t a[8], b[8];
        for (int i = 0; i < 8; ++i) {
            a[i] = rng();
            b[i] = rng();
        }
        // Extreme operands: 0, 1, p - 1 and words of all ones or zeros.
        if (round == 0) ecc_copy(a, pm1, 8), ecc_copy(b, pm1, 8);
        // a = 0 is the one operand without an inverse and takes the separate branch at the end of
        // the round.
        if (round == 1) ecc_clear(a, 8);
        if (round == 2) ecc_copy(a, one, 8);
        // Runs in rounds 3, 10, 17 and so on. In round 10 it sets a[2] to all ones and b[5] to
        // zero, so the extreme word moves through the positions.
        if (round % 7 == 3) a[round % 8] = 0xFFFFFFFF, b[(round + 3) % 8] = 0;
        // One subtraction is enough to bring an operand below p: both primes exceed 2^255, so any
        // 256-bit value is less than 2p.
        if (ecc_compare(a, curve->p, 8) >= 0) ecc_sub(a, a, curve->p, 8);
        if (ecc_compare(b, curve->p, 8) >= 0) ecc_sub(b, b, curve->p, 8);

        Bn ref(BN_new());
        BN_mod_mul(ref.get(), bnFromWords(a, 8).get(), bnFromWords(b, 8).get(), p.get(), ctx);
        ecc_word_t expected[8], fast[8], generic[8];
        wordsFromBn(ref.get(), expected, 8);
        // The fast form takes the curve and the generic one only a modulus. Comparing each with
        // OpenSSL, not just with each other, also catches an error they share.
        ecc_mod_mult_fast(fast, a, b, curve);
        ecc_mod_mult(generic, a, b, curve->p, 8);
        ASSERT_FALSE(ecc_differs(fast, expected, 8)) << "round " << round;
        ASSERT_FALSE(ecc_differs(generic, expected, 8)) << "round " << round;

        // The inverse is checked by its defining property, inverse * a = 1 mod p. Zero has none,
        // and ecc_mod_inv is expected to return zero for it.
        ecc_word_t inverse[8], check[8];
        ecc_mod_inv(inverse, a, curve->p, 8);
        ecc_mod_mult(check, inverse, a, curve->p, 8);
        if (ecc_is_zero(a, 8)) {
            EXPECT_TRUE(ecc_is_zero(inverse, 8));
        } else {
            ASSERT_FALSE(ecc_differs(check, one, 8)) << "round " << round;
        }
    }
    ecc_word_t inverse[8];
    ecc_mod_inv(inverse, one, curve->p, 8);
    EXPECT_FALSE(ecc_differs(inverse, one, 8));
}

TEST_P(EcCurveTest, PublicKeysMatchOpenSslPointMultiplication) {
    // Seeding with the nid gives each curve its own scalars, the same ones in every run.
    std::mt19937 rng(GetParam().nid);
    std::vector<Bytes> scalars;
    auto small = [](uint8_t v) {
        Bytes b(32, 0);
        b[31] = v;
        return b;
    };
    // Around 1 and n, and around 2^256 - n, where the scalar's regularised
    // form switches between k + n and k + 2n.
    for (uint8_t v : {1, 2, 3, 4}) scalars.push_back(small(v));
    for (uint32_t d : {1u, 2u, 3u, 4u}) scalars.push_back(orderMinus(d));
    {
        ecc_word_t zero[8] = {}, c[8], one[8] = {1};
        // The subtraction wraps modulo 2^256. The result c is the smallest k for which k + n no
        // longer fits in 256 bits, so c - 1, c and c + 1 cover both sides of that carry.
        ecc_sub(c, zero, curve->n, 8);  // 2^256 - n
        for (int delta = -1; delta <= 1; ++delta) {
            ecc_word_t k[8];
            if (delta < 0) ecc_sub(k, c, one, 8);
            else if (delta > 0) ecc_add(k, c, one, 8);
            else ecc_copy(k, c, 8);
            Bytes b(32);
            ecc_words_to_bytes(b.data(), 32, k);
            scalars.push_back(b);
        }
    }
    // SM2 reduces by the slow generic shift-and-subtract: fewer draws.
    const int draws = GetParam().nid == NID_sm2 ? 8 : 40;
    for (int i = 0; i < draws; ++i) {
        Bytes b(32);
        for (auto& x : b) x = uint8_t(rng());
        // Every fourth draw, starting with the first, gets a zero top byte.
        if (i % 4 == 0) b[0] = 0;  // some shorter scalars
        scalars.push_back(b);
    }
    for (const Bytes& k : scalars) {
        Bn kb(BN_bin2bn(k.data(), 32, nullptr));
        // A random draw can reach n or more. Such scalars are refused by the module and have their
        // own test, so they are skipped here.
        if (BN_cmp(kb.get(), EC_GROUP_get0_order(group)) >= 0) continue;
        Bytes pub(64);
        ASSERT_EQ(ecc_compute_public_key(k.data(), pub.data(), curve), 1);
        ASSERT_EQ(pub, referencePublicKey(k)) << BN_bn2hex(kb.get());
        // Scalar 1 gives the generator, which validation reports as -4. n - 1 gives its negative,
        // with the same x but another y, and must pass, so a comparison of x alone would fail
        // here.
        const int expected = (k == small(1)) ? -4 : 0;
        EXPECT_EQ(ecc_valid_public_key(pub.data(), curve), expected);
    }
}

TEST_P(EcCurveTest, RefusesScalarsOutsideTheGroup) {
    // The 0xAA fill shows at the end that none of the four refused calls, for 0, n, n + 1 and
    // 2^256 - 1, wrote to the output.
    Bytes pub(64, 0xAA);
    EXPECT_EQ(ecc_compute_public_key(Bytes(32, 0).data(), pub.data(), curve), 0);
    EXPECT_EQ(ecc_compute_public_key(orderMinus(0).data(), pub.data(), curve), 0);
    ecc_word_t nPlus1[8], one[8] = {1};
    ecc_add(nPlus1, curve->n, one, 8);
    Bytes b(32);
    ecc_words_to_bytes(b.data(), 32, nPlus1);
    EXPECT_EQ(ecc_compute_public_key(b.data(), pub.data(), curve), 0);
    EXPECT_EQ(ecc_compute_public_key(Bytes(32, 0xFF).data(), pub.data(), curve), 0);
    EXPECT_EQ(pub, Bytes(64, 0xAA));
}

TEST_P(EcCurveTest, PublicKeyValidationRejectsPointsOffTheCurve) {
    std::mt19937 rng(5);
    Bytes k(32);
    for (auto& x : k) x = uint8_t(rng());
    // Clearing the top bit keeps k below 2^255 and so below n on both curves.
    k[0] &= 0x7F;
    Bytes pub(64);
    ASSERT_EQ(ecc_compute_public_key(k.data(), pub.data(), curve), 1);
    ASSERT_EQ(ecc_valid_public_key(pub.data(), curve), 0);

    struct Case {
        const char* what;
        Bytes key;
        int code;
    };
    Bytes yOffByOne = pub;
    // Adds 1 to the big-endian y with carry: a byte that wraps to 0 passes the carry to the one
    // before it, so 12 FF becomes 13 00. The bound at index 32 keeps the carry out of x.
    for (int i = 63; i >= 32 && ++yOffByOne[size_t(i)] == 0; --i) {
    }
    Bytes xIsP = pub;
    ecc_words_to_bytes(xIsP.data(), 32, curve->p);
    Bytes yIsP = pub;
    ecc_words_to_bytes(yIsP.data() + 32, 32, curve->p);
    Bytes swapped(pub.begin() + 32, pub.end());
    swapped.insert(swapped.end(), pub.begin(), pub.begin() + 32);
    Bytes generator(64);
    ecc_words_to_bytes(generator.data(), 32, curve->G);
    ecc_words_to_bytes(generator.data() + 32, 32, curve->G + 8);
    // The codes are -1 for the zero point, -2 for a coordinate not below p, -3 for a point off the
    // curve and -4 for the generator. (0, 0) is off the curve too, so its -1 also pins the order
    // of the checks.
    const Case cases[] = {
        {"zero", Bytes(64, 0), -1},
        {"x = p", xIsP, -2},
        {"y = p", yIsP, -2},
        {"all ones", Bytes(64, 0xFF), -2},
        {"y off by one", yOffByOne, -3},
        {"x and y swapped", swapped, -3},
        {"generator", generator, -4},
    };
    for (const Case& c : cases) EXPECT_EQ(ecc_valid_public_key(c.key.data(), curve), c.code) << c.what;

    // The word-form check agrees with OpenSSL's on-curve test for the
    // off-by-one point.
    Bn x(BN_bin2bn(yOffByOne.data(), 32, nullptr)), y(BN_bin2bn(yOffByOne.data() + 32, 32, nullptr));
    EC_POINT* point = EC_POINT_new(group);
    // OpenSSL returns 0 when asked to set coordinates that do not satisfy the curve equation.
    EXPECT_EQ(EC_POINT_set_affine_coordinates(group, point, x.get(), y.get(), ctx), 0);
    EC_POINT_free(point);
}

INSTANTIATE_TEST_SUITE_P(Curves, EcCurveTest, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

// Shared by the three stub sources below and reset before each case, so it counts the draws of a
// single ecc_random_scalar call.
int g_calls = 0;
int zeroRng(uint8_t* dest, unsigned size) {
    ++g_calls;
    std::fill(dest, dest + size, 0);
    return 1;
}
// Reports failure without touching the buffer, unlike the other two stubs, which succeed but
// deliver unusable values.
int failingRng(uint8_t*, unsigned) {
    ++g_calls;
    return 0;
}
int allOnesRng(uint8_t* dest, unsigned size) {
    ++g_calls;
    std::fill(dest, dest + size, 0xFF);
    return 1;
}

TEST(EcRandomScalar, GivesUpAfterRefusedDrawsOrAFailingSource) {
    const EccCurve* curve = ecc_curve_p256();
    ecc_word_t k[8];
    // An unusable value is drawn again, up to 64 times; a source that reports failure ends the
    // attempt after one call, and a null source is not called at all.
    struct Case {
        ecc_rng_function rng;
        int result;
        int calls;
    } cases[] = {
        {zeroRng, 0, 64},
        {failingRng, 0, 1},
        {allOnesRng, 0, 64},  // 2^256 - 1 is never below n
        {nullptr, 0, 0},
    };
    // The source is global state. The loop uses EXPECT, not ASSERT, so that a failure cannot
    // return with a stub still installed for later tests.
    const ecc_rng_function saved = ecc_get_rng();
    for (const Case& c : cases) {
        g_calls = 0;
        ecc_set_rng(c.rng);
        EXPECT_EQ(ecc_random_scalar(k, curve->n, 8), c.result);
        EXPECT_EQ(g_calls, c.calls);
    }
    ecc_set_rng(saved);
    EXPECT_EQ(ecc_get_rng(), &ecc_default_rng);

    // With the system source: values in [1, n - 1], and a bound of a few
    // bits is respected through masking.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(ecc_random_scalar(k, curve->n, 8), 1);
        EXPECT_FALSE(ecc_is_zero(k, 8));
        EXPECT_EQ(ecc_compare(k, curve->n, 8), -1);
        // The bound 5 needs 3 bits, and half of the masked values 0 to 7 are usable. Unmasked
        // 64-bit draws would almost never fall below 5 within 64 tries.
        const ecc_word_t bound[2] = {5, 0};
        ecc_word_t small[2];
        ASSERT_EQ(ecc_random_scalar(small, bound, 2), 1);
        EXPECT_TRUE(small[0] >= 1 && small[0] <= 4 && small[1] == 0);
    }
}

TEST(EcDefaultRng, FillsTheBufferAndRefusesEmptyRequests) {
    uint8_t buf[64] = {};
    EXPECT_EQ(ecc_default_rng(buf, sizeof buf), 1);
    // The buffer starts as zeros, and 64 random zero bytes are practically impossible, so equality
    // would mean that nothing was written.
    EXPECT_NE(Bytes(buf, buf + 64), Bytes(64, 0));
    EXPECT_EQ(ecc_default_rng(nullptr, 8), 0);
    EXPECT_EQ(ecc_default_rng(buf, 0), 0);
}

}  // namespace
