#pragma once

// ParseNumber, the one conversion from a field's text to a double.

#include <optional>
#include <string_view>

namespace number_conversion {

// Reads a field's text: only its first 31 bytes count, a NUL byte is an
// ordinary byte. Refusal is std::nullopt. Never yields a NaN; overflow gives
// a signed infinity, magnitudes below 2^-1022 read as zero, and a zero is
// accepted only when the text's lead character is the digit "0".
std::optional<double> ParseNumber(std::string_view text);

}  // namespace number_conversion
