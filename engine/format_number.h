#pragma once

// FormatNumber, the one conversion from a double to a field's text, and the
// text it gives. Inline, with the formatter's internals behind it, so that
// every caller holds the whole of a conversion in its own code; only the rare
// paths (the non-finite texts, the exact scaling) are calls.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "double_layout.h"
#include "format_digits.h"
#include "format_layout.h"
#include "format_non_finite.h"
#include "format_subnormal.h"

namespace number_conversion {

// The text of one number as a field shows it, held inline so that formatting
// never touches the heap.
struct NumberText {
  // The longest text: "-d.dddddddddddddde-ddd", 22 ASCII characters. The
  // one place this bound is written: the buffer, the tests and the fuzz
  // target's check all read it from here.
  static constexpr std::size_t kMaxLength = 22;
  // The formatter stores whole words, so there is room beyond the longest
  // text; the characters after length are left unset.
  static constexpr std::size_t kCapacity = 32;
  static_assert(kCapacity >= kMaxLength, "the longest text fits the buffer");
  char chars[kCapacity];
  std::size_t length = 0;

  std::string_view view() const { return {chars, length}; }
};

static_assert(NumberText::kCapacity >= kLayoutSpace, "the layout's word stores fit the text");

// The general format with 15 significant digits, "." as the decimal point and
// three-digit exponents; infinities and NaNs by bit pattern ("1.#INF",
// "-1.#IND", "1.#QNAN", "1.#SNAN", ...). Locale-independent; cannot fail.
inline NumberText FormatNumber(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const auto biased = static_cast<unsigned>((bits >> kFractionBits) & kExponentAllOnes);
  const std::uint64_t fraction = bits & kFractionMask;

  // One text object on every path, so it is built in place in the caller's.
  NumberText text;
  if (__builtin_expect(biased == kExponentAllOnes, 0)) {
    const std::string_view chars = NonFiniteText(bits);
    std::memcpy(text.chars, chars.data(), chars.size());
    text.length = chars.size();
  } else if (__builtin_expect(biased == 0 && fraction == 0, 0)) {
    text.chars[0] = '0';  // negative zero too: a field never shows "-0"
    text.length = 1;
  } else if (__builtin_expect(biased != 0, 1)) {
    // A normal value's leading bit is the hidden bit, so the optimiser knows
    // where it is and finds no leading zeros to count.
    const int binary_exponent = static_cast<int>(biased) - kExponentBias;
    text.length = LayOutNumber(ShownDigits(fraction | kHiddenBit, binary_exponent),
                               (bits & kSignBit) != 0, text.chars);
  } else {
    text.length = FormatSubnormal(fraction, (bits & kSignBit) != 0, text.chars);
  }
  return text;
}

}  // namespace number_conversion
