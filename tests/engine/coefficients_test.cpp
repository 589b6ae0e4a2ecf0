#include "coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "double_bits.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What an invalid operation such as inf * 0 gives on x86.
const double kIndefinite = FromBits(0xFFF8000000000000u);

// Compares values bit for bit, so -0.0 and +0.0 and NaN payloads differ.
#define EXPECT_SAME_DOUBLE(expected, actual) EXPECT_EQ(Bits(expected), Bits(actual))

CoefficientSet Inputs(double kp, double t, double ti, double td) {
  CoefficientSet s;
  s.m_dKp = kp;
  s.m_dT = t;
  s.m_dTi = ti;
  s.m_dTd = td;
  return s;
}

struct Expected {
  const char* name;
  double kp, t, ti, td;
  double ki, kd, a0, a1, a2;
  double invKi, invKd, invA0, invA1, invA2;
};

const Expected kCases[] = {
    {"UnitGainNoDerivative", 1, 1, 1, 0, 1, 0, 2, -1, 0, 1, 0, 0.5, -1, 0},
    {"TypicalTuning", 2, 0.1, 0.5, 0.05, 0.4, 1, 3.4, -4, 1, 2.5, 1, 1 / 3.4, -0.25, 1},
    {"QuarterIntegral", 2, 1, 4, 0.5, 0.5, 1, 3.5, -4, 1, 2, 1, 1 / 3.5, -0.25, 1},
    // Negative gain: Kd and a2 are negative zeros, whose reciprocals are +0.0.
    {"NegativeGain", -3, 1, 1, 0, -3, -0.0, -6, 3, -0.0, 1 / -3.0, 0, 1 / -6.0, 1 / 3.0, 0},
    // The bracket of a1 cancels to zero: a1 is -0.0 and has no reciprocal.
    {"CancellingBracket", 2, 1, 1, -0.5, 2, -1, 3, -0.0, -1, 0.5, -1, 1 / 3.0, 0, -1},
    // An infinite gain times the cancelled bracket: (-1 * inf) * 0 is the
    // invalid operation's negative NaN ("-1.#IND"); -(inf * 0) would flip it
    // to the positive one ("1.#QNAN").
    {"InfiniteGainCancellingBracket", kInf, 1, 1, -0.5, kInf, -kInf, kInf, kIndefinite, -kInf, 0,
     -0.0, 0, 0, -0.0},
    // T / Ti overflows and Td / T is -inf: a0's sum is inf - inf, the
    // indefinite NaN on every machine, and the NaN goes on through "* Kp".
    {"OpposedInfinitiesInA0", 1, 1e300, 1e-300, -kInf, kInf, -kInf, kIndefinite, kInf, -kInf, 0,
     -0.0, 0, 0, -0.0},
};

TEST(ComputeCoefficients, ExamplesFromAFreshRecord) {
  for (const Expected& c : kCases) {
    SCOPED_TRACE(c.name);
    CoefficientSet s = Inputs(c.kp, c.t, c.ti, c.td);
    ASSERT_TRUE(ComputeCoefficients(s));
    EXPECT_SAME_DOUBLE(c.ki, s.m_dKi);
    EXPECT_SAME_DOUBLE(c.kd, s.m_dKd);
    EXPECT_SAME_DOUBLE(c.a0, s.m_dA0);
    EXPECT_SAME_DOUBLE(c.a1, s.m_dA1);
    EXPECT_SAME_DOUBLE(c.a2, s.m_dA2);
    EXPECT_SAME_DOUBLE(c.invKi, s.m_dInvKi);
    EXPECT_SAME_DOUBLE(c.invKd, s.m_dInvKd);
    EXPECT_SAME_DOUBLE(c.invA0, s.m_dInvA0);
    EXPECT_SAME_DOUBLE(c.invA1, s.m_dInvA1);
    EXPECT_SAME_DOUBLE(c.invA2, s.m_dInvA2);
    // The inputs are never touched.
    EXPECT_SAME_DOUBLE(c.kp, s.m_dKp);
    EXPECT_SAME_DOUBLE(c.t, s.m_dT);
    EXPECT_SAME_DOUBLE(c.ti, s.m_dTi);
    EXPECT_SAME_DOUBLE(c.td, s.m_dTd);
  }
}

TEST(ComputeCoefficients, ReciprocalOfAZeroResultIsClearedNotKept) {
  // A 1/Kd of 0.5 beside Kd = 0 would be a wrong result.
  CoefficientSet s = Inputs(2, 1, 1, 1);
  ASSERT_TRUE(ComputeCoefficients(s));
  EXPECT_EQ(0.5, s.m_dInvKd);
  EXPECT_EQ(0.5, s.m_dInvA2);
  s.m_dTd = 0;
  ASSERT_TRUE(ComputeCoefficients(s));
  EXPECT_SAME_DOUBLE(0.0, s.m_dKd);
  EXPECT_SAME_DOUBLE(0.0, s.m_dA2);
  EXPECT_SAME_DOUBLE(0.0, s.m_dInvKd);
  EXPECT_SAME_DOUBLE(0.0, s.m_dInvA2);
  EXPECT_EQ(0.5, s.m_dInvKi);
}

TEST(ComputeCoefficients, RefusesZeroOrNaNKpTOrTiAndChangesNothing) {
  const double zeros[] = {0.0, -0.0, kNaN};
  for (int which = 0; which < 3; ++which) {
    for (double z : zeros) {
      CoefficientSet s = Inputs(2, 0.1, 0.5, 0.05);
      ASSERT_TRUE(ComputeCoefficients(s));
      (which == 0 ? s.m_dKp : which == 1 ? s.m_dT : s.m_dTi) = z;
      const CoefficientSet before = s;
      EXPECT_FALSE(ComputeCoefficients(s)) << "input " << which << " = " << z;
      EXPECT_EQ(0, std::memcmp(&before, &s, sizeof s));
    }
  }
  CoefficientSet fresh;
  EXPECT_FALSE(ComputeCoefficients(fresh));
}

TEST(ComputeCoefficients, InfiniteGainGivesTheDefaultNaNsAndNoReciprocals) {
  CoefficientSet s = Inputs(kInf, 1, 1, 0);
  ASSERT_TRUE(ComputeCoefficients(s));
  EXPECT_SAME_DOUBLE(kInf, s.m_dKi);
  EXPECT_SAME_DOUBLE(kInf, s.m_dA0);
  EXPECT_SAME_DOUBLE(-kInf, s.m_dA1);
  // 0 * inf is the invalid operation's NaN; (-1 * inf) * 1 keeps the sign.
  EXPECT_EQ(0xFFF8000000000000u, Bits(s.m_dKd));
  EXPECT_EQ(0xFFF8000000000000u, Bits(s.m_dA2));
  for (double r : {s.m_dInvKi, s.m_dInvKd, s.m_dInvA0, s.m_dInvA1, s.m_dInvA2}) {
    EXPECT_EQ(0.0, r);
  }
  EXPECT_TRUE(std::signbit(s.m_dInvA1));  // 1 / -inf is -0.0, shown "0"
}

TEST(IsZero, ZerosAndNaNsOnly) {
  EXPECT_TRUE(IsZero(0.0));
  EXPECT_TRUE(IsZero(-0.0));
  EXPECT_TRUE(IsZero(kNaN));
  EXPECT_TRUE(IsZero(-kNaN));
  EXPECT_FALSE(IsZero(std::numeric_limits<double>::denorm_min()));
  EXPECT_FALSE(IsZero(-std::numeric_limits<double>::denorm_min()));
  EXPECT_FALSE(IsZero(kInf));
  EXPECT_FALSE(IsZero(-kInf));
}

}  // namespace
