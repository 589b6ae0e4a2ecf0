#pragma once

#include <cstddef>

#include "format_digits.h"

namespace number_conversion {

// The longest text LayOutNumber writes: "-d.dddddddddddddde-ddd".
inline constexpr std::size_t kMaxNumberLength = 22;

// Writes the text of the shown digits, with "-" in front when negative:
// exponential form for exponents below -4 or from 15 up, fixed form otherwise,
// trailing fraction zeros and a bare "." dropped. Returns the length written;
// out must hold kMaxNumberLength characters.
std::size_t LayOutNumber(FifteenDigits shown, bool negative, char* out);

}  // namespace number_conversion
