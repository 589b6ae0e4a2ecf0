#pragma once

#include <cstddef>

#include "format_digits.h"
#include "format_number.h"

namespace number_conversion {

// The longest text LayOutNumber writes.
inline constexpr std::size_t kMaxNumberLength = NumberText::kMaxLength;
// LayOutNumber stores whole words, past the text's end but never past this,
// which a NumberText holds.
inline constexpr std::size_t kLayoutSpace = 32;
static_assert(NumberText::kCapacity >= kLayoutSpace, "the layout's word stores fit the text");

// Writes the text of the shown digits, with "-" in front when negative:
// exponential form for exponents below -4 or from 15 up, fixed form otherwise,
// trailing fraction zeros and a bare "." dropped. Returns the length written;
// out must hold kLayoutSpace characters, of which the bytes after the text are
// left with no meaning.
std::size_t LayOutNumber(FifteenDigits shown, bool negative, char* out);

}  // namespace number_conversion
