#pragma once

#include <cstdint>

namespace number_conversion {

// Input: m = significand * 2^binary_exponent with 0 < significand < 2^64, and a
// scale in [-290, 341] with m * 10^scale below 2^64.
// Output: floor(m * 10^scale), computed exactly with a fixed-size big integer.
// Marked cold, as no double reaches it: FormatNumber's callers then keep the
// call out of their hot code.
__attribute__((cold)) std::uint64_t ScaleExact(std::uint64_t significand, int binary_exponent,
                                               int scale);

}  // namespace number_conversion
