// The 128-bit integer against the slow unbounded one, modulo 2^128: every
// operation the engine uses, with carries and borrows across the halves and
// shifts by every count. The suite runs it on the type the machine's build
// uses; engine_portable_uint128_tests runs it again on the class of two
// halves where the compiler has a type of its own.
#include "uint128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "oracle_big_int.h"

namespace {

namespace nc = number_conversion;
using nc::Join;
using nc::Uint128;

// Adding one to a half that holds this must carry out of it, which is why it recurs in the values
// below.
constexpr std::uint64_t kOnes = ~std::uint64_t{0};

// Rebuilds the value from its two halves, so every check made through it also relies on HighHalf
// and LowHalf; HalvesJoinAndSplit pins those two against literals.
OracleBigInt Big(Uint128 x) {
  return OracleBigInt::FromHalves(nc::HighHalf(x), nc::LowHalf(x));
}

OracleBigInt PowerOfTwo(int bits) {
  OracleBigInt power(1);
  power <<= bits;
  return power;
}

// Whole-number division by 2^bits, the remainder dropped: what a right shift by that count must
// leave. A count of 0 divides by one and gives the value back.
OracleBigInt Quotient(const OracleBigInt& value, int bits) {
  OracleBigInt quotient, remainder;
  OracleBigInt::Divide(value, PowerOfTwo(bits), quotient, remainder);
  return quotient;
}

// Brings an exact result into the range where the 128-bit type wraps: (2^128 - 1) + 1 comes out as
// 0. The value must not be negative, so the subtraction test adds 2^128 beforehand.
OracleBigInt Modulo128(const OracleBigInt& value) {
  OracleBigInt quotient, remainder;
  OracleBigInt::Divide(value, PowerOfTwo(128), quotient, remainder);
  return remainder;
}

::testing::AssertionResult Same(Uint128 got, const OracleBigInt& expected) {
  if (Compare(Big(got), expected) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Big(got).ToDecimal() << ", expected " << expected.ToDecimal();
}

// Values that carry, borrow or shift across the halves, then random ones.
std::vector<Uint128> Values() {
  std::vector<Uint128> values = {0,
                                 1,
                                 kOnes,
                                 Join(1, 0),
                                 Join(1, kOnes),
                                 Join(kOnes, 0),
                                 Join(kOnes, kOnes),
                                 Join(0x8000000000000000u, 1),
                                 Join(0x0123456789ABCDEFu, 0xFEDCBA9876543210u)};
  // The fixed seed makes each call return the same list, which matters because the inner loops
  // below call this again for every outer value.
  std::mt19937_64 random(128);
  for (int i = 0; i < 24; ++i) values.push_back(Join(random(), random()));
  return values;
}

TEST(Uint128, HalvesJoinAndSplit) {
  const Uint128 x = Join(0x0123456789ABCDEFu, 0xFEDCBA9876543210u);
  EXPECT_EQ(nc::HighHalf(x), 0x0123456789ABCDEFu);
  EXPECT_EQ(nc::LowHalf(x), 0xFEDCBA9876543210u);
  // Narrowing keeps the lowest 32 bits, so of the low half 0xFEDCBA9876543210 only 0x76543210 is
  // left.
  EXPECT_EQ(static_cast<std::uint32_t>(x), 0x76543210u);
  EXPECT_TRUE(Same(Uint128{kOnes}, OracleBigInt(kOnes)));
  // Equal only when both halves are.
  EXPECT_TRUE(x == Join(0x0123456789ABCDEFu, 0xFEDCBA9876543210u));
  // These two each differ from x in one half only, so a comparison that looked at a single half
  // would fail one of them.
  EXPECT_TRUE(x != Join(0x0123456789ABCDEFu, 0));
  EXPECT_TRUE(x != Join(0, 0xFEDCBA9876543210u));
  EXPECT_FALSE(x != x);
}

TEST(Uint128, AddsSubtractsAndMultipliesModulo2To128) {
  const OracleBigInt two128 = PowerOfTwo(128);
  // All ordered pairs of the 33 values are tried, so each difference is taken both ways round and
  // each value also meets itself.
  for (const Uint128 a : Values()) {
    for (const Uint128 b : Values()) {
      OracleBigInt sum = Big(a);
      sum += Big(b);
      EXPECT_TRUE(Same(a + b, Modulo128(sum)));
      OracleBigInt difference = Big(a);
      // Adding 2^128 first keeps the exact difference from going below zero. For 0 - 1 it gives
      // 2^128 - 1, the wrapped answer; where a >= b, Modulo128 takes the extra 2^128 off again.
      difference += two128;
      difference -= Big(b);
      EXPECT_TRUE(Same(a - b, Modulo128(difference)));
      OracleBigInt product = Big(a);
      product *= Big(b);
      EXPECT_TRUE(Same(a * b, Modulo128(product)));
      // The exact product can need 256 bits. The check above covers its low 128 bits and this one
      // its high 128, so together they account for the whole product.
      EXPECT_TRUE(Same(nc::MultiplyHigh128(a, b), Quotient(product, 128)));
      // Two 64-bit factors always fit in 128 bits, so this product is compared without reducing
      // it.
      OracleBigInt product64(nc::LowHalf(a));
      product64 *= OracleBigInt(nc::HighHalf(b));
      EXPECT_TRUE(Same(nc::Multiply64(nc::LowHalf(a), nc::HighHalf(b)), product64));
    }
  }
}

TEST(Uint128, IncrementCarriesIntoTheHighHalf) {
  Uint128 x = kOnes;
  ++x;
  EXPECT_TRUE(Same(x, PowerOfTwo(64)));
  Uint128 top = Join(kOnes, kOnes);
  ++top;
  EXPECT_TRUE(Same(top, OracleBigInt(0)));
}

TEST(Uint128, ShiftsByEveryCount) {
  for (const Uint128 x : Values()) {
    // Counts stop at 127 because shifting a built-in 128-bit type by its full width is undefined.
    // Counts 0 and 64 are the delicate ones for two halves, where moving bits across can turn into
    // an undefined 64-bit shift by 64.
    for (int bits = 0; bits < 128; ++bits) {
      SCOPED_TRACE(bits);
      OracleBigInt shifted = Big(x);
      shifted <<= bits;
      EXPECT_TRUE(Same(x << bits, Modulo128(shifted)));
      EXPECT_TRUE(Same(x >> bits, Quotient(Big(x), bits)));
      Uint128 y = x;
      y >>= bits;
      EXPECT_TRUE(y == (x >> bits));
    }
  }
}

TEST(Uint128, BitOperationsWorkOnBothHalves) {
  for (const Uint128 a : Values()) {
    for (const Uint128 b : Values()) {
      const std::uint64_t ah = nc::HighHalf(a), al = nc::LowHalf(a);
      const std::uint64_t bh = nc::HighHalf(b), bl = nc::LowHalf(b);
      EXPECT_TRUE((a & b) == Join(ah & bh, al & bl));
      EXPECT_TRUE((a | b) == Join(ah | bh, al | bl));
      Uint128 c = a;
      c &= b;
      EXPECT_TRUE(c == (a & b));
    }
    EXPECT_TRUE(~a == Join(~nc::HighHalf(a), ~nc::LowHalf(a)));
  }
}

TEST(Uint128, CountsLeadingZerosInEitherHalf) {
  // The expected count runs from 127 for bit 0 down to 0 for bit 127. Zero, which has no leading
  // one, is not tried.
  for (int bit = 0; bit < 128; ++bit) {
    const Uint128 top = Uint128{1} << bit;
    EXPECT_EQ(nc::LeadingZeros128(top), 127 - bit) << bit;
    // Filling in every bit below the top one must not change the count: bit 64 gives 2^65 - 1,
    // still with 63 zeros above it.
    EXPECT_EQ(nc::LeadingZeros128(top | (top - 1)), 127 - bit) << bit;
  }
}

}  // namespace
