#pragma once

#include <cstdint>
#include <string_view>

namespace number_conversion {

// The text of a double whose exponent bits are all ones (an infinity or a
// NaN), chosen by its bits alone.
// Marked cold, so that FormatNumber's callers keep the call out of the code
// that formats a finite value.
__attribute__((cold)) std::string_view NonFiniteText(std::uint64_t bits);

}  // namespace number_conversion
