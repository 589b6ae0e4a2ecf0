#pragma once

#include <cstdint>

#include "uint128.h"

namespace number_conversion {

// Input: a decimal value digits * 10^exponent10 (digits below 2^80, the
// exponent within the power-of-five table) and a halfway point
// odd * 2^exponent2 (odd below 2^54). Output: negative, zero or positive as
// the decimal value is below, equal to or above the halfway point. Exact:
// both sides become integers in a fixed-size big number, no rounding at all.
int CompareWithHalfway(Uint128 digits, int exponent10, std::uint64_t odd, int exponent2);

}  // namespace number_conversion
