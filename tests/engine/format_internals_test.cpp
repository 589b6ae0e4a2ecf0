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

#include "format_oracle.h"
#include "format_rounding.h"
#include "format_scale_exact.h"
#include "format_scale_fast.h"
#include "log_estimates.h"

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

}  // namespace
