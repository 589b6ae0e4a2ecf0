#include "parse_oracle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "oracle_big_int.h"

namespace {

// value = significand * 10^exponent with at most 24 significant digits.
struct KeptDigits {
  OracleBigInt significand;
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
    kept.significand = OracleBigInt::FromDecimal(digits);
    if (round_up) kept.significand += OracleBigInt(1);
  } else {
    kept.significand = OracleBigInt::FromDecimal(digits);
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
  OracleBigInt num = kept.significand;
  OracleBigInt den(1);
  const int e10 = static_cast<int>(kept.exponent);
  if (e10 >= 0)
    num *= OracleBigInt::Pow(10, e10);
  else
    den = OracleBigInt::Pow(10, -e10);

  // Choose e2 so that 2^52 <= num / (den * 2^e2) < 2^53; the bit lengths
  // place it within one, and the quotient's length says which.
  int e2 = num.BitLength() - den.BitLength() - 53;
  OracleBigInt quotient, remainder, scaled_den;
  for (;;) {
    OracleBigInt scaled_num = num;
    scaled_den = den;
    if (e2 < 0)
      scaled_num <<= -e2;
    else
      scaled_den <<= e2;
    OracleBigInt::Divide(scaled_num, scaled_den, quotient, remainder);
    const int bits = quotient.BitLength();
    if (bits == 53) break;
    e2 += bits > 53 ? 1 : -1;
  }
  std::uint64_t significand = quotient.Low64();
  OracleBigInt twice_remainder = remainder;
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
  OracleBigInt n(m);
  ExactDecimal out;
  if (e >= 0) {
    n <<= e;
  } else {
    n *= OracleBigInt::Pow(5, -e);  // m / 2^k = m * 5^k / 10^k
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
