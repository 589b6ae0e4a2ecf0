// The reader's power-of-five table against big integers: every entry is
// 5^q cut to its top 128 bits, and exact where it claims to be.
#include <gtest/gtest.h>

#include <iterator>

#include "parse_oracle.h"
#include "pow5_table_128.h"

namespace {

TestBigInt SignificandOf(const Pow5Entry& p) {
  TestBigInt f(p.hi);
  f <<= 64;
  f += TestBigInt(p.lo);
  return f;
}

TEST(ParsePow5Table, EveryEntryIsTheCutPowerOfFive) {
  ASSERT_EQ(std::size(kPow5Table),
            static_cast<std::size_t>(kPow5MaxExponent - kPow5MinExponent + 1));
  for (int q = kPow5MinExponent; q <= kPow5MaxExponent; ++q) {
    SCOPED_TRACE(q);
    const Pow5Entry& p = kPow5Table[q - kPow5MinExponent];
    const TestBigInt f = SignificandOf(p);
    EXPECT_EQ(f.BitLength(), 128);
    TestBigInt f_next = f;
    f_next += TestBigInt(1);

    // Check F * 2^e <= 5^q < (F + 1) * 2^e with every power moved to the
    // side where it is a whole number.
    TestBigInt low = f, high = f_next, power(1);
    if (q >= 0)
      power = TestBigInt::Pow(5, q);
    else {
      low *= TestBigInt::Pow(5, -q);
      high *= TestBigInt::Pow(5, -q);
    }
    if (p.binary_exponent >= 0) {
      low <<= p.binary_exponent;
      high <<= p.binary_exponent;
    } else {
      power <<= -p.binary_exponent;
    }
    EXPECT_LE(Compare(low, power), 0);
    EXPECT_LT(Compare(power, high), 0);
    const bool exact = Compare(low, power) == 0;
    EXPECT_EQ(exact, q >= 0 && q <= kPow5LastExact);
  }
}

}  // namespace
