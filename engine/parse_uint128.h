#pragma once

#include <cstdint>

// The reader's 128-bit integer. GCC and Clang both provide it on 64-bit
// targets; __extension__ keeps -Wpedantic quiet about the non-standard type.
__extension__ typedef unsigned __int128 ParseUint128;

inline std::uint64_t HighHalf(ParseUint128 x) {
  return static_cast<std::uint64_t>(x >> 64);
}
inline std::uint64_t LowHalf(ParseUint128 x) {
  return static_cast<std::uint64_t>(x);
}

// Number of leading zero bits; x must not be zero.
inline int LeadingZeros128(ParseUint128 x) {
  const std::uint64_t hi = HighHalf(x);
  return hi != 0 ? __builtin_clzll(hi) : 64 + __builtin_clzll(LowHalf(x));
}
