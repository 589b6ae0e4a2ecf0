// The one power-of-five table against exact integers: every row is 5^q cut
// to its top 128 bits, and exact exactly where it claims to be.
#include "pow5_table.h"

#include <gtest/gtest.h>

#include <iterator>

#include "oracle_big_int.h"

namespace {

using number_conversion::kPow5LastExact;
using number_conversion::kPow5MaxExponent;
using number_conversion::kPow5MinExponent;
using number_conversion::kPow5Table;
using number_conversion::Pow5BinaryExponent;

TEST(Pow5Table, EveryRowIsTheCutPowerOfFive) {
  ASSERT_EQ(std::size(kPow5Table),
            static_cast<std::size_t>(kPow5MaxExponent - kPow5MinExponent + 1));
  for (int q = kPow5MinExponent; q <= kPow5MaxExponent; ++q) {
    SCOPED_TRACE(q);
    const auto& row = kPow5Table[q - kPow5MinExponent];
    OracleBigInt f(row.hi);
    f <<= 64;
    f += OracleBigInt(row.lo);
    EXPECT_EQ(f.BitLength(), 128);
    OracleBigInt f_next = f;
    f_next += OracleBigInt(1);

    // F * 2^e <= 5^q < (F + 1) * 2^e with every power moved to the side
    // where it is a whole number.
    const int e = Pow5BinaryExponent(q);
    OracleBigInt low = f, high = f_next, power(1);
    if (q >= 0) {
      power = OracleBigInt::Pow(5, q);
    } else {
      low *= OracleBigInt::Pow(5, -q);
      high *= OracleBigInt::Pow(5, -q);
    }
    if (e >= 0) {
      low <<= e;
      high <<= e;
    } else {
      power <<= -e;
    }
    EXPECT_LE(Compare(low, power), 0);
    EXPECT_LT(Compare(power, high), 0);
    EXPECT_EQ(Compare(low, power) == 0, q >= 0 && q <= kPow5LastExact);
  }
}

}  // namespace
