#include "parse_ladder.h"

#include "parse_exact.h"

namespace number_conversion {
namespace {

using ladder_detail::AssembleBits;
using ladder_detail::kOverflowExponent;

// digits < 2^80 < 10^25, so digits * 10^e < 10^(e + 25) <= 10^-308 flushes.
constexpr int kWideFlushExponent = -333;
static_assert(kWideFlushExponent + 1 >= kPow5MinExponent, "every exponent has its row");

// Rung 3: digits * 10^e from the 128-bit product of the digits, normalised
// to 128 bits, and the whole row F, after Eisel and Lemire. With the
// product's top half `low` and the row's cut, low <= v < low + width in
// units of the product (width 1 where 5^e is exact, 2 where the cut adds
// under one unit to the truncated product). The rounding is settled when the
// whole of [low, low + width) lies in one half-unit of the 53-bit
// significand and does not start on a halfway point; otherwise rung 4, the
// exact comparison against the one halfway point there, decides. With at
// least 2^72 units per half-unit, that is rare.
std::uint64_t ProductBits128(Uint128 digits, int e) {
  const Pow5Significand& row = kPow5Table[e - kPow5MinExponent];
  const int normalise = LeadingZeros128(digits);
  const Uint128 low = MultiplyHigh128(digits << normalise, Join(row.hi, row.lo));
  const Uint128 width = e >= 0 && e <= kPow5LastExact ? 1 : 2;
  // value = low * 2^scale
  const int scale = 128 + Pow5BinaryExponent(e) + e - normalise;

  // low >= 2^126 since both factors are at least 2^127.
  assert((HighHalf(low) >> 62) != 0);
  const int half_shift =
      (HighHalf(low) >> 63) != 0 ? 128 - kSignificandBits - 1 : 128 - kSignificandBits - 2;
  const Uint128 half_unit = Uint128{1} << half_shift;
  const Uint128 bucket = low >> half_shift;
  const std::uint64_t truncated = LowHalf(bucket >> 1);
  const int unit_exponent = half_shift + 1 + scale;
  const bool above_half = (bucket & 1) != 0;

  // low <= (2^128 - 1)^2 / 2^128 < 2^128 - 1, so low + 1 does not wrap.
  const bool one_bucket = ((low + (width - 1)) >> half_shift) == bucket;
  const bool on_halfway = above_half && (low & (half_unit - 1)) == 0;
  if (one_bucket && !on_halfway)
    return AssembleBits(truncated + (above_half ? 1 : 0), unit_exponent);

  // Rung 4: the halfway point between truncated and truncated + 1 is
  // (2 * truncated + 1) * 2^(unit_exponent - 1); a tie stays down.
  const int order = CompareWithHalfway(digits, e, 2 * truncated + 1, unit_exponent - 1);
  return AssembleBits(truncated + (order > 0 ? 1 : 0), unit_exponent);
}

}  // namespace

std::uint64_t ExactBits(Uint128 digits, int e) {
  // Both callers have a non-zero significant digit.
  assert(digits != 0 && HighHalf(digits) < (std::uint64_t{1} << 16));
  if (e <= kWideFlushExponent) return 0;
  if (e >= kOverflowExponent) return kInfinityBits;
  return ProductBits128(digits, e);
}

}  // namespace number_conversion
