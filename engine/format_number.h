#pragma once

// FormatNumber, the one conversion from a double to a field's text, and the
// text it gives.

#include <cstddef>
#include <string_view>

namespace number_conversion {

// The text of one number as a field shows it, held inline so that formatting
// never touches the heap.
struct NumberText {
  // The longest text: "-d.dddddddddddddde-ddd", 22 ASCII characters.
  static constexpr std::size_t kMaxLength = 22;
  // The formatter stores whole words, so there is room beyond the longest
  // text; the characters after length are left unset.
  static constexpr std::size_t kCapacity = 32;
  char chars[kCapacity];
  std::size_t length = 0;

  std::string_view view() const { return {chars, length}; }
};

// The general format with 15 significant digits, "." as the decimal point and
// three-digit exponents; infinities and NaNs by bit pattern ("1.#INF",
// "-1.#IND", "1.#QNAN", "1.#SNAN", ...). Locale-independent; cannot fail.
NumberText FormatNumber(double value);

}  // namespace number_conversion
