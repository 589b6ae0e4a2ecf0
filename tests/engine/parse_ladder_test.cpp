// The reader's ladder rung by rung: what the one IEEE operation may answer,
// the 64x64 product against the oracle over every row of the table and its
// doubt, the 128-bit product and the exact comparison over every exponent,
// and named texts for each bound and cut the rungs rely on.
#include "parse_ladder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "oracle_big_int.h"
#include "parse_expect.h"
#include "parse_oracle.h"
#include "pow5_table.h"

namespace {

using namespace std::string_view_literals;
namespace nc = number_conversion;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::uint64_t kTen19 = 10000000000000000000u;

std::string DecimalOf(nc::Uint128 v) {
  return OracleBigInt::FromHalves(nc::HighHalf(v), nc::LowHalf(v)).ToDecimal();
}

// The oracle's rounded magnitude of a text "digits[.digits]e[-]exponent".
std::uint64_t OracleBits(std::string_view text) {
  const std::size_t e = text.find('e');
  const std::string_view mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
  WrittenNumber n;
  n.digits = std::string(mantissa.substr(0, point));
  n.integer_digits = static_cast<int>(n.digits.size());
  if (point != std::string_view::npos) n.digits += mantissa.substr(point + 1);
  n.exponent = std::stoi(std::string(text.substr(e + 1)));
  return BitsOf(OracleValue(n));
}

// The same for digits * 10^e.
std::uint64_t OracleBits(nc::Uint128 digits, int e) {
  return OracleBits(DecimalOf(digits) + "e" + std::to_string(e));
}

TEST(ParseLadderOneOperation, AnswersOnlyWhereItIsExactOrNeverATie) {
  struct Case {
    const char* name;
    std::uint64_t w;
    int e;
    bool answers;
  };
  const Case cases[] = {
      {"Division", 1, -1, true},
      {"DeepestExactPowerDivides", 123, -22, true},
      {"TenToThe23IsNotExact", 1, -23, false},
      {"LargestExactDigits", std::uint64_t{1} << 53, -5, true},
      {"DigitsAbove2To53", (std::uint64_t{1} << 53) + 1, -5, false},
      {"ExactProduct", 9007199254740, 3, true},
      {"ProductReaching2To53", std::uint64_t{1} << 50, 1, false},
      // 1801439850948199 * 10 = 2^54 + 6: a tie IEEE would round up to even.
      {"ProductThatIsATie", 1801439850948199, 1, false},
      {"ScaleBeyondAnyExactProduct", 1, 16, false},
  };
  for (const Case& c : cases) {
    double value = 0;
    const bool answers = nc::OneOperationValue(c.w, c.e, value);
    EXPECT_EQ(answers, c.answers) << c.name;
    if (answers) {
      EXPECT_EQ(BitsOf(value), OracleBits(c.w, c.e)) << c.name;
    }
  }
}

// Every row of the table, with digits from 1 up to 10^19: the product's
// answer is the oracle's, or it says it is in doubt.
TEST(ParseLadderProduct64, AgreesWithTheOracleOrIsInDoubtOnEveryRow) {
  std::mt19937_64 random(64);
  int failures = 0;
  for (int e = nc::kPow5MinExponent; e <= nc::kPow5MaxExponent && failures < 10; ++e) {
    for (std::uint64_t w :
         {std::uint64_t{1}, kTen19, random() % kTen19 + 1, random() % 1000000 + 1}) {
      const std::uint64_t bits = nc::ProductBits64(w, e);
      if (bits == nc::kInDoubt) continue;
      if (bits != OracleBits(w, e)) {
        ADD_FAILURE() << w << "e" << e;
        ++failures;
      }
    }
  }
}

// The doubt is rare: about one product in 2^9 reaches the 128-bit rung.
TEST(ParseLadderProduct64, IsInDoubtRarely) {
  std::mt19937_64 random(65);
  int doubts = 0;
  constexpr int kSamples = 200000;
  for (int i = 0; i < kSamples; ++i) {
    const std::uint64_t w = random() % kTen19 + 1;
    const int e = static_cast<int>(random() % 600) - 300;
    if (nc::ProductBits64(w, e) == nc::kInDoubt) ++doubts;
  }
  EXPECT_LT(doubts, kSamples / 100);
}

TEST(ParseLadderProduct64, ExactTiesAndHalfwayStartsAreInDoubt) {
  // 2^53 + 3: the product lands exactly on a halfway point.
  EXPECT_EQ(nc::ProductBits64(9007199254740995, 0), nc::kInDoubt);
  // 2^54 + 6, the same tie from a power of ten.
  EXPECT_EQ(nc::ProductBits64(1801439850948199, 1), nc::kInDoubt);
}

// Digits up to 10^24 (the kept digits, a carry included), every exponent
// from below the flush to beyond the overflow: rungs 3 and 4 together are
// exact.
TEST(ParseLadderExact, AgreesWithTheOracleOnEveryExponent) {
  std::mt19937_64 random(128);
  int failures = 0;
  const nc::Uint128 limit = nc::Multiply64(kTen19, 100000);  // 10^24
  for (int e = -360; e <= 320 && failures < 10; ++e) {
    const nc::Uint128 wide = nc::Multiply64(random() % 100000, kTen19) + random() % kTen19;
    for (nc::Uint128 digits : {nc::Uint128{1}, limit, wide + 1}) {
      if (nc::ExactBits(digits, e) != OracleBits(digits, e)) {
        ADD_FAILURE() << DecimalOf(digits) << "e" << e;
        ++failures;
      }
    }
  }
}

// Texts whose 24 digits times 10^e lie above a halfway point by less than
// one unit of the 128-bit product (found by lattice reduction), on each kind
// of table row. Where the row is cut (5^e for e below 0 or above
// kPow5LastExact) the truncated product falls below the halfway point, so
// only the cut's width of 2 sends the text to the exact comparison, which
// rounds it up; where the row is exact the product lands on the halfway
// point itself, which sends it there too.
TEST(ParseLadderExact, TheTableCutDecidesJustAboveHalfway) {
  const Row rows[] = {
      // Cut rows below 5^0. 10^-33 is the row nearest to 5^0 where 24 digits
      // can come that close to a halfway point.
      {"CutRowTypedWithPoint", "9.95004075482146552829249e-10"sv, 0x1.11812fef2de5ap-30},
      {"CutRowTypedWith23Digits", "1.5941454660866362879301e-12"sv, 0x1.c0b6496dddbb6p-40},
      {"CutRowMinus33", "168031255120368874523578e-33"sv, 0x1.71812fef2de5ap-33},
      {"CutRowMinus34", "130548029180239397317857e-34"sv, 0x1.cb53360b91717p-37},
      {"CutRowMinus100", "138962942451849586295271e-100"sv, 0x1.9becba8c1e3a5p-256},
      {"CutRowMinus200", "197847068200687334040398e-200"sv, 0x1.008d8f2673fafp-587},
      {"CutRowNearTheFlush", "126238653554624768619460e-320"sv, 0x1.a6b4a4a08b4a4p-987},
      // Exact rows, up to the last one.
      {"ExactRow25", "113947459953605488604576e25"sv, 0x1.8f2f9dcd4cf47p+159},
      {"ExactRow40", "101350205875861853645681e40"sv, 0x1.3b5a18b9dfe95p+209},
      {"LastExactRow", "142242059663108379335901e55"sv, 0x1.8918b0e05c50fp+259},
      // Cut rows above the exact ones, from the first on.
      {"FirstCutRowAbove", "421361922825447987607855e56"sv, 0x1.6be52faea1a16p+264},
      {"SecondBitLeads", "465033106360318399345361e56"sv, 0x1.919c451390f89p+264},
      {"TopBitLeads", "411979118194055997650199e58"sv, 0x1.15f66c0fede29p+271},
      {"TopBitLeadsFarRow", "532288730833994108375262e150"sv, 0x1.137933a371916p+577},
      {"SecondBitLeadsFarRow", "349422590304124825144425e151"sv, 0x1.c416a796d1953p+579},
      {"CutRow200", "185734116968274430608872e200"sv, 0x1.9b0f463004539p+741},
  };
  ExpectRows(rows);
  for (const Row& row : rows) EXPECT_EQ(OracleBits(row.text), BitsOf(*row.result)) << row.name;
}

// The ladder's bounds, each by a text on the side that a wrong bound would
// read wrongly.
TEST(ParseLadder, BoundsArePinned) {
  const Row rows[] = {
      // One IEEE operation: the digits must fit in 53 bits...
      {"DigitsJustAbove2To53", "9007199254740995e-1"sv, 0x1.999999999999cp+49},
      // ...the divisor must be an exact power (10^23 is not)...
      {"DivisorTenToThe23", "1e-23"sv, 0x1.82db34012b251p-77},
      // ...and a product must stay below 2^53, or it may be a tie.
      {"ProductTieAbove2To53", "1801439850948199e1"sv, 0x1.0000000000001p+54},
      // The product's flush before any arithmetic: 19 digits times 10^-327
      // are below 10^-308, times 10^-326 they are not.
      {"NineteenDigitsAtTheFlushBound", "9999999999999999999e-327"sv, kRefused},
      {"NineteenDigitsJustInside", "9999999999999999999e-326"sv, 0x1.1fa182c40c60dp-1020},
      // The overflow before any arithmetic: 10^309 and above.
      {"LargestPowerOfTenInRange", "1e308"sv, 0x1.1ccf385ebc8ap+1023},
      {"SmallestPowerOfTenOutOfRange", "1e309"sv, kInf},
  };
  ExpectRows(rows);
}

}  // namespace
