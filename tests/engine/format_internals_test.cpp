#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "format_digits.h"
#include "format_layout.h"
#include "format_oracle.h"
#include "format_rounding.h"
#include "format_scale_exact.h"
#include "format_scale_fast.h"
#include "log_estimates.h"
#include "oracle_big_int.h"

namespace {

using number_conversion::FifteenDigits;

struct RoundingRow {
  const char* name;
  std::uint64_t scaled;
  std::uint64_t digits;
  int exponent_rise;
};

void PrintTo(const RoundingRow& row, std::ostream* out) {
  *out << row.name;
}

const RoundingRow kRoundingRows[] = {
    {"EighteenthDigitBelowFiveCuts", 123456789012345449u, 123456789012345u, 0},
    {"FortyNineWithoutCarryCuts", 123456789012345494u, 123456789012345u, 0},
    {"FortyNineCarriesIntoSixteenth", 123456789012345495u, 123456789012346u, 0},
    {"SixteenthFiveRaisesFifteenth", 123456789012345500u, 123456789012346u, 0},
    {"SeventeenthCarryOutOfFirstDigit", 999999999999999995u, 100000000000000u, 1},
    {"SixteenthCarryOutOfFirstDigit", 999999999999999500u, 100000000000000u, 1},
    {"NinesBelowEveryCarry", 999999999999999494u, 999999999999999u, 0},
    {"EstimateOneShort", 1234567890123454950u, 123456789012346u, 1},
    {"EstimateShortDropsNineteenthDigit", 1234567890123454949u, 123456789012345u, 1},
    {"EstimateShortAndCarry", 1999999999999999999u, 200000000000000u, 1},
    {"LowestScaled", 100000000000000000u, 100000000000000u, 0},
};

class FormatRoundScaled : public testing::TestWithParam<RoundingRow> {};

TEST_P(FormatRoundScaled, CutsInTwoSteps) {
  const FifteenDigits shown = number_conversion::RoundScaled(GetParam().scaled, 40);
  EXPECT_EQ(shown.digits, GetParam().digits);
  EXPECT_EQ(shown.exponent, 40 + GetParam().exponent_rise);
}

INSTANTIATE_TEST_SUITE_P(FormatRows, FormatRoundScaled, testing::ValuesIn(kRoundingRows),
                         [](const testing::TestParamInfo<RoundingRow>& row) {
                           return row.param.name;
                         });

struct Decomposed {
  std::uint64_t significand;
  int binary_exponent;
  int scale;
};

Decomposed Decompose(double magnitude) {
  int exponent2 = 0;
  const double mantissa = std::frexp(magnitude, &exponent2);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  // frexp puts the top bit at 2^(exponent2 - 1).
  return {significand, exponent2 - 53, 17 - number_conversion::FloorLog10Pow2(exponent2 - 1)};
}

std::vector<double> ScaleSamples() {
  std::mt19937_64 random(99);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    double value = 0;
    const std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFu;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value) && value != 0) {
      values.push_back(value);
    }
  }
  for (int power = -323; power <= 308; ++power) {
    // Exact powers of ten land on the estimate's edge, and from 1e18 up the
    // scaled value is an integer the cut table falls just short of.
    values.push_back(std::strtod(("1e" + std::to_string(power)).c_str(), nullptr));
  }
  for (int e = -1074; e <= 1023; ++e) {
    values.push_back(std::ldexp(1.0, e));
    values.push_back(std::ldexp(1.0 - 0x1p-53, e + 1));
  }
  return values;
}

TEST(FormatScale, ExactPathMatchesOracle) {
  int failures = 0;
  for (const double value : ScaleSamples()) {
    const Decomposed d = Decompose(value);
    const std::uint64_t exact =
        number_conversion::ScaleExact(d.significand, d.binary_exponent, d.scale);
    if (exact != OracleScaled(value, d.scale)) {
      ADD_FAILURE() << std::hexfloat << value << ": " << exact << " vs "
                    << OracleScaled(value, d.scale);
      if (++failures == 10) return;
    }
  }
}

TEST(FormatScale, FastPathRoundsAsTheExactOne) {
  int failures = 0;
  for (const double value : ScaleSamples()) {
    const Decomposed d = Decompose(value);
    const std::optional<std::uint64_t> fast =
        number_conversion::ScaleFast(d.significand, d.binary_exponent, d.scale);
    if (!fast) {
      continue;  // handing over is always allowed
    }
    const std::uint64_t exact =
        number_conversion::ScaleExact(d.significand, d.binary_exponent, d.scale);
    const FifteenDigits from_fast = number_conversion::RoundScaled(*fast, 17 - d.scale);
    const FifteenDigits from_exact = number_conversion::RoundScaled(exact, 17 - d.scale);
    // Off by one at most, and only below the exact value.
    const bool close = *fast == exact || *fast + 1 == exact;
    if (!close || from_fast.digits != from_exact.digits ||
        from_fast.exponent != from_exact.exponent) {
      ADD_FAILURE() << std::hexfloat << value << ": fast " << *fast << " exact " << exact;
      if (++failures == 10) return;
    }
  }
}

// Inputs where the fast scaling is in doubt and its two candidates give other
// digits, so it must hand over and the exact path decide. format_scale_sweep.py
// finds every such input exponent by exponent and proves that no double is
// among them: the only doubles in doubt have integer scaled values, and no
// integer the formatter meets sits where its neighbour rounds apart. These
// are 64-bit significands, which ShownDigits reads like any other.
struct HandoverRow {
  const char* name;
  std::uint64_t significand;
  int binary_exponent;
  std::uint64_t exact_floor;  // floor(significand * 2^binary_exponent * 10^scale)
};

void PrintTo(const HandoverRow& row, std::ostream* out) {
  *out << row.name;
}

const HandoverRow kHandoverRows[] = {
    // Just below an integer ending in 495: the cut value rounds down, the
    // next one up.
    {"NearIntegerAtScale200", 0x8064104249B3C03Eu, -670, 188849924048810494u},
    {"NearIntegerAtScale135", 0xB8D9CD66FD4D2C65u, -453, 572681341210423494u},
    {"NearIntegerAtScaleMinus255", 0xCCD620BCF1F968A5u, 843, 865711755738163494u},
    // An integer ending in 495 that the cut power of ten falls just short of.
    {"IntegerEndingIn495", 0x800000000000F930u, -3, 115292150460685495u},
    // Nineteen digits ending in 4950: the exact value is ...49.5 at the 17th
    // digit, which the first cut carries up.
    {"NineteenDigitIntegerEndingIn4950", 0xAD78EBC5AC62F1B3u, 3, 1000000000000004950u},
};

class FormatHandover : public testing::TestWithParam<HandoverRow> {};

TEST_P(FormatHandover, FastPathHandsOverAndTheExactPathDecides) {
  const HandoverRow& row = GetParam();
  const int top = row.binary_exponent + 63 - __builtin_clzll(row.significand);
  const int estimate = number_conversion::FloorLog10Pow2(top);
  const int scale = 17 - estimate;

  // The pinned floor, from the slow oracle.
  OracleBigInt numerator(row.significand);
  OracleBigInt denominator(1);
  (scale >= 0 ? numerator : denominator) *= OracleBigInt::Pow(10, scale >= 0 ? scale : -scale);
  if (row.binary_exponent >= 0) {
    numerator <<= row.binary_exponent;
  } else {
    denominator <<= -row.binary_exponent;
  }
  OracleBigInt quotient;
  OracleBigInt remainder;
  OracleBigInt::Divide(numerator, denominator, quotient, remainder);
  ASSERT_EQ(quotient.Low64(), row.exact_floor);

  // The floor and its lower neighbour round apart, so a wrong choice shows.
  const FifteenDigits exact = number_conversion::RoundScaled(row.exact_floor, estimate);
  const FifteenDigits below = number_conversion::RoundScaled(row.exact_floor - 1, estimate);
  const FifteenDigits above = number_conversion::RoundScaled(row.exact_floor + 1, estimate);
  EXPECT_TRUE(exact.digits != below.digits || exact.digits != above.digits);

  EXPECT_FALSE(number_conversion::ScaleFast(row.significand, row.binary_exponent, scale));
  EXPECT_EQ(number_conversion::ScaleExact(row.significand, row.binary_exponent, scale),
            row.exact_floor);
  const FifteenDigits shown = number_conversion::ShownDigits(row.significand, row.binary_exponent);
  EXPECT_EQ(shown.digits, exact.digits);
  EXPECT_EQ(shown.exponent, exact.exponent);
}

INSTANTIATE_TEST_SUITE_P(FormatRows, FormatHandover, testing::ValuesIn(kHandoverRows),
                         [](const testing::TestParamInfo<HandoverRow>& row) {
                           return row.param.name;
                         });

// The layout's eight-digit words over every value they are given: each
// lane's multiply-and-shift quotient is exact only below its bound, so a
// constant off by one shows up somewhere in the range, perhaps nowhere a
// double's digits reach in the random tests. The expected digits are counted
// up as an odometer.
TEST(FormatLayout, EightDigitWordsOverTheirWholeRange) {
  unsigned char expected[8] = {};
  for (std::uint32_t value = 0; value < 100'000'000u; ++value) {
    const std::uint64_t word = number_conversion::layout_detail::WriteEightDigits(value);
    std::uint64_t want = 0;
    for (int i = 7; i >= 0; --i) want = (want << 8) | expected[i];
    if (word != want) {
      FAIL() << "value " << value << ": word " << std::hex << word << ", expected " << want;
    }
    for (int i = 7; i >= 0 && ++expected[i] == 10; --i) expected[i] = 0;
  }
}

}  // namespace
