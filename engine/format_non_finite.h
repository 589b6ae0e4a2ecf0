#pragma once

#include <cstdint>
#include <string_view>

namespace number_conversion {

// The text of a double whose exponent bits are all ones (an infinity or a
// NaN), chosen by its bits alone.
// Marked cold: under link-time optimisation it would otherwise join
// FormatNumber's code, which then formats a finite value about a fifth slower.
__attribute__((cold)) std::string_view NonFiniteText(std::uint64_t bits);

}  // namespace number_conversion
