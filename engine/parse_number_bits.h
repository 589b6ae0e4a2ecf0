#pragma once

// The whole reader in one word, inline: the scanner and the first two rungs
// of the ladder are one body, and only the rare paths (a mantissa of more
// than 19 digits, a product in doubt) are calls.

#include <cstdint>
#include <string_view>

#include "parse_ladder.h"
#include "parse_scanner.h"

namespace number_conversion {

// The reader's answer in one word: the bits of the double, or kRefusedBits,
// a NaN, which the reader never yields.
inline constexpr std::uint64_t kRefusedBits = 0x7FF8000000000001u;

// A mantissa of more than kExactDigits written digits. With its leading
// zeros gone it may be short after all; otherwise the value lies in
// [w, w + 1] * 10^e for its first kExactDigits digits w, and when both ends
// round alike (rounding is monotone), so does the value. Only when they do
// not are the kept digits read in full. Given the spans as scalars, so that
// the short case keeps them in registers.
std::uint64_t LongMantissaBits(const char* integer, int integer_count, const char* fraction,
                               int fraction_count, int written_exponent);

// The answer for a rounded magnitude: the zero rule refuses a zero unless
// the lead character is the digit "0" (and then there is no sign: +0.0).
inline std::uint64_t Answer(std::uint64_t magnitude_bits, std::uint64_t sign_bit,
                            const char* lead) {
  if (__builtin_expect(magnitude_bits == 0, 0) && *lead != '0') return kRefusedBits;
  return magnitude_bits | sign_bit;
}

__attribute__((always_inline)) inline std::uint64_t ParseNumberBits(std::string_view text) {
  ScannedNumber number;
  if (__builtin_expect(!ScanNumber(text, number), 0)) return kRefusedBits;
  if (__builtin_expect(number.integer_count + number.fraction_count > kExactDigits, 0)) {
    return Answer(LongMantissaBits(number.integer, number.integer_count, number.fraction,
                                   number.fraction_count, number.written_exponent),
                  number.sign_bit, number.lead);
  }
  return Answer(
      MagnitudeBits(number.digits_mod_2_64, number.written_exponent - number.fraction_count),
      number.sign_bit, number.lead);
}

}  // namespace number_conversion
