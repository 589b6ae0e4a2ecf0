#pragma once

// The reader's ladder from a decimal w * 10^e to the nearest double, an
// exact halfway case going to the smaller magnitude, a rounded magnitude of
// 2^1024 or more giving the signed infinity and one below 2^-1022 (rounded
// to 53 bits with no lower exponent bound) giving +0.0. Each rung answers
// only what it can prove and hands the rest down:
//  1. one IEEE operation, where it is exact or provably never a tie;
//  2. one 64x64-bit product with the table's top half, unless the product's
//     error leaves the rounding in doubt;
//  3. the 128-bit product with the whole table row, unless still in doubt;
//  4. the exact comparison with the halfway point, in a big integer.
// Rungs 1 and 2 are inline: they settle nearly every number.

#include <cassert>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "double_layout.h"
#include "log_estimates.h"
#include "pow5_table.h"
#include "uint128.h"

namespace number_conversion {

// What the product rungs give: the bits of the rounded magnitude (no sign),
// or kInDoubt, which no magnitude has (it is a NaN).
inline constexpr std::uint64_t kInDoubt = ~std::uint64_t{0};

namespace ladder_detail {

// Exponents that settle the result before any arithmetic, for w < 10^19 (at
// most 19 digits, or 10^19 itself): w * 10^e < 10^(e + 19) <= 10^-308 is
// below 2^-1022 (about 2.2e-308) even after rounding, and w * 10^e >= 10^309
// is beyond 2^1024 (about 1.8e308).
inline constexpr int kFlushExponent = -327;
inline constexpr int kOverflowExponent = 309;
inline constexpr std::uint64_t kTen19 = 10000000000000000000u;
static_assert(kFlushExponent + 1 >= kPow5MinExponent && kOverflowExponent - 1 <= kPow5MaxExponent,
              "every exponent the product reaches has its row");

// The bits of significand * 2^exponent, 2^52 <= significand <= 2^53 (the
// top value being a rounding's carry). The flush and the overflow both look
// at the value already rounded to 53 bits.
inline std::uint64_t AssembleBits(std::uint64_t significand, int exponent) {
  assert(significand >= kHiddenBit && significand <= 2 * kHiddenBit);
  // (b - 1) * 2^52 + significand is b * 2^52 + the fraction, and a carry into
  // 2^53 raises the exponent field by itself.
  const int field = exponent + kExponentBias - 1;
  if (__builtin_expect(static_cast<unsigned>(field) < 2046, 1)) {
    return (static_cast<std::uint64_t>(field) << kFractionBits) + significand;
  }
  // At either end: a field of 2046 or more is an infinity whatever the
  // significand. Below field 0 the value flushes, unless at field -1 a carry
  // reached 2^53: then it is 2^-1022, whose bits are those of the hidden bit.
  // Worked out without a branch, as subnormal texts fall on field -1 or
  // below at random.
  if (field >= 2046) return kInfinityBits;
  const std::uint64_t carried_to_normal = std::uint64_t{field == -1} & (significand >> 53);
  return carried_to_normal << kFractionBits;
}

// Rung 1. The exact powers of ten as doubles (10^22 is the last one).
inline constexpr int kExactPow10 = 22;
inline constexpr double kPow10[kExactPow10 + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr std::uint64_t kTwo53 = std::uint64_t{1} << 53;
inline constexpr int kLargestExactScale = 15;  // 10^16 > 2^53: no product below 2^53
static_assert(FLT_EVAL_METHOD == 0, "each operation must round once, straight to double");

}  // namespace ladder_detail

// Rung 1: w * 10^e for w <= 2^53 in one IEEE operation, where that cannot
// differ from the reader's rounding (IEEE rounds a tie to even, the reader
// to the smaller magnitude):
//  - e in -22..-1: Clinger's division, w and 10^-e both exact. Never a tie:
//    the quotient is a binary fraction only when 5^-e divides w, and then it
//    is an integer below 2^53 over 2^-e, held exactly.
//  - e in 0..15 with a product below 2^53: the product is an integer below
//    2^53, held exactly, so nothing is rounded at all. (Rounding is
//    monotone, so a rounded product below 2^53 means an exact one below it.)
// None of these results is a flush or an overflow. False hands w * 10^e on.
inline bool OneOperationValue(std::uint64_t w, int e, double& value) {
  using namespace ladder_detail;
  if (w > kTwo53 || e < -kExactPow10 || e > kLargestExactScale) return false;
  const double d = static_cast<double>(w);
  if (e < 0) {
    value = d / kPow10[-e];
    return true;
  }
  value = d * kPow10[e];
  return value < static_cast<double>(kTwo53);
}

// Rung 2: the rounded magnitude of w * 10^e for w <= 10^19, from one 64x64
// product, or kInDoubt.
//
// With wn = w normalised to 64 bits and H the row's top 64 bits, the row's
// cut gives H * 2^64 <= 5^e * 2^-f < (H + 1) * 2^64, so the exact value,
// in units of the product P = wn * H, lies in [P, P + wn): below one unit of
// P's upper half. P >= 2^126, so the 53-bit significand is the upper half's
// top 53 bits (bit 127 set) or the 53 below them, the next bit down is the
// half bit, and the bits under it, with the lower half, are the rest. The
// rounding is settled unless the window [P, P + wn) reaches past the rest's
// last value into the next half-unit, or starts right on a halfway point,
// where the exact value may be a tie or above it: one case in about 2^9.
inline std::uint64_t ProductBits64(std::uint64_t w, int e) {
  using namespace ladder_detail;
  assert(w <= kTen19);
  if (__builtin_expect(w == 0 || e <= kFlushExponent, 0)) return 0;
  if (__builtin_expect(e >= kOverflowExponent, 0)) return kInfinityBits;
  const int normalise = __builtin_clzll(w);
  const std::uint64_t wn = w << normalise;
  const Uint128 product = Multiply64(wn, kPow5Table[e - kPow5MinExponent].hi);
  const std::uint64_t upper = HighHalf(product);
  const std::uint64_t lower = LowHalf(product);

  const int top = static_cast<int>(upper >> 63);  // 1 when bit 127 is set
  const int half_bit = 9 + top;
  // Both doubtful cases need the rest all ones or all zeros, so its low nine
  // bits first, with a fixed mask: one rare branch.
  if (__builtin_expect(((upper + 1) & 0x1FF) <= 1, 0)) {
    const std::uint64_t rest_mask = (std::uint64_t{1} << half_bit) - 1;
    const std::uint64_t rest = upper & rest_mask;
    const bool reaches_next_unit = lower + (wn - 1) < lower;
    const bool past_rest = reaches_next_unit && rest == rest_mask;
    const bool on_halfway = ((upper >> half_bit) & 1) != 0 && rest == 0 && lower == 0;
    if (past_rest || on_halfway) return kInDoubt;
  }

  // value = P * 2^(FloorLog2Pow10(e) - 63 - normalise), P's top at the
  // significand's unit times 2^(half_bit + 65); the half bit rounds it.
  const std::uint64_t significand = ((upper >> half_bit) + 1) >> 1;
  return AssembleBits(significand, half_bit + 2 + FloorLog2Pow10(e) - normalise);
}

// Rungs 3 and 4 for digits from 1 to below 2^80 (at most 25 digits) and any
// exponent: the rounded magnitude of digits * 10^e.
std::uint64_t ExactBits(Uint128 digits, int e);

// The whole ladder for w <= 10^19: the bits of the rounded magnitude of
// w * 10^e.
__attribute__((always_inline)) inline std::uint64_t MagnitudeBits(std::uint64_t w, int e) {
  double value;
  if (__builtin_expect(OneOperationValue(w, e, value), 1)) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }
  const std::uint64_t bits = ProductBits64(w, e);
  return __builtin_expect(bits != kInDoubt, 1) ? bits : ExactBits(w, e);
}

}  // namespace number_conversion
