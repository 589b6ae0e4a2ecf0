// The reader's grammar: the documented examples, white space, the zero
// rule, the 31-byte limit, NUL bytes and exponents of any length.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "parse_examples.h"
#include "parse_expect.h"

namespace {

using namespace std::string_view_literals;
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ParseNumber, DocumentedExamples) {
  ExpectRows(parse_examples::kRows);
}

TEST(ParseNumber, WhiteSpaceAndTheLeadCharacter) {
  const Row rows[] = {
      {"SpacesAndTabsBefore", " \t 5"sv, 5.0},
      {"EveryWhiteSpaceAfterTheLead", "\t\n\v\f\r 5"sv, 5.0},
      {"LeadIsLineFeedAfterSpace", " \n 5"sv, 5.0},
      {"SignAfterWhiteSpace", "\r-5"sv, -5.0},
      {"SpacesAndTabsAfter", "5 \t "sv, 5.0},
      {"CarriageReturnAfter", "5\r"sv, kRefused},
      {"VerticalTabAfter", "5\v"sv, kRefused},
      {"WhiteSpaceInsideIsText", "5 \n"sv, kRefused},
      {"ZeroAfterSpaceAndTab", " \t0"sv, 0.0},
      {"ZeroAfterFormFeed", "\f0"sv, kRefused},
      {"ZeroAfterSpaceThenCarriageReturn", " \r0"sv, kRefused},
      {"ZerosWithPointAfterTab", "\t000.000e-7 "sv, 0.0},
      {"NonBreakingSpaceIsText",
       "\xA0"
       "5"sv,
       kRefused},
      {"FullWidthDigit", "\xEF\xBC\x95"sv, kRefused},
  };
  ExpectRows(rows);
}

TEST(ParseNumber, NulIsAnOrdinaryByte) {
  const std::string nul_after_limit = "5" + std::string(30, ' ') + std::string(1, '\0');
  const Row rows[] = {
      {"FiveThenNul", "5\0"sv, kRefused},
      {"NulThenFive",
       "\0"
       "5"sv,
       kRefused},
      {"ZeroThenNul", "0\0"sv, kRefused},
      {"NulInsideDigits",
       "1\0"
       "2"sv,
       kRefused},
      {"NulAlone", "\0"sv, kRefused},
      {"NulAfterByte31", nul_after_limit, 5.0},
  };
  ExpectRows(rows);
}

TEST(ParseNumber, OnlyTheFirst31BytesAreRead) {
  const std::string d29 = "1" + std::string(28, '0');
  const std::string d30 = d29 + "0";
  const std::string letters_after = "1" + std::string(30, ' ') + "junk";
  const std::string digits_after = "0.5" + std::string(28, ' ') + "99";
  const std::string one_after_zeros = std::string(31, '0') + "1";
  const std::string exponent_digit_cut = d29 + "e57";
  const std::string cut_after_letter = d30 + "e5";
  const std::string cut_after_sign = d29 + "e-5";
  const std::string point_at_limit = d30 + ".5";
  const Row rows[] = {
      {"LettersAfterByte31", letters_after, 1.0},
      {"DigitsAfterByte31", digits_after, 0.5},
      {"OneAfterByte31", one_after_zeros, 0.0},
      {"ExponentDigitCut", exponent_digit_cut, 1e33},
      {"ExponentCutAfterLetter", cut_after_letter, kRefused},
      {"ExponentCutAfterSign", cut_after_sign, kRefused},
      {"PointAtByte31", point_at_limit, 1e29},
  };
  ExpectRows(rows);
  // Cut at 31 bytes first, then read: the same answer either way.
  for (const Row& row : rows) {
    EXPECT_TRUE(ReadsAs(row.text.substr(0, 31), row.result)) << row.name << " (pre-cut)";
  }
}

TEST(ParseNumber, ExponentsOfAnyLength) {
  const Row rows[] = {
      {"HugePositive", "1e99999999999999999999"sv, kInf},
      {"HugeNegative", "1e-9999999999"sv, kRefused},
      {"HugeNegativeLeadZero", "0.5e-99999999999999999999999"sv, 0.0},
      {"HugePositiveNegativeNumber", "-1e99999999999999999999999999"sv, -kInf},
      {"ZeroTimesHuge", "0e99999999999999999999999"sv, 0.0},
      {"LeadingZerosInExponent", "1e0000000000000000000000000005"sv, 1e5},
      {"PaddedOverflow", "1e+0000000000000000000000000400"sv, kInf},
      {"PaddedUnderflow", "1d-000000000000000000000000400"sv, kRefused},
      {"ExponentUndoesFractionZeros", "0.000000000000000000000001e24"sv, 1.0},
      {"LeadingZerosBeyond24Digits", "0.00000000000000000000000001e26"sv, 1.0},
  };
  ExpectRows(rows);
}

}  // namespace
