#pragma once

#include <cstdint>

// The 128-bit unsigned integer: the compiler's own where it has one (GCC and
// Clang on 64-bit machines), else a class of two 64-bit halves that gives
// the same results. TORVANE_PORTABLE_UINT128 chooses the class anyway, for
// the tests that check it on a machine with the built-in type.
#if defined(__SIZEOF_INT128__) && !defined(TORVANE_PORTABLE_UINT128)
namespace number_conversion {
// __extension__ keeps -Wpedantic quiet about the non-standard type.
__extension__ typedef unsigned __int128 Uint128;
}  // namespace number_conversion
#else
#include "portable_uint128.h"
#endif

namespace number_conversion {

inline std::uint64_t HighHalf(Uint128 x) {
  return static_cast<std::uint64_t>(x >> 64);
}
inline std::uint64_t LowHalf(Uint128 x) {
  return static_cast<std::uint64_t>(x);
}
inline Uint128 Join(std::uint64_t high, std::uint64_t low) {
  return (Uint128{high} << 64) | low;
}

inline Uint128 Multiply64(std::uint64_t a, std::uint64_t b) {
  return static_cast<Uint128>(a) * static_cast<Uint128>(b);
}

// The top 128 bits of the 256-bit product a * b (floor).
inline Uint128 MultiplyHigh128(Uint128 a, Uint128 b) {
  const Uint128 ll = Multiply64(LowHalf(a), LowHalf(b));
  const Uint128 lh = Multiply64(LowHalf(a), HighHalf(b));
  const Uint128 hl = Multiply64(HighHalf(a), LowHalf(b));
  const Uint128 hh = Multiply64(HighHalf(a), HighHalf(b));
  const Uint128 middle = (ll >> 64) + LowHalf(lh) + LowHalf(hl);  // below 3 * 2^64
  return hh + HighHalf(lh) + HighHalf(hl) + (middle >> 64);
}

// Number of leading zero bits; x must not be zero.
inline int LeadingZeros128(Uint128 x) {
  const std::uint64_t high = HighHalf(x);
  return high != 0 ? __builtin_clzll(high) : 64 + __builtin_clzll(LowHalf(x));
}

}  // namespace number_conversion
