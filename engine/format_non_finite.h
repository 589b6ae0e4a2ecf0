#pragma once

#include <cstdint>
#include <string_view>

namespace number_conversion {

// The text of a double whose exponent bits are all ones (an infinity or a
// NaN), chosen by its bits alone.
std::string_view NonFiniteText(std::uint64_t bits);

}  // namespace number_conversion
