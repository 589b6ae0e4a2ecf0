#include "format_scale_exact.h"

#include <cassert>

#include "bignum.h"

namespace number_conversion {
namespace {

void ShiftBy(Bignum& value, int bits) {
  if (bits > 0) {
    value.ShiftLeft(bits);
  } else if (bits < 0) {
    value.ShiftRight(-bits);
  }
}

}  // namespace

std::uint64_t ScaleExact(std::uint64_t significand, int binary_exponent, int scale) {
  // m * 10^scale = significand * 5^scale * 2^(binary_exponent + scale).
  assert(significand != 0 && scale >= -290 && scale <= 341);
  Bignum value(significand);
  if (scale >= 0) {
    // Multiply before shifting right, so the one floor comes last.
    value.MultiplyByPow5(scale);
    ShiftBy(value, binary_exponent + scale);
  } else {
    // floor(floor(x / 2^n) / 5^j) == floor(x / (2^n * 5^j)), so shifting first
    // keeps the number small and the result exact.
    ShiftBy(value, binary_exponent + scale);
    value.DivideByPow5(-scale);
  }
  assert(value.BitLength() <= 64);
  return value.Low64();
}

}  // namespace number_conversion
