#include "parse_number.h"

#include <cstdint>
#include <cstring>

#include "parse_number_bits.h"

namespace number_conversion {

// Marked to be inlined, so that under link-time optimisation (the release
// preset) the whole reader joins each caller's code as a header-only one
// would; left alone, the optimiser keeps it a call, which costs a short text
// about a third of its time. GCC warns that a function not declared inline
// might not be inlinable: without link-time optimisation it stays a call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
__attribute__((always_inline)) std::optional<double> ParseNumber(std::string_view text) {
  const std::uint64_t bits = ParseNumberBits(text);
  if (bits == kRefusedBits) return std::nullopt;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
#pragma GCC diagnostic pop

std::uint64_t LongMantissaBits(const char* integer, int integer_count, const char* fraction,
                               int fraction_count, int written_exponent) {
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

}  // namespace number_conversion
