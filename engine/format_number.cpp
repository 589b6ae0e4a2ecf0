#include "format_number.h"

#include <cstdint>
#include <cstring>

#include "double_layout.h"
#include "format_digits.h"
#include "format_layout.h"
#include "format_non_finite.h"

namespace number_conversion {
namespace {

std::size_t CopyText(std::string_view chars, char* out) {
  std::memcpy(out, chars.data(), chars.size());
  return chars.size();
}

}  // namespace

NumberText FormatNumber(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const auto biased = static_cast<unsigned>((bits >> kFractionBits) & kExponentAllOnes);
  const std::uint64_t fraction = bits & kFractionMask;

  // One text object on every path, so it is built in place in the caller's.
  NumberText text;
  if (biased == kExponentAllOnes) {
    text.length = CopyText(NonFiniteText(bits), text.chars);
  } else if (biased == 0 && fraction == 0) {
    text.length = CopyText("0", text.chars);  // negative zero too: a field never shows "-0"
  } else {
    const std::uint64_t significand = biased == 0 ? fraction : fraction | kHiddenBit;
    const int binary_exponent = (biased == 0 ? 1 : static_cast<int>(biased)) - kExponentBias;
    text.length =
        LayOutNumber(ShownDigits(significand, binary_exponent), (bits & kSignBit) != 0, text.chars);
  }
  return text;
}

}  // namespace number_conversion
