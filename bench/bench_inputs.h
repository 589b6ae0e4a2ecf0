// The inputs both conversion benchmarks draw from a seed: many distinct
// values per mix, so that no pass repeats a sequence short enough for the
// branch predictor to learn, as a user's program never meets one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace bench_inputs {

// Values per mix: 2^18, far beyond what any branch history holds.
inline constexpr std::size_t kMixSize = std::size_t{1} << 18;

inline double FromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A double with random sign and fraction and its biased exponent drawn from
// [low, high]; a biased exponent of 0 gives subnormals (and, rarely, zero).
inline double RandomWithExponent(std::mt19937_64& random, std::uint64_t low, std::uint64_t high) {
  const std::uint64_t biased = std::uniform_int_distribution<std::uint64_t>(low, high)(random);
  return FromBits((random() & 0x800FFFFFFFFFFFFFu) | (biased << 52));
}

// A number as people type one: one to six significant digits with the point
// after any of them, or before them (".5", or "0." and up to two zeros), or
// no point; a "-" one time in eight, an exponent of one or two digits one
// time in eight.
inline std::string TypedDecimal(std::mt19937_64& random) {
  const int count = 1 + static_cast<int>(random() % 6);
  std::string digits;
  for (int i = 0; i < count; ++i) {
    digits += static_cast<char>('0' + (i == 0 ? 1 + random() % 9 : random() % 10));
  }
  // point < 0: "0.", -point - 1 zeros, the digits; point == count: no point.
  // point == 0 gives ".digits".
  const int point = std::uniform_int_distribution<int>(-3, count)(random);
  std::string text = random() % 8 == 0 ? "-" : "";
  if (point < 0) {
    text += "0." + std::string(static_cast<std::size_t>(-point - 1), '0') + digits;
  } else if (point == count) {
    text += digits;
  } else {
    text += digits.substr(0, static_cast<std::size_t>(point)) + "." +
            digits.substr(static_cast<std::size_t>(point));
  }
  if (random() % 8 == 0) {
    text += random() % 2 == 0 ? "e" : "e-";
    text += std::to_string(1 + random() % (random() % 2 == 0 ? 9 : 30));
  }
  return text;
}

inline std::string Printed(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// A text of 24 to 30 digits with the point somewhere inside.
inline std::string LongDigits(std::mt19937_64& random) {
  const int length = std::uniform_int_distribution<int>(24, 30)(random);
  std::string text;
  for (int d = 0; d < length; ++d) {
    text += static_cast<char>('0' + (d == 0 ? 1 + random() % 9 : random() % 10));
  }
  text.insert(static_cast<std::size_t>(std::uniform_int_distribution<int>(1, length - 1)(random)),
              ".");
  return text;
}

}  // namespace bench_inputs
