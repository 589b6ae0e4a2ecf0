#pragma once

#include <cstdint>

namespace number_conversion {

// The fifteen digits a number is shown with: digits holds d1 to d15 as one
// integer in [10^14, 10^15), and the magnitude reads d1.d2...d15 x 10^exponent.
struct FifteenDigits {
  std::uint64_t digits;
  int exponent;
};

// The shown digits of m = significand * 2^binary_exponent: the exact expansion
// cut half up to 17 digits, then to 15 by the 16th digit alone. Doubles give
// 0 < significand < 2^53; any significand of up to 64 bits is read alike, with
// its leading bit at 2^-1074 to 2^1023. The wider significands are there for
// the tests alone: no double reaches the exact scaling (format_scale_sweep.py
// proves it over every binary exponent), and 64-bit significands are how the
// tests reach it and pin where the fast scaling hands over.
FifteenDigits ShownDigits(std::uint64_t significand, int binary_exponent);

}  // namespace number_conversion
