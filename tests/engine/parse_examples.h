/*
 * These rows pair short texts with the double each must read as, or with kRefused, and a test
 * hands the whole array to ExpectRows. Results are compared by bits, so a row giving 0.0 demands
 * positive zero. A zero result is expected only where '0' is the first character after any spaces
 * and tabs: "0.1e-400" gives 0.0, while "1e-400", ".0" and "-0" are refused.
 */
#pragma once

#include <limits>
#include <string_view>

#include "parse_expect.h"

// The documented reading examples, one row per text.
namespace parse_examples {
using namespace std::string_view_literals;
// Expected where the magnitude rounds past the largest double; a minus sign in the text negates
// it.
constexpr double kInf = std::numeric_limits<double>::infinity();
// The array's size is deduced and ExpectRows takes it from the type, so a new row needs no count
// changed. Some rows sit just past a limit: "2.2250738585072e-308" lies below 2^-1022
// (2.22507385850720138...e-308), so it is refused instead of giving a subnormal, and
// "1.79769313486232e+308" lies above the largest double (1.79769313486231570...e308), so it gives
// infinity.
inline constexpr Row kRows[] = {
    {"Zero", "0"sv, 0.0},
    {"DoubleZero", "00"sv, 0.0},
    {"ZeroPoint", "0."sv, 0.0},
    {"ZeroPointZeros", "0.000"sv, 0.0},
    {"ZeroWithExponent", "0e5"sv, 0.0},
    {"ZeroBetweenSpaces", " 0 "sv, 0.0},
    {"MinusZero", "-0"sv, kRefused},
    {"PlusZero", "+0"sv, kRefused},
    {"MinusZeroPointZero", "-0.0"sv, kRefused},
    {"PointZero", ".0"sv, kRefused},
    {"EmptyText", ""sv, kRefused},
    {"SpacesOnly", "   "sv, kRefused},
    {"PointFive", ".5"sv, 0.5},
    {"PlusPointFive", "+.5"sv, 0.5},
    {"MinusPointFive", "-.5"sv, -0.5},
    {"FivePoint", "5."sv, 5.0},
    {"PointAlone", "."sv, kRefused},
    {"MinusAlone", "-"sv, kRefused},
    {"TwoSigns", "+-5"sv, kRefused},
    {"SpaceAfterSign", "- 5"sv, kRefused},
    {"LowerE", "1e5"sv, 1e5},
    {"UpperE", "1E5"sv, 1e5},
    {"LowerD", "1d5"sv, 1e5},
    {"UpperDSignedPadded", "1D+05"sv, 1e5},
    {"PointThenExponent", "1.e5"sv, 1e5},
    {"ExponentZero", "1e0"sv, 1.0},
    {"ExponentMinusZero", "1e-0"sv, 1.0},
    {"ExponentPlusZero", "1e+0"sv, 1.0},
    {"LetterWithoutDigits", "1e"sv, kRefused},
    {"LetterSignWithoutDigits", "1e+"sv, kRefused},
    {"ExponentWithoutMantissa", "e5"sv, kRefused},
    {"ZeroLetterWithoutDigits", "0e"sv, kRefused},
    {"PlusEndsNumber", "1+5"sv, kRefused},
    {"MinusEndsNumber", "1-5"sv, kRefused},
    {"HexPrefix", "0x10"sv, kRefused},
    {"ZeroThenLetters", "0abc"sv, kRefused},
    {"DecimalComma", "1,5"sv, kRefused},
    {"SpaceInsideDigits", "12 34"sv, kRefused},
    {"InfinityWord", "inf"sv, kRefused},
    {"NanWord", "nan"sv, kRefused},
    {"InfinityText", "1.#INF"sv, kRefused},
    {"IndefiniteText", "-1.#IND"sv, kRefused},
    {"TabsAround", "\t12\t"sv, 12.0},
    {"LineFeedBefore", "\n5"sv, 5.0},
    {"LineFeedBeforeZero", "\n0"sv, kRefused},
    {"LineFeedAfter", "5\n"sv, kRefused},
    {"Overflow", "1e400"sv, kInf},
    {"NegativeOverflow", "-1e400"sv, -kInf},
    {"FarUnderflow", "1e-400"sv, kRefused},
    {"SubnormalRange", "1e-320"sv, kRefused},
    {"SmallestNormalShown", "2.2250738585072e-308"sv, kRefused},
    {"UnderflowLeadZero", "0.1e-400"sv, 0.0},
    {"SmallestNormal", "2.2250738585072014e-308"sv, 0x1p-1022},
    {"LargestDoubleShown", "1.79769313486232e+308"sv, kInf},
    // Only the first 31 digits are read; 1234567890123456789012345678901
    // lies far from a halfway point, so the literal gives its nearest double.
    {"ThirtyTwoDigits", "12345678901234567890123456789012"sv, 1234567890123456789012345678901.0},
};
}  // namespace parse_examples
