/*
 * Rounds long mantissas, trying 64-bit products on 19 digits before exact arithmetic on up to 24.
 */
#include "parse_number_bits.h"

#include <cstdint>

namespace number_conversion {

std::uint64_t LongMantissaBits(const char* integer, int integer_count, const char* fraction,
                               int fraction_count, int written_exponent) {
  SignificantDigits significant(integer, integer_count, fraction, fraction_count, written_exponent);
  if (significant.Count() <= kExactDigits) {
    const LeadingDigits all = significant.Leading(significant.Count());
    return MagnitudeBits(all.digits, all.exponent);
  }
  const LeadingDigits leading = significant.Leading(kExactDigits);
  const std::uint64_t low = ProductBits64(leading.digits, leading.exponent);
  // Nineteen nines plus one make 10^19, still within ProductBits64's limit.
  const std::uint64_t high = ProductBits64(leading.digits + 1, leading.exponent);
  // Both ends can be kInDoubt, and that equality settles nothing.
  if (low == high && low != kInDoubt) return low;

  // Leading has consumed 19 digits, so Kept needs a fresh start.
  SignificantDigits again(integer, integer_count, fraction, fraction_count, written_exponent);
  Uint128 digits;
  int exponent;
  again.Kept(digits, exponent);
  return ExactBits(digits, exponent);
}

}  // namespace number_conversion
