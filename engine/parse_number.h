#pragma once

// ParseNumber, the one conversion from a field's text to a double. Inline,
// with the reader behind it, so that every caller holds the scanner and the
// first rungs of the ladder in its own code, with or without link-time
// optimisation; only the rare paths (a mantissa of more than 19 digits, a
// product in doubt) are calls.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "parse_number_bits.h"

namespace number_conversion {

// Reads a field's text: only its first 31 bytes count, a NUL byte is an
// ordinary byte. Refusal is std::nullopt. Never yields a NaN; overflow gives
// a signed infinity, magnitudes below 2^-1022 read as zero, and a zero is
// accepted only when the text's lead character is the digit "0".
__attribute__((always_inline)) inline std::optional<double> ParseNumber(std::string_view text) {
  const std::uint64_t bits = ParseNumberBits(text);
  if (bits == kRefusedBits) return std::nullopt;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace number_conversion
