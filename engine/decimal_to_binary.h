#pragma once

#include "uint128.h"

namespace number_conversion {

// A number as the reader has scanned it: the value is
// (negative ? -1 : 1) * digits * 10^exponent.
struct ScannedDecimal {
  // At most 24 significant digits, or 10^24 after the 25th digit carried
  // through 24 nines; zero when the mantissa has no non-zero digit.
  Uint128 digits = 0;
  // Decimal digits in `digits` (0 when it is zero, at most 25).
  int digit_count = 0;
  // The point shift and the written exponent together. The written exponent
  // is clamped at +-kExponentClamp, far outside any finite non-zero result.
  int exponent = 0;
  bool negative = false;
};

constexpr int kExponentClamp = 100000;

// Input: a scanned decimal. Output: the double nearest to its value, with
// an exact halfway case going to the smaller magnitude; a rounded magnitude
// of 2^1024 or more gives the signed infinity, one below 2^-1022 (rounded to
// 53 bits without a lower exponent bound) gives +0.0; no digits give a zero
// with the number's sign. Exact for every input.
double DecimalToBinary(const ScannedDecimal& decimal);

}  // namespace number_conversion
