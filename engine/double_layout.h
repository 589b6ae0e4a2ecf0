#pragma once

#include <cstdint>

namespace number_conversion {

// The fields of an IEEE-754 double: the sign bit, 11 exponent bits and 52
// fraction bits. A double with biased exponent b >= 1 is
// (2^52 + fraction) * 2^(b - kExponentBias); subnormals (b = 0) are
// fraction * 2^(1 - kExponentBias), and b = kExponentAllOnes marks the
// infinities (fraction zero) and the NaNs.
inline constexpr int kFractionBits = 52;
inline constexpr int kSignificandBits = kFractionBits + 1;  // the hidden bit included
inline constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
inline constexpr std::uint64_t kFractionMask = kHiddenBit - 1;
inline constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
inline constexpr unsigned kExponentAllOnes = 0x7FF;
// 1023 + 52: the bias with the significand read as an integer.
inline constexpr int kExponentBias = 1075;
// The fraction's top bit, set in a quiet NaN.
inline constexpr std::uint64_t kQuietBit = kHiddenBit >> 1;
inline constexpr std::uint64_t kInfinityBits = std::uint64_t{kExponentAllOnes} << kFractionBits;
// The "indefinite" NaN: the sign, the exponent all ones and the quiet bit
// alone. What the x86 family's invalid operations give (inf - inf, 0 * inf).
inline constexpr std::uint64_t kIndefiniteBits = kSignBit | kInfinityBits | kQuietBit;

}  // namespace number_conversion
