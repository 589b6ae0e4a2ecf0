#include "format_digits.h"

#include "format_rounding.h"
#include "format_scale_exact.h"
#include "format_scale_fast.h"
#include "log_estimates.h"

namespace number_conversion {

FifteenDigits ShownDigits(std::uint64_t significand, int binary_exponent) {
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
