#pragma once

#include <limits>
#include <string_view>

// The documented reading examples, one row per text: refused rows have
// accepted = false and no value.
struct ParseExample {
  const char* name;
  std::string_view text;
  bool accepted;
  double value;
};

namespace parse_examples {
using namespace std::string_view_literals;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr ParseExample kRows[] = {
    {"Zero", "0"sv, true, 0.0},
    {"DoubleZero", "00"sv, true, 0.0},
    {"ZeroPoint", "0."sv, true, 0.0},
    {"ZeroPointZeros", "0.000"sv, true, 0.0},
    {"ZeroWithExponent", "0e5"sv, true, 0.0},
    {"ZeroBetweenSpaces", " 0 "sv, true, 0.0},
    {"MinusZero", "-0"sv, false, 0},
    {"PlusZero", "+0"sv, false, 0},
    {"MinusZeroPointZero", "-0.0"sv, false, 0},
    {"PointZero", ".0"sv, false, 0},
    {"EmptyText", ""sv, false, 0},
    {"SpacesOnly", "   "sv, false, 0},
    {"PointFive", ".5"sv, true, 0.5},
    {"PlusPointFive", "+.5"sv, true, 0.5},
    {"MinusPointFive", "-.5"sv, true, -0.5},
    {"FivePoint", "5."sv, true, 5.0},
    {"PointAlone", "."sv, false, 0},
    {"MinusAlone", "-"sv, false, 0},
    {"TwoSigns", "+-5"sv, false, 0},
    {"SpaceAfterSign", "- 5"sv, false, 0},
    {"LowerE", "1e5"sv, true, 1e5},
    {"UpperE", "1E5"sv, true, 1e5},
    {"LowerD", "1d5"sv, true, 1e5},
    {"UpperDSignedPadded", "1D+05"sv, true, 1e5},
    {"PointThenExponent", "1.e5"sv, true, 1e5},
    {"ExponentZero", "1e0"sv, true, 1.0},
    {"ExponentMinusZero", "1e-0"sv, true, 1.0},
    {"ExponentPlusZero", "1e+0"sv, true, 1.0},
    {"LetterWithoutDigits", "1e"sv, false, 0},
    {"LetterSignWithoutDigits", "1e+"sv, false, 0},
    {"ExponentWithoutMantissa", "e5"sv, false, 0},
    {"ZeroLetterWithoutDigits", "0e"sv, false, 0},
    {"PlusEndsNumber", "1+5"sv, false, 0},
    {"MinusEndsNumber", "1-5"sv, false, 0},
    {"HexPrefix", "0x10"sv, false, 0},
    {"ZeroThenLetters", "0abc"sv, false, 0},
    {"DecimalComma", "1,5"sv, false, 0},
    {"SpaceInsideDigits", "12 34"sv, false, 0},
    {"InfinityWord", "inf"sv, false, 0},
    {"NanWord", "nan"sv, false, 0},
    {"InfinityText", "1.#INF"sv, false, 0},
    {"IndefiniteText", "-1.#IND"sv, false, 0},
    {"TabsAround", "\t12\t"sv, true, 12.0},
    {"LineFeedBefore", "\n5"sv, true, 5.0},
    {"LineFeedBeforeZero", "\n0"sv, false, 0},
    {"LineFeedAfter", "5\n"sv, false, 0},
    {"Overflow", "1e400"sv, true, kInf},
    {"NegativeOverflow", "-1e400"sv, true, -kInf},
    {"FarUnderflow", "1e-400"sv, false, 0},
    {"SubnormalRange", "1e-320"sv, false, 0},
    {"SmallestNormalShown", "2.2250738585072e-308"sv, false, 0},
    {"UnderflowLeadZero", "0.1e-400"sv, true, 0.0},
    {"SmallestNormal", "2.2250738585072014e-308"sv, true, 0x1p-1022},
    {"LargestDoubleShown", "1.79769313486232e+308"sv, true, kInf},
    // Only the first 31 digits are read; 1234567890123456789012345678901
    // lies far from a halfway point, so the literal gives its nearest double.
    {"ThirtyTwoDigits", "12345678901234567890123456789012"sv, true,
     1234567890123456789012345678901.0},
};
}  // namespace parse_examples
