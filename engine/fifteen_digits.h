#pragma once

#include <cstdint>

namespace number_conversion {

// The fifteen digits a number is shown with: digits holds d1 to d15 as one
// integer in [10^14, 10^15), and the magnitude reads d1.d2...d15 x 10^exponent.
struct FifteenDigits {
  std::uint64_t digits;
  int exponent;
};

}  // namespace number_conversion
