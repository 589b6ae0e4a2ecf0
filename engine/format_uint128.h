#pragma once

#include <cstdint>

namespace number_format {

// GCC and Clang both provide a 128-bit integer on 64-bit targets;
// __extension__ keeps -Wpedantic quiet about the non-standard type.
__extension__ typedef unsigned __int128 Uint128;

inline Uint128 Multiply64(std::uint64_t a, std::uint64_t b) {
  return static_cast<Uint128>(a) * static_cast<Uint128>(b);
}

}  // namespace number_format
