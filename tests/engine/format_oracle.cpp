/*
 * Works out a double's text the slow way, from its exact decimal digits, as a yardstick for the
 * formatter. ExactExpansion uses OracleBigInt to get the full digit string and exponent.
 * OracleFormat rounds that string twice, picks the fixed or exponential form and trims it, while
 * OracleScaled reads a scaled integer off the same digits. Rounding works on characters, so no
 * floating-point error enters.
 */
#include "format_oracle.h"

#include <cmath>
#include <cstring>

#include "oracle_big_int.h"

namespace {

std::uint64_t BitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Adds one unit to the last digit; true when the carry runs out of d1.
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  // Reached when all digits were nines: 999 has become 000, then turns into 1000 and 100. The
  // length is unchanged, so the caller must raise the exponent by one.
  digits.insert(digits.begin(), '1');
  digits.pop_back();
  return true;
}

std::string SpecialText(std::uint64_t bits) {
  const bool negative = (bits >> 63) != 0;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::string sign = negative ? "-" : "";
  if (fraction == 0) {
    return sign + "1.#INF";
  }
  // Must come before the quiet test: this pattern has the quiet bit set too and would otherwise
  // read -1.#QNAN.
  if (bits == 0xFFF8000000000000u) {
    return "-1.#IND";
  }
  const bool quiet = (fraction >> 51) != 0;
  return sign + (quiet ? "1.#QNAN" : "1.#SNAN");
}

// Also shortens: resize cuts a longer string, which is how OracleFormat takes the first seventeen
// digits.
std::string Padded(std::string digits, std::size_t length) {
  digits.resize(length, '0');
  return digits;
}

}  // namespace

OracleExpansion ExactExpansion(double magnitude) {
  int exponent2 = 0;
  // magnitude = mantissa * 2^exponent2 with mantissa in [0.5, 1); 2^53 times
  // that is an integer for every double, subnormals included.
  const double mantissa = std::frexp(magnitude, &exponent2);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  const int binary_exponent = exponent2 - 53;
  OracleBigInt integer(significand);
  int decimal_shift = 0;
  if (binary_exponent >= 0) {
    integer <<= binary_exponent;
  } else {
    // significand / 2^n = significand * 5^n / 10^n.
    integer *= OracleBigInt::Pow(5, -binary_exponent);
    decimal_shift = binary_exponent;
  }
  std::string digits = integer.ToDecimal();
  // Needs the full length, so it comes before the zeros are stripped. For 0.5 the product is 2^52
  // * 5^53 = 5 * 10^52, which has 53 digits, and the exponent is 52 - 53 = -1.
  const int exponent = static_cast<int>(digits.size()) - 1 + decimal_shift;
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  return {digits, exponent};
}

std::uint64_t OracleScaled(double magnitude, int scale) {
  const OracleExpansion expansion = ExactExpansion(magnitude);
  // Zero or less when the scaled value is below 1, and the result is then 0. The whole part must
  // fit in 64 bits.
  const int whole_digits = expansion.exponent + 1 + scale;
  std::uint64_t result = 0;
  for (int i = 0; i < whole_digits; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const char digit = index < expansion.digits.size() ? expansion.digits[index] : '0';
    result = result * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  return result;
}

std::string OracleFormat(double value) {
  const std::uint64_t bits = BitsOf(value);
  if (((bits >> 52) & 0x7FF) == 0x7FF) {
    return SpecialText(bits);
  }
  if (value == 0) {
    return "0";
  }
  const OracleExpansion expansion = ExactExpansion(std::fabs(value));
  int exponent = expansion.exponent;

  // Seventeen digits, half up: compare the whole rest with one half of a unit.
  std::string digits = Padded(expansion.digits, 17);
  const std::string rest = expansion.digits.size() > 17 ? expansion.digits.substr(17) : "";
  // Digit strings of equal length compare like numbers, so 5 followed by zeros stands for exactly
  // half a unit. An empty rest is padded to 0 and doesn't round up.
  const std::string half = Padded("5", rest.size() > 0 ? rest.size() : 1);
  if (Padded(rest, half.size()) >= half && Increment(digits)) {
    ++exponent;
  }

  // Fifteen digits from the 16th alone.
  const char sixteenth = digits[15];
  digits.resize(15);
  // Rounding twice can differ from rounding once. The double nearest 0.1234567890123455 has digits
  // 12345678901234549696...; the first cut gives 12345678901234550, whose 16th digit 5 lifts the
  // result to ...346, where one direct rounding would give ...345.
  if (sixteenth >= '5' && Increment(digits)) {
    ++exponent;
  }

  std::string text;
  if (exponent < -4 || exponent >= 15) {
    std::string magnitude = std::to_string(std::abs(exponent));
    magnitude.insert(0, 3 - magnitude.size(), '0');
    text = digits.substr(0, 1) + "." + digits.substr(1);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    text += std::string("e") + (exponent < 0 ? "-" : "+") + magnitude;
  } else {
    if (exponent >= 0) {
      const auto whole = static_cast<std::size_t>(exponent + 1);
      text = digits.substr(0, whole) + "." + digits.substr(whole);
    } else {
      text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return (value < 0 ? "-" : "") + text;
}
