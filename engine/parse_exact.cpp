#include "parse_exact.h"

namespace {

// An unsigned integer of at most kLimbs 32-bit limbs, least significant
// first, held on the stack. The largest number a comparison builds is the
// halfway significand (54 bits) times 5^342, about 849 bits, so 1280 bits
// leave room to spare; the operations do not check the bound.
class Bignum {
 public:
  explicit Bignum(ParseUint128 value) {
    while (value != 0) {
      limbs_[size_++] = static_cast<std::uint32_t>(value);
      value >>= 32;
    }
  }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void MultiplyByPow5(int exponent) {
    constexpr std::uint32_t kPow5Limb = 1220703125;  // 5^13, the largest below 2^32
    constexpr std::uint32_t kSmallPow5[13] = {
        1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625, 48828125, 244140625};
    for (; exponent >= 13; exponent -= 13) MultiplyBy(kPow5Limb);
    if (exponent > 0) MultiplyBy(kSmallPow5[exponent]);
  }

  void ShiftLeft(int bits) {
    if (size_ == 0 || bits == 0) return;
    const int words = bits / 32;
    const int rest = bits % 32;
    std::uint32_t carry = 0;
    if (rest != 0) {
      for (int i = 0; i < size_; ++i) {
        const std::uint32_t limb = limbs_[i];
        limbs_[i] = (limb << rest) | carry;
        carry = limb >> (32 - rest);
      }
      if (carry != 0) limbs_[size_++] = carry;
    }
    for (int i = size_ - 1; i >= 0; --i) limbs_[i + words] = limbs_[i];
    for (int i = 0; i < words; ++i) limbs_[i] = 0;
    size_ += words;
  }

  friend int Compare(const Bignum& a, const Bignum& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  static constexpr int kLimbs = 40;
  std::uint32_t limbs_[kLimbs] = {};
  int size_ = 0;  // no leading zero limb
};

}  // namespace

int CompareWithHalfway(ParseUint128 digits, int exponent10, std::uint64_t odd, int exponent2) {
  Bignum decimal(digits);
  Bignum halfway(odd);
  // digits * 5^e10 * 2^e10 against odd * 2^e2: the power of five joins the
  // side where it is a factor, then the smaller power of two is cancelled.
  int pow2_decimal = exponent10;
  int pow2_halfway = exponent2;
  if (exponent10 >= 0) {
    decimal.MultiplyByPow5(exponent10);
  } else {
    halfway.MultiplyByPow5(-exponent10);
    pow2_halfway -= exponent10;
    pow2_decimal = 0;
  }
  if (pow2_decimal >= pow2_halfway) {
    decimal.ShiftLeft(pow2_decimal - pow2_halfway);
  } else {
    halfway.ShiftLeft(pow2_halfway - pow2_decimal);
  }
  return Compare(decimal, halfway);
}
