/*
 * Provides exact unsigned integers of any size as the reference arithmetic for the tests. A number
 * is a vector of 32-bit limbs, lowest first, with no zero limb at the top, so zero is the empty
 * vector. Compare and BitLength rely on that form, and operations that can leave zero limbs on top
 * finish with Trim. Decimal input, powers and division are built from the simpler operators.
 */
#include "oracle_big_int.h"

#include <algorithm>

OracleBigInt::OracleBigInt(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

// Works from the left, so "42" goes 4, then 4 * 10 + 2. An empty string gives zero; characters are
// not checked to be digits.
OracleBigInt OracleBigInt::FromDecimal(const std::string& digits) {
  OracleBigInt result;
  const OracleBigInt ten(10);
  for (char c : digits) {
    result *= ten;
    result += OracleBigInt(static_cast<std::uint64_t>(c - '0'));
  }
  return result;
}

OracleBigInt OracleBigInt::FromHalves(std::uint64_t high, std::uint64_t low) {
  OracleBigInt value(high);
  value <<= 64;
  value += OracleBigInt(low);
  return value;
}

// Squares and multiplies along the exponent's bits: for 10^5 (binary 101) the result takes in 10^1
// and 10^4. An exponent of zero or less gives 1.
OracleBigInt OracleBigInt::Pow(std::uint32_t base, int exponent) {
  OracleBigInt result(1);
  OracleBigInt square(base);
  for (; exponent > 0; exponent >>= 1) {
    if (exponent & 1) result *= square;
    square *= OracleBigInt(square);
  }
  return result;
}

// Only the top limb needs counting, as those below it are full: 2^32 is 32 + 1 = 33 bits.
int OracleBigInt::BitLength() const {
  if (limbs_.empty()) return 0;
  int bits = static_cast<int>(limbs_.size() - 1) * 32;
  for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
  return bits;
}

std::string OracleBigInt::ToDecimal() const {
  if (IsZero()) return "0";
  constexpr std::uint32_t kChunk = 1000000000;  // nine digits at a time
  std::vector<std::uint32_t> n = limbs_;
  std::string out;
  while (!n.empty()) {
    std::uint64_t rest = 0;
    for (std::size_t i = n.size(); i-- > 0;) {
      const std::uint64_t cur = (rest << 32) | n[i];
      // The quotient fits one limb because rest is below kChunk.
      n[i] = static_cast<std::uint32_t>(cur / kChunk);
      rest = cur % kChunk;
    }
    while (!n.empty() && n.back() == 0) n.pop_back();
    // While limbs remain, a chunk must give all nine digits, zeros included; the last one stops at
    // its highest nonzero digit. 1000000005 gives 5 and eight zeros, then 1, and is reversed at
    // the end.
    for (int i = 0; i < 9 && (rest != 0 || !n.empty()); ++i) {
      out.push_back(static_cast<char>('0' + rest % 10));
      rest /= 10;
    }
  }
  std::reverse(out.begin(), out.end());
  return out;
}

OracleBigInt& OracleBigInt::operator*=(const OracleBigInt& other) {
  std::vector<std::uint32_t> product(limbs_.size() + other.limbs_.size(), 0);
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
      // This cannot overflow: (2^32 - 1)^2 plus two further limbs of at most 2^32 - 1 is exactly
      // 2^64 - 1.
      const std::uint64_t cur = std::uint64_t{limbs_[i]} * other.limbs_[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint32_t>(cur);
      carry = cur >> 32;
    }
    product[i + other.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  limbs_ = std::move(product);
  Trim();
  return *this;
}

OracleBigInt& OracleBigInt::operator+=(const OracleBigInt& other) {
  // The extra limb takes the final carry; Trim drops it if unused.
  limbs_.resize(std::max(limbs_.size(), other.limbs_.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t cur = limbs_[i] + carry + (i < other.limbs_.size() ? other.limbs_[i] : 0);
    limbs_[i] = static_cast<std::uint32_t>(cur);
    carry = cur >> 32;
  }
  Trim();
  return *this;
}

// Needs other to be no larger than this number, since a borrow left after the top limb is dropped.
// Divide compares before it subtracts.
OracleBigInt& OracleBigInt::operator-=(const OracleBigInt& other) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t cur = std::int64_t{limbs_[i]} - borrow -
                       (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
    borrow = cur < 0 ? 1 : 0;
    if (cur < 0) cur += std::int64_t{1} << 32;
    limbs_[i] = static_cast<std::uint32_t>(cur);
  }
  Trim();
  return *this;
}

OracleBigInt& OracleBigInt::operator<<=(int bits) {
  if (IsZero()) return *this;
  const std::size_t words = static_cast<std::size_t>(bits / 32);
  const int rest = bits % 32;
  limbs_.insert(limbs_.begin(), words, 0);
  // Whole limbs are already moved; a remainder of zero must skip this, as shifting a 32-bit limb
  // by 32 is undefined.
  if (rest != 0) {
    std::uint32_t carry = 0;
    for (std::size_t i = words; i < limbs_.size(); ++i) {
      const std::uint32_t limb = limbs_[i];
      limbs_[i] = (limb << rest) | carry;
      carry = limb >> (32 - rest);
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  return *this;
}

int Compare(const OracleBigInt& a, const OracleBigInt& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

// Binary long division; den must not be zero, and the outputs must be objects other than the
// inputs, as they are overwritten first. For 13 / 3, top is 2 and step runs 12, 6, 3: only 12
// fits, giving quotient 4 and remainder 1.
void OracleBigInt::Divide(const OracleBigInt& num, const OracleBigInt& den, OracleBigInt& quotient,
                          OracleBigInt& remainder) {
  quotient = OracleBigInt();
  remainder = num;
  const int top = num.BitLength() - den.BitLength();
  if (top < 0) return;
  quotient.limbs_.assign(static_cast<std::size_t>(top / 32 + 1), 0);
  OracleBigInt step = den;
  step <<= top;
  for (int shift = top; shift >= 0; --shift) {
    if (Compare(remainder, step) >= 0) {
      remainder -= step;
      quotient.limbs_[static_cast<std::size_t>(shift / 32)] |= std::uint32_t{1} << (shift % 32);
    }
    step.ShiftRightOne();
  }
  quotient.Trim();
}

void OracleBigInt::ShiftRightOne() {
  // Going upwards reads each higher limb before it is shifted, so its lowest bit can still move
  // down.
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint32_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
    limbs_[i] = (limbs_[i] >> 1) | (next << 31);
  }
  Trim();
}

// Limbs above the second are ignored, so a larger number comes back modulo 2^64.
std::uint64_t OracleBigInt::Low64() const {
  std::uint64_t v = 0;
  if (!limbs_.empty()) v = limbs_[0];
  if (limbs_.size() > 1) v |= std::uint64_t{limbs_[1]} << 32;
  return v;
}

void OracleBigInt::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}
