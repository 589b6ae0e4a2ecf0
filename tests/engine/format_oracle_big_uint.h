/*
 * Unbounded unsigned arithmetic built on two single-limb loops, MultiplyBy and DivideBy: powers,
 * shifts and full products go through the first, decimal output through the second. The highest
 * limb is kept nonzero, so zero is an empty vector, and IsZero and Compare depend on that.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A plain, slow unbounded integer for checking the formatter against: 32-bit
// limbs, least significant first, no shortcuts.
class OracleBigUint {
 public:
  explicit OracleBigUint(std::uint64_t value) {
    while (value != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(value));
      value >>= 32;
    }
  }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      // Can't overflow: the largest factor, limb and carry give (2^32 - 1)^2 + (2^32 - 1), which
      // is below 2^64.
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    Trim();
  }

  // base^exponent, several factors at a time while they fit in 32 bits.
  void MultiplyByPower(std::uint32_t base, int exponent) {
    while (exponent > 0) {
      std::uint64_t chunk = 1;
      // Tests before multiplying, so chunk stays within the 32 bits MultiplyBy accepts. For base 5
      // a chunk takes 13 factors, as 5^13 = 1220703125 fits and 5^14 doesn't; 5^20 is done as
      // 5^13, then 5^7.
      for (; exponent > 0 && chunk * base <= 0xFFFFFFFFu; --exponent) {
        chunk *= base;
      }
      MultiplyBy(static_cast<std::uint32_t>(chunk));
    }
  }

  void ShiftLeft(int bits) { MultiplyByPower(2, bits); }

  void Add(const OracleBigUint& other) {
    if (limbs_.size() < other.limbs_.size()) {
      limbs_.resize(other.limbs_.size(), 0);
    }
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t addend = i < other.limbs_.size() ? other.limbs_[i] : 0;
      const std::uint64_t sum = std::uint64_t{limbs_[i]} + addend + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
  }

  void Multiply(const OracleBigUint& other) {
    OracleBigUint product(0);
    // Goes from the highest limb down, moving the sum up one limb before adding the next partial
    // product. Collecting it in a separate object keeps other readable even when it is *this.
    for (std::size_t i = other.limbs_.size(); i-- > 0;) {
      product.ShiftLeft(32);
      OracleBigUint partial = *this;
      partial.MultiplyBy(other.limbs_[i]);
      product.Add(partial);
    }
    *this = product;
  }

  // Divides in place and returns the remainder.
  std::uint32_t DivideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      // The remainder is below the divisor, so the quotient of this step fits in one limb. The
      // divisor must not be zero.
      const std::uint64_t current = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
  }

  bool IsZero() const { return limbs_.empty(); }

  // Decimal digits without leading zeros ("0" for zero).
  std::string Decimal() const {
    OracleBigUint rest = *this;
    std::string reversed;
    do {
      std::uint32_t chunk = rest.DivideBy(1'000'000'000u);
      for (int i = 0; i < 9; ++i) {
        reversed.push_back(static_cast<char>('0' + chunk % 10));
        chunk /= 10;
      }
    } while (!rest.IsZero());
    // The last chunk is padded to nine digits like the others. 1000000007 yields 700000000 and
    // 100000000 in reversed order, and the padding is removed here; zero keeps one digit.
    while (reversed.size() > 1 && reversed.back() == '0') {
      reversed.pop_back();
    }
    return std::string(reversed.rbegin(), reversed.rend());
  }

  friend int Compare(const OracleBigUint& a, const OracleBigUint& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
      return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) {
        return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
      }
    }
    return 0;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
      limbs_.pop_back();
    }
  }

  std::vector<std::uint32_t> limbs_;
};
