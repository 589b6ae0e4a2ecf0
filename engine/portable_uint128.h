#pragma once

// The 128-bit unsigned integer for compilers that have none of their own
// (GCC on 32-bit machines): two 64-bit halves, with exactly the operations
// the engine uses, each exact modulo 2^128 as the built-in type's. Only
// uint128.h includes it.

#include <cassert>
#include <cstdint>

namespace number_conversion {

class Uint128 {
 public:
  Uint128() = default;
  // Implicit, as the built-in type converts from any unsigned value.
  constexpr Uint128(std::uint64_t low) : high_(0), low_(low) {}

  explicit constexpr operator std::uint64_t() const { return low_; }
  explicit constexpr operator std::uint32_t() const { return static_cast<std::uint32_t>(low_); }

  friend constexpr bool operator==(Uint128 a, Uint128 b) {
    return a.high_ == b.high_ && a.low_ == b.low_;
  }
  friend constexpr bool operator!=(Uint128 a, Uint128 b) { return !(a == b); }

  friend constexpr Uint128 operator~(Uint128 a) { return Halves(~a.high_, ~a.low_); }
  friend constexpr Uint128 operator&(Uint128 a, Uint128 b) {
    return Halves(a.high_ & b.high_, a.low_ & b.low_);
  }
  friend constexpr Uint128 operator|(Uint128 a, Uint128 b) {
    return Halves(a.high_ | b.high_, a.low_ | b.low_);
  }

  friend constexpr Uint128 operator+(Uint128 a, Uint128 b) {
    const std::uint64_t low = a.low_ + b.low_;
    return Halves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
  }
  friend constexpr Uint128 operator-(Uint128 a, Uint128 b) {
    return Halves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
  }
  // The low 128 bits of the product: the low halves' whole product, and
  // the cross products' low halves one half up.
  friend constexpr Uint128 operator*(Uint128 a, Uint128 b) {
    const Uint128 low = Product64(a.low_, b.low_);
    return Halves(low.high_ + a.low_ * b.high_ + a.high_ * b.low_, low.low_);
  }

  // Shifts by 0 to 127 bits, as the built-in type's are defined.
  friend constexpr Uint128 operator<<(Uint128 a, int bits) {
    assert(bits >= 0 && bits < 128);
    if (bits >= 64) return Halves(a.low_ << (bits - 64), 0);
    if (bits == 0) return a;
    return Halves((a.high_ << bits) | (a.low_ >> (64 - bits)), a.low_ << bits);
  }
  friend constexpr Uint128 operator>>(Uint128 a, int bits) {
    assert(bits >= 0 && bits < 128);
    if (bits >= 64) return Halves(0, a.high_ >> (bits - 64));
    if (bits == 0) return a;
    return Halves(a.high_ >> bits, (a.low_ >> bits) | (a.high_ << (64 - bits)));
  }

  Uint128& operator&=(Uint128 b) { return *this = *this & b; }
  Uint128& operator>>=(int bits) { return *this = *this >> bits; }
  Uint128& operator++() { return *this = *this + 1; }

 private:
  constexpr Uint128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}
  static constexpr Uint128 Halves(std::uint64_t high, std::uint64_t low) { return {high, low}; }

  // The whole product of two 64-bit numbers, from four 32x32-bit products.
  static constexpr Uint128 Product64(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a_low = a & 0xFFFFFFFF, a_high = a >> 32;
    const std::uint64_t b_low = b & 0xFFFFFFFF, b_high = b >> 32;
    const std::uint64_t low_low = a_low * b_low;
    const std::uint64_t low_high = a_low * b_high;
    const std::uint64_t high_low = a_high * b_low;
    const std::uint64_t high_high = a_high * b_high;
    // Below 3 * 2^32: the middle column cannot overflow 64 bits.
    const std::uint64_t middle =
        (low_low >> 32) + (low_high & 0xFFFFFFFF) + (high_low & 0xFFFFFFFF);
    return Halves(high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
                  (middle << 32) | (low_low & 0xFFFFFFFF));
  }

  std::uint64_t high_;
  std::uint64_t low_;
};

}  // namespace number_conversion
