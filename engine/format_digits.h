#pragma once

#include <cstdint>
#include <optional>

#include "fifteen_digits.h"
#include "format_rounding.h"
#include "format_scale_exact.h"
#include "format_scale_fast.h"
#include "log_estimates.h"

namespace number_conversion {

// The shown digits of m = significand * 2^binary_exponent: the exact expansion
// cut half up to 17 digits, then to 15 by the 16th digit alone. Doubles give
// 0 < significand < 2^53; any significand of up to 64 bits is read alike, with
// its leading bit at 2^-1074 to 2^1023. The wider significands are there for
// the tests alone: no double reaches the exact scaling (format_scale_sweep.py
// proves it over every binary exponent), and 64-bit significands are how the
// tests reach it and pin where the fast scaling hands over. Inline, so that
// the formatter's one body holds the whole of a conversion but the exact
// scaling.
inline FifteenDigits ShownDigits(std::uint64_t significand, int binary_exponent) {
  // 2^top <= m < 2^(top + 1) and 10^estimate <= 2^top < 10^(estimate + 1), so
  // floor(log10 m) is estimate or estimate + 1 and m * 10^(17 - estimate) lies
  // in [10^17, 2 * 10^18).
  const int top = binary_exponent + 63 - __builtin_clzll(significand);
  const int estimate = FloorLog10Pow2(top);
  const int scale = 17 - estimate;

  const std::optional<std::uint64_t> fast = ScaleFast(significand, binary_exponent, scale);
  const std::uint64_t scaled = fast ? *fast : ScaleExact(significand, binary_exponent, scale);
  return RoundScaled(scaled, estimate);
}

}  // namespace number_conversion
