/*
 * Does exact integer arithmetic in place, limb by limb, with 64-bit intermediates carrying between
 * neighbouring 32-bit limbs. Powers of five are applied as a run of single-limb multiplications or
 * divisions. Growing steps append a top limb, while steps that may zero the top limb drop it
 * again, so size_ stays exact. Compare and BitLength depend on that, since they look at size_
 * first.
 */
#include "bignum.h"

#include <cassert>

namespace number_conversion {
namespace {

// The largest power of five in 32 bits, and its exponent; the chunks' rest,
// 5^0 included, comes from the small table.
constexpr std::uint32_t kFiveToThe13 = 1'220'703'125u;
constexpr int kFiveChunk = 13;
constexpr std::uint32_t kSmallPow5[kFiveChunk] = {
    1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625, 48828125, 244140625};

}  // namespace

Bignum::Bignum(Uint128 value) {
  for (; value != 0; value >>= 32) limbs_[size_++] = static_cast<std::uint32_t>(value);
}

void Bignum::MultiplyBy(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (int i = 0; i < size_; ++i) {
    // Cannot overflow: at most (2^32 - 1)^2 + (2^32 - 1) = 2^64 - 2^32.
    const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
    limbs_[i] = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) {
    assert(size_ < kLimbs && "Bignum bound exceeded");
    limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }
  Trim();  // a zero factor
}

void Bignum::MultiplyByPow5(int exponent) {
  assert(exponent >= 0);
  for (; exponent >= kFiveChunk; exponent -= kFiveChunk) MultiplyBy(kFiveToThe13);
  // Exponent 30 takes two chunks of 13 and leaves 5^4 = 625; a remaining 0 multiplies by 1.
  MultiplyBy(kSmallPow5[exponent]);
}

void Bignum::DivideBy(std::uint32_t divisor) {
  assert(divisor != 0);
  std::uint64_t remainder = 0;
  for (int i = size_; i-- > 0;) {
    // The remainder is below the divisor, so the quotient of this step fits in 32 bits.
    const std::uint64_t current = (remainder << 32) | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  Trim();
}

void Bignum::DivideByPow5(int exponent) {
  assert(exponent >= 0);
  for (; exponent >= kFiveChunk; exponent -= kFiveChunk) DivideBy(kFiveToThe13);
  DivideBy(kSmallPow5[exponent]);
}

void Bignum::ShiftLeft(int bits) {
  assert(bits >= 0);
  if (size_ == 0 || bits == 0) return;
  assert(BitLength() + bits <= kBits && "Bignum bound exceeded");
  const int words = bits / 32;
  const int rest = bits % 32;
  // A whole-limb shift must skip this loop, because limb >> 32 would be undefined.
  if (rest != 0) {
    std::uint32_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint32_t limb = limbs_[i];
      limbs_[i] = (limb << rest) | carry;
      carry = limb >> (32 - rest);
    }
    if (carry != 0) limbs_[size_++] = carry;
  }
  if (words == 0) return;
  // Downwards, so every limb is read before it is overwritten.
  for (int i = size_; i-- > 0;) limbs_[i + words] = limbs_[i];
  for (int i = 0; i < words; ++i) limbs_[i] = 0;
  size_ += words;
}

void Bignum::ShiftRight(int bits) {
  assert(bits >= 0);
  const int words = bits / 32;
  const int rest = bits % 32;
  if (words >= size_) {
    for (int i = 0; i < size_; ++i) limbs_[i] = 0;
    size_ = 0;
    return;
  }
  const int kept = size_ - words;
  for (int i = 0; i < kept; ++i) {
    const std::uint64_t low = limbs_[i + words];
    // Above the top limb zeros shift in. For 40 bits, words is 1 and rest is 8, so limb 0 becomes
    // the upper 24 bits of limb 1 under the low 8 of limb 2.
    const std::uint64_t high = i + words + 1 < size_ ? limbs_[i + words + 1] : 0;
    limbs_[i] = static_cast<std::uint32_t>(((high << 32) | low) >> rest);
  }
  for (int i = kept; i < size_; ++i) limbs_[i] = 0;
  size_ = kept;
  Trim();
}

std::uint64_t Bignum::Low64() const {
  // Needs no size check, as unused limbs are kept zero.
  return (std::uint64_t{limbs_[1]} << 32) | limbs_[0];
}

int Bignum::BitLength() const {
  if (size_ == 0) return 0;
  // The top limb is non-zero, which __builtin_clz requires; 2^32 gives 64 - 31 = 33.
  return 32 * size_ - __builtin_clz(limbs_[size_ - 1]);
}

int Compare(const Bignum& a, const Bignum& b) {
  if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
  for (int i = a.size_; i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

void Bignum::Trim() {
  while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
}

}  // namespace number_conversion
