/*
 * Turns fifteen digits and a decimal exponent into text. LayOutNumber first writes the digits to a
 * local buffer, counts those left after trimming, then copies them around a point in one of three
 * shapes. The helpers that advance return the new end, and the final length is the distance from
 * out. No terminator is written, so callers must use that length.
 */
#include "format_layout.h"

#include <cstdint>

namespace number_conversion {
namespace {

constexpr int kShownDigits = 15;
constexpr int kLowestFixedExponent = -4;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// pair must be below 100; 42 reads the characters at 84 and 85. The callers' divisions and
// remainders keep to that range.
void WritePair(std::uint32_t pair, char* out) {
  out[0] = kDigitPairs[2 * pair];
  out[1] = kDigitPairs[2 * pair + 1];
}

// Eight digits of value < 10^8, leading zeros included.
void WriteEight(std::uint32_t value, char* out) {
  const std::uint32_t high = value / 10000;
  const std::uint32_t low = value % 10000;
  WritePair(high / 100, out);
  WritePair(high % 100, out + 2);
  WritePair(low / 100, out + 4);
  WritePair(low % 100, out + 6);
}

// The fifteen digits of value in [10^14, 10^15).
void WriteFifteen(std::uint64_t value, char* out) {
  // 123456789012345 splits into 1234567 and 89012345, both small enough for 32-bit arithmetic. The
  // odd leading digit goes out alone, leaving six for three pairs.
  const auto high = static_cast<std::uint32_t>(value / 100'000'000u);  // 7 digits
  const auto low = static_cast<std::uint32_t>(value % 100'000'000u);
  out[0] = static_cast<char>('0' + high / 1'000'000u);
  const std::uint32_t rest = high % 1'000'000u;
  WritePair(rest / 10000, out + 1);
  WritePair(rest / 100 % 100, out + 3);
  WritePair(rest % 100, out + 5);
  WriteEight(low, out + 7);
}

// How many of the fifteen digits are left once trailing zeros go; at least one.
int SignificantCount(const char* digits) {
  int count = kShownDigits;
  while (count > 1 && digits[count - 1] == '0') {
    --count;
  }
  return count;
}

char* Copy(const char* from, int count, char* out) {
  for (int i = 0; i < count; ++i) {
    *out++ = from[i];
  }
  return out;
}

char* Fill(char c, int count, char* out) {
  for (int i = 0; i < count; ++i) {
    *out++ = c;
  }
  return out;
}

// "e", the sign, and exactly three digits.
char* WriteExponent(int exponent, char* out) {
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  // Must stay below 1000, or the hundreds character would not be a digit.
  const auto magnitude = static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent);
  *out++ = static_cast<char>('0' + magnitude / 100);
  WritePair(magnitude % 100, out);
  return out + 2;
}

}  // namespace

std::size_t LayOutNumber(FifteenDigits shown, bool negative, char* out) {
  char digits[kShownDigits];
  WriteFifteen(shown.digits, digits);
  const int count = SignificantCount(digits);
  const int exponent = shown.exponent;

  char* end = out;
  if (negative) {
    *end++ = '-';
  }
  // With digits 12345 left, exponent 20 gives 1.2345e+020; a single digit gets no point, as in
  // 1e+020.
  if (exponent < kLowestFixedExponent || exponent >= kShownDigits) {
    *end++ = digits[0];
    if (count > 1) {
      *end++ = '.';
      end = Copy(digits + 1, count - 1, end);
    }
    end = WriteExponent(exponent, end);
  } else if (exponent >= 0) {
    // The whole part keeps its zeros: "100000" has one digit left after trimming.
    const int whole = exponent + 1;
    end = Copy(digits, whole, end);
    // Digits 12345 with exponent 2 have whole = 3 and give 123.45. When count is at most whole
    // there is no fraction, so no point.
    if (count > whole) {
      *end++ = '.';
      end = Copy(digits + whole, count - whole, end);
    }
  } else {
    *end++ = '0';
    *end++ = '.';
    // Exponent -3 puts two zeros after the point: 0.0012345.
    end = Fill('0', -exponent - 1, end);
    end = Copy(digits, count, end);
  }
  return static_cast<std::size_t>(end - out);
}

}  // namespace number_conversion
