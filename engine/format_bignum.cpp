/*
 * Does big-integer arithmetic in place, with 64-bit intermediates over 32-bit limbs.
 * Multiplication goes from the lowest limb up to pass on a carry, division from the highest down
 * to pass on a remainder. DivideBy and ShiftRight drop what is left over, so multiply before them
 * when one exact floor is wanted: 7 * 2 / 2 is 7, but 7 / 2 * 2 gives 6.
 */
#include "format_bignum.h"

namespace number_format {

FormatBignum::FormatBignum(std::uint64_t value) {
  limbs_[0] = static_cast<std::uint32_t>(value);
  limbs_[1] = static_cast<std::uint32_t>(value >> 32);
  used_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
}

void FormatBignum::MultiplyBy(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < used_; ++i) {
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64.
    const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
    limbs_[i] = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0 && used_ < kLimbs) {
    limbs_[used_++] = static_cast<std::uint32_t>(carry);
  }
}

void FormatBignum::DivideBy(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = used_; i-- > 0;) {
    const std::uint64_t current = (remainder << 32) | limbs_[i];
    // The remainder is below divisor, so this quotient fits 32 bits.
    limbs_[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  while (used_ > 0 && limbs_[used_ - 1] == 0) {
    --used_;
  }
}

void FormatBignum::ShiftLeft(int bits) {
  const auto limb_shift = static_cast<std::size_t>(bits / 32);
  const auto bit_shift = static_cast<unsigned>(bits % 32);
  if (used_ == 0) {
    return;
  }
  std::size_t top = used_ + limb_shift;  // one past the highest limb written
  if (top >= kLimbs) {
    top = kLimbs - 1;
  }
  // Walk downwards so every source limb is read before it is overwritten.
  for (std::size_t i = top + 1; i-- > limb_shift;) {
    const std::size_t source = i - limb_shift;
    const std::uint64_t high = source < used_ ? limbs_[source] : 0;
    const std::uint64_t low = source >= 1 ? limbs_[source - 1] : 0;
    const std::uint64_t window = (high << 32) | low;
    // Takes the low bits from the limb beneath. Shifting 0xF0000001 by 36 gives limbs 0, 0x10,
    // 0xF; with bit_shift 0 the window shift is 32 and yields high unchanged.
    limbs_[i] = static_cast<std::uint32_t>(window >> (32 - bit_shift));
  }
  for (std::size_t i = 0; i < limb_shift; ++i) {
    limbs_[i] = 0;
  }
  used_ = top + 1;
  while (used_ > 0 && limbs_[used_ - 1] == 0) {
    --used_;
  }
}

void FormatBignum::ShiftRight(int bits) {
  const auto limb_shift = static_cast<std::size_t>(bits / 32);
  const auto bit_shift = static_cast<unsigned>(bits % 32);
  if (limb_shift >= used_) {
    used_ = 0;
    return;
  }
  const std::size_t kept = used_ - limb_shift;
  // Upwards, so a source limb is read before it is overwritten.
  for (std::size_t i = 0; i < kept; ++i) {
    const std::size_t source = i + limb_shift;
    const std::uint64_t low = limbs_[source];
    const std::uint64_t high = source + 1 < used_ ? limbs_[source + 1] : 0;
    limbs_[i] = static_cast<std::uint32_t>(((high << 32) | low) >> bit_shift);
  }
  // Low64 reads two limbs without looking at used_, so vacated limbs must be zeroed.
  for (std::size_t i = kept; i < used_; ++i) {
    limbs_[i] = 0;
  }
  used_ = kept;
  while (used_ > 0 && limbs_[used_ - 1] == 0) {
    --used_;
  }
}

std::uint64_t FormatBignum::Low64() const {
  return (std::uint64_t{limbs_[1]} << 32) | limbs_[0];
}

}  // namespace number_format
