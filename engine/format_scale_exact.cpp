#include "format_scale_exact.h"

#include "format_bignum.h"

namespace number_format {
namespace {

// The largest power of five in 32 bits, and its exponent.
constexpr std::uint32_t kFiveToThe13 = 1'220'703'125u;
constexpr int kFiveChunk = 13;

std::uint32_t PowerOfFive(int exponent) {
  std::uint32_t power = 1;
  for (int i = 0; i < exponent; ++i) {
    power *= 5;
  }
  return power;
}

void MultiplyByPowerOfFive(FormatBignum& value, int exponent) {
  for (; exponent >= kFiveChunk; exponent -= kFiveChunk) {
    value.MultiplyBy(kFiveToThe13);
  }
  value.MultiplyBy(PowerOfFive(exponent));
}

// Repeated floor division is floor division by the product.
void DivideByPowerOfFive(FormatBignum& value, int exponent) {
  for (; exponent >= kFiveChunk; exponent -= kFiveChunk) {
    value.DivideBy(kFiveToThe13);
  }
  value.DivideBy(PowerOfFive(exponent));
}

void ShiftBy(FormatBignum& value, int bits) {
  if (bits > 0) {
    value.ShiftLeft(bits);
  } else if (bits < 0) {
    value.ShiftRight(-bits);
  }
}

}  // namespace

std::uint64_t ScaleExact(std::uint64_t significand, int binary_exponent, int scale) {
  // m * 10^scale = significand * 5^scale * 2^(binary_exponent + scale).
  FormatBignum value(significand);
  if (scale >= 0) {
    // Multiply before shifting right, so the one floor comes last.
    MultiplyByPowerOfFive(value, scale);
    ShiftBy(value, binary_exponent + scale);
  } else {
    // floor(floor(x / 2^n) / 5^j) == floor(x / (2^n * 5^j)), so shifting first
    // keeps the number small and the result exact.
    ShiftBy(value, binary_exponent + scale);
    DivideByPowerOfFive(value, -scale);
  }
  return value.Low64();
}

}  // namespace number_format
