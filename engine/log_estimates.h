#pragma once

#include <cassert>

namespace number_conversion {

// floor(e * log10(2)) for -2620 <= e <= 2620, the fixed-point factor being
// log10(2) * 2^20 rounded up (checked over the whole range by a test; the
// factor rounded down first fails at e = 1651, one more at e = -2425).
// Relies on >> of a negative int being arithmetic, as on GCC and Clang.
constexpr int FloorLog10Pow2(int e) {
  assert(e >= -2620 && e <= 2620);
  return (e * 315653) >> 20;
}

// floor(k * log2(10)) for -1233 <= k <= 1233, the factor floor(log2(10) * 2^19)
// (checked over the whole range by a test; k * 1741647 just fits an int).
constexpr int FloorLog2Pow10(int k) {
  assert(k >= -1233 && k <= 1233);
  return (k * 1741647) >> 19;
}

}  // namespace number_conversion
