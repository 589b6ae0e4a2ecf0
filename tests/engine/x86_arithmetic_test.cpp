#include "x86_arithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "double_bits.h"

namespace {

constexpr std::uint64_t kIndefinite = 0xFFF8000000000000u;
constexpr std::uint64_t kInf = 0x7FF0000000000000u;
constexpr std::uint64_t kMinusInf = 0xFFF0000000000000u;
constexpr std::uint64_t kZero = 0;
constexpr std::uint64_t kOne = 0x3FF0000000000000u;
constexpr std::uint64_t kTwo = 0x4000000000000000u;
constexpr std::uint64_t kMinusOne = 0xBFF0000000000000u;
// NaNs with payloads, so that which one came through shows.
constexpr std::uint64_t kQuietA = 0x7FF8000000000123u;
constexpr std::uint64_t kNegativeQuietB = 0xFFF8000000000456u;
constexpr std::uint64_t kSignallingC = 0x7FF0000000000789u;
constexpr std::uint64_t kSignallingCQuieted = 0x7FF8000000000789u;

enum class Op { kAdd, kSubtract, kMultiply, kDivide };

struct Case {
  const char* name;
  Op op;
  std::uint64_t a, b, result;
};

void PrintTo(const Case& row, std::ostream* out) {
  *out << row.name;
}

// What x86-64's SSE gives for each; the invalid operations' rows and the
// NaN-operand rows differ on arm64 and s390x, whose own operations give a
// positive default NaN and let a signalling NaN win over a first quiet one.
const Case kCases[] = {
    {"InfinityMinusInfinity", Op::kSubtract, kInf, kInf, kIndefinite},
    {"InfinityPlusMinusInfinity", Op::kAdd, kInf, kMinusInf, kIndefinite},
    {"ZeroTimesInfinity", Op::kMultiply, kZero, kInf, kIndefinite},
    {"MinusInfinityTimesZero", Op::kMultiply, kMinusInf, kZero, kIndefinite},
    {"ZeroOverZero", Op::kDivide, kZero, kZero, kIndefinite},
    {"InfinityOverMinusInfinity", Op::kDivide, kInf, kMinusInf, kIndefinite},
    {"QuietNanFirstPassesThrough", Op::kAdd, kQuietA, kOne, kQuietA},
    {"QuietNanSecondPassesThroughWithItsSign", Op::kMultiply, kTwo, kNegativeQuietB,
     kNegativeQuietB},
    {"MinusOneTimesNanKeepsItsSign", Op::kMultiply, kMinusOne, kQuietA, kQuietA},
    {"SignallingNanIsQuieted", Op::kSubtract, kOne, kSignallingC, kSignallingCQuieted},
    {"FirstOfTwoQuietNansWins", Op::kDivide, kNegativeQuietB, kQuietA, kNegativeQuietB},
    {"FirstQuietNanWinsOverSecondSignalling", Op::kMultiply, kQuietA, kSignallingC, kQuietA},
    {"FirstSignallingNanWinsQuieted", Op::kAdd, kSignallingC, kNegativeQuietB, kSignallingCQuieted},
    {"IndefiniteOperandPassesThrough", Op::kAdd, kIndefinite, kInf, kIndefinite},
    // Numbers come back as IEEE 754 rounds them.
    {"InfinityMinusOne", Op::kSubtract, kInf, kOne, kInf},
    {"MinusOneTimesZeroIsNegativeZero", Op::kMultiply, kMinusOne, kZero, 0x8000000000000000u},
    {"OneOverZeroIsInfinity", Op::kDivide, kOne, kZero, kInf},
    {"PointOnePlusPointTwo", Op::kAdd, 0x3FB999999999999Au, 0x3FC999999999999Au,
     0x3FD3333333333334u},
};

class X86Arithmetic : public testing::TestWithParam<Case> {};

TEST_P(X86Arithmetic, GivesWhatSseGives) {
  const Case& c = GetParam();
  // Through volatile, so that the compiler folds nothing at compile time.
  volatile double a = FromBits(c.a);
  volatile double b = FromBits(c.b);
  double result = 0;
  switch (c.op) {
    case Op::kAdd:
      result = x86_arithmetic::Add(a, b);
      break;
    case Op::kSubtract:
      result = x86_arithmetic::Subtract(a, b);
      break;
    case Op::kMultiply:
      result = x86_arithmetic::Multiply(a, b);
      break;
    case Op::kDivide:
      result = x86_arithmetic::Divide(a, b);
      break;
  }
  EXPECT_EQ(c.result, Bits(result)) << std::hex << "got 0x" << Bits(result);
}

INSTANTIATE_TEST_SUITE_P(Rows, X86Arithmetic, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

}  // namespace
