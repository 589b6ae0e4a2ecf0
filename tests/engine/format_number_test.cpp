/*
 * Checks the text FormatNumber gives a double in two ways. Tables of values and of raw bit
 * patterns carry their expected text written out, one parameterised test to a row. The sweeps
 * instead gather doubles into a vector and pass it to ExpectMatchesOracle, which holds each text
 * against OracleFormat's. Random inputs come from generators with fixed seeds, so a mismatch comes
 * back on the next run.
 */
#include "format_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "format_oracle.h"
#include "x86_arithmetic.h"

namespace {

using number_conversion::FormatNumber;
using number_conversion::NumberText;

// The bits are copied, not converted as a number, so a NaN's sign and payload can be chosen
// exactly.
double FromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The text is copied into a string while the temporary NumberText still exists, so the result does
// not depend on its lifetime.
std::string Format(double value) {
  return std::string(FormatNumber(value).view());
}

// Runtime arithmetic, so the compiler cannot fold it into a different value.
double Sum(double a, double b) {
  volatile double left = a;
  volatile double right = b;
  return left + right;
}

// Volatile operands again keep the arithmetic at run time: 1e308 * 10 passes the largest double
// and gives the infinity that the Overflow row needs.
double Product(double a, double b) {
  volatile double left = a;
  volatile double right = b;
  return left * right;
}

struct Example {
  const char* name;
  double value;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const Example& row, std::ostream* out) {
  *out << row.name;
}

const double kInfinity = std::numeric_limits<double>::infinity();

// Rounding comes before the choice of form. 999999999999999.5 has 5 as its sixteenth digit, so the
// fifteen nines carry to 1e+015, which no longer fits the fixed form; with .4 the sixteenth digit
// is below five and the nines stay. At the small end 0.000099999999999999991 starts at exponent -5
// but carries to -4, and so is written as 0.0001, while 0.00001 itself is exponential.
const Example kWorkedExamples[] = {
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"One", 1.0, "1"},
    {"MinusOne", -1.0, "-1"},
    {"Half", 0.5, "0.5"},
    {"OneThird", 1.0 / 3.0, "0.333333333333333"},
    {"TwoThirds", 2.0 / 3.0, "0.666666666666667"},
    {"HundredThousand", 100000.0, "100000"},
    {"TypedDecimal", 123456.789, "123456.789"},
    {"PointOnePlusPointTwo", Sum(0.1, 0.2), "0.3"},
    {"JustBelowHundred", 99.99999999999999, "100"},
    {"FifteenNinesPointFour", 999999999999999.4, "999999999999999"},
    {"FifteenNinesPointFiveCarries", 999999999999999.5, "1e+015"},
    {"TenToFifteen", 1e15, "1e+015"},
    {"TenToSixteen", 1e16, "1e+016"},
    {"EighteenDigitInteger", 123456789012345678.0, "1.23456789012346e+017"},
    {"TenToMinusFour", 0.0001, "0.0001"},
    {"TenToMinusFive", 0.00001, "1e-005"},
    {"NegativeSmallExponent", -2.5e-10, "-2.5e-010"},
    {"DoubleRoundingFortyNine", 0.1234567890123455, "0.123456789012346"},
    {"LargestDouble", std::numeric_limits<double>::max(), "1.79769313486232e+308"},
    {"SmallestNormal", std::numeric_limits<double>::min(), "2.2250738585072e-308"},
    {"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
    {"Overflow", Product(1e308, 10.0), "1.#INF"},
    // As the calculation subtracts: the NaN of x86's invalid operations.
    {"InfinityMinusInfinity", x86_arithmetic::Subtract(kInfinity, kInfinity), "-1.#IND"},
    // Beyond the worked examples: the forms' edges and the longest texts.
    {"LongestNegativeExponential", -1.2345678901234567e-308, "-1.23456789012346e-308"},
    {"LongestFixed", -0.00012345678901234567, "-0.000123456789012346"},
    {"LargestFixed", 123456789012345.6, "123456789012346"},
    {"SixteenthDigitCarriesIntoWhole", 9.9999999999999995e14, "1e+015"},
    {"BelowOneCarriesToOne", 0.99999999999999989, "1"},
    {"CarryLeavesFixedForm", 0.000099999999999999991, "0.0001"},
    {"ThreeDigitExponentPadding", 1.5e100, "1.5e+100"},
};

class FormatWorkedExample : public testing::TestWithParam<Example> {};

TEST_P(FormatWorkedExample, GivesItsText) {
  EXPECT_EQ(Format(GetParam().value), GetParam().text);
}

// The row's name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FormatRows, FormatWorkedExample, testing::ValuesIn(kWorkedExamples),
                         [](const testing::TestParamInfo<Example>& row) { return row.param.name; });

struct BitPattern {
  const char* name;
  std::uint64_t bits;
  const char* text;
};

void PrintTo(const BitPattern& row, std::ostream* out) {
  *out << row.name;
}

// With all exponent bits set, a zero fraction is an infinity, and the top fraction bit tells quiet
// NaNs (0x7FF8...) from signalling ones (0x7FF4...). Only 0xFFF8000000000000 gives -1.#IND here: a
// payload of 1 turns it into -1.#QNAN, and the same pattern with a positive sign is 1.#QNAN. The
// largest subnormal reads like the smallest normal, since they differ beyond the fifteenth digit.
const BitPattern kSpecialPatterns[] = {
    {"PositiveInfinity", 0x7FF0000000000000u, "1.#INF"},
    {"NegativeInfinity", 0xFFF0000000000000u, "-1.#INF"},
    {"IndefiniteNan", 0xFFF8000000000000u, "-1.#IND"},
    {"PositiveDefaultQuietNan", 0x7FF8000000000000u, "1.#QNAN"},
    {"PositiveQuietNanWithPayload", 0x7FF8000000000001u, "1.#QNAN"},
    {"PositiveQuietNanAllOnes", 0x7FFFFFFFFFFFFFFFu, "1.#QNAN"},
    {"NegativeQuietNanWithPayload", 0xFFF8000000000001u, "-1.#QNAN"},
    {"NegativeQuietNanAllOnes", 0xFFFFFFFFFFFFFFFFu, "-1.#QNAN"},
    {"PositiveSignallingNanLowBit", 0x7FF0000000000001u, "1.#SNAN"},
    {"PositiveSignallingNanHighPayload", 0x7FF4000000000000u, "1.#SNAN"},
    {"NegativeSignallingNan", 0xFFF0000000000001u, "-1.#SNAN"},
    {"NegativeSignallingNanAllPayload", 0xFFF7FFFFFFFFFFFFu, "-1.#SNAN"},
    {"NegativeZero", 0x8000000000000000u, "0"},
    {"LargestSubnormal", 0x000FFFFFFFFFFFFFu, "2.2250738585072e-308"},
    {"NegativeSmallestSubnormal", 0x8000000000000001u, "-4.94065645841247e-324"},
};

class FormatBitPattern : public testing::TestWithParam<BitPattern> {};

TEST_P(FormatBitPattern, GivesItsText) {
  EXPECT_EQ(Format(FromBits(GetParam().bits)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(FormatRows, FormatBitPattern, testing::ValuesIn(kSpecialPatterns),
                         [](const testing::TestParamInfo<BitPattern>& row) {
                           return row.param.name;
                         });

// Compares every value with the oracle and the length limit; stops after a
// handful of mismatches so one fault does not flood the log.
void ExpectMatchesOracle(const std::vector<double>& values) {
  int failures = 0;
  for (const double value : values) {
    const NumberText text = FormatNumber(value);
    const std::string expected = OracleFormat(value);
    std::uint64_t bits = 0;
    // The bits go into the messages because they identify the input exactly, even a NaN or one of
    // two neighbouring doubles.
    std::memcpy(&bits, &value, sizeof bits);
    EXPECT_LE(text.length, NumberText::kMaxLength) << std::hex << bits;
    if (text.view() != expected) {
      ADD_FAILURE() << "bits 0x" << std::hex << bits << ": got \"" << text.view() << "\", oracle \""
                    << expected << "\"";
      // ADD_FAILURE does not end the function, so the loop has to count mismatches and leave by
      // itself.
      if (++failures == 10) {
        return;
      }
    }
  }
}

// The longest kind of text, a negative number with fifteen digits and a
// three-digit exponent, is exactly as long as the bound every other test
// and the buffer take from NumberText.
TEST(FormatNumber, LongestTextsReachTheMaximumLength) {
  // None of these ends in a zero that trimming would remove: a sign, fifteen digits, a point and
  // five characters of exponent make 22. The longest fixed text in the table above,
  // -0.000123456789012346, has 21.
  for (const double value : {-1.23456789012346e-308, -std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::denorm_min()}) {
    EXPECT_EQ(FormatNumber(value).length, NumberText::kMaxLength) << Format(value);
  }
}

// Raw 64-bit patterns spread evenly over exponents rather than values. About one in 2048 has all
// exponent bits set, so some infinities or NaNs are to be expected as well.
TEST(FormatNumber, MatchesOracleOnRandomBitPatterns) {
  std::mt19937_64 random(20240611);
  std::vector<double> values;
  for (int i = 0; i < 40000; ++i) {
    values.push_back(FromBits(random()));
  }
  ExpectMatchesOracle(values);
}

TEST(FormatNumber, MatchesOracleAtEveryBinaryExponent) {
  std::mt19937_64 random(7);
  const std::uint64_t fraction_mask = (std::uint64_t{1} << 52) - 1;
  std::vector<double> values;
  // Stopping before 0x7FF leaves out infinities and NaNs; 0 brings in zero and the subnormals.
  for (std::uint64_t biased = 0; biased < 0x7FF; ++biased) {
    const std::uint64_t exponent_bits = biased << 52;
    // The fractions are the two lowest, the highest, the one just below the middle, and two random
    // ones. A braced list is evaluated left to right, so the two random draws keep their order.
    for (const std::uint64_t fraction :
         {std::uint64_t{0}, std::uint64_t{1}, fraction_mask, fraction_mask >> 1,
          random() & fraction_mask, random() & fraction_mask}) {
      values.push_back(FromBits(exponent_bits | fraction));
      values.push_back(-FromBits(exponent_bits | fraction));
    }
  }
  ExpectMatchesOracle(values);
}

TEST(FormatNumber, MatchesOracleAroundEveryPowerOfTen) {
  std::vector<double> values;
  for (int power = -324; power <= 308; ++power) {
    // "1eN" has no decimal point, so strtod reads it the same in any locale.
    const double nearest = std::strtod(("1e" + std::to_string(power)).c_str(), nullptr);
    // The ends of the range leave the ordinary values: 1e-324 reads as zero, whose upward
    // neighbour is the smallest subnormal, and 5 and 9.5 times 1e308 overflow to infinity.
    for (const double around : {nearest, std::nextafter(nearest, 0.0),
                                std::nextafter(nearest, kInfinity), 5 * nearest, 9.5 * nearest}) {
      values.push_back(around);
    }
  }
  ExpectMatchesOracle(values);
}

TEST(FormatNumber, MatchesOracleOnSubnormals) {
  std::mt19937_64 random(11);
  std::vector<double> values;
  // Bits 0 to 51 are the fraction, so the exponent bits stay zero and each value is subnormal. For
  // bit 3 the patterns are 8, 15 and a random one from 8 to 15; for bit 0 all three are 1.
  for (int bit = 0; bit < 52; ++bit) {
    const std::uint64_t single = std::uint64_t{1} << bit;
    values.push_back(FromBits(single));
    values.push_back(FromBits(single - 1 + single));  // all bits up to this one
    values.push_back(FromBits((random() & (single - 1)) | single));
  }
  ExpectMatchesOracle(values);
}

TEST(FormatNumber, MatchesOracleNearSeventeenDigitCarries) {
  // Decimals a unit of the 17th or 18th digit away from a rounding edge: the
  // nearest doubles sit where the 17-digit cut and the 16th-digit rule carry.
  // The digits are written as integers, so strtod sees no decimal point and
  // reads them the same in any locale.
  std::vector<double> values;
  for (int power = -20; power <= 20; ++power) {
    for (const char* digits :
         {"99999999999999999", "9999999999999999", "999999999999999949", "12345678901234549",
          "123456789012345496", "12345678901234550", "999999999999999499"}) {
      // The shift puts the point after the first digit, so power is the value's decimal exponent
      // whatever the number of digits: 12345678901234549 at power 0 becomes 12345678901234549e-16,
      // or 1.2345678901234549.
      const int shift = static_cast<int>(std::strlen(digits)) - 1;
      const std::string text = std::string(digits) + "e" + std::to_string(power - shift);
      const double value = std::strtod(text.c_str(), nullptr);
      values.push_back(value);
      // The nearest double may lie on either side of the decimal, so its neighbours are tried too.
      values.push_back(std::nextafter(value, 0.0));
      values.push_back(std::nextafter(value, kInfinity));
    }
  }
  ExpectMatchesOracle(values);
}

}  // namespace
