#pragma once

// The four operations of the calculation, each giving on every machine the
// NaN that x86-64's SSE instructions give. IEEE 754 leaves a NaN result's
// sign and payload to the machine: an invalid operation (inf - inf, 0 * inf,
// 0 / 0, inf / inf) gives the negative "indefinite" NaN on x86 but a
// positive default NaN on arm64 and s390x, and of two NaN operands each
// machine passes on its own choice. The compiler may also reorder a
// commutative operation's operands, or fold -1 * x into -x. So the result is
// only looked at when it is a NaN, and then made again from the operands as
// written, the way SSE makes it: the first NaN operand, quieted; with no NaN
// operand, the indefinite NaN. A number result costs one compare.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "double_layout.h"

namespace x86_arithmetic {
namespace detail {

// What SSE gives for a op b when the IEEE result is a NaN.
__attribute__((cold, noinline)) inline double NanResult(double a, double b) {
  using namespace number_conversion;
  std::uint64_t bits = kIndefiniteBits;
  if (std::isnan(a)) {
    std::memcpy(&bits, &a, sizeof bits);
  } else if (std::isnan(b)) {
    std::memcpy(&bits, &b, sizeof bits);
  }
  bits |= kQuietBit;
  double nan;
  std::memcpy(&nan, &bits, sizeof nan);
  return nan;
}

inline double Settled(double result, double a, double b) {
  return __builtin_expect(std::isnan(result), 0) ? NanResult(a, b) : result;
}

}  // namespace detail

inline double Add(double a, double b) {
  return detail::Settled(a + b, a, b);
}

inline double Subtract(double a, double b) {
  return detail::Settled(a - b, a, b);
}

inline double Multiply(double a, double b) {
  return detail::Settled(a * b, a, b);
}

inline double Divide(double a, double b) {
  return detail::Settled(a / b, a, b);
}

}  // namespace x86_arithmetic
