#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A slow, simple unbounded integer for the tests' exact checks: a vector of
// 32-bit limbs, least significant first, with no leading zero limb, and
// schoolbook arithmetic with no shortcuts.
class OracleBigInt {
 public:
  OracleBigInt() = default;
  explicit OracleBigInt(std::uint64_t value);
  static OracleBigInt FromDecimal(const std::string& digits);
  // high * 2^64 + low: a 128-bit value from its halves.
  static OracleBigInt FromHalves(std::uint64_t high, std::uint64_t low);
  static OracleBigInt Pow(std::uint32_t base, int exponent);

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const;
  std::string ToDecimal() const;

  OracleBigInt& operator*=(const OracleBigInt& other);
  OracleBigInt& operator+=(const OracleBigInt& other);
  OracleBigInt& operator-=(const OracleBigInt& other);  // requires *this >= other
  OracleBigInt& operator<<=(int bits);
  friend int Compare(const OracleBigInt& a, const OracleBigInt& b);

  // Quotient and remainder by long division, one bit at a time.
  static void Divide(const OracleBigInt& num, const OracleBigInt& den, OracleBigInt& quotient,
                     OracleBigInt& remainder);
  std::uint64_t Low64() const;

 private:
  void Trim();
  void ShiftRightOne();
  std::vector<std::uint32_t> limbs_;
};
