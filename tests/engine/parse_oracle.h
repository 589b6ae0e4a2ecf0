#pragma once

#include <cstdint>
#include <string>

// A number as a text writes it: the mantissa's digit characters (possibly
// with leading zeros), how many of them stand before the point, and the
// exponent written after the letter.
struct WrittenNumber {
  bool negative = false;
  std::string digits;
  int integer_digits = 0;
  long long exponent = 0;
};

// The reader's value rules computed the long way: leading zeros dropped,
// 24 significant digits kept with the 25th rounding them half up, then the
// exact rational rounded to 53 bits by long division, an exact half going to
// the smaller magnitude; below 2^-1022 is +0.0, 2^1024 or more is infinity.
// The written exponent must stay within +-100000.
double OracleValue(const WrittenNumber& number);

// The exact decimal expansion of a finite positive double, or of the point
// halfway between it and the next larger double: digits * 10^exponent.
struct ExactDecimal {
  std::string digits;
  int exponent = 0;
};
ExactDecimal ExactDecimalOf(double value);
ExactDecimal ExactHalfwayAbove(double value);
