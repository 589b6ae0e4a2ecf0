#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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

namespace number_conversion {

// ParseNumber's answer in one word, as it leaves the reader: the bits of the
// double, or kRefusedBits, a NaN, which the reader never yields.
inline constexpr std::uint64_t kRefusedBits = 0x7FF8000000000001u;
std::uint64_t ParseNumberBits(std::string_view text);

}  // namespace number_conversion

// Reads a field's text: only its first 31 bytes count, a NUL byte is an
// ordinary byte. Refusal is std::nullopt. Never yields a NaN; overflow gives
// a signed infinity, magnitudes below 2^-1022 read as zero, and a zero is
// accepted only when the text's lead character is the digit "0".
inline std::optional<double> ParseNumber(std::string_view text) {
  const std::uint64_t bits = number_conversion::ParseNumberBits(text);
  if (bits == number_conversion::kRefusedBits) return std::nullopt;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
