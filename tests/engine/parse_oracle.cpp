#include "parse_oracle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

TestBigInt::TestBigInt(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

TestBigInt TestBigInt::FromDecimal(const std::string& digits) {
  TestBigInt result;
  const TestBigInt ten(10);
  for (char c : digits) {
    result *= ten;
    result += TestBigInt(static_cast<std::uint64_t>(c - '0'));
  }
  return result;
}

TestBigInt TestBigInt::Pow(std::uint32_t base, int exponent) {
  TestBigInt result(1);
  TestBigInt square(base);
  for (; exponent > 0; exponent >>= 1) {
    if (exponent & 1) result *= square;
    square *= TestBigInt(square);
  }
  return result;
}

int TestBigInt::BitLength() const {
  if (limbs_.empty()) return 0;
  int bits = static_cast<int>(limbs_.size() - 1) * 32;
  for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
  return bits;
}

std::string TestBigInt::ToDecimal() const {
  if (IsZero()) return "0";
  constexpr std::uint32_t kChunk = 1000000000;  // nine digits at a time
  std::vector<std::uint32_t> n = limbs_;
  std::string out;
  while (!n.empty()) {
    std::uint64_t rest = 0;
    for (std::size_t i = n.size(); i-- > 0;) {
      const std::uint64_t cur = (rest << 32) | n[i];
      n[i] = static_cast<std::uint32_t>(cur / kChunk);
      rest = cur % kChunk;
    }
    while (!n.empty() && n.back() == 0) n.pop_back();
    for (int i = 0; i < 9 && (rest != 0 || !n.empty()); ++i) {
      out.push_back(static_cast<char>('0' + rest % 10));
      rest /= 10;
    }
  }
  std::reverse(out.begin(), out.end());
  return out;
}

TestBigInt& TestBigInt::operator*=(const TestBigInt& other) {
  std::vector<std::uint32_t> product(limbs_.size() + other.limbs_.size(), 0);
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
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

TestBigInt& TestBigInt::operator+=(const TestBigInt& other) {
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

TestBigInt& TestBigInt::operator-=(const TestBigInt& other) {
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

TestBigInt& TestBigInt::operator<<=(int bits) {
  if (IsZero()) return *this;
  const std::size_t words = static_cast<std::size_t>(bits / 32);
  const int rest = bits % 32;
  limbs_.insert(limbs_.begin(), words, 0);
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

int Compare(const TestBigInt& a, const TestBigInt& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

void TestBigInt::Divide(const TestBigInt& num, const TestBigInt& den, TestBigInt& quotient,
                        TestBigInt& remainder) {
  quotient = TestBigInt();
  remainder = num;
  const int top = num.BitLength() - den.BitLength();
  if (top < 0) return;
  quotient.limbs_.assign(static_cast<std::size_t>(top / 32 + 1), 0);
  TestBigInt step = den;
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

void TestBigInt::ShiftRightOne() {
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint32_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
    limbs_[i] = (limbs_[i] >> 1) | (next << 31);
  }
  Trim();
}

std::uint64_t TestBigInt::Low64() const {
  std::uint64_t v = 0;
  if (!limbs_.empty()) v = limbs_[0];
  if (limbs_.size() > 1) v |= std::uint64_t{limbs_[1]} << 32;
  return v;
}

void TestBigInt::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

namespace {

// value = significand * 10^exponent with at most 24 significant digits.
struct KeptDigits {
  TestBigInt significand;
  long long exponent = 0;
};

KeptDigits KeepDigits(const WrittenNumber& number) {
  const long long fraction_digits =
      static_cast<long long>(number.digits.size()) - number.integer_digits;
  std::string digits = number.digits;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  KeptDigits kept;
  kept.exponent = number.exponent - fraction_digits;
  if (digits.size() > 24) {
    const bool round_up = digits[24] >= '5';
    kept.exponent += static_cast<long long>(digits.size()) - 24;
    digits.resize(24);
    kept.significand = TestBigInt::FromDecimal(digits);
    if (round_up) kept.significand += TestBigInt(1);
  } else {
    kept.significand = TestBigInt::FromDecimal(digits);
  }
  return kept;
}

}  // namespace

double OracleValue(const WrittenNumber& number) {
  const double sign = number.negative ? -1.0 : 1.0;
  const KeptDigits kept = KeepDigits(number);
  if (kept.significand.IsZero()) return sign * 0.0;
  // Far outside the double range the big numbers would only get huge.
  if (kept.exponent > 400) return sign * std::numeric_limits<double>::infinity();
  if (kept.exponent < -400) return 0.0;

  // value = num / den exactly.
  TestBigInt num = kept.significand;
  TestBigInt den(1);
  const int e10 = static_cast<int>(kept.exponent);
  if (e10 >= 0)
    num *= TestBigInt::Pow(10, e10);
  else
    den = TestBigInt::Pow(10, -e10);

  // Choose e2 so that 2^52 <= num / (den * 2^e2) < 2^53; the bit lengths
  // place it within one, and the quotient's length says which.
  int e2 = num.BitLength() - den.BitLength() - 53;
  TestBigInt quotient, remainder, scaled_den;
  for (;;) {
    TestBigInt scaled_num = num;
    scaled_den = den;
    if (e2 < 0)
      scaled_num <<= -e2;
    else
      scaled_den <<= e2;
    TestBigInt::Divide(scaled_num, scaled_den, quotient, remainder);
    const int bits = quotient.BitLength();
    if (bits == 53) break;
    e2 += bits > 53 ? 1 : -1;
  }
  std::uint64_t significand = quotient.Low64();
  TestBigInt twice_remainder = remainder;
  twice_remainder <<= 1;
  if (Compare(twice_remainder, scaled_den) > 0) ++significand;  // a tie stays down
  if (significand == std::uint64_t{1} << 53) {
    significand >>= 1;
    ++e2;
  }
  if (e2 + 52 < -1022) return 0.0;
  if (e2 + 52 >= 1024) return sign * std::numeric_limits<double>::infinity();
  return sign * std::ldexp(static_cast<double>(significand), e2);
}

namespace {

// m * 2^e exactly as decimal digits.
ExactDecimal ExactDecimalOfBinary(std::uint64_t m, int e) {
  TestBigInt n(m);
  ExactDecimal out;
  if (e >= 0) {
    n <<= e;
  } else {
    n *= TestBigInt::Pow(5, -e);  // m / 2^k = m * 5^k / 10^k
    out.exponent = e;
  }
  out.digits = n.ToDecimal();
  return out;
}

void Decompose(double value, std::uint64_t& m, int& e) {
  int exp = 0;
  const double fraction = std::frexp(value, &exp);  // value = fraction * 2^exp, 0.5 <= f < 1
  m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  e = exp - 53;
}

}  // namespace

ExactDecimal ExactDecimalOf(double value) {
  std::uint64_t m;
  int e;
  Decompose(value, m, e);
  return ExactDecimalOfBinary(m, e);
}

ExactDecimal ExactHalfwayAbove(double value) {
  std::uint64_t m;
  int e;
  Decompose(value, m, e);
  return ExactDecimalOfBinary(2 * m + 1, e - 1);
}
