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

#include "parse_expect.h"
#include "parse_oracle.h"
#include "pow5_table.h"

namespace {

using namespace std::string_view_literals;
namespace nc = number_conversion;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::uint64_t kTen19 = 10000000000000000000u;

std::string DecimalOf(nc::Uint128 v) {
  if (v == 0) return "0";
  std::string out;
  for (; v != 0; v /= 10)
    out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
  return out;
}

// The oracle's rounded magnitude of digits * 10^e, as bits.
std::uint64_t OracleBits(nc::Uint128 digits, int e) {
  WrittenNumber n;
  n.digits = DecimalOf(digits);
  n.integer_digits = static_cast<int>(n.digits.size());
  n.exponent = e;
  return BitsOf(OracleValue(n));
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
    const nc::Uint128 wide = nc::Join(random(), random()) % limit;
    for (nc::Uint128 digits : {nc::Uint128{1}, limit, wide + 1}) {
      if (nc::ExactBits(digits, e) != OracleBits(digits, e)) {
        ADD_FAILURE() << DecimalOf(digits) << "e" << e;
        ++failures;
      }
    }
  }
}

// Texts whose 24 digits times 10^e lie above a halfway point by less than
// one unit of the 128-bit product (found by lattice reduction): the table's
// cut leaves the truncated product below the halfway point, so only the cut's
// width of 2 sends them to the exact comparison, which rounds them up.
TEST(ParseLadderExact, TheTableCutDecidesJustAboveHalfway) {
  const Row rows[] = {
      {"SecondBitLeads", "465033106360318399345361e56"sv, 0x1.919c451390f89p+264},
      {"TopBitLeads", "411979118194055997650199e58"sv, 0x1.15f66c0fede29p+271},
      {"TopBitLeadsFarRow", "532288730833994108375262e150"sv, 0x1.137933a371916p+577},
      {"SecondBitLeadsFarRow", "349422590304124825144425e151"sv, 0x1.c416a796d1953p+579},
  };
  ExpectRows(rows);
  for (const Row& row : rows) {
    const std::size_t e = row.text.find('e');
    WrittenNumber n;
    n.digits = std::string(row.text.substr(0, e));
    n.integer_digits = static_cast<int>(n.digits.size());
    n.exponent = std::stoi(std::string(row.text.substr(e + 1)));
    EXPECT_EQ(BitsOf(OracleValue(n)), BitsOf(*row.result)) << row.name;
  }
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
