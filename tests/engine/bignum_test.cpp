// The engine's fixed-size big integer against the slow unbounded one: each
// operation over sizes from one limb up to the bound, carries across limbs,
// shifts by whole and partial limbs, and the bound itself.
#include "bignum.h"

#include <gtest/gtest.h>

#include <random>

#include "oracle_big_int.h"

namespace {

using number_conversion::Bignum;

// The Bignum's value read out 64 bits at a time.
OracleBigInt ValueOf(Bignum b) {
  OracleBigInt value;
  // b is a copy, so shifting it down to zero leaves the caller's number alone. 2^64 + 3 is read as
  // 3 at shift 0, then 1 at shift 64; zero takes no pass.
  for (int shift = 0; b.BitLength() > 0; shift += 64, b.ShiftRight(64)) {
    OracleBigInt chunk(b.Low64());
    chunk <<= shift;
    value += chunk;
  }
  return value;
}

::testing::AssertionResult Same(const Bignum& got, const OracleBigInt& expected) {
  const OracleBigInt value = ValueOf(got);
  // ValueOf uses the bit length only to know when to stop, so a wrong length could still give the
  // right value; it is compared on its own.
  if (Compare(value, expected) == 0 && got.BitLength() == expected.BitLength()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << value.ToDecimal() << " (" << got.BitLength()
                                       << " bits), expected " << expected.ToDecimal();
}

// A 128-bit start value, in both representations.
struct Start {
  number_conversion::Uint128 value;
  OracleBigInt oracle;
};

Start RandomStart(std::mt19937_64& random) {
  const int bits = static_cast<int>(random() % 129);
  // Two statements fix the order of the draws; as arguments of one call their order would be the
  // compiler's choice.
  const std::uint64_t high = random();
  const std::uint64_t low = random();
  number_conversion::Uint128 value = number_conversion::Join(high, low);
  // A shift by the full width of 128 is undefined for a built-in integer, so such a value goes
  // unmasked. For bits = 0 the mask is 1 - 1 = 0, which gives zero.
  if (bits < 128) value &= (number_conversion::Uint128{1} << bits) - 1;
  return {value, OracleBigInt::FromHalves(number_conversion::HighHalf(value),
                                          number_conversion::LowHalf(value))};
}

TEST(Bignum, StartsFromAny128BitValue) {
  // The standard fixes this engine's output for a given seed, so a failure comes back with the
  // same values.
  std::mt19937_64 random(1);
  for (int i = 0; i < 200; ++i) {
    const Start s = RandomStart(random);
    EXPECT_TRUE(Same(Bignum(s.value), s.oracle));
  }
  EXPECT_EQ(Bignum(0).BitLength(), 0);
  EXPECT_EQ(Bignum(~number_conversion::Uint128{0}).BitLength(), 128);
}

TEST(Bignum, MultipliesByEveryPowerOfFiveTheConversionsUse) {
  std::mt19937_64 random(2);
  for (int exponent = 0; exponent <= 400; ++exponent) {
    SCOPED_TRACE(exponent);
    const Start s = RandomStart(random);
    Bignum b(s.value);
    b.MultiplyByPow5(exponent);
    OracleBigInt expected = s.oracle;
    expected *= OracleBigInt::Pow(5, exponent);
    EXPECT_TRUE(Same(b, expected));
  }
}

TEST(Bignum, MultiplyCarriesIntoANewLimbAndByZeroGivesZero) {
  // (2^32 - 1)^2 is 2^64 - 2^33 + 1, whose upper half needs a second 32-bit limb.
  Bignum b(0xFFFFFFFFu);
  b.MultiplyBy(0xFFFFFFFFu);
  EXPECT_TRUE(Same(b, OracleBigInt(0xFFFFFFFE00000001u)));
  b.MultiplyBy(0);
  EXPECT_EQ(b.BitLength(), 0);
}

TEST(Bignum, DividesByPowersOfFiveWithTheFloor) {
  std::mt19937_64 random(3);
  // Up to 336 the divisor goes into the numerator's 5^341 without remainder; from 343 to 399 the
  // floor can matter.
  for (int exponent = 0; exponent <= 400; exponent += 7) {
    SCOPED_TRACE(exponent);
    // A large numerator: a random start times 5^341 and shifted, as the
    // formatter builds it.
    const Start s = RandomStart(random);
    Bignum b(s.value);
    b.MultiplyByPow5(341);
    b.ShiftLeft(97);
    OracleBigInt numerator = s.oracle;
    numerator *= OracleBigInt::Pow(5, 341);
    numerator <<= 97;
    b.DivideByPow5(exponent);
    OracleBigInt quotient, remainder;
    OracleBigInt::Divide(numerator, OracleBigInt::Pow(5, exponent), quotient, remainder);
    EXPECT_TRUE(Same(b, quotient));
  }
}

TEST(Bignum, ShiftsByWholeAndPartialLimbs) {
  std::mt19937_64 random(4);
  // The counts sit on and beside multiples of 32, where whole-limb moves take over from shifts
  // within a limb. With a 128-bit start, 1151 gives a number of 1279 bits.
  for (int bits : {0, 1, 5, 31, 32, 33, 63, 64, 65, 96, 127, 500, 1000, 1151}) {
    SCOPED_TRACE(bits);
    const Start s = RandomStart(random);
    Bignum b(s.value);
    b.ShiftLeft(bits);
    OracleBigInt expected = s.oracle;
    expected <<= bits;
    // A wrong left shift ends the test here, as the steps below start from its result.
    ASSERT_TRUE(Same(b, expected));
    // Back down again, and then past every set bit.
    b.ShiftRight(bits);
    EXPECT_TRUE(Same(b, s.oracle));
    // b is back to at most 128 bits, so even for bits = 0 the shift of 129 passes its top bit.
    b.ShiftRight(bits + 129);
    EXPECT_EQ(b.BitLength(), 0);
  }
}

TEST(Bignum, ShiftRightFloors) {
  // 182 / 8 is 22.75, and the result must be 22, not 23.
  Bignum b(0b1011'0110);
  b.ShiftRight(3);
  EXPECT_TRUE(Same(b, OracleBigInt(0b1'0110)));
  // 2^127 + 2^65 - 1, cut by 63 bits: 2^64 + 3.
  Bignum wide(number_conversion::Join(0x8000000000000001u, 0xFFFFFFFFFFFFFFFFu));
  wide.ShiftRight(63);
  OracleBigInt expected(1);
  expected <<= 64;
  expected += OracleBigInt(3);
  EXPECT_TRUE(Same(wide, expected));
}

// A shift right by 64 bits or more leaves a number of at most two limbs,
// and the limbs it drops must read as zero: Low64 reads the two lowest limbs
// whatever the size.
TEST(Bignum, ShiftRightClearsTheLimbsItDrops) {
  using number_conversion::Join;
  struct Case {
    const char* name;
    number_conversion::Uint128 value;
    int bits;
  };
  // The low limbs are all ones, so one that is dropped but not cleared would show in Low64.
  const number_conversion::Uint128 four_limbs = Join(0xFEDCBA9876543210u, 0xFFFFFFFFFFFFFFFFu);
  const Case cases[] = {
      {"TwoLimbsOutEntirely", Join(0, 0xFFFFFFFFFFFFFFFFu), 64},
      {"TwoLimbsFarOut", Join(0, 0xFFFFFFFFFFFFFFFFu), 200},
      {"FourLimbsToTwo", four_limbs, 64},
      {"FourLimbsToTwoPartly", four_limbs, 65},
      {"FourLimbsToOne", four_limbs, 96},
      {"FourLimbsToOnePartly", four_limbs, 100},
      {"FourLimbsToTopBit", four_limbs, 127},
      {"FourLimbsOutEntirely", four_limbs, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bignum b(c.value);
    b.ShiftRight(c.bits);
    // The built-in shift is defined only below 128, so the cases of 128 and 200 bits get their
    // zero here.
    const number_conversion::Uint128 expected = c.bits < 128 ? c.value >> c.bits : 0;
    EXPECT_EQ(b.Low64(), number_conversion::LowHalf(expected));
    // Holds the table to shifts that leave at most 64 bits, so that the low half is the whole
    // expected value.
    EXPECT_EQ(number_conversion::HighHalf(expected), 0u);
    EXPECT_TRUE(Same(b, OracleBigInt(number_conversion::LowHalf(expected))));
  }
}

TEST(Bignum, ComparesBySizeThenFromTheTopLimb) {
  struct Case {
    const char* name;
    number_conversion::Uint128 a;
    number_conversion::Uint128 b;
    int order;
  };
  const number_conversion::Uint128 two64 = number_conversion::Join(1, 0);
  // In TopLimbDecides the smaller number has the larger low limbs, so a comparison begun at the
  // bottom would answer -1.
  const Case cases[] = {
      {"Equal", two64 + 5, two64 + 5, 0},
      {"MoreLimbsIsLarger", two64, 0xFFFFFFFFFFFFFFFFu, 1},
      {"TopLimbDecides", number_conversion::Join(2, 0), number_conversion::Join(1, ~0ull), 1},
      {"LowestLimbDecides", two64 + 4, two64 + 5, -1},
      {"ZeroAgainstOne", 0, 1, -1},
  };
  for (const Case& c : cases) {
    const int order = Compare(Bignum(c.a), Bignum(c.b));
    // Only the sign of Compare's result counts: a 7 would become 1 - 0 = 1, a -7 would become 0 -
    // 1 = -1.
    EXPECT_EQ((order > 0) - (order < 0), c.order) << c.name;
  }
}

TEST(Bignum, HoldsNumbersUpToItsBound) {
  Bignum b(1);
  b.ShiftLeft(Bignum::kBits - 1);
  EXPECT_EQ(b.BitLength(), Bignum::kBits);
  OracleBigInt expected(1);
  expected <<= Bignum::kBits - 1;
  EXPECT_TRUE(Same(b, expected));
}

#ifndef NDEBUG
// Defining NDEBUG removes assertions, so this test exists only in builds that keep them. Each
// block runs in a child process, whose error output must contain "bound".
TEST(BignumDeathTest, AssertsItsBound) {
  EXPECT_DEATH(
      {
        Bignum b(1);
        b.ShiftLeft(Bignum::kBits);
      },
      "bound");
  // The shift by kBits - 1 still fits, as the test above shows, so the death has to come from the
  // doubling, which carries the set bit past the top.
  EXPECT_DEATH(
      {
        Bignum b(1);
        b.ShiftLeft(Bignum::kBits - 1);
        b.MultiplyBy(2);
      },
      "bound");
}
#endif

}  // namespace
