#pragma once

#include <cassert>
#include <cstdint>
#include <optional>

#include "format_rounding.h"
#include "log_estimates.h"
#include "pow5_table.h"
#include "uint128.h"

namespace number_conversion {

// Input: m = significand * 2^binary_exponent with 0 < significand < 2^64, and a
// scale in [kPow5MinExponent, kPow5MaxExponent] with 10^17 <= m * 10^scale < 2^61.
// Output: floor(m * 10^scale) from one 64x128-bit product, or a neighbour that
// RoundScaled turns into the same digits; nothing when the product's error
// leaves the digits in doubt. No double is ever handed over: the only ones in
// doubt have integer scaled values whose neighbours round alike (every
// exponent swept exactly by tests/engine/format_scale_sweep.py); wider
// significands are.
inline std::optional<std::uint64_t> ScaleFast(std::uint64_t significand, int binary_exponent,
                                              int scale) {
  // m = normalized * 2^(top - 63) with the top bit of normalized set.
  const int shift = __builtin_clzll(significand);
  const std::uint64_t normalized = significand << shift;
  const int top = binary_exponent + 63 - shift;

  // With P the table's significand for 10^scale and b = FloorLog2Pow10(scale),
  // m * 10^scale lies in [F*P, F*P + F) * 2^(top + b - 190), F = normalized.
  // product = floor(F*P / 2^64) exactly, so the scaled value lies in
  // [product, product + 2) units of 2^-point, point = 126 - top - b.
  assert(scale >= kPow5MinExponent && scale <= kPow5MaxExponent);
  const Pow5Significand& power = kPow5Table[scale - kPow5MinExponent];
  const Uint128 product =
      Multiply64(normalized, power.hi) + (Multiply64(normalized, power.lo) >> 64);
  const int point = 126 - top - FloorLog2Pow10(scale);
  // product >= 2^126 and the scaled value is below 2^61, so point >= 66; the
  // value is at least 10^17 > 2^56 and product < 2^128, so point <= 71. Over
  // every exponent of the leading bit it is 67 to 70 (format_scale_sweep.py).
  assert(point >= 67 && point <= 70);

  // point - 64 is 3 to 6: whole and the fraction's top 64 bits come from
  // 64-bit shifts.
  const std::uint64_t upper = HighHalf(product);
  const auto below = static_cast<unsigned>(point - 64);
  const std::uint64_t whole = upper >> below;
  const std::uint64_t fraction = (upper << (64 - below)) | (LowHalf(product) >> below);
  // fraction cuts at most point - 64 further bits, so the scaled value lies below
  // whole + (fraction + 2) / 2^64: only the topmost fractions may reach whole + 1,
  // and they matter only where whole and whole + 1 round apart.
  constexpr std::uint64_t kFractionInDoubt = ~std::uint64_t{0} - 2;
  if (__builtin_expect(fraction < kFractionInDoubt, 1)) {
    return whole;
  }
  const FifteenDigits low = RoundScaled(whole, 17 - scale);
  const FifteenDigits high = RoundScaled(whole + 1, 17 - scale);
  if (low.digits == high.digits && low.exponent == high.exponent) {
    return whole;
  }
  return std::nullopt;
}

}  // namespace number_conversion
