#pragma once

#include <cstdint>

#include "uint128.h"

namespace number_conversion {

// A non-negative integer below 2^kBits in a fixed array of 32-bit limbs,
// least significant first, on the stack: never allocates. Every operation
// that grows the number asserts that it stays below the bound. Both exact
// paths stay below 2^857: the reader's halfway comparison builds at most a
// 54-bit halfway significand times 5^342, or 80-bit digits times 5^308 with
// the other side shifted to the same size; the formatter's exact scaling at
// most a 64-bit significand times 5^341, or the largest double's significand
// shifted by 681 bits.
class Bignum {
 public:
  static constexpr int kLimbs = 40;
  static constexpr int kBits = 32 * kLimbs;

  explicit Bignum(Uint128 value);

  void MultiplyBy(std::uint32_t factor);
  void MultiplyByPow5(int exponent);
  // floor(this / divisor); divisor must not be zero.
  void DivideBy(std::uint32_t divisor);
  // floor(this / 5^exponent): repeated floor division is floor division by
  // the product.
  void DivideByPow5(int exponent);
  void ShiftLeft(int bits);
  // floor(this / 2^bits).
  void ShiftRight(int bits);

  // The low 64 bits.
  std::uint64_t Low64() const;
  // Bits up to the highest set bit; 0 for zero.
  int BitLength() const;
  // Negative, zero or positive as a is below, equal to or above b.
  friend int Compare(const Bignum& a, const Bignum& b);

 private:
  void Trim();

  std::uint32_t limbs_[kLimbs] = {};
  int size_ = 0;  // limbs_[size_] and above are zero, limbs_[size_ - 1] is not
};

}  // namespace number_conversion
