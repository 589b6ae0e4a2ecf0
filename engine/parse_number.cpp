#include "number_text.h"
#include "parse_ladder.h"
#include "parse_scanner.h"

namespace number_conversion {
namespace {

// The answer for a rounded magnitude: the zero rule refuses a zero unless
// the lead character is the digit "0" (and then there is no sign: +0.0).
std::uint64_t Answer(std::uint64_t magnitude_bits, bool negative, bool lead_is_zero) {
  if (magnitude_bits == 0 && !lead_is_zero) return kRefusedBits;
  return magnitude_bits | (negative ? std::uint64_t{1} << 63 : 0);
}

// A mantissa of more than kExactDigits written digits. With its leading
// zeros gone it may be short after all; otherwise the value lies in
// [w, w + 1] * 10^e for its first kExactDigits digits w, and when both ends
// round alike (rounding is monotone), so does the value. Only when they do
// not are the kept digits read in full. Out of line, and given the spans as
// scalars, so that the short case keeps them in registers.
__attribute__((noinline)) std::uint64_t LongMantissaBits(const char* integer, int integer_count,
                                                         const char* fraction, int fraction_count,
                                                         int written_exponent) {
  SignificantDigits significant(integer, integer_count, fraction, fraction_count, written_exponent);
  if (significant.Count() <= kExactDigits) {
    const LeadingDigits all = significant.Leading(significant.Count());
    return MagnitudeBits(all.digits, all.exponent);
  }
  const LeadingDigits leading = significant.Leading(kExactDigits);
  const std::uint64_t low = ProductBits64(leading.digits, leading.exponent);
  const std::uint64_t high = ProductBits64(leading.digits + 1, leading.exponent);
  if (low == high && low != kInDoubt) return low;

  SignificantDigits again(integer, integer_count, fraction, fraction_count, written_exponent);
  Uint128 digits;
  int exponent;
  again.Kept(digits, exponent);
  return ExactBits(digits, exponent);
}

}  // namespace

std::uint64_t ParseNumberBits(std::string_view text) {
  namespace nc = number_conversion;
  nc::ScannedNumber number;
  if (!nc::ScanNumber(text, number)) return kRefusedBits;
  const bool lead_is_zero = *number.lead == '0';
  if (number.integer_count + number.fraction_count > nc::kExactDigits) {
    return nc::Answer(nc::LongMantissaBits(number.integer, number.integer_count, number.fraction,
                                           number.fraction_count, number.written_exponent),
                      number.negative, lead_is_zero);
  }
  return nc::Answer(
      nc::MagnitudeBits(number.digits_mod_2_64, number.written_exponent - number.fraction_count),
      number.negative, lead_is_zero);
}

}  // namespace number_conversion
