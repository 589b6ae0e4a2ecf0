#include "decimal_to_binary.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "parse_exact.h"
#include "pow5_table.h"

namespace number_conversion {
namespace {

constexpr int kSignificandBits = 53;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << (kSignificandBits - 1);
constexpr int kExponentBias = 1023;

// Decimal magnitudes that settle the result before any arithmetic: a value
// below 10^-308 is below 2^-1022 (about 2.2e-308) even after rounding, and
// one of at least 10^309 is beyond 2^1024 (about 1.8e308).
constexpr int kFlushMagnitude = -308;
constexpr int kOverflowMagnitude = 309;
constexpr int kMaxDigitCount = 25;
static_assert(kPow5MinExponent <= kFlushMagnitude + 1 - kMaxDigitCount &&
                  kPow5MaxExponent >= kOverflowMagnitude - 1,
              "every exponent that reaches the arithmetic has its power of five");

// value = significand * 2^exponent, with kHiddenBit <= significand < 2 * kHiddenBit.
struct BinaryValue {
  std::uint64_t significand;
  int exponent;
};

// One unit added to a 53-bit significand may carry out into a 54th bit.
BinaryValue RoundedUp(BinaryValue v) {
  ++v.significand;
  if (v.significand == 2 * kHiddenBit) return {kHiddenBit, v.exponent + 1};
  return v;
}

double FromBits(std::uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// The flush and the overflow both look at the value already rounded to 53
// bits: a magnitude below 2^-1022 is +0.0 whatever the sign (no subnormal is
// ever made), one of 2^1024 or more is the signed infinity.
double Assemble(bool negative, BinaryValue v) {
  const int biased = v.exponent + (kSignificandBits - 1) + kExponentBias;
  if (biased < 1) return 0.0;
  const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
  if (biased >= 2047) return FromBits(sign | 0x7FF0000000000000u);
  return FromBits(sign | (std::uint64_t(biased) << 52) | (v.significand - kHiddenBit));
}

// Input: an exact integer m > 0 times 2^exponent. Output: its 53-bit
// rounding, an exact half going down (to the smaller magnitude).
BinaryValue RoundInteger(Uint128 m, int exponent) {
  const int bits = 128 - LeadingZeros128(m);
  if (bits <= kSignificandBits) {
    const int up = kSignificandBits - bits;
    return {LowHalf(m) << up, exponent - up};
  }
  const int cut = bits - kSignificandBits;
  const BinaryValue truncated{LowHalf(m >> cut), exponent + cut};
  const Uint128 rest = m & ((Uint128{1} << cut) - 1);
  const Uint128 half = Uint128{1} << (cut - 1);
  return rest > half ? RoundedUp(truncated) : truncated;
}

// Clinger's case: digits and 10^k are both exact doubles, so one IEEE
// division rounds the quotient correctly. It is never a tie: the quotient
// is a binary fraction only when 5^k divides the digits, and then it is an
// integer below 2^53 divided by 2^k, held exactly.
static_assert(FLT_EVAL_METHOD == 0, "the quotient must be rounded once, straight to double");
constexpr int kExactPow10 = 22;
constexpr double kPow10[kExactPow10 + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool FitsExactDivision(Uint128 digits, int exponent) {
  return exponent < 0 && exponent >= -kExactPow10 && digits <= (Uint128{1} << 53);
}

// digits * 10^q = (digits * 5^q) * 2^q: exact in 128 bits when the bit
// lengths add up to at most 128 (5^q for q <= kPow5LastExact is the table
// entry shifted back down).
bool FitsExactProduct(Uint128 digits, int exponent) {
  if (exponent < 0 || exponent > kPow5LastExact) return false;
  const int pow5_bits = 128 + Pow5BinaryExponent(exponent);
  return (128 - LeadingZeros128(digits)) + pow5_bits <= 128;
}

BinaryValue ExactProduct(Uint128 digits, int exponent) {
  const Pow5Significand& p = kPow5Table[exponent - kPow5MinExponent];
  const Uint128 pow5 = Join(p.hi, p.lo) >> -Pow5BinaryExponent(exponent);
  return RoundInteger(digits * pow5, exponent);
}

// The general case, after Eisel and Lemire: digits scaled to 128 bits times
// the 128-bit 5^q. With v = (scaled digits) * 5^q / 2^(128 + f), the
// product's top half `low` and the table's cut give low <= v < low + width
// (width 1 where 5^q is exact, 2 where the table's cut adds under one unit).
// The rounding is settled when the whole of [low, low + width) lies in one
// half-unit of the 53-bit significand and does not start on a halfway point;
// otherwise the big-number comparison against the one halfway point there
// decides. With at least 2^73 per half-unit, that is rare.
BinaryValue ProductRounding(Uint128 digits, int exponent) {
  const Pow5Significand& p = kPow5Table[exponent - kPow5MinExponent];
  const int normalise = LeadingZeros128(digits);
  const Uint128 low = MultiplyHigh128(digits << normalise, Join(p.hi, p.lo));
  const Uint128 width = exponent >= 0 && exponent <= kPow5LastExact ? 1 : 2;
  const int scale = 128 + Pow5BinaryExponent(exponent) + exponent - normalise;

  // low >= 2^126 since both factors are at least 2^127.
  const int half_shift =
      (HighHalf(low) >> 63) != 0 ? 128 - kSignificandBits - 1 : 128 - kSignificandBits - 2;
  const Uint128 half_unit = Uint128{1} << half_shift;
  const Uint128 bucket = low >> half_shift;
  const BinaryValue truncated{LowHalf(bucket >> 1), half_shift + 1 + scale};
  const bool above_half = (bucket & 1) != 0;

  const bool no_wrap = low <= ~Uint128{0} - (width - 1);
  const bool one_bucket = no_wrap && ((low + (width - 1)) >> half_shift) == bucket;
  const bool on_halfway = above_half && (low & (half_unit - 1)) == 0;
  if (one_bucket && !on_halfway) return above_half ? RoundedUp(truncated) : truncated;

  const std::uint64_t halfway = 2 * truncated.significand + 1;
  const int order = CompareWithHalfway(digits, exponent, halfway, half_shift + scale);
  return order > 0 ? RoundedUp(truncated) : truncated;
}

}  // namespace

double DecimalToBinary(const ScannedDecimal& decimal) {
  const Uint128 digits = decimal.digits;
  const int exponent = decimal.exponent;
  if (digits == 0) return decimal.negative ? -0.0 : 0.0;

  const int magnitude = exponent + decimal.digit_count;  // value < 10^magnitude
  if (magnitude <= kFlushMagnitude) return 0.0;
  if (magnitude - 1 >= kOverflowMagnitude) return Assemble(decimal.negative, {kHiddenBit, 1024});

  if (FitsExactDivision(digits, exponent)) {
    const double quotient = static_cast<double>(LowHalf(digits)) / kPow10[-exponent];
    return decimal.negative ? -quotient : quotient;
  }
  const BinaryValue v = FitsExactProduct(digits, exponent) ? ExactProduct(digits, exponent)
                                                           : ProductRounding(digits, exponent);
  return Assemble(decimal.negative, v);
}

}  // namespace number_conversion
