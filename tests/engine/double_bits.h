#pragma once

#include <cstdint>
#include <cstring>

// A double's bits and back, for comparing results bit for bit (+0.0 and
// -0.0, and NaNs by sign and payload).
inline std::uint64_t Bits(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

inline double FromBits(std::uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
