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

#include "format_log_estimates.h"
#include "format_oracle.h"
#include "format_oracle_big_uint.h"
#include "format_pow10_table.h"
#include "format_rounding.h"
#include "format_scale_exact.h"
#include "format_scale_fast.h"

namespace {

using number_format::FifteenDigits;

OracleBigUint PowerOf(std::uint32_t base, int exponent) {
  OracleBigUint power(1);
  power.MultiplyByPower(base, exponent);
  return power;
}

OracleBigUint Plus(OracleBigUint a, const OracleBigUint& b) {
  a.Add(b);
  return a;
}

OracleBigUint Times(OracleBigUint a, const OracleBigUint& b) {
  a.Multiply(b);
  return a;
}

OracleBigUint Shifted(OracleBigUint a, int bits) {
  a.ShiftLeft(bits);
  return a;
}

TEST(FormatPow10Table, EachEntryIsTheCutPowerOfTen) {
  for (int k = number_format::kPow10MinScale; k <= number_format::kPow10MaxScale; ++k) {
    SCOPED_TRACE(k);
    const auto& entry = number_format::kPow10Table[k - number_format::kPow10MinScale];
    ASSERT_NE(entry.hi >> 63, 0u);  // 2^127 <= P
    const OracleBigUint p = Plus(Shifted(OracleBigUint(entry.hi), 64), OracleBigUint(entry.lo));
    const OracleBigUint p_next = Plus(p, OracleBigUint(1));
    // P * 2^(b - 127) <= 10^k < (P + 1) * 2^(b - 127), both sides scaled to integers.
    const int shift = 127 - number_format::FloorLog2Pow10(k);
    OracleBigUint low = p;
    OracleBigUint high = p_next;
    OracleBigUint power = PowerOf(10, k < 0 ? 0 : k);
    if (k < 0) {
      low = Times(p, PowerOf(10, -k));
      high = Times(p_next, PowerOf(10, -k));
      power = PowerOf(2, shift);
    } else if (shift >= 0) {
      power.ShiftLeft(shift);
    } else {
      low.ShiftLeft(-shift);
      high.ShiftLeft(-shift);
    }
    EXPECT_LE(Compare(low, power), 0);
    EXPECT_LT(Compare(power, high), 0);
    if (k >= 0 && k <= number_format::kPow10LastExactScale) {
      EXPECT_EQ(Compare(low, power), 0);
    }
  }
}

TEST(FormatLogEstimates, FloorLog10Pow2OverEveryBinaryExponent) {
  for (int e = -1100; e <= 1100; ++e) {
    SCOPED_TRACE(e);
    const int x = number_format::FloorLog10Pow2(e);
    // 10^x <= 2^e < 10^(x + 1), with negative powers moved across.
    if (e >= 0) {
      ASSERT_GE(x, 0);
      EXPECT_LE(Compare(PowerOf(10, x), PowerOf(2, e)), 0);
      EXPECT_LT(Compare(PowerOf(2, e), PowerOf(10, x + 1)), 0);
    } else {
      ASSERT_LT(x, 0);
      EXPECT_LE(Compare(PowerOf(2, -e), PowerOf(10, -x)), 0);
      EXPECT_LT(Compare(PowerOf(10, -x - 1), PowerOf(2, -e)), 0);
    }
  }
}

TEST(FormatLogEstimates, FloorLog2Pow10OverTheTable) {
  for (int k = number_format::kPow10MinScale; k <= number_format::kPow10MaxScale; ++k) {
    SCOPED_TRACE(k);
    const int b = number_format::FloorLog2Pow10(k);
    if (k >= 0) {
      ASSERT_GE(b, 0);
      EXPECT_LE(Compare(PowerOf(2, b), PowerOf(10, k)), 0);
      EXPECT_LT(Compare(PowerOf(10, k), PowerOf(2, b + 1)), 0);
    } else {
      ASSERT_LT(b, 0);
      EXPECT_LE(Compare(PowerOf(10, -k), PowerOf(2, -b)), 0);
      EXPECT_LT(Compare(PowerOf(2, -b - 1), PowerOf(10, -k)), 0);
    }
  }
}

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
  const FifteenDigits shown = number_format::RoundScaled(GetParam().scaled, 40);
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
  return {significand, exponent2 - 53, 17 - number_format::FloorLog10Pow2(exponent2 - 1)};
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
        number_format::ScaleExact(d.significand, d.binary_exponent, d.scale);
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
        number_format::ScaleFast(d.significand, d.binary_exponent, d.scale);
    if (!fast) {
      continue;  // handing over is always allowed
    }
    const std::uint64_t exact =
        number_format::ScaleExact(d.significand, d.binary_exponent, d.scale);
    const FifteenDigits from_fast = number_format::RoundScaled(*fast, 17 - d.scale);
    const FifteenDigits from_exact = number_format::RoundScaled(exact, 17 - d.scale);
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
