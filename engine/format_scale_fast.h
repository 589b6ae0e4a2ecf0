#pragma once

#include <cstdint>
#include <optional>

namespace number_conversion {

// Input: m = significand * 2^binary_exponent with 0 < significand < 2^53, and a
// scale in [kPow5MinExponent, kPow5MaxExponent] with 10^17 <= m * 10^scale < 2^61.
// Output: floor(m * 10^scale) from one 64x128-bit product, or a neighbour that
// RoundScaled turns into the same digits; nothing when the product's error
// leaves the digits in doubt.
std::optional<std::uint64_t> ScaleFast(std::uint64_t significand, int binary_exponent, int scale);

}  // namespace number_conversion
