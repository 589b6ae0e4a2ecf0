#pragma once

#include <cstdint>

#include "format_digits.h"

namespace number_conversion {

// Input: scaled = floor(m * 10^(17 - estimate)) for a magnitude m with
// floor(log10 m) equal to estimate or estimate + 1, so 10^17 <= scaled < 10^19.
// Output: m's fifteen shown digits and its decimal exponent after both cuts.
FifteenDigits RoundScaled(std::uint64_t scaled, int estimate);

}  // namespace number_conversion
