#pragma once

#include <cstddef>
#include <cstdint>

namespace number_format {

// A non-negative integer below 2^1280 in a fixed array of 32-bit limbs, least
// significant first. Enough for the exact formatter's largest intermediate,
// about 2^1024 (the largest double over a power of ten) or 2^845 (a subnormal
// significand times 5^341). Never allocates.
class FormatBignum {
 public:
  explicit FormatBignum(std::uint64_t value);

  void MultiplyBy(std::uint32_t factor);
  // floor(this / divisor); divisor must not be zero.
  void DivideBy(std::uint32_t divisor);
  void ShiftLeft(int bits);
  // floor(this / 2^bits).
  void ShiftRight(int bits);
  // The low 64 bits; the caller knows the value fits.
  std::uint64_t Low64() const;

 private:
  static constexpr std::size_t kLimbs = 40;
  std::uint32_t limbs_[kLimbs] = {};
  std::size_t used_ = 0;  // limbs_[used_] and above are zero
};

}  // namespace number_format
