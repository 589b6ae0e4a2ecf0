#pragma once

#include <cstddef>

#include "format_digits.h"
#include "number_text.h"

namespace number_conversion {

// The longest text LayOutNumber writes, which a NumberText holds.
inline constexpr std::size_t kMaxNumberLength = NumberText::kCapacity;

// Writes the text of the shown digits, with "-" in front when negative:
// exponential form for exponents below -4 or from 15 up, fixed form otherwise,
// trailing fraction zeros and a bare "." dropped. Returns the length written;
// out must hold kMaxNumberLength characters.
std::size_t LayOutNumber(FifteenDigits shown, bool negative, char* out);

}  // namespace number_conversion
