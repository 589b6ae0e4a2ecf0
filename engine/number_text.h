#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The text of one number as a field shows it, held inline so that formatting
// never touches the heap.
struct NumberText {
  // The longest text: "-d.dddddddddddddde-ddd", 22 ASCII characters.
  static constexpr std::size_t kCapacity = 22;
  char chars[kCapacity] = {};
  std::size_t length = 0;

  std::string_view view() const { return {chars, length}; }
};

// The general format with 15 significant digits, "." as the decimal point and
// three-digit exponents; infinities and NaNs by bit pattern ("1.#INF",
// "-1.#IND", "1.#QNAN", "1.#SNAN", ...). Locale-independent; cannot fail.
NumberText FormatNumber(double value);

// Reads a field's text: only its first 31 bytes count, a NUL byte is an
// ordinary byte. Refusal is std::nullopt. Never yields a NaN; overflow gives
// a signed infinity, magnitudes below 2^-1022 read as zero, and a zero is
// accepted only when the text's lead character is the digit "0".
std::optional<double> ParseNumber(std::string_view text);
