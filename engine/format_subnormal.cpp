/*
 * Turns a subnormal's fraction into digits at the fixed exponent 1 - bias and lays them out.
 */
#include "format_subnormal.h"

#include "double_layout.h"
#include "format_digits.h"
#include "format_layout.h"

namespace number_conversion {

std::size_t FormatSubnormal(std::uint64_t fraction, bool negative, char* out) {
  return LayOutNumber(ShownDigits(fraction, 1 - kExponentBias), negative, out);
}

}  // namespace number_conversion
