#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "fifteen_digits.h"
#include "little_endian.h"
#include "uint128.h"

// The digits are packed into words whose lowest byte goes first in memory,
// on every machine.

namespace number_conversion {

// LayOutNumber stores whole words, past the text's end but never past this.
inline constexpr std::size_t kLayoutSpace = 32;

namespace layout_detail {

inline constexpr int kShownDigits = 15;
inline constexpr int kLowestFixedExponent = -4;
inline constexpr std::uint64_t kAsciiZeros = 0x3030303030303030u;
// "0.000000", first character lowest.
inline constexpr std::uint64_t kZeroPoint = 0x3030303030302E30u;

// The eight decimal digits of value < 10^8, leading zeros included, as byte
// values 0 to 9 with the first digit in the lowest byte. Two lanes of four
// digits, then four of two, then eight of one: each step splits every lane x
// into q = x / d and r = x - q * d at once, as (x << w) + q * (1 - d * 2^w)
// = q + r * 2^w, which no lane overflows. Each quotient comes from a
// multiply and shift that is exact over its range (x / 10^4 as
// x * 3518437209 >> 45 below 2^32, x / 100 as x * 10486 >> 20 below 43699,
// x / 10 as x * 103 >> 10 below 179), and no lane's product reaches the next
// lane.
inline std::uint64_t WriteEightDigits(std::uint32_t value) {
  const std::uint64_t quarters = (std::uint64_t{value} * 3518437209u) >> 45;
  const std::uint64_t fours = (std::uint64_t{value} << 32) + quarters * (1 - (10000ull << 32));
  const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007Fu;
  const std::uint64_t twos = (fours << 16) + hundreds * (1 - (100ull << 16));
  const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000Fu;
  return (twos << 8) + tens * (1 - (10ull << 8));
}

// "e+ddd" for every exponent magnitude a double's shown digits can have,
// first character lowest; "-" is "+" with two bits flipped.
inline constexpr int kLargestExponent = 324;
struct ExponentTable {
  std::uint64_t texts[kLargestExponent + 1];
};
constexpr ExponentTable MakeExponentTable() {
  ExponentTable table{};
  for (int magnitude = 0; magnitude <= kLargestExponent; ++magnitude) {
    table.texts[magnitude] =
        std::uint64_t{'e'} | std::uint64_t{'+'} << 8 | std::uint64_t('0' + magnitude / 100) << 16 |
        std::uint64_t('0' + magnitude / 10 % 10) << 24 | std::uint64_t('0' + magnitude % 10) << 32;
  }
  return table;
}
inline constexpr ExponentTable kExponentTexts = MakeExponentTable();
inline constexpr std::uint64_t kMinusForPlus = std::uint64_t{'-' ^ '+'} << 8;

inline std::uint64_t ExponentText(int exponent) {
  // The sign by arithmetic, not a branch: random values have random signs
  // of the exponent. >> of a negative int is arithmetic on GCC and Clang.
  const auto negative = static_cast<std::uint32_t>(exponent >> 31);  // all ones below zero
  const std::uint32_t magnitude = (static_cast<std::uint32_t>(exponent) ^ negative) - negative;
  return kExponentTexts.texts[magnitude] ^ (kMinusForPlus & (0 - std::uint64_t{negative & 1}));
}

// The index of x's highest set bit; x must not be zero. Written as 63 minus
// the leading zeros, which is the one instruction that finds it.
inline unsigned HighestSetBit(std::uint64_t x) {
  return static_cast<unsigned>(63 ^ __builtin_clzll(x));
}

inline void Store16(char* out, std::uint16_t chars) {
  StoreLittleEndian16(out, chars);
}

inline void Store64(char* out, std::uint64_t chars) {
  StoreLittleEndian64(out, chars);
}

// Sixteen characters, the low word's first.
inline void Store128(char* out, Uint128 chars) {
  StoreLittleEndian64(out, LowHalf(chars));
  StoreLittleEndian64(out + 8, HighHalf(chars));
}

}  // namespace layout_detail

// Writes the text of the shown digits, with "-" in front when negative:
// exponential form for exponents below -4 or from 15 up, fixed form otherwise,
// trailing fraction zeros and a bare "." dropped. Returns the length written;
// out must hold kLayoutSpace characters, of which the bytes after the text are
// left with no meaning. Inline, so that the formatter is one body.
inline std::size_t LayOutNumber(FifteenDigits shown, bool negative, char* out) {
  using namespace layout_detail;
  assert(shown.digits >= 100'000'000'000'000u && shown.digits < 1'000'000'000'000'000u);
  assert(shown.exponent >= -kLargestExponent && shown.exponent <= kLargestExponent);
  char* const start = out;
  *out = '-';
  out += negative ? 1 : 0;

  // d1..d8 and d9..d15 with a zero byte after them.
  const auto high = static_cast<std::uint32_t>(shown.digits / 10'000'000u);
  const auto low = static_cast<std::uint32_t>(shown.digits - std::uint64_t{high} * 10'000'000u);
  const std::uint64_t first = WriteEightDigits(high);
  // Typed values rarely have more than eight digits, and then d9..d15 cost
  // nothing; other values rarely have d9..d15 all zero, so the branch is
  // well predicted either way.
  const std::uint64_t second = low == 0 ? 0 : WriteEightDigits(low * 10);
  // Trailing zeros are zero bytes at the top: the digits that stay end at the
  // highest non-zero byte, and d1 is never zero.
  const unsigned count = second != 0 ? 9 + HighestSetBit(second) / 8 : 1 + HighestSetBit(first) / 8;
  const Uint128 digits = Join(second | kAsciiZeros, first | kAsciiZeros);

  const int exponent = shown.exponent;
  if (exponent < 0 && exponent >= kLowestFixedExponent) {
    // "0.", then -exponent - 1 zeros, then the digits.
    const auto zeros = static_cast<unsigned>(-exponent - 1);
    Store64(out, kZeroPoint);
    Store128(out + 2 + zeros, digits);
    return static_cast<std::size_t>(out - start) + 2 + zeros + count;
  }

  if (exponent < kLowestFixedExponent || exponent >= kShownDigits) {
    // d1, then the point over a copy of d1 one place on, then the exponent.
    Store128(out + 1, digits);
    Store16(out, static_cast<std::uint16_t>((LowHalf(digits) & 0xFF) | '.' << 8));
    const unsigned length = count > 1 ? count + 1 : 1;
    Store64(out + length, ExponentText(exponent));
    return static_cast<std::size_t>(out - start) + length + 5;
  }
  // Fixed form: the whole part's digits, the point, then the digits after
  // the whole part, moved along one place by 64-bit shifts of the word or
  // two they lie in. The whole part keeps its zeros: "100000" has one digit
  // left after trimming.
  const unsigned whole = static_cast<unsigned>(exponent) + 1;
  const std::uint64_t low_chars = LowHalf(digits);
  const std::uint64_t high_chars = HighHalf(digits);
  if (whole < 8) {
    Store64(out, low_chars);
    Store64(out + whole + 1, (low_chars >> (8 * whole)) | (high_chars << (64 - 8 * whole)));
    Store64(out + whole + 9, high_chars >> (8 * whole));
  } else {
    Store128(out, digits);
    Store64(out + whole + 1, high_chars >> (8 * (whole - 8)));
  }
  out[whole] = '.';
  return static_cast<std::size_t>(out - start) + (count > whole ? count + 1 : whole);
}

}  // namespace number_conversion
