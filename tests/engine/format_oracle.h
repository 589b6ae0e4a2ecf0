#pragma once

#include <cstdint>
#include <string>

// The exact decimal expansion of a positive finite double:
// value = d1.d2d3... x 10^exponent, digits = "d1d2d3..." with d1 != '0'.
struct OracleExpansion {
  std::string digits;
  int exponent;
};

OracleExpansion ExactExpansion(double magnitude);

// floor(magnitude * 10^scale), read off the exact expansion.
std::uint64_t OracleScaled(double magnitude, int scale);

// The field text, by the literal steps: specials by bit pattern, zero, the
// 17-digit half-up cut on the exact digits, the 16th-digit rule, the form
// chosen from the final exponent, trimming and the sign.
std::string OracleFormat(double value);
