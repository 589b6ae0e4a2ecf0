#pragma once

#include <cstddef>
#include <cstdint>

namespace number_conversion {

// The text of the subnormal double with the given fraction (not zero) and
// sign, written to out as LayOutNumber writes it; returns its length. A call
// of its own, so that the formatter's inline body serves the normal values,
// whose leading bit it knows, and only these count their leading zeros.
std::size_t FormatSubnormal(std::uint64_t fraction, bool negative, char* out);

}  // namespace number_conversion
