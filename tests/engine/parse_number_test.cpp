// The reader's grammar: the documented examples, white space, the zero
// rule, the bytes beside the accepted ones, the 31-byte limit, NUL bytes and
// exponents of any length.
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
      {"TabOnly", "\t"sv, kRefused},
      {"LineFeedOnly", "\n"sv, kRefused},
      {"EveryWhiteSpaceOnly", "\t\n\v\f\r "sv, kRefused},
  };
  ExpectRows(rows);
}

// The bytes next to the ones the grammar accepts, by value ('/' and ':'
// beside the digits, '*' and ',' beside the signs, ...) or by one bit (the
// exponent letter is compared with its case bit set), at each place the
// grammar reads a byte: the lead, after a sign, in the digits before and
// after the point (byte by byte, and in eight-byte loads, where the byte's
// place in the load matters), at the exponent's letter, sign and digits, and
// in the tail.
TEST(ParseNumber, BytesBesideTheAcceptedOnes) {
  const Row rows[] = {
      // Lead: a digit's neighbours, the signs' neighbours, the white space's.
      {"SlashLeads", "/5"sv, kRefused},
      {"ColonLeads", ":5"sv, kRefused},
      {"ColonAlone", ":"sv, kRefused},
      {"AsteriskLeads", "*5"sv, kRefused},
      {"CommaLeads", ",5"sv, kRefused},
      {"HighBitDigitLeads", "\xB5"sv, kRefused},
      {"TabLeads", "\t5"sv, 5.0},
      {"CarriageReturnLeads", "\r5"sv, 5.0},
      {"BackspaceLeads", "\b5"sv, kRefused},
      {"ShiftOutLeads",
       "\x0E"
       "5"sv,
       kRefused},
      {"UnitSeparatorLeads",
       "\x1F"
       "5"sv,
       kRefused},
      {"ExclamationLeads", "!5"sv, kRefused},
      {"BackspaceAfterSpace", " \b5"sv, kRefused},
      {"ShiftOutAfterSpace",
       " \x0E"
       "5"sv,
       kRefused},
      {"UnitSeparatorAfterTab",
       "\t\x1F"
       "5"sv,
       kRefused},
      {"ExclamationAfterSpace", " !5"sv, kRefused},
      {"BackspaceBeforeZero", "\b0"sv, kRefused},
      // After a sign.
      {"SlashAfterSign", "-/5"sv, kRefused},
      {"ColonAfterSign", "+:5"sv, kRefused},
      {"CommaAfterSign", "-,5"sv, kRefused},
      // The digits before the point.
      {"SlashAfterDigit", "5/"sv, kRefused},
      {"ColonAfterDigit", "5:"sv, kRefused},
      {"ColonAfterZero", "0:"sv, kRefused},
      {"ColonBetweenDigits", "9:9"sv, kRefused},
      {"SlashBetweenDigits", "1/2"sv, kRefused},
      {"ZeroAndNineAreDigits", "9009"sv, 9009.0},
      // The digits after the point, byte by byte (fewer than eight left).
      {"SlashAfterPoint", "1./"sv, kRefused},
      {"ColonAfterPoint", "1.:"sv, kRefused},
      {"PointThenColon", ".:"sv, kRefused},
      {"ColonAfterFractionDigit", "0.5:"sv, kRefused},
      {"HighBitNineAfterFractionDigit", "0.5\xB9"sv, kRefused},
      // ... and in eight-byte loads: the first byte, a middle one, the last,
      // a byte in the second load.
      {"SlashOpensTheLoad", "1./2345678"sv, kRefused},
      {"SlashInsideTheLoad", "0.123/5678"sv, kRefused},
      {"ColonEndsTheLoad", "0.1234567:"sv, kRefused},
      {"ColonInTheSecondLoad", "0.12345678123:5678"sv, kRefused},
      {"HighBitNineEndsTheLoad", "0.1234567\xB9"sv, kRefused},
      {"BackspaceEndsTheLoad", "0.1234567\b"sv, kRefused},
      // High bytes other than 0xB0 to 0xB9 carry out of their lane in the
      // load's digit test, so only their own top bit marks them: one ending
      // the load, one inside it.
      {"NonBreakingSpaceEndsTheLoad", "0.1234567\xA0"sv, kRefused},
      {"ByteFFInsideTheLoad",
       "0.123\xFF"
       "5678"sv,
       kRefused},
      {"SpaceEndsTheLoad", "0.1234567 "sv, 0.1234567},
      {"TabEndsTheLoad", "0.1234567\t"sv, 0.1234567},
      {"LetterEndsTheLoad", "0.1234567e1"sv, 1.234567},
      {"ZerosAndNinesFillTheLoads", "0.9000000990000009"sv, 0.9000000990000009},
      // The exponent's letter: neighbours of e, E, d and D by value, and by
      // the bits the case comparison could confuse.
      {"LowerCIsNoLetter", "1c5"sv, kRefused},
      {"LowerFIsNoLetter", "1f5"sv, kRefused},
      {"UpperCIsNoLetter", "1C5"sv, kRefused},
      {"UpperFIsNoLetter", "1F5"sv, kRefused},
      {"PercentIsNoLetter", "1%5"sv, kRefused},
      {"DollarIsNoLetter", "1$5"sv, kRefused},
      {"ControlEIsNoLetter",
       "1\x05"
       "5"sv,
       kRefused},
      {"HighBitEIsNoLetter",
       "1\xE5"
       "5"sv,
       kRefused},
      {"HighBitUpperDIsNoLetter",
       "1\xC4"
       "5"sv,
       kRefused},
      // The exponent's sign.
      {"AsteriskAsExponentSign", "1e*5"sv, kRefused},
      {"CommaAsExponentSign", "1e,5"sv, kRefused},
      {"PointAsExponentSign", "1e.5"sv, kRefused},
      // The exponent's digits.
      {"SlashAsExponent", "1e/"sv, kRefused},
      {"ColonAsExponent", "1e:"sv, kRefused},
      {"ColonAfterExponentSign", "1e-:"sv, kRefused},
      {"ColonAfterExponentDigit", "1e5:"sv, kRefused},
      {"SlashAfterExponentDigit", "1E+9/"sv, kRefused},
      {"ZeroAndNineInTheExponent", "1e09"sv, 1e9},
      // The tail: only spaces and tabs.
      {"BackspaceAfter", "5\b"sv, kRefused},
      {"ShiftOutAfter", "5\x0E"sv, kRefused},
      {"UnitSeparatorAfter", "5\x1F"sv, kRefused},
      {"ExclamationAfter", "5!"sv, kRefused},
      {"LineFeedAfterExponent", "1e5\n"sv, kRefused},
      {"SpaceAfterExponent", "1e5 "sv, 1e5},
      {"UnitSeparatorAfterFraction", "0.5 \x1F"sv, kRefused},
      {"HighBitDigitAfter", "5\xB5"sv, kRefused},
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
  const std::string sign_after_blanks = std::string(31, ' ') + "-5";
  const std::string digit_after_blanks = std::string(31, ' ') + "5";
  const std::string digit_after_white_space = " " + std::string(30, '\n') + "5";
  const Row rows[] = {
      {"LettersAfterByte31", letters_after, 1.0},
      {"DigitsAfterByte31", digits_after, 0.5},
      {"OneAfterByte31", one_after_zeros, 0.0},
      {"ExponentDigitCut", exponent_digit_cut, 1e33},
      {"ExponentCutAfterLetter", cut_after_letter, kRefused},
      {"ExponentCutAfterSign", cut_after_sign, kRefused},
      {"PointAtByte31", point_at_limit, 1e29},
      {"SignAfterBlanksToByte31", sign_after_blanks, kRefused},
      {"DigitAfterBlanksToByte31", digit_after_blanks, kRefused},
      {"DigitAfterWhiteSpaceToByte31", digit_after_white_space, kRefused},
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
